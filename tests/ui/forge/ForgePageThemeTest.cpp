// The Forge page under a theme: the palette a dedicated theme derives, the
// parent mandalas' colours, the control colours a plain theme takes back,
// and the status line's colours.
#include "ui/forge/ForgePageTheme.h"

#include "ui/forge/ForgePageDefaultPalette.h"
#include "ui/forge/ForgePanel.h"

#include "support/GuiHarness.h"
#include "ui/common/ColourHelpers.h"
#include "support/ParameterHost.h"
#include "support/SteppedActivityClock.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** A skin whose Forge section asks for dedicated styling, with colours no default has. */
SkinPalette dedicatedSkin()
{
    SkinPalette skin;
    auto& f = skin.forge;
    // The default palette has tone 0; the tests treat this skin, with tone 1, as dedicated. The
    // colours below all differ from one another, so a field derived from the wrong source can't
    // match by chance.
    f.surface.tone = 1;
    f.surface.background = juce::Colour (0xff101020);
    f.surface.panelRaised = juce::Colour (0xff303040);
    f.surface.sheenStrong = juce::Colour (0x40a0a0a0);
    f.controls.text = juce::Colour (0xff112233);
    f.controls.textSecondary = juce::Colour (0xcc445566);
    f.controls.textTertiary = juce::Colour (0xb2778899);
    f.controls.accent = juce::Colour (0xff00ff80);
    // Lies outside the Forge section: the status line takes its warning colour from the skin's
    // status group.
    skin.status.warning = juce::Colour (0xffeeaa11);
    return skin;
}

TEST (ForgePageTheme, ADedicatedThemeDerivesTheControlColoursFromItsOwnSection)
{
    // A skin without dedicated styling must give the page's own palette, not the Forge section the
    // skin carries.
    const auto plain = forgePagePaletteForSkin (SkinPalette());
    const auto standard = makeForgePagePalette();
    EXPECT_EQ (plain.extra, standard.extra);
    EXPECT_EQ (plain.surface.background, standard.surface.background);
    EXPECT_FALSE (isForgePaletteThemed (plain));

    const auto skin = dedicatedSkin();
    const auto themed = forgePagePaletteForSkin (skin);
    EXPECT_TRUE (isForgePaletteThemed (themed));
    EXPECT_EQ (themed.surface.background, skin.forge.surface.background);
    // Numbers are field numbers starting at 84, so 84 is extra[0] and 106 is extra[22]. Field 102
    // is the accent with its alpha lowered to 0xeb, and 106 stays fully transparent under a theme.
    const std::pair<int, juce::Colour> fields[] = {
        { 84, skin.forge.surface.sheenStrong },
        { 85, skin.forge.controls.text },
        { 86, skin.forge.surface.panelRaised },
        { 93, skin.forge.surface.background },
        { 96, skin.forge.controls.textSecondary },
        { 101, skin.forge.controls.accent },
        { 102, juce::Colour (0xeb00ff80) },
        { 104, skin.forge.controls.textTertiary },
        { 106, juce::Colour (0x00000000) },
    };
    for (const auto& [n, colour] : fields)
        EXPECT_EQ (themed.extra[(size_t) n - 84], colour) << "field " << n;
}

TEST (ForgePageTheme, AParentMandalaAccentIsTwoThirdsAsBrightAndMoreSaturated)
{
    const struct
    {
        juce::uint32 in;
        float alpha;
        juce::uint8 expectedAlpha;
    } cases[] = { { 0xff20a0e0, 0.96f, 245 }, { 0xffd05c00, 0.82f, 209 }, { 0x80808080, 0.96f, 245 } };
    // For 0xff20a0e0 the brightness falls from 0.878 to 0.586, and the saturation of 0.857 * 1.72
    // = 1.47 is held at 1. The grey case has no saturation to raise, and its own alpha of 0x80 is
    // replaced: 0.96 * 255 rounds to 245. The tolerances allow for rounding to 8-bit channels.
    for (const auto& c : cases)
    {
        const juce::Colour in (c.in);
        const auto out = deriveMandalaAccent (in, c.alpha);
        EXPECT_EQ (out.getAlpha(), c.expectedAlpha);
        EXPECT_NEAR (out.getBrightness(), in.getBrightness() * 2.0f / 3.0f, 0.01f);
        EXPECT_NEAR (out.getSaturation(), juce::jmin (1.0f, in.getSaturation() * 1.72f), 0.02f);
        EXPECT_NEAR (out.getHue(), in.getHue(), 0.01f);
    }
}

TEST (ForgePageTheme, TheStatusLineColoursFollowTheThemeOrTheFixedSet)
{
    const auto skin = dedicatedSkin();
    const auto themed = forgePagePaletteForSkin (skin);
    const auto plain = makeForgePagePalette();
    // Status 9 is no known status and must look like 0. In both sets status 4 uses the warning hue
    // of status 1 over a fainter background, 0x1f instead of 0x2e or 0x29.
    const struct
    {
        int status;
        bool dedicated;
        juce::uint32 background, text, reset;
    } cases[] = {
        { 0, false, 0x00000000, 0xa6ffffff, plain.extra[20].getARGB() },
        { 1, false, 0x2effa500, juce::Colour (0xffffa500).brighter (0.2f).getARGB(), 0xbfd3d3d3 },
        { 2, false, 0x2e32cd32, juce::Colour (0xff32cd32).brighter (0.2f).getARGB(), 0xa6d3d3d3 },
        { 3, false, 0x2eff0000, juce::Colour (0xffff0000).brighter (0.2f).getARGB(), plain.extra[21].getARGB() },
        { 4, false, 0x1fffa500, juce::Colour (0xffffa500).brighter (0.1f).getARGB(), plain.extra[21].getARGB() },
        { 9, false, 0x00000000, 0xa6ffffff, plain.extra[20].getARGB() },
        { 0, true, 0x00000000, 0xcc445566, 0xb2778899 },
        { 1, true, 0x29eeaa11, 0xffeeaa11, 0xcc445566 },
        { 2, true, skin.status.ok.withAlpha ((juce::uint8) 41).getARGB(), skin.status.ok.getARGB(), 0xcc445566 },
        { 3, true, skin.status.error.withAlpha ((juce::uint8) 41).getARGB(), skin.status.error.getARGB(), 0xff00ff80 },
        { 4, true, 0x1feeaa11, 0xffeeaa11, 0xff00ff80 },
    };
    for (const auto& c : cases)
    {
        // The same skin is passed for every row, and only the palette decides which set applies.
        // The plain rows therefore also show that the skin's own warning colour, 0xffeeaa11,
        // doesn't leak into the fixed set.
        const auto colours = forgeStatusColours (c.status, skin, c.dedicated ? themed : plain);
        EXPECT_EQ (colours.background.getARGB(), c.background) << c.status << " " << c.dedicated;
        EXPECT_EQ (colours.text.getARGB(), c.text) << c.status << " " << c.dedicated;
        EXPECT_EQ (colours.resetText.getARGB(), c.reset) << c.status << " " << c.dedicated;
    }
}

TEST (ForgePageTheme, APlainThemeAfterADedicatedOneLeavesNoPageColoursBehind)
{
    GuiHarness gui;
    ParameterHost host;
    SteppedActivityClock activity;
    // Declared after the host and the clock it reads from, so it is destroyed before them.
    ForgePanel page { ForgePageSources { host.state, activity.clock } };
    page.setSize (1000, 700);
    gui.show (page);
    page.selectCorner (1); // rows to style

    const auto skin = dedicatedSkin();
    page.applyThemePalette (skin);
    const auto& palette = page.getPagePalette();
    // The colour is looked up as field 86 less 84, the same numbering as in the derivation test
    // above.
    EXPECT_EQ (page.getFinishBox().findColour (juce::ComboBox::backgroundColourId), palette.extra[86 - 84]);
    // The name's own text colour reads on its field.
    EXPECT_EQ (page.getNameEditor().findColour (juce::TextEditor::textColourId),
               readableOn (skin.forge.controls.text, skin.forge.controls.fieldBackground));
    EXPECT_EQ (page.getTargetToggle (1).findColour (juce::ToggleButton::tickColourId), skin.forge.controls.accent);
    EXPECT_EQ (page.getInspector().getRowLabel (0).findColour (juce::Label::textColourId), skin.forge.controls.textSecondary);
    EXPECT_TRUE (page.getParentView (0).areShapeParametersActive());
    EXPECT_EQ (page.getParentView (0).getShapeParameters().lineWidthScale, 1.72f);
    EXPECT_EQ (page.getStatusLabel().findColour (juce::Label::textColourId), skin.forge.controls.textSecondary);
    GuiHarness::save (GuiHarness::snapshot (page), "forge-page-themed.png");

    // Applied to the same page on purpose: a fresh page would have no overrides to take back, and
    // the checks below would pass without testing anything.
    page.applyThemePalette (SkinPalette());
    // isColourSpecified asks whether the component holds a colour of its own. The overrides have
    // to be removed, not set to default values, or the look-and-feel's colours couldn't show
    // through again.
    EXPECT_FALSE (page.getFinishBox().isColourSpecified (juce::ComboBox::backgroundColourId));
    EXPECT_FALSE (page.getNameEditor().isColourSpecified (juce::TextEditor::textColourId));
    EXPECT_FALSE (page.getTargetToggle (1).isColourSpecified (juce::ToggleButton::tickColourId));
    EXPECT_FALSE (page.getInspector().getRowLabel (0).isColourSpecified (juce::Label::textColourId));
    EXPECT_FALSE (page.getParentView (0).areShapeParametersActive());
    EXPECT_EQ (page.getPagePalette().extra, makeForgePagePalette().extra);
    // The status label is the exception: it goes on to the fixed set's colour for status 0, white
    // at alpha 166, the 0xa6ffffff of the table above.
    EXPECT_EQ (page.getStatusLabel().findColour (juce::Label::textColourId), juce::Colours::white.withAlpha ((juce::uint8) 166));
}
} // namespace
