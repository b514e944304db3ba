#include "ui/fx/ParallaxFieldStillLayer.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
/** Whether every pixel of image inside (or, with inside false, outside) area has an alpha within lo..hi. */
bool alphaWithin (const juce::Image& image, juce::Rectangle<int> area, bool inside, juce::uint8 lo, juce::uint8 hi)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (area.contains (x, y) == inside)
            {
                const auto a = pixels.getPixelPointer (x, y)[juce::PixelARGB::indexA];
                if (a < lo || a > hi)
                    return false;
            }
    return true;
}
} // namespace

void ParallaxFieldStillLayer::paint (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Rectangle<int> still, const OMBRIX::UI::CachedLayer::Key& key,
                                     const Painter& frame, const Painter& plate, const Painter& overlay)
{
    lastBlit = false;
    const auto contextScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto scale = std::round (contextScale);
    const auto direct = [&]
    {
        frame (g);
        overlay (g);
    };
    if (std::abs (contextScale - scale) > 1.0e-4f || scale < 1.0f || bounds.getPosition() != juce::Point<int>() || ! bounds.contains (still) || still.getWidth() < 3 || still.getHeight() < 3)
        return direct();

    auto fullKey = key;
    fullKey.add (bounds).add (still).add (scale);
    if (fullKey != heldKey)
    {
        heldKey = fullKey;
        held = Held::nothing;
        image = {};
        return direct();
    }
    if (held == Held::nothing)
        held = render (scale, bounds, still, plate, overlay) ? Held::image : Held::unusable;
    if (held == Held::unusable)
        return direct();

    // The frame around the still area, one strip at a time: the renderer builds each shape's edge
    // table over the bounds of the clip, and the strips' bounds are thin where the ring's are whole.
    // A clip's own edge may round a pixel beside it by one, so each strip reaches a pixel into the
    // still area, which the image then covers; the strips do not overlap.
    const auto x = still.getX(), y = still.getY(), r = still.getRight(), b = still.getBottom();
    const juce::Rectangle<int> strips[] = { bounds.withBottom (y + 1), bounds.withTop (b - 1), bounds.withTop (y + 1).withBottom (b - 1).withRight (x + 1),
                                            bounds.withTop (y + 1).withBottom (b - 1).withLeft (r - 1) };
    for (const auto& strip : strips)
    {
        const juce::Graphics::ScopedSaveState state (g);
        if (g.reduceClipRegion (strip))
            frame (g);
    }
    const juce::Graphics::ScopedSaveState state (g);
    if (g.reduceClipRegion (still))
    {
        g.setOpacity (1.0f);
        if (scale == 1.0f)
            g.drawImageAt (image, 0, 0);
        else
            g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale));
    }
    lastBlit = true;
}

bool ParallaxFieldStillLayer::render (float scale, juce::Rectangle<int> bounds, juce::Rectangle<int> still, const Painter& plate, const Painter& overlay)
{
    // The image spans the whole bounds from their origin, so that the drawing lands on the very
    // pixel grid of a direct paint; only its still area is ever laid.
    const auto deviceStill = (still.toFloat() * scale).getSmallestIntegerContainer();
    image = juce::Image (juce::Image::ARGB, juce::roundToInt ((float) bounds.getWidth() * scale), juce::roundToInt ((float) bounds.getHeight() * scale), true);
    ++renderCount;
    {
        juce::Graphics ig (image);
        ig.addTransform (juce::AffineTransform::scale (scale));
        overlay (ig);
    }
    const auto overlayStaysInside = alphaWithin (image, deviceStill, false, 0, 0);
    image.clear (image.getBounds());
    {
        juce::Graphics ig (image);
        ig.addTransform (juce::AffineTransform::scale (scale));
        plate (ig);
        overlay (ig);
    }
    if (overlayStaysInside && alphaWithin (image, deviceStill, true, 255, 255))
    {
        // Opaque where it is laid: an RGB image is copied rather than blended, to the same pixels.
        image = image.convertedToFormat (juce::Image::RGB);
        return true;
    }
    image = {};
    return false;
}
} // namespace Vavavovuz
