// MSEG segment shape formulas and the seedless step hash.
#include "engine/envelopes/SegmentShape.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OMBRIX::Envelopes;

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
