/*
    The oscillator displays' telemetry, two steps at the end of each audio
    block: each oscillator's table frame at its display position, and the
    small per-oscillator record the wavetable atlas, the master panel and the
    performance page draw from the most recently started voice.

    The preview only try-locks the oscillator-table lock: the message thread
    holds it while it installs tables, and waiting for it would stall the
    audio. A skipped block leaves the previous frame, which the next block
    replaces. Nothing here allocates, and no set is copied by shared pointer,
    so the audio thread never frees a table.
*/
#include "engine/voice/SynthVoice.h"
#include "engine/wavetable/WavetableReaders.h"
#include "processor/TarnwickAudioProcessor.h"

#include <cmath>

namespace
{
constexpr float kOnsetLevel = 0.01f;
constexpr float kCutoffChangeScale = 0.0001f; // brings a change in Hz near the range of the other changes
} // namespace

void TarnwickAudioProcessor::publishOscillatorPreviews() noexcept
{
    for (size_t o = 0; o < oscillatorPreviewFrame.size(); ++o)
    {
        const juce::ScopedTryLock sl (oscillatorTableLock);

        if (! sl.isLocked())
            continue;

        if (const auto* table = findPreviewTable (o))
            interpolateWavetablePreviewFrame (*table, displayTablePosition[o].load(), oscillatorPreviewFrame[o]);
    }
}

void TarnwickAudioProcessor::publishOscillatorVisualTelemetry() noexcept
{
    constexpr auto relaxed = std::memory_order_relaxed;
    const auto* voice = synth.getLastStartedVoice();
    auto& history = oscillatorVisualHistory;

    if (voice != nullptr && voice->isVoiceActive())
    {
        const auto& s = engineSettings;
        const float spread[] = { s.osc1UnisonSpread, s.osc2UnisonSpread };
        const int unisonVoices[] = { s.osc1UnisonVoices, s.osc2UnisonVoices };
        const float mutate[] = { s.osc1MutateAmount, s.osc2MutateAmount };

        const auto level = voiceEnvelopeLevels[0].load (relaxed);
        const auto onset = level > kOnsetLevel && history.level < kOnsetLevel ? 1.0f : 0.0f;
        const auto fmDepthChange = std::abs (voice->displayFm - history.fmDepth);
        const auto warpAmountChange = std::abs (voice->displayWarp - history.warpAmount);
        const auto cutoffChange = std::abs (voice->displayCutoff - history.cutoffHz) * kCutoffChangeScale;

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
            record.level.store (0.0f, relaxed);
            record.pitch.store (0.0f, relaxed);
            record.onset.store (0.0f, relaxed);
            record.fmDepthChange.store (0.0f, relaxed);
            record.warpAmountChange.store (0.0f, relaxed);
            record.mutateChange.store (0.0f, relaxed);
            record.cutoffChange.store (0.0f, relaxed);
        }

        history.level = 0.0f;
    }

    for (auto& record : oscillatorVisualTelemetry)
        for (size_t k = 0; k < record.lfoPhases.size(); ++k)
            record.lfoPhases[k].store (globalLfos.lfoPhase[k].load (relaxed), relaxed);
}
