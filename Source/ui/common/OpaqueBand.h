/*
    Where a kept picture may be laid by copying rather than blending: the
    largest band of whole rows about an area's middle row over which every
    pixel of the picture is opaque. A pixel laid there is its own whatever
    lies beneath, so the band can be held in an RGB image, which JUCE
    copies. Reads pixels only to analyse the picture.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
/** The widest opaque band within area (image pixels), over the columns all its rows share; empty when
    the middle pixel is not opaque. The opaque part of each row is taken to be one run, as it is in a
    convex shape. */
juce::Rectangle<int> widestOpaqueBand (const juce::Image& image, juce::Rectangle<int> area);
} // namespace OMBRIX::UI
