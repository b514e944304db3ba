#include "ui/modulation/DestOrbLayers.h"

#include "ui/modulation/FadedImageBlit.h"

#include <cmath>

namespace OMBRIX::UI
{
void DestOrbLayers::paint (juce::Graphics& g, const DestOrbDrawing& drawing)
{
    layered = false;
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto whole = std::round (scale);
    const auto size = drawing.area.expanded (3.0f);
    if (drawing.petals > 0 || std::abs (scale - whole) > 1.0e-4f || whole < 1.0f || size.getX() != 0.0f || size.getY() != 0.0f)
    {
        paintDestOrb (g, drawing, &kept);
        return;
    }

    auto look = drawing;
    look.breath = {};
    if (look != still || whole != stillScale)
    {
        // A new look is painted directly; its images are made when it is painted again.
        still = look;
        stillScale = whole;
        bodies.clear();
        core = {};
        marks = {};
        paintDestOrb (g, drawing, &kept);
        return;
    }

    auto& body = bodies[drawing.breath.body];
    if (body.isNull())
        body = render (drawing, whole, paintDestOrbBody);
    if (marks.isNull())
    {
        marks = render (drawing, whole, [] (juce::Graphics& layer, const DestOrbDrawing& d)
                        { paintDestOrbMarks (layer, d); });
        if (! drawing.showLabel)
            core = render (drawing, whole,
                           [] (juce::Graphics& layer, const DestOrbDrawing& d)
                           { fillDestOrbCore (layer, d, d.colour); });
    }

    lay (g, body, whole);
    if (! drawing.showLabel)
    {
        g.setOpacity (destOrbCoreAlpha (drawing));
        lay (g, core, whole);
        g.setOpacity (1.0f);
    }
    lay (g, marks, whole);
    layered = true;
}

juce::Image DestOrbLayers::render (const DestOrbDrawing& drawing, float scale,
                                   void (*painter) (juce::Graphics&, const DestOrbDrawing&)) const
{
    const auto size = drawing.area.expanded (3.0f);
    juce::Image image (juce::Image::ARGB, juce::roundToInt (size.getWidth() * scale), juce::roundToInt (size.getHeight() * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    painter (g, drawing);
    return image;
}

void DestOrbLayers::lay (juce::Graphics& g, const juce::Image& image, float scale) const
{
    if (scale == 1.0f)
        drawImageAtWithOpacity (g, image, 0, 0);
    else
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale));
}
} // namespace OMBRIX::UI
