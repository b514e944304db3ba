// The one-pole DC blocker: its response around its 5 Hz corner, a step that
// dies away into exact zeros, and samples that are not numbers.
#include "engine/dsp/DcBlocker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using OMBRIX::DSP::DcBlocker;

namespace
{
constexpr double kRate = 48000.0;

/** The gain in dB of the blocker for a sine of the frequency, measured over its last second. */
double gainDbAt (double hz)
{
    DcBlocker blocker;
    blocker.setSampleRate (kRate);
    double in = 0.0, out = 0.0;

    for (int i = 0; i < 4 * (int) kRate; ++i)
    {
        const auto x = (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / kRate);
        const auto y = blocker.process (x);

        if (i >= 3 * (int) kRate)
        {
            in += (double) x * x;
            out += (double) y * y;
        }
    }

    return 10.0 * std::log10 (out / in);
}
} // namespace

TEST (DcBlocker, PassesTheAudibleBandAndCutsBelowItsCorner)
{
    EXPECT_NEAR (gainDbAt (5.0), -3.0, 0.1);
    EXPECT_GT (gainDbAt (40.0), -0.1);
    EXPECT_GT (gainDbAt (1000.0), -0.001);
    EXPECT_LT (gainDbAt (0.5), -19.0);
}

TEST (DcBlocker, AStepDiesAwayIntoExactZerosAndSilenceThenStaysZero)
{
    DcBlocker blocker;
    blocker.setSampleRate (kRate);
    EXPECT_TRUE (blocker.isSettled());

    // A held offset of 0.5: under -60 dB within 0.25 s.
    for (int i = 0; i < (int) (0.25 * kRate); ++i)
        blocker.process (0.5f);

    EXPECT_LT (std::abs (blocker.process (0.5f)), 0.5e-3f);
    EXPECT_FALSE (blocker.isSettled());

    // The offset goes: the blocker's own tail ends in exact zeros within about half a second.
    int firstZero = -1;

    for (int i = 0; i < (int) kRate && firstZero < 0; ++i)
        if (blocker.process (0.0f) == 0.0f && blocker.isSettled())
            firstZero = i;

    ASSERT_GE (firstZero, 0);
    EXPECT_LT (firstZero, (int) (0.55 * kRate));

    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (blocker.process (0.0f), 0.0f);
}

TEST (DcBlocker, ASampleThatIsNotANumberCountsAsSilence)
{
    DcBlocker blocker;
    blocker.setSampleRate (kRate);
    blocker.process (0.25f);
    EXPECT_TRUE (std::isfinite (blocker.process (std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE (std::isfinite (blocker.process (std::numeric_limits<float>::infinity())));

    for (int i = 0; i < (int) kRate; ++i)
        ASSERT_TRUE (std::isfinite (blocker.process (0.0f)));

    EXPECT_TRUE (blocker.isSettled());
}

TEST (DcBlocker, APairOfChannelsSideBySideGivesTheSamplesOfEachAlone)
{
    // Two rates, so the lanes hold different poles; an offset step, samples that are not numbers, a
    // signed zero, and a silent tail that falls below the snap, in each channel at different times.
    constexpr int kLength = 30000;
    std::vector<float> left (kLength), right (kLength);

    for (int i = 0; i < kLength; ++i)
    {
        left[(size_t) i] = i < 2000 ? 0.3f + 0.5f * (float) std::sin (0.01 * i) : 0.0f;
        right[(size_t) i] = i < 900 ? -0.7f : (i < 1500 ? (float) std::cos (0.003 * i) : -0.0f);
    }

    left[10] = std::numeric_limits<float>::quiet_NaN();
    right[11] = std::numeric_limits<float>::infinity();
    left[12] = -std::numeric_limits<float>::infinity();

    DcBlocker aloneLeft, aloneRight, pairLeft, pairRight;
    aloneLeft.setSampleRate (kRate);
    pairLeft.setSampleRate (kRate);
    aloneRight.setSampleRate (44100.0);
    pairRight.setSampleRate (44100.0);

    auto expectedLeft = left, expectedRight = right;

    // In runs of unequal lengths, so the state carries over between calls.
    for (int start = 0, run = 1; start < kLength; start += run, run = run * 3 + 1)
    {
        const auto n = std::min (run, kLength - start);
        aloneLeft.process (expectedLeft.data() + start, n);
        aloneRight.process (expectedRight.data() + start, n);
        DcBlocker::processPair (pairLeft, pairRight, left.data() + start, right.data() + start, n);
    }

    EXPECT_EQ (0, std::memcmp (left.data(), expectedLeft.data(), sizeof (float) * (size_t) kLength));
    EXPECT_EQ (0, std::memcmp (right.data(), expectedRight.data(), sizeof (float) * (size_t) kLength));
    EXPECT_TRUE (pairLeft.isSettled());
    EXPECT_TRUE (pairRight.isSettled());
    EXPECT_EQ (aloneLeft.process (0.25f), pairLeft.process (0.25f));
    EXPECT_EQ (aloneRight.process (-0.25f), pairRight.process (-0.25f));
}
