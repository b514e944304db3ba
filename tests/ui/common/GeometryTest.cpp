// The shared drawing geometry: the stretched hexagon's corners, clockwise
// from the top left, for a chip's and a button's inset.
#include "ui/common/Geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace OMBRIX::UI;

// Collects the points where a path starts or a line ends. The closing element adds none, so a
// closed hexagon gives six corners and not seven; curves would be passed over.
std::vector<juce::Point<float>> cornersOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> corners;
    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            corners.emplace_back (it.x1, it.y1);
    return corners;
}

TEST (Geometry, TheStretchedHexagonRunsItsFlatEdgesInsetAndPointsAtHalfHeight)
{
    // For the first case the flat edges run from 101 + 5 = 106 to 129 - 5 = 124, and the points
    // lie at 200 + 18 / 2 = 209. In the last, two pairs of corners coincide but all six must still
    // be there.
    const struct
    {
        juce::Rectangle<float> r;
        float inset;
        std::vector<juce::Point<float>> corners;
    } cases[] = {
        { { 101.0f, 200.0f, 28.0f, 18.0f }, 5.0f, { { 106, 200 }, { 124, 200 }, { 129, 209 }, { 124, 218 }, { 106, 218 }, { 101, 209 } } },
        { { 0.75f, 0.75f, 20.0f, 10.0f }, 3.1f, { { 3.85f, 0.75f }, { 17.65f, 0.75f }, { 20.75f, 5.75f }, { 17.65f, 10.75f }, { 3.85f, 10.75f }, { 0.75f, 5.75f } } },
        { { 10.0f, 10.0f, 8.0f, 4.0f }, 4.0f, { { 14, 10 }, { 14, 10 }, { 18, 12 }, { 14, 14 }, { 14, 14 }, { 10, 12 } } }, // a half-width inset meets in the middle
    };
    for (const auto& k : cases)
    {
        const auto path = stretchedHexagon (k.r, k.inset);
        const auto corners = cornersOf (path);
        // A differing count ends the test here, before the loop indexes both lists.
        ASSERT_EQ (corners.size(), k.corners.size()) << k.r.toString();
        for (size_t i = 0; i < corners.size(); ++i)
        {
            EXPECT_NEAR (corners[i].x, k.corners[i].x, 1e-4f) << k.r.toString() << " corner " << i;
            EXPECT_NEAR (corners[i].y, k.corners[i].y, 1e-4f) << k.r.toString() << " corner " << i;
        }
        // The bounds are compared exactly: the inset moves the corners inwards, but the points
        // must still touch both sides.
        EXPECT_EQ (path.getBounds(), k.r) << k.r.toString();
    }
}
} // namespace
