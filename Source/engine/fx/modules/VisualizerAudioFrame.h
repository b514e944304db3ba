/*
    VisualizerAudioFrame: 512 samples of a module's output per channel, the
    scope frame that the Chorus, the Phaser and Parallax hand their panels'
    visualisers through a telemetry ring.
*/
#pragma once

#include <array>

namespace Vavavovuz
{
/** The module's output over one 512-sample chunk, channel by channel. */
struct VisualizerAudioFrame
{
    static constexpr int kNumSamples = 512;
    static constexpr int kMaxChannels = 2;

    int numChannels = 0; ///< channels holding samples, 0..2
    std::array<std::array<float, kNumSamples>, kMaxChannels> samples {};
};
} // namespace Vavavovuz
