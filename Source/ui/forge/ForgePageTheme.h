/*
    How the Forge page follows the editor's theme. A theme whose Forge
    section asks for dedicated styling (its style mode, surface.tone, is 1)
    gives the page a palette derived from that section; any other theme
    leaves the page on its own default palette, and its controls on their
    look-and-feel's colours.

    Pure functions of the skin and the palette; the page applies them.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"
#include "ui/visualisers/MandalaVisualizer.h"

namespace OMBRIX::UI
{
/** True when the palette asks for dedicated styling (style mode 1). */
bool isForgePaletteThemed (const ForgePagePalette& palette) noexcept;

/** The page's palette under the skin: its Forge section with the control and status colours (the last 23)
    taken from the section's own surface and control colours when it asks for dedicated styling, else the
    page's default palette. */
ForgePagePalette forgePagePaletteForSkin (const SkinPalette& skin);

/** A parent mandala's colour under a themed skin: two thirds as bright, saturation × 1.72 (at most 1),
    alpha as given (0.96 gives 245). */
juce::Colour deriveMandalaAccent (juce::Colour colour, float alpha);

/** The shape parameters of a parent mandala under a themed skin, for its two derived colours. */
MandalaShapeParameters forgeParentShapeParameters (juce::Colour primary, juce::Colour secondary, const SkinPalette& skin,
                                                   const ForgePagePalette& palette);

/** The send status line's colours. */
struct ForgeStatusColours
{
    juce::Colour background, text, resetText;
};

/** The colours of status 0 Idle (and any unknown value), 1 Sending, 2 Applied, 3 Send failed, 4 Resetting. */
ForgeStatusColours forgeStatusColours (int status, const SkinPalette& skin, const ForgePagePalette& palette);
} // namespace OMBRIX::UI
