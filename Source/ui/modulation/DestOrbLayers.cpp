#include "ui/modulation/DestOrbLayers.h"

#include "ui/rendering/DrawnArea.h"

#include <cmath>

namespace OMBRIX::UI
{
namespace
{
juce::Image render (const DestOrbDrawing& drawing, float scale, void (*painter) (juce::Graphics&, const DestOrbDrawing&))
{
    const auto size = drawing.area.expanded (3.0f);
    juce::Image image (juce::Image::ARGB, juce::roundToInt (size.getWidth() * scale), juce::roundToInt (size.getHeight() * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    painter (g, drawing);
    return image;
}

/** Only what paintDestOrbBody reads of a drawing. */
DestOrbDrawing bodyPart (const DestOrbDrawing& d)
{
    DestOrbDrawing body;
    body.area = d.area;
    body.colour = d.colour;
    body.routeCount = d.routeCount;
    body.connected = d.connected;
    body.hot = d.hot;
    body.ringAlpha = d.ringAlpha;
    body.ringThickness = d.ringThickness;
    body.petals = d.petals;
    body.breath.body = d.breath.body;
    return body;
}

/** The part of a layer image that holds anything, and where it lies in the image: the core and
    the marks cover a small middle of the orb, and laying the clear rest would blend every one of
    its pixels to no change. */
juce::Image trimmed (const juce::Image& image, juce::Point<int>& at)
{
    const auto used = drawnArea (image, image.getBounds()).getBounds();
    if (used.isEmpty() || used == image.getBounds())
    {
        at = {};
        return image;
    }
    at = used.getPosition();
    return image.getClippedImage (used).createCopy();
}

/** Looks, steps and scales a group keeps at most: a group shows two looks of nine steps at a time. */
constexpr size_t kMostSharedBodies = 64;
} // namespace

juce::Image DestOrbBodies::bodyOf (const DestOrbDrawing& drawing, float scale)
{
    const auto body = bodyPart (drawing);
    for (const auto& entry : entries)
        if (entry.scale == scale && entry.body == body)
            return entry.image;
    if (entries.size() >= kMostSharedBodies)
        entries.clear();
    entries.push_back ({ body, scale, render (body, scale, paintDestOrbBody) });
    return entries.back().image;
}

void DestOrbLayers::paint (juce::Graphics& g, const DestOrbDrawing& drawing)
{
    layered = false;
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto whole = std::round (scale);
    const auto size = drawing.area.expanded (3.0f);
    if (drawing.petals > 0 || std::abs (scale - whole) > 1.0e-4f || whole < 1.0f || size.getX() != 0.0f || size.getY() != 0.0f)
    {
        paintDestOrb (g, drawing);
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
        paintDestOrb (g, drawing);
        return;
    }

    auto body = sharedBodies != nullptr ? sharedBodies->bodyOf (drawing, whole) : bodies[drawing.breath.body];
    if (body.isNull())
        body = bodies[drawing.breath.body] = render (drawing, whole, paintDestOrbBody);
    if (marks.isNull())
    {
        marks = trimmed (render (drawing, whole, [] (juce::Graphics& layer, const DestOrbDrawing& d)
                                 { paintDestOrbMarks (layer, d); }),
                         marksAt);
        if (! drawing.showLabel)
            core = trimmed (render (drawing, whole,
                                    [] (juce::Graphics& layer, const DestOrbDrawing& d)
                                    { fillDestOrbCore (layer, d, d.colour); }),
                            coreAt);
    }

    lay (g, body, whole, {});
    if (! drawing.showLabel)
    {
        g.setOpacity (destOrbCoreAlpha (drawing));
        lay (g, core, whole, coreAt);
        g.setOpacity (1.0f);
    }
    lay (g, marks, whole, marksAt);
    layered = true;
}

void DestOrbLayers::lay (juce::Graphics& g, const juce::Image& image, float scale, juce::Point<int> at) const
{
    if (scale == 1.0f)
        g.drawImageAt (image, at.x, at.y);
    else
        g.drawImageTransformed (image, juce::AffineTransform::translation ((float) at.x, (float) at.y).scaled (1.0f / scale));
}
} // namespace OMBRIX::UI
