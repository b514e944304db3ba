/*
    The colour arithmetic the pages share: a colour at an alpha (a byte, or
    a fraction that may overshoot), and a colour lifted toward white or
    lowered toward black. Truncation and rounding are part of the look: the
    same inputs give the same bytes on every page. Pure functions.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace OMBRIX::UI
{
/** The colour's red, green and blue with the alpha byte, clamped to 0..255. */
inline juce::Colour atAlpha (juce::Colour colour, int alpha)
{
    return colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, alpha));
}

/** The colour's red, green and blue with a fractional alpha clamped to 0..1 first (alpha formulas
    may overshoot, and Colour::withAlpha asserts outside that range), rounded to the byte; NaN is 0. */
inline juce::Colour atAlpha (juce::Colour colour, float alpha)
{
    return colour.withAlpha (std::isnan (alpha) ? 0.0f : juce::jlimit (0.0f, 1.0f, alpha));
}

/** Each channel moved toward white: 255 - (255 - c) / (1 + amount), truncated; alpha kept. */
inline juce::Colour lifted (juce::Colour c, float amount)
{
    const auto lift = [amount] (juce::uint8 v)
    { return (juce::uint8) (255.0f - (255.0f - (float) v) / (1.0f + amount)); };
    return juce::Colour (lift (c.getRed()), lift (c.getGreen()), lift (c.getBlue()), c.getAlpha());
}

/** Each channel moved toward black: c / (1 + amount), truncated; alpha kept. */
inline juce::Colour lowered (juce::Colour c, float amount)
{
    const auto lower = [amount] (juce::uint8 v)
    { return (juce::uint8) ((float) v / (1.0f + amount)); };
    return juce::Colour (lower (c.getRed()), lower (c.getGreen()), lower (c.getBlue()), c.getAlpha());
}
} // namespace OMBRIX::UI
