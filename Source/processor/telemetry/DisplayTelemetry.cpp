/*
 * Gathers what the displays show from a voice, the settings and the LFO bank, and stores it where
 * other threads can read it. The steps of a block build on one another: publishEnvelopes stores
 * the levels that the matrix evaluation and the visual records read, and publishDisplayModulation
 * stores the table positions that renderOscillatorPreview renders at. Run in another order, a step
 * works from the previous block's values. The visual records also compare each sounding block with
 * a history of the one before, which is plain data and so belongs to the writing thread alone.
 */
#include "processor/telemetry/DisplayTelemetry.h"

#include "engine/voice/SynthVoice.h"
#include "engine/wavetable/WavetableReaders.h"
#include "processor/telemetry/AudioThreadTelemetry.h"

#include <cmath>

namespace OMBRIX::Processor
{
using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Modulation;

using namespace OMBRIX::Voice;

using namespace OMBRIX;

namespace
{
constexpr float kOnsetLevel = 0.01f;
constexpr float kCutoffChangeScale = 0.0001f; // brings a change in Hz near the range of the other changes
} // namespace

DisplayTelemetry::DisplayTelemetry()
{
    // Silent until the first block renders a preview: an editor opened before then shows a flat line.
    for (auto& frame : oscillatorPreviewFrame)
    {
        frame.setSize (1, kPreviewFrameSamples);
        // setSize leaves new samples undefined by default, so this clear is what makes the line
        // flat.
        frame.clear();
    }
}

// The audio thread publishes envelope positions without a lock.
static_assert (std::atomic<double>::is_always_lock_free);

DisplayTelemetry::~DisplayTelemetry() = default;

//==============================================================================
void DisplayTelemetry::publishEnvelopes (const SynthVoice* voice) noexcept
{
    // The pointer may still name a voice whose note has ended, so a null check alone would keep
    // publishing its levels.
    if (voice != nullptr && voice->isVoiceActive())
    {
        for (int e = 0; e < OMBRIX::kNumEnvelopes; ++e)
        {
            const auto level = voice->getEnvelopeDisplayValue (e);
            voiceEnvelopeLevels[(size_t) e].store (level, std::memory_order_relaxed);
            envelopeDisplayLevels[(size_t) e].store (level, std::memory_order_relaxed);
            envelopeDisplaySeconds[(size_t) e].store (voice->getEnvelopeDisplaySeconds (e), std::memory_order_relaxed);
        }
    }
    else
    {
        // The envelope editors keep showing the last levels; the modulation sources fall to 0.
        for (auto& level : voiceEnvelopeLevels)
            level.store (0.0f, std::memory_order_relaxed);
    }
}

void DisplayTelemetry::publishDisplayModulation (const EngineSettings& settings, const GlobalLfoBank& lfos,
                                                 float modWheel, bool voiceActive, float velocity,
                                                 int noteNumber) noexcept
{
    OMBRIX::Telemetry::DisplayModulationInput input;
    input.slots = settings.modSlots;

    for (size_t i = 0; i < input.lfoValues.size(); ++i)
        input.lfoValues[i] = lfos.lfoSourceValue[i].load (std::memory_order_relaxed);

    // These are the levels publishEnvelopes stored, already 0 when no voice sounds, so the
    // envelope sources need no voiceActive test in the evaluation.
    for (size_t i = 0; i < input.envelopeLevels.size(); ++i)
        input.envelopeLevels[i] = voiceEnvelopeLevels[i].load();

    input.modWheel = modWheel;

    for (size_t i = 0; i < input.macroValues.size(); ++i)
    {
        // Value and offset travel apart because evaluateDisplayModulation limits their sum.
        // macroModulation gets the bare offset: with value 0.8 and offset 0.5, readers get 0.5
        // although the matrix used 1.0.
        input.macroValues[i] = settings.macros[i].value;
        input.macroOffsets[i] = settings.macros[i].modulation;
        macroModulation[i].store (settings.macros[i].modulation, std::memory_order_relaxed);
    }

    input.voiceActive = voiceActive;
    input.velocity = velocity;
    input.noteNumber = noteNumber;
    input.tablePosition = { { settings.osc1WtPosition, settings.osc2WtPosition } };
    input.cutoffHz = { { settings.filter1Cutoff, settings.filter2Cutoff } };
    input.resonance = { { settings.filter1Resonance, settings.filter2Resonance } };
    input.drive = { { settings.filter1Drive, settings.filter2Drive } };
    input.balance = settings.filterBalance;

    OMBRIX::Telemetry::DisplayModulationValues values;
    OMBRIX::Telemetry::evaluateDisplayModulation (input, values);

    for (size_t f = 0; f < 2; ++f)
    {
        // The old value exchange returns is dropped, so this acts as a sequentially consistent
        // store. Table position and cutoff are separate atomics, and a reader may pair values of
        // two blocks.
        displayTablePosition[f].exchange (values.tablePosition[f]);
        displayCutoffHz[f].exchange (values.cutoffHz[f]);
    }

    // The same cutoffs go out again inside the frame, so that the graph gets them with the
    // resonance, drive, balance and route hash of the same evaluation.
    FilterDisplayFrame::Values frame;
    frame.cutoffHz = values.cutoffHz;
    frame.resonance = values.resonance;
    frame.drive = values.drive;
    frame.balance = values.balance;
    frame.filterRouteHash = values.filterRouteHash;
    filterDisplayFrame.publish (frame);
}

void DisplayTelemetry::publishOscillatorVisuals (const SynthVoice* voice, const EngineSettings& settings,
                                                 const GlobalLfoBank& lfos) noexcept
{
    constexpr auto relaxed = std::memory_order_relaxed;
    auto& history = oscillatorVisualHistory;
    // Both records are opened here and closed in the last loop, so each path between must reach
    // that loop: a record left open would have an odd counter, and its read would keep failing.
    for (auto& record : oscillatorVisualTelemetry)
        record.beginWrite();

    if (voice != nullptr && voice->isVoiceActive())
    {
        const auto& s = settings;
        const float spread[] = { s.osc1UnisonSpread, s.osc2UnisonSpread };
        const int unisonVoices[] = { s.osc1UnisonVoices, s.osc2UnisonVoices };
        const float mutate[] = { s.osc1MutateAmount, s.osc2MutateAmount };

        const auto level = voiceEnvelopeLevels[0].load (relaxed);
        // Both comparisons are strict: a step from 0.004 to 0.2 gives 1, and the next block, from
        // 0.2 to 0.5, gives 0 because the history has moved on.
        const auto onset = level > kOnsetLevel && history.level < kOnsetLevel ? 1.0f : 0.0f;
        const auto fmDepthChange = std::abs (voice->displayFm - history.fmDepth);
        const auto warpAmountChange = std::abs (voice->displayWarp - history.warpAmount);
        // A sweep from 1000 to 3000 Hz within one block gives 2000 x 0.0001 = 0.2.
        const auto cutoffChange = std::abs (voice->displayCutoff - history.cutoffHz) * kCutoffChangeScale;

        // The voice's values are the same in both records; just the unison spread, unison voices
        // and mutate change differ by oscillator.
        for (size_t o = 0; o < oscillatorVisualTelemetry.size(); ++o)
        {
            auto& record = oscillatorVisualTelemetry[o];
            record.level.store (level, relaxed);
            record.pitch.store (voice->displayPitch, relaxed);
            record.cutoffHz.store (voice->displayCutoff, relaxed);
            record.resonance.store (voice->displayResonance, relaxed);
            record.fmDepth.store (voice->displayFm, relaxed);
            record.warpAmount.store (voice->displayWarp, relaxed);
            record.onset.store (onset, relaxed);
            record.fmDepthChange.store (fmDepthChange, relaxed);
            record.warpAmountChange.store (warpAmountChange, relaxed);
            record.cutoffChange.store (cutoffChange, relaxed);
            record.unisonSpread.store (spread[o], relaxed);
            record.unisonVoices.store (unisonVoices[o], relaxed);
            record.mutateChange.store (std::abs (mutate[o] - history.mutateAmount[o]), relaxed);
        }

        // The history moves on only after both records are written, as the loop above still
        // compares each mutate amount with the old one.
        history.fmDepth = voice->displayFm;
        history.warpAmount = voice->displayWarp;
        history.mutateAmount = { { mutate[0], mutate[1] } };
        history.cutoffHz = voice->displayCutoff;
        history.level = level;
    }
    else if (voice != nullptr)
    {
        // The voice has ended: nothing sounds or moves, so the next note counts as an onset.
        for (auto& record : oscillatorVisualTelemetry)
        {
            // Cutoff, resonance, FM depth, warp amount and the unison fields are not touched, so
            // they keep showing the last sounding block's values.
            record.level.store (0.0f, relaxed);
            record.pitch.store (0.0f, relaxed);
            record.onset.store (0.0f, relaxed);
            record.fmDepthChange.store (0.0f, relaxed);
            record.warpAmountChange.store (0.0f, relaxed);
            record.mutateChange.store (0.0f, relaxed);
            record.cutoffChange.store (0.0f, relaxed);
        }

        // Only the level is reset. The other history values stay, so the next note's first block
        // measures its changes against the last block that sounded, however long ago that was.
        history.level = 0.0f;
    }

    for (auto& record : oscillatorVisualTelemetry)
    {
        // Phases are copied whether or not a voice sounds, so with a null voice they are the only
        // fields that change.
        for (size_t k = 0; k < record.lfoPhases.size(); ++k)
            record.lfoPhases[k].store (lfos.lfoPhase[k].load (relaxed), relaxed);
        record.endWrite();
    }
}

void DisplayTelemetry::renderOscillatorPreview (int oscillatorIndex, const WavetableSet& table) noexcept
{
    // Out-of-range indices are limited rather than rejected: -1 renders into frame 0 and 5 into
    // frame 1.
    const auto o = (size_t) juce::jlimit (0, kNumOscillators - 1, oscillatorIndex);
    interpolateWavetablePreviewFrame (table, displayTablePosition[o].load(), oscillatorPreviewFrame[o]);
}

//==============================================================================
float DisplayTelemetry::getMacroModulation (int macroIndex) const noexcept
{
    return macroIndex >= 0 && macroIndex < kNumMacros ? macroModulation[(size_t) macroIndex].load (std::memory_order_relaxed)
                                                      : 0.0f;
}

float DisplayTelemetry::getDisplayCutoffHz (int filterIndex) const noexcept
{
    // The fallback for other indices equals the value the cutoffs start with, so it reads like a
    // filter not yet published.
    return filterIndex == 0 || filterIndex == 1 ? displayCutoffHz[(size_t) filterIndex].load() : 20000.0f;
}

float DisplayTelemetry::getDisplayTablePosition (int oscillatorIndex) const noexcept
{
    return oscillatorIndex == 0 || oscillatorIndex == 1 ? displayTablePosition[(size_t) oscillatorIndex].load() : 0.0f;
}
} // namespace OMBRIX::Processor
