/*
 * Picks a skin builder by theme key and supplies the generic one, which assembles a whole skin
 * section by section. Most section functions start from a default-constructed record, overwrite
 * some fields and return it by value, so a field not assigned keeps its built-in colour. The two
 * tail functions instead write into a list that the caller passes in. No state is kept between
 * calls, and the one ordering rule is that misc entry 11 is set before the misc tail runs.
 */
#include "ui/lookandfeel/SkinDerivation.h"

#include "ui/lookandfeel/AlbinoSkin.h"
#include "ui/lookandfeel/DedicatedDarkSkins.h"
#include "ui/lookandfeel/ThemeRegistry.h"

namespace OMBRIX::UI
{
SkinPalette buildSkinPalette (const ThemeEntry& entry)
{
    const auto& key = entry.key;
    if (key == "ombrix.albino")
        return buildAlbinoSkin (entry.basePalette);
    if (key == "ombrix.arctic_ion")
        return buildArcticIonSkin (entry.basePalette);
    if (key == "ombrix.cobalt")
        return buildCobaltSkin (entry.basePalette);
    if (key == "ombrix.nocturne_amethyst")
        return buildNocturneAmethystSkin (entry.basePalette);
    if (key == "ombrix.pro")
        return buildProSkin (entry.basePalette);
    // Reached by any key that matches none of the above, including an empty one or one that
    // differs only in letter case.
    return deriveGenericSkin (entry.basePalette);
}

// Leaves tone at its default 0, so a generic skin never reports itself as light. The text, sheen
// and shade fields also keep their defaults.
SurfaceColours deriveSurfaceColours (const ThemeBasePalette& b)
{
    SurfaceColours s;
    s.background = b.background;
    s.panel = b.panel;
    s.panelRaised = b.panel.brighter (0.04f);
    s.backgroundDeep = b.background.darker (0.12f);
    s.outline = b.outline;
    return s;
}

ControlColours deriveControlColours (const ThemeBasePalette& b)
{
    ControlColours c;
    c.fill = b.control;
    c.outline = b.outline;
    c.thumb = b.thumb;
    c.text = b.text;
    // The alphas here repeat those of the defaults in ControlColours: 166 is 0xa6, as in
    // textSecondary, and 107 is 0x6b, as in textTertiary. Changing one side alone makes themed and
    // default controls differ in strength.
    c.textSecondary = atAlpha (b.text, 166);
    c.textTertiary = atAlpha (b.text, 107);
    c.fieldBackground = b.fieldBackground;
    c.fieldOutline = atAlpha (b.outline, 89);
    c.fillAlt = b.control;
    c.accentWash = atAlpha (b.accent, 56);
    c.accent = b.accent;
    return c;
}

// The trace, its glow, wash and fill, the plain grid and the two fill colours are not assigned, so
// they look the same under every generic theme.
VisualizerPalette deriveVisualizerPalette (const ThemeBasePalette& b)
{
    VisualizerPalette v;
    v.style = 0;
    v.background = b.panel;
    v.backgroundDeep = b.background.darker (0.18f);
    v.frame = atAlpha (b.outline, 115);
    v.backgroundDeepest = b.background.darker (0.3f);
    v.gridMajor = atAlpha (b.outline, 41);
    v.gridMinor = atAlpha (b.outline, 20);
    // Taken from a default compass rather than from the base palette, so the marker is #ff59b8e8
    // whatever the theme.
    v.marker = CompassColours().primaryLight;
    v.traceAlt = opaque (b.accentAlt);
    v.traceAltWash = atAlpha (b.accentAlt, 31);
    v.traceAltFill = atAlpha (b.accentAlt, 51);
    v.text = b.text;
    return v;
}

AccentColourSet deriveAccentColourSet (const ThemeBasePalette& b)
{
    AccentColourSet a;
    a.primary = b.accent;
    // The alternate accent is forced to alpha 255, while the primary keeps whatever alpha the base
    // palette gives it.
    a.secondary = opaque (b.accentAlt);
    a.light = b.textSecondary;
    a.lightSoft = b.textMuted;
    a.primaryHalf = b.outline;
    a.primaryGlow = b.glow;
    a.secondaryGlow = b.secondaryAccentSoft;
    return a;
}

PanelColours derivePanelColours (const ThemeBasePalette& b)
{
    PanelColours p;
    p.surface = deriveSurfaceColours (b);
    // A reference, so the writes below land in the returned record. Entries 13 to 28 and 30 are
    // not written and keep what the constructor set; entries 3 to 6, 8 and 9 are the ones
    // SourceDockColours reads.
    auto& e = p.extra;
    e[0] = b.background;
    e[1] = atAlpha (b.accent, 15);
    e[2] = atAlpha (b.accent, 76);
    e[3] = b.background.darker (0.7f);
    e[4] = atAlpha (b.background.brighter (0.35f), 217);
    e[5] = atAlpha (b.text, 230);
    e[6] = b.control;
    e[7] = atAlpha (b.accent, 56);
    e[8] = atAlpha (b.text, 217);
    e[9] = b.background;
    // A fixed grey, independent of the theme. Its red channel of 19 becomes 30 in entry 11
    // (brighter by 0.05) and 17 in entry 12 (darker by 0.1).
    const juce::Colour neutral { 0xff131416 };
    e[10] = neutral;
    e[11] = neutral.brighter (0.05f);
    e[12] = neutral.darker (0.1f);
    e[29] = atAlpha (b.accent, 64);
    return p;
}

GraphColours deriveGraphColours (const ThemeBasePalette& b)
{
    GraphColours g;
    g.background = b.background.brighter (0.03f);
    g.backgroundDeep = b.background.darker (0.06f);
    // Only the surfaces and these three tints follow the theme; the curve colours, grid, labels
    // and line widths stay at their defaults.
    g.lineGlow = atAlpha (b.outline, 41);
    g.lineWash = atAlpha (b.outline, 18);
    g.lineFill = atAlpha (b.outline, 36);
    return g;
}

// Reads nothing from the strip itself, so it may run before or after entries 0 to 9 are set.
void deriveStripTail (StripColours& s, const ThemeBasePalette& b)
{
    const auto white = juce::Colours::white;
    const auto black = juce::Colours::black;
    s[10] = atAlpha (white, 178);
    s[11] = atAlpha (white, 18);
    s[12] = atAlpha (white, 128);
    s[13] = atAlpha (white, 230);
    s[14] = white;
    s[15] = atAlpha (b.background, 250);
    s[16] = atAlpha (b.outline, 76);
    // JUCE's darker divides each channel by 1 plus the amount, so 0.5 keeps two thirds: a channel
    // of 18 becomes 12.
    s[17] = atAlpha (b.background.darker (0.5f), 128);
    s[18] = atAlpha (b.text, 8);
    s[19] = b.panel;
    s[20] = atAlpha (black, 128);
    s[21] = atAlpha (b.text, 13);
    s[22] = atAlpha (b.text, 204);
    s[23] = b.background.darker (0.8f);
    s[24] = atAlpha (b.outline, 51);
    s[25] = atAlpha (b.outline, 26);
    s[26] = b.background.darker (0.5f);
    s[27] = atAlpha (b.text, 26);
    s[28] = atAlpha (b.text, 153);
}

void deriveMiscTail (MiscColours& m, const ThemeBasePalette& b)
{
    const auto white = juce::Colours::white;
    const auto black = juce::Colours::black;
    m[12] = atAlpha (black, 89);
    m[13] = atAlpha (white, 18);
    m[14] = atAlpha (white, 128);
    m[15] = atAlpha (white, 230);
    m[16] = atAlpha (white, 38);
    m[17] = atAlpha (white, 128);
    // Both colours must match exactly, alpha included; a base palette one step off in either takes
    // the other branch. The fixed grey carries alpha 0xcc, which is the 204 used there.
    const bool isBlackPalette = b.background == juce::Colour (0xff12141a) && b.accent == juce::Colour (0xffd86a00);
    m[18] = isBlackPalette ? juce::Colour (0xcca0a8b0) : atAlpha (m[11], 204);
}

GlowColours buildGlowColours()
{
    // Runs the GlowColours constructor, so the list holds its defaults and not blank entries.
    return {};
}

// Takes no palette, so no theme colour can reach the chrome. Fields not assigned here keep the
// values set by the PanelChromePalette constructor.
PanelChromePalette buildChromePalette()
{
    PanelChromePalette c;
    c.base.backgroundDeepest = juce::Colour (0xff020507);
    c.base.fillTop = juce::Colour (0xff071018);
    c.base.fillBottom = juce::Colour (0xff010204);
    c.base.gridMajor = juce::Colour (0x1fffffff);
    c.base.gridMinor = juce::Colour (0x0dffffff);
    c.base.marker = juce::Colour (0xff23b8e3);
    c.base.traceAlt = juce::Colour (0xffd16d14);
    c.base.highlight = juce::Colour (0xff4dd0f4);
    c.extra[18] = juce::Colour (0xff010204);
    c.extra[19] = juce::Colour (0xff03060a);
    c.extra[42] = juce::Colour (0xffd16d14);
    return c;
}

SkinPalette deriveGenericSkin (const ThemeBasePalette& b)
{
    SkinPalette p;
    p.surface = deriveSurfaceColours (b);

    p.list.background = b.background;
    // Text, dimmed text and highlight are fixed, so a list selection does not take the theme's
    // accent; its highlight is the same blue as the menu's.
    p.list.text = juce::Colour (0xf2f5f7fa);
    p.list.textDim = juce::Colour (0xc7b4b9c4);
    p.list.highlight = juce::Colour (0xff145077);
    p.list.control = b.control;

    // Every generic theme shares its menu body; only the headers and accent follow the theme.
    p.menu.highlightedBackground = juce::Colour (0xff145077);
    p.menu.text = juce::Colour (0xffd3d3d3);
    p.menu.headerText = atAlpha (b.accent, 217);
    p.menu.accent = b.accent;

    p.controls = deriveControlColours (b);
    p.visualizer = deriveVisualizerPalette (b);

    // A separate copy of the palette above: a later change to p.visualizer would not reach the
    // scope. The same holds for the Forge and panel sections, which derive their own surfaces.
    p.scope.base = deriveVisualizerPalette (b);
    p.scope.extra[0] = atAlpha (b.accent, 140);
    p.scope.extra[1] = atAlpha (b.accent, 0);
    p.scope.extra[4] = juce::Colour (0xff2d3d4d);
    p.scope.extra[5] = juce::Colour (0xff071829);
    p.scope.extra[6] = juce::Colour (0x3820a0e0);
    p.scope.extra[7] = juce::Colour (0x05ffffff);

    p.accents = deriveAccentColourSet (b);

    // Entries 0 to 3 are the same for every generic theme and 7 to 10 keep their defaults; only 4
    // to 6 and 11 follow the palette.
    p.wave[0] = juce::Colour (0xff1ca3f7);
    p.wave[1] = juce::Colour (0xffff8c00);
    p.wave[2] = juce::Colour (0xffff8c00);
    p.wave[3] = juce::Colour (0xff1ca3f7);
    p.wave[4] = b.accent;
    p.wave[5] = opaque (b.accentAlt);
    p.wave[6] = b.accent;
    p.wave[11] = opaque (b.accentLight);

    p.forge.surface = deriveSurfaceColours (b);
    p.forge.controls = deriveControlColours (b);
    p.forge.visualizer = deriveVisualizerPalette (b);
    p.forge.padColours[0] = b.accent;
    p.forge.padColours[1] = atAlpha (b.accent, 71);
    p.forge.padColours[3] = atAlpha (b.accent, 46);
    p.forge.padColours[4] = b.text;
    // Series colour k goes to Forge parent k, so this order decides which parent gets which
    // colour.
    const juce::Colour series[4] { b.series1, b.series2, b.series3, b.series4 };
    for (size_t k = 0; k < 4; ++k)
    {
        auto& parent = p.forge.parents[k];
        parent.primary = series[k];
        parent.secondary = opaque (b.accentAlt);
        parent.light = b.textSecondary;
        parent.lightSoft = b.textMuted;
        // Half and glow are tinted from the parent's own series colour, unlike
        // deriveAccentColourSet, which takes them from the outline and glow base colours.
        parent.primaryHalf = atAlpha (series[k], 128);
        parent.primaryGlow = atAlpha (series[k], 71);
        parent.secondaryGlow = b.secondaryAccentSoft;
    }

    p.panels = derivePanelColours (b);

    // Entry 2 is written neither here nor by the tail, so it keeps its default, which
    // MasterStripColours reads as stripLine.
    p.strip[0] = b.background;
    p.strip[1] = atAlpha (b.accent, 128);
    p.strip[3] = b.control;
    p.strip[4] = atAlpha (b.accent, 128);
    p.strip[5] = b.accent;
    p.strip[6] = atAlpha (b.accent, 140);
    p.strip[7] = b.accent;
    p.strip[8] = b.accent;
    p.strip[9] = b.text;
    deriveStripTail (p.strip, b);

    p.tabs[0] = b.background;
    p.tabs[1] = atAlpha (b.accent, 128);
    p.tabs[2] = b.text;
    p.tabs[3] = b.background.brighter (0.04f);
    p.tabs[4] = b.accent;
    p.tabs[5] = b.accent;

    p.glow = buildGlowColours();
    p.graph = deriveGraphColours (b);

    p.inputs[0] = b.fieldBackground;
    p.inputs[1] = b.fieldBackground.brighter (0.08f);
    p.inputs[2] = atAlpha (b.outline, 89);
    p.inputs[3] = b.accent;
    p.inputs[4] = b.text;
    p.inputs[5] = atAlpha (b.text, 140);
    p.inputs[6] = b.accent;

    p.chrome = buildChromePalette();

    // Iterates over pointers so that the skin's own members change, not copies. Shadows and
    // opacity levels stay at their defaults.
    for (auto* glass : { &p.glass1, &p.glass2, &p.glass3, &p.glass4 })
        glass->background = b.background;

    p.misc[0] = b.control;
    p.misc[1] = b.background;
    p.misc[2] = b.accent;
    p.misc[3] = b.accent;
    p.misc[6] = atAlpha (b.accent, 64);
    p.misc[7] = b.text;
    p.misc[8] = atAlpha (b.accent, 46);
    p.misc[9] = b.accent;
    p.misc[10] = b.background;
    p.misc[11] = b.text;
    // Must follow the assignment of entry 11, from which entry 18 is normally made; run earlier,
    // it would tint the default colour instead of the theme's text.
    deriveMiscTail (p.misc, b);
    return p;
}
} // namespace OMBRIX::UI
