/*
    Painting helpers the FX module panels share: the flat-topped hexagon
    lattice and the chamfered scope card. Message thread only (painting).
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Vavavovuz
{
/** Flat-topped hexagons of size s in rows 0.75 s apart, odd rows shifted by half a column, each stroked
    in black at half the colour's alpha and then in the colour; nothing for an empty rectangle. */
void drawHexLattice (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float size);

/** A closed eight-point path with corners cut by 2 below a limit of 2, else by min(0.25 min(w, h), limit);
    empty for a rectangle without area. */
juce::Path makeCardChamferPath (juce::Rectangle<float> area, float cornerLimit);
} // namespace Vavavovuz
