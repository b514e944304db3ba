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

/** The modulation source bar's colours ("dock" colours), which live in the second surface set's
    extra list: after the page's own three (0..2) come the bar's gradient top (3), its top edge (4),
    caption (5), the idle button fill (6), the button accent (8) and the gradient bottom (9). The
    bar reads them under every skin. */
struct SourceDockColours
{
    explicit SourceDockColours (const SkinPalette& skin)
        : dockGradientTop (skin.panels.extra[3]),
          dockEdge (skin.panels.extra[4]),
          dockLabel (skin.panels.extra[5]),
          dockIdleFill (skin.panels.extra[6]),
          dockAccent (skin.panels.extra[8]),
          dockGradientBottom (skin.panels.extra[9])
    {
    }

    juce::Colour dockGradientTop, dockEdge, dockLabel, dockIdleFill, dockAccent, dockGradientBottom;
};

/** The surface colours the destination orb clusters take from a skin that supplies its own
    (the light skin, whose surface tone is 1); other skins keep the clusters' built-in shades. */
struct ClusterSurfaceColours
{
    explicit ClusterSurfaceColours (const SkinPalette& skin)
        : useSurfaceColours (skin.surface.tone),
          surfaceShadow (skin.surface.shadow),
          surfaceOutline (skin.surface.sheenStrong),
          surfaceTextMuted (skin.surface.textSoft),
          surfaceFaint (skin.surface.sheen)
    {
    }

    int useSurfaceColours; ///< 1 when the colours below are to be used
    juce::Colour surfaceShadow, surfaceOutline, surfaceTextMuted, surfaceFaint;
};
} // namespace OMBRIX::UI
