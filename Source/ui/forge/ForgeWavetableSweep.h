/*
    The Forge design as a whole wavetable: the four parents blended at the
    pad position, frame by frame along the Z range, each frame conditioned
    with the finish's settings and a gain carried from frame to frame. The
    page's preview blends its one frame the same way.

    Pure functions of their arguments; the sweep runs on the export's
    worker and stops early when asked.
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <array>
#include <functional>
#include <memory>

namespace OMBRIX::UI
{
inline constexpr int kForgeSweepFrames = 256;
inline constexpr int kForgeSweepFrameSize = 2048;

/** out[s] = ((1 - x) P0[s] + x P1[s]) (1 - y) + ((1 - x) P2[s] + x P3[s]) y, for numSamples samples. */
void blendForgeParents (const std::array<const float*, 4>& parents, float x, float y, float* out, int numSamples) noexcept;

struct ForgeSweepSettings
{
    float x = 0.5f, y = 0.5f;        ///< pad position, 0..1
    float zLow = 0.0f, zHigh = 1.0f; ///< morph positions of frame 0 and of the last frame
    int finishMode = 2;              ///< 0 raw, 1 gentle, 2 standard
};

/** Renders kForgeSweepFrames frames into channel 0 of out (resized to one channel of frames × frame size),
    frame 0 at zLow. A missing parent contributes silence. Returns false, with out incomplete, when shouldStop
    (checked before each frame) says so. */
bool renderForgeSweep (std::array<std::unique_ptr<Generators::IGenerator>, 4>& parents, const ForgeSweepSettings& settings,
                       juce::AudioBuffer<float>& out, const std::function<bool()>& shouldStop = {});
} // namespace OMBRIX::UI
