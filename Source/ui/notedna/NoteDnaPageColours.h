/*
    The colour roles the Note DNA page draws with: the surface and chrome
    colours of the theme's skin, and five fixed colours of its own (gold for
    selection and WRITE, amber for REL locks and dormant states, blue for
    notes with locks and notices, red for errors and legacy locks, green for
    an active lamp). With the small colour operations its drawing is written
    in: scaling a colour's alpha, replacing it, and picking the light skin's
    alternative.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"

namespace OMBRIX::UI
{
struct NoteDnaPageColours
{
    static constexpr juce::uint32 goldArgb = 0xffffc75c;
    static constexpr juce::uint32 amberArgb = 0xfff2ac40;
    static constexpr juce::uint32 blueArgb = 0xff23b8e3;
    static constexpr juce::uint32 redArgb = 0xffee5d52;
    static constexpr juce::uint32 greenArgb = 0xff28e1aa;

    static NoteDnaPageColours fromSkin (const SkinPalette& skin);

    /** The dark skin's value, or the light skin's when this is the light skin. */
    float pick (float dark, float lightValue) const noexcept { return light ? lightValue : dark; }

    juce::Colour surface1, surface2, surface3, surface4, sheen, whiteText, softWhite, line1, line2, line3, overlay;
    juce::Colour chromeFace, chromeAccent, chromeShade, chromeText, chromeTextSoft, chromeTextMuted, chromeHighlight, raisedFace;
    juce::Colour gold { goldArgb }, amber { amberArgb }, blue { blueArgb }, red { redArgb }, green { greenArgb };
    bool light = false;
};

/** The colour with its own alpha multiplied by f, limited to 0..1. */
juce::Colour scaledAlpha (juce::Colour colour, float f);

/** The colour with its alpha replaced: a fraction 0..1. */
juce::Colour withAlphaOf (juce::Colour colour, float alpha);
} // namespace OMBRIX::UI
