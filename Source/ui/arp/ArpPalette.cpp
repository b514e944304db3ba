/*
 * Turns the current skin into the arpeggiator's palette. The component functions find the skin
 * through the component's look-and-feel and hand it to the derivation, which either copies the
 * skin's ready-made section or computes the entries from its other roles. They differ only in what
 * they fall back on under another look-and-feel.
 */
#include "ui/arp/ArpPalette.h"

#include "ui/lookandfeel/ColourAlpha.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/ThemeRegistry.h"

namespace OMBRIX::UI
{
namespace
{
// Entries are matched by index alone, so the section must list its colours in the order of
// ArpPalette::Entry.
ArpPalette fromSection (const ArpColours& section)
{
    ArpPalette p;
    for (size_t i = 0; i < ArpPalette::numEntries; ++i)
        p[i] = section[i];
    return p;
}

bool hasBlackThemeBackgrounds (const SkinPalette& skin)
{
    const juce::Colour black (0xff12141a);
    // Both colours must match exactly; changing either one slightly sends the skin to the
    // derivation and its own arp section is ignored.
    return skin.surface.background == black && skin.surface.panel == black.brighter (0.06f);
}

const CustomLookAndFeel* customLookOf (const juce::Component& component)
{
    // JUCE looks up the parent chain for the look-and-feel, so the answer can change once the
    // component is added to a parent. Null means some other class is in force.
    return dynamic_cast<const CustomLookAndFeel*> (&component.getLookAndFeel());
}
} // namespace

ArpPalette defaultArpPalette()
{
    return fromSection (ArpColours {});
}

ArpPalette deriveArpPalette (const SkinPalette& skin)
{
    if (hasBlackThemeBackgrounds (skin))
        return fromSection (skin.arpColours);

    // The skin's roles under the names the derivation reads them by.
    const auto& s = skin.surface;
    const auto& c = skin.controls;
    const auto background = s.background, backgroundRaised = s.panel, surface = s.panelRaised;
    const auto backgroundDeep = s.backgroundDeep, veil = s.hairline, veilStrong = s.sheenStrong;
    const auto knobBody = c.fill, knobGlow = c.outline, knobShadow = c.fieldBackground;
    const auto graphAccent = skin.visualizer.trace, graphAccentSoft = skin.scope.extra[6];

    const bool light = skin.isLight();
    // The light skin's factor comes first, the dark one's second: wellDeep darkens by 0.055 on a
    // light skin and by 0.16 on a dark one.
    const auto pick = [light] (float lightValue, float darkValue)
    { return light ? lightValue : darkValue; };

    // Every entry is assigned below, so a new Entry needs its own line here as well.
    ArpPalette p;
    p[ArpPalette::base] = background;
    p[ArpPalette::baseDeep] = light ? backgroundRaised : background.darker (0.16f);
    p[ArpPalette::surface] = surface;
    p[ArpPalette::surfaceDeep] = light ? backgroundRaised : backgroundRaised.darker (0.18f);
    p[ArpPalette::well] = backgroundDeep;
    p[ArpPalette::wellDeep] = backgroundDeep.darker (pick (0.055f, 0.16f));
    // Scaling keeps the role's own transparency in proportion: on a dark skin an alpha of 100
    // becomes 48.
    p[ArpPalette::veilStrong] = scaleColourAlpha (veilStrong, pick (0.82f, 0.48f));
    p[ArpPalette::veilFaint] = scaleColourAlpha (veil, pick (0.72f, 0.42f));
    p[ArpPalette::veilMid] = scaleColourAlpha (veilStrong, pick (0.55f, 0.34f));
    p[ArpPalette::rule] = scaleColourAlpha (veilStrong, pick (0.76f, 0.40f));
    p[ArpPalette::hairline] = scaleColourAlpha (veil, pick (0.52f, 0.28f));
    // Here withAlpha replaces the alpha, so the surface's own transparency has no effect on the
    // bevel.
    p[ArpPalette::bevelLight] = surface.brighter (pick (0.035f, 0.12f)).withAlpha (pick (0.24f, 0.13f));
    // The cast selects the byte version of withAlpha; the float version used on the next line
    // expects 0 to 1.
    p[ArpPalette::shadow] = juce::Colours::black.withAlpha ((juce::uint8) (light ? 59 : 168));
    p[ArpPalette::shade] = juce::Colours::black.withAlpha (pick (0.28f, 0.58f));
    p[ArpPalette::sheen] = surface.brighter (pick (0.055f, 0.2f)).withAlpha (pick (0.28f, 0.16f));
    p[ArpPalette::textBright] = c.text;
    p[ArpPalette::text] = c.textSecondary;
    p[ArpPalette::textDim] = c.textTertiary;
    p[ArpPalette::accent] = graphAccent;
    p[ArpPalette::accentLight] = graphAccentSoft;
    p[ArpPalette::accentWarm] = c.accent;
    p[ArpPalette::guide] = scaleColourAlpha (veil, pick (0.46f, 0.30f));
    p[ArpPalette::rim] = knobBody.brighter (pick (0.015f, 0.04f));
    p[ArpPalette::rimDeep] = knobBody.darker (pick (0.04f, 0.18f));
    p[ArpPalette::glow] = scaleColourAlpha (knobGlow, pick (0.82f, 0.52f));
    p[ArpPalette::ink] = knobShadow;
    return p;
}

// The palette is worked out afresh on each call and returned by value, so a kept copy does not
// follow a later change of skin.
ArpPalette arpPaletteFor (const juce::Component& component)
{
    if (const auto* look = customLookOf (component))
        return deriveArpPalette (look->getSkinPalette());
    return defaultArpPalette();
}

ArpPalette arpPaletteOrThemeFor (const juce::Component& component)
{
    if (const auto* look = customLookOf (component))
        return deriveArpPalette (look->getSkinPalette());
    return deriveArpPalette (getDefaultSkinPalette());
}
} // namespace OMBRIX::UI
