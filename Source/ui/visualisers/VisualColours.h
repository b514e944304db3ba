/*
    The colour arithmetic every oscillator visualiser shares: a fraction as
    an alpha byte, a colour brightened toward white by a factor, mixed
    toward white, or its channels scaled. Truncation and rounding are part
    of the look: the same inputs give the same bytes in every view.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI::VisualColours
{
/** The fraction as an alpha byte: clamped to 0..1, times 255, rounded; NaN is 0. */
inline juce::uint8 alphaByte (float fraction) noexcept
{
    if (! (fraction > 0.0f))
        return 0;
    return (juce::uint8) juce::roundToInt (juce::jmin (1.0f, fraction) * 255.0f);
}

/** The colour with its alpha replaced by the fraction. */
inline juce::Colour at (juce::Colour c, float fraction) noexcept
{
    return c.withAlpha (alphaByte (fraction));
}

/** Each channel moved toward 255: 255 - (255 - c) / (1 + k), truncated; alpha kept. */
inline juce::Colour brightened (juce::Colour c, float k) noexcept
{
    const auto ch = [k] (juce::uint8 v)
    { return (juce::uint8) (255.0f - (255.0f - (float) v) / (1.0f + k)); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}

/** Each channel mixed toward white: 255 - (255 - c) x f, truncated; alpha kept. */
inline juce::Colour towardWhite (juce::Colour c, float f) noexcept
{
    const auto ch = [f] (juce::uint8 v)
    { return (juce::uint8) (255.0f - (255.0f - (float) v) * f); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}

/** Each channel scaled by f, truncated; alpha kept. */
inline juce::Colour scaled (juce::Colour c, float f) noexcept
{
    const auto ch = [f] (juce::uint8 v)
    { return (juce::uint8) juce::jlimit (0.0f, 255.0f, (float) v * f); };
    return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
}

/** The hue turned by d (wrapping), saturation, brightness and alpha kept. */
inline juce::Colour hueShifted (juce::Colour c, float d) noexcept
{
    auto h = c.getHue() + d;
    h -= std::floor (h);
    return juce::Colour::fromHSV (h, c.getSaturation(), c.getBrightness(), c.getFloatAlpha()).withAlpha (c.getAlpha());
}

/** Linear ARGB interpolation from a toward b by p. */
inline juce::Colour mix (juce::Colour a, juce::Colour b, float p) noexcept
{
    return a.interpolatedWith (b, p);
}
} // namespace OMBRIX::UI::VisualColours
