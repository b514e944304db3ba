/*
 * Reduces a path to edges, bounds and a winding rule, then answers point tests by counting the
 * edges crossed at or left of the point. Until setPath has run to its end on a path with a
 * sub-path, no point is inside.
 */
#include "ui/visualisers/LinePolygon.h"

namespace OMBRIX::UI
{
void LinePolygon::setPath (const juce::Path& path)
{
    edges.clear();
    // Cleared first, so that an early return below leaves a polygon containing nothing, whatever
    // edges it had gathered.
    usable = false;
    nonZeroWinding = path.isUsingNonZeroWinding();
    juce::Path::Iterator it (path);
    float startX = 0.0f, startY = 0.0f, lastX = 0.0f, lastY = 0.0f;
    auto first = true;
    while (it.next())
    {
        using Type = juce::Path::Iterator::PathElementType;
        if (it.elementType == Type::startNewSubPath)
        {
            if (! first)
                return; // one sub-path only
            first = false;
            startX = lastX = it.x1;
            startY = lastY = it.y1;
            xMin = xMax = it.x1;
            yMin = yMax = it.y1;
        }
        else if (it.elementType == Type::lineTo)
        {
            edges.push_back ({ lastX, lastY, it.x1, it.y1 });
            lastX = it.x1;
            lastY = it.y1;
            xMin = juce::jmin (xMin, lastX);
            xMax = juce::jmax (xMax, lastX);
            yMin = juce::jmin (yMin, lastY);
            yMax = juce::jmax (yMax, lastY);
        }
        else if (it.elementType == Type::closePath)
        {
            // The path's iterator closes a sub-path only when it does not end where it began.
            if (lastX != startX || lastY != startY)
                edges.push_back ({ lastX, lastY, startX, startY });
        }
        else
        {
            return; // curves are not kept
        }
    }
    usable = ! first;
}

bool LinePolygon::contains (juce::Point<float> point) const noexcept
{
    const auto x = point.x, y = point.y;
    if (! usable || x <= xMin || x >= xMax || y <= yMin || y >= yMax)
        return false;
    int positive = 0, negative = 0;
    for (const auto& e : edges)
    {
        // Each edge owns its upper end but not its lower one, so a corner where the outline passes
        // through y counts once. Level edges never match, which keeps the divisor below from being
        // zero.
        if ((e.y1 <= y && e.y2 > y) || (e.y2 <= y && e.y1 > y))
        {
            const auto crossing = e.x1 + (e.x2 - e.x1) * (y - e.y1) / (e.y2 - e.y1);
            if (crossing <= x)
                ++(e.y1 < e.y2 ? positive : negative);
        }
    }
    // Two crossings in the same direction are inside under non-zero winding (2 against 0) but
    // outside under even-odd (2 is even).
    return nonZeroWinding ? negative != positive : ((negative + positive) & 1) != 0;
}
} // namespace OMBRIX::UI
