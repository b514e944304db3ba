// The output meter's ballistics: RMS with a 0.3 s time constant, a peak
// that holds 2 s and then falls 1.0 per second, and the sticky clip flag.
#include <gtest/gtest.h>

#include "processor/OutputMeter.h"

#include <cmath>

using namespace OMBRIX;

namespace
{
// At 48000 samples per second, the 480-sample blocks of feed() last exactly 10 ms.
constexpr double kRate = 48000.0;

// Keeps state and published levels across calls, so consecutive feeds continue one signal and
// their durations add up.
struct Meter
{
    void feed (float value, double seconds, int channels = 2)
    {
        juce::AudioBuffer<float> block (channels, 480);
        // Rounding keeps a product that lands just below a whole number from losing a block: 0.3 s
        // gives 30 blocks, 1.9 s gives 190.
        const auto blocks = (int) std::lround (seconds * kRate / 480.0);

        for (int i = 0; i < blocks; ++i)
        {
            for (int ch = 0; ch < channels; ++ch)
                juce::FloatVectorOperations::fill (block.getWritePointer (ch), value, 480);

            OMBRIX::updateOutputMeter (state, published, block, kRate);
        }
    }

    void feedSingle (float value)
    {
        juce::AudioBuffer<float> block (2, 1);
        block.setSample (0, 0, value);
        block.setSample (1, 0, value);
        OMBRIX::updateOutputMeter (state, published, block, kRate);
    }

    OutputMeterState state;
    EngineSettings published;
};
} // namespace

TEST (OutputMeter, SteadyHalfScaleReadsMinusSixDecibels)
{
    Meter meter;
    meter.feed (0.5f, 0.3);
    // Smoothing acts on the square, so the root is taken of the 1 - 1/e reached: 0.5 * sqrt(0.632)
    // is 0.398, about -8.01 dB.
    const auto afterOneTimeConstant = 20.0f * std::log10 (0.5f * std::sqrt (1.0f - std::exp (-1.0f)));
    EXPECT_NEAR (meter.published.rmsLevelLeftDb.load(), afterOneTimeConstant, 0.05f);

    // The total is now 3.3 s, or 11 time constants, which leaves a remainder far below the 0.01 dB
    // tolerance.
    meter.feed (0.5f, 3.0);
    EXPECT_NEAR (meter.published.rmsLevelLeftDb.load(), -6.02f, 0.01f);
    EXPECT_NEAR (meter.published.rmsLevelRightDb.load(), -6.02f, 0.01f);
    EXPECT_NEAR (meter.published.peakLevelLeftDb.load(), -6.02f, 0.01f);
    EXPECT_FALSE (meter.published.clipped.load());
}

TEST (OutputMeter, ClipsOnlyAboveFullScaleAndTheFlagSticks)
{
    // A sample at exactly 1.0 must not set the flag.
    Meter exact;
    exact.feedSingle (1.0f);
    EXPECT_FALSE (exact.published.clipped.load());

    Meter over;
    over.feedSingle (1.2f);
    EXPECT_TRUE (over.published.clipped.load());
    EXPECT_NEAR (over.published.peakLevelLeftDb.load(), 1.58f, 0.01f);

    // Stops 0.1 s short of the end of the hold, so the peak must still read 20 * log10(1.2).
    over.feed (0.0f, 1.9);
    EXPECT_TRUE (over.published.clipped.load());
    EXPECT_NEAR (over.published.peakLevelLeftDb.load(), 1.58f, 0.01f) << "the peak holds for 2 s";

    over.feed (0.0f, 0.6);
    // 0.5 s of the fall at 1.0 per second after the hold (2.5 s in all).
    EXPECT_NEAR (over.state.peakLeft, 1.2f - 0.5f, 0.01f);
}

TEST (OutputMeter, SilenceAndMonoAndReset)
{
    Meter silent;
    // Zero has no finite decibel value, so silence must read the -100 floor.
    silent.feed (0.0f, 0.1);
    EXPECT_FLOAT_EQ (silent.published.rmsLevelLeftDb.load(), -100.0f);
    EXPECT_FLOAT_EQ (silent.published.peakLevelRightDb.load(), -100.0f);

    Meter mono;
    // With a single channel in the block, the right readings must still match the left.
    mono.feed (0.25f, 1.0, 1);
    EXPECT_FLOAT_EQ (mono.published.rmsLevelLeftDb.load(), mono.published.rmsLevelRightDb.load());
    EXPECT_FLOAT_EQ (mono.published.peakLevelLeftDb.load(), mono.published.peakLevelRightDb.load());

    // Gives the reset a raised peak and clip flag to clear.
    mono.feedSingle (2.0f);
    OMBRIX::resetOutputMeter (mono.state, mono.published);
    EXPECT_FALSE (mono.published.clipped.load());
    EXPECT_FLOAT_EQ (mono.published.peakLevelLeftDb.load(), -100.0f);
    EXPECT_FLOAT_EQ (mono.state.peakLeft, 0.0f);

    // A block without samples must leave the reset reading at the floor; a NaN from dividing by
    // its length would fail here.
    juce::AudioBuffer<float> empty (2, 0);
    OMBRIX::updateOutputMeter (mono.state, mono.published, empty, kRate);
    EXPECT_FLOAT_EQ (mono.published.rmsLevelLeftDb.load(), -100.0f);
}

TEST (OutputMeter, BlocksOfAnyLengthFollowTheBallisticsSampleBySample)
{
    // A sample-by-sample model of the ballistics against the meter fed in
    // blocks of uneven lengths: a swelling, decaying tone in which every
    // sample counts towards the mean square at its own weight, then a quiet
    // stretch long enough for the held peak to fall inside a block.
    constexpr auto dt = (float) (1.0 / kRate);
    // The decay per sample; with g = 1 - a, a constant input settles at its own square.
    const auto a = std::exp (-dt / 0.3f);
    const auto g = 1.0f - a;
    double meanSquare = 0.0, peak = 0.0, hold = 0.0;
    Meter meter;
    int sample = 0;

    for (int block = 0; sample < (int) (4.5 * kRate); ++block)
    {
        // Lengths run 1, 38, 75 and so on, wrapping from 667 to 4, and stay within 1 to 700.
        const auto length = 1 + (block * 37) % 700;
        juce::AudioBuffer<float> buffer (2, length);

        for (int i = 0; i < length; ++i, ++sample)
        {
            const auto t = sample / kRate;
            // Rises to 1.0 at 1 s, falls to 0.5 by 1.5 s, then drops to 0.02, so the hold runs out
            // at about 3 s.
            const auto envelope = t < 1.0 ? t : (t < 1.5 ? 2.0 - t : 0.02);
            const auto x = (float) (envelope * std::sin (2.0 * juce::MathConstants<double>::pi * 187.0 * t));
            buffer.setSample (0, i, x);
            // The inverted right channel has the same magnitudes, so both sides must agree
            // exactly; a peak taken from signed values would differ.
            buffer.setSample (1, i, -x);
            const auto magnitude = std::abs ((double) x);
            meanSquare = a * meanSquare + g * magnitude * magnitude;

            // An equal magnitude also restarts the hold.
            if (magnitude >= peak)
            {
                peak = magnitude;
                hold = 0.0;
            }
            else if ((hold += dt) > 2.0)
            {
                // Taking dt off each sample makes 1.0 per second, and the peak never falls below
                // the current sample.
                peak = std::max (peak - dt, magnitude);
            }
        }

        OMBRIX::updateOutputMeter (meter.state, meter.published, buffer, kRate);
        // The small absolute term keeps the tolerance usable while the mean square is still near
        // zero.
        ASSERT_NEAR (meter.state.meanSquareLeft, meanSquare, 1.0e-3 * meanSquare + 1.0e-9) << "at sample " << sample;
        ASSERT_EQ (meter.state.meanSquareLeft, meter.state.meanSquareRight);
        ASSERT_NEAR (meter.state.peakLeft, peak, 1.0e-3) << "at sample " << sample;
        ASSERT_EQ (meter.state.peakLeft, meter.state.peakRight);
    }

    EXPECT_LT (peak, 0.9) << "the peak has fallen from the tone's top";
    EXPECT_FALSE (meter.published.clipped.load());
}
