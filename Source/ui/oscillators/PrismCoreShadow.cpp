/*
 * Draws a path's drop shadow in two stages: a one-channel mask of the shifted, blurred path, then
 * that mask filled with the shadow's colour. The first stage runs when the path, radius, offset or
 * clipped area differs from what the kept mask was made from. The colour takes part in the second
 * stage alone, so recolouring a shadow costs no blur.
 */
#include "ui/oscillators/PrismCoreShadow.h"

namespace OMBRIX::UI
{
void PrismCoreShadow::drawForPath (juce::Graphics& g, const juce::Path& path, const juce::DropShadow& shadow)
{
    // The area and the blur follow DropShadow::drawForPath step by step, so that a kept mask and a
    // fresh shadow cover the same pixels with the same values.
    const auto area = (path.getBounds().getSmallestIntegerContainer() + shadow.offset)
                          .expanded (shadow.radius + 1)
                          .getIntersection (g.getClipBounds().expanded (shadow.radius + 1));
    // The blur below reads a neighbour at both ends of a line, so it needs lines of more than two
    // pixels. Returning here leaves the kept mask untouched.
    if (area.getWidth() <= 2 || area.getHeight() <= 2 || shadow.radius <= 0)
        return;

    if (! mask.isValid() || area != maskArea || shadow.radius != maskRadius || shadow.offset != maskOffset || path != maskPath)
    {
        mask = juce::Image (juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);
        {
            juce::Graphics mg (mask);
            mg.setColour (juce::Colours::white);
            mg.fillPath (path, juce::AffineTransform::translation ((float) (shadow.offset.x - area.getX()), (float) (shadow.offset.y - area.getY())));
        }
        // JUCE's blur: 2 · radius passes of a three-tap box filter along each row, then each column.
        const juce::Image::BitmapData bm (mask, juce::Image::BitmapData::readWrite);
        // Works in place: last carries the previous pixel's unblurred value, which the array no
        // longer holds. Pixels past the ends count as zero, so 0, 90, 0 becomes 30, 30, 30.
        const auto blurLine = [] (juce::uint8* d, int num, int delta)
        {
            juce::uint32 last = d[0];
            d[0] = (juce::uint8) ((d[0] + d[delta] + 1) / 3);
            d += delta;
            for (num -= 2; num > 0; --num)
            {
                const juce::uint32 next = d[0];
                d[0] = (juce::uint8) ((last + d[0] + d[delta] + 1) / 3);
                d += delta;
                last = next;
            }
            d[0] = (juce::uint8) ((last + d[0] + 1) / 3);
        };
        const auto passes = 2 * shadow.radius;
        for (int y = 0; y < bm.height; ++y)
            for (int i = 0; i < passes; ++i)
                blurLine (bm.getLinePointer (y), bm.width, 1);
        for (int x = 0; x < bm.width; ++x)
            for (int i = 0; i < passes; ++i)
                blurLine (bm.data + x * bm.pixelStride, bm.height, bm.lineStride);

        maskPath = path;
        maskArea = area;
        maskRadius = shadow.radius;
        maskOffset = shadow.offset;
        ++blurCount;
    }
    g.setColour (shadow.colour);
    g.drawImageAt (mask, area.getX(), area.getY(), true);
}
} // namespace OMBRIX::UI
