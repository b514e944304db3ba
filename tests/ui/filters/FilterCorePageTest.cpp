// The FILTER CORE page: type labels per type, the mix text, the fixed
// layout, the painted zones (type chips and their menus, character options,
// LINK, the close cross's reach) with press-and-release on the same zone,
// and the routing diagram.
#include "support/GestureCounter.h"
#include "ui/filters/AdvancedFilterPanel.h"

#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/EditorTestFixture.h"
#include "ui/filters/AdvancedFilterLabelsToggleLookAndFeel.h"
#include "ui/filters/FilterTypeLabels.h"
#include "ui/modulation/SourceOrb.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

using OMBRIX::Testing::GestureCounter;

// Drives the filter page inside a real test editor and looks at its texts, its geometry and the
// parameters it writes. The fixture's makePage opens the editor first, then builds the page on
// that editor's processor, Note DNA service and activity clock, and shows it. The tests click at
// fixed page coordinates, then read the outcome from the page's getters or from the raw parameter
// values. Gesture counters tell a real edit from a repeated choice that should write nothing. The
// type labels and the toggle's drawing are tested without an editor.
class FilterCorePageTest : public EditorTest
{
protected:
    // The editor has to be open before the page is built, since the page takes its service and
    // clock. The returned reference is good until TearDown or another makePage call, which
    // replaces the page.
    AdvancedFilterPanel& makePage()
    {
        openEditor();
        page = std::make_unique<AdvancedFilterPanel> (filterGraphSourcesOf (*processor, editor->getNoteDnaService()), *editor, processor->parameters,
                                                      editor->getActivityClock());
        gui.show (*page);
        return *page;
    }

    void TearDown() override
    {
        // The page was built on the editor, its clock and the processor's parameters, so it goes
        // before the base class tears down.
        page.reset();
        EditorTest::TearDown();
    }

    void set (const char* id, float plainValue)
    {
        auto* parameter = processor->parameters.getParameter (id);
        // setValueNotifyingHost takes a 0 to 1 value, so the plain value is converted through the
        // parameter's own range first. It opens no gesture, so preparing a test this way does not
        // look like a user edit.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    // Returns the plain value, not the 0 to 1 one. The id must exist, because the lookup gives
    // null for an unknown name.
    float value (const char* id) { return processor->parameters.getRawParameterValue (id)->load(); }
    GestureCounter counter (const char* id) { return GestureCounter (*processor->parameters.getParameter (id)); }

    std::unique_ptr<AdvancedFilterPanel> page;
};
} // namespace

TEST (FilterTypeLabels, CaptionsAndOptionsFollowTheType)
{
    struct Case
    {
        int type, character;
        const char *cutoff, *resonance, *drive, *characterLabel, *option0, *option2;
        bool enabled;
    };

    // Type 9 has two rows because its resonance caption depends on the character as well:
    // character 1 gives "Q / MORPH", character 2 gives "Q", and the other captions stay. Type 8 is
    // the row whose character control is disabled.
    const Case cases[] = {
        { 0, 0, "CUTOFF", "RESONANCE", "DRIVE", "CHARACTER", "CLEAN", "TUBE", true },
        { 3, 0, "CUTOFF", "RESONANCE", "DRIVE", "CHARACTER", "CLASSIC", "HARD", true },
        { 6, 0, "SHIFT", "Q", "DRIVE", "CHARACTER", "CLEAN", "TUBE", true },
        { 7, 0, "FREQUENCY", "FEEDBACK", "POL / DIFF", "DAMPING", "18K", "6K", true },
        { 8, 0, "CUTOFF", "MORPH", "DRIVE", "CHARACTER", "N/A", "", false },
        { 9, 1, "SHIFT", "Q / MORPH", "DRIVE", "MODE", "STATIC", "FEEDBACK", true },
        { 9, 2, "SHIFT", "Q", "DRIVE", "MODE", "STATIC", "FEEDBACK", true },
        { 10, 0, "FREQUENCY", "FEEDBACK", "DRIVE", "STAGES", "2", "6", true },
        { 12, 0, "CUTOFF", "RESONANCE", "DRIVE", "SLOPE", "6", "18", true },
    };

    for (const auto& c : cases)
    {
        const FilterTypeLabels labels (c.type, c.character);
        // The checks do not stop at a failure, so the message has to name the row it came from.
        const auto where = "type " + std::to_string (c.type) + ", character " + std::to_string (c.character);
        EXPECT_EQ (labels.cutoffLabel, c.cutoff) << where;
        EXPECT_EQ (labels.resonanceLabel, c.resonance) << where;
        EXPECT_EQ (labels.driveLabel, c.drive) << where;
        EXPECT_EQ (labels.characterLabel, c.characterLabel) << where;
        EXPECT_EQ (labels.characterOptions[0], c.option0) << where;
        EXPECT_EQ (labels.characterOptions[2], c.option2) << where;
        EXPECT_EQ (labels.characterEnabled, c.enabled) << where;
    }
}

TEST_F (FilterCorePageTest, MixTextFollowsBalanceAndRouting)
{
    auto& core = makePage();
    struct Case
    {
        float balance;
        int routing;
        const char* text;
    };

    // The balance is the share of the second part and the first part gets the rest: 0.333 reads
    // 33% and 67%. A part that rounds to 0% is left out, so 0.004 (0.4%) reads "A ONLY" with no
    // percentage. Routing 0 names the second part "A->B", routing 1 names it "B".
    const Case cases[] = {
        { 0.5f, 0, "A ONLY 50%  A->B 50%" },
        { 0.5f, 1, "A 50%  B 50%" },
        { 1.0f, 0, "A->B" },
        { 1.0f, 1, "B ONLY" },
        { 0.004f, 0, "A ONLY" },
        { 0.333f, 0, "A ONLY 67%  A->B 33%" },
    };

    for (const auto& c : cases)
    {
        // The text function is given only the balance; the routing comes from the page, so it has
        // to be set before the text is asked for.
        core.setRouting (c.routing);
        EXPECT_EQ (core.mixReadoutText (c.balance), c.text) << c.balance << " routing " << c.routing;
    }
}

TEST_F (FilterCorePageTest, LayoutOrbsAndTheCloseCrossReach)
{
    auto& core = makePage();
    EXPECT_EQ (core.getBounds().getWidth(), 1060);
    EXPECT_EQ (core.getGraph().getBounds(), juce::Rectangle<int> (0, 56, 1060, 254));
    // An assertion that stops the test, because the loop below indexes 16 orbs. Their centres are
    // 52 px apart, from 142 for the first to 922 for the last.
    ASSERT_EQ (core.getOrbs().size(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (core.getOrbs()[i]->getBounds().getCentreX(), 142 + 52 * i) << "orb " << i;

    int closed = 0;
    core.onClose = [&closed]
    { ++closed; };
    gui.click (core, { 1034.5f, 15.0f });
    EXPECT_EQ (closed, 1) << "4 px outside the drawn cross still closes";
    // Only 2.5 px further left than the click before, and already out of reach, so the left edge
    // of the close area lies between x = 1032 and 1034.5.
    gui.click (core, { 1032.0f, 15.0f });
    EXPECT_EQ (closed, 1);

    GuiHarness::pump (100);
    const auto image = GuiHarness::snapshot (core);
    GuiHarness::save (image, "filter-core.png");

    // Looks for one exact pixel of the accent colour in the title's area and stops at the first.
    // Antialiased glyph edges blend with the background, so counting or matching whole letters
    // would be brittle.
    auto titleColoured = false;
    for (int y = 8; y < 32 && ! titleColoured; ++y)
        for (int x = 69; x < 254 && ! titleColoured; ++x)
            titleColoured = image.getPixelAt (x, y) == juce::Colour (0xff21d8ef);
    EXPECT_TRUE (titleColoured) << "the title is drawn in the filter A accent";
}

TEST_F (FilterCorePageTest, TypeChipMenuAndTypeWrites)
{
    auto& core = makePage();
    // The flag picks the filter: true is filter 1, as the FILTER1_TYPE writes below show.
    const auto menu = core.makeTypeMenu (true);
    EXPECT_EQ (menu.getNumItems(), 13);
    juce::PopupMenu::MenuItemIterator items (menu);
    // The iterator stands before the first item, so next() must succeed before getItem() is read.
    ASSERT_TRUE (items.next());
    EXPECT_EQ (items.getItem().text, "LP24 Ladder");
    EXPECT_TRUE (items.getItem().isTicked);

    // The chip opens the menu; dismissing it changes nothing.
    gui.click (core, juce::Rectangle<int> (173, 329, 135, 23).getCentre().toFloat());
    // dismissAllActiveMenus returns true only if a menu was there to dismiss. Polling it therefore
    // both waits for the menu to open and closes it.
    EXPECT_TRUE (GuiHarness::pumpUntil ([]
                                        { return juce::PopupMenu::dismissAllActiveMenus(); },
                                        3000));
    // Lets the dismissed menu's result arrive before the type is checked, otherwise a late write
    // would go unseen.
    GuiHarness::pump (50);
    EXPECT_EQ (juce::roundToInt (value ("FILTER1_TYPE")), 0);

    auto type = counter ("FILTER1_TYPE");
    core.selectFilterType (true, 7);
    EXPECT_EQ (juce::roundToInt (value ("FILTER1_TYPE")), 7);
    EXPECT_EQ (type.begins, 1);
    EXPECT_EQ (type.ends, 1);
    // Choosing 7 again must leave the count at 1, so the host gets no empty edit for a type
    // already set.
    core.selectFilterType (true, 7);
    EXPECT_EQ (type.begins, 1) << "the current type makes no gesture";
}

TEST_F (FilterCorePageTest, CharacterOptionsLinkAndPressReleaseOnOneZone)
{
    auto& core = makePage();
    set ("FILTER2_TYPE", 10.0f);
    // Gives the page time to take up type 10 before its character options are clicked.
    GuiHarness::pump (50);
    gui.click (core, { 1015.0f, 527.0f });
    EXPECT_EQ (juce::roundToInt (value ("FILTER2_CHARACTER")), 3);
    gui.click (core, { 882.0f, 527.0f });
    EXPECT_EQ (juce::roundToInt (value ("FILTER2_CHARACTER")), 0);

    set ("FILTER1_TYPE", 8.0f);
    // Nothing is pumped between the type write and this question, so the zone test has to answer
    // from the new type at once. Zone 0 means nothing is hit.
    EXPECT_EQ (core.hitTestZone ({ 300, 527 }), 0) << "Morph uses no character";

    // The first two clicks on this point turn LINK on and off again. The off state matters for the
    // drag below, which starts at the centre of filter A's type chip: had the release acted, LINK
    // would read on.
    const auto linkCentre = juce::Point<float> (564.0f, 378.0f);
    gui.click (core, linkCentre);
    EXPECT_GE (value ("FILTER_LINK"), 0.5f);
    gui.click (core, linkCentre);
    EXPECT_LT (value ("FILTER_LINK"), 0.5f);

    // Pressed on the type chip, released on LINK: neither acts.
    gui.drag (core, { 240.0f, 340.0f }, linkCentre, 4);
    EXPECT_LT (value ("FILTER_LINK"), 0.5f);
    EXPECT_EQ (GuiHarness::openAlert(), nullptr);
    // False means there was no menu to dismiss, so the press on the chip did not open one either.
    EXPECT_EQ (juce::PopupMenu::dismissAllActiveMenus(), false) << "no menu opened";
}

TEST_F (FilterCorePageTest, RoutingButtonsAndTheDiagram)
{
    auto& core = makePage();
    auto routing = counter ("FILTER_ROUTING");
    // The centre is (597, 341), inside the parallel button. The click makes the one gesture that
    // the repeated setRouting below must not add to.
    gui.click (core, juce::Rectangle<int> (548, 329, 98, 24).getCentre().toFloat());
    EXPECT_EQ (core.getRouting(), 1);
    EXPECT_EQ (routing.begins, 1);
    core.setRouting (1);
    EXPECT_EQ (routing.begins, 1) << "already parallel: no gesture";
    GuiHarness::pump (50);
    GuiHarness::save (GuiHarness::snapshot (core), "filter-core-parallel.png");
}

TEST (FilterCoreLabelsToggle, AHexagonOnlyWhileHighlightedOrDown)
{
    AdvancedFilterLabelsToggleLookAndFeel look;
    HexagonalToggleLookAndFeel plain;
    juce::ToggleButton button;
    button.setSize (30, 30);

    // The image starts cleared, so two results differ only by what was drawn. The highlighted and
    // down states are passed in directly, which makes a mouse or a visible window unnecessary.
    auto draw = [&button] (juce::LookAndFeel& lf, bool highlighted, bool down)
    {
        juce::Image image (juce::Image::ARGB, 30, 30, true);
        juce::Graphics g (image);
        lf.drawToggleButton (g, button, highlighted, down);
        return image;
    };

    // Compares pixel by pixel and exactly. It walks the first image's size, which fits because
    // draw makes both 30 x 30.
    auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };

    // The plain look is the baseline: identical at rest, different once highlighted. Both halves
    // are needed, as a look that drew its hexagon at all times would pass the second check alone.
    EXPECT_TRUE (same (draw (look, false, false), draw (plain, false, false)));
    EXPECT_FALSE (same (draw (look, true, false), draw (plain, true, false)));
    EXPECT_FALSE (same (draw (look, true, true), draw (look, true, false))) << "pressed fills and strengthens it";
}
