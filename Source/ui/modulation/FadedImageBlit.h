/*
    FadedImageBlit: an ARGB image laid at a whole-pixel position at the
    context's opacity, as g.drawImageAt lays it: over the same edge table of
    the image's area and the clip that the renderer builds, with each run of
    pixels blended four at a time (SSE2) in the renderer's arithmetic and
    levels, its single pixels by the renderer's own blend. At full opacity
    it is ImageBlit; anything else goes to the renderer. Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
/** Draws the image with its top-left at (x, y) at the current opacity, as g.drawImageAt (image, x, y) would. */
void drawImageAtWithOpacity (juce::Graphics& g, const juce::Image& image, int x, int y);
} // namespace OMBRIX::UI
