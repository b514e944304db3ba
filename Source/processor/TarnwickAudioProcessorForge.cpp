/*
    The processor's side of the Forge: storing an oscillator's snapshot (in
    the processor, as JSON in the state, and as a render request for the
    Forge generator thread), installing finished tables, and the oscillator
    previews the Forge page and the visualisers copy. Message thread only;
    the timer's part (ProcessorTimer) takes the finished renders.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/forge/ForgeTableRender.h"
#include "engine/wavetable/WavetableSet.h"

namespace
{
const juce::Identifier kForgeJsonProperties[] = { "OSC1_FORGE_JSON", "OSC2_FORGE_JSON" };

bool targetIncludesOscillator (int target, int oscillator) noexcept
{
    return oscillator == 1 ? forgeTargetIncludesOscillator1 (target) : forgeTargetIncludesOscillator2 (target);
}
} // namespace

int TarnwickAudioProcessor::storeForgeSnapshot (const ForgeSnapshot& snapshot, int target)
{
    const auto copy = snapshot;

    if (target == 0 || forgeQueues.isRestarting())
        return 0;

    const auto text = writeForgeSnapshotText (copy);

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        if (! targetIncludesOscillator (target, oscillator))
            continue;

        const auto o = (size_t) (oscillator - 1);
        oscForgeSnapshot[o] = copy;
        parameters.state.setProperty (kForgeJsonProperties[o], text, nullptr);

        // A Forge Mutate of the previous material would overwrite this render when it arrives.
        ++mutateSerials[o][1];
    }

    const auto requestId = forgeQueues.queueRequest (copy, target);
    forgeGenerationThread.wake();
    return requestId;
}

ForgeSnapshot TarnwickAudioProcessor::getStoredForgeSnapshot (int oscillator) const
{
    return oscillator == 1 || oscillator == 2 ? oscForgeSnapshot[(size_t) (oscillator - 1)] : ForgeSnapshot();
}

void TarnwickAudioProcessor::publishLiveForgeWavetable (const juce::AudioBuffer<float>& frames, int target)
{
    if (target < forgeTargetOscillator1 || target > forgeTargetBoth || frames.getNumChannels() < 1
        || frames.getNumSamples() < OMBRIX::Forge::kForgeFrameSize)
        return;

    const auto* samples = frames.getReadPointer (0);
    const std::vector<float> flat (samples, samples + frames.getNumSamples());
    auto table = std::make_shared<WavetableSet>();

    if (table->assignFrames (flat, OMBRIX::Forge::liveForgeTableName (target)))
        installLiveForgeWavetables (std::move (table), target);
}

void TarnwickAudioProcessor::copyForgePreviewTable (int oscillator, juce::AudioBuffer<float>& out) const
{
    if (oscillator != 1 && oscillator != 2)
    {
        out.clear();
        return;
    }

    const juce::ScopedLock sl (oscillatorTableLock);
    out.makeCopyOf (displayPublisher.getTelemetry().getOscillatorPreviewFrame (oscillator - 1));
}
