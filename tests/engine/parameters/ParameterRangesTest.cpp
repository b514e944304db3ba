// The range kinds: how each maps the normalised position to a value and
// back, and how it snaps, including the values the catalogue relies on.
#include "engine/parameters/ParameterRanges.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Parameters;

TEST (ParameterRanges, ContinuousAndSteppedAreLinear)
{
    // With no interval, snapping leaves 12.345 untouched, and the linear map puts a quarter of the
    // way at 0.25 * 200 = 50.
    const auto continuous = RangeSpec::continuous (0.0f, 200.0f).toNormalisableRange();
    EXPECT_FLOAT_EQ (continuous.convertFrom0to1 (0.25f), 50.0f);
    EXPECT_FLOAT_EQ (continuous.snapToLegalValue (12.345f), 12.345f);

    const auto stepped = RangeSpec::stepped (-100.0f, 100.0f, 0.01f).toNormalisableRange();
    EXPECT_FLOAT_EQ (stepped.interval, 0.01f);
    EXPECT_FLOAT_EQ (stepped.skew, 1.0f);
    // Steps count from the range start: 112.3456 above -100 is 11234.56 steps, which rounds to
    // 11235 and gives 12.35. The tolerance absorbs float rounding.
    EXPECT_NEAR (stepped.snapToLegalValue (12.3456f), 12.35f, 1.0e-4f);

    const auto quarters = RangeSpec::stepped (0.0f, 1.0f, 0.25f).toNormalisableRange();
    // 0.3 is 1.2 steps and rounds down to one; 0.4 is 1.6 steps and rounds up to two.
    EXPECT_FLOAT_EQ (quarters.snapToLegalValue (0.3f), 0.25f);
    EXPECT_FLOAT_EQ (quarters.snapToLegalValue (0.4f), 0.5f);
}

TEST (ParameterRanges, FixedSkewFollowsThePowerLaw)
{
    const auto range = RangeSpec::skewed (0.01f, 30.0f, 0.0f, 0.3f).toNormalisableRange();
    EXPECT_FLOAT_EQ (range.skew, 0.3f);
    EXPECT_FALSE (range.symmetricSkew);
    // The position is raised to 1 / skew before scaling, so a skew below 1 gives the low end more
    // travel: halfway is about 2.985, not 15.
    EXPECT_NEAR (range.convertFrom0to1 (0.5f), 0.01f + 29.99f * std::pow (0.5f, 1.0f / 0.3f), 1.0e-4f);
}

TEST (ParameterRanges, CentredRangePutsTheCentreAtTheMiddle)
{
    const auto time = RangeSpec::centred (0.0005f, 4.0f, 0.25f).toNormalisableRange();
    // The skew is derived from the centre: log (0.5) / log (0.2495 / 3.9995) = 0.24983.
    EXPECT_NEAR (time.skew, 0.24983f, 1.0e-5f);
    EXPECT_FALSE (time.symmetricSkew);
    EXPECT_FLOAT_EQ (time.interval, 0.0f);
    EXPECT_NEAR (time.convertFrom0to1 (0.5f), 0.25f, 1.0e-6f);
    EXPECT_FLOAT_EQ (time.snapToLegalValue (0.0f), 0.0005f);

    const auto bits = RangeSpec::centred (4.0f, 16.0f, 6.0f, 1.0f).toNormalisableRange();
    EXPECT_FLOAT_EQ (bits.interval, 1.0f);
    // The skewed midpoint may miss 6 by a rounding error, so it is snapped to the whole step
    // first.
    EXPECT_FLOAT_EQ (bits.snapToLegalValue (bits.convertFrom0to1 (0.5f)), 6.0f);
}

TEST (ParameterRanges, LogarithmicRangeMapsGeometricallyAndClamps)
{
    const auto frequency = RangeSpec::logarithmic (20.0f, 20000.0f).toNormalisableRange();
    // Halfway is the geometric mean, sqrt (20 * 20000) = 632.456.
    EXPECT_NEAR (frequency.convertFrom0to1 (0.5f), 632.456f, 0.01f);
    EXPECT_FLOAT_EQ (frequency.convertFrom0to1 (0.0f), 20.0f);
    EXPECT_NEAR (frequency.convertFrom0to1 (1.0f), 20000.0f, 0.01f);
    EXPECT_NEAR (frequency.convertTo0to1 (632.456f), 0.5f, 1.0e-5f);
    // Unclamped, 25000 would map to about 1.03 and 5 to about -0.2.
    EXPECT_FLOAT_EQ (frequency.convertTo0to1 (25000.0f), 1.0f);
    EXPECT_FLOAT_EQ (frequency.convertTo0to1 (5.0f), 0.0f);
    EXPECT_FLOAT_EQ (frequency.convertFrom0to1 (-0.5f), 20.0f);

    // no snapping beyond the clamp: any value inside the range stays as it is
    EXPECT_FLOAT_EQ (frequency.snapToLegalValue (1234.567f), 1234.567f);
    EXPECT_FLOAT_EQ (frequency.snapToLegalValue (25000.0f), 20000.0f);
    EXPECT_FLOAT_EQ (frequency.interval, 0.0f);
    // The curve is not expressed through skew, so code reading only skew and interval would take
    // this range for linear.
    EXPECT_FLOAT_EQ (frequency.skew, 1.0f);

    const auto q = RangeSpec::logarithmic (0.1f, 18.0f).toNormalisableRange();
    EXPECT_NEAR (q.convertFrom0to1 (0.5f), 1.3416f, 1.0e-4f);
}
