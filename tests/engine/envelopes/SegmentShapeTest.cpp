// MSEG segment shape formulas and the seedless step hash.
#include "engine/envelopes/SegmentShape.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace OMBRIX::Envelopes;

// Evaluates the segment formulas directly at chosen places from 0 to 1 and compares them with
// closed forms and fixed tables. The step hash is pinned as well, since the random shapes, codes
// 13 and 14, take their levels from it: its 0.4955 for step 1 returns in their expected values.
// Most checks run between levels 0 and 1, and one test shows that other levels just scale the
// result.
TEST (SegmentShapeTest, StepHashHasItsFixedValues)
{
    EXPECT_EQ (segmentStepRandom (0), 0.0f);
    EXPECT_NEAR (segmentStepRandom (1), 0.4955f, 0.0001f);
    EXPECT_NEAR (segmentStepRandom (2), 0.0721f, 0.0001f);
    EXPECT_NEAR (segmentStepRandom (3), 0.5495f, 0.0001f);
}

TEST (SegmentShapeTest, ShapesFromZeroToOne)
{
    struct Case
    {
        int code;
        double w;
        double expected;
    };

    const double pi = 3.14159265358979;
    // The random shapes are read half way through a step: 1.5 / 32 lies in step 1 of code 13. Code
    // 14 has 16 steps and glides from the step before, so half way through step 1 it stands midway
    // between 0 and 0.4955. Code 42 is outside the table and gives the straight line.
    const Case cases[] = {
        { 1, 0.3, 0.3 },
        { 2, 0.25, 0.5 - 0.5 * std::cos (pi * 0.25) },
        { 3, 0.5, 1.0 },
        { 3, 0.75, 0.5 },
        { 4, 0.49, 0.0 },
        { 4, 0.5, 1.0 },
        { 5, 0.6, 0.6 },
        { 6, 0.0, 1.0 },
        { 6, 0.8, 0.2 },
        { 7, 0.5, 0.125 },
        { 8, 0.5, 0.875 },
        { 9, 0.125, 0.5 },
        { 10, 0.875, 0.5 },
        { 11, 0.5, 1.0 + std::exp (-0.75) },
        { 11, 1.0, 1.0 - std::exp (-1.5) },
        { 12, 0.3, 0.25 },
        { 13, 0.01, 0.0 },
        { 13, 1.5 / 32.0, 0.4955 },
        { 13, 2.5 / 32.0, 0.0721 },
        { 14, 0.5 / 16.0, 0.0 },
        { 14, 1.5 / 16.0, 0.5 * 0.4955 },
        { 15, 0.0, 0.5 },
        { 15, 0.1, 0.5 + 0.5 * std::sin (2.0 * std::sin (1.0) + 2.0) },
        { 16, 0.9, 0.0 },
        { 0, 0.4, 0.4 },
        { 42, 0.4, 0.4 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (evaluateSegmentShape (c.code, 0.0, 1.0, c.w), c.expected, 0.0005) << segmentShapeName (c.code) << " at " << c.w;
}

TEST (SegmentShapeTest, ShapesScaleBetweenAnyTwoLevels)
{
    for (int code = 1; code <= 16; ++code)
    {
        const auto unit = evaluateSegmentShape (code, 0.0, 1.0, 0.37);
        // Start + (end - start) × unit, where end - start is -0.8: a falling segment uses the same
        // formula turned over, not one of its own.
        EXPECT_NEAR (evaluateSegmentShape (code, 0.2, -0.6, 0.37), 0.2 - 0.8 * unit, 1.0e-5) << segmentShapeName (code);
    }
}

TEST (SegmentShapeTest, CodesOutsideTheTablePlayAsCustomCurve)
{
    EXPECT_TRUE (isCustomCurveCode (0));
    EXPECT_TRUE (isCustomCurveCode (17));
    EXPECT_TRUE (isCustomCurveCode (-1));
    EXPECT_FALSE (isCustomCurveCode (16));
    EXPECT_STREQ (segmentShapeName (13), "Sample & Hold");
}

TEST (SegmentShapeTest, HashGivesTheFixedRandomSteps)
{
    EXPECT_EQ (msegHash (0), 0u);
    EXPECT_NEAR (segmentStepRandom (1), 0.495495f, 1.0e-6f);
    EXPECT_NEAR (segmentStepRandom (2), 0.072072f, 1.0e-6f);
    EXPECT_NEAR (segmentStepRandom (31), 0.736737f, 1.0e-6f);
    // The remainder 0..999 is divided by 999, so both 0 and 1 can come out; step 1 gives 495 / 999
    // = 0.495495.
    EXPECT_EQ (segmentStepRandom (31), (float) (msegHash (31) % 1000u) / 999.0f);
}

TEST (SegmentShapeTest, EveryCodeAcrossItsSegment)
{
    // Value from level 0 to level 1 at u = 0, 0.25, 0.5, 0.75 and 1.
    const std::array<std::array<double, 5>, 17> table { {
        { 0.0, 0.25, 0.5, 0.75, 1.0 }, // Custom Curve without neighbours: the straight line
        { 0.0, 0.25, 0.5, 0.75, 1.0 },
        { 0.0, 0.146447, 0.5, 0.853553, 1.0 },
        { 0.0, 0.5, 1.0, 0.5, 0.0 },
        { 0.0, 0.0, 1.0, 1.0, 1.0 },
        { 0.0, 0.25, 0.5, 0.75, 1.0 },
        { 1.0, 0.75, 0.5, 0.25, 0.0 },
        { 0.0, 0.015625, 0.125, 0.421875, 1.0 },
        { 0.0, 0.578125, 0.875, 0.984375, 1.0 },
        { 0.0, 0.629961, 0.793701, 0.908560, 1.0 },
        { 0.0, 0.091440, 0.206299, 0.370039, 1.0 },
        { 0.0, 1.0, 1.472367, 1.0, 0.776870 },
        { 0.0, 0.25, 0.5, 0.75, 1.0 },
        { 0.0, 0.531532, 0.358358, 0.744745, 0.249249 },
        { 0.0, 0.549550, 0.923924, 0.820821, 0.429429 },
        { 0.5, 0.456933, 0.987041, 0.040009, 0.531181 },
        { 0.0, 0.0, 0.0, 0.0, 0.0 },
    } };

    // The row index is the code. At u = 1 code 13 gives 0.249249 and not step 31's 0.736737, so
    // the very end of a segment is not held back in the last step.
    for (int code = 0; code <= 16; ++code)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR (evaluateSegmentShape (code, 0.0, 1.0, 0.25 * i), table[(size_t) code][(size_t) i], 2.0e-5)
                << "code " << code << " at u " << 0.25 * i;
}
