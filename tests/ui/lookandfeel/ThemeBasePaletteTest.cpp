// The 26 base colours of every theme, against the table of the base palettes,
// and the colour maths of JUCE 7 that the palettes and skins are built with.
#include "support/SkinPaletteFields.h"
#include "ui/lookandfeel/ThemeBasePalette.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// Rows are roles; columns are the palettes 0, 1, 3, 4, 5, 6, 7 and 8.
const char* const kBasePalettes = R"(
accent #ffd86a00 #ffff8c00 #ffe0b853 #ff38c7e6 #ffb36be0 #ffb87333 #ffd97a28 #ffc8102e
background #ff12141a #ff10122a #ff0a0a0a #ff0e141a #ff15101d #ff121416 #ff05090e #fff5f2ee
panel #ff1f2126 #ff212339 #ff151515 #ff161f28 #ff1e1729 #ff181a1d #ff0b1320 #ffeae5de
control #ff242629 #ff242629 #ff2a2a2a #ff1e2a36 #ff281e36 #ff22252a #ff131f30 #ffd2cac0
fieldBackground #ff27292e #ff0d2c54 #ff202020 #ff0a0f14 #ff0f0b16 #ff090b0d #ff02060b #fffcf8f4
text #d9d86a00 #d9ffffff #d9e0b853 #ffeaf2f6 #fff0eaf6 #ffe8e5df #ffeaf1f7 #ff2a1a1a
titleText #e6d86a00 #ffffffff #e6e0b853 #ff9fd8e8 #ffcba6e6 #ffd0c4a8 #ffd8924a #ff5c1010
outline #80d86a00 #80ff8c00 #80e0b853 #8038c7e6 #80b36be0 #66b87333 #66325a7d #8cc8102e
thumb #ffd86a00 #ffff8c00 #ffe0b853 #ff38c7e6 #ffb36be0 #ffb87333 #ff55d2ff #ffc8102e
accentBright #fff07500 #ffff8c00 #ffe0b853 #ff38c7e6 #ffb36be0 #ffb87333 #ffd97a28 #ffc8102e
overlayFaint #0fffffff #14ffffff #1affffff #0fffffff #0fffffff #0fffffff #0fffffff #0f1a1216
highlight #ffffb800 #ffffc700 #ffffdf80 #ff7fe3f5 #ffd3a6f0 #ffd89352 #fff0a249 #ffe54360
glow #66d86a00 #66ff8c00 #4ce0b853 #6638c7e6 #66e6b45c #663ee0a8 #6655d2ff #66c8102e
textSecondary #b2ffffff #b2ffffff #99ffffff #b3ffffff #b3ffffff #b3ffffff #b3ffffff #b21a1216
textMuted #4cffffff #4cffffff #40ffffff #4dffffff #4dffffff #4dffffff #4dffffff #4c1a1216
secondaryAccent #ccd8802b #ccffae4c #cce0b853 #cc2ec5e6 #cce6b45c #cc22e09e #cc55d2ff #d9c8102e
secondaryAccentSoft #4cd89656 #4cffc680 #4ce0b853 #4c5ccde6 #4ce6b45c #4c5ae0b2 #4d55d2ff #4cc8102e
accentAlt #b220a0e0 #b220a0e0 #b280c8ff #cc8ab0c8 #ccb36be0 #ccb87333 #cc325a7d #cc5c7090
alert #b2e02050 #b2e02050 #b2ff80a0 #cce07a9a #cce6b45c #cce05a8c #ccd97a28 #cc8a0a20
textDim #99ffffff #99ffffff #99f7edd4 #99ffffff #99ffffff #99ffffff #99ffffff #991a1216
separator #26ffffff #26ffffff #26f7edd4 #26ffffff #26ffffff #26ffffff #26ffffff #261a1216
accentLight #e6ffcb99 #e6ffd199 #e6f7edd4 #e67fe3f5 #e6d3a6f0 #e67ff0c8 #e6c3f3ff #e6e54360
series1 #ff40c0ff #ff40c0ff #ff60b0ff #ff40c0ff #ff40c0ff #ff40c0ff #ff40c8ff #ff2080c0
series2 #ff50e080 #ff50e080 #ff70e090 #ff50e080 #ff50e080 #ff50e080 #ff50e080 #ff308050
series3 #ffffb040 #ffffb040 #ffffc060 #ffffb040 #ffffb040 #ffffb040 #ffffb040 #ffc07020
series4 #fff060b0 #fff060b0 #fff080c0 #fff060b0 #fff060b0 #fff060b0 #fff060b0 #ffb02080
)";

// In the order of the table's columns; the test pairs them by position. The palette numbers skip
// 2, so a column index is not a theme number: column 2 is palette 3.
const ThemeID kColumns[] { ThemeID::black, ThemeID::classic, ThemeID::blackAndGold, ThemeID::arcticIon,
                           ThemeID::nocturneAmethyst, ThemeID::pro, ThemeID::cobalt, ThemeID::albino };

TEST (ThemeBasePalette, EveryPaletteHoldsTheColoursOfItsColumn)
{
    // The raw string begins with a line break, which would count as an empty first line if it were
    // not trimmed.
    const auto lines = juce::StringArray::fromLines (juce::String (kBasePalettes).trim());
    // Stops the test if a role is added to or lost from the table, before cells are read from it.
    ASSERT_EQ (lines.size(), 26);
    for (int column = 0; column < 8; ++column)
    {
        std::map<std::string, std::string> golden;
        for (const auto& line : lines)
        {
            // Cells are split at every single space, so a doubled space in the table would produce
            // an empty cell and shift the colours after it by one column.
            const auto cells = juce::StringArray::fromTokens (line, " ", "");
            // Cell 0 is the role's name, so a column's colour is one further on. In the accent
            // row, column 2 reads cell 3, #ffe0b853, for Black & Gold.
            golden[cells[0].toStdString()] = cells[column + 1].toStdString();
        }
        EXPECT_TRUE (fieldsMatch (baseRoles (buildThemeBasePalette (kColumns[column])), golden)) << "palette column " << column;
    }
}

TEST (ThemeBasePalette, UnknownAndLegacyNumbersGiveTheBlackPalette)
{
    const auto black = baseRoles (buildThemeBasePalette (ThemeID::black));
    // 2 is the gap in the numbering and 9 is one past the last palette; -1 and 42 lie well
    // outside. The cast lets such numbers through, so the builder itself has to fall back.
    for (int number : { 2, 9, -1, 42 })
        EXPECT_EQ (baseRoles (buildThemeBasePalette (static_cast<ThemeID> (number))), black) << number;
}

TEST (ThemeBasePalette, JuceColourMathsGivesTheDocumentedBytes)
{
    // brighter divides each channel's distance from 255 by 1 + amount and cuts off the fraction:
    // for 0x12 = 18, 255 - 237 / 1.06 = 31.4, which gives 31 = 0x1f.
    EXPECT_EQ (juce::Colour (0xff12141a).brighter (0.06f), juce::Colour (0xff1f2126));
    // darker divides the channel itself: 0xc8 = 200, and 200 / 1.12 = 178.6, cut to 178 = 0xb2.
    EXPECT_EQ (juce::Colour (0xffc8102e).darker (0.12f), juce::Colour (0xffb20e29));
    // These three alphas all land on a half, 178.5, 127.5 and 229.5, and each goes to its even
    // neighbour: 178, 128 and 230. Plain rounding up would give 179 for the first and change the
    // b2 alphas of the table.
    EXPECT_EQ (juce::Colours::white.withAlpha (0.7f).getAlpha(), 178);
    EXPECT_EQ (juce::Colours::white.withAlpha (0.5f).getAlpha(), 128);
    EXPECT_EQ (juce::Colours::white.withAlpha (0.9f).getAlpha(), 230);
    EXPECT_EQ (juce::Colour (0xff20a0e0).brighter (0.35f), juce::Colour (0xff59b8e8));
}

TEST (ThemeBasePalette, BlackPaletteFollowsItsRulesFromAccentAndBackground)
{
    // The Black palette's derived roles are these operations on its accent and background;
    // Black & Gold makes its panels by 0.05 and 0.1 and its dim roles at lightness 0.9.
    const auto p = buildThemeBasePalette (ThemeID::black);
    const auto white = juce::Colours::white;
    EXPECT_EQ (p.panel, p.background.brighter (0.06f));
    EXPECT_EQ (p.fieldBackground, p.background.brighter (0.1f));
    EXPECT_EQ (p.text, p.accent.withAlpha (0.85f));
    EXPECT_EQ (p.titleText, p.accent.withAlpha (0.9f));
    EXPECT_EQ (p.outline, p.accent.withAlpha (0.5f));
    EXPECT_EQ (p.glow, p.accent.withAlpha (0.4f));
    EXPECT_EQ (p.overlayFaint, white.withAlpha (0.06f));
    EXPECT_EQ (p.textMuted, white.withAlpha (0.3f));
    // Saturation is lowered at constant brightness, which lifts the weaker channels. For d86a00 at
    // 0.8, blue rises from 0 to 216 x 0.2 = 43 = 0x2b, giving d8802b; alpha 0.8 is cc.
    EXPECT_EQ (p.secondaryAccent, p.accent.withSaturation (0.8f).withAlpha (0.8f));
    EXPECT_EQ (p.secondaryAccentSoft, p.accent.withSaturation (0.6f).withAlpha (0.3f));
    // Lightness 0.8 moves a fully saturated orange towards white: the largest channel becomes 255
    // and the smallest 0.6 x 255 = 153 = 0x99, as in ffcb99.
    EXPECT_EQ (p.accentLight, p.accent.withLightness (0.8f).withAlpha (0.9f));

    const auto gold = buildThemeBasePalette (ThemeID::blackAndGold);
    EXPECT_EQ (gold.panel, gold.background.brighter (0.05f));
    EXPECT_EQ (gold.fieldBackground, gold.background.brighter (0.1f));
    EXPECT_EQ (gold.accentLight, gold.accent.withLightness (0.9f).withAlpha (0.9f));

    const auto classic = buildThemeBasePalette (ThemeID::classic);
    // Classic uses the same operations with other amounts, 0.08 for the panel and 0.7 for the
    // saturation, so the amounts cannot be shared between the palettes.
    EXPECT_EQ (classic.panel, classic.background.brighter (0.08f));
    EXPECT_EQ (classic.secondaryAccent, classic.accent.withSaturation (0.7f).withAlpha (0.8f));
}

TEST (ThemeBasePalette, AlbinoPaletteHasNoWhite)
{
    // The values are written as #aarrggbb, so comparing the last six digits finds white at any
    // opacity, including faint overlays.
    for (const auto& [role, value] : baseRoles (buildThemeBasePalette (ThemeID::albino)))
        EXPECT_FALSE (juce::String (value).endsWith ("ffffff")) << role << " " << value;
}
} // namespace
