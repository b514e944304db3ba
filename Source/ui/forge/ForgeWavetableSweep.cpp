/*
 * Renders the design frame by frame into one long channel: each parent renders at the frame's
 * morph position, the four are blended, and the blend is conditioned in place.
 */
#include "ui/forge/ForgeWavetableSweep.h"

#include "engine/wavetable/FrameConditioning.h"

namespace OMBRIX::UI
{
// The four weights add up to 1: x 0.25 and y 0.5 give 0.375, 0.125, 0.375 and 0.125.
void blendForgeParents (const std::array<const float*, 4>& p, float x, float y, float* out, int numSamples) noexcept
{
    for (int s = 0; s < numSamples; ++s)
        out[s] = ((1.0f - x) * p[0][s] + x * p[1][s]) * (1.0f - y) + ((1.0f - x) * p[2][s] + x * p[3][s]) * y;
}

bool renderForgeSweep (std::array<std::unique_ptr<Generators::IGenerator>, 4>& parents, const ForgeSweepSettings& settings,
                       juce::AudioBuffer<float>& out, const std::function<bool()>& shouldStop)
{
    out.setSize (1, kForgeSweepFrames * kForgeSweepFrameSize, false, false, true);
    out.clear();
    std::array<juce::AudioBuffer<float>, 4> frames;
    std::array<const float*, 4> reads {};
    for (size_t c = 0; c < 4; ++c)
    {
        frames[c].setSize (1, kForgeSweepFrameSize);
        frames[c].clear();
        // Taken once for all frames, so a parent must not reallocate its buffer.
        reads[c] = frames[c].getReadPointer (0);
    }

    const auto options = Wavetable::standardConditioningOptions (settings.finishMode);
    // Each frame's conditioning starts from the gain the last one left, so frames must run in
    // order.
    float gain = 1.0f;
    for (int i = 0; i < kForgeSweepFrames; ++i)
    {
        if (shouldStop != nullptr && shouldStop())
            return false;
        // Divided by 255, so the last frame lands on zHigh.
        const auto t = (float) i / (float) (kForgeSweepFrames - 1);
        const auto morph = settings.zLow + (settings.zHigh - settings.zLow) * t;
        for (size_t c = 0; c < 4; ++c)
            if (parents[c] != nullptr)
                parents[c]->renderFrame (morph, frames[c]);

        auto* frame = out.getWritePointer (0, i * kForgeSweepFrameSize);
        blendForgeParents (reads, settings.x, settings.y, frame, kForgeSweepFrameSize);
        Wavetable::conditionFrame (frame, kForgeSweepFrameSize, options, &gain);
    }
    return true;
}
} // namespace OMBRIX::UI
