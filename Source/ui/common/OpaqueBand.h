/*
    Where a kept picture may be laid by copying rather than blending: the
    largest band of whole rows about an area's middle row over which every
    pixel of the picture is opaque, and beside it the next largest ones. A
    pixel laid there is its own whatever lies beneath, so the bands can be
    held in RGB images, which JUCE copies. Reads pixels only to analyse the
    picture.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace OMBRIX::UI
{
/** The widest opaque band within area (image pixels), over the columns all its rows share; empty when
    the middle pixel is not opaque. The opaque part of each row is taken to be one run, as it is in a
    convex shape. */
juce::Rectangle<int> widestOpaqueBand (const juce::Image& image, juce::Rectangle<int> area);

/** Up to count opaque bands that share no pixel, the widest first: each the widest band of what the
    ones before leave of area (the rows above and below a band, the columns beside it over its rows).
    Few, so that a clip made of them stays a few rectangles. */
std::vector<juce::Rectangle<int>> opaqueBands (const juce::Image& image, juce::Rectangle<int> area, int count);
} // namespace OMBRIX::UI
