/*
    SkinPalette: every colour the editor's custom drawing uses, grouped by the
    part of the interface that draws with it. A theme's skin is derived from
    its base palette (SkinDerivation, DedicatedDarkSkins, AlbinoSkin); before
    any derivation every section holds the built-in dark defaults below,
    which are built around the Black theme's background #ff12141a, its accent
    #ffd86a00 and the trace blue #ff20a0e0.

    The record is a plain value: each look-and-feel holds one, consumers copy
    it whole when the theme changes. A skin is light when surface.tone is 1;
    readers test that at each use.
*/
#pragma once

#include "ui/presetbrowser/AccentColourSet.h"

#include <array>

namespace OMBRIX::UI
{
/** An indexed colour list of a section, index 0 first. */
template <size_t N>
using ColourList = std::array<juce::Colour, N>;

/** A section that is one indexed colour list; indexing reads and writes its entries. */
template <size_t N>
struct IndexedColours
{
    ColourList<N> colours {};

    juce::Colour& operator[] (size_t i) noexcept { return colours[i]; }
    const juce::Colour& operator[] (size_t i) const noexcept { return colours[i]; }
    static constexpr size_t size() noexcept { return N; }
};

//==============================================================================
/** The editor's main surfaces and the light/dark tone. */
struct SurfaceColours
{
    juce::Colour background { 0xff12141a };
    juce::Colour panel { 0xff161920 };
    juce::Colour panelRaised { 0xff1b1f27 };
    juce::Colour backgroundDeep { 0xff0f1117 };
    juce::Colour hairline { 0x1affffff };
    juce::Colour outline { 0x80d86a00 };
    juce::Colour textStrong { 0xdbffffff };
    juce::Colour textSoft { 0x85ffffff };
    juce::Colour shadow { 0xff050607 };
    juce::Colour sheenStrong { 0x24ffffff };
    juce::Colour sheen { 0x1affffff };
    juce::Colour sheenFaint { 0x12ffffff };
    juce::Colour shade { 0x70000000 };
    int tone = 0; ///< 1 for the light skin, 0 for dark ones; readers compare with 1
};

/** List and selection colours. */
struct ListColours
{
    juce::Colour background { 0xff12141a };
    juce::Colour text { 0xe6d86a00 };
    juce::Colour textDim { 0x80d86a00 };
    juce::Colour highlight { 0xffd86a00 };
    juce::Colour control { 0xff242629 };
};

/** Popup-menu colours; the first four become JUCE's popup-menu colour ids. */
struct MenuColours
{
    juce::Colour background { 0xff111317 };
    juce::Colour highlightedBackground { 0x2ed86a00 };
    juce::Colour text { 0xd9d86a00 };
    juce::Colour highlightedText { 0xffffffff };
    juce::Colour separator { 0x1affffff };
    juce::Colour headerText { 0xd9d86a00 };
    juce::Colour accent { 0xffd86a00 };
};

/** Control bodies, thumbs, label text and text fields. */
struct ControlColours
{
    juce::Colour fill { 0xff242629 };
    juce::Colour outline { 0x80d86a00 };
    juce::Colour shadow { 0x59000000 };
    juce::Colour thumb { 0xffd86a00 };
    juce::Colour text { 0xd9d86a00 };
    juce::Colour textSecondary { 0xa6d86a00 };
    juce::Colour textTertiary { 0x6bd86a00 };
    juce::Colour fieldBackground { 0xff1a1c22 };
    juce::Colour fieldOutline { 0x59d86a00 };
    juce::Colour fillAlt { 0xff242629 };
    juce::Colour accentWash { 0x38d86a00 };
    juce::Colour accent { 0xffd86a00 };
};

/** A visualiser's palette (the oscillator mandala's, and the base of several others). */
struct VisualizerPalette
{
    int style = 0; ///< 1 marks the light plot area of the light skin's scope
    juce::Colour background { 0xff151820 };
    juce::Colour backgroundDeep { 0xff090b10 };
    juce::Colour frame { 0x73d86a00 };
    juce::Colour grid { 0x1affffff };
    juce::Colour backgroundDeepest { 0xff0d0e12 };
    juce::Colour fillTop { 0xff081b2e };
    juce::Colour fillBottom { 0xff06111d };
    juce::Colour gridMajor { 0x29ffffff };
    juce::Colour gridMinor { 0x14ffffff };
    juce::Colour traceGlow { 0x4c20a0e0 };
    juce::Colour traceWash { 0x0d20a0e0 };
    juce::Colour traceFill { 0x4020a0e0 };
    juce::Colour trace { 0xff20a0e0 };
    juce::Colour marker { 0xffff00ff };
    juce::Colour traceAlt { 0xff60c0ff };
    juce::Colour traceAltWash { 0x1f60c0ff };
    juce::Colour traceAltFill { 0x3360c0ff };
    juce::Colour shadow { 0x66000000 };
    juce::Colour highlight { 0xffffffff };
    juce::Colour text { 0xd9d86a00 };
};

/** The default visualiser palette; it takes no theme. */
inline VisualizerPalette buildVisualizerPalette()
{
    return {};
}

/** A second visualiser palette with eight further colours. */
struct ScopeColours
{
    ScopeColours();

    VisualizerPalette base;
    ColourList<8> extra;
};

/** 48 further colours of the deck views. */
struct DeckColours : IndexedColours<48>
{
    DeckColours();
};

/** Colours of the wavetable atlas and the waveform displays (light skins read 2, 3, 6, 7). */
struct WaveColours : IndexedColours<12>
{
    WaveColours();
};

/** The Forge page's palette; the page builds its own standalone default from it. */
struct ForgePagePalette
{
    ForgePagePalette();

    SurfaceColours surface;
    ControlColours controls;
    VisualizerPalette visualizer;
    ColourList<5> padColours;
    std::array<AccentColourSet, 4> parents {}; ///< one per Forge parent
    ColourList<23> extra;
};

/** A second surface set with 31 further panel colours. */
struct PanelColours
{
    PanelColours();

    SurfaceColours surface;
    ColourList<31> extra;
};

/** 29 strip colours; the master strip and the knobs read them as their knob colours. */
struct StripColours : IndexedColours<29>
{
    StripColours();
};

/** 9 tab colours. */
struct TabColours : IndexedColours<9>
{
    TabColours();
};

/** 77 neutral surfaces with amber accents. */
struct WarmColours : IndexedColours<77>
{
    WarmColours();
};

/** 21 colours around the cyan #ff00e0ff; the on-screen keyboard reads them as its colours. */
struct GlowColours : IndexedColours<21>
{
    GlowColours();
};

/** Graph surfaces, grid, the two curve colours and their line widths. */
struct GraphColours
{
    juce::Colour background { 0xff12141a };
    juce::Colour backgroundDeep { 0xff0f1117 };
    juce::Colour grid { 0x1affffff };
    juce::Colour gridFaint { 0x0dffffff };
    juce::Colour lineGlow { 0x29d05c00 };
    juce::Colour lineWash { 0x12d05c00 };
    juce::Colour lineFill { 0x24d05c00 };
    juce::Colour secondaryLine { 0xff20a0e0 };
    juce::Colour primaryLine { 0xffd05c00 };
    juce::Colour label { 0xb8ffffff };
    juce::Colour labelStrong { 0xe6ffffff };
    juce::Colour shadow { 0x5c000000 };
    float lineWidth = 1.0f;          ///< primary curve width in pixels
    float secondaryLineWidth = 1.0f; ///< secondary curve width in pixels
};

/** 10 colours of input fields. */
struct InputColours : IndexedColours<10>
{
    InputColours();
};

/** The panel chrome: a visualiser palette and 55 further fields, of which entry 23 is a
    float (extraLevel) and the rest colours. The process-wide chrome palette is a copy. */
struct PanelChromePalette
{
    PanelChromePalette();

    VisualizerPalette base;
    /** Entry 23 of this list is unused: that position holds the float extraLevel. */
    ColourList<55> extra;
    float extraLevel = 1.0f; ///< the float at entry 23 of the extra list

    juce::Colour chromeBase() const { return extra[0]; }
    juce::Colour chromePanelLower() const { return extra[1]; }
    juce::Colour chromeButtonMid() const { return extra[3]; }
    juce::Colour chromeButtonTop() const { return extra[4]; }
    juce::Colour chromePanelMid() const { return extra[6]; }
    juce::Colour chromePanelTop() const { return extra[7]; }
};

/** A glass set: a background, a shadow and four opacity levels (0..1). */
struct GlassColours
{
    juce::Colour background { 0xff12141a };
    juce::Colour shadow { 0x59000000 };
    float level1 = 0.0f;
    float level2 = 0.85f;
    float level3 = 0.25f;
    float level4 = 0.45f;
};

/** The compass visualiser's colours. */
struct CompassColours
{
    juce::Colour primary { 0xff20a0e0 };
    juce::Colour primaryLight { 0xff59b8e8 }; ///< the primary brightened by 0.35
    juce::Colour needle { 0xffffffff };
    juce::Colour secondary { 0xffff8c00 };
};

/** Status colours. */
struct StatusColours
{
    juce::Colour ok { 0xff45d483 };
    juce::Colour warning { 0xffffc857 };
    juce::Colour error { 0xffff5b5b };
    juce::Colour info { 0xff20a0e0 };
    juce::Colour neutral { 0x52ffffff };
    juce::Colour text { 0xd9d86a00 };
};

/** 19 further colours. */
struct MiscColours : IndexedColours<19>
{
    MiscColours();
};

/** The arpeggiator page's 26 colours, in the order of its palette (base first, ink last). A skin
    built around the Black theme's own backgrounds keeps them; others derive them from their surfaces. */
struct ArpColours : IndexedColours<26>
{
    ArpColours();
};

//==============================================================================
/** The whole skin. Default construction gives the built-in dark defaults. */
struct SkinPalette
{
    SurfaceColours surface;
    ListColours list;
    MenuColours menu;
    ControlColours controls;
    VisualizerPalette visualizer;
    ScopeColours scope;
    DeckColours deck;
    AccentColourSet accents;
    WaveColours wave;
    ForgePagePalette forge;
    PanelColours panels;
    StripColours strip;
    TabColours tabs;
    WarmColours warm;
    bool glowOnLight = false; ///< set only by the light skin
    GlowColours glow;
    GraphColours graph;
    InputColours inputs;
    PanelChromePalette chrome;
    GlassColours glass1;
    GlassColours glass2;
    GlassColours glass3;
    GlassColours glass4;
    CompassColours compass;
    StatusColours status;
    MiscColours misc;
    ArpColours arpColours;

    /** True for the light skin (surface.tone is 1). */
    bool isLight() const noexcept { return surface.tone == 1; }
};
} // namespace OMBRIX::UI
