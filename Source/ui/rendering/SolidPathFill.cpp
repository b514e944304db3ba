#include "ui/rendering/SolidPathFill.h"

#include "ui/rendering/SoftwareRendererAccess.h"

#include <optional>

namespace OMBRIX::UI
{
void fillPathWithColour (juce::Graphics& g, const juce::Path& path)
{
    auto* state = softwareRendererStateOf (g);
    if (state == nullptr || ! state->fillType.isColour())
        return g.fillPath (path);
    std::optional<juce::EdgeTable> table;
    if (! buildClippedEdgeTable (*state, path, table))
        return g.fillPath (path);
    if (table)
        state->fillWithSolidColour (*table, state->fillType.colour.getPixelARGB(), false);
}

namespace
{
/** A shape's path, kept from shape to shape as small ones are drawn by the hundred. */
juce::Path& scratchShape()
{
    static juce::Path shape;
    shape.clear();
    return shape;
}
} // namespace

void strokePathWithColour (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& type, const juce::AffineTransform& transform)
{
    auto& outline = scratchShape();
    type.createStrokedPath (outline, path, transform, g.getInternalContext().getPhysicalPixelScaleFactor());
    fillPathWithColour (g, outline);
}

void fillEllipseWithColour (juce::Graphics& g, float x, float y, float w, float h)
{
    auto& p = scratchShape();
    p.addEllipse (x, y, w, h);
    fillPathWithColour (g, p);
}

void drawEllipseWithColour (juce::Graphics& g, float x, float y, float w, float h, float thickness)
{
    // As the renderer's own: a circle is the ring between two ellipses, anything else a stroke.
    const juce::Rectangle<float> area (x, y, w, h);
    if (area.getWidth() != area.getHeight())
    {
        juce::Path ellipse;
        ellipse.addEllipse (area);
        return strokePathWithColour (g, ellipse, juce::PathStrokeType (thickness));
    }
    auto& p = scratchShape();
    p.addEllipse (area.expanded (thickness * 0.5f));
    p.addEllipse (area.reduced (thickness * 0.5f));
    p.setUsingNonZeroWinding (false);
    fillPathWithColour (g, p);
}

void drawLineWithColour (juce::Graphics& g, juce::Line<float> line, float thickness)
{
    auto& p = scratchShape();
    p.addLineSegment (line, thickness);
    fillPathWithColour (g, p);
}
} // namespace OMBRIX::UI
