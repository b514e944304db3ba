/*
    The colour arithmetic the pages share: a colour at an alpha (a byte, or
    a fraction that may overshoot), a colour lifted toward white or
    lowered toward black, and the contrast rule every text keeps: the WCAG
    contrast ratio of two colours, and the nearest colour of a text's own
    hue that reads at a given ratio over its ground. Truncation and rounding
    are part of the look: the same inputs give the same bytes on every page.
    Pure functions.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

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

/** The WCAG 2 contrast ratio of two colours (alpha ignored), from 1 to 21. */
inline float contrastRatio (juce::Colour a, juce::Colour b)
{
    const auto luminance = [] (juce::Colour c)
    {
        const auto linear = [] (juce::uint8 v)
        {
            const auto s = (float) v / 255.0f;
            return s <= 0.03928f ? s / 12.92f : std::pow ((s + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * linear (c.getRed()) + 0.7152f * linear (c.getGreen()) + 0.0722f * linear (c.getBlue());
    };
    const auto la = luminance (a), lb = luminance (b);
    return (std::max (la, lb) + 0.05f) / (std::min (la, lb) + 0.05f);
}

/** Text minimum contrast ratios: body text, and large text (18 px, or bold 14 px) or a disabled control. */
constexpr float kReadableContrast = 4.5f;
constexpr float kLargeTextContrast = 3.0f;
/** The smallest text height that reads at scale 1, in pixels. */
constexpr float kSmallestTextHeight = 9.0f;
/** The smallest text of the dense drawings (graphs, meters, segment strips), in pixels at scale 1:
    what their smaller sizes grow to. */
constexpr float kSmallestFigureTextHeight = 8.0f;

/** The text colour itself when, laid over the opaque ground, it reads at the ratio; else the
    nearest colour of its hue that does: first its own colour made more opaque, then opaque and
    moved in lightness away from the ground (lighter over a dark ground, darker over a light one)
    in steps of 1 %. Black or white when even they do not reach the ratio. */
inline juce::Colour readableOn (juce::Colour text, juce::Colour ground, float ratio = kReadableContrast)
{
    ground = ground.withAlpha ((juce::uint8) 255);
    if (contrastRatio (ground.overlaidWith (text), ground) >= ratio)
        return text;
    for (int alpha = (int) text.getAlpha() + 1; alpha <= 255; ++alpha)
    {
        const auto more = text.withAlpha ((juce::uint8) alpha);
        if (contrastRatio (ground.overlaidWith (more), ground) >= ratio)
            return more;
    }
    const auto opaque = text.withAlpha ((juce::uint8) 255);
    const bool lighter = contrastRatio (ground, juce::Colours::white) >= contrastRatio (ground, juce::Colours::black);
    const auto hue = opaque.getHue(), saturation = opaque.getSaturationHSL();
    for (auto lightness = opaque.getLightness(); lightness >= 0.0f && lightness <= 1.0f; lightness += lighter ? 0.01f : -0.01f)
    {
        const auto moved = juce::Colour::fromHSL (hue, saturation, lightness, 1.0f);
        if (contrastRatio (moved, ground) >= ratio)
            return moved;
    }
    return lighter ? juce::Colours::white : juce::Colours::black;
}

/** The nearest shade of colour that reads at ratio over every one of the grounds a gradient
    passes through (any range of colours). */
template <typename Grounds>
juce::Colour readableOverEach (juce::Colour colour, const Grounds& grounds, float ratio = kReadableContrast)
{
    for (int pass = 0; pass < 2; ++pass) // a shade found for one ground may lose another
        for (const auto ground : grounds)
            colour = readableOn (colour, ground, ratio);
    return colour;
}

inline juce::Colour readableOver (juce::Colour colour, std::initializer_list<juce::Colour> grounds, float ratio = kReadableContrast)
{
    return readableOverEach (colour, grounds, ratio);
}
} // namespace OMBRIX::UI
