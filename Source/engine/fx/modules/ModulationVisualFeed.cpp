/*
 * Copies processed audio sample by sample straight into a frame held in the ring, keeping the
 * chunk position and both frame pointers between calls. Until prepare has run, the channel count
 * is zero and no samples are copied.
 */
#include "engine/fx/modules/ModulationVisualFeed.h"

namespace Vavavovuz
{
void ModulationVisualFeed::prepare (int numChannels) noexcept
{
    frameChannels = juce::jlimit (0, VisualizerAudioFrame::kMaxChannels, numChannels);
    chunkPosition = 0;
    audioFrame = nullptr;
    stateFrame = nullptr;
}

void ModulationVisualFeed::write (const juce::dsp::AudioBlock<float>& processed, const ModulationStateFrame& state) noexcept
{
    const auto numChannels = juce::jmin ((size_t) frameChannels, processed.getNumChannels());

    for (size_t n = 0; n < processed.getNumSamples(); ++n)
    {
        if (chunkPosition == 0)
        {
            audioFrame = audioRing.reserve();
            stateFrame = stateRing.reserve();

            if (audioFrame != nullptr)
                audioFrame->numChannels = (int) numChannels;
        }

        // With no frame held, the samples are skipped but the position still advances, so chunk
        // boundaries do not depend on how full a ring is.
        if (audioFrame != nullptr)
            for (size_t channel = 0; channel < numChannels; ++channel)
                audioFrame->samples[channel][(size_t) chunkPosition] = processed.getSample ((int) channel, (int) n);

        if (++chunkPosition == VisualizerAudioFrame::kNumSamples)
        {
            if (audioFrame != nullptr)
                audioRing.commit();

            if (stateFrame != nullptr)
            {
                *stateFrame = state;
                stateRing.commit();
            }

            // Committed frames must not be written again; position 0 makes the next sample reserve
            // new ones.
            audioFrame = nullptr;
            stateFrame = nullptr;
            chunkPosition = 0;
        }
    }
}
} // namespace Vavavovuz
