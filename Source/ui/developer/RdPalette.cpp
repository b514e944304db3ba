/*
 * Turns a skin into the page's colours and into a number for comparing skins. A dark skin returns
 * the defaults of RdPalette untouched, while a light one overwrites them from the skin's records.
 * The surface and control records are read by index through two small tables, so the order of
 * those tables decides which colour lands where.
 */
#include "ui/developer/RdPalette.h"

#include "ui/lookandfeel/PaletteLookup.h"

#include <iterator>

namespace OMBRIX::UI
{
namespace
{
juce::Colour alpha (juce::Colour c, int a) noexcept
{
    // Replaces the alpha rather than scaling it, so 217 means about 85% whatever the skin had. The
    // cast picks the byte overload of withAlpha over the float one.
    return c.withAlpha ((juce::uint8) a);
}

/** The thirteen surface colours in their record's order. */
juce::Colour surfaceColour (const SurfaceColours& s, int index) noexcept
{
    // The index is not checked and must be 0 to 12. Reordering this list would silently recolour
    // the page, since buildRdPalette uses bare numbers: 9 is sheenStrong, 12 is shade.
    const juce::Colour colours[] = { s.background, s.panel, s.panelRaised, s.backgroundDeep, s.hairline, s.outline, s.textStrong,
                                     s.textSoft, s.shadow, s.sheenStrong, s.sheen, s.sheenFaint, s.shade };
    return colours[index];
}

/** The twelve control colours in their record's order. */
juce::Colour controlColour (const ControlColours& c, int index) noexcept
{
    // Valid indices are 0 to 11; 4 is the main text and 11 the accent.
    const juce::Colour colours[] = { c.fill, c.outline, c.shadow, c.thumb, c.text, c.textSecondary, c.textTertiary, c.fieldBackground,
                                     c.fieldOutline, c.fillAlt, c.accentWash, c.accent };
    return colours[index];
}

// Moves each channel about 5.7% of the way to white and drops the fraction: 100 becomes 108 and
// 255 stays. Alpha is kept.
juce::Colour lighter (juce::Colour c) noexcept
{
    const auto channel = [] (juce::uint8 v)
    { return (juce::uint8) juce::jlimit (0, 255, (int) (255.0 - (255.0 - v) * 0.9433963)); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

// Scales each channel down by about 3.8%: 100 becomes 96 and 0 stays.
juce::Colour darker (juce::Colour c) noexcept
{
    const auto channel = [] (juce::uint8 v)
    { return (juce::uint8) juce::jlimit (0, 255, (int) (v * 0.9615385)); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}
} // namespace

bool isRdLightSkin (const SkinPalette& skin) noexcept
{
    return skin.surface.tone == 1 || skin.panels.surface.tone == 1;
}

RdPalette buildRdPalette (const SkinPalette& skin)
{
    RdPalette p;
    if (! isRdLightSkin (skin))
        return p;

    // The panel block wins when it is light. Otherwise the main surface must be the light one, as
    // a skin with neither has already returned.
    const auto& block = skin.panels.surface.tone == 1 ? skin.panels.surface : skin.surface;
    const auto S = [&block] (int i)
    { return surfaceColour (block, i); };
    const auto C = [&skin] (int i)
    { return controlColour (skin.controls, i); };

    p.pageTop = S (0);
    p.pageBottom = S (1);
    p.gridLine = alpha (S (9), 14);
    p.cardTop = S (2);
    p.cardBottom = S (1);
    p.cardBorder = alpha (S (9), 217);
    p.cardShadow = alpha (S (12), 56);
    p.wellTop = skin.visualizer.background;
    p.wellBottom = skin.visualizer.backgroundDeep;
    p.wellBorder = alpha (S (9), 140);
    p.stripFill = S (1);
    p.stripBorder = alpha (S (9), 158);
    p.stripDivider = alpha (S (4), 41);
    p.titleText = C (4);
    p.captionText = C (5);
    p.secondaryText = C (6);
    p.buttonFill = C (9);
    p.buttonActiveFill = C (10);
    // The card colour lies on top at 199 of 255, so the accent shows through as a tint. The blend
    // itself is still slightly transparent.
    p.buttonFlashFill = alpha (C (11), 66).overlaidWith (alpha (S (2), 199));
    p.buttonDormantFill = S (3);
    p.buttonText = C (5);
    p.buttonActiveText = C (11);
    p.accentButtonFill = skin.controls.accentWash;
    p.accentButtonText = skin.controls.accent;
    p.dormantText = alpha (C (6), 138);
    p.dnaActiveText = skin.list.highlight;
    p.comboFill = skin.controls.fieldBackground;
    p.comboOutline = skin.controls.fieldOutline;
    p.comboText = skin.controls.text;
    p.comboArrow = skin.controls.thumb;
    p.comboSeparator = alpha (skin.controls.fieldOutline, 148);
    p.comboArrowZone = alpha (S (8), 178);
    p.menuFill = skin.menu.background;
    p.menuText = skin.menu.text;
    p.menuHighlightFill = skin.menu.highlightedBackground;
    p.menuHighlightText = skin.menu.highlightedText;
    p.menuDisabledText = alpha (skin.menu.text, 140);
    p.menuOutline = skin.menu.separator;
    p.menuAccent = skin.menu.accent;
    p.knobTrack = C (2);
    p.knobValue = C (3);
    p.knobShadow = alpha (S (12), 71);
    p.knobTop = lighter (C (0));
    p.knobBottom = darker (C (0));
    p.knobRim = C (1);
    p.knobInnerRim = alpha (S (9), 87);
    p.knobPointer = C (11);
    return p;
}

const SkinPalette& findSkinPaletteForComponent (const juce::Component* component)
{
    return governingSkinPalette (component);
}

std::uint64_t skinPaletteHash (const SkinPalette& skin) noexcept
{
    const auto& v = skin.visualizer;
    // Each step mixes in the digest so far, so the order of the colours matters as well as their
    // values. Colours outside this list do not affect the result.
    const juce::Colour colours[] = { skin.surface.background, skin.panels.surface.background,
                                     v.background, v.backgroundDeep, v.frame, v.grid, v.backgroundDeepest, v.fillTop, v.fillBottom,
                                     v.gridMajor, v.gridMinor, v.traceGlow, v.traceWash, v.traceFill, v.trace, v.marker, v.traceAlt,
                                     v.traceAltWash, v.traceAltFill };
    // Fails the build when the list changes length, so the count is revised together with it.
    static_assert (std::size (colours) == 19);

    // Two starting values keep a light and a dark skin apart from the outset, even with equal
    // colours.
    std::uint64_t h = isRdLightSkin (skin) ? 0x119a4dab3294dde7ull : 0x119a4dab3294dde4ull;
    for (const auto& c : colours)
        h ^= (std::uint64_t) c.getARGB() + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
} // namespace OMBRIX::UI
