/*
    ImageBlit: an ARGB image laid at a whole-pixel position, as
    g.drawImageAt lays it, four pixels at a time (SSE2) in the renderer's
    blend arithmetic, copying opaque groups and skipping clear ones. Only
    for the software renderer's ARGB images under a translation and a clip
    of rectangles, at full opacity; anything else goes to the renderer.
    Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
/** Draws the image with its top-left at (x, y), as g.drawImageAt (image, x, y) would. */
void drawImageAtExactly (juce::Graphics& g, const juce::Image& image, int x, int y);
} // namespace OMBRIX::UI
