#include "ui/fx/KeptStrokes.h"

namespace Vavavovuz
{
void KeptStrokes::begin (const juce::Graphics& g, const juce::Path& path, juce::Rectangle<int> area)
{
    next = 0;
    if (path != heldPath || area != heldArea)
    {
        heldPath = path;
        heldArea = area;
        // The images stay: a new trace of the same extent strokes into them again rather than into new ones.
        for (auto& mask : masks)
            mask.rendered = false;
    }
    atPixelScale = ! area.isEmpty() && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f;
}

void KeptStrokes::stroke (juce::Graphics& g, juce::Colour c, const juce::PathStrokeType& type)
{
    const auto index = next++;
    if (! atPixelScale)
    {
        g.setColour (c);
        return g.strokePath (heldPath, type);
    }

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
        mask.laid = {};
        if (! mask.at.isEmpty())
        {
            // One image the size of the area serves every trace: each render clears and strokes the
            // stroke's box at its corner, and that part of it is what is laid.
            if (mask.pixels.getBounds().getWidth() < mask.at.getWidth() || mask.pixels.getBounds().getHeight() < mask.at.getHeight())
                mask.pixels = juce::Image (juce::Image::ARGB, heldArea.getWidth(), heldArea.getHeight(), false);
            const juce::Rectangle<int> box (mask.at.getWidth(), mask.at.getHeight());
            mask.pixels.clear (box);
            {
                juce::Graphics mg (mask.pixels);
                mg.reduceClipRegion (box);
                mg.setOrigin (-mask.at.getPosition());
                mg.setColour (c);
                mg.strokePath (heldPath, type);
            }
            mask.laid = mask.pixels.getClippedImage (box);
        }
        mask.rendered = true;
        ++maskRenders;
    }
    if (! mask.laid.isValid())
        return;
    g.setOpacity (1.0f);
    g.drawImageAt (mask.laid, mask.at.getX(), mask.at.getY());
}
} // namespace Vavavovuz
