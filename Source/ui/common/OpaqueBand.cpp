#include "ui/common/OpaqueBand.h"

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
    auto left = area.getCentreX(), right = left; // right exclusive
    if (! opaque (left, middleY))
        return {};
    while (left > area.getX() && opaque (left - 1, middleY))
        --left;
    while (right < area.getRight() && opaque (right, middleY))
        ++right;
    juce::Rectangle<int> best (left, middleY, right - left, 1);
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
} // namespace OMBRIX::UI
