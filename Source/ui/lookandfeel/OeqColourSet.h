/*
    OeqColourSet: the six-band EQ's 77 colours (the skin palette's warm
    section, colour n at index n) with the skin's light flag, copied whole
    by the EQ panel, its graph, its look and its knob at each paint.
*/
#pragma once

#include "ui/common/ColourHelpers.h"
#include "ui/lookandfeel/ColourAlpha.h"
#include "ui/lookandfeel/SkinPalette.h"

#include <initializer_list>

namespace OMBRIX::UI
{
struct OeqColourSet
{
    WarmColours colours;
    bool lightSkin = false;

    /** Colour n 0..76. */
    juce::Colour operator[] (int n) const noexcept { return colours[(size_t) n]; }
    /** Colour n with its alpha multiplied by k (rounded, capped at 255). */
    juce::Colour scaled (int n, float k) const noexcept { return scaleColourAlpha (colours[(size_t) n], k); }

    /** Colour n as a text where it reads at the ratio over every ground, else its nearest shade that does. */
    juce::Colour readableText (int n, std::initializer_list<juce::Colour> grounds, float ratio = kReadableContrast) const
    {
        return readableOver (colours[(size_t) n], grounds, ratio);
    }

    /** The grounds of the accent box (colour 28) as it lies on the panel's lightest and darkest faces (29 and 31). */
    juce::Colour accentBoxOnFace() const noexcept { return colours[29].overlaidWith (colours[28]); }
    juce::Colour accentBoxOnWell() const noexcept { return colours[31].overlaidWith (colours[28]); }

    static OeqColourSet of (const SkinPalette& palette) noexcept { return { palette.warm, palette.isLight() }; }
};
} // namespace OMBRIX::UI
