/*
 * Builds the four corner graphs once, then steps through the morph range, blending the corners
 * into one frame at each step. Both public render functions go through renderFrames and differ
 * only in whether the corners are conditioned before the blend. Frames must be rendered in
 * ascending order, because the finishing gain of one is passed to the next.
 */
#include "engine/forge/ForgeTableRender.h"

#include "engine/forge/ForgeRecipeGraphs.h"
#include "engine/wavetable/FrameConditioning.h"
#include "platform/NumericHelpers.h"

#include <cmath>
#include <memory>

namespace OMBRIX::Forge
{
namespace
{
using OMBRIX::Wavetable::ConditionFrame2048Options;
using OMBRIX::Wavetable::FrameConditioningOptions;

constexpr int kCorners = 4;

// The quality level selects only the mode; the level targets are the same at every quality.
ConditionFrame2048Options cornerOptions (int qualityLevel) noexcept
{
    ConditionFrame2048Options options;
    options.mode = qualityLevel;
    options.removeDc = true;
    options.normaliseRms = true;
    options.softClip = true;
    options.targetRms = 0.18f;
    options.softClipKnee = 0.98f;
    return options;
}

// Any mode other than raw and gentle takes the standard settings, matching what toJson writes for
// it. Standard has the widest gain range: raising a frame from RMS 0.1 to its target of 0.22 takes
// a gain of 2.2, which lies below its maximum of 2.5.
FrameConditioningOptions finishOptions (int finishMode) noexcept
{
    FrameConditioningOptions options;
    options.gainSmoothing = 0.15f;
    options.peakCeiling = 0.98f;
    options.minRmsForGain = 0.001f;

    if (finishMode == forgeFinishRaw)
    {
        // Equal limits leave 1 as the only gain in the range.
        options.targetRms = 0.22f;
        options.minGain = 1.0f;
        options.maxGain = 1.0f;
    }
    else if (finishMode == forgeFinishGentle)
    {
        options.removeDc = true;
        options.normaliseRms = true;
        options.targetRms = 0.18f;
        options.minGain = 0.6f;
        options.maxGain = 1.6f;
    }
    else
    {
        options.removeDc = true;
        options.normaliseRms = true;
        options.targetRms = 0.22f;
        options.minGain = 0.35f;
        options.maxGain = 2.5f;
    }

    return options;
}

using OMBRIX::Math::clampUnitSaturating;
} // namespace

int forgeQualityLevel (const std::atomic<float>* qualityValue) noexcept
{
    if (qualityValue == nullptr)
        return 1;

    const auto value = qualityValue->load (std::memory_order_relaxed);
    // The finite test comes first because converting NaN or infinity to int is undefined in C++. A
    // value of 1.9 gives 1 and 7 gives 2.
    return std::isfinite (value) ? juce::jlimit (0, 2, (int) value) : 1;
}

const char* liveForgeTableName (int target) noexcept
{
    if (target == 1)
        return "Live Forge 1";

    if (target == 2)
        return "Live Forge 2";

    return "Live Forge Both";
}

namespace
{
// The shared render; cornerConditioning null leaves the corners as their graphs made them.
bool renderFrames (const ForgeSnapshot& snapshot, const ConditionFrame2048Options* cornerConditioning,
                   juce::AudioBuffer<float>& frames, const std::function<bool()>& shouldAbandon)
{
    // Keeps an allocation that is already large enough and clears nothing, so after an abandoned
    // render the frames not yet reached hold no meaningful samples.
    frames.setSize (1, kForgeTableFrames * kForgeFrameSize, false, false, true);

    std::array<std::unique_ptr<OMBRIX::Generators::IGenerator>, kCorners> graphs;

    for (size_t k = 0; k < graphs.size(); ++k)
    {
        graphs[k] = createRecipeGenerator (snapshot.corners[k].recipe);
        // Tweaks are applied once, before the first frame, and the same graphs then serve the
        // whole sweep.
        graphs[k]->setParametersFromSnapshots (snapshot.corners[k].tweaks);
    }

    std::array<juce::AudioBuffer<float>, kCorners> corner;

    for (auto& buffer : corner)
        buffer.setSize (1, kForgeFrameSize);

    juce::AudioBuffer<float> blend (1, kForgeFrameSize);

    const auto finishConditioning = finishOptions (snapshot.finishMode);
    // The pad position is used as stored; only a value that is not finite (which
    // would fill the table with NaN) counts as 0.
    const auto x = Math::finiteOrZero (snapshot.xyPadX), y = Math::finiteOrZero (snapshot.xyPadY);
    // Ordered here as well, since a snapshot edited in memory may hold its ends either way round.
    const auto zs = clampUnitSaturating (snapshot.zStart), ze = clampUnitSaturating (snapshot.zEnd);
    const auto lo = juce::jmin (zs, ze), hi = juce::jmax (zs, ze);
    // Declared outside the loop so that its value survives from frame to frame; inside it, every
    // frame would start again from 1.
    auto finishGain = 1.0f;

    for (int i = 0; i < kForgeTableFrames; ++i)
    {
        // An empty std::function compares equal to nullptr and would throw if called, so a caller
        // may pass none.
        if (shouldAbandon != nullptr && shouldAbandon())
            return false;

        // Dividing by 255 makes the last frame land on hi. With a range of 0.2 to 0.8, frame 0 is
        // at 0.2, frame 51 at 0.32 and frame 255 at 0.8.
        const auto morph = lo + (hi - lo) * (float) i / (float) (kForgeTableFrames - 1);

        for (size_t k = 0; k < graphs.size(); ++k)
        {
            graphs[k]->renderFrame (morph, corner[k]);

            // Conditioning ahead of the blend lets the pad weights, more than the loudness of each
            // recipe, set the balance between corners.
            if (cornerConditioning != nullptr)
                OMBRIX::Wavetable::conditionFrame2048 (corner[k].getWritePointer (0), *cornerConditioning);
        }

        // The four blend weights add up to 1: at pad x 0.25, y 0.5, corners 0 and 2 get 0.375 each
        // and corners 1 and 3 get 0.125. A pad value outside 0..1 makes some weights negative.
        const auto* c0 = corner[0].getReadPointer (0);
        const auto* c1 = corner[1].getReadPointer (0);
        const auto* c2 = corner[2].getReadPointer (0);
        const auto* c3 = corner[3].getReadPointer (0);
        auto* b = blend.getWritePointer (0);

        // Corner 0 lies at pad (0, 0), 1 at (1, 0), 2 at (0, 1), 3 at (1, 1).
        for (int n = 0; n < kForgeFrameSize; ++n)
            b[n] = y * (x * c3[n] + (1.0f - x) * c2[n]) + (1.0f - y) * (x * c1[n] + (1.0f - x) * c0[n]);

        OMBRIX::Wavetable::conditionFrame (b, kForgeFrameSize, finishConditioning, &finishGain);
        // The blend buffer is reused by the next frame, so the finished samples are copied to
        // their own slot now.
        frames.copyFrom (0, i * kForgeFrameSize, blend, 0, 0, kForgeFrameSize);
    }

    return true;
}
} // namespace

bool renderForgeFrames (const ForgeSnapshot& snapshot, int qualityLevel, juce::AudioBuffer<float>& frames,
                        const std::function<bool()>& shouldAbandon)
{
    const auto cornerConditioning = cornerOptions (qualityLevel);
    return renderFrames (snapshot, &cornerConditioning, frames, shouldAbandon);
}

bool renderForgeMutateFrames (const ForgeSnapshot& snapshot, juce::AudioBuffer<float>& frames,
                              const std::function<bool()>& shouldAbandon)
{
    // Takes no quality level, since that only affects the corner conditioning left out here.
    return renderFrames (snapshot, nullptr, frames, shouldAbandon);
}
} // namespace OMBRIX::Forge
