// The four dedicated dark skins: their literal table, copied from the skins'
// description, and the fields the shared routine derives from it.
#include "support/SkinPaletteFields.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// One field per line: its path in the palette, then the colour as #AARRGGBB with alpha first, so
// #80 is about half opaque. The raw string opens and ends with a line break, so parseGolden also
// meets empty lines. The four tables list the same paths, and a field added to one belongs in the
// others.
const char* const kArcticIon = R"(
surface.background #ff0e141a
surface.panel #ff161f28
surface.panelRaised #ff1e2a36
surface.backgroundDeep #ff0a0f14
surface.hairline #1affffff
surface.outline #8038c7e6
list.background #ff0e141a
list.text #ff38c7e6
list.textDim #80eaf2f6
list.highlight #ff38c7e6
list.control #ff161f28
menu.background #ff1a2530
menu.highlightedBackground #2e38c7e6
menu.text #ffeaf2f6
menu.highlightedText #ff38c7e6
menu.separator #14ffffff
menu.headerText #d938c7e6
menu.accent #ff38c7e6
controls.fill #ff1e2a36
controls.outline #5938c7e6
controls.shadow #59000000
controls.thumb #ff38c7e6
controls.text #ffeaf2f6
controls.textSecondary #a6eaf2f6
controls.textTertiary #6beaf2f6
controls.fieldBackground #ff0a0f14
controls.fieldOutline #5938c7e6
controls.fillAlt #ff1e2a36
controls.accentWash #2e38c7e6
controls.accent #ff38c7e6
visualizer.background #ff161f28
visualizer.backgroundDeep #ff090e13
visualizer.frame #5938c7e6
visualizer.grid #1affffff
visualizer.backgroundDeepest #ff0a0f14
visualizer.fillTop #ff0a1822
visualizer.fillBottom #ff060f16
visualizer.gridMajor #3838c7e6
visualizer.gridMinor #1a38c7e6
visualizer.traceGlow #5938c7e6
visualizer.traceWash #0a38c7e6
visualizer.traceFill #4738c7e6
visualizer.trace #ff38c7e6
visualizer.marker #ff7fe3f5
visualizer.traceAlt #ff8ab0c8
visualizer.traceAltWash #1a8ab0c8
visualizer.traceAltFill #338ab0c8
visualizer.text #e0eaf2f6
accents.primary #ff38c7e6
accents.secondary #ff8ab0c8
accents.light #b3ffffff
accents.lightSoft #4dffffff
accents.primaryHalf #8038c7e6
accents.primaryGlow #4738c7e6
accents.secondaryGlow #388ab0c8
compass.primary #ff38c7e6
compass.primaryLight #ff7fe3f5
compass.secondary #ff38c7e6
status.ok #ff45d483
status.text #d938c7e6
)";

// This skin has two leading hues: b36be0 for lists, menus and controls, e6b45c for the trace and
// the primary accent. Arctic uses 38c7e6 for all of these, so only a skin like this one shows up a
// mix-up between controls.accent and accents.primary.
const char* const kNocturneAmethyst = R"(
surface.background #ff15101d
surface.panel #ff1e1729
surface.panelRaised #ff281e36
surface.backgroundDeep #ff0f0b16
surface.hairline #1affffff
surface.outline #80b36be0
list.background #ff15101d
list.text #ffb36be0
list.textDim #80f0eaf6
list.highlight #ffb36be0
list.control #ff1e1729
menu.background #ff241b33
menu.highlightedBackground #2eb36be0
menu.text #fff0eaf6
menu.highlightedText #ffb36be0
menu.separator #14ffffff
menu.headerText #d9b36be0
menu.accent #ffb36be0
controls.fill #ff281e36
controls.outline #59b36be0
controls.shadow #59000000
controls.thumb #ffb36be0
controls.text #fff0eaf6
controls.textSecondary #a6f0eaf6
controls.textTertiary #6bf0eaf6
controls.fieldBackground #ff0f0b16
controls.fieldOutline #59b36be0
controls.fillAlt #ff281e36
controls.accentWash #2eb36be0
controls.accent #ffb36be0
visualizer.background #ff1e1729
visualizer.backgroundDeep #ff0c0813
visualizer.frame #59b36be0
visualizer.grid #1affffff
visualizer.backgroundDeepest #ff100c16
visualizer.fillTop #ff1a1226
visualizer.fillBottom #ff120c1a
visualizer.gridMajor #38b36be0
visualizer.gridMinor #1ab36be0
visualizer.traceGlow #59e6b45c
visualizer.traceWash #0ae6b45c
visualizer.traceFill #47e6b45c
visualizer.trace #ffe6b45c
visualizer.marker #fff2d08a
visualizer.traceAlt #ffb36be0
visualizer.traceAltWash #1ab36be0
visualizer.traceAltFill #33b36be0
visualizer.text #e0f0eaf6
accents.primary #ffe6b45c
accents.secondary #ffb36be0
accents.light #b3ffffff
accents.lightSoft #4dffffff
accents.primaryHalf #80b36be0
accents.primaryGlow #47e6b45c
accents.secondaryGlow #38b36be0
compass.primary #ffe6b45c
compass.primaryLight #fff2d08a
compass.secondary #ffe6b45c
status.ok #ff45d483
status.text #d9b36be0
)";

// Here more roles part ways. List text is neutral while the highlight is b87333, the thumb is
// 3ee0a8 while the control accent is b87333, and accents.secondary (9a632f) is not the traceAlt
// colour. Deriving one of these from the other would break this table even where it holds for
// Arctic.
const char* const kPro = R"(
surface.background #ff121416
surface.panel #ff181a1d
surface.panelRaised #ff22252a
surface.backgroundDeep #ff090b0d
surface.hairline #18ffffff
surface.outline #66b87333
list.background #ff121416
list.text #ffe8e5df
list.textDim #80e8e5df
list.highlight #ffb87333
list.control #ff181a1d
menu.background #ff1b1d20
menu.highlightedBackground #263ee0a8
menu.text #ffe8e5df
menu.highlightedText #ff8cf4d1
menu.separator #14ffffff
menu.headerText #d9b87333
menu.accent #ff3ee0a8
controls.fill #ff22252a
controls.outline #4db87333
controls.shadow #66000000
controls.thumb #ff3ee0a8
controls.text #ffe8e5df
controls.textSecondary #a6e8e5df
controls.textTertiary #6be8e5df
controls.fieldBackground #ff090b0d
controls.fieldOutline #4db87333
controls.fillAlt #ff22252a
controls.accentWash #263ee0a8
controls.accent #ffb87333
visualizer.background #ff181a1d
visualizer.backgroundDeep #ff050607
visualizer.frame #4db87333
visualizer.grid #1affffff
visualizer.backgroundDeepest #ff0d0f10
visualizer.fillTop #ff07130f
visualizer.fillBottom #ff040a08
visualizer.gridMajor #383ee0a8
visualizer.gridMinor #1a3ee0a8
visualizer.traceGlow #5c3ee0a8
visualizer.traceWash #0a3ee0a8
visualizer.traceFill #4d3ee0a8
visualizer.trace #ff3ee0a8
visualizer.marker #ff8cf4d1
visualizer.traceAlt #ffb87333
visualizer.traceAltWash #1ab87333
visualizer.traceAltFill #33b87333
visualizer.text #e0e8e5df
accents.primary #ff3ee0a8
accents.secondary #ff9a632f
accents.light #b3ffffff
accents.lightSoft #4dffffff
accents.primaryHalf #66b87333
accents.primaryGlow #4d3ee0a8
accents.secondaryGlow #2eb87333
compass.primary #ff3ee0a8
compass.primaryLight #ff8cf4d1
compass.secondary #ff3ee0a8
status.ok #ff45d097
status.text #d9b87333
)";

// The odd one out in several fields. Secondary and tertiary text are opaque colours of their own,
// not the text colour at a lower alpha, the outlines use 325a7d instead of the accent, and
// controls.fill (131f30) differs slightly from surface.panelRaised (132033).
const char* const kCobalt = R"(
surface.background #ff05090e
surface.panel #ff0b1320
surface.panelRaised #ff132033
surface.backgroundDeep #ff02060b
surface.hairline #14ffffff
surface.outline #66325a7d
list.background #ff05090e
list.text #ffeaf1f7
list.textDim #8ca9b9c8
list.highlight #ff55d2ff
list.control #ff0b1320
menu.background #ff101928
menu.highlightedBackground #30d97a28
menu.text #ffeaf1f7
menu.highlightedText #fffff2e3
menu.separator #14ffffff
menu.headerText #d9d97a28
menu.accent #ffd97a28
controls.fill #ff131f30
controls.outline #59325a7d
controls.shadow #68000000
controls.thumb #ff55d2ff
controls.text #ffeaf1f7
controls.textSecondary #ffb7c5d1
controls.textTertiary #ff6d7c8a
controls.fieldBackground #ff02060b
controls.fieldOutline #59325a7d
controls.fillAlt #ff132033
controls.accentWash #42d97a28
controls.accent #ffd97a28
visualizer.background #ff0f1a27
visualizer.backgroundDeep #ff04080d
visualizer.frame #66325a7d
visualizer.grid #1fffffff
visualizer.backgroundDeepest #ff03060a
visualizer.fillTop #ff071826
visualizer.fillBottom #ff03101a
visualizer.gridMajor #3455d2ff
visualizer.gridMinor #1855d2ff
visualizer.traceGlow #6a55d2ff
visualizer.traceWash #0a55d2ff
visualizer.traceFill #4455d2ff
visualizer.trace #ff55d2ff
visualizer.marker #ffc3f3ff
visualizer.traceAlt #ffd97a28
visualizer.traceAltWash #1ad97a28
visualizer.traceAltFill #33d97a28
visualizer.text #e0eaf1f7
accents.primary #ff55d2ff
accents.secondary #ffd97a28
accents.light #b3ffffff
accents.lightSoft #52fff1e0
accents.primaryHalf #66325a7d
accents.primaryGlow #4455d2ff
accents.secondaryGlow #3c8c4a1e
compass.primary #ff55d2ff
compass.primaryLight #ffc3f3ff
compass.secondary #ff55d2ff
status.ok #ff45d483
status.text #d9d97a28
)";

// Ties a registry key to its table. Both pointers refer to string constants that live as long as
// the program, so nothing is owned or freed.
struct DarkSkinCase
{
    const char* key;
    const char* literals;
};

// Both loops below run over this list, so a skin added here must satisfy its literal table and
// also the shared derivation rules.
const DarkSkinCase kSkins[] { { "ombrix.arctic_ion", kArcticIon },
                              { "ombrix.nocturne_amethyst", kNocturneAmethyst },
                              { "ombrix.pro", kPro },
                              { "ombrix.cobalt", kCobalt } };

// Flattens each built palette to named fields and compares it with the parsed table, so the
// colours are checked against written values and not against the code that makes them.
TEST (DedicatedDarkSkins, HoldTheirLiteralTables)
{
    for (const auto& c : kSkins)
        EXPECT_TRUE (fieldsMatch (skinFields (buildSkinPalette (*findThemeByKey (c.key))), parseGolden (c.literals))) << c.key;
}

// Checks relations between fields, not values, so the same lines hold for the four skins. Those
// that compare with defaults name entries the routine has to leave as a new SkinPalette has them.
TEST (DedicatedDarkSkins, SharedRoutineDerivesTheRestFromTheLiterals)
{
    // An untouched palette, the yardstick for entries that the skins do not override.
    const SkinPalette defaults;
    for (const auto& c : kSkins)
    {
        const auto& theme = *findThemeByKey (c.key);
        const auto skin = buildSkinPalette (theme);
        // Adds the skin's key to each failure in this pass; most of the checks below carry no
        // message of their own.
        SCOPED_TRACE (c.key);

        EXPECT_EQ (skin.surface.tone, 0);
        EXPECT_EQ (skin.surface.textStrong, defaults.surface.textStrong);
        // The three visualizer sets share one derived colour. darker (0.3f) divides each channel
        // by 1.3 and truncates: Nocturne's background 15101d is 21, 16, 29 and becomes 16, 12, 22,
        // which is the 100c16 in its table.
        for (const auto* v : { &skin.visualizer, &skin.scope.base, &skin.forge.visualizer })
            EXPECT_EQ (v->backgroundDeepest, skin.surface.background.darker (0.3f));
        EXPECT_EQ (skin.scope.base.trace, skin.visualizer.trace);
        // With the line above, this ties three fields together: a new primary accent has to reach
        // the main trace and the scope's trace as well.
        EXPECT_EQ (skin.visualizer.trace, skin.accents.primary);
        EXPECT_EQ (skin.wave[4], skin.list.highlight);
        EXPECT_EQ (skin.wave[8], skin.visualizer.trace);
        EXPECT_EQ (skin.wave[10], defaults.wave[10]);
        EXPECT_EQ (skin.panels.surface.background, skin.surface.background);
        EXPECT_EQ (skin.panels.extra[3], skin.surface.panel);
        EXPECT_EQ (skin.panels.extra[5], defaults.panels.extra[5]);
        // withAlpha replaces the alpha and does not multiply it: Arctic's glow #5938c7e6 becomes
        // #8c38c7e6, as 140 is 8c.
        EXPECT_EQ (skin.strip[6], skin.visualizer.traceGlow.withAlpha ((juce::uint8) 140));
        EXPECT_EQ (skin.strip[9], skin.menu.text);
        // Taken from the theme's base palette, unlike its neighbours, which come from the skin;
        // 250 leaves it just short of opaque.
        EXPECT_EQ (skin.strip[15], theme.basePalette.background.withAlpha ((juce::uint8) 250));
        EXPECT_EQ (skin.tabs[5], skin.visualizer.trace);
        EXPECT_EQ (skin.glow[2], skin.controls.thumb.withAlpha ((juce::uint8) 128));
        EXPECT_EQ (skin.glow[5], defaults.glow[5]);
        // Makes the translucent outline solid while keeping its hue: Arctic's #8038c7e6 becomes
        // #ff38c7e6.
        EXPECT_EQ (skin.misc[2], skin.surface.outline.withAlpha ((juce::uint8) 255));
        // One derived entry feeds another, so misc[11] must have its final value before misc[18]
        // is made from it.
        EXPECT_EQ (skin.misc[18], skin.misc[11].withAlpha ((juce::uint8) 204));
        // The fill follows the forge's own surface group, which can differ from the main one, as
        // Cobalt's background does in the next test. The text comes from the main controls.
        EXPECT_EQ (skin.forge.controls.fill, skin.forge.surface.panelRaised);
        EXPECT_EQ (skin.forge.controls.text, skin.controls.text);
        // The first and last parents pin the order of the series colours, series1 to series4. The
        // secondary colour comes from the skin's accents and not from the series.
        EXPECT_EQ (skin.forge.parents[0].primary, theme.basePalette.series1);
        EXPECT_EQ (skin.forge.parents[3].primary, theme.basePalette.series4);
        EXPECT_EQ (skin.forge.parents[2].secondary, skin.accents.secondary);
        EXPECT_EQ (skin.glass2.background, skin.surface.background);
        EXPECT_EQ (skin.chrome.extra, defaults.chrome.extra) << "the default chrome, not the generic one";
        EXPECT_EQ (skin.chrome.base.marker, defaults.chrome.base.marker);
        EXPECT_EQ (skin.graph.lineWidth, 1.0f);
        // The deck colours and the warning colour keep their defaults, so a change to those
        // defaults reaches these skins too.
        EXPECT_EQ (skin.deck.colours, defaults.deck.colours);
        EXPECT_EQ (skin.status.warning, defaults.status.warning);
    }
}

// Covers values set for Cobalt beside the shared derivation, with Arctic as the skin that keeps
// the common ones.
TEST (DedicatedDarkSkins, CobaltTunesItsGlassAndPadWash)
{
    const auto cobalt = buildSkinPalette (*findThemeByKey ("ombrix.cobalt"));
    const auto arctic = buildSkinPalette (*findThemeByKey ("ombrix.arctic_ion"));
    EXPECT_FLOAT_EQ (cobalt.glass4.level2, 0.88f);
    EXPECT_FLOAT_EQ (cobalt.glass1.level4, 0.48f);
    EXPECT_FLOAT_EQ (arctic.glass1.level2, 0.85f);
    // 40 against 46 for the same pad. Arctic's 46 equals the alpha of its accentWash (2e), but
    // Cobalt's accentWash has 42, which is 66, so its pad alpha cannot be read off that field.
    EXPECT_EQ (cobalt.forge.padColours[3].getAlpha(), 40);
    EXPECT_EQ (arctic.forge.padColours[3].getAlpha(), 46);
    // Close to the main background 05090e but not equal, so the forge surface cannot simply be
    // copied from the main one.
    EXPECT_EQ (cobalt.forge.surface.background, juce::Colour (0xff04080e));
    // The same value as controls.shadow in Cobalt's table, where the other three skins have alpha
    // 59 or 66.
    EXPECT_EQ (cobalt.panels.extra[30], juce::Colour (0x68000000));
}
} // namespace
