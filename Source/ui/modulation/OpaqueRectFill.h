/*
    OpaqueRectFill: a rectangle filled with an opaque colour, as
    Graphics::fillRect fills it, with each row's pixels set four at a time.
    The renderer sets an opaque fill's pixels one by one; an orb cluster's
    face is such a fill under every repaint of its motif. Message thread
    only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
/** As g.setColour (colour), g.fillRect (area). */
void fillOpaqueRectangle (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour);
} // namespace OMBRIX::UI
