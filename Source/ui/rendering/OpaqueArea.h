/*
    OpaqueArea: the parts of a kept ARGB image that cover all beneath them.
    A pixel of full alpha, blended, leaves its own colour whatever lies
    under it, just as a pixel copied from an RGB picture does; the copy
    costs the software renderer about a third of the blend. A picture laid
    again at every frame of the views beneath it (a pane over animated
    views) lays these parts from RGB copies of their own. Message thread
    only, like the images.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
/** Rectangles of `area` (in the image's pixels) in which every pixel of an ARGB image has full alpha,
    apart from one another: the runs of full alpha of a few rows or more stacked into one rectangle,
    trimmed at their ends to the pixels every row of it holds (a box's rounded corners are left out).
    None for any other format. */
juce::RectangleList<int> opaqueArea (const juce::Image& image, juce::Rectangle<int> area);
} // namespace OMBRIX::UI
