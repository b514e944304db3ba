// A polygon of straight lines answers as the path it was taken from: over a
// fine grid of points round a hexagon, on its vertices and its edges, round a
// self-crossing star under either winding rule, and nothing for a path with a
// curve or a second sub-path.
#include "ui/visualisers/LinePolygon.h"

#include <gtest/gtest.h>

namespace
{
using OMBRIX::UI::LinePolygon;

/** Points where the path's own test could go either way: a grid at a quarter pixel, the vertices
    and points on and a hair off each edge. */
std::vector<juce::Point<float>> probes (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    const auto b = path.getBounds().expanded (2.0f);
    for (auto y = b.getY(); y < b.getBottom(); y += 0.25f)
        for (auto x = b.getX(); x < b.getRight(); x += 0.25f)
            points.emplace_back (x, y);
    juce::Path::Iterator it (path);
    juce::Point<float> last;
    while (it.next())
    {
        const juce::Point<float> p (it.x1, it.y1);
        points.push_back (p);
        for (int k = 1; k < 8; ++k)
        {
            const auto on = last + (p - last) * ((float) k / 8.0f);
            points.push_back (on);
            points.emplace_back (on.x + 1.0e-4f, on.y - 1.0e-4f);
        }
        last = p;
    }
    return points;
}

int disagreements (const juce::Path& path)
{
    LinePolygon polygon;
    polygon.setPath (path);
    int count = 0;
    for (const auto& p : probes (path))
        count += polygon.contains (p) != path.contains (p) ? 1 : 0;
    return count;
}
} // namespace

TEST (LinePolygon, AnswersAsThePathItWasTakenFrom)
{
    juce::Path hexagon;
    hexagon.addPolygon ({ 80.5f, 69.5f }, 6, 56.3f, 0.5236f);
    EXPECT_EQ (disagreements (hexagon), 0);

    juce::Path star; // crosses itself: inside under the non-zero rule, a hole under even-odd
    star.addStar ({ 40.0f, 40.0f }, 5, 12.0f, 33.0f, 0.2f);
    juce::Path pentagram;
    for (int k = 0; k < 5; ++k)
    {
        const auto a = (float) k * 4.0f * juce::MathConstants<float>::pi / 5.0f;
        const juce::Point<float> v (40.0f + 30.0f * std::sin (a), 40.0f - 30.0f * std::cos (a));
        k == 0 ? pentagram.startNewSubPath (v) : pentagram.lineTo (v);
    }
    pentagram.closeSubPath();
    EXPECT_EQ (disagreements (star), 0);
    EXPECT_EQ (disagreements (pentagram), 0);
    pentagram.setUsingNonZeroWinding (false);
    EXPECT_EQ (disagreements (pentagram), 0);

    juce::Path open; // not closed: neither the path's test nor the polygon closes it
    open.startNewSubPath (10.0f, 10.0f);
    open.lineTo (50.0f, 12.0f);
    open.lineTo (30.0f, 44.0f);
    EXPECT_EQ (disagreements (open), 0);
}

TEST (LinePolygon, ContainsNothingOfAPathItCannotKeep)
{
    juce::Path curved;
    curved.addEllipse (0.0f, 0.0f, 20.0f, 20.0f);
    juce::Path two;
    two.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
    two.addRectangle (20.0f, 0.0f, 10.0f, 10.0f);
    juce::Path empty;
    for (const auto* path : { &curved, &two, &empty })
    {
        LinePolygon polygon;
        polygon.setPath (*path);
        EXPECT_FALSE (polygon.contains ({ 5.0f, 5.0f }));
    }
}
