/*
 * Finds opaque rectangles in an image by growing a band out from an area's middle row. opaqueBands
 * repeats that search greedily: it takes the largest band found so far, splits what surrounds it
 * into up to four regions and searches each of those in turn.
 */
#include "ui/common/OpaqueBand.h"

#include <algorithm>

namespace OMBRIX::UI
{
juce::Rectangle<int> widestOpaqueBand (const juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());
    if (area.isEmpty())
        return {};
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    const auto opaque = [&pixels] (int x, int y)
    { return pixels.getPixelColour (x, y).getAlpha() == 255; };
    const auto middleY = area.getCentreY();
    // Both edges start at the centre column, so the band grows outwards from a pixel already known
    // to be opaque.
    auto left = area.getCentreX(), right = left; // right exclusive
    if (! opaque (left, middleY))
        return {};
    while (left > area.getX() && opaque (left - 1, middleY))
        --left;
    while (right < area.getRight() && opaque (right, middleY))
        ++right;
    juce::Rectangle<int> best (left, middleY, right - left, 1);
    // Rows are added in pairs, one above and one below, and the columns only ever narrow. A taller
    // band can therefore be smaller: 8 columns over 3 rows hold 24 pixels, 4 columns over 5 rows
    // only 20, and the first stays best.
    for (int reach = 1; middleY - reach >= area.getY() && middleY + reach < area.getBottom() && left < right; ++reach)
    {
        for (const auto y : { middleY - reach, middleY + reach })
        {
            while (left < right && ! opaque (left, y))
                ++left;
            while (right > left && ! opaque (right - 1, y))
                --right;
        }
        const juce::Rectangle<int> band (left, middleY - reach, right - left, 2 * reach + 1);
        if (band.getWidth() * band.getHeight() > best.getWidth() * best.getHeight())
            best = band;
    }
    return best;
}

std::vector<juce::Rectangle<int>> opaqueBands (const juce::Image& image, juce::Rectangle<int> area, int count)
{
    std::vector<juce::Rectangle<int>> bands;
    // What is left to search, each with its widest band.
    std::vector<std::pair<juce::Rectangle<int>, juce::Rectangle<int>>> left;
    const auto consider = [&image, &left] (juce::Rectangle<int> region)
    {
        if (! region.isEmpty())
            left.emplace_back (region, widestOpaqueBand (image, region));
    };
    consider (area.getIntersection (image.getBounds()));
    while ((int) bands.size() < count && ! left.empty())
    {
        const auto widest = std::max_element (left.begin(), left.end(), [] (const auto& a, const auto& b)
                                              { return a.second.getWidth() * a.second.getHeight() < b.second.getWidth() * b.second.getHeight(); });
        // Copied out of the vector, because the erase and the consider calls below invalidate the
        // iterator.
        const auto [region, band] = *widest;
        // When even the largest band is empty, so are all the others, and no region is left to
        // split.
        if (band.isEmpty())
            break;
        left.erase (widest);
        bands.push_back (band);
        // The rows above and below keep the region's full width and the sides only the band's
        // rows, so no two regions overlap. A 10 x 10 region with a 6 x 4 band leaves 76 pixels to
        // search.
        consider (region.withBottom (band.getY()));
        consider (region.withTop (band.getBottom()));
        consider ({ region.getX(), band.getY(), band.getX() - region.getX(), band.getHeight() });
        consider ({ band.getRight(), band.getY(), region.getRight() - band.getRight(), band.getHeight() });
    }
    return bands;
}
} // namespace OMBRIX::UI
