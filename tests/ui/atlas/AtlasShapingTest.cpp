// The atlas's shaping functions at their ends and centres.
#include <gtest/gtest.h>

#include "ui/atlas/AtlasShaping.h"

#include <cmath>
#include <limits>

using namespace ombrix::ui;

// Checks the shaping curves at their ends, their centre and with bad input, and the triangle path
// by points inside and outside it.
TEST (AtlasShaping, CurvesMapTheirEndsAndCentre)
{
    // The neighbour missing on the left repeats the first value, so 0.24 + 0.52 = 0.76.
    EXPECT_FLOAT_EQ (smoothedValueAt ({ 1.0f, 0.0f, 0.0f }, 0, 0.0f), 0.76f) << "left and centre are the first value";
    EXPECT_FLOAT_EQ (smoothedValueAt ({ 1.0f, 0.0f, 0.0f }, 2, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ (smoothedValueAt ({ 0.0f, 1.0f, 0.0f }, 1, 0.0f), 0.52f);
    EXPECT_FLOAT_EQ (smoothedValueAt ({}, 3, 2.0f), 1.0f) << "an empty series smooths its fallback, limited to 1";

    // The floor is lifted by the curve: 0.2 + 0.8 x 0.25^2 = 0.25.
    EXPECT_FLOAT_EQ (biasedPower (0.25f, 0.2f, 2.0f), 0.25f);
    EXPECT_FLOAT_EQ (biasedPower (-1.0f, 0.2f, 2.0f), 0.2f) << "a negative value gives the floor";
    EXPECT_FLOAT_EQ (biasedPower (1.0f, 0.2f, 2.0f), 1.0f);

    EXPECT_EQ (softContrast (0.5f), 0.5f);
    EXPECT_NEAR (softContrast (0.0f), 0.5f - 0.5f * std::tanh (1.2f), 1.0e-6f);
    EXPECT_NEAR (softContrast (1.0f), 0.92f, 0.01f);
    EXPECT_EQ (softContrast (std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST (AtlasShaping, ATriangleIsClosed)
{
    const auto path = makeTrianglePath ({ 0.0f, 0.0f }, { 10.0f, 0.0f }, { 0.0f, 10.0f });
    EXPECT_TRUE (path.contains (2.0f, 2.0f));
    // This point lies inside the bounding box but beyond the slanted edge, where x + y = 10.
    EXPECT_FALSE (path.contains (8.0f, 8.0f));
    EXPECT_EQ (path.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 10.0f, 10.0f));
}
