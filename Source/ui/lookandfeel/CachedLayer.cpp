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

//==============================================================================
void CachedLayer::paint (juce::Graphics& g, juce::Rectangle<int> area, const Key& key, const Painter& painter,
                         const juce::RectangleList<int>& liveAreas, juce::uint8 minimumAlpha)
{
    lastBlit = false;
    const auto contextScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto scale = std::round (contextScale);
    if (area.isEmpty() || scale < 1.0f || std::abs (contextScale - scale) > 1.0e-4f)
    {
        painter (g);
        return;
    }

    auto fullKey = key;
    fullKey.add (area).add (scale).add ((juce::uint32) minimumAlpha);
    if (fullKey != heldKey)
    {
        heldKey = fullKey;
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
    held = Held::nothing;
    image = {};
}

bool CachedLayer::render (float scale, juce::Rectangle<int> area, const Painter& painter, const juce::RectangleList<int>& liveAreas,
                          juce::uint8 minimumAlpha)
{
    const auto s = juce::roundToInt (scale);
    image = juce::Image (juce::Image::ARGB, area.getWidth() * s, area.getHeight() * s, true);
    {
        juce::Graphics ig (image);
        ig.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));
        painter (ig);
    }
    ++renderCount;
    if (content == Content::singleDrawing)
        return true;

    // Live areas in the image's pixels.
    juce::RectangleList<int> live;
    for (auto r : liveAreas)
        live.add ((r - area.getPosition()) * s);

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.getPixelPointer (x, y)[juce::PixelARGB::indexA] < minimumAlpha && ! live.containsPoint ({ x, y }))
            {
                image = {};
                return false;
            }
    return true;
}

void CachedLayer::blit (juce::Graphics& g, juce::Rectangle<int> area, float scale) const
{
    // An image is laid at the opacity of the current colour: the image already holds its own.
    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);
    if (scale == 1.0f)
        g.drawImageAt (image, area.getX(), area.getY());
    else
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale).translated ((float) area.getX(), (float) area.getY()));
}
} // namespace OMBRIX::UI
