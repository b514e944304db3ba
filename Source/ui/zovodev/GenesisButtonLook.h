/*
    The look the Zovodev buttons share: a soft rounded face with a shadow,
    an accent underline while selected or hovered, and one of ten line icons
    drawn above the text, alone, or no icon at all. The mini panel's rail
    buttons and the medium pane's buttons differ only in a few numbers,
    which ButtonLook carries, so both draw through one painter.
*/
#pragma once

#include "ui/zovodev/GenesisPalette.h"

namespace ombrix::intent
{
/** The ten icons: 1 Create, 2 Transform, 3 Library Seed, 4 Generate, 5 Idea, 6 restore,
    7 details, 8 accept, 9 save, 10 close. */
enum class IconSet
{
    rail,    ///< the mini panel's thinner strokes
    material ///< the medium pane's
};

/** Draws icon 1..10 in the colour; nothing for empty bounds or another number. */
void drawGenesisIcon (juce::Graphics& g, juce::Rectangle<float> bounds, int iconId, juce::Colour colour, IconSet set);

/** The numbers in which the two button kinds differ. */
struct ButtonLook
{
    IconSet icons;
    float disabledOpacity;
    float shadowY;
    float underlineGlowInset, underlineGlowHeight, underlineGlowCorner;
    float underlineLineInset, underlineLineHeight, underlineLineCorner;
    float iconOnlyInset;
    float iconMin, iconMax, iconTop;
    float iconTextGap, iconTextBottom; ///< text starts round(z + gap) and ends above the bottom
    float dimTextAlpha;
    float squeezeWithIcon, squeezeTextOnly;
    float textOnlyInsetX;
};

extern const ButtonLook railButtonLook;
extern const ButtonLook materialButtonLook;

/** How a button's content is laid out. */
enum class ButtonContent
{
    textOnly,
    iconAboveText,
    iconOnly
};

/** Font height of the button text for a button of height h (fh = h - 1). */
float genesisButtonTextHeight (const ButtonLook& look, ButtonContent content, int height);

/** What one button paint needs besides the button's own state. */
struct ButtonFace
{
    juce::Colour accent;
    int iconId = 0;
    ButtonContent content = ButtonContent::textOnly;
    bool selected = false; ///< active or toggled on
    juce::Colour under;    ///< what the panel lays between its background and the button (a veil), if anything
};

/** Paints the button's face and content into its bounds; opacity follows its enabled state. */
void paintGenesisButton (juce::Graphics& g, juce::Button& button, const ButtonLook& look, const ButtonFace& face,
                         bool highlighted, bool down);
} // namespace ombrix::intent
