/*
 * Builds the complete palettes of four dark skins from short sets of hand-picked colours. Each
 * skin has a function that fills one set of literals, and a single builder turns any such set into
 * a SkinPalette by copying some groups whole and deriving the rest from them. The public functions
 * at the end pair the two and pass on the base palette, which supplies the Forge series colours
 * and is handed to the strip and misc derivations. The builder works in order: later groups read
 * the surface, list, control and visualizer colours set first.
 */
#include "ui/lookandfeel/DedicatedDarkSkins.h"

#include "ui/lookandfeel/SkinDerivation.h"

namespace OMBRIX::UI
{
namespace
{
/** The literal colours one dedicated skin writes; everything else follows from them. */
struct DarkSkinLiterals
{
    // Unlike the groups below, which are copied whole, the builder copies just these six fields. A
    // value written to another field of this group does not reach the finished palette.
    SurfaceColours surface; // background, panel, panelRaised, backgroundDeep, hairline, outline
    ListColours list;
    MenuColours menu;
    ControlColours controls;
    VisualizerPalette visualizer;
    // Also the starting point of the Forge pad colours and of the four Forge parents.
    AccentColourSet accents;
    CompassColours compass;
    StatusColours status; // ok and text; the others keep the defaults
    // Copied as one block into the scope's extra colours, so the positions here are the positions
    // there.
    ColourList<8> scopeExtra {};
    // The numbers are the slots of the palette's wave list. The slots between are filled by the
    // builder: 0 with a fixed colour, 4 and 6 with the list highlight, 8 with the trace.
    juce::Colour wave1, wave2, wave3, wave5, wave7, wave9, wave11;
    juce::Colour panelsExtra10, panelsExtra29;
    // Alphas run from 0 to 255, so 89 is about 35%. The same holds for the other alpha fields
    // here.
    int panelsShadeAlpha = 89; ///< alpha of the black at panels.extra 30
    int stripSheenAlpha = 15;  ///< alpha of the white at strip 2
    juce::Colour tabText;
    // The numbers are slots of the palette's glow list; the builder fills 1, 2, 10, 12, 16 and 20
    // itself from white and the thumb colour.
    juce::Colour glow0, glow3, glow4, glow7, glow8, glow13, glow14, glow17, glow18, glow19;
    juce::Colour misc6;
    int miscSheenAlpha = 20; ///< alpha of the white at misc 8
    // Three steps of a separate surface ramp for the Forge page; the raised one also becomes the
    // fill of its controls.
    juce::Colour forgeBackground, forgePanel, forgeRaised;
    int forgePadWashAlpha = 46; ///< alpha of the accent at Forge pad colour 3
    // One set of levels for all four glass entries. A skin that does not assign it keeps these
    // values.
    std::array<float, 4> glassLevels { 0.0f, 0.85f, 0.25f, 0.45f };
};

// Built around a single accent, 38c7e6, which returns at many alphas. The literals do not refer to
// one another, so a new accent means changing each line that holds this RGB, here and in the wash
// and glow colours below.
DarkSkinLiterals arcticIonLiterals()
{
    DarkSkinLiterals t;
    t.surface.background = juce::Colour (0xff0e141a);
    t.surface.panel = juce::Colour (0xff161f28);
    t.surface.panelRaised = juce::Colour (0xff1e2a36);
    t.surface.backgroundDeep = juce::Colour (0xff0a0f14);
    t.surface.hairline = juce::Colour (0x1affffff);
    // Colours are written alpha first: 0x80 is 128 of 255, so this is the accent at about half
    // strength.
    t.surface.outline = juce::Colour (0x8038c7e6);
    t.list.background = juce::Colour (0xff0e141a);
    t.list.text = juce::Colour (0xff38c7e6);
    t.list.textDim = juce::Colour (0x80eaf2f6);
    t.list.highlight = juce::Colour (0xff38c7e6);
    t.list.control = juce::Colour (0xff161f28);
    t.menu.background = juce::Colour (0xff1a2530);
    // 0x2e is 46, the same alpha this skin uses for the accent wash and for the Forge pad wash.
    t.menu.highlightedBackground = juce::Colour (0x2e38c7e6);
    t.menu.text = juce::Colour (0xffeaf2f6);
    t.menu.highlightedText = juce::Colour (0xff38c7e6);
    t.menu.separator = juce::Colour (0x14ffffff);
    t.menu.headerText = juce::Colour (0xd938c7e6);
    t.menu.accent = juce::Colour (0xff38c7e6);
    t.controls.fill = juce::Colour (0xff1e2a36);
    t.controls.outline = juce::Colour (0x5938c7e6);
    t.controls.shadow = juce::Colour (0x59000000);
    t.controls.thumb = juce::Colour (0xff38c7e6);
    t.controls.text = juce::Colour (0xffeaf2f6);
    // The lesser texts are the main text colour at lower alphas, 0xa6 (about 65%) and 0x6b (about
    // 42%), so they blend with whatever ground they lie on.
    t.controls.textSecondary = juce::Colour (0xa6eaf2f6);
    t.controls.textTertiary = juce::Colour (0x6beaf2f6);
    t.controls.fieldBackground = juce::Colour (0xff0a0f14);
    t.controls.fieldOutline = juce::Colour (0x5938c7e6);
    t.controls.fillAlt = juce::Colour (0xff1e2a36);
    t.controls.accentWash = juce::Colour (0x2e38c7e6);
    t.controls.accent = juce::Colour (0xff38c7e6);
    t.visualizer.background = juce::Colour (0xff161f28);
    t.visualizer.backgroundDeep = juce::Colour (0xff090e13);
    t.visualizer.frame = juce::Colour (0x5938c7e6);
    t.visualizer.grid = juce::Colour (0x1affffff);
    t.visualizer.backgroundDeepest = juce::Colour (0xff0a0f14);
    t.visualizer.fillTop = juce::Colour (0xff0a1822);
    t.visualizer.fillBottom = juce::Colour (0xff060f16);
    // Major and minor lines differ only in alpha, 56 against 26 of 255, so the major ones stand
    // out on the same hue.
    t.visualizer.gridMajor = juce::Colour (0x3838c7e6);
    t.visualizer.gridMinor = juce::Colour (0x1a38c7e6);
    // Glow, wash and fill share the trace's RGB at alphas of 0x59, 0x0a and 0x47; change them
    // together with the trace or the halo takes another hue than the line.
    t.visualizer.traceGlow = juce::Colour (0x5938c7e6);
    t.visualizer.traceWash = juce::Colour (0x0a38c7e6);
    t.visualizer.traceFill = juce::Colour (0x4738c7e6);
    t.visualizer.trace = juce::Colour (0xff38c7e6);
    t.visualizer.marker = juce::Colour (0xff7fe3f5);
    // The second trace and its wash and fill form a set of their own, in the same RGB as the
    // secondary accent.
    t.visualizer.traceAlt = juce::Colour (0xff8ab0c8);
    t.visualizer.traceAltWash = juce::Colour (0x1a8ab0c8);
    t.visualizer.traceAltFill = juce::Colour (0x338ab0c8);
    t.visualizer.text = juce::Colour (0xe0eaf2f6);
    t.accents.primary = juce::Colour (0xff38c7e6);
    t.accents.secondary = juce::Colour (0xff8ab0c8);
    t.accents.light = juce::Colour (0xb3ffffff);
    t.accents.lightSoft = juce::Colour (0x4dffffff);
    t.accents.primaryHalf = juce::Colour (0x8038c7e6);
    t.accents.primaryGlow = juce::Colour (0x4738c7e6);
    t.accents.secondaryGlow = juce::Colour (0x388ab0c8);
    t.compass.primary = juce::Colour (0xff38c7e6);
    t.compass.primaryLight = juce::Colour (0xff7fe3f5);
    t.compass.secondary = juce::Colour (0xff38c7e6);
    t.status.ok = juce::Colour (0xff45d483);
    t.status.text = juce::Colour (0xd938c7e6);
    t.scopeExtra[0] = juce::Colour (0x8c38c7e6);
    // The RGB of entry 0 with an alpha of zero: fully transparent, yet still carrying the hue.
    t.scopeExtra[1] = juce::Colour (0x0038c7e6);
    t.scopeExtra[2] = juce::Colour (0xff161f28);
    t.scopeExtra[3] = juce::Colour (0xff0e141a);
    t.scopeExtra[4] = juce::Colour (0xff0c1a24);
    t.scopeExtra[5] = juce::Colour (0xff07121a);
    t.scopeExtra[6] = juce::Colour (0x591a7a92);
    t.scopeExtra[7] = juce::Colour (0x0fffffff);
    t.wave1 = juce::Colour (0xffff8c00);
    t.wave2 = juce::Colour (0xffff8c00);
    // The same colour that the builder fixes for wave slot 0, so these two slots match in this
    // skin.
    t.wave3 = juce::Colour (0xff1ca3f7);
    t.wave5 = juce::Colour (0xff8ab0c8);
    t.wave7 = juce::Colour (0xff20a0e0);
    t.wave9 = juce::Colour (0xffff8c00);
    t.wave11 = juce::Colour (0xff7fe3f5);
    t.panelsExtra10 = juce::Colour (0xff111a22);
    t.panelsExtra29 = juce::Colour (0x4d38c7e6);
    // Equal to the struct's default, as are the other three alphas set in this function; the glass
    // levels are not assigned and keep theirs too.
    t.panelsShadeAlpha = 89;
    t.stripSheenAlpha = 15;
    t.tabText = juce::Colour (0xffeaf2f6);
    // In this skin the same colour as the deep surface and as slot 14; nothing links the three, so
    // each must be edited by itself.
    t.glow0 = juce::Colour (0xff0a0f14);
    t.glow3 = juce::Colour (0xffdce6ec);
    t.glow4 = juce::Colour (0xff10161c);
    t.glow7 = juce::Colour (0xff090d11);
    t.glow8 = juce::Colour (0xff05080a);
    t.glow13 = juce::Colour (0xa638c7e6);
    t.glow14 = juce::Colour (0xff0a0f14);
    t.glow17 = juce::Colour (0x4738c7e6);
    t.glow18 = juce::Colour (0x99eaf2f6);
    t.glow19 = juce::Colour (0x6638c7e6);
    t.misc6 = juce::Colour (0x4038c7e6);
    t.miscSheenAlpha = 20;
    // Each Forge step is a little darker than the matching surface colour, here 0c1219 against
    // 0e141a.
    t.forgeBackground = juce::Colour (0xff0c1219);
    t.forgePanel = juce::Colour (0xff141d26);
    t.forgeRaised = juce::Colour (0xff1c2832);
    t.forgePadWashAlpha = 46;
    return t;
}

// Splits its colours between two hues: b36be0 for lists, menus, control accents and outlines,
// e6b45c for the main trace, the primary accent and the compass. Check which of the two a line
// follows before changing it.
DarkSkinLiterals nocturneAmethystLiterals()
{
    DarkSkinLiterals t;
    t.surface.background = juce::Colour (0xff15101d);
    t.surface.panel = juce::Colour (0xff1e1729);
    t.surface.panelRaised = juce::Colour (0xff281e36);
    t.surface.backgroundDeep = juce::Colour (0xff0f0b16);
    t.surface.hairline = juce::Colour (0x1affffff);
    t.surface.outline = juce::Colour (0x80b36be0);
    t.list.background = juce::Colour (0xff15101d);
    t.list.text = juce::Colour (0xffb36be0);
    t.list.textDim = juce::Colour (0x80f0eaf6);
    t.list.highlight = juce::Colour (0xffb36be0);
    t.list.control = juce::Colour (0xff1e1729);
    t.menu.background = juce::Colour (0xff241b33);
    t.menu.highlightedBackground = juce::Colour (0x2eb36be0);
    t.menu.text = juce::Colour (0xfff0eaf6);
    t.menu.highlightedText = juce::Colour (0xffb36be0);
    t.menu.separator = juce::Colour (0x14ffffff);
    t.menu.headerText = juce::Colour (0xd9b36be0);
    t.menu.accent = juce::Colour (0xffb36be0);
    t.controls.fill = juce::Colour (0xff281e36);
    t.controls.outline = juce::Colour (0x59b36be0);
    t.controls.shadow = juce::Colour (0x59000000);
    t.controls.thumb = juce::Colour (0xffb36be0);
    t.controls.text = juce::Colour (0xfff0eaf6);
    t.controls.textSecondary = juce::Colour (0xa6f0eaf6);
    t.controls.textTertiary = juce::Colour (0x6bf0eaf6);
    t.controls.fieldBackground = juce::Colour (0xff0f0b16);
    t.controls.fieldOutline = juce::Colour (0x59b36be0);
    t.controls.fillAlt = juce::Colour (0xff281e36);
    t.controls.accentWash = juce::Colour (0x2eb36be0);
    t.controls.accent = juce::Colour (0xffb36be0);
    t.visualizer.background = juce::Colour (0xff1e1729);
    t.visualizer.backgroundDeep = juce::Colour (0xff0c0813);
    t.visualizer.frame = juce::Colour (0x59b36be0);
    t.visualizer.grid = juce::Colour (0x1affffff);
    t.visualizer.backgroundDeepest = juce::Colour (0xff100c16);
    t.visualizer.fillTop = juce::Colour (0xff1a1226);
    t.visualizer.fillBottom = juce::Colour (0xff120c1a);
    t.visualizer.gridMajor = juce::Colour (0x38b36be0);
    t.visualizer.gridMinor = juce::Colour (0x1ab36be0);
    // The halo colours follow e6b45c like the trace, while the grid lines just above stay in
    // b36be0.
    t.visualizer.traceGlow = juce::Colour (0x59e6b45c);
    t.visualizer.traceWash = juce::Colour (0x0ae6b45c);
    t.visualizer.traceFill = juce::Colour (0x47e6b45c);
    t.visualizer.trace = juce::Colour (0xffe6b45c);
    t.visualizer.marker = juce::Colour (0xfff2d08a);
    // The second trace takes the hue of the controls, the reverse of the main trace.
    t.visualizer.traceAlt = juce::Colour (0xffb36be0);
    t.visualizer.traceAltWash = juce::Colour (0x1ab36be0);
    t.visualizer.traceAltFill = juce::Colour (0x33b36be0);
    t.visualizer.text = juce::Colour (0xe0f0eaf6);
    t.accents.primary = juce::Colour (0xffe6b45c);
    t.accents.secondary = juce::Colour (0xffb36be0);
    t.accents.light = juce::Colour (0xb3ffffff);
    t.accents.lightSoft = juce::Colour (0x4dffffff);
    // Follows b36be0 although the primary accent and its glow use e6b45c; a change to the primary
    // accent should not be carried over to this line unthinkingly.
    t.accents.primaryHalf = juce::Colour (0x80b36be0);
    t.accents.primaryGlow = juce::Colour (0x47e6b45c);
    t.accents.secondaryGlow = juce::Colour (0x38b36be0);
    t.compass.primary = juce::Colour (0xffe6b45c);
    t.compass.primaryLight = juce::Colour (0xfff2d08a);
    t.compass.secondary = juce::Colour (0xffe6b45c);
    t.status.ok = juce::Colour (0xff45d483);
    t.status.text = juce::Colour (0xd9b36be0);
    // The scope's first two entries share the trace's RGB, the second with zero alpha.
    t.scopeExtra[0] = juce::Colour (0x8ce6b45c);
    t.scopeExtra[1] = juce::Colour (0x00e6b45c);
    t.scopeExtra[2] = juce::Colour (0xff1e1729);
    t.scopeExtra[3] = juce::Colour (0xff15101d);
    t.scopeExtra[4] = juce::Colour (0xff1a1226);
    t.scopeExtra[5] = juce::Colour (0xff110b19);
    t.scopeExtra[6] = juce::Colour (0x598a6a30);
    t.scopeExtra[7] = juce::Colour (0x0fffffff);
    t.wave1 = juce::Colour (0xffff8c00);
    t.wave2 = juce::Colour (0xffff8c00);
    t.wave3 = juce::Colour (0xff1ca3f7);
    // Slots 5 and 11 take the trace's hue and slot 9 that of the controls, so both hues appear
    // among the waves.
    t.wave5 = juce::Colour (0xffe6b45c);
    t.wave7 = juce::Colour (0xff20a0e0);
    t.wave9 = juce::Colour (0xffb36be0);
    t.wave11 = juce::Colour (0xffe6b45c);
    t.panelsExtra10 = juce::Colour (0xff181225);
    t.panelsExtra29 = juce::Colour (0x4db36be0);
    t.panelsShadeAlpha = 89;
    t.stripSheenAlpha = 15;
    t.tabText = juce::Colour (0xfff0eaf6);
    // Here the colour differs from the deep surface, 0c0912 against 0f0b16, but still equals slot
    // 14.
    t.glow0 = juce::Colour (0xff0c0912);
    t.glow3 = juce::Colour (0xffe4dcec);
    t.glow4 = juce::Colour (0xff140f1c);
    t.glow7 = juce::Colour (0xff09060d);
    t.glow8 = juce::Colour (0xff050309);
    t.glow13 = juce::Colour (0xa6b36be0);
    t.glow14 = juce::Colour (0xff0c0912);
    t.glow17 = juce::Colour (0x47b36be0);
    t.glow18 = juce::Colour (0x99f0eaf6);
    t.glow19 = juce::Colour (0x66b36be0);
    t.misc6 = juce::Colour (0x40b36be0);
    t.miscSheenAlpha = 20;
    t.forgeBackground = juce::Colour (0xff130e1b);
    t.forgePanel = juce::Colour (0xff1c1527);
    t.forgeRaised = juce::Colour (0xff261c34);
    t.forgePadWashAlpha = 46;
    return t;
}

// Also works with two hues: b87333 marks outlines, headers, the list highlight and the control
// accent, while 3ee0a8 marks thumbs, the menu accent and the traces.
DarkSkinLiterals proLiterals()
{
    DarkSkinLiterals t;
    t.surface.background = juce::Colour (0xff121416);
    t.surface.panel = juce::Colour (0xff181a1d);
    t.surface.panelRaised = juce::Colour (0xff22252a);
    t.surface.backgroundDeep = juce::Colour (0xff090b0d);
    t.surface.hairline = juce::Colour (0x18ffffff);
    t.surface.outline = juce::Colour (0x66b87333);
    t.list.background = juce::Colour (0xff121416);
    // The list text is the neutral text colour here and not the highlight colour, so a highlighted
    // entry differs from plain text by hue.
    t.list.text = juce::Colour (0xffe8e5df);
    t.list.textDim = juce::Colour (0x80e8e5df);
    t.list.highlight = juce::Colour (0xffb87333);
    t.list.control = juce::Colour (0xff181a1d);
    t.menu.background = juce::Colour (0xff1b1d20);
    t.menu.highlightedBackground = juce::Colour (0x263ee0a8);
    t.menu.text = juce::Colour (0xffe8e5df);
    // A lighter tone than the menu accent, laid over a highlight that is that accent at an alpha
    // of 0x26, about 15%.
    t.menu.highlightedText = juce::Colour (0xff8cf4d1);
    t.menu.separator = juce::Colour (0x14ffffff);
    t.menu.headerText = juce::Colour (0xd9b87333);
    t.menu.accent = juce::Colour (0xff3ee0a8);
    t.controls.fill = juce::Colour (0xff22252a);
    t.controls.outline = juce::Colour (0x4db87333);
    t.controls.shadow = juce::Colour (0x66000000);
    // The thumb follows 3ee0a8 although the control accent is b87333. Glow slots 2, 12 and 16 and
    // strip slot 5 are built from the thumb, so they take this hue too.
    t.controls.thumb = juce::Colour (0xff3ee0a8);
    t.controls.text = juce::Colour (0xffe8e5df);
    t.controls.textSecondary = juce::Colour (0xa6e8e5df);
    t.controls.textTertiary = juce::Colour (0x6be8e5df);
    t.controls.fieldBackground = juce::Colour (0xff090b0d);
    t.controls.fieldOutline = juce::Colour (0x4db87333);
    t.controls.fillAlt = juce::Colour (0xff22252a);
    t.controls.accentWash = juce::Colour (0x263ee0a8);
    t.controls.accent = juce::Colour (0xffb87333);
    t.visualizer.background = juce::Colour (0xff181a1d);
    t.visualizer.backgroundDeep = juce::Colour (0xff050607);
    t.visualizer.frame = juce::Colour (0x4db87333);
    t.visualizer.grid = juce::Colour (0x1affffff);
    t.visualizer.backgroundDeepest = juce::Colour (0xff0d0f10);
    t.visualizer.fillTop = juce::Colour (0xff07130f);
    t.visualizer.fillBottom = juce::Colour (0xff040a08);
    t.visualizer.gridMajor = juce::Colour (0x383ee0a8);
    t.visualizer.gridMinor = juce::Colour (0x1a3ee0a8);
    t.visualizer.traceGlow = juce::Colour (0x5c3ee0a8);
    t.visualizer.traceWash = juce::Colour (0x0a3ee0a8);
    t.visualizer.traceFill = juce::Colour (0x4d3ee0a8);
    t.visualizer.trace = juce::Colour (0xff3ee0a8);
    t.visualizer.marker = juce::Colour (0xff8cf4d1);
    t.visualizer.traceAlt = juce::Colour (0xffb87333);
    t.visualizer.traceAltWash = juce::Colour (0x1ab87333);
    t.visualizer.traceAltFill = juce::Colour (0x33b87333);
    t.visualizer.text = juce::Colour (0xe0e8e5df);
    t.accents.primary = juce::Colour (0xff3ee0a8);
    // Darker than the b87333 used elsewhere; the glow that goes with it keeps the brighter RGB at
    // a low alpha.
    t.accents.secondary = juce::Colour (0xff9a632f);
    t.accents.light = juce::Colour (0xb3ffffff);
    t.accents.lightSoft = juce::Colour (0x4dffffff);
    t.accents.primaryHalf = juce::Colour (0x66b87333);
    t.accents.primaryGlow = juce::Colour (0x4d3ee0a8);
    t.accents.secondaryGlow = juce::Colour (0x2eb87333);
    t.compass.primary = juce::Colour (0xff3ee0a8);
    t.compass.primaryLight = juce::Colour (0xff8cf4d1);
    t.compass.secondary = juce::Colour (0xff3ee0a8);
    t.status.ok = juce::Colour (0xff45d097);
    t.status.text = juce::Colour (0xd9b87333);
    // The first scope entries follow the outline hue and not the trace, and entry 0 is fairly
    // faint at 0x2e, about 18%.
    t.scopeExtra[0] = juce::Colour (0x2eb87333);
    t.scopeExtra[1] = juce::Colour (0x00b87333);
    t.scopeExtra[2] = juce::Colour (0xff181a1d);
    t.scopeExtra[3] = juce::Colour (0xff0a0b0d);
    t.scopeExtra[4] = juce::Colour (0xff15171a);
    t.scopeExtra[5] = juce::Colour (0xff08090b);
    t.scopeExtra[6] = juce::Colour (0x4d3ee0a8);
    t.scopeExtra[7] = juce::Colour (0x12ffffff);
    t.wave1 = juce::Colour (0xffff8c00);
    t.wave2 = juce::Colour (0xffff8c00);
    t.wave3 = juce::Colour (0xff1ca3f7);
    t.wave5 = juce::Colour (0xff3ee0a8);
    t.wave7 = juce::Colour (0xff20a0e0);
    t.wave9 = juce::Colour (0xffb87333);
    t.wave11 = juce::Colour (0xff3ee0a8);
    t.panelsExtra10 = juce::Colour (0xff101216);
    t.panelsExtra29 = juce::Colour (0x4d3ee0a8);
    t.panelsShadeAlpha = 89;
    // Slightly below the default of 15, which makes the white on strip slot 2 a touch weaker.
    t.stripSheenAlpha = 13;
    t.tabText = juce::Colour (0xffe8e5df);
    t.glow0 = juce::Colour (0xff0b0d10);
    t.glow3 = juce::Colour (0xffdde0de);
    t.glow4 = juce::Colour (0xff101114);
    t.glow7 = juce::Colour (0xff070809);
    t.glow8 = juce::Colour (0xff030404);
    t.glow13 = juce::Colour (0xa63ee0a8);
    t.glow14 = juce::Colour (0xff0b0d10);
    t.glow17 = juce::Colour (0x473ee0a8);
    // An RGB of its own, near the text colour e8e5df but not equal to it, so it does not follow a
    // change of the text.
    t.glow18 = juce::Colour (0x99eaf2f0);
    t.glow19 = juce::Colour (0x66b87333);
    t.misc6 = juce::Colour (0x33b87333);
    t.miscSheenAlpha = 20;
    t.forgeBackground = juce::Colour (0xff101214);
    t.forgePanel = juce::Colour (0xff171a1e);
    t.forgeRaised = juce::Colour (0xff20242a);
    t.forgePadWashAlpha = 46;
    return t;
}

// Uses three hues: d97a28 for menus and the control accent, 55d2ff for thumbs, the list highlight
// and the main trace, and 325a7d for outlines and frames.
DarkSkinLiterals cobaltLiterals()
{
    DarkSkinLiterals t;
    t.surface.background = juce::Colour (0xff05090e);
    t.surface.panel = juce::Colour (0xff0b1320);
    t.surface.panelRaised = juce::Colour (0xff132033);
    t.surface.backgroundDeep = juce::Colour (0xff02060b);
    t.surface.hairline = juce::Colour (0x14ffffff);
    t.surface.outline = juce::Colour (0x66325a7d);
    t.list.background = juce::Colour (0xff05090e);
    t.list.text = juce::Colour (0xffeaf1f7);
    // The dim text has an RGB of its own here and is not the main text at a lower alpha.
    t.list.textDim = juce::Colour (0x8ca9b9c8);
    t.list.highlight = juce::Colour (0xff55d2ff);
    t.list.control = juce::Colour (0xff0b1320);
    t.menu.background = juce::Colour (0xff101928);
    t.menu.highlightedBackground = juce::Colour (0x30d97a28);
    t.menu.text = juce::Colour (0xffeaf1f7);
    t.menu.highlightedText = juce::Colour (0xfffff2e3);
    t.menu.separator = juce::Colour (0x14ffffff);
    t.menu.headerText = juce::Colour (0xd9d97a28);
    t.menu.accent = juce::Colour (0xffd97a28);
    // Not quite the same as the alternate fill, 131f30 against 132033, so the two must be edited
    // separately.
    t.controls.fill = juce::Colour (0xff131f30);
    t.controls.outline = juce::Colour (0x59325a7d);
    t.controls.shadow = juce::Colour (0x68000000);
    t.controls.thumb = juce::Colour (0xff55d2ff);
    t.controls.text = juce::Colour (0xffeaf1f7);
    // The secondary and tertiary texts are opaque greys, not translucent copies of the main text,
    // so they look the same over any ground.
    t.controls.textSecondary = juce::Colour (0xffb7c5d1);
    t.controls.textTertiary = juce::Colour (0xff6d7c8a);
    t.controls.fieldBackground = juce::Colour (0xff02060b);
    t.controls.fieldOutline = juce::Colour (0x59325a7d);
    t.controls.fillAlt = juce::Colour (0xff132033);
    t.controls.accentWash = juce::Colour (0x42d97a28);
    t.controls.accent = juce::Colour (0xffd97a28);
    t.visualizer.background = juce::Colour (0xff0f1a27);
    t.visualizer.backgroundDeep = juce::Colour (0xff04080d);
    t.visualizer.frame = juce::Colour (0x66325a7d);
    t.visualizer.grid = juce::Colour (0x1fffffff);
    t.visualizer.backgroundDeepest = juce::Colour (0xff03060a);
    t.visualizer.fillTop = juce::Colour (0xff071826);
    t.visualizer.fillBottom = juce::Colour (0xff03101a);
    t.visualizer.gridMajor = juce::Colour (0x3455d2ff);
    t.visualizer.gridMinor = juce::Colour (0x1855d2ff);
    t.visualizer.traceGlow = juce::Colour (0x6a55d2ff);
    t.visualizer.traceWash = juce::Colour (0x0a55d2ff);
    t.visualizer.traceFill = juce::Colour (0x4455d2ff);
    t.visualizer.trace = juce::Colour (0xff55d2ff);
    t.visualizer.marker = juce::Colour (0xffc3f3ff);
    t.visualizer.traceAlt = juce::Colour (0xffd97a28);
    t.visualizer.traceAltWash = juce::Colour (0x1ad97a28);
    t.visualizer.traceAltFill = juce::Colour (0x33d97a28);
    t.visualizer.text = juce::Colour (0xe0eaf1f7);
    t.accents.primary = juce::Colour (0xff55d2ff);
    t.accents.secondary = juce::Colour (0xffd97a28);
    t.accents.light = juce::Colour (0xb3ffffff);
    // A warm tint in place of plain white, unlike the stronger light accent above it.
    t.accents.lightSoft = juce::Colour (0x52fff1e0);
    t.accents.primaryHalf = juce::Colour (0x66325a7d);
    t.accents.primaryGlow = juce::Colour (0x4455d2ff);
    t.accents.secondaryGlow = juce::Colour (0x3c8c4a1e);
    t.compass.primary = juce::Colour (0xff55d2ff);
    t.compass.primaryLight = juce::Colour (0xffc3f3ff);
    t.compass.secondary = juce::Colour (0xff55d2ff);
    t.status.ok = juce::Colour (0xff45d483);
    t.status.text = juce::Colour (0xd9d97a28);
    t.scopeExtra[0] = juce::Colour (0x55b85a1b);
    // Nearly but not fully transparent: 0x0a is 10 of 255.
    t.scopeExtra[1] = juce::Colour (0x0a8c4a1e);
    t.scopeExtra[2] = juce::Colour (0xff101a27);
    t.scopeExtra[3] = juce::Colour (0xff05090e);
    t.scopeExtra[4] = juce::Colour (0xff091825);
    t.scopeExtra[5] = juce::Colour (0xff03101a);
    t.scopeExtra[6] = juce::Colour (0x5a5c7ea0);
    t.scopeExtra[7] = juce::Colour (0x18d97a28);
    // Slots 1, 2, 5 and 9 share one colour, so waves drawn from these slots cannot be told apart
    // by hue.
    t.wave1 = juce::Colour (0xffd97a28);
    t.wave2 = juce::Colour (0xffd97a28);
    t.wave3 = juce::Colour (0xff55d2ff);
    t.wave5 = juce::Colour (0xffd97a28);
    t.wave7 = juce::Colour (0xff325a7d);
    t.wave9 = juce::Colour (0xffd97a28);
    t.wave11 = juce::Colour (0xff55d2ff);
    t.panelsExtra10 = juce::Colour (0xff09121d);
    t.panelsExtra29 = juce::Colour (0x4455d2ff);
    // 104 is 0x68, the same alpha as this skin's control shadow and stronger than the default of
    // 89.
    t.panelsShadeAlpha = 104;
    t.stripSheenAlpha = 16;
    // A softer shade than the control accent d97a28, and not the text colour.
    t.tabText = juce::Colour (0xffd8924a);
    t.glow0 = juce::Colour (0xff02060b);
    t.glow3 = juce::Colour (0xffd8e2ec);
    t.glow4 = juce::Colour (0xff081019);
    t.glow7 = juce::Colour (0xff03070c);
    t.glow8 = juce::Colour (0xff010306);
    t.glow13 = juce::Colour (0xaa55d2ff);
    t.glow14 = juce::Colour (0xff02060b);
    t.glow17 = juce::Colour (0x4455d2ff);
    t.glow18 = juce::Colour (0x99eaf1f7);
    t.glow19 = juce::Colour (0x70d97a28);
    t.misc6 = juce::Colour (0x3255d2ff);
    t.miscSheenAlpha = 22;
    t.forgeBackground = juce::Colour (0xff04080e);
    t.forgePanel = juce::Colour (0xff0a1220);
    t.forgeRaised = juce::Colour (0xff122032);
    // Weaker than the default of 46, so the primary accent on Forge pad colour 3 shows less.
    t.forgePadWashAlpha = 40;
    // Raises the last three levels by 0.03 each over the defaults; the first stays at 0.
    t.glassLevels = { 0.0f, 0.88f, 0.28f, 0.48f };
    return t;
}

// Turns one set of literals into a full palette. Slots that are not assigned keep the defaults of
// SkinPalette unless one of the two tail derivations fills them.
SkinPalette buildDarkSkin (const DarkSkinLiterals& t, const ThemeBasePalette& base)
{
    const auto white = juce::Colours::white;
    SkinPalette p;

    // Copied field by field so that the remaining surface colours keep their defaults; assigning
    // the whole group would overwrite them with whatever the literals hold.
    p.surface.background = t.surface.background;
    p.surface.panel = t.surface.panel;
    p.surface.panelRaised = t.surface.panelRaised;
    p.surface.backgroundDeep = t.surface.backgroundDeep;
    p.surface.hairline = t.surface.hairline;
    p.surface.outline = t.surface.outline;

    p.list = t.list;
    p.menu = t.menu;
    p.controls = t.controls;
    p.accents = t.accents;
    p.visualizer = t.visualizer;
    p.visualizer.style = 0;
    // Set after the copy, so this derived shade is the one that counts and it follows the surface
    // background. JUCE's darker (0.3f) divides each channel by 1.3: a channel of 20 becomes 15.
    p.visualizer.backgroundDeepest = p.surface.background.darker (0.3f);

    // Must come after the two adjustments above, or the scope would keep the visualizer as it was
    // before them.
    p.scope.base = p.visualizer;
    p.scope.extra = t.scopeExtra;

    // The same in all skins built here, so it is a constant and not a literal of the skin.
    p.wave[0] = juce::Colour (0xff1ca3f7);
    p.wave[1] = t.wave1;
    p.wave[2] = t.wave2;
    p.wave[3] = t.wave3;
    // Slots 4 and 6 follow the list highlight and slot 8 the trace, so a new highlight or trace
    // colour reaches the waves by itself. Slot 10 is not assigned.
    p.wave[4] = p.list.highlight;
    p.wave[5] = t.wave5;
    p.wave[6] = p.list.highlight;
    p.wave[7] = t.wave7;
    p.wave[8] = p.visualizer.trace;
    p.wave[9] = t.wave9;
    p.wave[11] = t.wave11;

    // The Forge page keeps its own darker ramp over the skin's surfaces.
    p.forge.surface = p.surface;
    // Overrides three steps after the whole surface was copied, so hairline, outline and deep
    // background stay the skin's own.
    p.forge.surface.background = t.forgeBackground;
    p.forge.surface.panel = t.forgePanel;
    p.forge.surface.panelRaised = t.forgeRaised;
    p.forge.controls = p.controls;
    p.forge.controls.fill = t.forgeRaised;
    // A copy of the finished visualizer, with the derived deepest background.
    p.forge.visualizer = p.visualizer;
    p.forge.padColours[0] = p.accents.primary;
    p.forge.padColours[1] = p.accents.primaryGlow;
    p.forge.padColours[2] = p.visualizer.traceAlt;
    // The accent at the skin's own wash alpha: 46 gives about 18% strength, 40 about 16%.
    p.forge.padColours[3] = atAlpha (p.accents.primary, t.forgePadWashAlpha);
    p.forge.padColours[4] = p.visualizer.text;
    // The one place where this function reads colours of the base palette directly.
    const juce::Colour series[4] { base.series1, base.series2, base.series3, base.series4 };
    for (size_t k = 0; k < 4; ++k)
    {
        // Each parent gets the skin's full accent set and then only its primary replaced, so the
        // four differ in that colour and share every glow and light tone. Reversing the two lines
        // would lose the series colour.
        p.forge.parents[k] = p.accents;
        p.forge.parents[k].primary = series[k];
    }

    // Takes the skin's normal surfaces and not the Forge ramp.
    p.panels.surface = p.surface;
    p.panels.extra[3] = p.surface.panel;
    p.panels.extra[9] = p.surface.panel;
    p.panels.extra[10] = t.panelsExtra10;
    p.panels.extra[29] = t.panelsExtra29;
    p.panels.extra[30] = atAlpha (juce::Colours::black, t.panelsShadeAlpha);

    p.strip[0] = p.surface.panel;
    p.strip[1] = p.surface.outline;
    p.strip[2] = atAlpha (white, t.stripSheenAlpha);
    p.strip[3] = p.surface.panelRaised;
    p.strip[4] = p.controls.outline;
    p.strip[5] = p.controls.thumb;
    // Starts from the trace glow but asks for an alpha of 140, so the strip does not depend on how
    // strong the skin makes its halo.
    p.strip[6] = atAlpha (p.visualizer.traceGlow, 140);
    p.strip[7] = p.visualizer.trace;
    p.strip[8] = p.controls.accent;
    p.strip[9] = p.menu.text;
    // Called once the slots above are filled, and gets the base palette to work with as well.
    deriveStripTail (p.strip, base);

    // Shares its panel, outline, raised panel, accent and trace sources with the strip; only the
    // tab text is a literal of its own.
    p.tabs[0] = p.surface.panel;
    p.tabs[1] = p.surface.outline;
    p.tabs[2] = t.tabText;
    p.tabs[3] = p.surface.panelRaised;
    p.tabs[4] = p.controls.accent;
    p.tabs[5] = p.visualizer.trace;

    p.glow[0] = t.glow0;
    p.glow[1] = atAlpha (white, 10);
    // The thumb colour serves three slots: at about half strength here, opaque in slot 12 for
    // these skins, and at about 12% (31 of 255) in slot 16.
    p.glow[2] = atAlpha (p.controls.thumb, 128);
    p.glow[3] = t.glow3;
    p.glow[4] = t.glow4;
    p.glow[7] = t.glow7;
    p.glow[8] = t.glow8;
    p.glow[10] = atAlpha (white, 31);
    p.glow[12] = p.controls.thumb;
    p.glow[13] = t.glow13;
    p.glow[14] = t.glow14;
    p.glow[16] = atAlpha (p.controls.thumb, 31);
    p.glow[17] = t.glow17;
    p.glow[18] = t.glow18;
    p.glow[19] = t.glow19;
    p.glow[20] = atAlpha (white, 77);

    // The list holds addresses, so the assignments change the palette's own four entries and not
    // copies. All four end up equal.
    for (auto* glass : { &p.glass1, &p.glass2, &p.glass3, &p.glass4 })
    {
        glass->background = p.surface.background;
        glass->level1 = t.glassLevels[0];
        glass->level2 = t.glassLevels[1];
        glass->level3 = t.glassLevels[2];
        glass->level4 = t.glassLevels[3];
    }

    p.compass = t.compass;
    p.status = t.status;

    p.misc[0] = p.surface.panelRaised;
    p.misc[1] = p.surface.background;
    // The outline is translucent in these skins, and this slot wants the same colour at full
    // alpha.
    p.misc[2] = opaque (p.surface.outline);
    p.misc[3] = p.list.highlight;
    p.misc[6] = t.misc6;
    p.misc[7] = p.menu.text;
    p.misc[8] = atAlpha (white, t.miscSheenAlpha);
    p.misc[9] = p.list.highlight;
    p.misc[10] = p.surface.background;
    p.misc[11] = p.menu.text;
    // Like the strip's tail, it comes after the numbered slots are in place. Slots 4 and 5 are not
    // assigned by the lines above.
    deriveMiscTail (p.misc, base);
    return p;
}
} // namespace

// The literals are built anew on each call and the result is returned by value, so callers share
// no state. For a given skin, only the base palette can make two results differ.
SkinPalette buildArcticIonSkin (const ThemeBasePalette& base)
{
    return buildDarkSkin (arcticIonLiterals(), base);
}

SkinPalette buildNocturneAmethystSkin (const ThemeBasePalette& base)
{
    return buildDarkSkin (nocturneAmethystLiterals(), base);
}

SkinPalette buildProSkin (const ThemeBasePalette& base)
{
    return buildDarkSkin (proLiterals(), base);
}

// The same path as the other skins; what differs is in the literals, including this skin's own
// glass levels.
SkinPalette buildCobaltSkin (const ThemeBasePalette& base)
{
    return buildDarkSkin (cobaltLiterals(), base);
}
} // namespace OMBRIX::UI
