// The Distortion panel: what its controls bind to, its compact and expanded layouts and the controls
// each algorithm shows, how its feed keeps the scope in step (and leaves an idle scope alone), that
// the activity clock feeds it only while the panel is on screen, and its two skins.
#include "../editor/EditorTestFixture.h"
#include "processor/fx/FxRack.h"
#include "support/GestureCounter.h"
#include "support/LockGuard.h"
#include "support/RepaintRecorder.h"
#include "support/SteppedActivityClock.h"
#include "ui/fx/DistortionScope.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/VavavovuzDistortionPanel.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/ModulatableKnob.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;
using Panel = VavavovuzDistortionPanel;

// Opens the editor before each test and hands the panels a stepped activity clock, so a test
// decides when the feed advances: through the clock, or by calling a panel's tick() itself. The
// usual path is to change a parameter or control, tick once, and read the panel or its scope.
// Changes are polled, so a check made before the tick would still see the old state.
class DistortionPanelTest : public EditorTest
{
protected:
    // context() dereferences the editor, so no panel can be built before openEditor() has run.
    void SetUp() override
    {
        EditorTest::SetUp();
        openEditor();
    }
    // The stepped clock takes the place of the editor's own, which is what lets run(), step() and
    // settle() drive the panels built from this context.
    FxPanelContext context() { return { *editor, processor->parameters, processor->getFxRack().getFxEngine(), nullptr, clock.clock }; }
    // The id must exist: getParameter() returns null for an unknown one, and the result is
    // dereferenced here.
    juce::RangedAudioParameter& param (const juce::String& id) { return *processor->parameters.getParameter (id); }

    SteppedActivityClock clock;
};

TEST_F (DistortionPanelTest, ControlsAreNamedForAndBoundToTheirLane)
{
    Panel panel (context(), 3);
    const auto dot = juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    // The destinations do not follow the order of this table: Tone has 161 and Mix 160, so each
    // has to be spelt out.
    const struct
    {
        int knob;
        juce::String label, parameter, caption;
        int destination;
    } knobs[] = {
        { Panel::drive, "Distortion 4" + dot + "Drive", "vavavovuz_3_dist_drive", "DRIVE", 159 },
        { Panel::tone, "Distortion 4" + dot + "Tone", "vavavovuz_3_dist_tone", "TONE", 161 },
        { Panel::mix, "Distortion 4" + dot + "Mix", "vavavovuz_3_dist_mix", "MIX", 160 },
    };
    for (const auto& c : knobs)
    {
        EXPECT_EQ (panel.getKnob (c.knob).getLabel(), c.label);
        EXPECT_EQ (panel.getKnob (c.knob).getParameterId(), c.parameter);
        EXPECT_EQ (panel.getKnob (c.knob).getDestination(), c.destination);
        EXPECT_EQ (panel.getKnobCaption (c.knob).getText(), c.caption);
        EXPECT_EQ (panel.getKnobCaption (c.knob).getFont().getTypefacePtr()->getName(), "Orbitron") << "the embedded face, not a fallback";
        EXPECT_EQ (panel.getKnob (c.knob).getTextBoxPosition(), juce::Slider::NoTextBox);
    }

    const struct
    {
        int control;
        const char* parameter;
        const char* caption;
    } plain[] = { { Panel::bitDepth, "vavavovuz_3_dist_bitdepth", "BITS" },
                  { Panel::rateReduce, "vavavovuz_3_dist_ratereduce", "RATE" },
                  { Panel::downsample, "vavavovuz_3_dist_downsample", "DOWNSMP" } };
    for (const auto& c : plain)
    {
        auto& p = param (c.parameter);
        // Moves the parameter and not the control, to test the direction that host automation
        // takes. The control catches up at the tick.
        p.setValueNotifyingHost (0.75f);
        panel.tick(); // the controls' poll
        // Compared on the 0 to 1 scale, since the three ranges differ, and against the value the
        // parameter kept, since a stepped range may round 0.75. The check after it makes sure that
        // the value really is high.
        EXPECT_NEAR (p.convertTo0to1 ((float) panel.getControl (c.control).getValue()), p.getValue(), 1e-3f) << c.parameter;
        EXPECT_GT (p.getValue(), 0.6f);
        EXPECT_EQ (panel.getControlCaption (c.control).getText(), c.caption);
        EXPECT_EQ (panel.getControl (c.control).getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    }

    auto& box = panel.getAlgorithmBox();
    // Item indices run from 0 to 6 and item ids from 1 to 7. The count is asserted first because
    // the texts are then read by index.
    ASSERT_EQ (box.getNumItems(), 7);
    EXPECT_EQ (box.getItemText (0), "Tape");
    EXPECT_EQ (box.getItemText (6), "Wavefold");
    EXPECT_EQ (box.getTextWhenNothingSelected(), "Tape");
    auto& algorithm = param ("vavavovuz_3_dist_algo");
    // An item's id is the algorithm's value plus one, because JUCE keeps id 0 for "nothing
    // selected": value 4 shows as id 5, and choosing id 7 below writes 6.
    algorithm.setValueNotifyingHost (algorithm.convertTo0to1 (4.0f));
    panel.tick();
    EXPECT_EQ (box.getSelectedId(), 5) << "the box follows its lane's algorithm at the feed's poll";
    // Created after the automated change, so that it counts just the gesture of the user's choice.
    GestureCounter gestures (algorithm);
    // The synchronous notification runs the listeners before the call returns, so the parameter
    // can be read on the next line without pumping messages.
    box.setSelectedId (7, juce::sendNotificationSync);
    EXPECT_NEAR (algorithm.convertFrom0to1 (algorithm.getValue()), 6.0f, 1e-3f) << "and a choice writes it";
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);

    const FXModuleComponent slot (context(), &processor->getFxRack(), 0, 0, "Distortion");
    EXPECT_NE (dynamic_cast<const Panel*> (slot.getPanel()), nullptr) << "UI type 0 is the Distortion panel";
}

TEST_F (DistortionPanelTest, HostAutomationOfItsParametersTakesNoFurtherLockOnTheAudioThread)
{
    // JUCE's attachments post a message per change made off the message thread (the message queue
    // takes a lock for it), and each listener of a parameter costs a lock of its listener list;
    // the panel's bindings poll instead.
    const auto locksOfAnAutomatedChange = [] (juce::RangedAudioParameter& p, float value)
    {
        int locks = 0;
        // The change is made on a thread of its own because an attachment posts its message only
        // for changes made off the message thread, where the test itself runs.
        std::thread audio ([&]
                           {
                               // Created inside the thread just before the change and read just
                               // after it, to keep the cost of starting and joining the thread out
                               // of the count.
                               const ScopedLockCounter counter;
                               p.setValueNotifyingHost (value);
                               locks = counter.count(); });
        // The join must come before the return: it ends the thread's use of the captured locals
        // and makes its write to locks visible here.
        audio.join();
        return locks;
    };
    // One parameter for each kind of binding: the algorithm box, a modulatable knob and a plain
    // slider.
    const char* ids[] = { "vavavovuz_0_dist_algo", "vavavovuz_0_dist_drive", "vavavovuz_0_dist_bitdepth" };
    std::vector<int> without;
    // The baseline is taken per parameter before the panel exists. The editor is open in both
    // rounds, so its own listeners weigh on both counts and a difference is down to the panel.
    for (auto* id : ids)
        without.push_back (locksOfAnAutomatedChange (param (id), 0.0f));
    Panel panel (context(), 0);
    for (size_t i = 0; i < std::size (ids); ++i)
        EXPECT_EQ (locksOfAnAutomatedChange (param (ids[i]), 1.0f), without[i]) << ids[i];
    panel.tick();
    // The thread left the algorithm at the top of its range, value 6, which is id 7.
    EXPECT_EQ (panel.getAlgorithmBox().getSelectedId(), 7) << "the feed's poll shows the automated algorithm";
}

TEST_F (DistortionPanelTest, LayoutsAndTheControlsEachAlgorithmShows)
{
    Panel panel (context(), 0);
    panel.setSize (400, 300);
    EXPECT_EQ (panel.getAlgorithmBox().getBounds(), juce::Rectangle<int> (246, 40, 136, 22));
    EXPECT_EQ (panel.getScope().getBounds(), juce::Rectangle<int> (20, 66, 360, 116));
    // Drive ends at 24 + 112 = 136 and Mix starts at 264. The 128 px between them fit a third knob
    // of the same width with 8 px on either side.
    EXPECT_EQ (panel.getKnob (Panel::drive).getBounds(), juce::Rectangle<int> (24, 194, 112, 62));
    EXPECT_EQ (panel.getKnobCaption (Panel::drive).getBounds(), juce::Rectangle<int> (24, 256, 112, 14));
    EXPECT_EQ (panel.getKnob (Panel::mix).getBounds(), juce::Rectangle<int> (264, 194, 112, 62));
    EXPECT_FALSE (panel.getScope().isExpanded());

    // A control counts as shown when both it and its caption are visible.
    const auto shown = [&panel] (int c)
    { return panel.getControl (c).isVisible() && panel.getControlCaption (c).isVisible(); };
    // The order of the rows matters, since the panel keeps its state from one to the next. The
    // second row selects id 5 again, so the expansion alone must bring the controls out. The last
    // returns to id 6 in compact form, which must hide the two controls that id 6 showed when
    // expanded.
    const struct
    {
        int id;
        bool expanded, bits, rate, downsample;
    } cases[] = {
        { 5, false, false, false, false }, // compact: BitCrush changes only the box and the scope
        { 5, true, true, false, true },
        { 6, true, false, true, true },
        { 7, true, false, false, false },
        { 1, true, false, false, false },
        { 6, false, false, false, false },
    };
    for (const auto& c : cases)
    {
        panel.setExpanded (c.expanded);
        panel.getAlgorithmBox().setSelectedId (c.id, juce::sendNotificationSync);
        EXPECT_EQ (shown (Panel::bitDepth), c.bits) << c.id << " " << c.expanded;
        EXPECT_EQ (shown (Panel::rateReduce), c.rate) << c.id << " " << c.expanded;
        EXPECT_EQ (shown (Panel::downsample), c.downsample) << c.id << " " << c.expanded;
        for (int k = 0; k < Panel::kNumKnobs; ++k)
            EXPECT_TRUE (panel.getKnob (k).isVisible());
    }
    // The last case left the panel compact on id 6, so the state is set again before the expanded
    // bounds are read.
    panel.setExpanded (true);
    panel.getAlgorithmBox().setSelectedId (5, juce::sendNotificationSync);
    EXPECT_TRUE (panel.getScope().isExpanded());
    // The box grows to the left: its right edge stays at 226 + 156 = 382, as in the compact
    // layout.
    EXPECT_EQ (panel.getAlgorithmBox().getBounds(), juce::Rectangle<int> (226, 40, 156, 22));
    EXPECT_EQ (panel.getScope().getBounds(), juce::Rectangle<int> (20, 66, 360, 93));
    // Row two at y 40 + 22 + 101 + 62 = 225 with 63 px left: cells 39 px high less the 8 px inset.
    EXPECT_EQ (panel.getControl (Panel::bitDepth).getBounds(), juce::Rectangle<int> (24, 233, 112, 31));
    EXPECT_EQ (panel.getControlCaption (Panel::bitDepth).getBounds(), juce::Rectangle<int> (24, 264, 112, 14));
}

TEST_F (DistortionPanelTest, TheFeedKeepsTheScopeInStepAndLeavesAnIdleScopeAlone)
{
    Panel panel (context(), 0);
    panel.setSize (400, 300);
    gui.show (panel);
    auto& scope = panel.getScope();
    // Set before the first run of the clock, since both the panel and the scope stop ticking at
    // rest.
    clock.sounding = true; // the editor stays awake
    // Whether the clock feeds the panel and the scope: ticks of theirs over a few of its own.
    const auto feeding = [&]
    {
        // Compares counts before and after instead of expecting a number. At the pace given below,
        // fifteen ticks in 500, a run of 70 covers two.
        const int panelTicks = panel.getTicksRun(), scopeTicks = scope.getTicksRun();
        clock.run (70);
        return std::make_pair (panel.getTicksRun() > panelTicks, scope.getTicksRun() > scopeTicks);
    };
    EXPECT_EQ (feeding(), std::make_pair (true, true));

    auto& drive = panel.getKnob (Panel::drive);
    // Set as a fraction of the knob's own range, so that the scope must read 0.8 whatever the
    // limits are.
    drive.setValue (drive.getMinimum() + 0.8 * (drive.getMaximum() - drive.getMinimum()), juce::sendNotificationSync);
    panel.getAlgorithmBox().setSelectedId (4, juce::sendNotificationSync);
    // No listener hears of this change, so the bypass can reach the scope only through the tick
    // that follows.
    panel.bypassButton.setToggleState (true, juce::dontSendNotification);
    panel.tick();
    EXPECT_NEAR (scope.getDrive(), 0.8f, 1e-3f);
    EXPECT_EQ (scope.getAlgorithm(), DistortionScope::hardClip);
    EXPECT_TRUE (scope.isBypassed());
    // Id 0 is no selection, which the id-minus-one rule turns into -1. The parameter still holds
    // the earlier choice, so the check also needs a poll that does not put the box back while the
    // parameter stands still.
    panel.getAlgorithmBox().setSelectedId (0, juce::dontSendNotification);
    panel.tick();
    EXPECT_EQ (scope.getAlgorithm(), -1) << "no selection: the fallback curve";

    // The scope has to have painted once and have nothing left to draw before its idleness can be
    // tested. The clock is stepped inside the wait because the scope advances with it.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        {
                                            clock.step();
                                            return scope.getPaintCount() > 0 && ! scope.isDirty(); }));
    GuiHarness::pump (100);
    // Installed after the pump, so that repaints left over from the changes above are not recorded
    // as idle ones.
    auto& repaints = RepaintRecorder::install (scope);
    clock.run (500); // fifteen ticks of the feed with nothing moving
    // JUCE delivers repaints through the message loop, so a stray one would show up only after
    // pumping.
    GuiHarness::pump (50);
    EXPECT_TRUE (repaints.getAreas().empty()) << "an idle compact scope never paints";

    gui.hide (panel);
    juce::Component holder;
    holder.setSize (400, 300);
    holder.addAndMakeVisible (panel);
    gui.show (holder);
    EXPECT_EQ (feeding(), std::make_pair (true, true));
    // Hiding the holder leaves the panel's own visible flag set, so the feed has to go by whether
    // the panel is really on screen.
    holder.setVisible (false);
    EXPECT_EQ (feeding(), std::make_pair (false, false)) << "hidden with its parent, the feed stops";
    holder.setVisible (true);
    EXPECT_EQ (feeding(), std::make_pair (true, true));
    // The holder is visible again, so the stop checked next comes from the clock being at rest and
    // not from hiding.
    clock.sounding = false;
    clock.settle();
    EXPECT_EQ (feeding(), std::make_pair (false, false)) << "at rest, neither ticks";
    gui.hide (holder);
}

TEST_F (DistortionPanelTest, ThemesTheBoxAndShowsBothSkins)
{
    using namespace OMBRIX::UI;
    CustomLookAndFeel look { ThemeID::albino };
    juce::Component holder;
    holder.setLookAndFeel (&look);
    holder.setSize (400, 300);
    {
        // The inner block destroys the panel while the holder and its look still exist.
        Panel panel (context(), 0);
        holder.addAndMakeVisible (panel);
        panel.setBounds (holder.getLocalBounds());
        panel.applyTheme (*findBaseThemeById (ThemeID::albino));
        // The pointer is kept across the theme change below, which relies on the box keeping the
        // same look object and having it recoloured in place.
        auto* boxLook = dynamic_cast<CustomLookAndFeel*> (&panel.getAlgorithmBox().getLookAndFeel());
        ASSERT_NE (boxLook, nullptr);
        EXPECT_TRUE (boxLook->getSkinPalette().isLight());
        panel.getAlgorithmBox().setSelectedId (5, juce::sendNotificationSync);
        // Carries the chosen algorithm to the scope, so that the picture shows its curve.
        panel.tick();
        GuiHarness::save (GuiHarness::snapshot (holder), "distortion-albino.png");

        // Two calls are needed: the first recolours the look the holder passes down, the second
        // the panel and its box.
        look.applyTheme (*findBaseThemeById (ThemeID::black));
        panel.applyTheme (*findBaseThemeById (ThemeID::black));
        EXPECT_FALSE (boxLook->getSkinPalette().isLight());
        GuiHarness::save (GuiHarness::snapshot (holder), "distortion.png");
        panel.setExpanded (true);
        GuiHarness::save (GuiHarness::snapshot (holder), "distortion-expanded.png");
    }
    holder.setLookAndFeel (nullptr);
}
} // namespace
