/*
 * Paints solid-colour shapes straight into the software renderer's image, and hands the call back
 * to juce::Graphics when the context, fill, clip or pixel format does not suit. Strokes, ellipses
 * and lines become an outline path first and meet in fillPathWithColour, while rectangles and
 * coverage images need no edge table and feed SolidFiller directly. The outlines share one static
 * scratch path, so a helper must be done with it before another takes it.
 */
#include "ui/rendering/SolidPathFill.h"

#include "ui/rendering/CoverageRows.h"
#include "ui/rendering/SoftwareRendererAccess.h"
#include "ui/rendering/SolidFiller.h"

#include <optional>

namespace OMBRIX::UI
{
void fillEdgeTableWithColour (RendererState& state, const juce::EdgeTable& table, juce::PixelARGB colour)
{
    const juce::Image::BitmapData data (state.image, juce::Image::BitmapData::readWrite);
    // SolidFiller steps along a line as packed PixelARGB values, so both the format and the stride
    // must match. The false asks the renderer to blend over the picture rather than replace it.
    if (data.pixelFormat != juce::Image::ARGB || data.pixelStride != (int) sizeof (juce::PixelARGB))
        return state.fillWithSolidColour (table, colour, false);
    // The filler keeps a reference to data, so data has to be declared first and outlive it.
    SolidFiller filler (data, colour);
    table.iterate (filler);
}

void fillPathWithColour (juce::Graphics& g, const juce::Path& path)
{
    auto* state = softwareRendererStateOf (g);
    if (state == nullptr || ! state->fillType.isColour())
        return g.fillPath (path);
    std::optional<juce::EdgeTable> table;
    // False means a clip of unknown kind, which the renderer must handle. True with an empty table
    // means nothing shows, and then nothing is drawn.
    if (! buildClippedEdgeTable (*state, path, table))
        return g.fillPath (path);
    if (table)
        fillEdgeTableWithColour (*state, *table, state->fillType.colour.getPixelARGB());
}

void fillRectangleWithColour (juce::Graphics& g, juce::Rectangle<int> area)
{
    auto* state = softwareRendererStateOf (g);
    const auto* clip = state != nullptr && state->fillType.isColour() ? deviceClipRectangles (*state) : nullptr;
    if (clip == nullptr)
        return g.fillRect (area);
    const juce::Image::BitmapData data (state->image, juce::Image::BitmapData::readWrite);
    if (data.pixelFormat != juce::Image::ARGB || data.pixelStride != (int) sizeof (juce::PixelARGB))
        return g.fillRect (area);

    // The renderer lays each row of a rectangle whole, as an edge table's full run.
    const auto device = state->transform.translated (area);
    SolidFiller filler (data, state->fillType.colour.getPixelARGB());
    // An empty clip list draws nothing, and a clip rectangle that misses the area gives an empty
    // part with no rows.
    for (const auto& r : *clip)
    {
        const auto part = r.getIntersection (device);
        for (int y = part.getY(); y < part.getBottom(); ++y)
        {
            filler.setEdgeTableYPos (y);
            filler.handleEdgeTableLineFull (part.getX(), part.getWidth());
        }
    }
}

void drawCoverageWithColour (juce::Graphics& g, const juce::Image& coverage, juce::Point<int> origin)
{
    auto* state = softwareRendererStateOf (g);
    juce::Point<int> at;
    juce::Rectangle<int> clip;
    // The null test must come first, as the later ones read the state; the last one also fills in
    // at and clip, which are used below.
    if (state == nullptr || ! state->fillType.isColour() || coverage.getFormat() != juce::Image::SingleChannel
        || ! translatedRectangleClip (*state, origin, at, clip))
        return g.drawImageAt (coverage, origin.x, origin.y, true);
    const juce::Image::BitmapData data (state->image, juce::Image::BitmapData::readWrite);
    if (data.pixelFormat != juce::Image::ARGB || data.pixelStride != (int) sizeof (juce::PixelARGB))
        return g.drawImageAt (coverage, origin.x, origin.y, true);
    const juce::Image::BitmapData levels (coverage, juce::Image::BitmapData::readOnly);
    const CoverageRows rows (levels, at, clip);
    SolidFiller filler (data, state->fillType.colour.getPixelARGB());
    rows.iterate (filler);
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
    // The transform goes into the outline here, and the context's own is applied later by the
    // fill. The scale factor makes the curves finer on a scaled context.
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
        // A path of its own, not the scratch one: strokePathWithColour clears the scratch before
        // it reads the path it was given.
        juce::Path ellipse;
        ellipse.addEllipse (area);
        return strokePathWithColour (g, ellipse, juce::PathStrokeType (thickness));
    }
    auto& p = scratchShape();
    // A circle 20 wide with thickness 2 becomes ellipses 22 and 18 wide. Under the even-odd rule
    // the inside of the smaller one counts twice and stays clear, which leaves the ring.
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
