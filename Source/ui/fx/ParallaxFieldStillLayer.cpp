#include "ui/fx/ParallaxFieldStillLayer.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
/** Whether every pixel of image inside (or, with inside false, outside) area has an alpha within lo..hi. */
bool alphaWithin (const juce::Image& image, const juce::RectangleList<int>& area, bool inside, juce::uint8 lo, juce::uint8 hi)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (area.containsPoint ({ x, y }) == inside)
            {
                const auto a = pixels.getPixelPointer (x, y)[juce::PixelARGB::indexA];
                if (a < lo || a > hi)
                    return false;
            }
    return true;
}
} // namespace

void ParallaxFieldStillLayer::paint (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::RectangleList<int>& rim, const OMBRIX::UI::CachedLayer::Key& key,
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
    if (std::abs (contextScale - scale) > 1.0e-4f || scale < 1.0f || bounds.getPosition() != juce::Point<int>() || bounds.isEmpty())
        return direct();

    auto fullKey = key;
    fullKey.add (bounds).add (scale);
    for (const auto& r : rim)
        fullKey.add (r);
    if (fullKey != heldKey)
    {
        heldKey = fullKey;
        held = Held::nothing;
        image = {};
        return direct();
    }
    if (held == Held::nothing)
        held = render (scale, bounds, rim, plate, overlay) ? Held::image : Held::unusable;
    if (held == Held::unusable)
        return direct();

    // The rim is the frame's alone, painted under the very clip its own kept layers paint their live
    // edges under; everything else is laid from the image.
    {
        const juce::Graphics::ScopedSaveState state (g);
        if (g.reduceClipRegion (rim))
            frame (g);
    }
    const juce::Graphics::ScopedSaveState state (g);
    for (const auto& r : rim)
        g.excludeClipRegion (r);
    g.setOpacity (1.0f);
    if (scale == 1.0f)
        g.drawImageAt (image, 0, 0);
    else
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale));
    lastBlit = true;
}

bool ParallaxFieldStillLayer::render (float scale, juce::Rectangle<int> bounds, const juce::RectangleList<int>& rim, const Painter& plate, const Painter& overlay)
{
    // The image spans the whole bounds from their origin, so that the drawing lands on the very
    // pixel grid of a direct paint; all but the rim is laid from it.
    juce::RectangleList<int> deviceRim;
    for (const auto& r : rim)
        deviceRim.add ((r.toFloat() * scale).getSmallestIntegerContainer());
    image = juce::Image (juce::Image::ARGB, juce::roundToInt ((float) bounds.getWidth() * scale), juce::roundToInt ((float) bounds.getHeight() * scale), true);
    ++renderCount;
    {
        juce::Graphics ig (image);
        ig.addTransform (juce::AffineTransform::scale (scale));
        overlay (ig);
    }
    const auto overlayMissesTheRim = alphaWithin (image, deviceRim, true, 0, 0);
    image.clear (image.getBounds());
    {
        juce::Graphics ig (image);
        ig.addTransform (juce::AffineTransform::scale (scale));
        plate (ig);
        overlay (ig);
    }
    if (overlayMissesTheRim && alphaWithin (image, deviceRim, false, 255, 255))
    {
        // Opaque where it is laid: an RGB image is copied rather than blended, to the same pixels.
        image = image.convertedToFormat (juce::Image::RGB);
        return true;
    }
    image = {};
    return false;
}
} // namespace Vavavovuz
