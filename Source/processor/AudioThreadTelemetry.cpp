/*
    The audio thread's telemetry for the editor: the display evaluation of
    the modulation matrix and its publication. Single writer (the audio
    thread); the editor's timers read the atomics and the frame without a
    lock, so the audio thread never waits for the editor.
*/
#include "processor/AudioThreadTelemetry.h"

#include "engine/modulation/ModulationValueMapping.h"
#include "engine/voice/SynthVoice.h"
#include "processor/TarnwickAudioProcessor.h"

namespace OMBRIX::Telemetry
{
namespace
{
// Both ends are inclusive: destinations 8 to 14 count as filter routes in computeFilterRouteHash.
constexpr int kFirstFilterDestination = 8; // "Cutoff 1"
constexpr int kLastFilterDestination = 14; // "Filt Bal"
constexpr std::uint64_t kFnvOffsetBasis = 0x14650fb0739d0383ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

// Where the offsets the display reads sit in a ModulationOutput.
constexpr size_t kTablePositionOffset[] = { 68, 69 }, kForgePositionOffset[] = { 70, 71 };
// Entry 0 belongs to filter 1 and entry 1 to filter 2. Each filter's three offsets sit side by
// side, 374 to 376 and 377 to 379, and must follow the matrix's output layout.
constexpr size_t kCutoffOffset[] = { 374, 377 }, kResonanceOffset[] = { 375, 378 }, kDriveOffset[] = { 376, 379 };
constexpr size_t kBalanceOffset = 380;

const juce::NormalisableRange<float> kResonanceRange { 0.0f, 1.0f };

void feedLittleEndian (std::uint64_t& hash, std::int32_t value) noexcept
{
    // Unsigned, so the shifts below are well defined for negative values too.
    const auto bits = (std::uint32_t) value;

    for (int byte = 0; byte < 4; ++byte)
    {
        // Takes the lowest byte first whatever the machine's byte order: 8 feeds 8, 0, 0, 0. Each
        // byte is mixed in before the multiplication.
        hash ^= (bits >> (8 * byte)) & 0xffu;
        hash *= kFnvPrime;
    }
}
} // namespace

// Fingerprints which sources feed the filters. Slots count in array order, so swapping two
// different routes normally changes the result, while a change to any other slot field does not. 0
// is reserved for no filter route at all.
std::uint64_t computeFilterRouteHash (const std::array<ModulationSlot, kNumModulationRouteSlots>& slots) noexcept
{
    auto hash = kFnvOffsetBasis;
    auto fed = false;

    for (const auto& slot : slots)
    {
        // A source of 0 marks a slot without a source; it is skipped like a route to another
        // destination.
        if (slot.src == 0 || slot.dst < kFirstFilterDestination || slot.dst > kLastFilterDestination)
            continue;

        feedLittleEndian (hash, slot.src);
        feedLittleEndian (hash, slot.dst);
        fed = true;
    }

    if (! fed)
        return 0;

    // A real hash that happens to be 0 becomes 1, to keep it apart from the empty case.
    return hash == 0 ? 1 : hash;
}

// Runs the same slots through evaluateModMatrix with one set of source values, then adds the
// resulting offsets to the unmodulated settings. It touches only its arguments, so it needs no
// processor.
void evaluateDisplayModulation (const DisplayModulationInput& input, DisplayModulationValues& values) noexcept
{
    ModulationMatrixInput matrixInput;
    matrixInput.slots = input.slots;

    // Source positions: LFO1-8, envelopes, velocity, note, arp position, mod wheel, macros, Delta.
    ModulationSourceValues sources;
    for (size_t i = 0; i < 8; ++i)
        sources.values[i] = input.lfoValues[i];
    // The LFOs fill 0 to 7, so the envelopes follow on 8 to 11.
    for (size_t i = 0; i < 4; ++i)
        sources.values[8 + i] = input.envelopeLevels[i];
    // Velocity and note fall to 0 without an active voice, so the display returns to the settings'
    // own values for these sources.
    sources.values[12] = input.voiceActive ? input.velocity : 0.0f;
    // Note 60 is the centre: 60 gives 0, 72 gives 0.2 and 0 gives -1.
    sources.values[13] = input.voiceActive ? (float) (input.noteNumber - 60) / 60.0f : 0.0f;
    sources.values[15] = input.modWheel;
    // The macro's own modulation is added before the matrix reads it, and the sum is clamped: 0.8
    // + 0.5 counts as 1.
    for (size_t i = 0; i < 8; ++i)
        sources.values[16 + i] = juce::jlimit (0.0f, 1.0f, input.macroValues[i] + input.macroOffsets[i]);

    ModulationOutput output;
    evaluateModMatrix (matrixInput, sources, output);
    const auto& m = output.offsets;

    for (size_t f = 0; f < 2; ++f)
    {
        // Two matrix destinations move the same position, so both offsets are added before the
        // clamp to 0..1.
        values.tablePosition[f] = juce::jlimit (0.0f, 1.0f, m[kTablePositionOffset[f]] + input.tablePosition[f] + m[kForgePositionOffset[f]]);
        values.cutoffHz[f] = modulateCutoffHz (input.cutoffHz[f], m[kCutoffOffset[f]]);
        values.resonance[f] = applyBipolarModulation (input.resonance[f], m[kResonanceOffset[f]], kResonanceRange);
        values.drive[f] = juce::jlimit (0.0f, 1.0f, m[kDriveOffset[f]] + input.drive[f]);
    }

    values.balance = juce::jlimit (0.0f, 1.0f, m[kBalanceOffset] + input.balance);
    values.filterRouteHash = computeFilterRouteHash (input.slots);
}
} // namespace OMBRIX::Telemetry

//==============================================================================
void TarnwickAudioProcessor::publishEnvelopeTelemetry() noexcept
{
    // Only the voice started last is shown, even while older voices still sound.
    const auto* voice = synth.getLastStartedVoice();

    if (voice != nullptr && voice->isVoiceActive())
    {
        for (int e = 0; e < OMBRIX::kNumEnvelopes; ++e)
        {
            const auto level = voice->getEnvelopeDisplayValue (e);
            // Stored twice because the two arrays part ways when the voice ends: this one is
            // cleared, the display levels are kept.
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

    // Outside the active check, so the wheel is still followed after the voice has ended; with no
    // voice at all the previous value stays.
    if (voice != nullptr)
        modWheelSourceValue.store (voice->modWheelValue, std::memory_order_relaxed);
}

// Gathers the block's settings and the published source values, evaluates them and publishes the
// results. Envelope levels and mod wheel come from what publishEnvelopeTelemetry stored last, so
// calling it first gives the display current values.
void TarnwickAudioProcessor::publishDisplayModulation (bool voiceActive, float velocity, int noteNumber) noexcept
{
    const auto& settings = engineSettings;
    OMBRIX::Telemetry::DisplayModulationInput input;
    input.slots = settings.modSlots;

    for (size_t i = 0; i < input.lfoValues.size(); ++i)
        input.lfoValues[i] = globalLfos.lfoSourceValue[i].load (std::memory_order_relaxed);

    for (size_t i = 0; i < input.envelopeLevels.size(); ++i)
        input.envelopeLevels[i] = voiceEnvelopeLevels[i].load();

    input.modWheel = modWheelSourceValue.load (std::memory_order_relaxed);

    for (size_t i = 0; i < input.macroValues.size(); ++i)
    {
        // Value and modulation are passed separately; the evaluation adds and clamps them.
        input.macroValues[i] = settings.macros[i].value;
        input.macroOffsets[i] = settings.macros[i].modulation;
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
        // The previous value returned by exchange is not needed.
        displayTablePosition[f].exchange (values.tablePosition[f]);
        displayCutoffHz[f].exchange (values.cutoffHz[f]);
    }

    // The filter values also go out as one frame, so that cutoff, resonance, drive, balance and
    // route hash come from the same evaluation.
    FilterDisplayFrame::Values frame;
    frame.cutoffHz = values.cutoffHz;
    frame.resonance = values.resonance;
    frame.drive = values.drive;
    frame.balance = values.balance;
    frame.filterRouteHash = values.filterRouteHash;
    filterDisplayFrame.publish (frame);
}

float TarnwickAudioProcessor::getDisplayCutoffHz (int filterIndex) const noexcept
{
    // Any index other than 0 or 1 gets 20000 Hz instead of reading past the array.
    return filterIndex == 0 || filterIndex == 1 ? displayCutoffHz[(size_t) filterIndex].load() : 20000.0f;
}

float TarnwickAudioProcessor::getDisplayTablePosition (int oscillatorIndex) const noexcept
{
    // The same guard, with 0 as the fallback position.
    return oscillatorIndex == 0 || oscillatorIndex == 1 ? displayTablePosition[(size_t) oscillatorIndex].load() : 0.0f;
}

bool TarnwickAudioProcessor::readFilterDisplayFrame (FilterDisplayFrame::Values& values) const noexcept
{
    // The caller must check the result before using the values.
    return filterDisplayFrame.read (values);
}
