/*
    RdPalette: the R&D page's 47 colours. Every dark skin gives the same
    fixed table, with the orange accent #ffde7a00 and the cyan DNA colour
    #ff70d7ff; a light skin gives colours taken from the skin, so the page
    reads as part of the light theme.

    Also here: whether a skin is light for this page, the skin a component
    is drawn with, and a small digest that tells two skins apart so the
    page hands a new skin to its visualisers only when it changed.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace OMBRIX::UI
{
struct RdPalette
{
    juce::Colour pageTop { 0xff080b10 };
    juce::Colour pageBottom { 0xff030507 };
    juce::Colour gridLine { 0x06ffffff };
    juce::Colour cardTop { 0xff11151a };
    juce::Colour cardBottom { 0xff070b0f };
    juce::Colour cardBorder { 0x0fffffff };
    juce::Colour cardShadow { 0x52000000 };
    juce::Colour wellTop { 0xff06080b };
    juce::Colour wellBottom { 0xff06080b };
    juce::Colour wellBorder { 0xbf000000 };
    juce::Colour stripFill { 0xff0a0e13 };
    juce::Colour stripBorder { 0xb8000000 };
    juce::Colour stripDivider { 0x0bffffff };
    juce::Colour titleText { 0xffe0e6ee };
    juce::Colour captionText { 0xff919ba6 };
    juce::Colour secondaryText { 0xff8a949f };
    juce::Colour buttonFill { 0xff0b0f14 };
    juce::Colour buttonActiveFill { 0xff161009 };
    juce::Colour buttonFlashFill { 0xff30200a };
    juce::Colour buttonDormantFill { 0xff090b0d };
    juce::Colour buttonText { 0xff8c96a0 };
    juce::Colour buttonActiveText { 0xffde7a00 };
    juce::Colour accentButtonFill { 0xff161009 };
    juce::Colour accentButtonText { 0xffde7a00 };
    juce::Colour dormantText { 0xff4b535c };
    juce::Colour dnaActiveText { 0xff70d7ff };
    juce::Colour comboFill { 0xff090c11 };
    juce::Colour comboOutline { 0x0dffffff };
    juce::Colour comboSeparator { 0x52de7a00 };
    juce::Colour comboText { 0xffd3d9e0 };
    juce::Colour comboArrow { 0xffde7a00 };
    juce::Colour comboArrowZone { 0x38000000 };
    juce::Colour menuFill { 0xff111317 };
    juce::Colour menuText { 0xffe0e6ee };
    juce::Colour menuDisabledText { 0x99e0e6ee };
    juce::Colour menuHighlightFill { 0x33ff8c00 };
    juce::Colour menuHighlightText { 0xffe0e6ee };
    juce::Colour menuOutline { 0x1affffff };
    juce::Colour menuAccent { 0xffde7a00 };
    juce::Colour knobTrack { 0x94000000 };
    juce::Colour knobValue { 0xffde7a00 };
    juce::Colour knobShadow { 0xb2000000 };
    juce::Colour knobTop { 0xff161c24 };
    juce::Colour knobBottom { 0xff090d12 };
    juce::Colour knobRim { 0x0affffff };
    juce::Colour knobInnerRim { 0xa8000000 };
    juce::Colour knobPointer { 0xffff9c1a };
};

/** True when either surface block of the skin is marked light. */
bool isRdLightSkin (const SkinPalette& skin) noexcept;

/** The fixed dark table for a dark skin; colours of the skin for a light one. */
RdPalette buildRdPalette (const SkinPalette& skin);

/** The skin of the nearest themed look up the component's parents (the first theme's skin when none). */
const SkinPalette& findSkinPaletteForComponent (const juce::Component* component);

/** A digest of the skin's light flag, surface backgrounds and visualiser colours; only for comparing skins. */
std::uint64_t skinPaletteHash (const SkinPalette& skin) noexcept;
} // namespace OMBRIX::UI
