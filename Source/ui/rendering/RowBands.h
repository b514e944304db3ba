/*
    RowBands: what a shape covers, as one rectangle a band of rows, each as
    wide as the shape reaches over its rows and a pixel more. A view whose
    moving pixels all lie within a shape (a glow inside an emblem, particles
    inside a hexagon) repaints these rather than the shape's box, so that
    the box's corners, and what lies beneath them, are not painted again.
    Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace OMBRIX::UI
{
/** The bands of rowsABand rows (the last may be fewer) over which the shape, filled and stroked
    strokeWidth wide, touches any pixel of area, each widened by a pixel on both sides and kept
    within area; in area's coordinates, top to bottom. */
std::vector<juce::Rectangle<int>> rowBands (const juce::Path& shape, float strokeWidth, juce::Rectangle<int> area, int rowsABand);
} // namespace OMBRIX::UI
