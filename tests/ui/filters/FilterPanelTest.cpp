// The Synth page's filter column and its response display: the layout at
// 200 x 400, the captions that follow the type, the type box's one-gesture
// writes and its quiet following of automation, and the display's curve,
// drag, double-click and missing-parameter cases.
#include "support/GestureCounter.h"
#include "ui/filters/FilterPanel.h"

#include "support/ParameterHost.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/EditorTestFixture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

using OMBRIX::Testing::GestureCounter;

// Runs the filter column and its response display on an opened editor, and the display once by
// itself on a parameter state of its own. The ids made here select the filter by number, except
// KEYTRACK, which both filters share. The fixture's makePanel opens the editor, hands the panel
// these ids and the fixture's attachment lists, and shows it. Tests then select, drag or write
// parameters, and use gesture counters to see what reaches the host.
FilterPanel::ParameterIds filterIds (int filter)
{
    const juce::String p = "FILTER" + juce::String (filter) + "_";
    return { p + "TYPE", p + "CUTOFF", p + "RESONANCE", p + "ENV_AMOUNT", "KEYTRACK", p + "DRIVE", p + "CHARACTER" };
}

class FilterColumnTest : public EditorTest
{
protected:
    // Takes filter 1 or 2. The size is set here because the expected bounds and centres in the
    // tests are those of a 200 x 400 column.
    FilterPanel& makePanel (int filter)
    {
        openEditor();
        panel = std::make_unique<FilterPanel> (filterGraphSourcesOf (*processor, editor->getNoteDnaService()), *editor, processor->parameters, sliders, comboBoxes,
                                               buttons, filterIds (filter), editor->getActivityClock());
        panel->setSize (200, 400);
        gui.show (*panel);
        return *panel;
    }

    void TearDown() override
    {
        // The attachments let go of the panel's controls before the controls go.
        sliders.clear();
        comboBoxes.clear();
        buttons.clear();
        panel.reset();
        EditorTest::TearDown();
    }

    void set (const char* id, float plainValue)
    {
        auto* parameter = processor->parameters.getParameter (id);
        // The host-facing call takes a normalised value. It opens no gesture, which the automation
        // test relies on when it expects none.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    float value (const char* id) { return processor->parameters.getRawParameterValue (id)->load(); }

    // Members are destroyed in reverse order, which would take the panel before these three lists.
    // TearDown therefore empties them by hand while the panel's controls still exist.
    SliderAttachmentList sliders;
    ComboBoxAttachmentList comboBoxes;
    ButtonAttachmentList buttons;
    std::unique_ptr<FilterPanel> panel;
};
} // namespace

TEST_F (FilterColumnTest, LayoutAtTwoHundredByFourHundred)
{
    auto& column = makePanel (1);
    EXPECT_EQ (column.getTypeBox().getBounds(), juce::Rectangle<int> (39, 28, 122, 20));
    EXPECT_EQ (column.getDisplay().getBounds(), juce::Rectangle<int> (2, 54, 196, 186));

    // Listed by control index, not from left to right: in the lower row control 5 sits at x = 121,
    // between controls 3 and 4.
    const juce::Point<int> centres[] = { { 60, 278 }, { 140, 278 }, { 37, 343 }, { 79, 343 }, { 163, 343 }, { 121, 343 } };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (column.getControl (i).getBounds().getCentre(), centres[i]) << "control " << i;

    EXPECT_EQ (column.getControl (0).getWidth(), 54);
    EXPECT_EQ (column.getControl (2).getWidth(), 32);
    EXPECT_EQ (column.getTypeBox().getNumItems(), 13);
    GuiHarness::save (GuiHarness::snapshot (column), "filter-panel.png");
}

TEST_F (FilterColumnTest, CaptionsFollowTheTypeAndTheBoxWritesInOneGesture)
{
    auto& column = makePanel (2);
    GestureCounter type (*processor->parameters.getParameter ("FILTER2_TYPE"));

    struct Case
    {
        const char* typeName;
        const char* drive;
        const char* character;
    };

    const Case cases[] = { { "Comb", "Fdbk", "Damp" }, { "Phase Filter", "Drive", "Stages" }, { "LP12", "Drive", "Char" } };

    // The captions are hidden first, so the visible drive caption checked in the loop can only
    // come from the type change.
    column.setLabelsVisible (false);
    for (const auto& c : cases)
    {
        const auto& box = column.getTypeBox();
        // A combo box uses id 0 for no selection, so it can stand for a name that was not found.
        int id = 0;
        for (int i = 0; i < box.getNumItems(); ++i)
            if (box.getItemText (i) == c.typeName)
                id = box.getItemId (i);
        ASSERT_GT (id, 0) << c.typeName;

        // The synchronous notification runs the box's handler inside this call, so the parameter
        // can be read on the next line. Item ids start at 1 and types at 0, hence id - 1.
        column.getTypeBox().setSelectedId (id, juce::sendNotificationSync);
        EXPECT_EQ (juce::roundToInt (value ("FILTER2_TYPE")), id - 1) << c.typeName;
        // The captions are waited for rather than read at once, as they may follow the parameter
        // later than the box writes it.
        EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return column.getCaption (2).getText() == c.drive && column.getCaption (5).getText() == c.character; }))
            << c.typeName << ": " << column.getCaption (2).getText() << " / " << column.getCaption (5).getText();
        EXPECT_TRUE (column.getCaption (2).isVisible()) << "a type change shows the drive caption";
    }

    EXPECT_EQ (type.begins, 3);
    EXPECT_EQ (type.ends, 3);
}

TEST_F (FilterColumnTest, AutomationOfTheTypeIsFollowedWithoutWritingBack)
{
    auto& column = makePanel (2);
    GestureCounter type (*processor->parameters.getParameter ("FILTER2_TYPE"));

    // The write comes from another thread, as a host's automation may. Joining first means the
    // write is complete before the change count is taken.
    std::thread automation ([this]
                            { set ("FILTER2_TYPE", 7.0f); });
    automation.join();
    // Taken before the message loop runs again, so any change the box wrote back while following
    // would raise the count above this.
    const auto changesByAutomation = type.changes;

    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return column.getTypeBox().getSelectedId() == 8; }));
    EXPECT_EQ (column.getCaption (2).getText(), "Fdbk");
    EXPECT_EQ (type.changes, changesByAutomation) << "the box follows quietly";
    EXPECT_EQ (type.begins, 0);
}

TEST_F (FilterColumnTest, TheDisplayDrawsFromARateAndDragsTheCutoff)
{
    auto& column = makePanel (1);
    auto& display = column.getDisplay();
    display.refresh();
    EXPECT_TRUE (display.getResponsePath().isEmpty()) << "no curve before the device runs";

    // prepareToPlay does not itself store the rate that JUCE's getSampleRate returns; this call
    // does.
    processor->setRateAndBufferSizeDetails (48000.0, 512);
    processor->prepareToPlay (48000.0, 512);
    display.refresh();
    EXPECT_FALSE (display.getResponsePath().isEmpty());
    // The count is compared rather than the path, since a rebuild from the same inputs would give
    // the same curve and go unnoticed.
    const auto rebuilds = display.getNumRebuilds();
    display.refresh();
    EXPECT_EQ (display.getNumRebuilds(), rebuilds) << "unchanged inputs build nothing";

    // Starting at the bottom makes the full-width drag cover the whole range, 20 Hz to 20 kHz. It
    // is set before the counter exists, so only the drag is counted.
    set ("FILTER1_CUTOFF", 20.0f);
    GestureCounter cutoff (*processor->parameters.getParameter ("FILTER1_CUTOFF"));
    gui.drag (display, { 0.0f, 90.0f }, { (float) display.getWidth(), 90.0f }, 10);
    EXPECT_NEAR (value ("FILTER1_CUTOFF"), 20000.0f, 1.0f);
    EXPECT_EQ (cutoff.begins, 1);
    EXPECT_EQ (cutoff.ends, 1);

    // A double-click opens the page and edits nothing.
    int opened = 0;
    column.onOpenFilterPage = [&opened]
    { ++opened; };
    // The drag left the cutoff near 20 kHz, at the far right, while the double-click lands at x =
    // 50. An edit by either press would therefore show, even in an exact comparison.
    const auto before = value ("FILTER1_CUTOFF");
    gui.doubleClick (display, { 50.0f, 90.0f });
    EXPECT_EQ (opened, 1);
    EXPECT_EQ (value ("FILTER1_CUTOFF"), before);
    GuiHarness::save (GuiHarness::snapshot (column), "filter-panel-curve.png");
    processor->releaseResources();
}

TEST (FilterDisplayAlone, WithoutItsParametersItEditsNothing)
{
    auto processor = std::make_unique<TarnwickAudioProcessor>();
    // The rate is set so that its absence cannot be the reason for the empty curve at the end.
    processor->setRateAndBufferSizeDetails (48000.0, 512);
    ParameterHost host;
    GuiHarness gui;
    // The clock, like the processor and the host, is declared before the display that uses it and
    // so outlives it.
    OMBRIX::UI::ActivityClock clock;
    FilterDisplay display (filterGraphSourcesOf (*processor), host.state, 0, clock);
    display.setSize (196, 186);
    gui.show (display);
    // The drag has no check of its own; getting through it without the filter parameters is part
    // of the test.
    gui.drag (display, { 10.0f, 90.0f }, { 150.0f, 20.0f });
    display.refresh();
    EXPECT_TRUE (display.getResponsePath().isEmpty());
}
