/*
    AccentColourSet: the two trace accents of a view with their translucent
    variants. The preset browser draws its highlights with one; the skin
    palette holds five (the shared accents and one per Forge parent) and
    recolours them per theme.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
struct AccentColourSet
{
    juce::Colour primary { 0xffd86a00 };       ///< the main trace colour
    juce::Colour secondary { 0xff20a0e0 };     ///< the cool second trace colour
    juce::Colour light { 0xb2ffffff };         ///< white at alpha 178
    juce::Colour lightSoft { 0x59ffffff };     ///< white at alpha 89
    juce::Colour primaryHalf { 0x80d86a00 };   ///< primary at alpha 128
    juce::Colour shadow { 0x66000000 };        ///< black at alpha 102
    juce::Colour primaryGlow { 0x47d86a00 };   ///< primary at alpha 71
    juce::Colour secondaryGlow { 0x3820a0e0 }; ///< secondary at alpha 56
};
} // namespace OMBRIX::UI
