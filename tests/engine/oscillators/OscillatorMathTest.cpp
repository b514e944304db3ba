// Band-limiting residuals, the polynomial power of two, phase wrapping and
// the seeding hash.
#include "engine/oscillators/OscillatorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace OMBRIX::Oscillators;

// Pins the helper functions to known values at the edges of their input: phases at a wrap, zero
// steps, non-finite numbers and extreme random words. Results are compared exactly where they must
// be exact and with a tolerance where rounding enters. Only xorshift32 carries state, which it
// advances through its argument.
TEST (OscillatorMathTest, ResidualsAtTheirEdges)
{
    EXPECT_FLOAT_EQ (polyBlep (0.0f, 0.1f), -1.0f);
    // Half a step past the wrap: t = 0.05 / 0.1 = 0.5, and 2t - t * t - 1 = -0.25. The phase 0.95
    // is half a step before the wrap and gives the mirrored 0.25.
    EXPECT_NEAR (polyBlep (0.05f, 0.1f), -0.25f, 1.0e-6f);
    EXPECT_NEAR (polyBlep (0.9999999f, 0.1f), 1.0f, 1.0e-5f);
    EXPECT_NEAR (polyBlep (0.95f, 0.1f), 0.25f, 1.0e-6f);
    EXPECT_EQ (polyBlep (0.5f, 0.1f), 0.0f);
    EXPECT_EQ (polyBlep (0.0f, 0.0f), 0.0f) << "a zero step has no residual";

    // Unlike the step residual, which jumps from 1 to -1 at the wrap, this one has the same peak
    // of one third on both sides.
    EXPECT_FLOAT_EQ (polyBlamp (0.0f, 0.1f), 0.33333334f);
    EXPECT_NEAR (polyBlamp (0.0999f, 0.1f), 0.0f, 1.0e-6f);
    EXPECT_NEAR (polyBlamp (0.9999999f, 0.1f), 0.33333334f, 1.0e-5f);
    EXPECT_EQ (polyBlamp (0.5f, 0.1f), 0.0f);
}

TEST (OscillatorMathTest, FastCentsToRatioMatchesThePowerOfTwo)
{
    // Dividing by the exact ratio makes the tolerance a relative one, equally strict from four
    // octaves down to four octaves up.
    for (float cents = -4800.0f; cents <= 4800.0f; cents += 7.3f)
        ASSERT_NEAR (fastCentsToRatio (cents) / std::exp2 (cents / 1200.0f), 1.0f, 5.0e-6f) << cents;

    EXPECT_EQ (fastCentsToRatio (0.0f), 1.0f);
    EXPECT_FLOAT_EQ (fastCentsToRatio (1200.0f), 2.0f);
}

TEST (OscillatorMathTest, WrappingNeverLoopsAndRejectsNonFinite)
{
    EXPECT_FLOAT_EQ (wrapPhase (1.25f), 0.25f);
    EXPECT_FLOAT_EQ (wrapPhase (-0.25f), 0.75f);
    EXPECT_EQ (wrapPhase (std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ (wrapPhase (std::numeric_limits<float>::infinity()), 0.0f);

    // At 1e30 subtracting 1 leaves a float unchanged, so wrapping by repeated subtraction would
    // never end.
    for (const auto huge : { 1.0e30f, -3.0e37f, 16777217.5f })
    {
        const auto wrapped = wrapPhase (huge);
        EXPECT_GE (wrapped, 0.0f);
        EXPECT_LT (wrapped, 1.0f);
    }

    EXPECT_EQ (phaseIncrement (1.0e30f, 44100.0), kMaxPhaseIncrement);
    EXPECT_EQ (phaseIncrement (-1.0e30f, 44100.0), -kMaxPhaseIncrement);
    EXPECT_EQ (phaseIncrement (std::numeric_limits<float>::quiet_NaN(), 44100.0), 0.0f);
    EXPECT_EQ (phaseIncrement (440.0f, 0.0), 0.0f);
    EXPECT_FLOAT_EQ (phaseIncrement (441.0f, 44100.0), 0.01f);
}

TEST (OscillatorMathTest, SeedHashNeverReturnsZero)
{
    EXPECT_NE (seedHash (0), 0u);
    // A xorshift generator seeded with 0 stays at 0 for good, so the hash has to replace that
    // result.
    EXPECT_EQ (seedHash (0), 1u);
    EXPECT_EQ (seedHash (1), seedHash (1));
    EXPECT_NE (seedHash (1), seedHash (2));

    uint32_t state = 1;
    // Worked by hand: 1 ^ (1 << 13) = 8193, the right shift by 17 adds nothing, and 8193 ^ (8193
    // << 5) = 270369.
    EXPECT_EQ (xorshift32 (state), 270369u);
    // The largest word gives the largest float below 1, so a uniform draw never reaches 1 itself.
    EXPECT_FLOAT_EQ (uniformFromWord (0xFFFFFFFFu), 1.0f - 1.0f / 16777216.0f);
    EXPECT_EQ (bipolarFromWord (0), -1.0f);
}
