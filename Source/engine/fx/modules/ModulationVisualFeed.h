/*
    ModulationVisualFeed: what the Chorus and the Phaser show their panels'
    visualiser, in chunks of 512 samples: one ring of the processed audio and
    one of the rate, depth, feedback and mix resolved for the block in which
    the chunk ended.

    At a chunk's first sample the feed reserves a frame in each ring that has
    room; a ring that is full loses that whole chunk, independently of the
    other. A chunk may span several blocks; its frames are published after its
    last sample. Frames are fixed-size, so nothing is allocated on either side.
*/
#pragma once

#include "engine/fx/TelemetryRing.h"
#include "engine/fx/modules/VisualizerAudioFrame.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace Vavavovuz
{
/** The modulation values of the block in which a chunk ended. */
struct ModulationStateFrame
{
    float rate = 0.0f;  ///< Hz
    float depth = 0.0f; ///< 0..1
    float feedback = 0.0f;
    float mix = 0.0f; ///< 0..1
};

class ModulationVisualFeed
{
public:
    /** Starts a new chunk and sets how many channels the audio frames carry (at most 2).
        Only while the audio thread cannot reach the module. */
    void prepare (int numChannels) noexcept;

    /** Adds a processed block and the block's state; audio thread. */
    void write (const juce::dsp::AudioBlock<float>& processed, const ModulationStateFrame& state) noexcept;

    /** The oldest waiting audio frame; false when none waits. Message thread. */
    bool popAudio (VisualizerAudioFrame& destination) noexcept { return audioRing.pop (destination); }

    /** The oldest waiting state frame; false when none waits. Message thread. */
    bool popState (ModulationStateFrame& destination) noexcept { return stateRing.pop (destination); }

private:
    TelemetryRing<VisualizerAudioFrame> audioRing;
    TelemetryRing<ModulationStateFrame> stateRing;
    int frameChannels = 0;
    int chunkPosition = 0;
    VisualizerAudioFrame* audioFrame = nullptr;
    ModulationStateFrame* stateFrame = nullptr;
};
} // namespace Vavavovuz
