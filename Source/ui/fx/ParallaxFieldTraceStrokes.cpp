#include "ui/fx/ParallaxFieldTraceStrokes.h"

namespace Vavavovuz
{
namespace
{
/** A stroke the distances render: wide, faint and round, where a coverage off by a tenth moves no
    channel by more than a level or two, and where the stroker's outline costs the most. */
bool isSoftGlow (juce::Colour c, const juce::PathStrokeType& type)
{
    return type.getStrokeThickness() >= ParallaxFieldTraceStrokes::kSoftGlowThickness && c.getAlpha() <= ParallaxFieldTraceStrokes::kSoftGlowAlpha
           && type.getJointStyle() == juce::PathStrokeType::curved && type.getEndStyle() == juce::PathStrokeType::rounded
           && ParallaxFieldTraceDistances::reaches (type.getStrokeThickness());
}
} // namespace

void ParallaxFieldTraceStrokes::begin (const juce::Graphics& g, const juce::Path& path, juce::Rectangle<int> area)
{
    next = 0;
    const bool same = path == heldPath && area == heldArea;
    if (! same)
    {
        heldPath = path;
        heldArea = area;
        masks.clear();
        measured = false;
    }
    pathHold.paint (same);
    atPixelScale = ! area.isEmpty() && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f;
    // A trace after one that held for two paints or more (a block every other frame) is likely to
    // hold as well: rendered into the images at once and laid twice, it costs less than stroked twice.
    fromMasks = atPixelScale && (same || pathHold.previousKeyHeld());
}

void ParallaxFieldTraceStrokes::stroke (juce::Graphics& g, juce::Colour c, const juce::PathStrokeType& type)
{
    const auto index = next++;
    const bool soft = atPixelScale && isSoftGlow (c, type);
    if (soft && ! measured)
    {
        measured = true;
        distancesValid = distances.measure (heldPath, heldArea);
    }
    if (! fromMasks && ! (soft && distancesValid))
    {
        g.setColour (c);
        if (! atPixelScale)
            return g.strokePath (heldPath, type);
        return fillOutline (g, type, heldArea.getIntersection (g.getClipBounds()));
    }

    // On a new path the strokes before this one may have been stroked directly, leaving no mask.
    if (index >= masks.size())
        masks.resize (index + 1);
    auto& mask = masks[index];
    if (! mask.rendered || ! (mask.type == type) || mask.colour != c)
    {
        // Over a clear image each pixel holds exactly the premultiplied colour a direct fill blends
        // onto what lies beneath, so laying it gives the direct stroke's pixels.
        mask.type = type;
        mask.colour = c;
        // Only the stroke's own box: the images are laid on every paint, and a clear pixel costs as
        // much to lay as a drawn one.
        mask.at = heldPath.getBounds().expanded (type.getStrokeThickness() / 2.0f + 2.0f).getSmallestIntegerContainer().getIntersection (heldArea);
        mask.pixels = {};
        if (! mask.at.isEmpty())
        {
            mask.pixels = juce::Image (juce::Image::ARGB, mask.at.getWidth(), mask.at.getHeight(), true);
            if (soft && distancesValid)
            {
                distances.renderStroke (mask.pixels, mask.at.getPosition(), c, type.getStrokeThickness());
            }
            else
            {
                juce::Graphics mg (mask.pixels);
                mg.setOrigin (-mask.at.getPosition());
                mg.setColour (c);
                fillOutline (mg, type, mask.at);
            }
        }
        mask.rendered = true;
        ++maskRenders;
    }
    if (! mask.pixels.isValid())
        return;
    g.setOpacity (1.0f);
    g.drawImageAt (mask.pixels, mask.at.getX(), mask.at.getY());
}

void ParallaxFieldTraceStrokes::fillOutline (juce::Graphics& g, const juce::PathStrokeType& type, juce::Rectangle<int> within)
{
    type.createStrokedPath (outline, heldPath);
    // Only the outline's own box: the mask's pixels are laid whether drawn or clear.
    const auto box = outline.getBounds().getSmallestIntegerContainer().expanded (1).getIntersection (within);
    if (! box.isEmpty())
        coverage.fill (g, outline, box);
}
} // namespace Vavavovuz
