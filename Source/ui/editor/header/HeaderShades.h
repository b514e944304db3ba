/*
    The colour arithmetic of the header's drawing: its skin colours under
    the header's names, the raised and sunken faces derived from them, and
    the selection accent (the mode accent on light skins).
*/
#pragma once

#include "ui/lookandfeel/SkinPaletteNames.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::UI
{
/** The colour with its alpha multiplied by k, rounded and capped at 255. */
inline juce::Colour scaledAlpha (juce::Colour colour, float k)
{
    return colour.withAlpha ((juce::uint8) std::clamp ((int) std::lround (colour.getAlpha() * k), 0, 255));
}

/** Linear interpolation of all four channels by t towards the other colour. */
inline juce::Colour lerpColour (juce::Colour from, juce::Colour to, float t)
{
    const auto mix = [t] (juce::uint8 a, juce::uint8 b)
    { return (juce::uint8) std::clamp ((int) std::lround (a + (b - a) * t), 0, 255); };
    return juce::Colour (mix (from.getRed(), to.getRed()), mix (from.getGreen(), to.getGreen()),
                         mix (from.getBlue(), to.getBlue()), mix (from.getAlpha(), to.getAlpha()));
}

struct HeaderShades
{
    explicit HeaderShades (const SkinPalette& palette)
        : skin (palette),
          light (skin.lightSkin),
          raised (light ? skin.controlBase : skin.controlBase.brighter (0.06f)),
          sunken (light ? skin.surfacePanel : skin.controlBase.darker (0.18f)),
          selectAccent (light ? skin.modeAccent : skin.accentColour)
    {
    }

    juce::Colour raisedBy (float a) const { return light ? scaledAlpha (skin.surfaceRaised, 0.96f) : raised.brighter (a); }
    juce::Colour sunkenBy (float a) const { return light ? skin.surfacePanel : sunken.darker (a); }

    /** The top and bottom of the navigation well's gradient. */
    juce::Colour navWellTop() const { return light ? skin.surfaceRaised : raised.brighter (0.03f); }
    juce::Colour navWellBottom() const { return light ? skin.surfacePanel : sunken.darker (0.05f); }

    HeaderSkinColours skin;
    bool light;
    juce::Colour raised, sunken, selectAccent;
};
} // namespace OMBRIX::UI
