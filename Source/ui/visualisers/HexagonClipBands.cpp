/*
 * Walks the outline's edges once, moving the top band's end down and the bottom band's start up
 * past each shallow edge, then cuts the area at those two rows.
 */
#include "ui/visualisers/HexagonClipBands.h"

#include <cmath>

namespace OMBRIX::UI
{
HexagonClipBands hexagonClipBands (const juce::Path& hexagon, juce::Rectangle<int> area)
{
    auto topEnd = area.getY(), bottomStart = area.getBottom();
    const auto centreY = hexagon.getBounds().getCentreY();
    juce::Point<float> first, previous;
    const auto edge = [&] (juce::Point<float> a, juce::Point<float> b)
    {
        // An edge level to the clip's 1/256 of a row marks nothing; a steep one a point a row.
        if (juce::roundToInt (a.y * 256.0f) == juce::roundToInt (b.y * 256.0f) || std::abs (b.x - a.x) <= std::abs (b.y - a.y))
            return;
        // The edge's mid-height decides its band; both sides are doubled. A top edge from y 3.2 to
        // 5.7 gives topEnd 6, so row 5 is still in the band.
        if (a.y + b.y < 2.0f * centreY)
            topEnd = juce::jmax (topEnd, (int) std::floor (juce::jmax (a.y, b.y)) + 1);
        else
            bottomStart = juce::jmin (bottomStart, (int) std::floor (juce::jmin (a.y, b.y)));
    };
    for (juce::Path::Iterator corner (hexagon); corner.next();)
    {
        const juce::Point<float> p (corner.x1, corner.y1);
        if (corner.elementType == juce::Path::Iterator::startNewSubPath)
            first = p;
        else if (corner.elementType == juce::Path::Iterator::lineTo)
            edge (previous, p);
        else if (corner.elementType == juce::Path::Iterator::closePath)
            edge (previous, first);
        previous = corner.elementType == juce::Path::Iterator::closePath ? first : p;
    }
    // Bands that meet leave no middle rows, and unmoved ends mean no shallow edge was found.
    // Passing this test also keeps both cuts inside the area.
    if (topEnd >= bottomStart || (topEnd == area.getY() && bottomStart == area.getBottom()))
        return { { area }, 1 };
    // An outer band is empty when only the other side has shallow edges.
    return { { area.withBottom (topEnd), area.withTop (topEnd).withBottom (bottomStart), area.withTop (bottomStart) }, 3 };
}
} // namespace OMBRIX::UI
