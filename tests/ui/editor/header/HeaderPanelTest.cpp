// The header bar on its own: the layout at the editor's two widths, the
// navigation selection and its clicks (a radio click reports the button
// switched off first), the help toggle, the Note DNA gestures and
// tooltips, the setters' repaint areas and the button colours, and the
// drawing of the lit entry, a disabled undo, and undo and redo set apart from
// their disabled selves on the header in every theme.
#include "support/GraphicsRecorder.h"
#include "ui/common/ColourHelpers.h"
#include "ui/editor/header/HeaderShades.h"
#include "ui/editor/header/HeaderToolButtons.h"
#include "ui/editor/header/HeaderTestFixture.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace OMBRIX::UI;
using OMBRIX::Testing::GuiHarness;

namespace
{
using Header = OMBRIX::Testing::HeaderTest<>;

// The expected geometry is written out as numbers, so any change of spacing shows up as one
// failing edge. From 1065 to 1235 the header gains 170 pixels: 8 × 13 go to the navigation
// buttons, 5 to the gap before the tools and 61 to the preset name. Everything else keeps its
// size, and Delete ends 14 pixels from the right edge at both widths (999 + 52 = 1051 of 1065).
TEST_F (Header, LayoutMatchesTheTableAtBothEditorWidths)
{
    struct Case
    {
        int width, navWidth;
        std::vector<int> navX;
        int tool0, undo, presetX, presetWidth, menu, prev, next, save, del;
    };
    const Case cases[] = {
        { 1065, 66, { 18, 84, 150, 216, 282, 348, 414, 480 }, 555, 700, 790, 26, 823, 865, 899, 939, 999 },
        { 1235, 79, { 18, 97, 176, 255, 334, 413, 492, 571 }, 664, 809, 899, 87, 993, 1035, 1069, 1109, 1169 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        header->setSize (c.width, 40);
        const auto& entries = header->getNavEntries();
        // This stops the test here if the count is wrong, because the loop below uses the entry's
        // index to read c.navX, which holds exactly eight values.
        ASSERT_EQ (entries.size(), 8u);
        EXPECT_EQ (entries.front().button->getButtonText(), "FORGE");
        for (size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ (entries[i].button->getBounds(), juce::Rectangle<int> (c.navX[i], 6, c.navWidth, 28)) << i;

        // The four tool buttons are 30 wide with a gap of 5, so x advances by 35. At 1065 they
        // start at 555, 590, 625 and 660, and the last one ends at 690, ten pixels before undo at
        // 700.
        int x = c.tool0;
        for (auto* tool : { &header->getGenomeButton(), &header->getGenesisButton(), &header->getNoteDnaButton(), &header->getKorrinButton() })
        {
            EXPECT_EQ (tool->getBounds(), juce::Rectangle<int> (x, 6, 30, 28));
            x += 35;
        }
        // The small buttons are 24 wide with a gap of 4. At 1065 they start at 700, 728 and 756,
        // so help ends at 780, ten pixels before the preset name at 790.
        x = c.undo;
        for (auto* small : { &header->getUndoButton(), &header->getRedoButton(), &header->getHelpButton() })
        {
            EXPECT_EQ (small->getBounds(), juce::Rectangle<int> (x, 8, 24, 24));
            x += 28;
        }
        EXPECT_EQ (header->getPresetNameButton().getBounds(), juce::Rectangle<int> (c.presetX, 7, c.presetWidth, 26));
        EXPECT_EQ (header->getMainMenuButton().getBounds(), juce::Rectangle<int> (c.menu, 6, 30, 28));
        EXPECT_EQ (header->getPrevPresetButton().getBounds(), juce::Rectangle<int> (c.prev, 6, 28, 28));
        EXPECT_EQ (header->getNextPresetButton().getBounds(), juce::Rectangle<int> (c.next, 6, 28, 28));
        EXPECT_EQ (header->getSaveButton().getBounds(), juce::Rectangle<int> (c.save, 6, 52, 28));
        EXPECT_EQ (header->getDeleteButton().getBounds(), juce::Rectangle<int> (c.del, 6, 52, 28));
    }
}

TEST_F (Header, ANarrowHeaderShrinksTheLastPlacedItemsToZeroNeverBelow)
{
    // At 300 pixels the fixed-size items leave no room for the navigation row, so each entry has
    // to end at width 0. A negative width from the subtraction would fail the equality checks as
    // well as the containment check.
    header->setSize (300, 40);
    for (auto& entry : header->getNavEntries())
        EXPECT_EQ (entry.button->getWidth(), 0);
    // What does not fit is laid at no width inside the header, never past its edge.
    for (auto* child : header->getChildren())
        EXPECT_TRUE (header->getLocalBounds().contains (child->getBounds())) << child->getName() << " at " << child->getBounds().toString();
    EXPECT_EQ (header->getPresetNameButton().getWidth(), 0);
    EXPECT_EQ (header->getMainMenuButton().getWidth(), 0);
}

TEST_F (Header, SelectionFollowsPagesAndTargetsWithoutNotifying)
{
    // The counter is connected before anything is selected, so a notification from either setter
    // in this test would show in the final count of 0.
    int calls = 0;
    header->onNavigate = [&calls] (HeaderPanel::NavigationTarget)
    { ++calls; };
    EXPECT_TRUE (nav ("SYNTH").getToggleState());
    EXPECT_EQ (header->getSelectedNav(), 0);

    struct Case
    {
        int page;
        const char* lit;
    };
    // SYNTH is lit at the start, so the first case also proves that the old entry goes dark. Pages
    // -1 and 6 belong to no entry and must leave the whole row unlit.
    for (const auto& c : { Case { 5, "FORGE" }, Case { 1, "MATRIX" }, Case { 4, "GLOBAL" }, Case { -1, nullptr }, Case { 6, nullptr } })
    {
        header->setSelectedNav (c.page);
        // Every entry is compared and not just the expected one, so a second lit button fails too.
        // The null test comes first and keeps a null text out of the string comparison.
        for (auto& entry : header->getNavEntries())
            EXPECT_EQ (entry.button->getToggleState(), c.lit != nullptr && entry.button->getButtonText() == c.lit) << c.page;
    }
    // Filter is a navigation target without a page of its own, so the page getter answers -1 while
    // the target getter still names it.
    header->setSelectedNavTarget (HeaderPanel::Filter);
    EXPECT_EQ (header->getSelectedNavTarget(), HeaderPanel::Filter);
    EXPECT_EQ (header->getSelectedNav(), -1);
    EXPECT_EQ (calls, 0);
}

TEST_F (Header, ANavigationClickReportsOnlyTheButtonSwitchedOn)
{
    gui.show (*header);
    std::vector<int> targets, pages;
    header->onNavigate = [&targets] (HeaderPanel::NavigationTarget t)
    { targets.push_back (t); };

    // Lighting FILTER first means the click on FORGE also switches a button off. If that change
    // were reported as well, targets would hold Filter in addition to Forge.
    header->setSelectedNavTarget (HeaderPanel::Filter);
    gui.click (nav ("FORGE"), { 10.0f, 10.0f });
    EXPECT_EQ (targets, std::vector<int> { HeaderPanel::Forge });
    EXPECT_TRUE (nav ("FORGE").getToggleState());

    // A lit button clicked again stays lit and still navigates.
    gui.click (nav ("FORGE"), { 10.0f, 10.0f });
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ (targets, (std::vector<int> { HeaderPanel::Forge, HeaderPanel::Forge }));

    // Without onNavigate, pages go to onPageSelected and the overlay entries do nothing.
    header->onNavigate = nullptr;
    header->onPageSelected = [&pages] (int page)
    { pages.push_back (page); };
    // Four clicks must give only two reports: SAMPLE is page 2 and ARP is page 3, while FILTER and
    // FX add nothing to the list.
    for (const auto* text : { "SAMPLE", "ARP", "FILTER", "FX" })
        gui.click (nav (text), { 10.0f, 10.0f });
    EXPECT_EQ (pages, (std::vector<int> { 2, 3 }));
}

TEST_F (Header, HelpButtonTogglesItsTooltipAndReportsEveryClick)
{
    gui.show (*header);
    std::vector<bool> states;
    header->onHelpModeChanged = [&states] (bool on)
    { states.push_back (on); };

    gui.click (header->getHelpButton(), { 5.0f, 5.0f });
    EXPECT_TRUE (header->isHelpModeActive());
    EXPECT_EQ (header->getHelpButton().getTooltip(), "Exit Help Mode");
    gui.click (header->getHelpButton(), { 5.0f, 5.0f });
    EXPECT_EQ (header->getHelpButton().getTooltip(), "Help Mode");
    EXPECT_EQ (states, (std::vector<bool> { true, false }));

    // The setter has to bring the toggle and the tooltip into line just as a click does, but
    // states must stay at the two entries left by the clicks above.
    header->setHelpModeActive (true);
    EXPECT_TRUE (header->getHelpButton().getToggleState());
    EXPECT_EQ (header->getHelpButton().getTooltip(), "Exit Help Mode");
    EXPECT_EQ (states.size(), 2u) << "the editor's setter does not report back";
}

TEST_F (Header, NoteDnaButtonClickDoubleClickAndRightClick)
{
    gui.show (*header);
    int toggles = 0, panels = 0;
    header->onToggleNoteDnaWrite = [&toggles]
    { ++toggles; };
    header->onOpenNoteDnaPanel = [&panels]
    { ++panels; };

    // The double click first: JUCE counts an earlier click within twice the double-click time as a third.
    auto& button = header->getNoteDnaButton();
    // Both halves of the double click arrive as ordinary clicks, so WRITE is toggled twice, and
    // the panel opens once on top of that.
    gui.doubleClick (button, { 10.0f, 10.0f });
    EXPECT_EQ (toggles, 2) << "a double click toggles twice, leaving WRITE as it was";
    EXPECT_EQ (panels, 1);
    gui.click (button, { 10.0f, 10.0f });
    EXPECT_EQ (toggles, 3);
    EXPECT_EQ (panels, 1);

    // The menu appears as a desktop window of its own, so the test counts windows beforehand and
    // pumps messages until there are more. Comparing with the earlier count works however many
    // windows the harness already has open.
    const auto before = GuiHarness::desktopWindows().size();
    gui.click (button, { 10.0f, 10.0f }, juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (GuiHarness::pumpUntil ([before]
                                        { return GuiHarness::desktopWindows().size() > before; }));
    // The open menu is closed before the test goes on, so that it cannot take later input. The
    // count checked next is still 3, which shows that a right click does not toggle WRITE.
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_EQ (toggles, 3);

    const auto menu = header->buildNoteDnaMenu();
    std::vector<std::pair<int, juce::String>> items;
    // The iterator stands before the first item until next() is called, so next() serves as the
    // loop condition and getItem() is read only after it has returned true.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (! it.getItem().isSectionHeader)
            items.emplace_back (it.getItem().itemID, it.getItem().text);
    EXPECT_EQ (items, (std::vector<std::pair<int, juce::String>> { { 1, "Open Full Panel" }, { 2, "Arm WRITE" } }));
    // Result 2 is the id of "Arm WRITE" in the list above and toggles once. Result 0 is what a
    // JUCE menu returns when it is dismissed without a choice, and it must do nothing, so toggles
    // goes from 3 to 4 and no further.
    header->handleNoteDnaMenuResult (2);
    header->handleNoteDnaMenuResult (0);
    EXPECT_EQ (toggles, 4);
}

TEST_F (Header, NoteDnaTooltipFollowsTheServiceState)
{
    struct Case
    {
        bool armed, note, capturing;
        const char* start;
    };
    // The cases fix the order of precedence. Unarmed wins even with a note and a capture reported,
    // then a missing note wins over capturing, and only with all three flags set does the text
    // speak of capturing.
    for (const auto& c : { Case { false, true, true, "Click: Arm Note DNA WRITE" }, Case { true, false, true, "Note DNA WRITE - waiting for note" },
                           Case { true, true, false, "Note DNA WRITE - note selected" },
                           Case { true, true, true, "Note DNA WRITE - capturing local Lock" } })
    {
        header->setNoteDnaState (c.armed, c.note, c.capturing);
        EXPECT_TRUE (header->getNoteDnaButton().getTooltip().startsWith (c.start)) << header->getNoteDnaButton().getTooltip();
        EXPECT_TRUE (header->getNoteDnaButton().getTooltip().endsWith ("| Double-click: Open Full Panel | Right-click: Menu"));
    }
}

TEST_F (Header, UnsetCallbacksLeaveEveryButtonInert)
{
    // Each click must reach its button (a click that lands nowhere proves nothing), and with no
    // callback set it changes no toggle, opens no menu or dialog and throws nothing.
    struct ClickCounter : juce::Button::Listener
    {
        void buttonClicked (juce::Button*) override { ++clicks; }
        int clicks = 0;
    };

    gui.show (*header);
    header->setDeveloperShortcutsEnabled (true); // the right click then reaches the unset page callback
    for (auto* button : { &header->getGenomeButton(), &header->getGenesisButton(), &header->getKorrinButton(), &header->getUndoButton(),
                          &header->getRedoButton(), &header->getPresetNameButton() })
    {
        SCOPED_TRACE (button->getName().toStdString());
        ClickCounter counter;
        button->addListener (&counter);
        // The toggle state is read before the click, so the check holds for a button that starts
        // on as well as for one that starts off.
        const auto toggled = button->getToggleState();
        EXPECT_NO_THROW (gui.click (*button, { 5.0f, 5.0f }));
        // The counter lives for one pass of the loop while the button lives on, and a button does
        // not own its listeners. Without this removal it would keep a pointer to a destroyed
        // object.
        button->removeListener (&counter);
        EXPECT_EQ (counter.clicks, 1) << "the click reached the button";
        EXPECT_EQ (button->getToggleState(), toggled);
        // dismissAllActiveMenus returns whether there was a menu to close, so the one call is both
        // the check and the clean-up before the next button.
        EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << "no menu opened";
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    }
    EXPECT_NO_THROW (gui.click (*header, { 5.0f, 20.0f }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << "no menu opened";
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST_F (Header, RightClickOnTheBarAsksForDeveloperPagesOnlyWhenEnabled)
{
    gui.show (*header);
    std::vector<int> pages;
    header->onPageSelected = [&pages] (int page)
    { pages.push_back (page); };
    // At x = 5 the click lands left of the first navigation button, which starts at 18 at this
    // width, so it reaches the bar itself and not a child.
    gui.click (*header, { 5.0f, 20.0f }, juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (pages.empty()) << "off in a normal build";

    header->setDeveloperShortcutsEnabled (true);
    gui.click (*header, { 5.0f, 20.0f }, juce::ModifierKeys::rightButtonModifier);
    gui.click (*header, { 5.0f, 20.0f },
               juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::ctrlModifier));
    // A plain left click on the same spot must add nothing. The list therefore holds just 1000 for
    // the right click and 1001 for the right click with ctrl.
    gui.click (*header, { 5.0f, 20.0f });
    EXPECT_EQ (pages, (std::vector<int> { 1000, 1001 }));
}

TEST_F (Header, SmallButtonTextsTakeTheSkinsPrimaryTextAlpha)
{
    // Dark skins: white at alpha 219 gives 186 off and 208 on.
    for (auto* button : { &header->getSaveButton(), &header->getDeleteButton(), &header->getPrevPresetButton() })
    {
        // As fractions of 219, these are about 0.85 (186.15) for the off text and about 0.95
        // (208.05) for the on text.
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOffId).getAlpha(), 186);
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOnId).getAlpha(), 208);
    }
    // The button still carries a text, checked as "Init" in DrawsTheLitEntryAndADisabledUndo,
    // although this colour leaves it invisible.
    EXPECT_TRUE (header->getPresetNameButton().findColour (juce::TextButton::textColourOffId).isTransparent());

    header->applyTheme (*findThemeByKey ("ombrix.albino"));
    // The skin colours are built from the palette after applyTheme; built earlier, they would
    // describe the dark skin the fixture started with.
    const HeaderSkinColours skin (header->getSkinPalette());
    ASSERT_TRUE (skin.lightSkin);
    // Light skin: the dim text opaque, so that a disabled button (drawn at half) still reads at 3:1 on the
    // header, and the lit page's crimson in the nearest shade that reads at 4.5:1 on its tab.
    const auto off = header->getSaveButton().findColour (juce::TextButton::textColourOffId);
    EXPECT_EQ (off, skin.buttonTextDim.withAlpha ((juce::uint8) 0xff));
    // The ground is made opaque because a contrast ratio only has a meaning between solid colours.
    // The half-transparent text is laid over it first for the same reason.
    const auto ground = skin.surfaceRaised.withAlpha ((juce::uint8) 0xff);
    EXPECT_GE (OMBRIX::UI::contrastRatio (ground.overlaidWith (off.withMultipliedAlpha (0.5f)), ground), OMBRIX::UI::kLargeTextContrast);
    const auto lit = nav ("FX").findColour (juce::TextButton::textColourOnId);
    EXPECT_GE (OMBRIX::UI::contrastRatio (ground.overlaidWith (lit), ground), OMBRIX::UI::kReadableContrast);
    // JUCE hues run from 0 to 1, so 0.02 allows about 7 degrees of the colour circle. The shade
    // may get darker or lighter, but the colour family must stay.
    EXPECT_NEAR (lit.getHue(), skin.navTextOn.getHue(), 0.02f) << "still the skin's crimson";
}

TEST_F (Header, DrawsTheLitEntryAndADisabledUndo)
{
    const auto save = [this] (int width)
    {
        header->setSize (width, 40);
        const auto image = GuiHarness::snapshot (*header);
        GuiHarness::save (image, "header-" + juce::String (width) + ".png");
        return image;
    };

    // Undo stays disabled for the rest of the test, since the comparison with redo at the end
    // depends on it.
    header->getUndoButton().setEnabled (false);
    for (const int width : { 1065, 1235 })
    {
        const auto image = save (width);
        const HeaderShades shades (header->getSkinPalette());
        // The underline of the lit SYNTH entry, in the selection accent at 0.7.
        const auto synth = nav ("SYNTH").getBounds();
        const auto under = image.getPixelAt (synth.getCentreX(), synth.getBottom() - 2);
        EXPECT_NEAR (under.getRed(), shades.selectAccent.getRed(), 60) << width;
        EXPECT_GT (under.getRed(), under.getBlue() + 40) << "copper underline on the Pro skin";
        // ARP is not lit, so the same row of pixels under it shows the bar without an underline.
        // This proves that the bright line belongs to the selection and is not drawn under every
        // entry.
        const auto plain = image.getPixelAt (nav ("ARP").getBounds().getCentreX(), synth.getBottom() - 2);
        EXPECT_LT (plain.getRed(), under.getRed() - 40);
    }

    // A disabled undo is drawn fainter than the enabled redo beside it.
    const auto image = GuiHarness::snapshot (*header);
    // Sums can be compared without dividing by the area because undo and redo are both 24 by 24.
    // On this dark skin a fainter icon adds up to less light.
    const auto brightness = [&image] (juce::Rectangle<int> r)
    {
        float sum = 0.0f;
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                sum += image.getPixelAt (x, y).getPerceivedBrightness();
        return sum;
    };
    EXPECT_LT (brightness (header->getUndoButton().getBounds()), brightness (header->getRedoButton().getBounds()));
    EXPECT_EQ (header->getPresetNameButton().getButtonText(), "Init");
}
TEST_F (Header, UndoAndRedoReadAndTheirDisabledStateLiesMoreThan3To1Below)
{
    const auto& palette = header->getSkinPalette();
    const auto ground = palette.surface.panel.withAlpha ((juce::uint8) 255);
    // The colour the arrow head is filled in (the last fill), as it lands on the header.
    const auto headColour = [&] (bool enabled, bool redo)
    {
        juce::Image image (juce::Image::ARGB, 24, 24, true);
        OMBRIX::Testing::GraphicsRecorder recorder (image);
        {
            juce::Graphics g (recorder);
            OMBRIX::UI::HeaderToolButtons::ButtonState state;
            state.enabled = enabled;
            OMBRIX::UI::HeaderToolButtons::drawUndoRedoIcon (g, { 2.0f, 2.0f, 20.0f, 20.0f }, palette, state, redo);
        }
        return ground.overlaidWith (recorder.getFills().back().colour);
    };
    for (const bool redo : { false, true })
    {
        const auto on = headColour (true, redo), off = headColour (false, redo);
        EXPECT_GE (OMBRIX::UI::contrastRatio (on, ground), OMBRIX::UI::kLargeTextContrast) << redo;
        EXPECT_GE (OMBRIX::UI::contrastRatio (on, off), 3.0f) << "enabled and disabled apart, " << redo;
    }
}

TEST_F (Header, OnTheHeaderInEveryThemeUndoAndRedoStandMoreThan3To1ApartFromTheirDisabledSelves)
{
    // The header as it is painted, at four times the pixels so the arrows' strokes have solid
    // insides: where the enabled arrow lands, its pixels against the same pixels disabled. The
    // arrows' solid insides are where the two paintings differ most; their anti-aliased rims and
    // the button's face, which disabling may dim as well, are left out.
    constexpr float scale = 4.0f;
    // Painting goes through the whole component tree, so the button's face and the header behind
    // it are blended in. At 1065 by 40 the image is 4260 by 160, and the transform lets the
    // components draw in their usual coordinates.
    const auto paint = [&]
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt (header->getWidth() * scale), juce::roundToInt (header->getHeight() * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        header->paintEntireComponent (g, true);
        return image;
    };
    const auto difference = [] (juce::Colour a, juce::Colour b)
    { return std::abs (a.getPerceivedBrightness() - b.getPerceivedBrightness()); };

    for (const auto& theme : getThemeRegistry())
    {
        // Overlay-only themes are left out, so the rule is tested on the themes that can stand by
        // themselves.
        if (theme.overlayOnly)
            continue;
        header->applyTheme (theme);
        for (auto* button : { &header->getUndoButton(), &header->getRedoButton() })
        {
            SCOPED_TRACE ((theme.displayName + (button == &header->getUndoButton() ? " undo" : " redo")).toStdString());
            // Both paintings come from the same button in the same place, with only the enabled
            // flag changed, so each pixel can be compared with its twin. The flag is set back so
            // that the next button and theme start enabled.
            button->setEnabled (true);
            const auto on = paint();
            button->setEnabled (false);
            const auto off = paint();
            button->setEnabled (true);

            // Each 24 by 24 button covers 96 by 96 pixels in the enlarged image.
            const auto area = (button->getBounds().toFloat() * scale).toNearestInt();
            float most = 0.0f;
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    most = std::max (most, difference (on.getPixelAt (x, y), off.getPixelAt (x, y)));
            // With a largest difference of 0 the threshold below would be 0 too, and every pixel
            // would count as part of the arrow.
            ASSERT_GT (most, 0.0f) << "disabling changes the drawing";

            std::vector<float> ratios;
            // Only pixels that differ by at least 0.8 of the largest difference are kept: with a
            // largest difference of 0.5, those from 0.4 up.
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    if (difference (on.getPixelAt (x, y), off.getPixelAt (x, y)) >= 0.8f * most)
                        ratios.push_back (contrastRatio (on.getPixelAt (x, y), off.getPixelAt (x, y)));
            ASSERT_GE (ratios.size(), 20u) << "the arrow's inside, at four times the pixels";
            // nth_element puts the middle value in its sorted place without sorting the rest.
            // Judging by the median keeps a few stray pixels from deciding the result either way.
            std::nth_element (ratios.begin(), ratios.begin() + (long) ratios.size() / 2, ratios.end());
            EXPECT_GE (ratios[ratios.size() / 2], 3.0f);
        }
    }
}
} // namespace
