/*
 * Keeps one image per stroke of a path and lays it again while path, area, colour and stroke type
 * hold. Each paint calls begin() first and then stroke() in a steady order, since a stroke finds
 * its image by its position in that order.
 */
#include "ui/fx/ParallaxFieldTraceStrokes.h"

namespace Vavavovuz
{
void ParallaxFieldTraceStrokes::begin (const juce::Graphics& g, const juce::Path& path, juce::Rectangle<int> area)
{
    next = 0;
    if (path != heldPath || area != heldArea)
    {
        heldPath = path;
        heldArea = area;
        masks.clear();
    }
    atPixelScale = ! area.isEmpty() && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f;
}

void ParallaxFieldTraceStrokes::stroke (juce::Graphics& g, juce::Colour c, const juce::PathStrokeType& type)
{
    const auto index = next++;
    if (! atPixelScale)
    {
        g.setColour (c);
        return g.strokePath (heldPath, type);
    }

    // Grown before the reference below is taken, as resizing may move the masks.
    if (index >= masks.size())
        masks.resize (index + 1);
    auto& mask = masks[index];
    if (! mask.rendered || ! (mask.type == type) || mask.colour != c)
    {
        mask.type = type;
        mask.colour = c;
        // Only the stroke's own box: the images are laid on every paint, and a clear pixel costs as
        // much to lay as a drawn one.
        mask.at = heldPath.getBounds().expanded (type.getStrokeThickness() / 2.0f + 2.0f).getSmallestIntegerContainer().getIntersection (heldArea);
        mask.pixels = {};
        if (! mask.at.isEmpty())
        {
            mask.pixels = juce::Image (juce::Image::ARGB, mask.at.getWidth(), mask.at.getHeight(), true);
            juce::Graphics mg (mask.pixels);
            // Shifts the path's coordinates so that the box's top left falls on the image's first
            // pixel.
            mg.setOrigin (-mask.at.getPosition());
            mg.setColour (c);
            mg.strokePath (heldPath, type);
        }
        // Set even for an empty box, so a stroke outside the area isn't tried again on each paint.
        mask.rendered = true;
        ++maskRenders;
    }
    if (! mask.pixels.isValid())
        return;
    // Images are drawn at the context's current opacity, which an earlier translucent colour would
    // have lowered.
    g.setOpacity (1.0f);
    g.drawImageAt (mask.pixels, mask.at.getX(), mask.at.getY());
}
} // namespace Vavavovuz
