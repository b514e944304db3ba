// The header's names for skin fields, against the values the header's
// description gives for the Pro theme.
#include "ui/lookandfeel/SkinPaletteNames.h"

#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

TEST (SkinPaletteNames, HeaderNamesReadTheProSkinAsDescribed)
{
    const HeaderSkinColours pro (buildSkinPalette (*findThemeByKey ("ombrix.pro")));
    // Colours are paired with raw ARGB values, alpha first. Several can be traced to the Pro base
    // palette: plateTop is its panel, buttonText its text, and lcdGlow its glow colour made
    // opaque. fieldRing is the accent b87333 at alpha 4d, 77 of 255 or about 0.3.
    const std::pair<juce::Colour, juce::uint32> expected[] {
        { pro.surfacePanel, 0xff181a1d },
        { pro.surfaceRaised, 0xff22252a },
        { pro.surfaceDeep, 0xff090b0d },
        { pro.textPrimary, 0xdbffffff },
        { pro.textSecondary, 0x85ffffff },
        { pro.sheen, 0x12ffffff },
        { pro.shade, 0x70000000 },
        { pro.controlBase, 0xff121416 },
        { pro.navTextOn, 0xffe8e5df },
        { pro.navTextOff, 0x80e8e5df },
        { pro.accentColour, 0xffb87333 },
        { pro.menuBackground, 0xff1b1d20 },
        { pro.menuHighlight, 0x263ee0a8 },
        { pro.menuText, 0xffe8e5df },
        { pro.menuHighlightedText, 0xff8cf4d1 },
        { pro.buttonText, 0xffe8e5df },
        { pro.buttonTextDim, 0xa6e8e5df },
        { pro.plateTop, 0xff181a1d },
        { pro.plateBottom, 0xff050607 },
        { pro.fieldRing, 0x4db87333 },
        { pro.fieldScanline, 0x1affffff },
        { pro.lcdTop, 0xff07130f },
        { pro.lcdBottom, 0xff040a08 },
        { pro.lcdGlow, 0xff3ee0a8 },
        { pro.lcdTextHover, 0xffffffff },
        { pro.lcdText, 0xe0e8e5df },
        { pro.modeAccent, 0xff3ee0a8 },
    };
    // The bound comes from the array, so a new row is checked without further changes. The failure
    // message gives the row's index, counted from 0.
    for (size_t i = 0; i < std::size (expected); ++i)
        EXPECT_EQ (expected[i].first, juce::Colour (expected[i].second)) << "field " << i;
    // The flag is checked on a dark and a light theme, so a constant value would fail one of the
    // two.
    EXPECT_FALSE (pro.lightSkin);
    EXPECT_TRUE (HeaderSkinColours (buildSkinPalette (*findThemeByKey ("ombrix.albino"))).lightSkin);

    // The default menu accent bar and tick of the header's description.
    const HeaderSkinColours defaults { SkinPalette {} };
    // Bar and tick share one orange; the bar has it at 0.22 x 255, an alpha of 56.
    EXPECT_EQ (defaults.menuAccentBar, juce::Colour (0xffd86a00).withAlpha (0.22f));
    EXPECT_EQ (defaults.menuTick, juce::Colour (0xffd86a00));
}

TEST (SkinPaletteNames, KeyboardColoursAreTheGlowList)
{
    // Default-constructed, so these are the default colours and no theme takes part. Even the
    // white keys are dark here.
    const KeyboardColours keyboard;
    EXPECT_EQ (keyboard[KeyboardColour::whiteKey], juce::Colour (0xff1a1c20));
    EXPECT_EQ (keyboard[KeyboardColour::blackKeyOutOfScale], juce::Colour (0xff030303));
    EXPECT_EQ (keyboard[KeyboardColour::rootMark], juce::Colour (0x5900e0ff));
    // The size is a property of the type, read without an object; adding or removing a knob colour
    // means changing this number.
    EXPECT_EQ (KnobColours::size(), 29u);
}
} // namespace
