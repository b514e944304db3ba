#include "ui/rendering/LayPieces.h"

#include <algorithm>

namespace OMBRIX::UI
{
namespace
{
/** Rows a band holds at most, and the clear pixels between two runs up to which they are one piece. */
constexpr int kBandRows = 16, kJoinedGap = 16;
/** What one lay more costs, in pixels blended: each piece sets up a clip of its own, about as dear
    as blending this many pixels. */
constexpr long kPieceCost = 128;

using Parts = std::vector<juce::Rectangle<int>>;

long areaOf (juce::Rectangle<int> r) { return (long) r.getWidth() * (long) r.getHeight(); }

/** A run of parts apart by no more than kJoinedGap clear pixels: their union, and where they lie in the parts. */
struct Chain
{
    juce::Rectangle<int> bounds;
    size_t begin = 0, end = 0;
};

/** Sorts the parts from left to right and joins them into chains. */
std::vector<Chain> chainsOf (Parts& parts)
{
    std::sort (parts.begin(), parts.end(), [] (auto a, auto b)
               { return a.getX() < b.getX(); });
    std::vector<Chain> chains;
    for (size_t i = 0; i < parts.size();)
    {
        Chain chain { parts[i], i, i + 1 };
        for (++i; i < parts.size() && parts[i].getX() - chain.bounds.getRight() <= kJoinedGap; ++i)
            chain.bounds = chain.bounds.getUnion (parts[i]);
        chain.end = i;
        chains.push_back (chain);
    }
    return chains;
}

/** The parts within rows [top, bottom). */
Parts withinRows (const Parts& parts, int top, int bottom)
{
    Parts within;
    for (const auto& part : parts)
        if (const auto rows = part.getIntersection (part.withTop (top).withBottom (bottom)); ! rows.isEmpty())
            within.push_back (rows);
    return within;
}

/** What laying the parts' chains costs: their pixels and a piece each. */
long costOf (Parts parts)
{
    long cost = 0;
    for (const auto& chain : chainsOf (parts))
        cost += areaOf (chain.bounds) + kPieceCost;
    return cost;
}

/** Lays each chain of the parts as one piece, unless a cut across it between two rows (a box's top
    edge from its sides, a line of text from the stroke under it) saves more pixels than the
    pieces it adds cost: the rows each side of the cheapest such cut are then cut in their turn. */
void cutIntoPieces (Parts parts, std::vector<juce::Rectangle<int>>& pieces)
{
    for (const auto& chain : chainsOf (parts))
    {
        const Parts held (parts.begin() + (long) chain.begin, parts.begin() + (long) chain.end);
        const auto top = chain.bounds.getY(), bottom = chain.bounds.getBottom();
        auto cheapest = areaOf (chain.bounds) + kPieceCost;
        int cutRow = top;
        for (int row = top + 1; row < bottom; ++row)
            if (const auto cost = costOf (withinRows (held, top, row)) + costOf (withinRows (held, row, bottom)); cost < cheapest)
            {
                cheapest = cost;
                cutRow = row;
            }
        if (cutRow == top)
        {
            pieces.push_back (chain.bounds);
            continue;
        }
        cutIntoPieces (withinRows (held, top, cutRow), pieces);
        cutIntoPieces (withinRows (held, cutRow, bottom), pieces);
    }
}
} // namespace

std::vector<juce::Rectangle<int>> layPieces (const juce::RectangleList<int>& drawn)
{
    std::vector<juce::Rectangle<int>> pieces;
    const auto bounds = drawn.getBounds();
    for (int top = bounds.getY(); top < bounds.getBottom(); top += kBandRows)
    {
        Parts inBand;
        const juce::Rectangle<int> band (bounds.getX(), top, bounds.getWidth(), juce::jmin (kBandRows, bounds.getBottom() - top));
        for (const auto& r : drawn)
            if (const auto part = r.getIntersection (band); ! part.isEmpty())
                inBand.push_back (part);
        cutIntoPieces (std::move (inBand), pieces);
    }
    return pieces;
}

bool clipReaches (juce::Graphics& g, juce::Rectangle<int> clipBounds, juce::Rectangle<int> area)
{
    return area.intersects (clipBounds) && g.clipRegionIntersects (area);
}
} // namespace OMBRIX::UI
