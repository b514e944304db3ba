// Where a route takes its target and the depth that reaches a wanted value.
#include <gtest/gtest.h>

#include "ui/modulation/RouteDepth.h"

using namespace OMBRIX::UI;

namespace
{
// Sets just the kind and the scale, the two fields the preview and its inverse are tested on here;
// the other fields keep what RouteDisplaySpec starts with.
RouteDisplaySpec specOf (RouteDisplayKind kind, float scale)
{
    RouteDisplaySpec spec;
    spec.kind = kind;
    spec.scale = scale;
    return spec;
}

// No skew is set, so a value's place on the slider is simply (value - min) / (max - min), and
// expected results can be worked out by hand.
struct LinearSlider : juce::Slider
{
    LinearSlider (double min, double max) { setRange (min, max); }
};
} // namespace

TEST (RouteDepth, TravelPreviewStaysInsideTheRangeAndMovesAlongTheTravel)
{
    LinearSlider slider (0.0, 1.0);
    const auto travel = specOf (RouteDisplayKind::Travel, 1.0f);

    // From the top of the range no upward travel is left, so a positive amount of any size must
    // leave the value at 1.
    for (const float amount : { 0.1f, 0.5f, 1.0f })
        EXPECT_FLOAT_EQ (previewModulatedValue (travel, 1.0f, amount, slider), 1.0f) << amount;

    EXPECT_FLOAT_EQ (previewModulatedValue (travel, 1.0f, -0.5f, slider), 0.5f);
    // Travel takes the amount as a share of the distance left in its direction: 0.4 + 0.5 x (1 -
    // 0.4) = 0.7.
    EXPECT_FLOAT_EQ (previewModulatedValue (travel, 0.4f, 0.5f, slider), 0.7f);
    // Plain adds amount x scale, and 0.8 + 0.5 = 1.3 is cut to the slider's maximum. None ignores
    // the amount, yet its base of 3 is still limited to 1.
    EXPECT_FLOAT_EQ (previewModulatedValue (specOf (RouteDisplayKind::Plain, 1.0f), 0.8f, 0.5f, slider), 1.0f);
    EXPECT_FLOAT_EQ (previewModulatedValue (specOf (RouteDisplayKind::None, 0.0f), 3.0f, 0.5f, slider), 1.0f);

    LinearSlider cutoff (20.0, 20000.0);
    EXPECT_NEAR (previewModulatedValue (specOf (RouteDisplayKind::CutoffTravel, 1.0f), 20.0f, 1.0f, cutoff), 20000.0f, 0.5f);
}

TEST (RouteDepth, DepthForAWantedValueIsTheInverseOfThePreview)
{
    LinearSlider slider (0.0, 1.0);
    const auto travel = specOf (RouteDisplayKind::Travel, 1.0f);

    // With scale 0 no depth can move the value, so the answer is 0 and not a division by the
    // scale.
    EXPECT_FLOAT_EQ (depthForTargetValue (specOf (RouteDisplayKind::Plain, 0.0f), 0.2f, 0.5f, slider), 0.0f);
    EXPECT_FLOAT_EQ (depthForTargetValue (specOf (RouteDisplayKind::Plain, 1.0f), 0.2f, 0.5f, slider), 0.3f);
    // The wanted value is limited to the range before the depth is worked out: 7 becomes 1, and 1
    // - 0.2 = 0.8.
    EXPECT_FLOAT_EQ (depthForTargetValue (specOf (RouteDisplayKind::Plain, 1.0f), 0.2f, 7.0f, slider), 0.8f);
    EXPECT_FLOAT_EQ (depthForTargetValue (travel, 0.0f, 1.0f, slider), 1.0f);
    // At the top the remaining upward travel is zero, so this case must give 0 and not 0 / 0.
    EXPECT_FLOAT_EQ (depthForTargetValue (travel, 1.0f, 1.0f, slider), 0.0f);
    EXPECT_FLOAT_EQ (depthForTargetValue (travel, 1.0f, 0.5f, slider), -0.5f);
    EXPECT_FLOAT_EQ (depthForTargetValue (specOf (RouteDisplayKind::None, 1.0f), 0.0f, 1.0f, slider), 0.0f);

    LinearSlider cutoff (20.0, 20000.0);
    const auto cutoffSpec = specOf (RouteDisplayKind::CutoffTravel, 1.0f);
    // Round trip: the preview's result goes back in as the wanted value and must give the depth of
    // 0.4 again, within a small rounding tolerance.
    const auto reached = previewModulatedValue (cutoffSpec, 1000.0f, 0.4f, cutoff);
    EXPECT_NEAR (depthForTargetValue (cutoffSpec, 1000.0f, reached, cutoff), 0.4f, 1.0e-4f);
}

TEST (RouteDepth, ProportionsAndLiveValues)
{
    EXPECT_FLOAT_EQ (modulatedProportion (0.5f, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ (modulatedProportion (0.5f, -0.5f), 0.25f);
    // The starting proportion may lie above 1; the result still ends at 1.
    EXPECT_FLOAT_EQ (modulatedProportion (1.5f, 0.99f), 1.0f);

    // NaN and infinity both become 0, so infinity does not land on the upper bound as an ordinary
    // large number would.
    EXPECT_FLOAT_EQ (clampFiniteValue (std::numeric_limits<float>::quiet_NaN(), -1.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ (clampFiniteValue (std::numeric_limits<float>::infinity(), -1.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ (clampFiniteValue (-2.0f, -1.0f, 1.0f), -1.0f);
    // A value this close to zero must come back as exactly zero; the float comparison is far too
    // tight to let 0.0004 pass as 0.
    EXPECT_FLOAT_EQ (clampFiniteValue (0.0004f, 0.0f, 1.0f), 0.0f);
}
