/*
    The flat-topped hexagon of the FX visualiser well: corners at the left
    and right, flat edges at the top and bottom, centred in a W x H area.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Vavavovuz
{
/** The closed hexagon of radius r centred at (W/2, H/2) with vertices at 30 + 60 i degrees from the top. */
juce::Path flatTopHexagon (float width, float height, float radius);
} // namespace Vavavovuz
