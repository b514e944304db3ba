/*
    ConvexRowBands: what a convex shape of straight edges covers, as one
    rectangle a band of rows, each as wide as the shape reaches over its
    rows and a pixel more on either side. Found from the shape's corners
    alone, it costs next to nothing, so a view can find it anew at every
    frame for a shape that turns (the mandala's rocking hexagon) and clip
    a lay of what the shape cut to it; RowBands finds the same for any
    shape by drawing it. Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
/** Fills bands with the rectangles, top to bottom, of rowsABand rows each from the row of the shape's
    top, that hold every pixel the shape's fill touches; a shape of curves or of no corners gives none. */
void convexRowBands (const juce::Path& convexShape, int rowsABand, juce::RectangleList<int>& bands);
} // namespace OMBRIX::UI
