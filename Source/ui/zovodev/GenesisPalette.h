/*
    GenesisPalette: the theme colours the Zovodev panels draw with, named by
    their use there and read once per paint from the skin that governs the
    panel, so both panes and their buttons follow the editor's theme. The
    fixed tones (cyan for actions and focus, orange for the current sound
    and emphasis, red for danger, the failure red) do not follow the theme.
*/
#pragma once

#include "ui/common/ColourHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace ombrix::intent
{
struct GenesisPalette
{
    juce::Colour surfaceRaised; ///< header band of the medium pane
    juce::Colour surfaceDeep;   ///< middle stop of a panel background, notice cards
    juce::Colour hairline;      ///< outlines
    juce::Colour sheen;         ///< inner outlines and top highlight lines
    juce::Colour shadow;        ///< button and drop shadows
    juce::Colour buttonFace;    ///< top of a button face
    juce::Colour panelTop;      ///< top of panel and well gradients, emblem fill
    juce::Colour panelBottom;   ///< bottom of panel, well and button gradients
    juce::Colour textBright;    ///< titles, active button text
    juce::Colour textDim;       ///< mode line, idle button text, neutral button tone
    juce::Colour divider;       ///< accent rules and emblem strokes
    juce::Colour hoverTint;     ///< button face on hover

    /** Every colour of the palette, for a key of what a drawing reads. */
    std::array<juce::Colour, 12> all() const
    {
        return { surfaceRaised, surfaceDeep, hairline, sheen, shadow, buttonFace, panelTop, panelBottom, textBright, textDim, divider, hoverTint };
    }

    /** The palette of the skin governing the component (the default skin when none does). */
    static GenesisPalette of (const juce::Component* component);

    /** The text colour, or the nearest shade of its hue that reads at the ratio wherever it lands
        on the panel's background (any stop of its gradient), seen through a fill laid over it. */
    juce::Colour readableOnPanel (juce::Colour text, juce::Colour fill = juce::Colours::transparentBlack,
                                  float ratio = OMBRIX::UI::kReadableContrast) const;
};

namespace genesis_tones
{
inline const juce::Colour cyan = juce::Colour::fromFloatRGBA (0.08f, 0.78f, 0.9f, 1.0f);
inline const juce::Colour orange = juce::Colour::fromFloatRGBA (1.0f, 0.42f, 0.08f, 1.0f);
inline const juce::Colour danger = juce::Colour::fromFloatRGBA (1.0f, 0.18f, 0.1f, 1.0f);
inline const juce::Colour failure { 0xffff4535 };
inline const juce::Colour lightText = juce::Colour::fromFloatRGBA (0.86f, 0.92f, 0.96f, 1.0f);
inline const juce::Colour mutedText = juce::Colour::fromFloatRGBA (0.48f, 0.57f, 0.62f, 1.0f);
} // namespace genesis_tones

/** The colour with its own alpha multiplied by the factor (clamped to 0..1). */
inline juce::Colour alphaTimes (juce::Colour c, float factor)
{
    return c.withAlpha (juce::jlimit (0.0f, 1.0f, c.getFloatAlpha() * factor));
}

/** The colour with its alpha replaced by the byte. */
inline juce::Colour alphaSet (juce::Colour c, int alpha)
{
    return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, alpha));
}
} // namespace ombrix::intent
