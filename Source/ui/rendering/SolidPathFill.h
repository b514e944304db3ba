/*
    SolidPathFill: a path filled or stroked with the context's current
    colour through the software renderer's own edge table and solid filler,
    with the table built only over the part of the clip around the path.
    The renderer builds it over the whole clip, so a small shape under a
    shaped clip costs a pass over every row of that clip; here it costs its
    own rows, with the same pixels. Runs are blended four pixels at a
    time. Any other fill or context goes to the renderer. Message thread
    only.
*/
#pragma once

#include "ui/rendering/SoftwareRendererAccess.h"

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
/** Lays an edge table the renderer's state built (device pixels) in an opaque-format colour, as
    its own solid fill lays it: through our filler where the picture is plain ARGB. */
void fillEdgeTableWithColour (RendererState& state, const juce::EdgeTable& table, juce::PixelARGB colour);

/** Fills the path with g's current fill, as g.fillPath (path) would. */
void fillPathWithColour (juce::Graphics& g, const juce::Path& path);

/** Strokes the path with g's current fill, as g.strokePath (path, type, transform) would. */
void strokePathWithColour (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& type,
                           const juce::AffineTransform& transform = {});

/** Fills the rectangle with g's current colour, as g.fillRect (area) would; g.fillAll() is this
    over g.getClipBounds(). */
void fillRectangleWithColour (juce::Graphics& g, juce::Rectangle<int> area);

/** As g.fillEllipse (x, y, w, h). */
void fillEllipseWithColour (juce::Graphics& g, float x, float y, float w, float h);

/** As g.drawEllipse (x, y, w, h, thickness). */
void drawEllipseWithColour (juce::Graphics& g, float x, float y, float w, float h, float thickness);

/** As g.drawImageAt (coverage, origin.x, origin.y, true) with g's current colour, for a
    single-channel coverage image. */
void drawCoverageWithColour (juce::Graphics& g, const juce::Image& coverage, juce::Point<int> origin);

/** As g.drawLine (line, thickness). */
void drawLineWithColour (juce::Graphics& g, juce::Line<float> line, float thickness);
} // namespace OMBRIX::UI
