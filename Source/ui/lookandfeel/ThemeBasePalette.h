/*
    ThemeBasePalette: the 26 colours from which a theme's whole look is
    derived. Each theme registry entry carries one; the shared look-and-feel
    maps some roles straight onto JUCE colour ids and the skin derivation
    turns them into the several hundred colours of a SkinPalette.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
/** The base theme number, also the index of the theme's base palette. 2 is a legacy
    number that every lookup reads as 0; no registry entry carries it. */
enum class ThemeID : int
{
    black = 0,
    classic = 1,
    legacyBlack = 2,
    blackAndGold = 3,
    arcticIon = 4,
    nocturneAmethyst = 5,
    pro = 6,
    cobalt = 7,
    albino = 8
};

/** The 26 base colours of a theme, in their fixed role order. A plain value; default
    construction leaves every role transparent black. */
struct ThemeBasePalette
{
    juce::Colour accent;              ///< thumbs, outlines, glows; combo and text-box outlines of dark skins
    juce::Colour background;          ///< window background, base of every surface
    juce::Colour panel;               ///< raised panel surface
    juce::Colour control;             ///< body of controls
    juce::Colour fieldBackground;     ///< background of text boxes and editors
    juce::Colour text;                ///< primary text
    juce::Colour titleText;           ///< group titles
    juce::Colour outline;             ///< group outlines, outline fields of the skin
    juce::Colour thumb;               ///< slider thumbs
    juce::Colour accentBright;        ///< a hotter variant of the accent
    juce::Colour overlayFaint;        ///< a faint wash over surfaces
    juce::Colour highlight;           ///< a second, lighter highlight
    juce::Colour glow;                ///< soft glow around the accent
    juce::Colour textSecondary;       ///< secondary text
    juce::Colour textMuted;           ///< muted text
    juce::Colour secondaryAccent;     ///< strong secondary accent
    juce::Colour secondaryAccentSoft; ///< soft secondary accent
    juce::Colour accentAlt;           ///< the cool counterpart of the accent
    juce::Colour alert;               ///< alert colour
    juce::Colour textDim;             ///< dim text
    juce::Colour separator;           ///< separators
    juce::Colour accentLight;         ///< a light tint of the accent
    juce::Colour series1;             ///< first series colour (seeds Forge parent 1)
    juce::Colour series2;             ///< second series colour
    juce::Colour series3;             ///< third series colour
    juce::Colour series4;             ///< fourth series colour
};

/** The base palette of a theme number. Never fails: 2 and every number other than
    1 and 3 to 8 give the palette of 0 (Ombrix Black). */
ThemeBasePalette buildThemeBasePalette (ThemeID id);
} // namespace OMBRIX::UI
