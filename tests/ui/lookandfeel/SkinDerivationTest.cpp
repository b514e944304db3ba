// The generic skin derivation: selected fields of the three generic themes,
// worked out by hand from the derivation rules with JUCE's colour maths, and
// the rules' edge cases.
#include "support/SkinPaletteFields.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// The result of the lookup is dereferenced unchecked, so key must be a registered theme. The
// reference is to the found entry itself; take a copy before changing it.
const ThemeEntry& entry (const char* key)
{
    return *findThemeByKey (key);
}

// One field per line: its path, a space, and the colour as #aarrggbb. Several values can be traced
// to the Black base palette: glass3.background is its background, accents.secondaryGlow its
// secondaryAccentSoft, and visualizer.traceAlt its accentAlt made opaque. In
// controls.textSecondary the orange stays and the alpha is a6, or 166 of 255, about 0.65.
const char* const kBlack = R"(
surface.panelRaised #ff27292e
surface.backgroundDeep #ff101117
controls.textSecondary #a6d86a00
controls.fieldOutline #59d86a00
visualizer.backgroundDeep #ff0f1016
visualizer.backgroundDeepest #ff0d0f14
visualizer.traceAlt #ff20a0e0
visualizer.marker #ff59b8e8
scope.base.frame #73d86a00
panels.extra[3] #ff0a0b0f
panels.extra[4] #d94f5055
panels.extra[11] #ff1e1f21
panels.extra[12] #ff111214
strip[17] #800c0d11
strip[23] #ff0a0b0e
strip[26] #ff0c0d11
graph.background #ff181a20
graph.backgroundDeep #ff101218
inputs[1] #ff37383d
tabs[3] #ff1b1d22
menu.background #ff111317
menu.highlightedBackground #ff145077
menu.text #ffd3d3d3
menu.headerText #d9d86a00
forge.parents[2].primaryHalf #80ffb040
wave[11] #ffffcb99
glass3.background #ff12141a
chrome.base.marker #ff23b8e3
chrome.extra[42] #ffd16d14
accents.secondaryGlow #4cd89656
)";

// Classic tells apart two sources that look alike in Black, where text and accent are the same
// orange. Here the base text is white and the accent ff8c00, so controls.textSecondary shows that
// it follows the text, and controls.fieldOutline and menu.headerText that they follow the accent.
const char* const kClassic = R"(
surface.panelRaised #ff292b40
surface.backgroundDeep #ff0e1025
controls.textSecondary #a6ffffff
controls.fieldOutline #59ff8c00
visualizer.backgroundDeep #ff0d0f23
visualizer.backgroundDeepest #ff0c0d20
visualizer.traceAlt #ff20a0e0
visualizer.marker #ff59b8e8
scope.base.frame #73ff8c00
panels.extra[3] #ff090a18
panels.extra[4] #d94d4f61
panels.extra[11] #ff1e1f21
panels.extra[12] #ff111214
strip[17] #800a0c1c
strip[23] #ff080a17
strip[26] #ff0a0c1c
graph.background #ff161830
graph.backgroundDeep #ff0f1027
inputs[1] #ff1e3b60
tabs[3] #ff191b32
menu.background #ff111317
menu.highlightedBackground #ff145077
menu.text #ffd3d3d3
menu.headerText #d9ff8c00
forge.parents[2].primaryHalf #80ffb040
wave[11] #ffffd199
glass3.background #ff10122a
chrome.base.marker #ff23b8e3
chrome.extra[42] #ffd16d14
accents.secondaryGlow #4cffc680
)";

// Black & Gold has its own accentAlt and series colours, so visualizer.traceAlt and
// forge.parents[2].primaryHalf differ from the other two lists. visualizer.marker,
// panels.extra[11] and the menu background stay the same in all three, which shows that they do
// not depend on the base palette.
const char* const kBlackAndGold = R"(
surface.panelRaised #ff1e1e1e
surface.backgroundDeep #ff080808
controls.textSecondary #a6e0b853
controls.fieldOutline #59e0b853
visualizer.backgroundDeep #ff080808
visualizer.backgroundDeepest #ff070707
visualizer.traceAlt #ff80c8ff
visualizer.marker #ff59b8e8
scope.base.frame #73e0b853
panels.extra[3] #ff050505
panels.extra[4] #d9494949
panels.extra[11] #ff1e1f21
panels.extra[12] #ff111214
strip[17] #80060606
strip[23] #ff050505
strip[26] #ff060606
graph.background #ff111111
graph.backgroundDeep #ff090909
inputs[1] #ff303030
tabs[3] #ff131313
menu.background #ff111317
menu.highlightedBackground #ff145077
menu.text #ffd3d3d3
menu.headerText #d9e0b853
forge.parents[2].primaryHalf #80ffc060
wave[11] #fff7edd4
glass3.background #ff0a0a0a
chrome.base.marker #ff23b8e3
chrome.extra[42] #ffd16d14
accents.secondaryGlow #4ce0b853
)";

TEST (SkinDerivation, GenericThemesDeriveTheirFieldsFromTheBasePalette)
{
    EXPECT_TRUE (fieldsMatch (skinFields (buildSkinPalette (entry ("ombrix.black"))), parseGolden (kBlack)));
    EXPECT_TRUE (fieldsMatch (skinFields (buildSkinPalette (entry ("ombrix.classic"))), parseGolden (kClassic)));
    EXPECT_TRUE (fieldsMatch (skinFields (buildSkinPalette (entry ("black.gold"))), parseGolden (kBlackAndGold)));
}

TEST (SkinDerivation, FieldsNoRuleNamesKeepTheirDefaults)
{
    // A default-constructed palette is the reference, so a changed default moves both sides of
    // those comparisons together. The tone, the light flag and the menu colours are compared with
    // literals instead.
    const SkinPalette defaults;
    for (const auto* key : { "ombrix.black", "ombrix.classic", "black.gold" })
    {
        const auto skin = buildSkinPalette (entry (key));
        EXPECT_EQ (skin.deck.colours, defaults.deck.colours) << key;
        EXPECT_EQ (skin.warm.colours, defaults.warm.colours) << key;
        EXPECT_EQ (skin.glow.colours, defaults.glow.colours) << key;
        EXPECT_EQ (skin.status.ok, defaults.status.ok) << key;
        EXPECT_EQ (skin.forge.extra, defaults.forge.extra) << key;
        EXPECT_EQ (skin.graph.primaryLine, defaults.graph.primaryLine) << key;
        EXPECT_EQ (skin.surface.tone, 0) << key;
        EXPECT_FALSE (skin.glowOnLight) << key;
        EXPECT_EQ (skin.menu.background, juce::Colour (0xff111317)) << key;
        EXPECT_EQ (skin.menu.highlightedBackground, juce::Colour (0xff145077)) << key;
        EXPECT_EQ (skin.menu.text, juce::Colour (0xffd3d3d3)) << key;
    }
}

TEST (SkinDerivation, EqualBasePalettesAndGenericKeysGiveEqualSkins)
{
    // The two themes have different keys and neither has a dedicated skin, so equal base palettes
    // must lead to equal skins; the key itself must not leak into the result.
    EXPECT_TRUE (sameSkin (buildSkinPalette (entry ("ombrix.black")), buildSkinPalette (entry ("etched.shield"))));

    // Dedicated skins are chosen by the exact key: a capital letter takes the generic path.
    auto pro = entry ("ombrix.pro");
    // pro is a copy, so the registry's entry keeps its key and the lookup in the last check still
    // finds the dedicated skin.
    pro.key = "Ombrix.pro";
    EXPECT_TRUE (sameSkin (buildSkinPalette (pro), deriveGenericSkin (pro.basePalette)));
    // Guards the check above: if the dedicated Pro skin equalled the derived one, the choice of
    // path could not be seen.
    EXPECT_FALSE (sameSkin (buildSkinPalette (pro), buildSkinPalette (entry ("ombrix.pro"))));
}

TEST (SkinDerivation, MiscTailAndAlphasFollowTheBaseText)
{
    const auto black = buildSkinPalette (entry ("ombrix.black"));
    const auto classic = buildSkinPalette (entry ("ombrix.classic"));
    // Both have alpha cc, which is 0.8 of 255. Classic, with white base text, gets white; Black,
    // with orange base text, gets a grey-blue and not its orange.
    EXPECT_EQ (black.misc[18], juce::Colour (0xcca0a8b0));
    EXPECT_EQ (classic.misc[18], juce::Colour (0xccffffff));
    // 0.85 x 255 = 216.75, rounded to 217, the alpha d9 of the base text.
    EXPECT_EQ (black.controls.text.getAlpha(), 217);
    // The base accentAlt has alpha b2, or 178, so the derivation must have made it opaque.
    EXPECT_EQ (black.visualizer.traceAlt.getAlpha(), 255);
}
} // namespace
