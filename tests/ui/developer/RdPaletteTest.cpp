// The R&D page palette: the fixed dark table whatever a dark skin holds, the
// colours a light skin lends it, and the digest that tells skins apart.
#include "ui/developer/RdPalette.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

// One expected colour. The member pointer lets a single loop read every field, and the name tells
// a failure which one it was.
struct Golden
{
    const char* name;
    juce::Colour RdPalette::*field;
    juce::uint32 argb;
};

// clang-format off
const Golden kDark[] = {
    { "pageTop", &RdPalette::pageTop, 0xff080b10 }, { "pageBottom", &RdPalette::pageBottom, 0xff030507 },
    { "gridLine", &RdPalette::gridLine, 0x06ffffff }, { "cardTop", &RdPalette::cardTop, 0xff11151a },
    { "cardBottom", &RdPalette::cardBottom, 0xff070b0f }, { "cardBorder", &RdPalette::cardBorder, 0x0fffffff },
    { "cardShadow", &RdPalette::cardShadow, 0x52000000 }, { "wellTop", &RdPalette::wellTop, 0xff06080b },
    { "wellBottom", &RdPalette::wellBottom, 0xff06080b }, { "wellBorder", &RdPalette::wellBorder, 0xbf000000 },
    { "stripFill", &RdPalette::stripFill, 0xff0a0e13 }, { "stripBorder", &RdPalette::stripBorder, 0xb8000000 },
    { "stripDivider", &RdPalette::stripDivider, 0x0bffffff }, { "titleText", &RdPalette::titleText, 0xffe0e6ee },
    { "captionText", &RdPalette::captionText, 0xff919ba6 }, { "secondaryText", &RdPalette::secondaryText, 0xff8a949f },
    { "buttonFill", &RdPalette::buttonFill, 0xff0b0f14 }, { "buttonActiveFill", &RdPalette::buttonActiveFill, 0xff161009 },
    { "buttonFlashFill", &RdPalette::buttonFlashFill, 0xff30200a }, { "buttonDormantFill", &RdPalette::buttonDormantFill, 0xff090b0d },
    { "buttonText", &RdPalette::buttonText, 0xff8c96a0 }, { "buttonActiveText", &RdPalette::buttonActiveText, 0xffde7a00 },
    { "accentButtonFill", &RdPalette::accentButtonFill, 0xff161009 }, { "accentButtonText", &RdPalette::accentButtonText, 0xffde7a00 },
    { "dormantText", &RdPalette::dormantText, 0xff4b535c }, { "dnaActiveText", &RdPalette::dnaActiveText, 0xff70d7ff },
    { "comboFill", &RdPalette::comboFill, 0xff090c11 }, { "comboOutline", &RdPalette::comboOutline, 0x0dffffff },
    { "comboSeparator", &RdPalette::comboSeparator, 0x52de7a00 }, { "comboText", &RdPalette::comboText, 0xffd3d9e0 },
    { "comboArrow", &RdPalette::comboArrow, 0xffde7a00 }, { "comboArrowZone", &RdPalette::comboArrowZone, 0x38000000 },
    { "menuFill", &RdPalette::menuFill, 0xff111317 }, { "menuText", &RdPalette::menuText, 0xffe0e6ee },
    { "menuDisabledText", &RdPalette::menuDisabledText, 0x99e0e6ee }, { "menuHighlightFill", &RdPalette::menuHighlightFill, 0x33ff8c00 },
    { "menuHighlightText", &RdPalette::menuHighlightText, 0xffe0e6ee }, { "menuOutline", &RdPalette::menuOutline, 0x1affffff },
    { "menuAccent", &RdPalette::menuAccent, 0xffde7a00 }, { "knobTrack", &RdPalette::knobTrack, 0x94000000 },
    { "knobValue", &RdPalette::knobValue, 0xffde7a00 }, { "knobShadow", &RdPalette::knobShadow, 0xb2000000 },
    { "knobTop", &RdPalette::knobTop, 0xff161c24 }, { "knobBottom", &RdPalette::knobBottom, 0xff090d12 },
    { "knobRim", &RdPalette::knobRim, 0x0affffff }, { "knobInnerRim", &RdPalette::knobInnerRim, 0xa8000000 },
    { "knobPointer", &RdPalette::knobPointer, 0xffff9c1a },
};
// clang-format on

SkinPalette oddDarkSkin()
{
    // The tone is left at its default, so the skin still counts as dark. Its colours are unlike
    // the fixed table's, so one that leaked into the palette would show.
    SkinPalette skin;
    skin.surface.background = juce::Colour (0xff405060);
    skin.controls.fill = juce::Colour (0xff112233);
    skin.controls.accent = juce::Colour (0xff00ff00);
    skin.menu.background = juce::Colour (0xff777777);
    return skin;
}

SkinPalette lightSkin()
{
    SkinPalette skin;
    // The tone alone makes the skin light; a pale background would not.
    skin.surface.tone = 1;
    // No two colours set here are equal, so a palette entry read from the wrong one of them fails.
    skin.surface.background = juce::Colour (0xfff0f1f2);
    skin.surface.panel = juce::Colour (0xffe0e1e2);
    skin.surface.panelRaised = juce::Colour (0xffd0d1d2);
    skin.surface.backgroundDeep = juce::Colour (0xffc0c1c2);
    skin.surface.sheenStrong = juce::Colour (0xff102030);
    skin.surface.shade = juce::Colour (0xff445566);
    // A middle grey, so that the lighter and darker knob colours can be worked out by hand.
    skin.controls.fill = juce::Colour (0xff808080);
    skin.controls.outline = juce::Colour (0xff818181);
    skin.controls.text = juce::Colour (0xff101010);
    skin.controls.accent = juce::Colour (0xffaa3300);
    skin.visualizer.background = juce::Colour (0xffabcdef);
    skin.visualizer.backgroundDeep = juce::Colour (0xff123456);
    skin.list.highlight = juce::Colour (0xff0077ff);
    return skin;
}

TEST (RdPalette, EveryDarkSkinGivesTheFixedDarkTable)
{
    // Catches a row dropped from the table, which the loop below would pass over in silence. A
    // field added to RdPalette needs its own row and a new count.
    ASSERT_EQ (std::size (kDark), 47u);
    for (const auto& skin : { SkinPalette(), oddDarkSkin() })
    {
        ASSERT_FALSE (isRdLightSkin (skin));
        const auto p = buildRdPalette (skin);
        for (const auto& g : kDark)
            EXPECT_EQ ((p.*g.field).getARGB(), g.argb) << g.name;
    }
}

TEST (RdPalette, ALightSkinLendsItsSurfacesAndControls)
{
    const auto skin = lightSkin();
    // Asserted first, as a skin taken for dark would give the fixed table and fail every line
    // below without saying why.
    ASSERT_TRUE (isRdLightSkin (skin));
    const auto p = buildRdPalette (skin);

    EXPECT_EQ (p.pageTop, skin.surface.background);
    EXPECT_EQ (p.pageBottom, skin.surface.panel);
    EXPECT_EQ (p.cardTop, skin.surface.panelRaised);
    // The cast picks JUCE's overload with alpha from 0 to 255; the other takes a float from 0 to
    // 1. 217 is about 85 percent and 56 about 22.
    EXPECT_EQ (p.cardBorder, skin.surface.sheenStrong.withAlpha ((juce::uint8) 217));
    EXPECT_EQ (p.cardShadow, skin.surface.shade.withAlpha ((juce::uint8) 56));
    EXPECT_EQ (p.buttonDormantFill, skin.surface.backgroundDeep);
    EXPECT_EQ (p.wellTop, skin.visualizer.background);
    EXPECT_EQ (p.wellBottom, skin.visualizer.backgroundDeep);
    EXPECT_EQ (p.titleText, skin.controls.text);
    EXPECT_EQ (p.knobRim, skin.controls.outline);
    EXPECT_EQ (p.knobPointer, skin.controls.accent);
    EXPECT_EQ (p.dnaActiveText, skin.list.highlight);
    // lightSkin() sets no menu text, so this is the default menu colour at 140 of 255, about 55
    // percent.
    EXPECT_EQ (p.menuDisabledText, skin.menu.text.withAlpha ((juce::uint8) 140));
    // 0x80 = 128: lighter 255 - 127 * 0.9433963 = 135.2, darker 128 * 0.9615385 = 123.1.
    EXPECT_EQ (p.knobTop, juce::Colour (0xff878787));
    // Here the factor is 1 / 1.04, as in darker (0.04f), and 123 is 0x7b.
    EXPECT_EQ (p.knobBottom, juce::Colour (0xff7b7b7b));
    // The accent is laid over the raised panel. Both are translucent, so swapping them would give
    // another colour.
    EXPECT_EQ (p.buttonFlashFill,
               skin.controls.accent.withAlpha ((juce::uint8) 66).overlaidWith (skin.surface.panelRaised.withAlpha ((juce::uint8) 199)));

    // The second surface block, when it is the light one, is the one read.
    auto second = SkinPalette();
    // The skin's first surface block keeps its default tone: either block being light is enough,
    // and the page colour must then come from that block.
    second.panels.surface.tone = 1;
    second.panels.surface.background = juce::Colour (0xff010203);
    EXPECT_TRUE (isRdLightSkin (second));
    EXPECT_EQ (buildRdPalette (second).pageTop, juce::Colour (0xff010203));
}

TEST (RdPalette, TheDigestFollowsTheLightFlagSurfacesAndVisualiserColoursOnly)
{
    // Each copy below differs from this one in a single value, so a changed digest can be put down
    // to that value.
    const SkinPalette base;
    const auto h = skinPaletteHash (base);
    // A second default skin gives the same digest, so it rests on the values and not on the
    // object.
    EXPECT_EQ (skinPaletteHash (SkinPalette()), h);

    auto light = base;
    light.surface.tone = 1;
    auto surface = base;
    surface.surface.background = juce::Colour (0xff000001);
    auto trace = base;
    trace.visualizer.trace = juce::Colour (0xff123456);
    auto unrelated = base;
    unrelated.menu.text = juce::Colour (0xff123456);
    EXPECT_NE (skinPaletteHash (light), h);
    EXPECT_NE (skinPaletteHash (surface), h);
    EXPECT_NE (skinPaletteHash (trace), h);
    // Equality is wanted here: the digest must stay the same for a colour it leaves out, or a menu
    // change would pass for a new skin.
    EXPECT_EQ (skinPaletteHash (unrelated), h) << "the hybrids do not draw with menu colours";
}
} // namespace
