/*
    The names the editor's shell, header, keyboard and master strip use for
    skin fields, mapped in this one place onto the SkinPalette record (whose
    own field names are the ones every derivation writes). The keyboard's
    colours are the skin's glow list and the knob colours its strip list;
    the header reads surface, list, menu, controls and visualiser fields
    under names of its own.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"

namespace OMBRIX::UI
{
/** The on-screen keyboard's 21 colours. */
using KeyboardColours = GlowColours;

/** The 29 knob colours of the master strip and the macro orbs. */
using KnobColours = StripColours;

/** The master strip's own chrome colours, taken from its knob colours. */
struct MasterStripColours
{
    explicit MasterStripColours (const SkinPalette& skin)
        : border (skin.strip[16]),
          stripLine (skin.strip[2]),
          macrosText (skin.strip[12]),
          macrosTextHover (skin.strip[13]),
          shieldIdle (skin.strip[12]),
          shieldHover (skin.strip[13]),
          shieldClosed (skin.strip[8]),
          productWord (skin.strip[22])
    {
    }

    juce::Colour border, stripLine, macrosText, macrosTextHover, shieldIdle, shieldHover, shieldClosed, productWord;
};

/** The popup menus' accent bar and tick colours, as the header and the master strip draw them. */
inline juce::Colour menuAccentBarColour (const SkinPalette& skin) { return skin.controls.accentWash; }
inline juce::Colour menuTickColour (const SkinPalette& skin) { return skin.controls.accent; }

/** Roles of the keyboard colours, by index. */
namespace KeyboardColour
{
enum : size_t
{
    background = 0,
    gridLine = 1,
    topEdge = 2,
    whiteKey = 3,
    blackKey = 4,
    pressLight = 5,
    whiteKeyOutOfScale = 7,
    blackKeyOutOfScale = 8,
    blackKeyShadow = 9,
    blackKeyEdge = 10,
    triggerLight = 11,
    activityLight = 12,
    stripLit = 13,
    stripBackground = 14,
    stripOutline = 15,
    stripUnlit = 16,
    stripHandleHalo = 17,
    labelText = 18,
    rootMark = 19
};
} // namespace KeyboardColour

/** The header's view of a skin, under the header's names. */
struct HeaderSkinColours
{
    explicit HeaderSkinColours (const SkinPalette& skin)
        : surfacePanel (skin.surface.panel),
          surfaceRaised (skin.surface.panelRaised),
          surfaceDeep (skin.surface.backgroundDeep),
          textPrimary (skin.surface.textStrong),
          textSecondary (skin.surface.textSoft),
          sheen (skin.surface.sheenFaint),
          shade (skin.surface.shade),
          lightSkin (skin.isLight()),
          controlBase (skin.list.background),
          navTextOn (skin.list.text),
          navTextOff (skin.list.textDim),
          accentColour (skin.list.highlight),
          menuBackground (skin.menu.background),
          menuHighlight (skin.menu.highlightedBackground),
          menuText (skin.menu.text),
          menuHighlightedText (skin.menu.highlightedText),
          buttonText (skin.controls.text),
          buttonTextDim (skin.controls.textSecondary),
          menuAccentBar (skin.controls.accentWash),
          menuTick (skin.controls.accent),
          plateTop (skin.visualizer.background),
          plateBottom (skin.visualizer.backgroundDeep),
          fieldRing (skin.visualizer.frame),
          fieldScanline (skin.visualizer.grid),
          lcdTop (skin.visualizer.fillTop),
          lcdBottom (skin.visualizer.fillBottom),
          lcdGlow (skin.visualizer.trace),
          lcdTextHover (skin.visualizer.highlight),
          lcdText (skin.visualizer.text),
          modeAccent (skin.accents.primary)
    {
    }

    juce::Colour surfacePanel, surfaceRaised, surfaceDeep, textPrimary, textSecondary, sheen, shade;
    bool lightSkin;
    juce::Colour controlBase, navTextOn, navTextOff, accentColour;
    juce::Colour menuBackground, menuHighlight, menuText, menuHighlightedText;
    juce::Colour buttonText, buttonTextDim, menuAccentBar, menuTick;
    juce::Colour plateTop, plateBottom, fieldRing, fieldScanline, lcdTop, lcdBottom, lcdGlow, lcdTextHover, lcdText;
    juce::Colour modeAccent;
};
} // namespace OMBRIX::UI
