/*
 * Draws the shape once into a mask the size of the area, then scans that mask band by band for the
 * outermost touched columns. The work follows the number of pixels in the area, however simple the
 * shape is.
 */
#include "ui/rendering/RowBands.h"

#include <algorithm>

namespace OMBRIX::UI
{
std::vector<juce::Rectangle<int>> rowBands (const juce::Path& shape, float strokeWidth, juce::Rectangle<int> area, int rowsABand)
{
    std::vector<juce::Rectangle<int>> bands;
    if (area.isEmpty() || rowsABand < 1)
        return bands;
    // The shape as a mask over the area: a band reaches as far as anything in it does.
    juce::Image mask (juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics g (mask);
        // Puts the area's top left at pixel (0, 0) of the mask.
        g.setOrigin (-area.getPosition());
        g.setColour (juce::Colours::white);
        g.fillPath (shape);
        if (strokeWidth > 0.0f)
            g.strokePath (shape, juce::PathStrokeType (strokeWidth));
    }
    const juce::Image::BitmapData pixels (mask, juce::Image::BitmapData::readOnly);
    for (int top = 0; top < area.getHeight(); top += rowsABand)
    {
        const auto bottom = std::min (top + rowsABand, area.getHeight());
        // An inside-out start: a band with no touched pixel keeps left at or above right and adds
        // no rectangle.
        auto left = area.getWidth(), right = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                if (pixels.getPixelColour (x, y).getAlpha() > 0)
                {
                    left = std::min (left, x);
                    right = std::max (right, x + 1);
                }
        // Columns 3 to 7 touched in an area at x 10 give left 3 and right 8, widened to 2..9, then
        // moved to 12..19.
        if (left < right)
            bands.push_back (juce::Rectangle<int> (left, top, right - left, bottom - top).expanded (1, 0).translated (area.getX(), area.getY()).getIntersection (area));
    }
    return bands;
}
} // namespace OMBRIX::UI
