/*
 * Checks that a modulation amount acts on a value's normalised position and covers that fraction
 * of the distance left to the end it heads for. The first test applies this to the cutoff law
 * between 20 and 20000 Hz, the second to plain and skewed JUCE ranges.
 */
#include <gtest/gtest.h>

#include "engine/modulation/ModulationValueMapping.h"

using namespace OMBRIX::Modulation;

TEST (ModulationValueMapping, CutoffLawAndItsPushes)
{
    // 1000 Hz sits at about 0.2575 of the skewed range. A push of 0.5 gives 0.2575 + 0.5 * 0.7425
    // = 0.629, or 7144.8 Hz; -0.5 halves the position to 0.129, or 230 Hz.
    const struct
    {
        float hz, amount, expected, tolerance;
    } cases[] = {
        { 1000.0f, 0.0f, 1000.0f, 0.05f },
        { 1000.0f, 0.5f, 7144.8f, 0.5f },
        { 1000.0f, -0.5f, 230.0f, 0.1f },
        { 1000.0f, 1.0f, 20000.0f, 0.01f },
        { 1000.0f, 2.0f, 20000.0f, 0.01f },
        { 5.0f, 0.0f, 20.0f, 0.001f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (modulateCutoffHz (c.hz, c.amount), c.expected, c.tolerance) << c.hz << " by " << c.amount;

    // Half way is 20 + 19980 * 0.5^(1 / 0.45), about 4301.9 Hz.
    EXPECT_NEAR (normalisedToCutoffHz (0.5f), 4301.9f, 0.2f);
    EXPECT_FLOAT_EQ (normalisedToCutoffHz (-1.0f), 20.0f);
    EXPECT_FLOAT_EQ (normalisedToCutoffHz (2.0f), 20000.0f);
}

TEST (ModulationValueMapping, BipolarPushMovesInTheRangesOwnSpace)
{
    const juce::NormalisableRange<float> linear (0.0f, 1.0f);
    // Upwards, half of the remaining 0.75 is added to 0.25; downwards, half of the 0.25 below is
    // taken away.
    EXPECT_FLOAT_EQ (applyBipolarModulation (0.25f, 0.5f, linear), 0.625f);
    EXPECT_FLOAT_EQ (applyBipolarModulation (0.25f, -0.5f, linear), 0.125f);
    EXPECT_FLOAT_EQ (applyBipolarModulation (3.0f, 0.0f, linear), 1.0f);

    juce::NormalisableRange<float> skewed (0.0f, 100.0f);
    skewed.setSkewForCentre (10.0f);
    // The centre value 10 sits at 0.5, so half of the remaining way ends at 0.75, which the skewed
    // range converts back.
    EXPECT_NEAR (applyBipolarModulation (10.0f, 0.5f, skewed), skewed.convertFrom0to1 (0.75f), 1e-3f);
}
