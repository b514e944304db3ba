#include "ui/performance/PerformanceChromeSprites.h"

namespace OMBRIX::UI::Performance
{
void ChromeSprite::draw (juce::Graphics& g, juce::Rectangle<float> area, const Key& key, const std::function<void (juce::Graphics&)>& painter)
{
    if (area.isEmpty())
        return;
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (! image.isValid() || area != builtArea || key != builtKey || scale != builtScale)
    {
        // A pixel of room for the antialiased edges; whole pixels, so the piece's edges fall on the same
        // pixels as when it was painted in place.
        pixelBounds = area.getSmallestIntegerContainer().expanded (1);
        image = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) pixelBounds.getWidth() * scale)),
                             juce::jmax (1, juce::roundToInt ((float) pixelBounds.getHeight() * scale)), true);
        juce::Graphics piece (image);
        piece.addTransform (juce::AffineTransform::translation ((float) -pixelBounds.getX(), (float) -pixelBounds.getY()).scaled (scale));
        painter (piece);
        builtArea = area;
        builtKey = key;
        builtScale = scale;
    }
    g.setColour (juce::Colours::black); // the image at full opacity
    if (scale == 1.0f)
        g.drawImageAt (image, pixelBounds.getX(), pixelBounds.getY());
    else
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale).translated ((float) pixelBounds.getX(), (float) pixelBounds.getY()));
}

void ChromeSprite::clear()
{
    image = {};
}

bool StrokeOutlines::isFor (const Key& key, float scale)
{
    if (! outlines.empty() && key == builtKey && scale == builtScale)
        return true;
    outlines.clear();
    builtKey = key;
    builtScale = scale;
    return false;
}
} // namespace OMBRIX::UI::Performance
