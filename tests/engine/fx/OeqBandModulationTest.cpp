// The band-value functions that the EQ, its knobs and its panel share: the
// Part's numbers, the clamp-only path for an unmodulated value (bit for
// bit), values that are not finite, the ends of every range, and the ranges
// the logarithmic helpers refuse.
#include "engine/fx/OeqBandModulation.h"
#include "engine/fx/OeqBiquad.h"
#include "engine/OeqSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace OMBRIX;

namespace
{
using namespace OMBRIX::DSP;

// Floats, because the band functions take floats; the coefficient test below widens them to
// double, which keeps them NaN and infinite.
constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<float>::infinity();

struct Case
{
    // The text is printed when the case fails. A tolerance of 0 asks for the exact value, and a
    // NaN result fails at any tolerance.
    const char* what;
    float (*function) (float, float);
    float value, amount, expected, tolerance;
};
} // namespace

// An amount moves a value by that share of the distance left to the end it points at, so +1 and -1
// reach the ends from anywhere.
TEST (OeqBandModulation, MovesBandValuesWithinTheirRanges)
{
    // Frequency and Q move in log terms: 632.456 is the geometric middle of 20 and 20000, and half
    // of what remains gives sqrt (632.456 * 20000) = 3556.56. Gain moves linearly: half down from
    // 0 towards -24 is -12. An infinite gain is not clamped to the top but starts at the bottom,
    // so a quarter up gives -24 + 0.25 * 48 = -12.
    const Case cases[] = {
        { "unmodulated frequency is exact", modulateOeqFrequency, 1000.0f, 0.0f, 1000.0f, 0.0f },
        { "a NaN amount counts as none", modulateOeqFrequency, 1000.0f, notANumber, 1000.0f, 0.0f },
        { "+1 reaches the top", modulateOeqFrequency, 37.0f, 1.0f, 20000.0f, 0.01f },
        { "-1 reaches the bottom", modulateOeqFrequency, 12345.0f, -1.0f, 20.0f, 0.001f },
        { "-5 acts as -1", modulateOeqFrequency, 12345.0f, -5.0f, 20.0f, 0.001f },
        { "halfway in log frequency", modulateOeqFrequency, 632.456f, 0.5f, 3556.56f, 1.0f },
        { "a NaN value starts at the bottom", modulateOeqFrequency, notANumber, 0.5f, 632.456f, 0.01f },
        { "an unmodulated frequency is only clamped", modulateOeqFrequency, 50000.0f, 0.0f, 20000.0f, 0.0f },
        { "Q halfway to 18 in log", modulateOeqQ, 1.0f, 0.5f, std::sqrt (18.0f), 1.0e-4f },
        { "Q below range clamps", modulateOeqQ, 0.01f, 0.0f, 0.1f, 0.0f },
        { "gain above range clamps", modulateOeqGain, 30.0f, 0.0f, 24.0f, 0.0f },
        { "gain below range clamps", modulateOeqGain, -30.0f, 0.0f, -24.0f, 0.0f },
        { "a NaN gain is the bottom", modulateOeqGain, notANumber, 0.0f, -24.0f, 0.0f },
        { "half down from 0 dB", modulateOeqGain, 0.0f, -0.5f, -12.0f, 1.0e-5f },
        { "an infinite gain moved up", modulateOeqGain, infinity, 0.25f, -12.0f, 1.0e-5f },
        { "threshold all the way up", modulateOeqDynThreshold, -12.0f, 1.0f, 0.0f, 0.0f },
        { "threshold half down", modulateOeqDynThreshold, -20.0f, -0.5f, -40.0f, 1.0e-5f },
        { "dynamics amount all the way down", modulateOeqDynAmount, 0.0f, -1.0f, -1.0f, 0.0f },
        { "dynamics amount half up", modulateOeqDynAmount, 0.0f, 0.5f, 0.5f, 1.0e-6f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (c.function (c.value, c.amount), c.expected, c.tolerance) << c.what;
}

TEST (OeqBandModulation, NormalisedAndLogarithmicHelpersRefuseBadRanges)
{
    // The same rule on 0..1: 0.25 moved by 0.5 gives 0.25 + 0.5 * 0.75 = 0.625. A NaN value starts
    // from 0, and 2 is clamped to 1 before the move, so half down from it is 0.5.
    EXPECT_FLOAT_EQ (modulateNormalised (0.5f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ (modulateNormalised (0.5f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ (modulateNormalised (0.25f, 0.5f), 0.625f);
    EXPECT_FLOAT_EQ (modulateNormalised (notANumber, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ (modulateNormalised (2.0f, -0.5f), 0.5f);

    // A lower end of 0 has no logarithm, and two equal ends would divide by zero. Both give 0
    // whatever x is, even where x lies inside the range.
    for (auto x : { 0.5f, 50.0f, 5000.0f })
    {
        EXPECT_EQ (logNormalise (x, 0.0f, 100.0f), 0.0f);
        EXPECT_EQ (logNormalise (x, 10.0f, 10.0f), 0.0f);
    }

    // 200 is one decade above 20 in a range of two decades, hence 0.5. The way back returns the
    // lower end for a reversed range or a NaN position, and clamps a position such as 7 to 1.
    EXPECT_FLOAT_EQ (logNormalise (200.0f, 20.0f, 2000.0f), 0.5f);
    EXPECT_FLOAT_EQ (logDenormalise (0.5f, 20.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ (logDenormalise (notANumber, 20.0f, 2000.0f), 20.0f);
    EXPECT_NEAR (logDenormalise (0.5f, 20.0f, 2000.0f), 200.0f, 1.0e-3f);
    EXPECT_NEAR (logDenormalise (7.0f, 20.0f, 2000.0f), 2000.0f, 1.0e-2f);
}

TEST (OeqBandModulation, DefaultsAndFiniteCoefficients)
{
    // Band 5 is checked apart because it starts switched off and as a notch; the loop below holds
    // what all bands have in common.
    const auto defaults = makeDefaultOeqSettings();
    EXPECT_FALSE (defaults.bands[5].enabled);
    EXPECT_EQ (defaults.bands[5].type, OeqBandType::Notch);
    EXPECT_EQ (defaults.bands[0].q, 0.707f);
    EXPECT_EQ (defaults.mode, OeqMode::Stereo);
    EXPECT_EQ (defaults.outputGainDb, 0.0f);

    for (const auto& band : defaults.bands)
    {
        EXPECT_FALSE (band.dynamicsEnabled);
        EXPECT_EQ (band.slope, 1);
        EXPECT_EQ (band.dynamicsThresholdDb, -12.0f);
    }

    // Default coefficients must pass, otherwise the refusals below would prove nothing.
    EXPECT_TRUE (areCoefficientsFinite ({}));

    for (int member = 0; member < 5; ++member)
    {
        for (auto bad : { (double) notANumber, (double) infinity, -(double) infinity })
        {
            // Made afresh for each value, so exactly one member is bad at a time and a check that
            // skips a member is found out.
            OeqBiquadCoefficients c;
            double* fields[] = { &c.b0, &c.b1, &c.b2, &c.a1, &c.a2 };
            *fields[member] = bad;
            EXPECT_FALSE (areCoefficientsFinite (c)) << "member " << member;
        }
    }
}
