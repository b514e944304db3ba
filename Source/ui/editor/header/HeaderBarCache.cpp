#include "ui/editor/header/HeaderBarCache.h"

#include <cmath>
#include <cstring>

namespace OMBRIX::UI
{
bool HeaderBarCache::Part::operator== (const Part& other) const noexcept
{
    return bounds == other.bounds && toggled == other.toggled && over == other.over && down == other.down
           && enabled == other.enabled && toolState == other.toolState && text == other.text;
}

void HeaderBarCache::draw (juce::Graphics& g, Key key, const std::function<void (juce::Graphics&)>& paintBar)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (needsWholeRedraw (key, scale))
    {
        // The bar covers every pixel of an image of whole size, so it has no transparency to keep and
        // an RGB image, which blits as a copy, holds it. At a scale that leaves a last column or row
        // partly covered, the image keeps the alpha of those pixels.
        imageScale = scale;
        const auto width = (float) key.area.getWidth() * scale, height = (float) key.area.getHeight() * scale;
        const bool wholePixels = width == std::floor (width) && height == std::floor (height);
        image = juce::Image (wholePixels ? juce::Image::RGB : juce::Image::ARGB, std::max (1, (int) std::ceil (width)),
                             std::max (1, (int) std::ceil (height)), true);
        redraw (key.area, paintBar);
    }
    else
    {
        for (size_t i = 0; i < key.parts.size(); ++i)
            if (key.parts[i] != drawnKey.parts[i])
                redraw (key.parts[i].bounds.expanded (partMargin).getIntersection (key.area), paintBar);
    }
    drawnKey = std::move (key);

    // An opaque colour makes the blit copy the image at full strength.
    g.setColour (juce::Colours::black);
    if (imageScale == 1.0f)
        g.drawImageAt (image, 0, 0);
    else
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / imageScale));
}

bool HeaderBarCache::needsWholeRedraw (const Key& key, float scale) const
{
    if (image.isNull() || scale != imageScale || key.area != drawnKey.area || key.skinRevision != drawnKey.skinRevision
        || key.parts.size() != drawnKey.parts.size())
        return true;
    for (size_t i = 0; i < key.parts.size(); ++i)
        if (key.parts[i].bounds != drawnKey.parts[i].bounds)
            return true;
    return false;
}

void HeaderBarCache::redraw (juce::Rectangle<int> area, const std::function<void (juce::Graphics&)>& paintBar)
{
    const auto pixels = (area.toFloat() * imageScale).getSmallestIntegerContainer().getIntersection (image.getBounds());
    if (pixels.isEmpty())
        return;
    if (pixels == image.getBounds())
    {
        image.clear (pixels);
        juce::Graphics ig (image);
        ig.addTransform (juce::AffineTransform::scale (imageScale));
        paintBar (ig);
        return;
    }

    // JUCE's renderer does not draw the pixels along the edge of a clip quite as it draws them
    // without one (a level off here and there). So a region is drawn with a pixel more on each
    // side into the scratch image, which has the same coordinates (a gradient's steps depend on
    // where it lies), and only the region itself is copied into the image.
    if (scratch.getBounds() != image.getBounds() || scratch.getFormat() != image.getFormat())
        scratch = juce::Image (image.getFormat(), image.getWidth(), image.getHeight(), false);
    const auto drawn = pixels.expanded (1).getIntersection (image.getBounds());
    scratch.clear (drawn);
    {
        juce::Graphics sg (scratch);
        sg.reduceClipRegion (drawn);
        sg.addTransform (juce::AffineTransform::scale (imageScale));
        paintBar (sg);
    }
    const juce::Image::BitmapData from (scratch, pixels.getX(), pixels.getY(), pixels.getWidth(), pixels.getHeight(),
                                        juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (image, pixels.getX(), pixels.getY(), pixels.getWidth(), pixels.getHeight(),
                                      juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < pixels.getHeight(); ++y)
        std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) (pixels.getWidth() * from.pixelStride));
}
} // namespace OMBRIX::UI
