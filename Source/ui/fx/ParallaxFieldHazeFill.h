/*
    ParallaxFieldHazeFill: a stack of faint filled ellipses laid in one pass
    over the pixels. The software renderer fills each ellipse on its own,
    reading and writing every pixel it covers once per ellipse; the scope's
    hazes stack a few dozen of them a frame. Here each ellipse's coverage
    comes from the renderer's own edge table, under the context's own clip
    and transform, and every pixel then takes each ellipse's blend in turn
    while it is held in a register, in the renderer's integer arithmetic
    (four pixels at a time with SSE2), so the pixels are exactly those of
    filling the ellipses one by one. A context that is not the software
    renderer, or an image format other than ARGB and RGB, is filled one
    ellipse at a time. Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Vavavovuz
{
/** One ellipse of a stack and the colour it is filled with. */
struct HazeEllipse
{
    juce::Rectangle<float> area;
    juce::Colour colour;
};

/** Fills the ellipses in the given order, as g.setColour and g.fillEllipse would one after the
    other, leaving g's colour that of the last one. */
void fillHazeEllipses (juce::Graphics& g, const HazeEllipse* ellipses, int count);
} // namespace Vavavovuz
