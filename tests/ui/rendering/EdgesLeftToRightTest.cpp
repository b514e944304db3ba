// A path rewritten as its edges left to right fills the pixels it filled:
// self-crossing strokes, even-odd holes, open sub-paths and sub-paths that
// end where they start, at any transform; a curve leaves the path as it is,
// and a rewrite of a path grown once allocates nothing.
#include "ui/rendering/EdgesLeftToRight.h"

#include "support/AllocationGuard.h"
#include "support/ImageDifference.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** The outline of a 1 px stroke of a closed ring of 256 points a sixth of a turn apart, which crosses itself all over. */
juce::Path sixfoldRingStroke()
{
    juce::Path ring;
    for (int j = 0; j < 256; ++j)
    {
        const auto radius = 40.0f + 9.0f * std::sin ((float) j * 0.11f);
        const auto angle = (float) j * juce::MathConstants<float>::pi / 3.0f + 0.3f;
        const juce::Point<float> p { 60.0f + radius * std::cos (angle), 55.0f + radius * std::sin (angle) };
        if (j == 0)
            ring.startNewSubPath (p);
        else
            ring.lineTo (p);
    }
    ring.closeSubPath();
    juce::Path stroke;
    juce::PathStrokeType (1.0f).createStrokedPath (stroke, ring);
    return stroke;
}

/** A five-pointed star filled even-odd: its middle is a hole only under that rule. */
juce::Path evenOddStar()
{
    juce::Path star;
    for (int k = 0; k < 5; ++k)
    {
        const auto angle = (float) k * 4.0f * juce::MathConstants<float>::pi / 5.0f;
        const juce::Point<float> p { 60.0f + 45.0f * std::sin (angle), 55.0f - 45.0f * std::cos (angle) };
        if (k == 0)
            star.startNewSubPath (p);
        else
            star.lineTo (p);
    }
    star.closeSubPath();
    star.setUsingNonZeroWinding (false);
    return star;
}

/** Open zigzags, one ending where it starts without a close, and a square with a hole wound against it. */
juce::Path openAndWoundPaths()
{
    juce::Path p;
    p.startNewSubPath (5.5f, 10.0f);
    p.lineTo (40.25f, 90.0f);
    p.lineTo (70.0f, 12.5f);
    p.lineTo (100.0f, 95.0f);
    p.startNewSubPath (20.0f, 20.0f);
    p.lineTo (90.0f, 30.0f);
    p.lineTo (50.0f, 80.0f);
    p.lineTo (20.0f, 20.0f);
    p.addRectangle (10.3f, 40.7f, 90.0f, 50.0f);
    p.startNewSubPath (30.0f, 50.0f);
    p.lineTo (30.0f, 80.0f);
    p.lineTo (80.0f, 80.0f);
    p.lineTo (80.0f, 50.0f);
    p.closeSubPath();
    return p;
}

juce::Image filled (const juce::Path& path, const juce::AffineTransform& transform)
{
    auto image = noisyPicture (juce::Image::ARGB, 180, 170, 7);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0x9a3fd0e8));
    g.fillPath (path, transform);
    return image;
}

TEST (EdgesLeftToRight, ARewrittenPathFillsThePixelsItFilled)
{
    const struct
    {
        const char* name;
        std::function<juce::Path()> make;
    } paths[] = { { "self-crossing stroke", sixfoldRingStroke }, { "even-odd star", evenOddStar }, { "open and wound paths", openAndWoundPaths } };
    const juce::AffineTransform transforms[] = { {}, juce::AffineTransform::translation (3.0f, 2.0f), juce::AffineTransform::rotation (0.4f, 60.0f, 55.0f).scaled (1.37f).translated (0.3f, 0.6f) };
    EdgesLeftToRight order;
    for (const auto& p : paths)
        for (const auto& transform : transforms)
        {
            const auto path = p.make();
            auto rewritten = path;
            order.rewrite (rewritten);
            EXPECT_FALSE (rewritten == path) << p.name << ": rewritten";
            const auto d = compareImages (filled (rewritten, transform), filled (path, transform));
            EXPECT_EQ (d.largest, 0) << p.name << ": " << d.describe();
        }
}

TEST (EdgesLeftToRight, APathWithACurveIsLeftAsItIs)
{
    juce::Path path;
    path.startNewSubPath (0.0f, 0.0f);
    path.lineTo (50.0f, 10.0f);
    path.addEllipse (10.0f, 10.0f, 40.0f, 30.0f);
    const auto original = path;
    EdgesLeftToRight order;
    order.rewrite (path);
    EXPECT_TRUE (path == original);
}

TEST (EdgesLeftToRight, ARewriteOfAPathGrownOnceAllocatesNothing)
{
    EdgesLeftToRight order;
    auto path = sixfoldRingStroke();
    const auto stroke = path;
    order.rewrite (path);
    path.clear();
    path.addPath (stroke);
    ScopedAllocationCounter allocations;
    order.rewrite (path);
    EXPECT_EQ (allocations.count(), 0);
}
} // namespace
