// Finishing of factory frames (rotation to the first rising zero crossing,
// seam blend, DC removal, peak) and the recursive distortion step.
#include "engine/wavetable/FactoryFrameFinishing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

using namespace OMBRIX::Wavetable;

namespace
{
float peakOf (const std::vector<float>& frame)
{
    auto peak = 0.0f;

    for (auto v : frame)
        peak = std::max (peak, std::abs (v));

    return peak;
}

double meanOf (const std::vector<float>& frame)
{
    return std::accumulate (frame.begin(), frame.end(), 0.0) / (double) frame.size();
}
} // namespace

TEST (FactoryFrameFinishingTest, RotatesToTheFirstRisingZeroCrossing)
{
    // Negative up to sample 99, positive from 100 on: sample 100 becomes sample 0.
    std::vector<float> frame (2048);

    for (int i = 0; i < 2048; ++i)
        frame[(size_t) i] = std::sin (6.2831855f * ((float) i - 99.5f) / 2048.0f);

    const auto expectedMiddle = frame[1124];
    const auto gain = kFactoryFramePeak / peakOf (frame);
    finaliseFactoryFrame (frame);

    EXPECT_NEAR (frame[1024], expectedMiddle * gain, 1e-4f); // one sample off would differ by 0.003
    EXPECT_GT (frame[8], 0.0f);
    EXPECT_NEAR (peakOf (frame), kFactoryFramePeak, 1e-6f);
    EXPECT_NEAR (meanOf (frame), 0.0, 1e-6);
}

TEST (FactoryFrameFinishingTest, FrameWithoutRisingCrossingIsNotRotated)
{
    std::vector<float> frame (2048);

    for (int i = 0; i < 2048; ++i)
        frame[(size_t) i] = 1.0f + 0.5f * (float) i / 2048.0f; // all positive, rising

    const auto before = frame;
    finaliseFactoryFrame (frame);

    // Not rotated: the order of the middle samples is kept (DC removed and scaled only).
    EXPECT_LT (frame[100], frame[1000]);
    const auto scale = (frame[1000] - frame[100]) / (before[1000] - before[100]);
    EXPECT_NEAR ((frame[1500] - frame[1400]) / (before[1500] - before[1400]), scale, 1e-3f);
    EXPECT_NEAR (peakOf (frame), kFactoryFramePeak, 1e-6f);
}

TEST (FactoryFrameFinishingTest, SeamBlendWeightsAndSilence)
{
    // The blend uses the weights k / 8; pair 0 stays as it is.
    // Positive head, negative body and tail: no rising crossing inside the frame.
    std::vector<float> frame (2048, -0.25f);

    for (size_t k = 0; k < 8; ++k)
        frame[k] = 0.1f * (float) (k + 1);

    for (size_t k = 0; k < 8; ++k)
        frame[2040 + k] = -0.8f;

    auto blended = frame;
    // Reproduce the seam blend before DC removal and normalisation.
    for (size_t k = 0; k < 8; ++k)
    {
        const auto w = (float) k / 8.0f;
        blended[k] = blended[k] + (blended[2040 + k] - blended[k]) * w;
        blended[2040 + k] = blended[2040 + k] + (blended[k] - blended[2040 + k]) * w;
    }

    finaliseFactoryFrame (frame);
    const auto mean = (float) meanOf (blended);
    const auto gain = kFactoryFramePeak / peakOf ([&]
                                                  { auto c = blended; for (auto& v : c) v -= mean; return c; }());

    for (size_t k = 0; k < 8; ++k)
    {
        EXPECT_NEAR (frame[k], (blended[k] - mean) * gain, 1e-5f) << k;
        EXPECT_NEAR (frame[2040 + k], (blended[2040 + k] - mean) * gain, 1e-5f) << k;
    }

    std::vector<float> silent (2048, 0.0f);
    silent[5] = std::numeric_limits<float>::quiet_NaN();
    finaliseFactoryFrame (silent);
    EXPECT_EQ (peakOf (silent), 0.0f);
}

TEST (FactoryFrameFinishingTest, RecursiveDistortStepEndsAtPeakPointNineFive)
{
    std::vector<float> state (2048);

    for (int i = 0; i < 2048; ++i)
        state[(size_t) i] = std::sin (6.2831855f * (float) i / 2048.0f);

    recursiveDistortStep (state, 2.0f, 1.5f, 0.05f);
    EXPECT_NEAR (peakOf (state), 0.95f, 1e-6f);

    // With the sine mix at 1 only the sine remains, scaled to 0.95.
    recursiveDistortStep (state, 2.0f, 1.5f, 1.0f);
    EXPECT_NEAR (state[512], 0.95f, 1e-6f);
}
