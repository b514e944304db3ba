/*
    GradientPathFill: a path filled with the context's current linear or
    radial gradient, with the software renderer's own edge table, colour
    table and stepping along the gradient, but with each run of pixels
    blended four at a time (SSE2) in the renderer's integer arithmetic, so
    the pixels are exactly those of its own fill. A fill that is not a
    gradient, another context or an image format other than ARGB goes to
    the renderer's own fill. Message thread only.
*/
#pragma once

#include "ui/rendering/SoftwareRendererAccess.h"

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
/** Fills the path with g's current fill, as g.fillPath (path) would. */
void fillPathWithGradient (juce::Graphics& g, const juce::Path& path);
/** Lays an edge table the renderer's state built (device pixels) in the state's current gradient, as
    its own gradient fill lays a shape's table; false, laying nothing, where the picture is not plain
    ARGB. */
bool fillEdgeTableWithGradient (RendererState& state, const juce::EdgeTable& table);
/** Fills with g's current fill the shape whose edge table's levels the single-channel coverage
    holds, its top-left pixel at origin: as g.fillPath of that shape would, or as
    g.drawImageAt (coverage, origin.x, origin.y, true), which lays the same pixels. */
void fillCoverageWithGradient (juce::Graphics& g, const juce::Image& coverage, juce::Point<int> origin);
/** Fills the rounded rectangle with g's current fill, as g.fillRoundedRectangle (r, corner) would. */
void fillRoundedRectangleWithGradient (juce::Graphics& g, juce::Rectangle<float> r, float corner);
} // namespace OMBRIX::UI
