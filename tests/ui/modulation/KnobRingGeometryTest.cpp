// Where a modulatable knob's rings go: thickness, gap and the outer ring from
// the room around the body, rings one pitch apart, and which rings are still
// big enough to draw.
#include "ui/modulation/KnobRingGeometry.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

KnobRingGeometry centredKnob (int size)
{
    return KnobRingGeometry::forKnob (size, size, juce::Rectangle<float> ((float) size - 8.0f, (float) size - 8.0f).withCentre ({ size / 2.0f, size / 2.0f }));
}

TEST (KnobRingGeometry, SizesFollowTheRoomAroundTheBody)
{
    struct Case
    {
        int size;
        float thickness, track, gap, pitch, outer;
        int drawableRings;
    };
    const Case cases[] {
        { 60, 2.3f, 1.0f, 1.5f, 3.8f, 46.0f, 5 },   // room 30, u 23
        { 20, 2.0f, 1.0f, 1.5f, 3.5f, 6.0f, 0 },    // a 6 px ring is not wider than 4 x 2
        { 40, 2.0f, 1.0f, 1.5f, 3.5f, 26.0f, 3 },   // rings 26, 19, 12, then 5
        { 200, 4.0f, 1.6f, 3.0f, 7.0f, 186.0f, 13 } // every size at its cap
    };
    for (const auto& c : cases)
    {
        const auto g = centredKnob (c.size);
        ASSERT_TRUE (g.isValid()) << c.size;
        EXPECT_NEAR (g.ringThickness, c.thickness, 1.0e-5f) << c.size;
        EXPECT_NEAR (g.trackThickness, c.track, 1.0e-5f) << c.size;
        EXPECT_NEAR (g.ringGap, c.gap, 1.0e-5f) << c.size;
        EXPECT_NEAR (g.ringPitch, c.pitch, 1.0e-5f) << c.size;
        EXPECT_NEAR (g.outerRing.getWidth(), c.outer, 1.0e-4f) << c.size;
        EXPECT_EQ (g.outerRing.getCentre(), g.centre) << c.size;
        int drawable = 0;
        while (g.isRingDrawable (drawable))
            ++drawable;
        EXPECT_EQ (drawable, c.drawableRings) << c.size;
    }
}

TEST (KnobRingGeometry, RingsStepInwardsAndAnEmptyKnobHasNone)
{
    const auto g = centredKnob (60);
    const auto ring2 = g.ringBounds (2);
    EXPECT_NEAR (ring2.getX(), g.outerRing.getX() + 7.6f, 1.0e-4f);
    EXPECT_NEAR (ring2.getWidth(), 46.0f - 15.2f, 1.0e-4f);

    const auto beyond = g.ringBounds (10); // inset 38 > half of 46: no size, but still moving inwards
    EXPECT_EQ (beyond.getWidth(), 0.0f);
    EXPECT_EQ (beyond.getHeight(), 0.0f);
    EXPECT_NEAR (beyond.getX(), g.outerRing.getX() + 38.0f, 1.0e-4f);
    EXPECT_TRUE (g.ringBounds (-1).isEmpty());
    EXPECT_EQ (g.ringBounds (-1).getX(), 0.0f);

    const auto none = KnobRingGeometry::forKnob (0, 60, {});
    EXPECT_FALSE (none.isValid());
    EXPECT_TRUE (none.ringBounds (0).isEmpty());
    EXPECT_FALSE (none.isRingDrawable (0));
    EXPECT_EQ (none.handleRadius, 4.0f) << "the constant sizes are always set";
    EXPECT_EQ (none.liveDotInnerRadius, 2.4f);
}
} // namespace
