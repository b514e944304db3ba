/*
 * Builds the FORGE page's default palette from four base colours plus some fixed accents. Most
 * shades are derived from the bases by brightening, darkening or changing alpha, so editing a base
 * colour moves all its derived entries together.
 */
#include "ui/forge/ForgePageDefaultPalette.h"

#include "ui/common/ColourHelpers.h"

namespace OMBRIX::UI
{
namespace
{
const juce::Colour kBackground { 0xff12141a };
const juce::Colour kCyan { 0xff20a0e0 };
const juce::Colour kOrange { 0xffd05c00 };
const juce::Colour kTextGrey { 0xffc0c0c0 };

/** A corner's primary and secondary colours with the primary's half and glow variants. */
void setCorner (AccentColourSet& corner, juce::Colour primary, juce::Colour secondary)
{
    corner.primary = primary;
    corner.secondary = secondary;
    // Of 255, 0x80 is about 50% opacity and 0x47 about 28%.
    corner.primaryHalf = atAlpha (primary, 0x80);
    corner.primaryGlow = atAlpha (primary, 0x47);
}
} // namespace

ForgePagePalette makeForgePagePalette()
{
    ForgePagePalette p;

    p.surface.background = kBackground;
    // JUCE's brighter() closes part of the gap to white and darker() scales towards black. The
    // background's red of 18 becomes 31 for the panel, 39 for the raised panel and 16 for the deep
    // background.
    p.surface.panel = kBackground.brighter (0.06f);
    p.surface.panelRaised = kBackground.brighter (0.1f);
    p.surface.backgroundDeep = kBackground.darker (0.12f);
    p.surface.hairline = atAlpha (juce::Colours::white, 0x1a);
    p.surface.outline = kBackground.brighter (0.2f);
    p.surface.tone = 0;

    p.controls.fill = kBackground.brighter (0.1f);
    p.controls.outline = atAlpha (kOrange, 0x80);
    p.controls.thumb = kOrange;
    p.controls.text = kTextGrey;
    // The lesser text levels are the same grey at about 80% and 70% opacity, so they take on some
    // of whatever lies beneath.
    p.controls.textSecondary = atAlpha (kTextGrey, 0xcc);
    p.controls.textTertiary = atAlpha (kTextGrey, 0xb2);
    p.controls.fieldBackground = kBackground.brighter (0.1f);
    p.controls.fieldOutline = kBackground.brighter (0.2f);
    p.controls.fillAlt = kOrange.darker (0.3f);
    p.controls.accentWash = kCyan;
    p.controls.accent = kOrange;

    p.visualizer.style = 0;

    // Filled by position, so the order of the entries matters.
    p.padColours = { kOrange, atAlpha (kOrange, 0x47), kCyan, atAlpha (kOrange, 0x2e), atAlpha (kTextGrey, 0xd9) };

    // The first corner reuses the page's own cyan and orange and follows any change to them; the
    // other three have colours of their own.
    setCorner (p.parents[0], kCyan, kOrange);
    setCorner (p.parents[1], juce::Colour (0xffd020e0), juce::Colour (0xff20e0d0));
    setCorner (p.parents[2], juce::Colour (0xff20e0a0), juce::Colour (0xffe0d020));
    setCorner (p.parents[3], juce::Colour (0xffe08020), juce::Colour (0xff6020e0));

    // These 23 entries are also matched by position: inserting or removing one shifts the meaning
    // of all that follow, even where neighbours hold equal colours. The last is fully transparent.
    // Brightening white leaves it white.
    p.extra = { kBackground.brighter (0.2f),
                atAlpha (kTextGrey, 0xcc),
                kBackground.brighter (0.1f),
                kBackground.brighter (0.2f),
                kOrange,
                kTextGrey,
                kOrange.darker (0.3f),
                kCyan,
                kTextGrey,
                juce::Colours::black,
                kOrange,
                kBackground.brighter (0.15f),
                atAlpha (kTextGrey, 0xb2),
                kBackground.brighter (0.05f),
                atAlpha (kCyan, 0x99),
                kTextGrey,
                juce::Colours::white.brighter (1.0f),
                kCyan,
                atAlpha (juce::Colour (0xffff8c00), 0xeb),
                kBackground,
                atAlpha (juce::Colour (0xffd3d3d3), 0x8c),
                atAlpha (juce::Colour (0xffffa500), 0xf2),
                juce::Colour (0x00000000) };
    return p;
}
} // namespace OMBRIX::UI
