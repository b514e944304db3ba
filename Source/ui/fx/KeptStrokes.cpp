#include "ui/fx/KeptStrokes.h"

#include "ui/rendering/DrawnArea.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
// A lay of its own costs about as much as blending a few dozen clear pixels: a sloping curve cut into
// short bands, joined only where that covers few clear pixels, lays a fifth of what tall bands lay.
/** Rows of a stroke's box whose drawn extent is taken as one band. */
constexpr int kBandRows = 4;
/** Clear pixels a lay of two neighbouring bands as one may cover rather than pay for a second lay. */
constexpr int kJoinedClearPixels = 64;
} // namespace

void KeptStrokes::begin (const juce::Graphics& g, const juce::Path& path, juce::Rectangle<int> area)
{
    next = 0;
    laidPixels = 0;
    searchedRows = 0;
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
        // much to lay as a drawn one. It is cut to the area before it becomes whole pixels: a trace
        // thrown far out by an enormous sample has bounds no int holds, and a box made from them
        // spanned billions of rows, each searched for ink.
        const auto reach = heldPath.getBounds().expanded (type.getStrokeThickness() / 2.0f + 2.0f);
        const auto finite = std::isfinite (reach.getX()) && std::isfinite (reach.getY()) && std::isfinite (reach.getRight()) && std::isfinite (reach.getBottom());
        mask.at = finite ? reach.getIntersection (heldArea.toFloat()).getSmallestIntegerContainer().getIntersection (heldArea) : heldArea;
        mask.bands.clear();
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
            findBands (mask);
            searchedRows += mask.at.getHeight();
        }
        mask.rendered = true;
        ++maskRenders;
    }
    if (mask.bands.empty())
        return;
    g.setOpacity (1.0f);
    for (const auto& band : mask.bands)
    {
        g.drawImageAt (band.pixels, band.at.x, band.at.y);
        laidPixels += band.pixels.getWidth() * band.pixels.getHeight();
    }
}

void KeptStrokes::findBands (Mask& mask)
{
    // Each run of rows is laid over the extent of what it holds; a neighbour whose extent adds few
    // clear pixels joins it, since every lay has a cost of its own.
    juce::Rectangle<int> band;
    const auto close = [&]
    {
        if (! band.isEmpty())
            mask.bands.push_back ({ mask.pixels.getClippedImage (band), mask.at.getPosition() + band.getPosition() });
        band = {};
    };
    for (int y = 0; y < mask.at.getHeight(); y += kBandRows)
    {
        const auto drawn = OMBRIX::UI::drawnArea (mask.pixels, { 0, y, mask.at.getWidth(), juce::jmin (kBandRows, mask.at.getHeight() - y) }).getBounds();
        if (drawn.isEmpty())
        {
            close();
            continue;
        }
        const auto joined = band.isEmpty() ? drawn : band.getUnion (drawn);
        if (! band.isEmpty() && joined.getWidth() * joined.getHeight() - band.getWidth() * band.getHeight() - drawn.getWidth() * drawn.getHeight() > kJoinedClearPixels)
        {
            close();
            band = drawn;
            continue;
        }
        band = joined;
    }
    close();
}
} // namespace Vavavovuz
