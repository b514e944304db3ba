// Frame conditioning: measuring, the 2048-sample conditioner (gain bound,
// quiet frames, soft clip knee), the general conditioner (gain window in
// either order, smoothing, peak ceiling), the standard option sets and the
// cutoff mapping.
#include "engine/wavetable/FrameConditioning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace OMBRIX::Wavetable;

namespace
{
// A square wave of the given RMS (every sample ±rms), so gains read off directly.
std::vector<float> squareOfRms (float rms, int n = 2048)
{
    std::vector<float> frame ((size_t) n);

    // For an even n the alternating signs cancel, so the mean is zero and DC removal leaves the
    // frame alone. Peak and RMS are both the given level.
    for (int i = 0; i < n; ++i)
        frame[(size_t) i] = (i % 2 == 0) ? rms : -rms;

    return frame;
}

ConditionFrame2048Options allSteps (float target = 0.18f, float knee = 0.98f)
{
    ConditionFrame2048Options options;
    options.mode = 1;
    options.removeDc = options.normaliseRms = options.softClip = true;
    options.targetRms = target;
    options.softClipKnee = knee;
    return options;
}
} // namespace

TEST (FrameConditioningTest, MeasuresLevels)
{
    std::vector<float> frame { 1.0f, -1.0f, 3.0f, -1.0f };
    // The sum is 2 over four samples, so the mean is 0.5. The squares add up to 12, so the RMS is
    // sqrt(3), taken without subtracting the mean first.
    const auto levels = measureFrameLevels (frame.data(), 4);
    EXPECT_FLOAT_EQ (levels.mean, 0.5f);
    EXPECT_FLOAT_EQ (levels.rms, std::sqrt (3.0f));
    EXPECT_FLOAT_EQ (levels.peak, 3.0f);
    EXPECT_FLOAT_EQ (levels.crestFactor, 3.0f / std::sqrt (3.0f));

    std::vector<float> zeros (2048, 0.0f);
    // Silence must give a crest factor of 0, not the NaN of 0 / 0.
    EXPECT_EQ (measureFrameLevels (zeros.data(), 2048).crestFactor, 0.0f);
    EXPECT_EQ (measureFrameLevels (nullptr, 2048).peak, 0.0f);
    EXPECT_EQ (conditionFrame2048 (nullptr, allSteps()).rms, 0.0f);
}

TEST (FrameConditioningTest, ModeZeroOnlyMeasures)
{
    auto frame = squareOfRms (0.5f);
    // The raised sample gives the frame a small offset as well as a new peak, and its RMS is far
    // from the 0.18 target, so any step that ran would break the exact comparison below.
    frame[0] = 0.9f;
    const auto before = frame;
    auto options = allSteps();
    options.mode = 0;
    const auto levels = conditionFrame2048 (frame.data(), options);
    EXPECT_EQ (frame, before);
    EXPECT_FLOAT_EQ (levels.peak, 0.9f);
}

TEST (FrameConditioningTest, RmsGainIsBoundedAndSkipsQuietFrames)
{
    auto quiet = squareOfRms (0.01f);
    conditionFrame2048 (quiet.data(), allSteps());
    EXPECT_NEAR (quiet[0], 0.08f, 1e-6f); // gain 8, not 18

    // This level is too quiet to be raised. With the gain bound of 8 applied it would come out at
    // 0.004.
    auto silentish = squareOfRms (0.0005f);
    conditionFrame2048 (silentish.data(), allSteps());
    EXPECT_FLOAT_EQ (silentish[0], 0.0005f);

    auto normal = squareOfRms (0.09f);
    // The wanted gain of 0.18 / 0.09 = 2 is within the bound, and the returned levels describe the
    // frame after conditioning.
    EXPECT_NEAR (conditionFrame2048 (normal.data(), allSteps()).rms, 0.18f, 1e-6f);
}

TEST (FrameConditioningTest, SoftClipAboveTheKnee)
{
    auto frame = squareOfRms (0.001f);
    frame[10] = 1.5f;
    frame[11] = -0.99f;
    frame[12] = 0.97f;
    auto options = allSteps();
    // With the offset and gain steps off, the three planted samples reach the clipper at exactly
    // the values set above.
    options.removeDc = options.normaliseRms = false;

    auto levels = conditionFrame2048 (frame.data(), options);
    EXPECT_NEAR (frame[10], 1.0f, 1e-6f);
    // The expected value agrees with knee + (1 - knee) * tanh((|x| - knee) / (1 - knee)): 0.98 +
    // 0.02 * tanh(0.5) is about 0.9892, with the sign kept. By the same sum 1.5 lands at 1.0.
    EXPECT_NEAR (frame[11], -0.9892f, 1e-4f);
    EXPECT_FLOAT_EQ (frame[12], 0.97f);
    EXPECT_TRUE (levels.softClipped);

    auto below = squareOfRms (0.5f);
    EXPECT_FALSE (conditionFrame2048 (below.data(), options).softClipped);

    options.softClipKnee = 1.0f; // outside 0..1: no clip
    auto loud = squareOfRms (1.5f);
    EXPECT_FALSE (conditionFrame2048 (loud.data(), options).softClipped);
    EXPECT_FLOAT_EQ (loud[0], 1.5f);
}

TEST (FrameConditioningTest, GeneralConditionerWindowSmoothingAndCeiling)
{
    auto options = standardConditioningOptions (1);
    // A smoothing of 1 takes the whole gain step at once, so the result shows the window limit
    // alone.
    options.gainSmoothing = 1.0f;
    options.minGain = 1.6f;
    options.maxGain = 0.6f;
    // The wanted gain is 18, so the upper end of the window decides the result.
    auto quiet = squareOfRms (0.01f);
    conditionFrame (quiet.data(), (int) quiet.size(), options, nullptr);
    EXPECT_NEAR (quiet[0], 0.016f, 1e-6f); // window 0.6 .. 1.6 in either order

    options = standardConditioningOptions (1);
    auto frame = squareOfRms (0.09f); // wants gain 2, window gives 1.6
    auto smoothed = 1.0f;
    conditionFrame (frame.data(), (int) frame.size(), options, &smoothed);
    // The smoothed gain starts at 1 and moves 15% of the way to 1.6, giving 1.09. It is written
    // back through the pointer, and that value, not 1.6, scales the frame.
    EXPECT_NEAR (smoothed, 1.0f + (1.6f - 1.0f) * 0.15f, 1e-6f);
    EXPECT_NEAR (frame[0], 0.09f * smoothed, 1e-6f);

    auto peaky = squareOfRms (0.15f);
    peaky[7] = 1.0f; // after the gain of 1.2 the peak is 1.2
    const auto levels = conditionFrame (peaky.data(), (int) peaky.size(), options, nullptr);
    EXPECT_NEAR (levels.peak, 0.98f, 1e-6f);

    // Quality 0 changes a frame only through the ceiling.
    auto plain = squareOfRms (0.05f);
    // This peak is under the ceiling, but it shifts the mean, so the exact comparison would also
    // notice a DC removal.
    plain[3] = 0.3f;
    const auto before = plain;
    auto plainGain = 1.0f;
    conditionFrame (plain.data(), (int) plain.size(), standardConditioningOptions (0), &plainGain);
    EXPECT_EQ (plain, before);
    EXPECT_EQ (conditionFrame (nullptr, 10, options, nullptr).peak, 0.0f);
}

TEST (FrameConditioningTest, StandardOptionSets)
{
    struct Row
    {
        int quality;
        bool removeDc, normaliseRms;
        float target, minGain, maxGain;
    };

    // Quality 0 pins the gain window to 1. Quality 7 stands for values above 2 and expects the
    // same set as quality 2.
    for (const auto& row : { Row { 0, false, false, 0.22f, 1.0f, 1.0f }, Row { 1, true, true, 0.18f, 0.6f, 1.6f },
                             Row { 2, true, true, 0.22f, 0.35f, 2.5f }, Row { 7, true, true, 0.22f, 0.35f, 2.5f } })
    {
        const auto options = standardConditioningOptions (row.quality);
        EXPECT_EQ (options.removeDc, row.removeDc) << row.quality;
        EXPECT_EQ (options.normaliseRms, row.normaliseRms) << row.quality;
        EXPECT_FLOAT_EQ (options.targetRms, row.target) << row.quality;
        EXPECT_FLOAT_EQ (options.minGain, row.minGain) << row.quality;
        EXPECT_FLOAT_EQ (options.maxGain, row.maxGain) << row.quality;
        EXPECT_FLOAT_EQ (options.gainSmoothing, 0.15f);
        EXPECT_FLOAT_EQ (options.peakCeiling, 0.98f);
        EXPECT_FLOAT_EQ (options.minRmsForGain, 0.001f);
    }
}

TEST (FrameConditioningTest, DcRemovalIgnoresATinyOffset)
{
    // An offset of 5e-7 is left in place, while 0.25 below is subtracted completely.
    std::vector<float> frame (2048, 0.0000005f);
    removeDcOffset (frame.data(), 2048);
    EXPECT_FLOAT_EQ (frame[0], 0.0000005f);

    std::fill (frame.begin(), frame.end(), 0.25f);
    removeDcOffset (frame.data(), 2048);
    EXPECT_FLOAT_EQ (frame[0], 0.0f);
}

TEST (FrameConditioningTest, CutoffMapping)
{
    EXPECT_EQ (cutoffHzToNormalised (10.0f), 0.0f);
    EXPECT_EQ (cutoffHzToNormalised (20.0f), 0.0f);
    EXPECT_EQ (cutoffHzToNormalised (30000.0f), 1.0f);
    // A straight line from 20 Hz to 30000 Hz would put 1000 Hz near 0.033. The expected value is
    // much higher, so the low frequencies get more of the range.
    EXPECT_NEAR (cutoffHzToNormalised (1000.0f), 0.2575f, 1e-4f);
}
