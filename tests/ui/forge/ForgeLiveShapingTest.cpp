// The Diver Uror view on a real processor. The source sections: the engine
// list, a choice and the LIVE switch reaching the coordinator, the
// subtitle. The shaping sections: which knobs
// and deep controls an engine gets and where, the parameters and
// destinations they edit, choices as buttons or a combo box, routes made
// by a dropped orb, dragged as one depth gesture and cleared by a
// double-click, the slot tints of the palette, and the panel's refresh on
// the coordinator's state revision, only while shown.
#include "ui/forge/ForgeLivePanel.h"

#include "support/GestureCounter.h"
#include "support/GuiHarness.h"
#include "support/SteppedActivityClock.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/forge/ForgeLiveColours.h"
#include "ui/forge/ForgeLiveControlText.h"
#include "ui/modulation/ModulationManager.h"
#include "ui/modulation/RouteDepth.h"

#include "processor/forge/RdnaCoordinator.h"
#include "engine/forge/RealtimeDnaEngineCatalog.h"
#include "processor/TarnwickAudioProcessor.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** What the editor is to the panel: the route source and a drag container. */
struct RouteWindow : juce::Component, juce::DragAndDropContainer, KnobRouteSource
{
    explicit RouteWindow (TarnwickAudioProcessor& p) : processor (p), manager (p.parameters) {}
    // Built from the window's own manager and stepped clock, so a route that a control makes shows
    // up in the same ModulationManager the tests query, and time moves only when a test runs the
    // clock.
    KnobServices getKnobServices() override { return knobServicesOf (processor, manager, *this, activity.clock, nullptr); }

    TarnwickAudioProcessor& processor;
    SteppedActivityClock activity;
    ModulationManager manager;
};

// Declaration order matters: the panel reads the processor and the window's clock, so both are
// declared before it and outlive it. The window holds the panel only as a child and doesn't own
// it.
struct ShapingRig
{
    ShapingRig()
    {
        window.setSize (1072, 612);
        panel = std::make_unique<ForgeLivePanel> (
            ForgePageSources { processor.parameters, window.activity.clock, &processor.getDiverUrorCoordinator(), nullptr });
        panel->setBounds (window.getLocalBounds());
        window.addAndMakeVisible (*panel);
        // The window is shown last, with the panel already sized and added. Being shown is what
        // starts the panel's refresh, which the revision test asserts as its starting condition.
        gui.show (window);
    }
    ~ShapingRig() { panel.reset(); }

    // Writes the engine into the state through the coordinator, then makes the panel re-read at
    // once, so a test needn't run the clock to the next tick. The revision test calls selectEngine
    // directly because it checks that tick.
    void choose (int slot, const juce::String& engine)
    {
        processor.getDiverUrorCoordinator().selectEngine (processor.parameters.state, slot, engine);
        panel->refreshFromState();
    }

    ForgeLiveShapingSection& section (int slot) { return panel->getShapingSection (slot); }

    GuiHarness gui;
    TarnwickAudioProcessor processor;
    RouteWindow window { processor };
    std::unique_ptr<ForgeLivePanel> panel;
};

// Makes a stand-alone spec whose labels follow their index: a count of 4 gives the range 0 to 3
// and the labels C0 to C3. With it the tests can reach choice counts on both sides of the switch
// from buttons to a combo box.
obdna::RdnaControlSpec choiceSpec (int count)
{
    auto spec = obdna::makeRdnaControlSpec ("hme.test", "Mode", 0.0f, (float) (count - 1), 0.0f, 2);
    for (int i = 0; i < count; ++i)
        spec.choices.add ("C" + juce::String (i));
    return spec;
}

TEST (ForgeLiveShaping, EachEngineGetsItsKnobsAndDeepBankLaidOutInItsSection)
{
    ShapingRig rig;
    auto& a = rig.section (0);
    EXPECT_EQ (a.getBounds(), juce::Rectangle<int> (20, 293, 499, 251));
    EXPECT_EQ (a.getHeaderSummary(), "NO ENGINE");
    EXPECT_EQ (a.getNumPrimaryKnobs(), 0);
    EXPECT_FALSE (a.isEnabled()) << "a slot without an engine";

    rig.choose (0, "forge.classic_saw");
    EXPECT_TRUE (a.isEnabled());
    ASSERT_EQ (a.getNumPrimaryKnobs(), 3);
    EXPECT_EQ (a.getNumGroups(), 0);
    EXPECT_TRUE (a.getHeaderSummary().endsWith ("ALL CONTROLS VISIBLE")) << a.getHeaderSummary();
    // Integer division: 499 / 5 is 99. Three knobs take 297 px, so the first starts at (499 - 297)
    // / 2 = 101. A knob keeps the width of a fifth even when fewer than five are shown, and the
    // row is centred.
    const auto fifth = 499 / 5;
    EXPECT_EQ (a.getPrimaryKnob (0).getBounds().getX(), (499 - 3 * fifth) / 2);
    EXPECT_EQ (a.getPrimaryKnob (1).getBounds().getWidth(), fifth);
    // The position control stands in for the deep bank: this engine has no groups and gets one,
    // while the engine with three groups below returns null here.
    ASSERT_NE (a.getPositionControl(), nullptr) << "no deep bank: the position control alone";
    EXPECT_TRUE (a.getPositionControl()->getSpec().id.endsWith (".position"));

    rig.choose (1, "hme");
    auto& b = rig.section (1);
    ASSERT_EQ (b.getNumPrimaryKnobs(), 5);
    ASSERT_EQ (b.getNumGroups(), 3);
    EXPECT_EQ (b.getGroupButton (0).getButtonText(), "GEOMETRY");
    EXPECT_EQ (b.getGroupButton (2).getButtonText(), "STRUCTURE");
    EXPECT_TRUE (b.getHeaderSummary().startsWith ("05 OF "));
    EXPECT_TRUE (b.getHeaderSummary().endsWith ("DEEP BANK BELOW"));
    EXPECT_EQ (b.getPositionControl(), nullptr);

    // GEOMETRY's five controls: three columns, two rows; TIMBRE three in a row; STRUCTURE two.
    struct Grid
    {
        int group, count, columns, rows;
    };
    // Up to three controls share one row, and a fourth starts a second: 5 controls give 3 columns
    // and 2 rows, 2 controls give 2 wider columns. A new entry needs the group's exact control
    // count, as the loop indexes up to it.
    for (const auto& grid : { Grid { 0, 5, 3, 2 }, Grid { 1, 3, 3, 1 }, Grid { 2, 2, 2, 1 } })
    {
        b.showDeepGroup (grid.group);
        ASSERT_EQ (b.getNumDeepControls (grid.group), grid.count);
        // Sets drop duplicates, so the number of distinct x values is the number of columns and
        // the number of distinct y values the number of rows, whatever order the controls are
        // placed in.
        std::set<int> xs, ys;
        for (int i = 0; i < grid.count; ++i)
        {
            auto& control = b.getDeepControl (grid.group, i);
            EXPECT_TRUE (control.isVisible());
            EXPECT_EQ (control.getWidth(), b.getWidth() / grid.columns);
            xs.insert (control.getX());
            ys.insert (control.getY());
        }
        EXPECT_EQ ((int) xs.size(), grid.columns) << grid.group;
        EXPECT_EQ ((int) ys.size(), grid.rows) << grid.group;
        // Looks at the first control of the next group, wrapping round: 0 checks 1, 1 checks 2 and
        // 2 checks 0.
        EXPECT_FALSE (b.getDeepControl ((grid.group + 1) % 3, 0).isVisible()) << "the other groups' controls hide";
        EXPECT_TRUE (b.getGroupButton (grid.group).getToggleState());
    }

    GuiHarness::save (GuiHarness::snapshot (*rig.panel), "forge-du-engines.png");
    // The loop above ended on group 2, so that is the group a repeated choice has to keep. A
    // rebuild that always reset the group would give 0 here.
    rig.choose (1, "hme");
    EXPECT_EQ (b.getCurrentGroup(), 2) << "the same engine again keeps the group";
    rig.choose (1, "forge.fractal_fm");
    EXPECT_EQ (b.getCurrentGroup(), 0) << "another engine starts at the first group";
}

TEST (ForgeLiveShaping, KnobsAndControlsEditTheSlotsParametersAndDestinations)
{
    ShapingRig rig;
    rig.choose (1, "hme");
    auto& b = rig.section (1);
    const auto& spec = b.getDescriptor()->controls[0];

    // Index 23 is the last of a slot's 24 parameters. Ids count from one, hence P24, and slot B's
    // destinations start at 25, so this one is 25 + 23 = 48.
    ForgeLivePrimaryKnob last (b, spec, 23);
    EXPECT_EQ (last.getKnob().getParameterId(), "FL_B_P24");
    EXPECT_EQ (last.getKnob().forgeLiveDestination, 48);
    EXPECT_TRUE (last.isAttached());

    auto& knob = b.getPrimaryKnob (0);
    const auto parameterId = knob.getKnob().getParameterId();
    EXPECT_EQ (parameterId, "FL_B_P" + juce::String (knob.getIndex() + 1).paddedLeft ('0', 2));
    EXPECT_EQ (knob.getKnob().forgeLiveDestination, 25 + knob.getIndex());
    // The text is compared straight after the host-side change, with no clock run in between, so
    // the knob has to follow its parameter synchronously. The expected text goes through the same
    // spec, which maps 0.5 to the control's own range.
    rig.processor.parameters.getParameter (parameterId)->setValueNotifyingHost (0.5f);
    EXPECT_EQ (knob.getValueText(), formatForgeLiveControlValue (knob.getSpec(), knob.getSpec().fromNormalised (0.5f)));

    // A structural control is never a modulation target.
    auto structural = spec;
    // Only the kind differs from the continuous spec used above, so the refusal of modulation can
    // come from nothing else. Destination 0 means no destination; real ones start above it.
    structural.kind = obdna::kRdnaStructuralControl;
    ForgeLivePrimaryKnob reshaping (b, structural, 3);
    EXPECT_FALSE (reshaping.getKnob().acceptsModulation);
    EXPECT_EQ (reshaping.getKnob().forgeLiveDestination, 0);

    // Four choices are buttons, five a combo box; a button writes the choice to the bound parameter.
    const auto structureIndex = b.indexOfControl ("hme.normMode");
    // A missing control would come back negative, and the three controls below are built on this
    // index, so the test stops here in that case.
    ASSERT_GE (structureIndex, 0);
    ForgeLiveDeepControl four (b, choiceSpec (4), structureIndex, false);
    ForgeLiveDeepControl five (b, choiceSpec (5), structureIndex, false);
    EXPECT_EQ (four.getNumChoiceButtons(), 4);
    EXPECT_EQ (five.getNumChoiceButtons(), 0);
    EXPECT_EQ (five.getComboBox().getNumItems(), 5);
    // Item ids are the choice index plus one, because JUCE's ComboBox keeps id 0 for nothing
    // selected. Index 4 therefore has id 5.
    EXPECT_EQ (five.getComboBox().getItemId (4), 5);
    EXPECT_FALSE (four.isModulationTarget());

    auto withGap = choiceSpec (6);
    // Blanks the third of six labels. The ids left are 1, 2, 4, 5 and 6: the later choices keep
    // their ids instead of closing up, so an id still leads back to the right choice index.
    withGap.choices.set (2, {});
    ForgeLiveDeepControl gap (b, withGap, structureIndex, false);
    EXPECT_EQ (gap.getComboBox().getNumItems(), 5) << "an empty label leaves its id out";
    EXPECT_EQ (gap.getComboBox().indexOfItemId (3), -1);
}

TEST (ForgeLiveShaping, ADroppedOrbMakesARouteWhoseRowDragsAsOneGestureAndClearsOnDoubleClick)
{
    ShapingRig rig;
    rig.choose (1, "hme");
    auto& b = rig.section (1);
    const auto* descriptor = b.getDescriptor();
    int continuous = -1;
    for (int i = 0; i < 24 && continuous < 0; ++i)
        if (descriptor->controls[(size_t) i].choices.isEmpty() && descriptor->controls[(size_t) i].kind != obdna::kRdnaStructuralControl)
            continuous = i;
    // The rest of the test builds its control from controls[0] with index 0, so the search has to
    // end on exactly that one. A structural or choice control there would refuse the drop.
    ASSERT_EQ (continuous, 0) << "the first control of the engine is a continuous one";

    ForgeLiveDeepControl control (b, descriptor->controls[0], 0, false);
    // The control is made outside the section's own layout, so it needs a size before valueToX and
    // rowTop can give usable mouse positions.
    control.setBounds (0, 0, 300, 46);
    b.addAndMakeVisible (control);
    ASSERT_TRUE (control.isModulationTarget());
    EXPECT_EQ (control.getDestination(), 25);

    const juce::DragAndDropTarget::SourceDetails lfo1 { juce::var (1), nullptr, {} };
    ASSERT_TRUE (control.isInterestedInDragSource (lfo1));
    // Drops four different sources, 1 to 4. The manager keeps all four routes while the control
    // lists only three, so the limit is one of display and not of routing.
    for (int i = 0; i < 4; ++i)
        control.itemDropped ({ juce::var (1 + i), nullptr, {} });
    auto& manager = rig.window.manager;
    ASSERT_EQ (manager.findForgeLiveRoutes (25).size(), 4u);
    EXPECT_EQ (control.currentRoutes().size(), 3u) << "at most three rows";
    const auto first = manager.findForgeLiveRoutes (25).front();

    auto* depth = rig.processor.parameters.getParameter (first.depthParamId);
    ASSERT_NE (depth, nullptr);
    // Sets the base value before the counter is attached, so that only the drag is counted. The
    // depth expected below is measured from this 0.25.
    control.getSlider().setValue (0.25, juce::sendNotificationSync);
    GestureCounter gestures (*depth);
    // The handle is grabbed at the base value, one pixel inside the first row, and dragged level
    // so that the pointer stays in that row.
    const auto handle = juce::Point<float> (control.valueToX (0.25f), control.rowTop (0) + 1.0f);
    rig.gui.drag (control, handle, { control.valueToX (0.75f), handle.y }, 6);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_GT (gestures.changes, 1);
    // getValue is normalised, so it is converted to the depth's own range first. The move from
    // 0.25 to 0.75 covers 0.5 of the 0.75 left above the base, which is 0.6667.
    EXPECT_NEAR (depth->convertFrom0to1 (depth->getValue()), 0.6667f, 0.01f) << "0.25 dragged to 0.75";

    // Clicks the row at 0.5, away from the handle left at 0.75, so the double-click has to work on
    // the row and not just on its handle.
    rig.gui.doubleClick (control, { control.valueToX (0.5f), control.rowTop (0) + 1.0f });
    EXPECT_EQ (manager.findForgeLiveRoutes (25).size(), 3u);
    for (const auto& route : manager.findForgeLiveRoutes (25))
        EXPECT_NE (route.slot, first.slot) << "the double-clicked route is gone";
    // addAndMakeVisible takes no ownership. The control lives on this test's stack, so it is
    // detached from the section before it goes out of scope.
    b.removeChildComponent (&control);
}

// The move is divided by the room on its own side of the base: up from 0.25 is 0.5 / 0.75, down
// from 0.75 is -0.5 / 0.75. At either end the room can be zero, and the result must be exactly 0
// where a bare 0 / 0 would give NaN.
TEST (ForgeLiveShaping, TheDepthOfATargetIsTheShareOfTheWayThere)
{
    EXPECT_NEAR (relativeMove (0.25f, 0.75f), 0.6667f, 1e-4f);
    EXPECT_NEAR (relativeMove (0.75f, 0.25f), -0.6667f, 1e-4f);
    EXPECT_EQ (relativeMove (1.0f, 1.0f), 0.0f);
    EXPECT_EQ (relativeMove (0.0f, 0.0f), 0.0f);
}

TEST (ForgeLiveShaping, TheSlotTintsGoIntoFourPaletteEntries)
{
    ShapingRig rig;
    const ForgeLiveShapingPalette defaults;
    EXPECT_EQ (defaults[27], juce::Colour (0x52ffb43a));
    EXPECT_EQ (defaults[76], juce::Colour (0xc7ffffff));
    EXPECT_FALSE (defaults.lightSkin);

    // Entries 27, 45, 46 and 47 carry the slot's colour: one with its alpha set to 0x59, one as it
    // is and two tinted. Entry 0 stands for the untouched rest, and slot B repeats entry 45 with a
    // different colour.
    const auto& a = rig.section (0).getPalette();
    const juce::Colour cyan { 0xff2fc8e2 };
    EXPECT_EQ (a[27], cyan.withAlpha ((juce::uint8) 0x59));
    EXPECT_EQ (a[45], cyan);
    EXPECT_EQ (a[46], forgeLiveTint (cyan, 0.6666667f));
    EXPECT_EQ (a[47], forgeLiveTint (cyan, 0.7692308f));
    EXPECT_EQ (a[0], defaults[0]);
    EXPECT_EQ (rig.section (1).getPalette()[45], juce::Colour (0xffe8963a));
}

TEST (ForgeLiveShaping, ThePanelReReadsOnTheNextTickAfterTheStateRevisionMovesAndOnlyWhileShown)
{
    ShapingRig rig;
    auto& panel = *rig.panel;
    auto& coordinator = rig.processor.getDiverUrorCoordinator();
    auto& clock = rig.window.activity;
    ASSERT_TRUE (panel.isRefreshRunning());

    const auto before = coordinator.getStateRevision();
    // Goes to the coordinator without the rig's refresh, as a change from outside the panel would.
    // The section must still show no knobs until the clock has run.
    coordinator.selectEngine (rig.processor.parameters.state, 0, "hme");
    EXPECT_EQ (coordinator.getStateRevision(), before + 1) << "one revision per applied state";
    EXPECT_EQ (rig.section (0).getNumPrimaryKnobs(), 0) << "nothing re-read yet";
    clock.run (40);
    EXPECT_EQ (rig.section (0).getNumPrimaryKnobs(), 5) << "the next tick re-read the slot";

    panel.setVisible (false);
    EXPECT_FALSE (panel.isRefreshRunning());
    const auto ticks = panel.getTickCount();
    // Notes activity on the clock during the run, so an unmoved tick count is down to the hidden
    // panel and not to a lack of activity.
    const auto awake = [&clock]
    { clock.clock.noteActivity(); };
    clock.run (10000, awake);
    EXPECT_EQ (panel.getTickCount(), ticks) << "a hidden panel does no periodic work";
    panel.setVisible (true);
    clock.run (40, awake);
    EXPECT_GT (panel.getTickCount(), ticks);
}
TEST (ForgeLiveSource, TheEngineBoxAndLiveSwitchAskTheCoordinatorAndTheSubtitleFollows)
{
    ShapingRig rig;
    auto& source = rig.panel->getSourceSection (1);
    const auto& state = rig.processor.parameters.state;
    EXPECT_EQ (source.getBounds(), juce::Rectangle<int> (543, 7, 519, 270));
    EXPECT_EQ (source.getView(), ForgeLiveSourceSection::terrain);
    EXPECT_TRUE (source.getTerrainView().isVisible());
    EXPECT_FALSE (source.getWaveView().isVisible());
    EXPECT_EQ (source.getSubtitle(), "NO ENGINE SELECTED");
    // Id 0 is JUCE's value for no selection, so the box shows its placeholder text instead of an
    // item.
    EXPECT_EQ (source.getEngineBox().getSelectedId(), 0);
    EXPECT_EQ (source.getEngineBox().getTextWhenNothingSelected(), "Select engine");

    const auto& catalogue = obdna::realtimeDnaEngineCatalog();
    auto& box = source.getEngineBox();
    EXPECT_EQ (box.getNumItems(), (int) catalogue.size());
    EXPECT_EQ (box.getItemText (box.getNumItems() - 1), "Harmonic Manifold") << "the native engine last, after a separator";

    // Ids are one-based catalogue positions, so the catalogue's size selects its last engine. The
    // synchronous notification runs the box's handler before the next line, and no refresh is
    // called here: the handler itself has to update state, subtitle and shaping section.
    box.setSelectedId ((int) catalogue.size(), juce::sendNotificationSync);
    EXPECT_EQ (obfl::RdnaCoordinator::getOscRdnaEngineId (state, 1), "hme");
    EXPECT_TRUE (source.getSubtitle().startsWith ("NATIVEVOICE ENGINE")) << source.getSubtitle();
    EXPECT_EQ (rig.section (1).getNumPrimaryKnobs(), 5) << "the choice rebuilt the shaping section";
    // Choosing an engine leaves LIVE off; only the click below turns it on.
    EXPECT_FALSE (source.getLiveToggle().getToggleState());

    rig.gui.click (source.getLiveToggle(), source.getLiveToggle().getLocalBounds().getCentre().toFloat());
    EXPECT_TRUE (obfl::RdnaCoordinator::isOscRealtimeDnaActive (state, 1));
    EXPECT_TRUE (source.getLiveToggle().getToggleState());

    box.setSelectedId (1, juce::sendNotificationSync);
    const auto* descriptor = obdna::getRealtimeDnaEngineDescriptor (catalogue.front().id);
    ASSERT_NE (descriptor, nullptr);
    // The middle dot is given as UTF-8 bytes through fromUTF8, as JUCE expects plain ASCII in a
    // String made from a char pointer. The control count is padded to two digits.
    EXPECT_EQ (source.getSubtitle(), juce::String ("MATERIAL ENGINE") + juce::String::fromUTF8 ("  \xc2\xb7  ")
                                         + juce::String ((int) descriptor->controls.size()).paddedLeft ('0', 2) + " PARAMETERS");

    rig.gui.click (source.getViewButton (0), { 10.0f, 5.0f });
    EXPECT_EQ (source.getView(), ForgeLiveSourceSection::wave);
    EXPECT_TRUE (source.getWaveView().isVisible());
    EXPECT_TRUE (source.getViewButton (0).getToggleState());
}

// Positions 0 to 1 map onto frames 0 to 31: 0.5 * 31 is 15.5, which rounds to 16 where truncation
// would give 15. A position of 7 is held at 31. NaN needs its own answer, since it passes through
// ordinary comparisons and has no defined conversion to int.
TEST (ForgeLiveSource, TheWaveViewPicksTheFrameOfThePosition)
{
    EXPECT_EQ (ForgeLiveWaveView::currentFrameOf (0.0f), 0);
    EXPECT_EQ (ForgeLiveWaveView::currentFrameOf (0.5f), 16) << "15.5 away from zero";
    EXPECT_EQ (ForgeLiveWaveView::currentFrameOf (1.0f), 31);
    EXPECT_EQ (ForgeLiveWaveView::currentFrameOf (7.0f), 31);
    EXPECT_EQ (ForgeLiveWaveView::currentFrameOf (std::numeric_limits<float>::quiet_NaN()), 0);
}
TEST (ForgeLiveShaping, AnEngineChangeMidKnobDragEndsTheDragsGesture)
{
    ShapingRig rig;
    rig.choose (0, "hme");
    auto& knob = rig.section (0).getPrimaryKnob (1);
    auto* parameter = rig.processor.parameters.getParameter (knob.getKnob().getParameterId());
    ASSERT_NE (parameter, nullptr);
    // The counter listens to the parameter and not to the knob, so it can still report after the
    // engine change has replaced the knob.
    GestureCounter gestures (*parameter);
    auto& dial = knob.getKnob();
    const auto centre = dial.getLocalBounds().getCentre().toFloat();
    rig.gui.mouseDown (dial, centre);
    rig.gui.mouseDrag (dial, centre.translated (0.0f, -20.0f));
    ASSERT_EQ (gestures.begins, 1);

    // A preset load (or undo) changes the engine while the pointer still holds the knob.
    rig.choose (0, "forge.classic_saw");
    EXPECT_EQ (gestures.ends, 1) << "the host sees the edit end with the knob that made it";
    // The release goes to the panel, at a point converted from the section's coordinates, because
    // the pressed knob is no longer there. It must not end the gesture a second time: a host
    // expects one end for each begin.
    rig.gui.mouseUp (*rig.panel, rig.panel->getLocalPoint (&rig.section (0), juce::Point<float> (100.0f, 100.0f)));
    EXPECT_EQ (gestures.ends, 1);
}
} // namespace
