/*
    The arpeggiator page's "hardware" drawing: chamfered cards, recessed
    wells, bevels with open corners and a faint hexagon texture, in the
    colours of an ArpPalette. Free functions on a Graphics that keep no
    state; they leave the context's colour and fill changed (the hexagon
    texture saves and restores the context around its clip). Message thread
    only (painting).
*/
#pragma once

#include "ui/arp/ArpPalette.h"
#include "ui/lookandfeel/ColourAlpha.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** The colour with its alpha replaced by the byte. */
inline juce::Colour alphaByte (juce::Colour colour, int alpha) noexcept
{
    return colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, alpha));
}

/** The colour with its alpha multiplied by the factor (rounded, held to 0..255). */
inline juce::Colour alphaTimes (juce::Colour colour, float factor) noexcept
{
    return scaleColourAlpha (colour, factor);
}

/** The rectangle with its corners cut at 45 degrees by min(cut, 0.28 x the shorter side); a
    negative cut gives the plain rectangle. */
juce::Path makeArpChamferPath (juce::Rectangle<float> bounds, float cut);

/** Light lines along the top and left, dark along the bottom and right, inset by the thickness,
    leaving the corners open for the chamfer. */
void drawArpBevel (juce::Graphics& g, juce::Rectangle<float> bounds, float cut, juce::Colour light, juce::Colour dark,
                   float thickness);

/** A chamfered card: a raised one casts a shadow and holds a bevelled inner panel, a recessed one
    is sunk with its dark edge at the top and left. */
void drawArpCard (juce::Graphics& g, juce::Rectangle<float> bounds, const ArpPalette& palette, float cut, bool recessed,
                  bool raised);

/** A sunk rounded well with a halo, shaded inner edges and a hairline. */
void drawArpWell (juce::Graphics& g, juce::Rectangle<float> bounds, const ArpPalette& palette, float cornerRadius);

/** The text colour, or the nearest shade of it that reads on a well from its deep top to its foot. */
juce::Colour readableOnArpWell (juce::Colour text, const ArpPalette& palette);

/** Rows of hexagon outlines (cells of at least 8 px) clipped to the bounds, at the strength
    (nothing at 0). */
void drawArpHexTexture (juce::Graphics& g, juce::Rectangle<float> bounds, const ArpPalette& palette, float cellSize,
                        float strength);
} // namespace OMBRIX::UI
