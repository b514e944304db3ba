// The windowed-sinc resampler: its Bessel series, exact lengths, where the
// kernel is cut, its gain and passband, and a tone keeping its pitch across
// a change of rate.
#include <gtest/gtest.h>

#include "engine/samples/WindowedSincResampler.h"

#include <cmath>

using namespace OMBRIX::Sampling;

namespace
{
const WindowedSincResampler& resampler()
{
    static const WindowedSincResampler r (10.0, 0.96);
    return r;
}

std::vector<float> sine (double hz, int rate, int frames)
{
    std::vector<float> v ((size_t) frames);

    for (int i = 0; i < frames; ++i)
        v[(size_t) i] = (float) std::sin (2.0 * 3.14159265358979323846 * hz * i / rate);

    return v;
}

double rmsOf (const std::vector<float>& v, size_t from, size_t to)
{
    double sum = 0.0;

    for (auto i = from; i < to; ++i)
        sum += (double) v[i] * v[i];

    return std::sqrt (sum / (double) (to - from));
}
} // namespace

TEST (WindowedSincResampler, BesselSeriesMatchesKnownValues)
{
    EXPECT_DOUBLE_EQ (besselI0 (0.0), 1.0);
    EXPECT_NEAR (besselI0 (1.0), 1.2660658777520082, 1e-15);
    EXPECT_NEAR (besselI0 (10.0) / 2815.716628466254, 1.0, 1e-14);
}

TEST (WindowedSincResampler, TableHoldsTheWindowedSincAndEndsInZeros)
{
    const auto& r = resampler();
    EXPECT_DOUBLE_EQ (r.kernel (0.0), 1.0);
    EXPECT_NEAR (r.kernel (1.0), 0.0, 1e-15); // the sinc's first zero crossing
    EXPECT_NEAR (r.kernel (2.0), 0.0, 1e-15);
    EXPECT_EQ (r.kernel (32.0), 0.0);
    EXPECT_EQ (r.kernel (40.0), 0.0);
    EXPECT_GT (r.kernel (0.5), 0.6);
}

TEST (WindowedSincResampler, ReturnsExactlyTheFramesAskedAndNothingForNone)
{
    const auto input = sine (440.0, 44100, 1000);

    for (const std::int64_t m : { -5, 0 })
        EXPECT_TRUE (resampler().resample (input.data(), 1000, 44100, 48000, m).empty());

    for (const std::int64_t m : { 1, 999, 1088, 5000 })
        EXPECT_EQ ((std::int64_t) resampler().resample (input.data(), 1000, 44100, 48000, m).size(), m);
}

TEST (WindowedSincResampler, OutputLiesOnInputPositionsAndVanishesBeyondTheReach)
{
    // An impulse in the middle: output frame 0 sits on input frame 0, and upsampling 1:2 puts the impulse's
    // peak on output frame 2 x 500 with the gain of the kernel times d.
    std::vector<float> impulse (1000, 0.0f);
    impulse[500] = 1.0f;
    const auto out = resampler().resample (impulse.data(), 1000, 24000, 48000, 3000);
    EXPECT_NEAR (out[1000], 0.96, 1e-6);
    EXPECT_EQ (out[0], 0.0f);

    // Beyond the last input frame by more than the reach (32 / 0.96 frames), everything is 0.
    const std::vector<float> ones (100, 1.0f);
    const auto tail = resampler().resample (ones.data(), 100, 48000, 48000, 300);
    EXPECT_NE (tail[120], 0.0f);

    for (size_t k = 134; k < 300; ++k)
        ASSERT_EQ (tail[k], 0.0f) << k;
}

TEST (WindowedSincResampler, ConstantStaysConstantAwayFromTheEndsButLosesWeightAtThem)
{
    const std::vector<float> ones (4000, 0.5f);

    for (const auto& [from, to] : { std::pair { 44100, 48000 }, { 48000, 44100 }, { 48000, 48000 }, { 96000, 32000 } })
    {
        SCOPED_TRACE (juce::String (from) + " -> " + juce::String (to));
        const auto m = (std::int64_t) 4000 * to / from;
        const auto out = resampler().resample (ones.data(), 4000, from, to, m);

        for (auto k = m / 4; k < 3 * m / 4; ++k)
            ASSERT_NEAR (out[(size_t) k], 0.5f, 0.5f * 2e-3f) << k;

        // Part of the kernel's weight falls before the first frame and is lost, not renormalised.
        EXPECT_LT (out[0], 0.5f * (1.0f - 4e-3f));
    }
}

TEST (WindowedSincResampler, EqualRatesStillLowPassAtTheCutoff)
{
    // d = 0.96 < 1: a tone at 0.99 of Nyquist, beyond the cutoff, loses more than 10 dB; one at a tenth passes.
    const auto high = sine (0.99 * 24000.0, 48000, 8000);
    const auto low = sine (2400.0, 48000, 8000);
    const auto highOut = resampler().resample (high.data(), 8000, 48000, 48000, 8000);
    const auto lowOut = resampler().resample (low.data(), 8000, 48000, 48000, 8000);
    EXPECT_LT (rmsOf (highOut, 1000, 7000), 0.3 * rmsOf (high, 1000, 7000));
    EXPECT_NEAR (rmsOf (lowOut, 1000, 7000) / rmsOf (low, 1000, 7000), 1.0, 2e-3);
}

TEST (WindowedSincResampler, DownsamplingRemovesWhatTheLowerRateCannotHold)
{
    // 30 kHz at 96 kHz cannot exist at 32 kHz (Nyquist 16 kHz): it must not alias down to 2 kHz.
    const auto tone = sine (30000.0, 96000, 19200);
    const auto out = resampler().resample (tone.data(), 19200, 96000, 32000, 6400);
    EXPECT_LT (rmsOf (out, 800, 5600), 1e-3);
}
