/*
    OeqColourSet: the six-band EQ's 77 colours (the skin palette's warm
    section, colour n at index n) with the skin's light flag, copied whole
    by the EQ panel, its graph, its look and its knob at each paint.
*/
#pragma once

#include "ui/lookandfeel/ColourAlpha.h"
#include "ui/lookandfeel/SkinPalette.h"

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

    static OeqColourSet of (const SkinPalette& palette) noexcept { return { palette.warm, palette.isLight() }; }
};
} // namespace OMBRIX::UI
