// Phase warps, their bandwidth factors and the read-frequency estimate of the
// wavetable oscillators.
#include "engine/oscillators/WavetableOscillatorMath.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>

using namespace OMBRIX::Oscillators;

// Mode 0 must return the phase unchanged even at amount 0.7, so it is compared exactly. Modes 1 to
// 7 at amount 0 get the few units in the last place that EXPECT_FLOAT_EQ allows.
TEST (WavetableOscillatorMathTest, NoWarpOrNoAmountLeavesThePhase)
{
    for (auto p : { 0.0f, 0.1f, 0.5f, 0.999f })
    {
        EXPECT_EQ (applyPhaseWarp (p, 0, 0.7f), p);

        for (int mode = 1; mode <= 7; ++mode)
            EXPECT_FLOAT_EQ (applyPhaseWarp (p, mode, 0.0f), p) << mode;
    }
}

TEST (WavetableOscillatorMathTest, WarpShapes)
{
    constexpr float twoPi = 6.2831855f;
    // The exponent is 1 + 3 * |amount|, so 4 at full amount: 0.5 becomes 0.0625. A negative amount
    // bends the mirrored phase, 1 - (1 - p)^4, which gives 0.9375.
    EXPECT_NEAR (applyPhaseWarp (0.5f, 1, 1.0f), std::pow (0.5f, 4.0f), 1e-6f);         // Bend +
    EXPECT_NEAR (applyPhaseWarp (0.5f, 1, -1.0f), 1.0f - std::pow (0.5f, 4.0f), 1e-6f); // Bend -
    EXPECT_NEAR (applyPhaseWarp (0.3f, 2, 1.0f), 0.7f, 1e-5f);                          // Sync: 2.7 wrapped
    // At amount 0.5 the fold lies at 1 - 0.5 = 0.5 and phases above it are reflected: 2 * 0.5 -
    // 0.9 = 0.1. A negative amount puts the fold at |amount| and reflects the phases below it.
    EXPECT_NEAR (applyPhaseWarp (0.9f, 3, 0.5f), 0.1f, 1e-6f);                          // Mirror above 0.5
    EXPECT_NEAR (applyPhaseWarp (0.2f, 3, -0.5f), 0.8f, 1e-6f);                         // Mirror below 0.5

    // These phases stay inside one cycle after the warp (0.6 goes to about 0.48), so the expected
    // value needs no wrapping. The tolerance is wider because the warp takes its sine from a
    // rational approximation.
    for (auto p : { 0.1f, 0.3f, 0.6f, 0.85f })
        EXPECT_NEAR (applyPhaseWarp (p, 4, 0.8f), p + 0.25f * 0.8f * std::sin (twoPi * p), 2e-5f) << p; // FM

    // Full amount leaves 64 - 60 = 4 steps and no share of the dry phase: floor(4 * 0.3) / 4 =
    // 0.25.
    EXPECT_NEAR (applyPhaseWarp (0.3f, 5, 1.0f), 0.25f, 1e-6f); // Quantize to quarters
    EXPECT_NEAR (applyPhaseWarp (0.2f, 6, 1.0f), 0.2f + 0.12f * std::sin (2.0f * twoPi * 0.2f), 1e-6f);

    // Soft sync restarts inside the cycle and ends at the cycle's end.
    EXPECT_NEAR (applyPhaseWarp (0.22f, 7, 1.0f), 0.98f, 1e-5f); // the top at g
    // At amount 1 the curve climbs to 0.98 at phase 0.22, falls to 0.03 at 0.30 and climbs again
    // to 1 at the end of the cycle.
    EXPECT_NEAR (applyPhaseWarp (0.3f, 7, 1.0f), 0.03f, 1e-5f);  // fallen back at f
    EXPECT_NEAR (applyPhaseWarp (0.999f, 7, 1.0f), 0.999f, 0.01f);

    // The result must lie in the half-open range [0, 1) for both signs of the amount, at both ends
    // of the cycle, and for mode 8, which lies past the seven warps.
    for (int mode = 0; mode <= 8; ++mode)
        for (auto p : { 0.0f, 0.25f, 0.75f, 0.9999f })
            for (auto a : { -1.0f, -0.3f, 0.4f, 1.0f })
            {
                const auto w = applyPhaseWarp (p, mode, a);
                EXPECT_TRUE (w >= 0.0f && w < 1.0f) << mode << " " << p << " " << a;
            }
}

TEST (WavetableOscillatorMathTest, PolynomialBendAndFormantShiftStayWithinTheirBound)
{
    // "Bend" and "Formant Shift" evaluate their power and sine by
    // polynomials; over every phase step of 1/4096 and amounts across the
    // range, the warped phase stays within 4e-7 cycles of the exact warp
    // computed in double precision (on the circle: 0.9999999 and 0 are near).
    const auto exact = [] (double p, int mode, double a)
    {
        double w;

        if (mode == 1)
        {
            // The exact warp mirrors the phase for negative amounts, and the 1e-9 floor keeps the
            // base of the power above zero at the ends of the cycle.
            const auto k = 1.0 + 3.0 * std::abs (a);
            w = a > 0 ? std::pow (std::max (p, 1e-9), k) : 1.0 - std::pow (std::max (1.0 - p, 1e-9), k);
        }
        else
        {
            w = p + 0.12 * a * std::sin (4.0 * juce::MathConstants<double>::pi * p);
        }

        // Mode 6 can leave the cycle: at amount -1 and phase 0.01 it gives about -0.005, which
        // wraps to 0.995.
        return w - std::floor (w);
    };

    auto worst = 0.0;

    for (const auto mode : { 1, 6 })
    {
        for (const auto a : { -1.0f, -0.73f, -0.2f, 0.01f, 0.37f, 0.5f, 1.0f })
        {
            for (int i = 0; i < 4096; ++i)
            {
                // A multiple of 1/4096 is exact in float, so widening it to double gives both
                // sides the same phase, and the error measured is that of the warp alone.
                const auto p = (float) i / 4096.0f;
                auto error = std::abs ((double) applyPhaseWarp (p, mode, a) - exact ((double) p, mode, (double) a));
                // Distance on the circle: results of 0.9999999 and 0 differ by 0.9999999 as
                // numbers but by only 1e-7 cycles.
                error = std::min (error, 1.0 - error);
                worst = std::max (worst, error);
                ASSERT_LT (error, 4e-7) << "mode " << mode << ", amount " << a << ", phase " << p;
            }
        }
    }

    EXPECT_GT (worst, 0.0); // the polynomials are not the library's functions
}

TEST (WavetableOscillatorMathTest, ExactWarpsKeepTheirFormulasToTheBit)
{
    // "Sync", "Mirror", "FM", "Quantize" and "Soft Sync" have a lane form
    // that the scalar warp shares; it must keep the formulas' operations.
    const auto formula = [] (float p, int mode, float a)
    {
        float w = p;

        switch (mode)
        {
            case 2:
            {
                const auto k = 1.0f + 8.0f * std::abs (a);
                // A positive amount leaves p * k unwrapped for the common wrap at the end. A
                // negative one runs the sync backwards from the cycle's end: p = 0.3 at amount
                // -0.5 gives k = 5, 0.7 * 5 = 3.5, fraction 0.5, result 0.5.
                w = a > 0.0f ? p * k : 1.0f - ((1.0f - p) * k - std::floor ((1.0f - p) * k));
                break;
            }
            case 3:
            {
                const auto c = a > 0.0f ? 1.0f - a : std::abs (a);
                // The reflection may go below zero and relies on the final wrap: amount 0.8 puts c
                // at 0.2, so p = 0.9 gives 0.4 - 0.9 = -0.5, then 0.5.
                w = a > 0.0f ? (p > c ? 2.0f * c - p : p) : (p < c ? 2.0f * c - p : p);
                break;
            }
            case 4:
            {
                // Centring the phase on 0.5 keeps x between -pi and pi, where the quotient below
                // approximates sin(x). The half-cycle shift flips the sine's sign, which is why
                // the result is subtracted from p.
                const auto x = 6.2831855f * (p - 0.5f);
                const auto y = x * x;
                const auto s = x * (1.151134e10f - 1.6406359e9f * y + 52785430.0f * y * y - 479249.0f * y * y * y)
                               / (1.151134e10f + 2.779207e8f * y + 3177720.0f * y * y + 18361.0f * y * y * y);
                w = p - 0.25f * a * s;
                break;
            }
            case 5:
            {
                const auto c = std::abs (a);
                // The step count falls from 64 towards 4 as the amount grows; 0.33 gives 64 - 19.8
                // = 44.2, so 44 steps.
                const auto n = (float) std::clamp ((int) std::round (64.0f - 60.0f * c), 4, 64);
                // Positive amounts round the phase down to a step and negative ones round it up:
                // with 4 steps, 0.3 becomes 0.25 or 0.5. The next line then blends this with the
                // dry phase by |amount|.
                const auto q = a > 0.0f ? std::floor (n * p) / n : 1.0f - std::floor ((1.0f - p) * n) / n;
                w = p + (q - p) * c;
                break;
            }
            case 7:
            {
                const auto map = [] (float x, float b)
                {
                    const auto c = std::clamp (b, 0.0f, 1.0f);
                    // The smoothed amount d sets every breakpoint: as it goes from 0 to 1, g moves
                    // from 0.70 to 0.22 and f from 0.86 to 0.30, so the restart comes earlier in
                    // the cycle.
                    const auto d = c * c * (3.0f - 2.0f * c);
                    const auto e = 0.78f - 0.52f * d;
                    const auto h = (0.16f - 0.08f * d) * 0.5f;
                    const auto g = std::max (e - h, 0.02f);
                    const auto top = 0.86f + 0.12f * d;
                    const auto f = std::min (h + e, 0.98f);
                    const auto m = 0.16f - 0.13f * d;
                    float v;

                    // Three joined pieces: a line from 0 to top at g, a smooth fall from top to m
                    // at f, and a line from m to exactly 1 at x = 1. The pieces meet at g and f,
                    // so the warp has no jump there.
                    if (x <= g)
                        v = top / std::max (g, 1e-6f) * x;
                    else if (x >= f)
                        v = (1.0f - m) / std::max (1.0f - f, 1e-6f) * (x - f) + m;
                    else
                    {
                        const auto u = (x - g) / std::max (f - g, 1e-6f);
                        v = top + (m - top) * u * u * (3.0f - 2.0f * u);
                    }

                    return x + (v - x) * d;
                };
                w = a > 0.0f ? map (p, a) : 1.0f - map (1.0f - p, -a);
                break;
            }
            default: break;
        }

        const auto wrapped = w - std::floor (w);
        // For a tiny negative w, adding 1 rounds to exactly 1.0f in float, which lies outside the
        // phase range, so it becomes 0, as does a result that is not finite.
        return std::isfinite (wrapped) && wrapped < 1.0f ? wrapped : 0.0f;
    };

    for (const auto mode : { 2, 3, 4, 5, 7 })
        for (const auto a : { -1.0f, -0.61f, -0.05f, 0.02f, 0.33f, 0.8f, 1.0f })
            for (int i = 0; i < 2048; ++i)
            {
                // The offset of a quarter step gives phases of (4i + 1) / 8192, which are exact in
                // float and avoid round values such as 0 and 0.5.
                const auto p = (float) i / 2048.0f + 1.0f / 8192.0f;
                // Equality is exact, so even a regrouped product that changes the last bit of a
                // result fails here.
                ASSERT_EQ (applyPhaseWarp (p, mode, a), formula (p, mode, a)) << "mode " << mode << ", amount " << a << ", phase " << p;
            }
}

TEST (WavetableOscillatorMathTest, BandwidthFactors)
{
    // The expected factors are for full amount, given as -1 to show that the sign does not matter.
    // They cover the steepest slope of several warps: 4 for Bend, 9 for Sync, and about 2.57 for
    // FM, under its 2.6.
    const float expected[] = { 1.0f, 4.0f, 9.0f, 3.0f, 2.6f, 5.0f, 2.55f, 18.0f, 1.0f };

    for (int mode = 0; mode <= 8; ++mode)
        EXPECT_FLOAT_EQ (warpBandwidthFactor (mode, -1.0f), expected[mode]) << mode;

    // An amount that is not a number counts as no warp.
    EXPECT_FLOAT_EQ (warpBandwidthFactor (2, std::numeric_limits<float>::quiet_NaN()), 1.0f);
    // Soft sync's factor follows the same smoothed amount as its curve: 0.5 * 0.5 * (3 - 1) = 0.5,
    // so 1 + 17 * 0.5 = 9.5.
    EXPECT_FLOAT_EQ (warpBandwidthFactor (7, 0.5f), 1.0f + 17.0f * 0.25f * 2.0f);
}

TEST (WavetableOscillatorMathTest, ReadFrequencyFollowsPhaseSpeedAndWarp)
{
    constexpr float rate = 48000.0f;
    // The voice remembers the last phase input, so the calls below depend on their order: each one
    // measures movement against the input of the call before.
    WavetableVoice voice;

    EXPECT_FLOAT_EQ (effectiveReadFrequency (voice, 440.0f, 440.0f / rate, 0.0f, 0, 0.0f, rate), 440.0f);
    EXPECT_TRUE (voice.hasLastPhaseInput);
    EXPECT_FLOAT_EQ (effectiveReadFrequency (voice, 440.0f, 440.0f / rate, 0.0f, 2, 1.0f, rate), 9.0f * 440.0f); // Sync at 1

    // A phase input moving by 0.05 cycles per sample reads as 2400 Hz faster.
    EXPECT_NEAR (effectiveReadFrequency (voice, 440.0f, 440.0f / rate, 0.05f, 0, 0.0f, rate), 440.0f + 2400.0f, 0.1f);
    EXPECT_FLOAT_EQ (voice.lastPhaseInput, 0.05f);

    // A fresh voice has no stored phase input, so the 0.05 left in the first voice cannot add
    // speed to these limit checks.
    WavetableVoice other;
    EXPECT_FLOAT_EQ (effectiveReadFrequency (other, 0.0f, 0.0f, 0.0f, 0, 0.0f, rate), 1.0f);
    // The estimate is kept between 1 Hz and 0.49 of the sample rate, here 23520 Hz.
    EXPECT_FLOAT_EQ (effectiveReadFrequency (other, 40000.0f, 0.8f, 0.0f, 0, 0.0f, rate), 0.49f * rate);
    // Unusable frequency, phase input and rate must still give a finite estimate: 441 Hz is a step
    // of 0.01 cycles per sample at 44100 Hz.
    EXPECT_FLOAT_EQ (effectiveReadFrequency (other, std::numeric_limits<float>::infinity(), 0.01f,
                                             std::numeric_limits<float>::quiet_NaN(), 0, 0.0f, -1.0f),
                     441.0f);
}
