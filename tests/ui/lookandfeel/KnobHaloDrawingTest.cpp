// The pieces of a knob's halo: the glow circle that keeps clear of the knob's
// edges, route arcs too short to see, and a halo with nothing to show.
#include "ui/lookandfeel/KnobHaloDrawing.h"

#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

bool isBlank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}

TEST (KnobHaloDrawing, TheGlowCircleKeepsItsMarginFromEverySide)
{
    struct Case
    {
        juce::Point<float> centre;
        juce::Rectangle<float> bounds;
        float wanted, margin;
        float expectedRadius; ///< 0: empty
    };
    const Case cases[] {
        { { 30, 30 }, { 0, 0, 60, 60 }, 20.0f, 2.0f, 20.0f }, // fits as wanted
        { { 30, 30 }, { 0, 0, 60, 60 }, 40.0f, 2.0f, 28.0f }, // limited by the sides
        { { 10, 30 }, { 0, 0, 60, 60 }, 20.0f, 2.0f, 8.0f },  // the nearest side decides
        { { 30, 30 }, { 0, 0, 60, 60 }, 0.0f, 2.0f, 0.0f },   // nothing wanted
        { { 1, 30 }, { 0, 0, 60, 60 }, 20.0f, 2.0f, 0.0f },   // no room at all
        { { 30, 30 }, { 0, 0, 0, 60 }, 20.0f, 2.0f, 0.0f },   // no bounds
    };
    for (const auto& c : cases)
    {
        const auto circle = fitGlowCircle (c.centre, c.bounds, c.wanted, c.margin);
        if (c.expectedRadius == 0.0f)
        {
            EXPECT_TRUE (circle.isEmpty()) << c.centre.toString() << " wanted " << c.wanted;
            continue;
        }
        EXPECT_FLOAT_EQ (circle.getWidth(), 2.0f * c.expectedRadius) << c.centre.toString() << " wanted " << c.wanted;
        EXPECT_EQ (circle.getCentre(), c.centre);
    }
}

TEST (KnobHaloDrawing, ShortArcsAndEmptyHalosDrawNothing)
{
    juce::Image image (juce::Image::ARGB, 60, 60, true);
    const RouteArcContext arc { { 10, 10, 40, 40 }, juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 1.6f, 2.0f };
    {
        juce::Graphics g (image);
        drawRouteArc (g, arc, 0.5f, 0.502f, juce::Colours::red, 1.0f); // 0.002 of the travel
        drawRouteArc (g, arc, 1.4f, 3.0f, juce::Colours::red, 1.0f);   // both clamp to 1
    }
    EXPECT_TRUE (isBlank (image));
    {
        juce::Graphics g (image);
        drawRouteArc (g, arc, 0.5f, 0.51f, juce::Colours::red, 1.0f);
    }
    EXPECT_FALSE (isBlank (image));

    CustomLookAndFeel look (ThemeID::black);
    juce::Slider knob;
    knob.setSize (60, 60);
    const auto geometry = KnobRingGeometry::forKnob (60, 60, { 6, 6, 48, 48 });
    KnobRingState route;
    route.endProportion = 0.7f;
    juce::Image halo (juce::Image::ARGB, 60, 60, true);
    {
        juce::Graphics g (halo);
        drawKnobHalo (look, g, geometry, knob, {});
        drawKnobHalo (look, g, KnobRingGeometry::forKnob (0, 0, {}), knob, { route });
    }
    EXPECT_TRUE (isBlank (halo));
    {
        juce::Graphics g (halo);
        drawKnobHalo (look, g, geometry, knob, { route });
    }
    EXPECT_FALSE (isBlank (halo));
}
} // namespace
