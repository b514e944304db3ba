/*
    The fixed text and line colours of the Diver Uror view, shared by its
    panel, its sections and the Forge page's header switch, and the font
    its texts are set in. They do not
    follow the theme: the Diver Uror view keeps its own dark material look.
*/
#pragma once

#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
inline const juce::Colour kForgeLiveText { 0xffd6dbe0 };
inline const juce::Colour kForgeLiveDimText { 0xff7e8790 };
inline const juce::Colour kForgeLiveCardFill { 0xff0b0e12 };
/** White at alpha 0x14. */
inline const juce::Colour kForgeLiveHairline { 0x14ffffff };
/** The cyan of the header mark, the switch's selected half and oscillator A. */
inline const juce::Colour kForgeLiveCyan { 0xff2fc8e2 };
/** The panel's backdrop. */
inline const juce::Colour kForgeLiveBackground { 0xff07090c };

/** Each of red, green and blue c moved toward white as 255 - (255 - c) x factor, truncated; alpha kept. */
inline juce::Colour forgeLiveTint (juce::Colour c, float factor)
{
    const auto tint = [factor] (juce::uint8 v)
    { return (juce::uint8) (255.0f - (255.0f - (float) v) * factor); };
    return juce::Colour (tint (c.getRed()), tint (c.getGreen()), tint (c.getBlue()), c.getAlpha());
}

/** Rajdhani at the (scaled) height, bold unless asked otherwise, never below the smallest text that reads. */
inline juce::Font forgeLiveFont (float height, int style = juce::Font::bold)
{
    return ombrix::makeRajdhaniFont (std::max (kSmallestTextHeight, height), style);
}

/** A slot's accent: cyan for oscillator A (slot 0), amber for B (any other slot). */
inline juce::Colour forgeLiveSlotColour (int slot)
{
    return slot == 0 ? kForgeLiveCyan : juce::Colour (0xffe8963a);
}
} // namespace OMBRIX::UI
