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
        drawn.clear();
    }

    if (! validArea.containsRectangle (bounds))
    {
        juce::RectangleList<int> redrawn (bounds);
        redrawn.subtract (validArea);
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
        }
        if (image.getBounds() == bounds)
            for (const auto& r : redrawn)
            {
                drawn.subtract (r);
                drawn.add (drawnArea (image, r));
            }
        drawn.consolidate();
    }
    validArea = bounds;

    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
    if (image.getBounds() == bounds)
    {
        // The clear rest of the image would blend every pixel it covers to no change. Faded, the
        // renderer's levels hang on the clip's shape, so a faded image is laid whole.
        const juce::Graphics::ScopedSaveState state (g);
        if (owner.getAlpha() < 1.0f || g.reduceClipRegion (drawn))
            g.drawImageAt (image, 0, 0);
    }
    else
        g.drawImageTransformed (image,
                                juce::AffineTransform::scale ((float) bounds.getWidth() / (float) image.getWidth(),
                                                              (float) bounds.getHeight() / (float) image.getHeight()));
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
