// The Fracture panel: its compact and expanded layouts, knobs bound to their lane, a Rate that reads as
// a division in sync mode and snaps only the user's drags, the tooltip switch stored with the sound, and
// a monitor fed from the Fracture of the panel's own lane, whose frames a second reader does not take.
#include "FxPanelTestFixture.h"
#include "processor/fx/FxTelemetryReaders.h"
#include "support/FxModuleFeed.h"
#include "support/GestureCounter.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/FractureKnobs.h"
#include "ui/fx/FractureVisualizer.h"
#include "ui/fx/VavavovuzChorusPanel.h"
#include "ui/fx/VavavovuzFracturePanel.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/ModulatableKnob.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;
using Panel = VavavovuzFracturePanel;

// Adds parameter lookup to the shared panel fixture, which supplies the context, the clock and the
// rack helpers used below.
class FracturePanelTest : public FxPanelTest
{
protected:
    // Dereferences the lookup, so the id must exist. The processor's parameter tree keeps
    // ownership of what is returned.
    juce::RangedAudioParameter& parameter (const juce::String& id) { return *processor->parameters.getParameter (id); }
};

TEST_F (FracturePanelTest, CompactShowsRateSliceAndMixBelowTheMonitor)
{
    Panel panel (context(), 0);
    panel.setSize (400, 300);
    gui.show (panel);
    EXPECT_EQ (panel.getMonitorTitle().getBounds(), juce::Rectangle<int> (14, 38, 134, 18));
    EXPECT_EQ (panel.getTooltipToggle().getBounds(), juce::Rectangle<int> (361, 39, 24, 16));
    EXPECT_EQ (panel.getVisualizer().getBounds(), juce::Rectangle<int> (16, 57, 368, 126));
    // The columns are 112 wide and 10 apart, so the three knobs start at 22, 144 and 266. The
    // caption begins where the knob ends, at 185 + 89 = 274.
    EXPECT_EQ (panel.getKnob (Panel::rate).getBounds(), juce::Rectangle<int> (22, 185, 112, 89));
    EXPECT_EQ (panel.getCaption (Panel::rate).getBounds(), juce::Rectangle<int> (22, 274, 112, 15));
    EXPECT_EQ (panel.getKnob (Panel::slice).getX(), 144);
    EXPECT_EQ (panel.getKnob (Panel::mix).getX(), 266);
    // Goes through all the knobs, since the hidden ones still exist in the compact view. Knob and
    // caption must appear and vanish together.
    for (int i = 0; i < Panel::kNumKnobs; ++i)
    {
        const bool compactKnob = i == Panel::rate || i == Panel::slice || i == Panel::mix;
        EXPECT_EQ (panel.getKnob (i).isVisible(), compactKnob) << i;
        EXPECT_EQ (panel.getCaption (i).isVisible(), compactKnob) << i;
    }
    EXPECT_FALSE (panel.getSyncButton().isVisible());
    EXPECT_FALSE (panel.getRepeatKnob().isVisible());
    EXPECT_FALSE (panel.getVisualizer().isExpandedView());
    GuiHarness::save (GuiHarness::snapshot (panel), "fx-fracture.png");
}

TEST_F (FracturePanelTest, ExpandedShowsTwoRowsOfFiveWithTheClockAndSync)
{
    Panel panel (context(), 0);
    panel.setSize (400, 300);
    // The panel is never shown on a screen here: the layout and the visibility flags don't depend
    // on it.
    panel.setExpanded (true);
    EXPECT_TRUE (panel.getVisualizer().isExpandedView());
    EXPECT_EQ (panel.getMonitorTitle().getBounds(), juce::Rectangle<int> (14, 38, 168, 22));
    // The clock label and the sync button share the strip above the monitor: the label ends at 49,
    // the button runs from 51 to 60, and the monitor starts at 61.
    EXPECT_EQ (panel.getTooltipToggle().getBounds(), juce::Rectangle<int> (359, 39, 26, 20));
    EXPECT_EQ (panel.getClockLabel().getBounds(), juce::Rectangle<int> (246, 38, 112, 11));
    EXPECT_EQ (panel.getSyncButton().getBounds(), juce::Rectangle<int> (248, 51, 108, 9));
    EXPECT_EQ (panel.getVisualizer().getBounds(), juce::Rectangle<int> (16, 61, 368, 117));
    const int row1[] = { Panel::rate, Panel::slice, Panel::gate, Panel::chance };
    // Columns start 73 pixels apart and are 63 wide, but the fifth, at 313, is 66 wide and ends at
    // 379. That leaves 21 pixels on the right, the same as on the left.
    const int x[] = { 21, 94, 167, 240 };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (panel.getKnob (row1[i]).getBounds(), juce::Rectangle<int> (x[i], 181, 63, 38)) << row1[i];
        EXPECT_EQ (panel.getCaption (row1[i]).getY(), 219);
    }
    EXPECT_EQ (panel.getKnob (Panel::mix).getBounds(), juce::Rectangle<int> (313, 181, 66, 38));
    EXPECT_EQ (panel.getKnob (Panel::swing).getBounds(), juce::Rectangle<int> (21, 238, 63, 35));
    // Repeat fills the fifth place of the second row. It has its own accessor because it isn't one
    // of the indexed knobs.
    EXPECT_EQ (panel.getRepeatKnob().getBounds(), juce::Rectangle<int> (313, 238, 66, 35));
    EXPECT_EQ (panel.getRepeatLabel().getY(), 273);
    EXPECT_TRUE (panel.getSyncButton().isVisible() && panel.getRepeatKnob().isVisible() && panel.getKnob (Panel::spread).isVisible());
    EXPECT_EQ (panel.getMonitorTitle().getText(), "STEP / CAPTURE MONITOR");
}

TEST_F (FracturePanelTest, KnobsAreNamedForAndBoundToTheirLane)
{
    // Lane 2 reads as "Fracture 3" in labels, while parameter ids keep the zero-based 2.
    Panel panel (context(), 2);
    const juce::String dot (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    EXPECT_EQ (panel.getKnob (Panel::rate).getLabel(), "Fracture 3" + dot + "Rate");
    EXPECT_EQ (panel.getKnob (Panel::rate).getParameterId(), "vavavovuz_2_fracture_rate");
    EXPECT_EQ (panel.getKnob (Panel::rate).getDestination(), 166);
    EXPECT_EQ (panel.getKnob (Panel::swing).getDestination(), 167);
    EXPECT_EQ (panel.getKnob (Panel::mix).getParameterId(), "vavavovuz_2_fracture_mix");
    EXPECT_EQ (panel.getKnob (Panel::mix).getDestination(), 174);
    EXPECT_EQ (panel.getCaption (Panel::reverse).getText(), "REVERSE");

    auto& repeat = panel.getRepeatKnob();
    EXPECT_EQ (repeat.getTextFromValue (repeat.getValue()), "3 cycles") << "the default repeat choice";
    // The knob's value is the index of a choice. Eight choices run from 0 to 7, so the step count
    // is one more than the range's length. A double click returns to index 2, while the default
    // reads "3 cycles".
    EXPECT_EQ (repeat.getRange(), juce::Range<double> (0.0, 7.0));
    EXPECT_EQ (repeat.getDoubleClickReturnValue(), 2.0);
    EXPECT_EQ ((int) repeat.getProperties()["ombrixDiscreteSteps"], 8);
}

TEST_F (FracturePanelTest, OpeningThePanelWritesNoRateAndOnlyADragSnapsToADivision)
{
    auto& rate = parameter ("vavavovuz_0_fracture_rate");
    auto& sync = parameter ("vavavovuz_0_fracture_sync");
    // The checks below assume sync mode, so the test stops here if the default ever changes.
    ASSERT_GT (sync.getValue(), 0.5f) << "sync is on by default";
    // A value off the grid on purpose: 0.42 x 15 = 6.3, between two positions. The panel may show
    // it as 1/4 but must leave the parameter at 0.42.
    rate.setValueNotifyingHost (0.42f);
    // Attached after the write above, so that write isn't counted and any change seen before the
    // drag comes from the panel.
    GestureCounter counter (rate);
    Panel panel (context(), 0);
    panel.setSize (400, 300);
    gui.show (panel);
    panel.tick();
    EXPECT_EQ (counter.changes, 0) << "building the panel must not dirty the host's project";
    EXPECT_FLOAT_EQ (rate.getValue(), 0.42f);
    auto& knob = panel.getRateKnob();
    EXPECT_TRUE (knob.isSyncMode());
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "1/4");
    EXPECT_EQ (panel.getClockLabel().getText(), "GRID 1/4");
    EXPECT_EQ (panel.getMonitorTitle().getText(), "STEP MONITOR / 1/4");
    EXPECT_EQ (panel.getCaption (Panel::rate).getText(), "DIVISION");

    const auto centre = knob.getBounds().getCentre().toFloat();
    // Moving up raises the value, and y grows downwards, hence the negative offset.
    gui.drag (panel, centre, centre.translated (0.0f, -37.0f));
    // One drag must reach the host as a single gesture, with one begin matched by one end.
    EXPECT_EQ (counter.begins, 1);
    EXPECT_EQ (counter.ends, 1);
    // Sixteen positions have fifteen steps between them, so a snapped value is a multiple of 1/15
    // and becomes a whole number here.
    const auto dragged = rate.getValue() * 15.0f;
    EXPECT_GT (rate.getValue(), 0.42f);
    EXPECT_NEAR (dragged, std::round (dragged), 1.0e-4f) << "the parameter lands on one of the 16 positions";

    // Free mode: the knob reads hertz and drags move freely; the value is left where it is.
    sync.setValueNotifyingHost (0.0f);
    // The panel learns of the mode change on its tick, which then updates the knob, clock label,
    // caption and title together.
    panel.tick();
    EXPECT_FALSE (knob.isSyncMode());
    EXPECT_EQ (panel.getClockLabel().getText(), "FREE RATE");
    EXPECT_EQ (panel.getCaption (Panel::rate).getText(), "RATE");
    EXPECT_EQ (panel.getMonitorTitle().getText(), "STEP MONITOR / FREE");
    // In sync mode 0.5 would fall between positions, at 7.5. In free mode it is taken as it stands
    // and read in hertz.
    rate.setValueNotifyingHost (0.5f);
    panel.tick();
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "2.83 Hz");
}

TEST_F (FracturePanelTest, TheTooltipSwitchIsStoredWithTheSoundAndEmptiesEveryTipButItsOwn)
{
    // A copied ValueTree refers to the same shared data, so this handle sees what the panel writes
    // later.
    const auto tree = processor->parameters.state;
    // The property must be absent at first, or the check that building the panel writes nothing
    // would prove nothing.
    ASSERT_FALSE (tree.hasProperty (Panel::tooltipsProperty));
    {
        Panel panel (context(), 0);
        panel.setSize (400, 300);
        gui.show (panel);
        EXPECT_FALSE (panel.areTooltipsEnabled());
        EXPECT_FALSE (tree.hasProperty (Panel::tooltipsProperty)) << "building the panel writes nothing";
        for (int i = 0; i < Panel::kNumKnobs; ++i)
            EXPECT_TRUE (panel.getKnob (i).getTooltip().isEmpty()) << i;
        EXPECT_TRUE (panel.getRepeatKnob().getTooltip().isEmpty());
        EXPECT_TRUE (panel.getSyncButton().getTooltip().isEmpty());
        EXPECT_TRUE (panel.titleLabel.getTooltip().isEmpty());
        // The switch keeps its own tip while the others are empty, so the user can still find out
        // what it does.
        EXPECT_EQ (panel.getTooltipToggle().getTooltip(), "Toggle contextual FRACTURE tooltips.");

        // A real click, because it must both turn the tips on and write the choice into the state.
        gui.click (panel, panel.getTooltipToggle().getBounds().getCentre().toFloat());
        EXPECT_TRUE (panel.areTooltipsEnabled());
        EXPECT_TRUE ((bool) tree.getProperty (Panel::tooltipsProperty));
        EXPECT_EQ (panel.getKnob (Panel::chance).getTooltip(), "Probability that a step actually fires.");
        EXPECT_TRUE (panel.getRateKnob().getTooltip().contains ("Current division: 1/4"));
        // Moves the knob to the top of its range, the last division. The tip is rebuilt on the
        // tick, not by setValue, so the tick has to come before the check.
        panel.getRateKnob().setValue (1.0);
        panel.tick();
        EXPECT_TRUE (panel.getRateKnob().getTooltip().contains ("Current division: 1/32")) << "the tip follows the value tick by tick";
    }
    // The first panel is gone by now, so the choice can come only from the stored state. Lane 5
    // reads what lane 0's panel wrote: the switch belongs to the sound, not to a lane.
    Panel later (context(), 5);
    EXPECT_TRUE (later.areTooltipsEnabled()) << "a panel built later reads the stored choice";
    EXPECT_TRUE (later.getTooltipToggle().getToggleState());
}

TEST_F (FracturePanelTest, TheMonitorShowsItsOwnLanesNewestFrameWhileASecondReaderPolls)
{
    // The values returned are slot positions, used for feeding and for getSlot. They are separate
    // from the lane numbers 1 and 4 that the panels are built with.
    const int first = addOnLane ("Fracture", 1), second = addOnLane ("Fracture", 4);
    Panel own (context(), 4), other (context(), 1);
    for (auto* p : { &own, &other })
    {
        p->setSize (400, 300);
        gui.show (*p);
    }
    // Both modules get frames before any panel ticks, so the second reader polls while those
    // frames are still waiting for the panels.
    feedFxModule (fx(), first);
    feedFxModule (fx(), second);
    feedFxModule (fx(), second);
    FractureTelemetryFrame polled;
    // Reading twice without feeding in between shows that this reader leaves the frames in place.
    // If it took them, the panels' first ticks would find nothing to show.
    EXPECT_TRUE (readFractureTelemetry (*processor, polled)) << "the other reader sees the newest frame";
    EXPECT_TRUE (readFractureTelemetry (*processor, polled)) << "and again: it consumes nothing";

    own.tick();
    other.tick();
    // Both counts are kept, but it is the second that serves as the baseline for the later feed,
    // which must not touch lane 1's panel.
    const int ownShown = own.getVisualizer().getRepaintRequests(), otherShown = other.getVisualizer().getRepaintRequests();
    EXPECT_GT (ownShown, 0) << "the frames were still there for the panels";
    EXPECT_GT (otherShown, 0);
    for (int position : { first, second })
    {
        FractureTelemetryFrame left;
        // popTelemetry removes what it returns, so false means the ring was already empty after
        // the panel's tick. The cast needs a Fracture at that position, which addOnLane put there.
        EXPECT_FALSE (dynamic_cast<Fracture*> (fx().getSlot (position).module)->popTelemetry (left)) << "each panel drained its own ring";
    }

    // Feeds lane 4 alone and then ticks both panels, so a panel reading the wrong module would
    // show up in its repaint count.
    for (int i = 0; i < 3; ++i)
        feedFxModule (fx(), second);
    own.tick();
    other.tick();
    FractureTelemetryFrame left;
    EXPECT_FALSE (dynamic_cast<Fracture*> (fx().getSlot (second).module)->popTelemetry (left)) << "lane 4's panel took lane 4's frames";
    EXPECT_EQ (other.getVisualizer().getRepaintRequests(), otherShown) << "and lane 1's panel none of them";

    // The button changes without notification, so no callback runs and the tick itself has to read
    // the state and pass it to the monitor.
    own.bypassButton.setToggleState (true, juce::dontSendNotification);
    own.tick();
    EXPECT_TRUE (own.getVisualizer().isBypassed());
}

TEST_F (FracturePanelTest, TheRackSlotBuildsThePanelAndItPaintsInBothSkins)
{
    using namespace OMBRIX::UI;
    // UI type 7 selects the Fracture panel, and the first number is the lane.
    FXModuleComponent slot (context(), &processor->getFxRack(), 0, 7, "Fracture");
    ASSERT_NE (dynamic_cast<Panel*> (slot.getPanel()), nullptr);

    CustomLookAndFeel look { ThemeID::black };
    juce::Component holder;
    holder.setLookAndFeel (&look);
    holder.setSize (400, 300);
    holder.addAndMakeVisible (slot);
    slot.setBounds (holder.getLocalBounds());
    const auto dark = GuiHarness::snapshot (holder);
    GuiHarness::save (dark, "fx-fracture-dark.png");
    // The slot isn't told about the theme directly. It takes the new skin through the look it
    // inherits from the holder.
    look.applyTheme (*findBaseThemeById (ThemeID::albino));
    const auto light = GuiHarness::snapshot (holder);
    GuiHarness::save (light, "fx-fracture-albino.png");
    EXPECT_NE (dark.getPixelAt (10, 290), light.getPixelAt (10, 290)) << "the card takes the light skin";
    // The slot was declared before the look and so outlives it, which is why the look is taken off
    // here while it still exists.
    holder.setLookAndFeel (nullptr);
}

TEST_F (FracturePanelTest, TheFractureAndChorusPanelsPollOnlyWhileOnScreen)
{
    juce::Component parent;
    parent.setSize (800, 300);
    Panel fracture (context(), 0);
    VavavovuzChorusPanel chorus (context(), 1);
    // The casts give both panels one pointer type, which a braced list in a range-for needs.
    for (auto* panel : { static_cast<juce::Component*> (&fracture), static_cast<juce::Component*> (&chorus) })
    {
        panel->setSize (400, 300);
        parent.addAndMakeVisible (*panel);
    }
    chorus.setTopLeftPosition (400, 0);
    // With the clock kept awake, a panel that stops ticking has stopped because of its visibility
    // and not because the editor went to rest.
    clock.sounding = true; // the editor stays awake
    // Whether the activity clock gives each panel its 33 ms ticks now.
    const auto polling = [&]
    {
        // Compares tick counts across 70 ms, long enough for two 33 ms periods. Each call moves
        // the clock forward, so every expectation below covers a fresh stretch of time.
        const int fractureTicks = fracture.getTicksRun(), chorusTicks = chorus.getTicksRun();
        clock.run (70);
        return std::make_pair (fracture.getTicksRun() > fractureTicks, chorus.getTicksRun() > chorusTicks);
    };
    // Both panels are flagged visible, but their parent isn't on a screen, so the flag alone must
    // not start the polling.
    EXPECT_EQ (polling(), std::make_pair (false, false)) << "not on a screen yet";

    gui.show (parent);
    EXPECT_EQ (polling(), std::make_pair (true, true));
    // The panels' own flags stay true here, so they have to notice that an ancestor was hidden.
    parent.setVisible (false); // as the bay hides a slot's parent while it focuses another
    EXPECT_EQ (polling(), std::make_pair (false, false));
    parent.setVisible (true);
    EXPECT_EQ (polling(), std::make_pair (true, true));
    // Hiding one panel must leave its sibling ticking: the polling is decided for each panel.
    chorus.setVisible (false);
    EXPECT_EQ (polling(), std::make_pair (true, false));
    // Fracture is still on screen, so its ticks end this time because the clock comes to rest.
    clock.sounding = false;
    clock.settle();
    EXPECT_EQ (polling(), std::make_pair (false, false)) << "at rest";
    // Takes the parent off the screen before the panels and the parent are destroyed.
    gui.hide (parent);
}
} // namespace
