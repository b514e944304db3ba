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

/** A regular polygon about c with circumradius r, its first corner pi / corners clockwise from up. */
inline juce::Path regularPolygon (int corners, juce::Point<float> c, float r)
{
    juce::Path p;
    for (int k = 0; k < corners; ++k)
    {
        const auto a = juce::MathConstants<float>::pi / (float) corners + (float) k * juce::MathConstants<float>::twoPi / (float) corners;
        const juce::Point<float> v (c.x + r * std::sin (a), c.y - r * std::cos (a));
        if (k == 0)
            p.startNewSubPath (v);
        else
            p.lineTo (v);
    }
    p.closeSubPath();
    return p;
}

/** The flat-topped hexagon of circumradius r about c: corners at 30 + 60 k degrees clockwise from up. */
inline juce::Path flatTopHexagon (juce::Point<float> c, float r)
{
    return regularPolygon (6, c, r);
}
} // namespace OMBRIX::UI::VisualColours
