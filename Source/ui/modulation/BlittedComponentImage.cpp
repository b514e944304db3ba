#include "ui/modulation/BlittedComponentImage.h"

#include "ui/rendering/DrawnArea.h"

namespace OMBRIX::UI
{
BlittedComponentImage::BlittedComponentImage (juce::Component& c) noexcept : owner (c) {}

void BlittedComponentImage::paint (juce::Graphics& g)
{
    // The image serves the screen's renderer. Another context (a printout, a recording of the drawing
    // that reads its texts) gets the component drawn itself, not a picture of it.
    if (dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext()) == nullptr)
    {
        owner.paintEntireComponent (g, false);
        return;
    }

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto bounds = owner.getLocalBounds();
    const auto imageBounds = bounds * scale;

    if (image.isNull() || image.getBounds() != imageBounds)
    {
        image = juce::Image (owner.isOpaque() ? juce::Image::RGB : juce::Image::ARGB, juce::jmax (1, imageBounds.getWidth()),
                             juce::jmax (1, imageBounds.getHeight()), ! owner.isOpaque());
        validArea.clear();
    }

    if (! validArea.containsRectangle (bounds))
    {
        juce::Graphics imageGraphics (image);
        auto& context = imageGraphics.getInternalContext();
        context.addTransform (juce::AffineTransform::scale (scale));
        for (const auto& r : validArea)
            context.excludeClipRectangle (r);
        if (! owner.isOpaque())
        {
            context.setFill (juce::Colours::transparentBlack);
            context.fillRect (bounds, true);
            context.setFill (juce::Colours::black);
        }
        owner.paintEntireComponent (imageGraphics, true);
        findDrawnArea (scale);
    }
    validArea = bounds;

    // A frame round animated views is painted again under each of their frames, where it holds
    // nothing: a lay there would blend only clear pixels, to no change.
    if (! clipTouchesDrawing (g))
        return;

    // Laid whole: clipping the lay to what the image holds costs the renderer more than blending
    // its clear pixels to no change.
    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
    g.drawImageTransformed (image, juce::AffineTransform::scale ((float) bounds.getWidth() / (float) image.getWidth(),
                                                                 (float) bounds.getHeight() / (float) image.getHeight()));
}

void BlittedComponentImage::findDrawnArea (float scale)
{
    drawn = drawnArea (image, image.getBounds());
    if (image.getBounds() != owner.getLocalBounds())
    {
        // In the owner's units, and a unit wider all round: a resampled lay spreads a drawn pixel
        // into its neighbours.
        juce::RectangleList<int> inOwnUnits;
        for (const auto& r : drawn)
            inOwnUnits.add ((r.toFloat() / scale).getSmallestIntegerContainer().expanded (1));
        drawn.swapWith (inOwnUnits);
    }
    drawn.consolidate();
}

bool BlittedComponentImage::clipTouchesDrawing (juce::Graphics& g) const
{
    for (const auto& r : drawn)
        if (g.clipRegionIntersects (r))
            return true;
    return false;
}

bool BlittedComponentImage::invalidateAll()
{
    validArea.clear();
    return true;
}

bool BlittedComponentImage::invalidate (const juce::Rectangle<int>& area)
{
    validArea.subtract (area);
    return true;
}

void BlittedComponentImage::releaseResources()
{
    image = {};
}
} // namespace OMBRIX::UI
