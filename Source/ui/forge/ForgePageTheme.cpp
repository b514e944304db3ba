/*
 * Turns the editor's skin into the colours and mandala parameters the Forge page draws with. Each
 * decision hangs on one test, isForgePaletteThemed: a themed section keeps its own palette with
 * the extra colours rebuilt from its surface and control colours, and otherwise fixed defaults
 * apply. forgeStatusColours reads two of those extra colours, so it expects a palette that has
 * been through forgePagePaletteForSkin. The functions keep no state and can be called in any
 * order.
 */
#include "ui/forge/ForgePageTheme.h"

#include "ui/forge/ForgePageDefaultPalette.h"

namespace OMBRIX::UI
{
namespace
{
/** Fields 0 to 25 of the palette: the surface colours (13 is the style mode, no colour) and the controls'. */
juce::Colour baseField (const ForgePagePalette& p, int field)
{
    // The position in this list is the field number that kThemedExtraSources refers to, so the
    // empty entry at 13 must stay to keep the control colours at 14 to 25. An index outside the
    // list gives a transparent colour.
    const auto& s = p.surface;
    const auto& c = p.controls;
    const juce::Colour fields[] = { s.background, s.panel, s.panelRaised, s.backgroundDeep, s.hairline, s.outline, s.textStrong, s.textSoft, s.shadow, s.sheenStrong, s.sheen, s.sheenFaint, s.shade, {}, c.fill, c.outline, c.shadow, c.thumb, c.text, c.textSecondary, c.textTertiary, c.fieldBackground, c.fieldOutline, c.fillAlt, c.accentWash, c.accent };
    return juce::isPositiveAndBelow (field, (int) std::size (fields)) ? fields[field] : juce::Colour();
}

/** The sources of the 23 last fields (84 to 106) under dedicated styling; -1 is transparent. */
constexpr int kThemedExtraSources[23] = { 9, 18, 2, 9, 25, 18, 23, 24, 18, 0, 17, 16, 19, 2, 24, 18, 25, 25, 25, 0, 20, 25, -1 };
/** Field 102 takes its source with this alpha. */
constexpr int kAlphaReplacedExtra = 102 - 84;
} // namespace

bool isForgePaletteThemed (const ForgePagePalette& palette) noexcept
{
    return palette.surface.tone == 1;
}

ForgePagePalette forgePagePaletteForSkin (const SkinPalette& skin)
{
    // An unthemed skin's own Forge section is ignored here, not merged with the defaults.
    if (! isForgePaletteThemed (skin.forge))
        return makeForgePagePalette();
    auto palette = skin.forge;
    // Entry i is field 84 + i. Field 84 takes source 9 (sheenStrong), and field 106 has source -1
    // and becomes transparent. The sources are all below 26, so no entry depends on another that
    // this loop writes.
    for (size_t i = 0; i < palette.extra.size(); ++i)
        palette.extra[i] = kThemedExtraSources[i] < 0 ? juce::Colour() : baseField (skin.forge, kThemedExtraSources[i]);
    // Must follow the loop, which would overwrite it. Field 102 has source 25, the accent, and
    // ends up with alpha 235.
    palette.extra[(size_t) kAlphaReplacedExtra] = palette.extra[(size_t) kAlphaReplacedExtra].withAlpha ((juce::uint8) 0xeb);
    return palette;
}

juce::Colour deriveMandalaAccent (juce::Colour colour, float alpha)
{
    // The cast drops the fraction: 255 becomes 170 and 100 becomes 66.
    const auto third = [] (juce::uint8 c)
    { return (juce::uint8) (int) ((float) c * 0.6666667f); };
    const juce::Colour darker (third (colour.getRed()), third (colour.getGreen()), third (colour.getBlue()), colour.getAlpha());
    float h, s, v;
    // Scaling the three channels alike leaves hue and saturation nearly unchanged and lowers the
    // value, so only the saturation still needs work. A saturation of 0.5 becomes 0.86, and from
    // about 0.58 upward it is held at 1.
    darker.getHSB (h, s, v);
    // withAlpha replaces the alpha given to fromHSV, so the input colour's own alpha does not
    // reach the result.
    return juce::Colour::fromHSV (h, juce::jmin (s * 1.72f, 1.0f), v, colour.getFloatAlpha()).withAlpha ((juce::uint8) juce::roundToInt (alpha * 255.0f));
}

MandalaShapeParameters forgeParentShapeParameters (juce::Colour primary, juce::Colour secondary, const SkinPalette& skin,
                                                   const ForgePagePalette& palette)
{
    MandalaShapeParameters p;
    p.primaryOverride = primary.withAlpha ((juce::uint8) 0xfa);
    p.secondaryOverride = secondary.withAlpha ((juce::uint8) 0xdb);
    // The glow lies 35 % of the way from the skin's graph shadow to the palette's shade, each with
    // its alpha set first.
    p.glowColour = skin.graph.shadow.withAlpha ((juce::uint8) 0x4c).interpolatedWith (palette.surface.shade.withAlpha ((juce::uint8) 0x3d), 0.35f);
    // The core and the halo follow the skin's line widths, so a lineWidth of 2 gives a core
    // intensity of 2.84; the other factors are fixed.
    p.coreIntensity = skin.graph.lineWidth * 1.42f;
    p.lineWidthScale = 1.72f;
    p.haloIntensity = skin.graph.secondaryLineWidth * 0.44f;
    p.fillIntensity = 0.56f;
    p.overallIntensity = 1.0f;
    return p;
}

ForgeStatusColours forgeStatusColours (int status, const SkinPalette& skin, const ForgePagePalette& palette)
{
    const auto& extra = palette.extra;
    // Fields 104 and 105 are entries 20 and 21. In a themed palette they hold the tertiary text
    // colour and the accent, so the reset text stands out after a failure.
    const auto idleReset = extra[104 - 84], failedReset = extra[105 - 84];
    const auto text19 = palette.controls.textSecondary;
    if (isForgePaletteThemed (palette))
    {
        // The same status colour serves as text at full strength and as background at a low alpha;
        // idle has a transparent background.
        const auto& st = skin.status;
        switch (status)
        {
            case 1: return { st.warning.withAlpha ((juce::uint8) 41), st.warning, text19 };
            case 2: return { st.ok.withAlpha ((juce::uint8) 41), st.ok, text19 };
            case 3: return { st.error.withAlpha ((juce::uint8) 41), st.error, failedReset };
            case 4: return { st.warning.withAlpha ((juce::uint8) 31), st.warning, failedReset };
            default: return { juce::Colour(), text19, idleReset };
        }
    }
    // Without a theme the status colours are fixed, and only the reset text of the idle, failed
    // and resetting states comes from the palette.
    const juce::Colour orange { 0xffffa500 }, lime { 0xff32cd32 }, red { 0xffff0000 }, lightGrey { 0xffd3d3d3 };
    switch (status)
    {
        case 1: return { orange.withAlpha ((juce::uint8) 46), orange.brighter (0.2f), lightGrey.withAlpha ((juce::uint8) 191) };
        case 2: return { lime.withAlpha ((juce::uint8) 46), lime.brighter (0.2f), lightGrey.withAlpha ((juce::uint8) 166) };
        case 3: return { red.withAlpha ((juce::uint8) 46), red.brighter (0.2f), failedReset };
        case 4: return { orange.withAlpha ((juce::uint8) 31), orange.brighter (0.1f), failedReset };
        default: return { juce::Colour(), juce::Colours::white.withAlpha ((juce::uint8) 166), idleReset };
    }
}
} // namespace OMBRIX::UI
