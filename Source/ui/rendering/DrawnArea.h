/*
    DrawnArea: the part of a kept image that holds anything. Laying the
    clear rest of an image blends each of its pixels to no change, so a
    view that lays a kept image again and again (a frame round animated
    views, a control over them) clips the lay to what it drew and passes
    over the rest for nothing. Message thread only, like the images.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
/** The rectangles of `area` (in the image's pixels) that hold every pixel of an ARGB image that is
    not all zero (what a blend leaves unchanged), as horizontal runs joined across gaps of a few clear pixels and rows with the same
    runs stacked into one rectangle; they do not overlap. Any other format counts as drawn all over. */
juce::RectangleList<int> drawnArea (const juce::Image& image, juce::Rectangle<int> area);
} // namespace OMBRIX::UI
