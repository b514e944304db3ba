// The arpeggiator palette: which skins keep their own arp section, what the
// others derive, and which look-and-feel a component's palette comes from.
#include "ui/arp/ArpPalette.h"

#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using E = ArpPalette::Entry;

// A default skin with its panel set to the brightened background that the derivation looks for.
// Brightening by 0.06 divides the distance to 255 by 1.06: red 0x12 is 18, and 255 - 237 / 1.06 is
// about 31, or 0x1f.
SkinPalette blackThemeSkin()
{
    SkinPalette skin;
    skin.surface.panel = juce::Colour (0xff12141a).brighter (0.06f);
    return skin;
}

TEST (ArpPalette, DefaultsCarryTheTranslucentEntriesAtTheirAlphaBytes)
{
    const auto p = defaultArpPalette();
    EXPECT_EQ (p[E::base], juce::Colour (0xff080b0e));
    EXPECT_EQ (p[E::accentWarm], juce::Colour (0xfff19a2d));
    EXPECT_EQ (p[E::ink], juce::Colour (0xff04080b));
    // The expected values are alpha bytes from 0 to 255, not fractions: a shadow of 173 is about
    // 68 per cent opaque.
    const std::pair<E, int> alphas[] = { { E::veilStrong, 23 }, { E::veilFaint, 11 }, { E::veilMid, 18 }, { E::rule, 13 }, { E::hairline, 7 }, { E::bevelLight, 22 }, { E::shadow, 173 }, { E::shade, 143 }, { E::sheen, 29 }, { E::textBright, 235 }, { E::text, 168 }, { E::textDim, 102 }, { E::guide, 9 }, { E::glow, 46 } };
    for (const auto& [entry, alpha] : alphas)
        EXPECT_EQ (p[entry].getAlpha(), alpha) << "entry " << (int) entry;
}

TEST (ArpPalette, OnlyTheBlackThemesTwoBackgroundsKeepTheSkinsOwnSection)
{
    auto skin = blackThemeSkin();
    // Checks the premise first: were the brightened colour to round differently, the skin would
    // take the derived branch and the next check would fail for an unrelated reason.
    ASSERT_EQ (skin.surface.panel, juce::Colour (0xff1f2126));
    // Index 3 of the skin's section is the surfaceDeep entry. Red is not a derived value, so
    // finding it there shows that the section was copied.
    skin.arpColours[3] = juce::Colours::red;
    EXPECT_EQ (deriveArpPalette (skin)[E::surfaceDeep], juce::Colours::red) << "the section is taken as it is";

    // The built-in skin's second background #ff161920 fails the test: derived colours, dark column.
    const SkinPalette builtIn;
    const auto p = deriveArpPalette (builtIn);
    EXPECT_NE (p, defaultArpPalette());
    EXPECT_EQ (p[E::accentLight], juce::Colour (0xff20a0e0).withAlpha (0.35f));
    EXPECT_EQ (p[E::base], builtIn.surface.background);
    EXPECT_EQ (p[E::baseDeep], builtIn.surface.background.darker (0.16f));
    EXPECT_EQ (p[E::shadow], juce::Colours::black.withAlpha ((juce::uint8) 168));
    // 0x24 is 36, and 36 x 0.48 = 17.28, which is stored as 17.
    EXPECT_EQ (p[E::veilStrong].getAlpha(), 17) << "0x24 at x0.48";
    EXPECT_EQ (p[E::accentWarm], juce::Colour (0xffd86a00));
}

TEST (ArpPalette, TheLightSkinTakesTheLightColumn)
{
    SkinPalette light;
    // A tone of 1 is what selects the light column; the rest of the skin keeps its defaults, so
    // differences from the dark results come from the tone.
    light.surface.tone = 1;
    const auto p = deriveArpPalette (light);
    EXPECT_EQ (p[E::baseDeep], light.surface.panel);
    EXPECT_EQ (p[E::surfaceDeep], light.surface.panel);
    // Much fainter than the 168 of the dark column.
    EXPECT_EQ (p[E::shadow], juce::Colours::black.withAlpha ((juce::uint8) 59));
    EXPECT_EQ (p[E::shade], juce::Colours::black.withAlpha (0.28f));
    EXPECT_EQ (p[E::wellDeep], light.surface.backgroundDeep.darker (0.055f));
}

TEST (ArpPalette, AComponentTakesItsThemesPaletteOrTheDefaultUnderAForeignLook)
{
    juce::Component parent, child;
    // The child never gets a look of its own; it finds its parent's by walking up the hierarchy,
    // which is how the page's parts reach the theme.
    parent.addAndMakeVisible (child);
    // A plain JUCE look carries no skin palette, so there is nothing to derive from and the
    // default applies.
    juce::LookAndFeel_V4 foreign;
    parent.setLookAndFeel (&foreign);
    EXPECT_EQ (arpPaletteFor (child), defaultArpPalette());

    CustomLookAndFeel themed { ThemeID::black };
    parent.setLookAndFeel (&themed);
    EXPECT_EQ (arpPaletteFor (child), deriveArpPalette (themed.getSkinPalette()));
    // The look is declared after the components and so is destroyed before them; it has to be
    // detached while it still exists.
    parent.setLookAndFeel (nullptr);
}
} // namespace
