/*
    BrowserPalette: the small colour set the preset browser paints with.
    Dark skins all share fixed dark defaults; a light skin rebuilds the set
    from its own surfaces and controls. Each browser overlay holds its own
    palette in its BrowserLookAndFeel, so two editors in two themes each
    paint their own browser.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"

namespace ombrix
{
struct BrowserPalette
{
    juce::Colour scrim { 0xa8000000 }; ///< behind the whole browser
    juce::Colour panel { 0xfb0a1016 }; ///< raised panes and list backgrounds
    juce::Colour panelBorder { 0xff1f2b37 };
    juce::Colour accent { 0xff3fc6f2 }; ///< selection and focus
    juce::Colour accentSoft { 0x293fc6f2 };
    juce::Colour text { 0xffe9eef3 };
    juce::Colour textDim { 0xff97a4b0 };
    juce::Colour dimLine { 0x14ffffff };
    juce::Colour shadow { 0x99000000 };
    juce::Colour surface { 0xff0d141b }; ///< flat panes
    juce::Colour surfaceBorder { 0xff18232e };
    juce::Colour controlFill { 0xff121b24 }; ///< chips and outline buttons
    juce::Colour sheen { 0x0bffffff };
    juce::Colour warm { 0xffff8c1a }; ///< the orange highlights
    juce::Colour warmSoft { 0x24ff8c1a };
    juce::Colour textMuted { 0xff5f6c78 };
    bool isLight = false;
};

/** The dark defaults. */
BrowserPalette makeDefaultBrowserPalette();

/** The palette for an editor skin: the defaults for a dark skin, else built from the light
    surface set (the alternate one first). */
BrowserPalette deriveBrowserPalette (const OMBRIX::UI::SkinPalette& skin);

/** The skin of the registry's first theme, built once: the fallback when no editor look is found. */
const OMBRIX::UI::SkinPalette& defaultBrowserSkinPalette();
} // namespace ombrix
