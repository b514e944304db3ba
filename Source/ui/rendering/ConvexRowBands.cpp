/*
 * Reads the path's corners into a fixed array, then walks down its bounds a band at a time and
 * keeps the least and greatest x its edges reach there. A curve or a corner past the 64th ends the
 * work with the list already emptied.
 */
#include "ui/rendering/ConvexRowBands.h"

#include <array>
#include <cmath>
#include <limits>

namespace OMBRIX::UI
{
void convexRowBands (const juce::Path& convexShape, int rowsABand, juce::RectangleList<int>& bands)
{
    bands.clear();
    // The corners of one closed outline of straight edges, as the hexagons and stars of the views have.
    std::array<juce::Point<float>, 64> corners;
    size_t count = 0;
    for (juce::Path::Iterator it (convexShape); it.next();)
    {
        // Closing brings no corner of its own; the wrap to the first corner in the edge loop
        // supplies that edge.
        if (it.elementType == juce::Path::Iterator::closePath)
            continue;
        if ((it.elementType != juce::Path::Iterator::startNewSubPath && it.elementType != juce::Path::Iterator::lineTo) || count == corners.size())
            return;
        corners[count++] = { it.x1, it.y1 };
    }
    if (count < 3 || rowsABand < 1)
        return;
    const auto bounds = convexShape.getBounds();
    // Rounding down, not towards zero, keeps a top of -0.5 in row -1.
    for (auto top = (int) std::floor (bounds.getY()); (float) top < bounds.getBottom(); top += rowsABand)
    {
        // Over a band the shape reaches as far as its edges do, each cut to the band's rows.
        const auto bottom = (float) (top + rowsABand);
        auto left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
        for (size_t k = 0; k < count; ++k)
        {
            const auto p = corners[k], q = corners[(k + 1) % count];
            const auto low = juce::jmax ((float) top, juce::jmin (p.y, q.y)), high = juce::jmin (bottom, juce::jmax (p.y, q.y));
            // An edge from y 2 to 8 against a band from 10 to 14 gives low 10 and high 8, so it is
            // passed over.
            if (low > high)
                continue;
            // A level edge would divide by zero below, so its two ends give its reach.
            if (p.y == q.y)
            {
                left = juce::jmin (left, p.x, q.x);
                right = juce::jmax (right, p.x, q.x);
                continue;
            }
            for (const auto y : { low, high })
            {
                const auto x = p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
            }
        }
        // Without an edge in the band, left is still above right and nothing is added.
        if (left <= right)
            bands.addWithoutMerging (juce::Rectangle<int>::leftTopRightBottom ((int) std::floor (left) - 1, top, (int) std::ceil (right) + 1, top + rowsABand));
    }
}
} // namespace OMBRIX::UI
