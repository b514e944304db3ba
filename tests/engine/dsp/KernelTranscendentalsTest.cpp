// The lane logarithm and exponential against the library's
// functions in double over their whole input ranges, and the lane widths
// against one another (the sine is the warps' and tested with them).
#include "engine/dsp/KernelTranscendentals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using namespace OMBRIX::Oscillators::Kernels;

namespace
{
/** Calls check (x) for count points spread geometrically from low to high (both > 0). */
template <typename Check>
void sweepGeometric (double low, double high, int count, Check&& check)
{
    for (int i = 0; i <= count; ++i)
        check ((float) (low * std::pow (high / low, (double) i / count)));
}

/** Calls check (x) for count points spread evenly from low to high. */
template <typename Check>
void sweepLinear (double low, double high, int count, Check&& check)
{
    for (int i = 0; i <= count; ++i)
        check ((float) (low + (high - low) * (double) i / count));
}

std::string scientific (double value)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.3g", value);
    return text;
}

float log2Lane (float x)
{
    float y;
    log2OfPositive (F1::set (x)).store (&y);
    return y;
}

float exp2Lane (float x)
{
    float y;
    exp2OfNegative (F1::set (x)).store (&y);
    return y;
}

float sineLane (float t)
{
    float y;
    sineOfCycles (F1::set (t)).store (&y);
    return y;
}
} // namespace

TEST (KernelTranscendentals, LogarithmOverEveryNormalFloat)
{
    // The exponent is exact, so the error is the mantissa's series plus the
    // rounding of the sum: relative to the result beyond 1 in size.
    auto worst = 0.0;
    sweepGeometric (1.2e-38, 3.0e38, 400000, [&] (float x)
                    {
                        const auto exact = std::log2 ((double) x);
                        worst = std::max (worst, std::abs (log2Lane (x) - exact) / std::max (1.0, std::abs (exact))); });

    RecordProperty ("worst_error", scientific (worst));
    EXPECT_LT (worst, 2.5e-7);
    EXPECT_EQ (log2Lane (1.0f), 0.0f);
    EXPECT_EQ (log2Lane (0.5f), -1.0f);
    EXPECT_EQ (log2Lane (1024.0f), 10.0f);
}

TEST (KernelTranscendentals, ExponentialOverTheNegativeRange)
{
    auto worst = 0.0;
    sweepLinear (-126.0, 0.0, 400000, [&] (float y)
                 {
                     const auto exact = std::exp2 ((double) y);
                     worst = std::max (worst, std::abs (exp2Lane (y) - exact) / exact); });

    RecordProperty ("worst_relative_error", scientific (worst));
    EXPECT_LT (worst, 3.0e-7);
    EXPECT_EQ (exp2Lane (0.0f), 1.0f);
    EXPECT_EQ (exp2Lane (-3.0f), 0.125f);
    EXPECT_EQ (exp2Lane (-127.0f), 0.0f) << "below the normal floats";
    EXPECT_EQ (exp2Lane (-1000.0f), 0.0f);
}

TEST (KernelTranscendentals, FourLanesGiveWhatOneLaneGives)
{
    const float inputs[] = { 1.0e-30f, 0.013f, 0.7071f, 0.7072f, 1.0f, 3.5f, 1999.0f, 2.0e30f };

    for (const auto x : inputs)
    {
        float lanes[4];
        log2OfPositive (F4::set (x)).store (lanes);
        EXPECT_EQ (lanes[3], log2Lane (x)) << x;

        const auto y = -x / 20.0f;
        exp2OfNegative (F4::set (y)).store (lanes);
        EXPECT_EQ (lanes[2], exp2Lane (y)) << y;

        sineOfCycles (F4::set (x)).store (lanes);
        EXPECT_EQ (lanes[1], sineLane (x)) << x;
    }
}
