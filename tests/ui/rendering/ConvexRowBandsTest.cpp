// The bands of rows of a convex shape of straight edges: every pixel the
// shape's fill touches lies in them and none is wider than those pixels and
// a pixel on either side, for the mandalas' hexagons upright, rocked and at
// the sizes the pages show them, a pointy one and a triangle; a shape of
// curves gives none.
#include "ui/rendering/ConvexRowBands.h"

#include "ui/common/Geometry.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

TEST (ConvexRowBands, HoldEveryPixelTheShapesFillTouchesAndReachNoFartherThanAPixelBeyond)
{
    struct Case
    {
        const char* name;
        juce::Path shape;
    };
    // Takes the path by value and turns the copy about the given point, so that the level edges of
    // a flat-topped hexagon become slightly sloped.
    const auto rocked = [] (juce::Path p, float angle, juce::Point<float> about)
    {
        p.applyTransform (juce::AffineTransform::rotation (angle, about.x, about.y));
        return p;
    };
    juce::Path triangle;
    triangle.addTriangle (7.3f, 3.1f, 61.8f, 29.4f, 20.2f, 70.9f);
    const Case cases[] = {
        { "the hybrid's hexagon, rocked", rocked (flatTopHexagon ({ 80.5f, 69.5f }, 56.712f), 0.011f, { 80.5f, 69.5f }) },
        { "the hybrid's hexagon, rocked back", rocked (flatTopHexagon ({ 80.5f, 69.5f }, 56.712f), -0.013f, { 80.5f, 69.5f }) },
        { "the Forge's large one", flatTopHexagon ({ 122.5f, 122.5f }, 99.96f) },
        { "a parent's", flatTopHexagon ({ 60.0f, 60.0f }, 48.96f) },
        { "a pointy one, a third turned", rocked (pointyTopHexagon ({ 50.0f, 52.0f }, 41.3f), 0.35f, { 50.0f, 52.0f }) },
        { "a triangle", triangle },
    };
    for (const auto& c : cases)
    {
        juce::RectangleList<int> bands;
        convexRowBands (c.shape, 8, bands);
        ASSERT_FALSE (bands.isEmpty()) << c.name;

        const auto box = c.shape.getBounds().getSmallestIntegerContainer().expanded (2);
        // The image begins at 0, 0 and is as large as the box's right and bottom edges, so the
        // shapes must lie at positive coordinates. The 2 px margin leaves room for pixels touched
        // beyond the bounds.
        juce::Image fill (juce::Image::SingleChannel, box.getRight(), box.getBottom(), true);
        {
            // The block ends the drawing before the pixels are read.
            juce::Graphics g (fill);
            g.setColour (juce::Colours::white);
            g.fillPath (c.shape);
        }
        int touched = 0, outside = 0;
        for (int y = 0; y < fill.getHeight(); ++y)
            for (int x = 0; x < fill.getWidth(); ++x)
                if (fill.getPixelAt (x, y).getAlpha() > 0)
                {
                    ++touched;
                    outside += bands.containsPoint ({ x, y }) ? 0 : 1;
                }
        // An empty fill would pass the next check without showing anything.
        EXPECT_GT (touched, 1000) << c.name;
        EXPECT_EQ (outside, 0) << c.name;

        for (const auto& band : bands)
        {
            EXPECT_EQ (band.getHeight(), 8) << c.name;
            // The start values are crossed: a band with no touched pixel keeps left at the width
            // and right at -1, and the ASSERT_LE below fails.
            int left = fill.getWidth(), right = -1;
            // Each band is a full 8 rows high, the last one too, so it may reach past the image,
            // and its rows are cut to those that exist.
            for (int y = juce::jmax (0, band.getY()); y < juce::jmin (fill.getHeight(), band.getBottom()); ++y)
                for (int x = 0; x < fill.getWidth(); ++x)
                    if (fill.getPixelAt (x, y).getAlpha() > 0)
                    {
                        left = juce::jmin (left, x);
                        right = juce::jmax (right, x);
                    }
            ASSERT_LE (left, right) << c.name << ": a band with nothing in it at " << band.toString();
            EXPECT_GE (band.getX(), left - 2) << c.name << " " << band.toString();
            // Here right is the last touched column, while getRight() is one past a band's last.
            // With right at 100 the pixels end at 101, so a limit of 103 allows two columns of
            // slack, the same as left - 2 does.
            EXPECT_LE (band.getRight(), right + 3) << c.name << " " << band.toString();
        }
    }

    juce::RectangleList<int> bands;
    juce::Path circle;
    circle.addEllipse (10.0f, 10.0f, 50.0f, 50.0f);
    convexRowBands (circle, 8, bands);
    EXPECT_TRUE (bands.isEmpty()) << "a shape of curves";
}
} // namespace
