// The step grid: its geometry, what it draws without an engine, input
// through the window's peer on a real processor (pads, bars, meters,
// selection and rubber band), the playhead, the pattern buttons, the
// gestures and undo steps of every edit, and the timer that repaints only
// while something moves.
#include "ui/arp/RiredaArpComponent.h"

#include "engine/arp/RiredaArpEngine.h"
#include "support/ArpPageFixture.h"
#include "support/GraphicsRecorder.h"
#include "support/SilentProcessor.h"
#include "ui/arp/ArpStepClock.h"
#include "ui/visualisers/ClockFrames.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GraphicsRecorder;
using OMBRIX::Testing::GuiHarness;

// The expected numbers fit together, so a change to one usually moves others. The margins of 16
// leave 1024 - 32 = 992 pixels, or 62 for each of 16 columns, and column 3 starts at 16 + 3 * 62 =
// 202. The mouse positions in the grid tests below rely on this layout.
TEST (ArpGridGeometry, TheDesignSizeGivesTheGridItsColumnsRowsFooterButtonsAndTabs)
{
    const ArpGridGeometry g (1024, 498, 16);
    EXPECT_EQ (g.gridArea(), juce::Rectangle<float> (16, 14, 992, 394));
    EXPECT_FLOAT_EQ (g.columnWidth(), 62.0f);
    const auto cell = g.cell (3);
    EXPECT_EQ (cell.column, juce::Rectangle<float> (202, 14, 62, 394));
    struct Row
    {
        juce::Rectangle<float> rect;
        float y, h;
    };
    // The rows join without gaps: each y is the previous y plus its height, and the last ends at
    // 258 + 150 = 408, the bottom of the grid area. The footer starts 8 pixels below that.
    for (const auto& [rect, y, h] : { Row { cell.header, 14, 22 }, Row { cell.toggle, 36, 62 }, Row { cell.velocity, 98, 94 },
                                      Row { cell.gate, 192, 40 }, Row { cell.activity, 232, 26 }, Row { cell.lane, 258, 150 } })
    {
        EXPECT_FLOAT_EQ (rect.getY(), y);
        EXPECT_FLOAT_EQ (rect.getHeight(), h);
    }
    EXPECT_FLOAT_EQ (g.footer().getY(), 416.0f);
    // Buttons are 58 wide and stand 64 apart, which leaves gaps of 6.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (g.button (i), juce::Rectangle<int> (817 + 64 * i, 432, 58, 34));
    EXPECT_FLOAT_EQ (g.focusTab (0).getX(), 118.0f);
    EXPECT_NEAR (g.focusTab (0).getWidth(), 131.8f, 1.0e-4f);
    // Five tabs of 131.8 with four gaps of 5 end at 797, which is 20 pixels before the first
    // button at 817.
    EXPECT_NEAR (g.focusTab (4).getRight(), 118.0f + 5 * 131.8f + 4 * 5.0f, 1.0e-3f);
    // A column owns its left edge but not its right one: x = 16 is column 0, while x = 1008 is
    // already outside and gives -1.
    EXPECT_EQ (g.columnAt ({ 15.9f, 100 }), -1);
    EXPECT_EQ (g.columnAt ({ 16.0f, 100 }), 0);
    EXPECT_EQ (g.columnAt ({ 1007.9f, 407.9f }), 15);
    EXPECT_EQ (g.columnAt ({ 1008.0f, 100 }), -1);
}

TEST (ArpStepClock, StepLengthFollowsRateAndAUsableTempo)
{
    struct Case
    {
        double bpm;
        int rate;
        double seconds;
    };
    // At 120 bpm a beat is 0.5 s and rate 12 is a quarter of it, 0.125 s. The rates 16 and -1 lie
    // just outside the valid indices and give one beat. Zero, negative, infinite and NaN tempos
    // give the same result as 120 bpm. Tempos that are usable but extreme are clamped instead: 3.0
    // s is a beat at 20 bpm, and 60 / 999 a beat at 999.
    for (const auto& c : { Case { 120, 12, 0.125 }, Case { 120, 0, 8.0 }, Case { 120, 15, 0.0625 }, Case { 120, 16, 0.5 },
                           Case { 120, -1, 0.5 }, Case { 0, 12, 0.125 }, Case { -40, 12, 0.125 },
                           Case { std::numeric_limits<double>::infinity(), 12, 0.125 }, Case { std::nan (""), 12, 0.125 },
                           Case { 5, 6, 3.0 }, Case { 5000, 6, 60.0 / 999.0 } })
        EXPECT_NEAR (arpStepSeconds (c.bpm, c.rate), c.seconds, 1.0e-9) << c.bpm << " bpm, rate " << c.rate;
}

TEST (ArpStepLanes, TimingIsHeldToATwentiethOfTheStepAndShownInMilliseconds)
{
    // At 1/16 and 120 bpm a step is 125 ms: the meter's +-50 ms span stores at most +-0.05 of it.
    struct Case
    {
        float u;
        double stepSeconds;
        float stored;
    };
    // The position u runs from 0 to 1 across 100 ms, with zero in the middle. At 0.55 that is 5
    // ms, and 5 / 125 gives 0.04; at 0.6 it is 10 ms, or 0.08, which is held at 0.05. With no step
    // length the offset is stored in seconds, so 0.75 gives 25 ms as 0.025.
    for (const auto& c : { Case { 1.0f, 0.125, 0.05f }, Case { 0.0f, 0.125, -0.05f }, Case { 0.55f, 0.125, 0.04f },
                           Case { 0.6f, 0.125, 0.05f }, Case { 1.0f, 0.0, 0.05f }, Case { 0.75f, 0.0, 0.025f } })
        EXPECT_NEAR (laneValueAtPosition (FocusLane::humanizeTiming, c.u, c.stepSeconds), c.stored, 1.0e-6f) << c.u << " at " << c.stepSeconds;

    EXPECT_EQ (laneValueText (FocusLane::humanizeTiming, 0.05f, 0.125), "+6.3ms");
    EXPECT_EQ (laneValueText (FocusLane::humanizeTiming, -0.05f, 0.125), "-6.3ms");
    EXPECT_EQ (laneValueText (FocusLane::humanizeTiming, 0.05f, 0.0), "+50.0ms") << "no step length: seconds";
    // The way back: 0.05 of 125 ms is 6.25 ms, and 0.5 + 6.25 / 100 is 0.5625. The limit of the
    // stored value therefore sits close to the centre of the meter and not at its end.
    EXPECT_NEAR (laneMeterPosition (FocusLane::humanizeTiming, 0.05f, 0.125), 0.5625f, 1.0e-6f);
    EXPECT_NEAR (laneMeterPosition (FocusLane::humanizeTiming, -0.05f, 0.125), 0.4375f, 1.0e-6f);
    // The grid's texts carry a plus sign on lanes that can go either way; probability has no
    // negative side and goes without one.
    EXPECT_EQ (laneValueText (FocusLane::pitch, 7.0f, 0.0), "+7");
    EXPECT_EQ (laneValueText (FocusLane::pitch, -5.0f, 0.0), "-5");
    EXPECT_EQ (laneValueText (FocusLane::probability, 0.75f, 0.0), "75.0%");
    EXPECT_EQ (laneValueText (FocusLane::humanizeVelocity, 0.06f, 0.0), "+6.0%");
}

TEST (ArpGridPaint, WithoutAnEngineSixteenNumberedDefaultStepsAreDrawn)
{
    // Declared in order of need: the state keeps a pointer to the undo manager and the grid refers
    // to the state and the clock, so destruction in reverse order removes each user first.
    juce::UndoManager undo;
    OMBRIX::Testing::SilentProcessor host ("no parameters");
    // The layout is empty, so each parameter the grid looks up is absent and it has to paint from
    // its own defaults.
    juce::AudioProcessorValueTreeState state (host, &undo, "EMPTY", {});
    const auto clock = makeAwakeClock();
    RiredaArpComponent grid (state, *clock);
    // No size was set here; the grid takes its design size in its constructor.
    EXPECT_EQ (grid.getBounds(), juce::Rectangle<int> (0, 0, 1024, 498));

    juce::Image image (juce::Image::ARGB, 1024, 498, true);
    GraphicsRecorder recorder (image);
    juce::Graphics g (recorder);
    grid.paint (g);
    // Step numbers are padded to two digits, "01" to "16".
    for (int n = 1; n <= 16; ++n)
        EXPECT_TRUE (recorder.drewText (juce::String (n).paddedLeft ('0', 2))) << n;
    EXPECT_FALSE (recorder.drewText ("17"));
    EXPECT_TRUE (recorder.drewText ("STEPFOCUS"));
    // The humanize lanes say so in words a player knows, whole, not squeezed into initials.
    for (const auto* tab : { "PITCH", "RATCHET", "PROB", "HUMANIZE TIMING", "HUMANIZE VELOCITY" })
        EXPECT_TRUE (recorder.drewText (tab)) << tab;
    EXPECT_FALSE (recorder.drewText ("H-T"));
}

//==============================================================================
class ArpGridTest : public ArpPageFixture
{
protected:
    // The grid gets an engine, a step length of 125 ms, the recording undo hooks and the selection
    // tree before it is shown. The event log is cleared last, so that a test starts with nothing
    // recorded from the set-up.
    void SetUp() override
    {
        ArpPageFixture::SetUp();
        grid = std::make_unique<RiredaArpComponent> (processor->parameters, *clock);
        grid->setArpEngine (&std::as_const (*processor).getArpeggiator());
        grid->setStepSeconds (0.125);
        grid->setUndoSteps (recordingUndoSteps());
        grid->setSelectionTree (selectionTree);
        harness.show (*grid);
        events.clear();
    }

    // The grid was built on the fixture's clock and the processor's parameters, so it has to go
    // before the base fixture takes those down.
    void TearDown() override
    {
        grid.reset();
        ArpPageFixture::TearDown();
    }

    /** The centre x of a column. */
    static float columnX (int column) { return 16.0f + 62.0f * (float) column + 31.0f; }

    // Returns the indices in the order they stand in the tree, without sorting, so a comparison
    // checks the published order as well as the members. With no SelectedSteps child the list is
    // empty.
    std::vector<int> treeIndices() const
    {
        std::vector<int> out;
        for (const auto& step : selectionTree.getChildWithName ("SelectedSteps"))
            out.push_back ((int) step["index"]);
        return out;
    }

    juce::ValueTree selectionTree { "ArpSelection" };
    std::unique_ptr<RiredaArpComponent> grid;
};

TEST_F (ArpGridTest, InputThroughThePeerWritesTheStepsParameters)
{
    // A pad click flips the step, as one gesture and one undo step.
    ASSERT_EQ (native ("ARP_STEP_4"), 1.0f);
    // Mind the two ways of numbering: ids that start with ARP_ count steps from 1, so column 3 is
    // ARP_STEP_4, while the arpStep ids count from 0, so column 5 is ARP_VEL_6 but arpStepPitch_5.
    // The y of 60 lies in the toggle row, 36 to 98.
    harness.click (*grid, { columnX (3), 60 });
    EXPECT_EQ (native ("ARP_STEP_4"), 0.0f);
    EXPECT_EQ (undoLog, (std::vector<std::string> { "begin Turn Arp Step Off", "end" }));
    EXPECT_TRUE (gesturesBalanced());
    EXPECT_EQ (eventsOf ('b').size(), 1u) << "one gesture, on ARP_STEP_4";
    harness.click (*grid, { columnX (3), 60 });
    EXPECT_EQ (native ("ARP_STEP_4"), 1.0f);

    struct Drag
    {
        const char* what;
        juce::Point<float> from, to;
        const char* id;
        float expected;
    };
    const auto x = columnX (5);
    // Each drag starts inside the row it edits, and that row keeps the drag even when the pointer
    // leaves it: ending at y = 20, up in the header, still writes velocity 1. Gate stops at 0.01
    // instead of 0. Pitch reaches +24 at y = 267 and -24 at y = 374, both inside the lane row of
    // 258 to 408.
    for (const auto& d : { Drag { "velocity to the top", { x, 150 }, { x, 98 }, "ARP_VEL_6", 1.0f },
                           Drag { "velocity to the bottom", { x, 120 }, { x, 192 }, "ARP_VEL_6", 0.0f },
                           Drag { "velocity above the bar", { x, 150 }, { x, 20 }, "ARP_VEL_6", 1.0f },
                           Drag { "gate to its left edge", { x, 210 }, { 16.0f + 62.0f * 5.0f, 210 }, "ARP_GATE_6", 0.01f },
                           Drag { "gate beyond its right", { x, 210 }, { x + 200, 210 }, "ARP_GATE_6", 1.0f },
                           Drag { "pitch to the top", { x, 300 }, { x, 267 }, "arpStepPitch_5", 24.0f },
                           Drag { "pitch to the bottom", { x, 300 }, { x, 374 }, "arpStepPitch_5", -24.0f } })
    {
        SCOPED_TRACE (d.what);
        // Both logs are cleared per case, so the balance check and the two undo entries, begin and
        // end, belong to this drag alone.
        events.clear();
        undoLog.clear();
        harness.drag (*grid, d.from, d.to);
        EXPECT_FLOAT_EQ (native (d.id), d.expected);
        EXPECT_TRUE (gesturesBalanced());
        EXPECT_EQ (undoLog.size(), 2u) << "one named undo step per drag";
    }

    // A press on a meter sets the value at once.
    harness.click (*grid, { x, 267 });
    EXPECT_FLOAT_EQ (native ("arpStepPitch_5"), 24.0f);

    // Double-clicking a ratchet meter sets 1.
    harness.click (*grid, { 118 + 131.8f + 5 + 60, 440 });
    ASSERT_EQ (grid->getFocusLane(), FocusLane::ratchet);
    // Starts away from 1, so the result has to come from the double-click.
    setParameter ("arpStepRatchet_5", 5.0f);
    events.clear();
    harness.doubleClick (*grid, { x, 300 });
    EXPECT_FLOAT_EQ (native ("arpStepRatchet_5"), 1.0f);
    EXPECT_TRUE (gesturesBalanced());
}

TEST_F (ArpGridTest, SelectionIsPublishedInAscendingOrderAndTheRubberBandSelectsTheColumnsItCrosses)
{
    // A y of 20 is in the header row, where a click selects the step instead of editing it. The
    // clicks come in the order 9, 3, 12, so the ascending result cannot be the order of clicking.
    harness.click (*grid, { columnX (9), 20 });
    harness.click (*grid, { columnX (3), 20 }, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    harness.click (*grid, { columnX (12), 20 }, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (treeIndices(), (std::vector<int> { 3, 9, 12 }));
    harness.click (*grid, { columnX (3), 20 }, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (treeIndices(), (std::vector<int> { 9, 12 })) << "a shift-click deselects";
    harness.click (*grid, { columnX (9), 20 });
    EXPECT_EQ (treeIndices(), (std::vector<int> { 9 })) << "a plain click on one of several makes it the only one";
    // Clicking the only selected step again keeps it; a plain click does not toggle.
    harness.click (*grid, { columnX (9), 20 });
    EXPECT_EQ (treeIndices(), (std::vector<int> { 9 }));

    // Up and to the left from the right margin, across the last two columns.
    harness.drag (*grid, { 1015, 300 }, { 900, 200 });
    EXPECT_EQ (treeIndices(), (std::vector<int> { 14, 15 }));

    // Leaving the component during the drag drops the band.
    harness.mouseDown (*grid, { 1015, 300 });
    // Confirms that the band is really active; otherwise the empty selection at the end would not
    // show that leaving had dropped it.
    harness.mouseDrag (*grid, { 600, 100 });
    ASSERT_TRUE (grid->isLassoActive());
    const auto& source = juce::Desktop::getInstance().getMainMouseSource();
    // The exit is delivered by hand with a point at x = 1030, beyond the component's width of
    // 1024, and with the original press at (1015, 300). The mouse-up that follows must then
    // neither select the crossed columns nor bring back 14 and 15.
    grid->mouseExit (juce::MouseEvent (source, { 1030.0f, 100.0f }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, grid.get(), grid.get(),
                                       juce::Time::getCurrentTime(), { 1015.0f, 300.0f }, juce::Time::getCurrentTime(), 1, true));
    harness.mouseUp (*grid, { 600, 100 });
    EXPECT_TRUE (treeIndices().empty());
    EXPECT_EQ (grid->getDragMode(), RiredaArpComponent::DragMode::none);
}

TEST_F (ArpGridTest, PatternButtonsWriteOnlyTheirOwnLanesEachAsOneUndoStep)
{
    // A value that differs from the lane's reset value of 0, checked again at the end after the
    // three buttons have been pressed.
    setParameter ("arpStepPitch_2", 7.0f);
    setParameter ("arpStepHTiming_2", 0.02f);
    events.clear();

    harness.click (*grid, grid->getClearButton().getBounds().getCentre().toFloat());
    for (int n = 1; n <= 16; ++n)
    {
        EXPECT_EQ (native ("ARP_STEP_" + juce::String (n)), 0.0f) << n;
        EXPECT_EQ (native ("ARP_VEL_" + juce::String (n)), 0.0f) << n;
        // Clearing puts the gate at one half, not at zero like the pads and velocities.
        EXPECT_FLOAT_EQ (native ("ARP_GATE_" + juce::String (n)), 0.5f) << n;
    }
    EXPECT_EQ (undoLog, (std::vector<std::string> { "begin Clear Arp Pattern", "end" }));
    EXPECT_TRUE (gesturesBalanced());

    struct Action
    {
        juce::TextButton& button;
        const char* undoName;
        std::vector<juce::String> prefixes;
    };
    for (const auto& a : { Action { grid->getRandomizeButton(), "begin Randomize Arp Pattern", { "ARP_STEP_", "ARP_VEL_", "ARP_GATE_" } },
                           Action { grid->getHumanizeButton(), "begin Humanize Arp Pattern", { "arpStepHTiming_", "arpStepHVel_" } } })
    {
        SCOPED_TRACE (a.undoName);
        events.clear();
        undoLog.clear();
        harness.click (*grid, a.button.getBounds().getCentre().toFloat());
        EXPECT_EQ (undoLog, (std::vector<std::string> { a.undoName, "end" }));
        EXPECT_TRUE (gesturesBalanced());
        // Without at least one write the loop below would pass without checking anything.
        ASSERT_FALSE (eventsOf ('s').empty());
        // Looks at the writes that reached the processor, not just at final values, so a foreign
        // lane counts as touched even if it was rewritten with the value it already had.
        for (const auto& e : eventsOf ('s'))
        {
            const bool own = std::any_of (a.prefixes.begin(), a.prefixes.end(), [&] (const juce::String& p)
                                          { return e.id.startsWith (p); });
            EXPECT_TRUE (own) << e.id;
        }
    }
    EXPECT_FLOAT_EQ (native ("arpStepPitch_2"), 7.0f) << "no action touches the pitch lane";
    const auto timing = native ("arpStepHTiming_2");
    // Humanizing has to respect the same limit of a twentieth of a step as an edit by hand.
    EXPECT_LE (std::abs (timing), 0.05f);
}

TEST_F (ArpGridTest, ThePlayheadRingFadesAfterATriggerAndTheWaveLastsUnder260ms)
{
    EXPECT_FLOAT_EQ (grid->getPlayheadFlash(), 0.0f);
    // Audio stops being processed once a step has sounded, so no new trigger can restart the ring
    // during the ticks below.
    playUntilAStepSounds();
    EXPECT_TRUE (grid->tick());
    EXPECT_FLOAT_EQ (grid->getPlayheadFlash(), 1.0f);
    grid->tick();
    // Each tick takes off 0.08, so 13 ticks bring the ring from 1 to 0 and the 20 below are
    // enough. Multiplying by 0.92 instead would still leave about 0.17 and fail the check for
    // zero.
    EXPECT_NEAR (grid->getPlayheadFlash(), 0.92f, 1.0e-6f);
    for (int i = 0; i < 20; ++i)
        grid->tick();
    EXPECT_FLOAT_EQ (grid->getPlayheadFlash(), 0.0f) << "faded in about 200 ms, however long the step plays";

    // The wave falls in a straight line from 0.72 at the trigger to nothing at 260 ms: at 130 ms
    // half is left, 0.36. An age below zero, before the trigger, gives no wave.
    for (const auto& [age, strength] : { std::pair { 0.0, 0.72f }, std::pair { 130.0, 0.36f }, std::pair { 259.0, 0.72f / 260.0f },
                                         std::pair { 260.0, 0.0f }, std::pair { -1.0, 0.0f } })
        EXPECT_NEAR (RiredaArpComponent::triggerWaveStrength (age), strength, 1.0e-5f) << age;
}

TEST_F (ArpGridTest, AtRestTheTimerRepaintsNothingAndHiddenItStops)
{
    // The first tick may still pick up what the set-up changed, so its result is ignored and the
    // second one is tested.
    grid->tick();
    EXPECT_FALSE (grid->tick()) << "no flash, no wave, no change: no repaint";
    processor->parameters.getParameter ("ARP_VEL_3")->setValueNotifyingHost (0.25f);
    EXPECT_TRUE (grid->tick()) << "a value changed elsewhere (host, undo) is shown";
    // The change is reported once; the next tick has nothing new to show.
    EXPECT_FALSE (grid->tick());

    EXPECT_TRUE (grid->isFollowing());
    // Following is tied to visibility, so hiding is enough to stop it and showing again to resume.
    grid->setVisible (false);
    EXPECT_FALSE (grid->isFollowing());
    grid->setVisible (true);
    EXPECT_TRUE (grid->isFollowing());
}

TEST_F (ArpGridTest, TheStepLengthFollowsTheResolvedTempoOnTheTimer)
{
    std::atomic<double> tempo { 120.0 };
    grid->setTempoSource (&tempo);
    // The tempo is read on the tick, so each new value needs one before the step length is
    // checked. 0.125 was already set by the fixture; the real proof is 60 bpm, where a beat lasts
    // 1 s and a quarter of it is 0.25.
    grid->tick();
    EXPECT_DOUBLE_EQ (grid->getStepSeconds(), 0.125);
    tempo = 60.0;
    grid->tick();
    EXPECT_DOUBLE_EQ (grid->getStepSeconds(), 0.25);
    tempo = 0.0;
    grid->tick();
    EXPECT_DOUBLE_EQ (grid->getStepSeconds(), 0.125) << "an unusable tempo counts as 120";
}

TEST_F (ArpGridTest, ShowsThePatternAsAPicture)
{
    playUntilAStepSounds();
    // The edits land in columns 2, 4, 6 and 1, because the ARP_ ids count from 1 and arpStepPitch_
    // from 0. Columns 3 and 5 stay untouched for comparison.
    setParameter ("ARP_STEP_3", 0.0f);
    setParameter ("ARP_VEL_5", 0.3f);
    setParameter ("ARP_GATE_7", 0.9f);
    setParameter ("arpStepPitch_1", 12.0f);
    harness.click (*grid, { columnX (9), 20 });
    // Lets the grid take in the new values before the picture is drawn.
    grid->tick();
    const auto image = GuiHarness::snapshot (*grid);
    GuiHarness::save (image, "arp-grid.png");

    // The picture shows each edit in its own column, against a column left at its defaults: the
    // pixels of a row lit above the dark well (its bar or pad), the height of the pitch handle, and
    // the selection's amber outline.
    const auto geometry = grid->geometry();
    // Counts the pixels brighter than 0.4 in an area. The area is cut to the image first, so no
    // pixel outside it is read.
    const auto lit = [&image] (juce::Rectangle<float> area)
    {
        auto count = 0;
        const auto r = area.toNearestInt().getIntersection (image.getBounds());
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                count += image.getPixelAt (x, y).getBrightness() > 0.4f ? 1 : 0;
        return count;
    };
    // Amber here means strong red with little blue, at least 61 apart; green is not looked at, so
    // a pure red would count too.
    const auto amber = [&image] (juce::Rectangle<float> area)
    {
        auto count = 0;
        const auto r = area.toNearestInt().getIntersection (image.getBounds());
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                count += c.getRed() > 150 && c.getBlue() < 110 && c.getRed() > c.getBlue() + 60 ? 1 : 0;
            }
        return count;
    };
    /** The lowest row of the lane with a lit pixel near the column's centre: the handle's top edge. */
    const auto handleTop = [&image] (juce::Rectangle<float> lane)
    {
        const auto r = lane.toNearestInt();
        for (int y = r.getY() + 20; y < r.getBottom() - 20; ++y)
            for (int x = r.getCentreX() - 12; x < r.getCentreX() + 12; ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                    return y;
        return -1;
    };
    const auto plain = geometry.cell (3);
    // These come first because the checks below are ratios against untouched columns and would
    // mean little if those were dark.
    ASSERT_GT (lit (plain.toggle), 500) << "a step that is on shows a lit pad";
    ASSERT_GT (lit (plain.velocity), 500) << "and a full velocity bar";

    EXPECT_LT (lit (geometry.cell (2).toggle), lit (plain.toggle) / 10) << "step 3 is off and its pad dark";
    // A velocity of 0.3 should light roughly a third of a full bar; the bounds of a tenth and a
    // half leave room for the bar's decoration.
    const auto quiet = lit (geometry.cell (4).velocity), full = lit (geometry.cell (5).velocity);
    EXPECT_GT (quiet, full / 10) << "step 5's velocity 0.3 still shows";
    EXPECT_LT (quiet, full / 2) << "step 5's velocity bar is lower than a full one";
    EXPECT_GT (lit (geometry.cell (6).gate), lit (geometry.cell (5).gate) * 3 / 2) << "step 7's long gate shows wider";
    const auto raised = handleTop (geometry.cell (1).lane), level = handleTop (geometry.cell (3).lane);
    // A missing handle gives -1, which would pass as "higher" in the comparison below, so both
    // must be found first.
    ASSERT_GE (raised, 0);
    ASSERT_GE (level, 0);
    // A smaller y is higher up. The lane spans 48 units over 107 pixels, so +12 lifts the handle
    // by about 27, well over the 10 asked for.
    EXPECT_LT (raised, level - 10) << "step 2's pitch of +12 lifts its handle";
    EXPECT_GT (amber (geometry.cell (9).header), 20) << "the clicked step 10 is outlined";
    EXPECT_EQ (amber (geometry.cell (10).header), 0) << "step 11 is not selected";
}
} // namespace
