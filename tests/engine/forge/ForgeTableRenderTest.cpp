// One Forge table render: where the corners sit on the pad, how the frames
// sweep the Z range, the corner and finish conditioning with its carried
// gain, the tweaks, the quality level and the per-frame abandon check.
#include "engine/forge/ForgeRecipeGraphs.h"
#include "engine/forge/ForgeTableRender.h"
#include "engine/wavetable/FrameConditioning.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace OMBRIX::Forge;

constexpr int kFrame = kForgeFrameSize;

// Copies the samples out, so the result outlives a table passed as a temporary. The index is not
// checked and must be below kForgeTableFrames.
std::vector<float> frameOf (const juce::AudioBuffer<float>& frames, int index)
{
    const auto* start = frames.getReadPointer (0) + index * kFrame;
    return { start, start + kFrame };
}

// A corner's frame as the render conditions it at the standard quality level.
std::vector<float> conditionedCorner (const ForgeCorner& corner, float morph)
{
    auto graph = createRecipeGenerator (corner.recipe);
    graph->setParametersFromSnapshots (corner.tweaks);
    juce::AudioBuffer<float> buffer (1, kFrame);
    graph->renderFrame (morph, buffer);

    // These settings have to match the renderer's conditioning at quality level 1, or the
    // comparisons below fail. Each corner is brought to an RMS of 0.18 before the mix, which is
    // why the finishing gain is worked out against 0.18.
    OMBRIX::Wavetable::ConditionFrame2048Options options;
    options.mode = 1;
    options.removeDc = options.normaliseRms = options.softClip = true;
    options.targetRms = 0.18f;
    options.softClipKnee = 0.98f;
    OMBRIX::Wavetable::conditionFrame2048 (buffer.getWritePointer (0), options);
    return { buffer.getReadPointer (0), buffer.getReadPointer (0) + kFrame };
}

juce::AudioBuffer<float> render (const ForgeSnapshot& snapshot, int quality = 1)
{
    juce::AudioBuffer<float> frames;
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_TRUE (renderForgeFrames (snapshot, quality, frames, nullptr));
    EXPECT_EQ (frames.getNumChannels(), 1);
    EXPECT_EQ (frames.getNumSamples(), kForgeTableFrames * kFrame);
    return frames;
}

float largestDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    auto largest = 0.0f;
    for (size_t n = 0; n < a.size(); ++n)
        largest = juce::jmax (largest, std::abs (a[n] - b[n]));
    return largest;
}

float rms (const std::vector<float>& frame)
{
    double sum = 0.0;
    for (const auto v : frame)
        sum += (double) v * v;
    return (float) std::sqrt (sum / (double) frame.size());
}

ForgeSnapshot fourRecipes()
{
    ForgeSnapshot snapshot;
    const char* const recipes[] = { "Classic Saw", "Glassy Pad", "Dirty Sub", "FM Growl" };

    for (size_t k = 0; k < 4; ++k)
        snapshot.corners[k].recipe = recipes[k];

    // Raw adds no finishing gain, so a frame can be compared directly with the weighted corners.
    // Equal Z ends give each frame the morph 0.5, so it does not matter which frame a test picks.
    snapshot.finishMode = forgeFinishRaw;
    snapshot.zStart = snapshot.zEnd = 0.5f;
    return snapshot;
}

TEST (ForgeTableRender, ThePadBlendsTheCornersBilinearly)
{
    auto snapshot = fourRecipes();
    std::array<std::vector<float>, 4> corners;

    for (size_t k = 0; k < 4; ++k)
        corners[k] = conditionedCorner (snapshot.corners[k], 0.5f);

    const struct
    {
        float x, y;
        // In corner order the weights are (1 - x)(1 - y), x(1 - y), (1 - x)y and xy. At pad 0.25,
        // 0 that is 0.75, 0.25, 0, 0, which would fail if the axes were swapped.
        std::array<float, 4> weights;
    } cases[] = {
        { 0.0f, 0.0f, { 1, 0, 0, 0 } },
        { 1.0f, 0.0f, { 0, 1, 0, 0 } },
        { 0.0f, 1.0f, { 0, 0, 1, 0 } },
        { 1.0f, 1.0f, { 0, 0, 0, 1 } },
        { 0.5f, 0.5f, { 0.25f, 0.25f, 0.25f, 0.25f } },
        { 0.25f, 0.0f, { 0.75f, 0.25f, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        snapshot.xyPadX = c.x;
        snapshot.xyPadY = c.y;
        std::vector<float> expected (kFrame, 0.0f);

        for (size_t k = 0; k < 4; ++k)
            for (int n = 0; n < kFrame; ++n)
                expected[(size_t) n] += c.weights[k] * corners[k][(size_t) n];

        const auto frame = frameOf (render (snapshot), 100);
        EXPECT_LT (largestDifference (frame, expected), 1.0e-6f) << "pad " << c.x << ", " << c.y;
    }
}

TEST (ForgeTableRender, FramesSweepTheOrderedZRange)
{
    ForgeSnapshot snapshot;
    snapshot.corners[0].recipe = "Metallic Bell"; // mixes towards its last sine as the morph rises
    snapshot.xyPadX = snapshot.xyPadY = 0.0f;
    snapshot.finishMode = forgeFinishRaw;

    // A range of one point: every frame at that morph.
    snapshot.zStart = snapshot.zEnd = 0.3f;
    auto frames = render (snapshot);
    const auto first = frameOf (frames, 0);
    // Equality is exact: with a fixed morph and the raw finish, nothing carried from one frame to
    // the next may alter the samples.
    EXPECT_EQ (frameOf (frames, 128), first);
    EXPECT_EQ (frameOf (frames, 255), first);
    EXPECT_LT (largestDifference (first, conditionedCorner (snapshot.corners[0], 0.3f)), 1.0e-6f);

    // A range given backwards runs from its lower end to its upper end.
    snapshot.zStart = 1.0f;
    snapshot.zEnd = 0.0f;
    frames = render (snapshot);
    // The snapshot still holds 1 and 0 here, so the renderer itself must order the ends.
    EXPECT_LT (largestDifference (frameOf (frames, 0), conditionedCorner (snapshot.corners[0], 0.0f)), 1.0e-6f);
    EXPECT_LT (largestDifference (frameOf (frames, 255), conditionedCorner (snapshot.corners[0], 1.0f)), 1.0e-6f);
    // Over the range 0 to 1 the morph of frame i is i / 255, so frame 51 lands on 0.2 and frame
    // 255 on 1. Dividing by 256 would miss both.
    EXPECT_LT (largestDifference (frameOf (frames, 51), conditionedCorner (snapshot.corners[0], 0.2f)), 1.0e-6f);
}

TEST (ForgeTableRender, TweaksReachTheirCornersGraph)
{
    ForgeSnapshot snapshot;
    snapshot.corners[0].recipe = "Classic Saw";
    // With an empty name the tweak has to find its parameter by the id, 100.
    snapshot.corners[0].tweaks = { { 100, "", 2.0f, 2 } }; // the saw's ratio
    snapshot.xyPadX = snapshot.xyPadY = 0.0f;
    snapshot.finishMode = forgeFinishRaw;

    ForgeCorner twoCycles;
    twoCycles.recipe = "Classic Saw";
    twoCycles.tweaks = snapshot.corners[0].tweaks;
    const auto expected = conditionedCorner (twoCycles, 0.0f);

    EXPECT_LT (largestDifference (frameOf (render (snapshot), 0), expected), 1.0e-6f);
    // Without this check the test would also pass if the renderer and the reference both ignored
    // the tweak.
    EXPECT_GT (largestDifference (expected, conditionedCorner (ForgeCorner { "Classic Saw", {} }, 0.0f)), 0.1f) << "the tweak changes the frame";
}

TEST (ForgeTableRender, FinishModesSetTheLevelAndRawStillLimitsThePeak)
{
    ForgeSnapshot snapshot; // four empty corners: four saws

    // Standard: the one finishing gain starts at 1 and moves 15% of the way to 0.22 / 0.18 per frame.
    auto frames = render (snapshot);
    // The first frame's gain is 1 + 0.15 * 0.222 = 1.033, giving an RMS near 0.186. The remaining
    // distance shrinks to 0.85 of itself with each frame, so by the last one the level has settled
    // at 0.22.
    EXPECT_NEAR (rms (frameOf (frames, 0)), 0.18f * (1.0f + 0.15f * (0.22f / 0.18f - 1.0f)), 1.0e-3f);
    EXPECT_NEAR (rms (frameOf (frames, 255)), 0.22f, 1.0e-3f);

    // With the corners left unconditioned (level 0) the full-scale saw shows each mode's gain window.
    auto saw = createRecipeGenerator ({});
    juce::AudioBuffer<float> sawFrame (1, kFrame);
    saw->renderFrame (0.0f, sawFrame);
    const auto fullScale = rms ({ sawFrame.getReadPointer (0), sawFrame.getReadPointer (0) + kFrame });
    // The gentle case relies on a loud saw: at an RMS of about 0.58 the wanted gain is 0.31, below
    // the window, and the level settles near 0.35 instead of 0.18.
    ASSERT_GT (fullScale, 0.5f);

    const struct
    {
        int mode;
        float settledRms;
    } cases[] = {
        { forgeFinishStandard, 0.22f },          // gain 0.22 / 0.58 lies inside 0.35 .. 2.5
        { forgeFinishGentle, 0.6f * fullScale }, // 0.18 / 0.58 is held at the window's 0.6
    };

    for (const auto& c : cases)
    {
        snapshot.finishMode = c.mode;
        EXPECT_NEAR (rms (frameOf (render (snapshot, 0), 255)), c.settledRms, 2.0e-3f) << "finish mode " << c.mode;
    }

    // Raw: no gain, but the peak is still held to 0.98.
    snapshot.finishMode = forgeFinishRaw;
    frames = render (snapshot, 0);
    auto peak = 0.0f;

    for (int n = 0; n < frames.getNumSamples(); ++n)
        peak = juce::jmax (peak, std::abs (frames.getSample (0, n)));

    EXPECT_LE (peak, 0.98f + 1.0e-6f);
    // The lower bound rules out a table that passes merely because it is quiet.
    EXPECT_GT (peak, 0.97f);
}

TEST (ForgeTableRender, TheAbandonCheckIsAskedBeforeEveryFrame)
{
    ForgeSnapshot snapshot;
    juce::AudioBuffer<float> frames;
    int asked = 0;

    // The callback returns true to abandon, and the render then returns false.
    EXPECT_FALSE (renderForgeFrames (snapshot, 1, frames, [&]
                                     { return ++asked == 4; }));
    EXPECT_EQ (asked, 4) << "three frames rendered, the fourth abandoned";

    asked = 0;
    // The count is never below 0, so this callback lets the render finish; it must be asked once
    // per frame and not again after the last.
    EXPECT_TRUE (renderForgeFrames (snapshot, 1, frames, [&]
                                    { return ++asked < 0; }));
    EXPECT_EQ (asked, kForgeTableFrames);
}

TEST (ForgeTableRender, QualityLevelAndTableNames)
{
    EXPECT_EQ (forgeQualityLevel (nullptr), 1) << "the layout has no quality parameter";

    // 1.9 gives 1, so the value is truncated, not rounded, and the result is held to 0 .. 2. NaN
    // has no defined conversion to int; it gives the same 1 as a missing parameter.
    const std::pair<float, int> cases[] = { { 0.0f, 0 }, { 1.9f, 1 }, { 2.7f, 2 }, { -0.5f, 0 }, { -3.0f, 0 }, { 9.0f, 2 }, { NAN, 1 } };

    for (const auto& [value, level] : cases)
    {
        const std::atomic<float> cell { value };
        EXPECT_EQ (forgeQualityLevel (&cell), level) << value;
    }

    EXPECT_STREQ (liveForgeTableName (1), "Live Forge 1");
    EXPECT_STREQ (liveForgeTableName (2), "Live Forge 2");
    EXPECT_STREQ (liveForgeTableName (3), "Live Forge Both");
    // A number other than 1 or 2, such as 7, falls to the name for both.
    EXPECT_STREQ (liveForgeTableName (7), "Live Forge Both");
}
} // namespace
