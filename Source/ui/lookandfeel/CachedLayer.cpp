#include "ui/lookandfeel/CachedLayer.h"

#include <cmath>
#include <cstring>

namespace OMBRIX::UI
{
CachedLayer::Key& CachedLayer::Key::add (juce::uint32 word)
{
    words.push_back (word);
    return *this;
}

CachedLayer::Key& CachedLayer::Key::add (float value)
{
    juce::uint32 bits = 0;
    std::memcpy (&bits, &value, sizeof (bits));
    return add (bits);
}

CachedLayer::Key& CachedLayer::Key::add (juce::Rectangle<int> area)
{
    return add (area.getX()).add (area.getY()).add (area.getWidth()).add (area.getHeight());
}

CachedLayer::Key& CachedLayer::Key::add (juce::Rectangle<float> area)
{
    return add (area.getX()).add (area.getY()).add (area.getWidth()).add (area.getHeight());
}

CachedLayer::Key& CachedLayer::Key::add (const juce::String& text)
{
    add ((int) text.length());
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        add ((juce::uint32) p.getAndAdvance());
    return *this;
}

//==============================================================================
void CachedLayer::paint (juce::Graphics& g, juce::Rectangle<int> area, const Key& key, const Painter& painter,
                         const juce::RectangleList<int>& liveAreas, juce::uint8 minimumAlpha)
{
    lastBlit = false;
    const auto contextScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto whole = std::round (contextScale);
    const bool isWhole = std::abs (contextScale - whole) <= 1.0e-4f;
    const auto scale = isWhole ? whole : contextScale;
    if (area.isEmpty() || scale < 1.0f || (! isWhole && scales == Scales::whole))
    {
        painter (g);
        return;
    }

    // Compared in place, and copied only when it changes: a layer laid every frame allocates nothing.
    if (key != heldKey || area != heldArea || scale != heldScale || minimumAlpha != heldMinimumAlpha)
    {
        heldKey = key;
        heldArea = area;
        heldScale = scale;
        heldMinimumAlpha = minimumAlpha;
        held = Held::nothing;
        image = {};
        painter (g);
        return;
    }

    if (held == Held::nothing)
        held = render (scale, area, painter, liveAreas, minimumAlpha) ? Held::image : Held::unusable;
    if (held == Held::unusable)
    {
        painter (g);
        return;
    }

    if (liveAreas.isEmpty())
    {
        blit (g, area, scale);
    }
    else
    {
        {
            juce::Graphics::ScopedSaveState state (g);
            for (const auto& live : liveAreas)
                g.excludeClipRegion (live);
            blit (g, area, scale);
        }
        juce::Graphics::ScopedSaveState state (g);
        if (g.reduceClipRegion (liveAreas))
            painter (g);
    }
    lastBlit = true;
}

void CachedLayer::clear()
{
    heldKey = {};
    heldArea = {};
    heldScale = 0.0f;
    held = Held::nothing;
    image = {};
}

juce::Rectangle<int> CachedLayer::devicePixelsOf (juce::Rectangle<int> area, float scale)
{
    return (area.toFloat() * scale).getSmallestIntegerContainer();
}

bool CachedLayer::render (float scale, juce::Rectangle<int> area, const Painter& painter, const juce::RectangleList<int>& liveAreas,
                          juce::uint8 minimumAlpha)
{
    // The image lies on the device pixels the area covers; at a fractional scale its first and
    // last columns and rows may be covered only in part.
    const auto pixelArea = devicePixelsOf (area, scale);
    image = juce::Image (juce::Image::ARGB, pixelArea.getWidth(), pixelArea.getHeight(), true);
    {
        juce::Graphics ig (image);
        ig.addTransform (juce::AffineTransform::scale (scale).translated ((float) -pixelArea.getX(), (float) -pixelArea.getY()));
        painter (ig);
    }
    ++renderCount;
    if (content == Content::singleDrawing)
        return true;

    // Live areas in the image's pixels.
    juce::RectangleList<int> live;
    for (auto r : liveAreas)
        live.add (devicePixelsOf (r, scale) - pixelArea.getPosition());
    const auto exact = area.toFloat() * scale;
    const auto w = pixelArea.getWidth(), h = pixelArea.getHeight();
    if (exact.getX() != (float) pixelArea.getX())
        live.add ({ 0, 0, 1, h });
    if (exact.getY() != (float) pixelArea.getY())
        live.add ({ 0, 0, w, 1 });
    if (exact.getRight() != (float) pixelArea.getRight())
        live.add ({ w - 1, 0, 1, h });
    if (exact.getBottom() != (float) pixelArea.getBottom())
        live.add ({ 0, h - 1, w, 1 });

    {
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (pixels.getPixelPointer (x, y)[juce::PixelARGB::indexA] < minimumAlpha && ! live.containsPoint ({ x, y }))
                {
                    image = {};
                    return false;
                }
    }
    // Opaque wherever it is laid, and laid without resampling: an RGB image is copied rather than
    // blended, to the same pixels (an opaque pixel blended over another replaces it).
    if (minimumAlpha == 255 && scale == std::round (scale))
        image = image.convertedToFormat (juce::Image::RGB);
    return true;
}

void CachedLayer::blit (juce::Graphics& g, juce::Rectangle<int> area, float scale) const
{
    // An image is laid at the opacity of the current colour: the image already holds its own.
    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);
    if (scale == std::round (scale))
    {
        // Only the part the clip lets through: the renderer's cost follows the size of the image it is
        // given, not the clip, and a small repaint of a large layer would pay for all of it.
        const auto part = g.getClipBounds().getIntersection (area);
        if (part.isEmpty())
            return;
        const auto s = (int) scale;
        const auto source = (part - area.getPosition()) * s;
        g.drawImage (image, part.getX(), part.getY(), part.getWidth(), part.getHeight(), source.getX(), source.getY(), source.getWidth(),
                     source.getHeight());
    }
    else
    {
        // A 64th of a device pixel on, so that rounding in the transforms never reads as a fraction
        // of a pixel just short of one (the renderer resamples from an eighth of a pixel on).
        const auto origin = devicePixelsOf (area, scale).getPosition().toFloat() + juce::Point<float> (1.0f / 64.0f, 1.0f / 64.0f);
        g.drawImageTransformed (image, juce::AffineTransform::translation (origin).scaled (1.0f / scale));
    }
}
} // namespace OMBRIX::UI
