#include "ui/rendering/LayPieces.h"

#include <algorithm>

namespace OMBRIX::UI
{
namespace
{
/** Rows a band holds at most, and the clear pixels between two runs up to which they are one piece. */
constexpr int kBandRows = 16, kJoinedGap = 16;
} // namespace

std::vector<juce::Rectangle<int>> layPieces (const juce::RectangleList<int>& drawn)
{
    std::vector<juce::Rectangle<int>> pieces, inBand;
    const auto bounds = drawn.getBounds();
    for (int top = bounds.getY(); top < bounds.getBottom(); top += kBandRows)
    {
        const juce::Rectangle<int> band (bounds.getX(), top, bounds.getWidth(), juce::jmin (kBandRows, bounds.getBottom() - top));
        inBand.clear();
        for (const auto& r : drawn)
            if (const auto part = r.getIntersection (band); ! part.isEmpty())
                inBand.push_back (part);
        std::sort (inBand.begin(), inBand.end(), [] (auto a, auto b)
                   { return a.getX() < b.getX(); });
        for (size_t i = 0; i < inBand.size();)
        {
            auto piece = inBand[i++];
            while (i < inBand.size() && inBand[i].getX() - piece.getRight() <= kJoinedGap)
                piece = piece.getUnion (inBand[i++]);
            pieces.push_back (piece);
        }
    }
    return pieces;
}
} // namespace OMBRIX::UI
