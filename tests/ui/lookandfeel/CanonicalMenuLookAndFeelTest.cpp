// The process-wide menu look: the colours of "ombrix.black" until the editor
// re-themes it, then those of the theme it is given.
#include "ui/lookandfeel/CanonicalMenuLookAndFeel.h"

#include "support/GuiHarness.h"

#include "ui/lookandfeel/ScopedCanonicalMenuLook.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

// Compares what findColour answers for the four PopupMenu ids with the matching palette fields.
// Header text and accent have no id here, so the tests check those through getMenuColours and
// getBasePalette. EXPECT_EQ does not stop, so one run reports every id that differs.
void expectMenuIds (const CanonicalMenuLookAndFeel& look, const MenuColours& menu)
{
    EXPECT_EQ (look.findColour (juce::PopupMenu::backgroundColourId), menu.background);
    EXPECT_EQ (look.findColour (juce::PopupMenu::highlightedBackgroundColourId), menu.highlightedBackground);
    EXPECT_EQ (look.findColour (juce::PopupMenu::textColourId), menu.text);
    EXPECT_EQ (look.findColour (juce::PopupMenu::highlightedTextColourId), menu.highlightedText);
}

// The look is shared by the whole test process. The first checks need it still in the first
// theme's colours, and the last applyTheme puts that theme back for whichever test runs next.
TEST (CanonicalMenuLookAndFeel, TakesTheThemeTheEditorGivesIt)
{
    auto& look = CanonicalMenuLookAndFeel::instance();
    // Same address on both calls: applyTheme changes this one object in place, so references to it
    // stay good across a theme change.
    EXPECT_EQ (&look, &CanonicalMenuLookAndFeel::instance());

    const auto& black = getThemeRegistry().front();
    const auto blackSkin = buildSkinPalette (black);
    expectMenuIds (look, blackSkin.menu); // built in the first theme's colours
    EXPECT_EQ (look.getBasePalette().accent, black.basePalette.accent);
    // A literal, because the checks above compare the look with the same derivation it is built
    // from and would not notice if that derivation changed.
    EXPECT_EQ (look.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff111317));

    const auto& albino = *findThemeByKey ("ombrix.albino");
    const auto albinoSkin = buildSkinPalette (albino);
    look.applyTheme (albinoSkin, albino.basePalette);
    expectMenuIds (look, albinoSkin.menu);
    EXPECT_EQ (look.getMenuColours().headerText, albinoSkin.menu.headerText);
    EXPECT_EQ (look.getBasePalette().accent, juce::Colour (0xffc8102e));

    look.applyTheme (blackSkin, black.basePalette); // the process default again
    EXPECT_EQ (look.getPopupMenuFont().getHeight(), 16.0f);
    EXPECT_FALSE (look.getPopupMenuFont().isBold());
}

TEST (CanonicalMenuLookAndFeel, AnEditorsThemeGoesWithTheLastHolder)
{
    // An editor re-themes the process-wide look; once no editor is left, menus nobody owns
    // must not keep the theme of one that has gone.
    auto& look = CanonicalMenuLookAndFeel::instance();
    // The result is dereferenced unchecked, so the key has to be registered.
    const auto& albino = *findThemeByKey ("ombrix.albino");
    const auto albinoSkin = buildSkinPalette (albino);
    {
        // Two holders overlap. The inner one goes first, at its closing brace, and must leave the
        // theme alone; the first theme returns only when the outer one has gone too.
        OMBRIX::UI::ScopedCanonicalMenuLook outer;
        {
            OMBRIX::UI::ScopedCanonicalMenuLook inner;
            look.applyTheme (albinoSkin, albino.basePalette);
        }
        expectMenuIds (look, albinoSkin.menu); // another holder still shows it
    }
    expectMenuIds (look, buildSkinPalette (getThemeRegistry().front()).menu);
    EXPECT_EQ (look.getBasePalette().accent, getThemeRegistry().front().basePalette.accent);
}
} // namespace

namespace
{
using namespace OMBRIX::UI;

// Runs the callback on a clear 200 x 40 image. The look argument is ignored: the look that paints
// is the one the callback captured, so both must name the same object.
juce::Image paintMenu (juce::LookAndFeel& look, const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, 200, 40, true);
    juce::Graphics g (image);
    juce::ignoreUnused (look);
    paint (g);
    return image;
}

TEST (CanonicalMenuLookAndFeel, EachOwnerPaintsItsOwnThemeAndUnownedMenusTakeTheProcessLook)
{
    // Two separate objects, not instance(), so nothing has to be restored. The first is given no
    // theme, which shows that construction alone sets the first theme's colours.
    CanonicalMenuLookAndFeel black, albino;
    const auto& albinoEntry = *findThemeByKey ("ombrix.albino");
    const auto albinoSkin = buildSkinPalette (albinoEntry);
    albino.applyTheme (albinoSkin, albinoEntry.basePalette);

    struct Case
    {
        CanonicalMenuLookAndFeel* look;
        juce::Colour background, accent;
    };
    const Case cases[] { { &black, juce::Colour (0xff111317), juce::Colour (0xffd86a00) },
                         { &albino, albinoSkin.menu.background, albinoEntry.basePalette.accent } };
    for (const auto& c : cases)
    {
        const auto image = paintMenu (*c.look, [&c] (juce::Graphics& g)
                                      { c.look->drawPopupMenuBackground (g, 200, 40); });
        // Row 20 is mid-height, clear of the hairline in row 0, and x = 100 is well away from the
        // accent bar at the left edge.
        EXPECT_EQ (image.getPixelAt (100, 20), c.background);
        EXPECT_EQ (image.getPixelAt (0, 20), c.accent) << "the accent bar";
        EXPECT_EQ (image.getPixelAt (1, 20), c.accent);
        // Every theme keeps the white hairline at alpha 31 (no light variant).
        EXPECT_TRUE (OMBRIX::Testing::pixelIs (image, 100, 0, c.background.overlaidWith (juce::Colours::white.withAlpha ((juce::uint8) 31)), 1));
    }
    // Without this, two looks that both painted one theme could still satisfy the loop.
    EXPECT_NE (cases[0].background, cases[1].background);

    // menuLookFor finds the owner's look up the tree, else the process-wide one.
    struct Owner : juce::Component, MenuLookOwner
    {
        CanonicalMenuLookAndFeel look;
        CanonicalMenuLookAndFeel& getMenuLook() override { return look; }
    } owner;
    // None of these is a MenuLookOwner, so the search from button has to pass through page to
    // reach owner. They are declared after owner and so destroyed before it, while their parent
    // still exists.
    juce::Component page, button, loose;
    owner.addChildComponent (page);
    page.addChildComponent (button);
    EXPECT_EQ (&menuLookFor (&button), &owner.look);
    // The search starts at the component itself, not at its parent.
    EXPECT_EQ (&menuLookFor (&owner), &owner.look);
    EXPECT_EQ (&menuLookFor (&loose), &CanonicalMenuLookAndFeel::instance());
    EXPECT_EQ (&menuLookFor (nullptr), &CanonicalMenuLookAndFeel::instance());
}

TEST (CanonicalMenuLookAndFeel, AnItemsOwnTextColourWinsAndHeadersAreUpperCase)
{
    OMBRIX::Testing::GuiHarness gui; // the embedded faces
    CanonicalMenuLookAndFeel look;
    const juce::Colour own (0xff00ff00);
    // The flags after the area are separator, active, highlighted, ticked and submenu: an active,
    // ticked item that is not highlighted. Ticked matters, as that is when the accent would
    // compete with the item's own colour.
    const auto ticked = paintMenu (look, [&] (juce::Graphics& g)
                                   { look.drawPopupMenuItem (g, { 0, 0, 200, 40 }, false, true, false, true, false, "WWWW", {}, nullptr, &own); });
    bool ownColourSeen = false, accentSeen = false;
    // The scan covers x 10 to 59 and y 4 to 35, so the accent tick bar, sampled below at x = 3, is
    // not mistaken for accent text.
    for (int x = 10; x < 60; ++x)
        for (int y = 4; y < 36; ++y)
        {
            ownColourSeen = ownColourSeen || ticked.getPixelAt (x, y) == own;
            accentSeen = accentSeen || OMBRIX::Testing::coloursMatch (ticked.getPixelAt (x, y), look.getBasePalette().accent, 30);
        }
    EXPECT_TRUE (ownColourSeen) << "the text takes the item's colour";
    EXPECT_FALSE (accentSeen) << "not the ticked accent";
    EXPECT_EQ (ticked.getPixelAt (3, 20), look.getBasePalette().accent) << "the tick bar keeps the accent";

    const auto header = [&look] (const juce::String& name)
    { return paintMenu (look, [&] (juce::Graphics& g)
                        { look.drawPopupMenuSectionHeader (g, { 0, 0, 200, 40 }, name); }); };
    const auto lower = header ("modulation"), upper = header ("MODULATION");
    // Equal pixels show that the drawing itself changes the case. ASSERT stops at the first
    // difference instead of reporting up to 200 x 40 = 8000 of them.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ (lower.getPixelAt (x, y), upper.getPixelAt (x, y)) << x << ", " << y;
    // Also proves that something was painted, since two blank images would pass the comparison
    // above.
    EXPECT_EQ (lower.getPixelAt (100, 39), look.getBasePalette().accent) << "the underline";
}
} // namespace
