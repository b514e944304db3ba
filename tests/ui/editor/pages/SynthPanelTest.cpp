// The Synth page: the mixer column that shows only when the oscillators
// frame leaves it more than 50 px, the Delta core's two sizes, the sync
// compatibility rule (user edits only, one gesture each, never on a host
// or preset change), the caption toggle, the MSEG routing and help mode,
// and the Flux Router's knobs, labels, upturned emblem and skin.
#include "ui/editor/pages/SynthPanel.h"

#include "processor/forge/RdnaCoordinator.h"
#include "ui/editor/EditorTestFixture.h"
#include "ui/envelopes/AdvancedEnvelopePanel.h"
#include "ui/envelopes/LfoHubPanel.h"
#include "ui/filters/FilterPanel.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/BlittedComponentImage.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/oscillators/DeltaCoreComponent.h"
#include "ui/oscillators/DeltaRoutingComponent.h"
#include "support/GestureCounter.h"
#include "support/ImageDifference.h"
#include "support/ThreadCensus.h"
#include "support/ScopedTestFolder.h"
#include "support/WavetableFiles.h"
#include "engine/forge/RealtimeDnaEngineCatalog.h"
#include "ui/forge/ForgePanel.h"
#include "ui/oscillators/EngineBayLookAndFeel.h"
#include "ui/oscillators/ForgeLiveTerrainView.h"
#include "ui/oscillators/HyperUnisonViz.h"
#include "ui/oscillators/OscillatorEngineViews.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/oscillators/VisualiserModes.h"
#include "ui/visualisers/AdvancedOverlayLayer.h"
#include "ui/visualisers/AlienCompassViz.h"
#include "ui/visualisers/MandalaVisualizer.h"
#include "ui/visualisers/PrismOrreryHybrid.h"
#include "ui/visualisers/VaWaveformDisplay.h"
#include "ui/visualisers/SampleHexWaveformComponent.h"
#include "ui/visualisers/WavetableVisualizer.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// Fixture for the page tests. The editor, its message loop and the processor come from EditorTest;
// this class adds the two shortcuts the tests share. A test asks for the page once and keeps the
// reference, since asking again opens another editor.
class SynthPageTest : public EditorTest
{
protected:
    // Opens the editor and hands back the Synth page inside it. The reference lives as long as
    // that editor, so it must not be used after a further openEditor() or after editor.reset().
    // The fixture's editor member refers to the same editor, which is why tests can use it right
    // after this call.
    SynthPanel& page()
    {
        auto& e = openEditor();
        return *e.getSynthPanel();
    }

    // The id must name an existing parameter: getParameter returns null for an unknown one, and
    // the result is dereferenced at once.
    juce::RangedAudioParameter& parameter (const char* id) { return *processor->parameters.getParameter (id); }
};

// Sets the page to three sizes that lie just on either side of the two thresholds, so that a
// change of one pixel in the layout arithmetic or a swap of < and <= shows up.
TEST_F (SynthPageTest, TheMixerColumnShowsOnlyBeyondFiftyPixelsAndTheDeltaCoreGrowsAtFrameHeight400)
{
    auto& synth = page();
    struct Case
    {
        int width, height;
        // Expected results of the layout, worked out by hand: the width inside the oscillators
        // frame, which is 4 px less than the group's own width, and the full height of the frame.
        int innerWidth, frameHeight;
        bool mixer;
        // Side of the Delta core in pixels. It is compared only in rows where the mixer shows, so
        // the 0 of the first row is a filler.
        int deltaSize;
    };
    // inner = trunc((W - 10) x 0.6) - 14; frame height = trunc((H - 10) x 0.6) - 10.
    const Case cases[] = { { 867, 694, 500, 400, false, 0 }, { 869, 694, 501, 400, true, 140 }, { 869, 692, 501, 399, true, 120 } };
    // Traced for 867 x 694: 857 x 0.6 = 514.2, cut to 514, less 14 gives 500, which still hides
    // the mixer; 684 x 0.6 = 410.4, cut to 410, less 10 gives 400. Two pixels more in width give
    // 859 x 0.6 = 515.4, so 501, and the mixer shows. Two pixels less in height give 682 x 0.6 =
    // 409.2, so 399, and the Delta core falls from 140 to 120.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        synth.setSize (c.width, c.height);
        EXPECT_EQ (synth.getOscillatorsGroup().getWidth() - 4, c.innerWidth);
        EXPECT_EQ (synth.getOscillatorsGroup().getHeight(), c.frameHeight);
        EXPECT_EQ (synth.getDeltaCore().isVisible(), c.mixer);
        EXPECT_EQ (synth.getSyncModeBox().isVisible(), c.mixer);
        EXPECT_EQ (synth.getMixKnob().isVisible(), c.mixer);
        if (c.mixer)
        {
            EXPECT_EQ (synth.getDeltaCore().getWidth(), c.deltaSize);
            EXPECT_EQ (synth.getDeltaCore().getY(), synth.getOscillatorsGroup().getY() + 44);
        }
        // Whether or not the mixer takes its column, the first oscillator starts at the group's
        // left edge and the second must end within the group.
        const auto& osc1 = synth.getOscillatorPanel (1);
        const auto& osc2 = synth.getOscillatorPanel (2);
        EXPECT_EQ (osc1.getX(), synth.getOscillatorsGroup().getX());
        EXPECT_LE (osc2.getRight(), synth.getOscillatorsGroup().getRight());
    }
}

// Checks the wiring of the sections by the parameter ids they report. The ids are read by
// position, so reordering a panel's id list breaks these expectations even when the knobs still
// work.
TEST_F (SynthPageTest, ThePageAtEditorSizeShowsEverySection)
{
    auto& synth = page();
    synth.setSize (1060, 660);
    GuiHarness::save (GuiHarness::snapshot (synth), "synth-page.png");
    EXPECT_EQ (synth.getOscillatorPanel (1).getOscillator(), 1);
    EXPECT_EQ (synth.getOscillatorPanel (2).getParameterIds()[1], "osc2_forge_mode");
    EXPECT_EQ (synth.getFilterPanel (2).getParameterIds()[4], "KEYTRACK") << "both filters share key tracking";
    EXPECT_EQ (synth.getEnvelopePanel (0).getParameterIds (0)[1], "ATTACK") << "the amp lane keeps the bare ADSR ids";
    EXPECT_EQ (synth.getEnvelopePanel (1).getParameterIds (0)[1], "FILTER_ATTACK");
    // The second panel's second lane is envelope 3: the four envelopes are dealt out alternately,
    // 0 and 2 to the first panel, 1 and 3 to the second. The MSEG routing test depends on the same
    // numbering.
    EXPECT_EQ (synth.getEnvelopePanel (1).getEnvelopeIndex (1), 3);
    EXPECT_TRUE (synth.getMixKnob().getProperties()["drawBipolar"]);
    EXPECT_EQ (synth.getMixKnob().getLabel(), "Osc Mix");
    EXPECT_EQ (synth.getMixKnob().getParameterId(), "MIX");
    EXPECT_EQ (synth.getBalanceKnob().getParameterId(), "FILTER_BALANCE");
    EXPECT_FALSE (synth.getLfoHub().getBounds().isEmpty());
}

// Reads opacity and cached images from the components instead of counting paints. A view's frame
// repaints its box; an opaque page stops that repaint from reaching the editor behind, and a
// control with its own image can be laid over the box without running its paint code again.
TEST_F (SynthPageTest, WhatLiesUnderAndRoundTheAnimatedViewsIsNotDrawnAgainWithTheirFrames)
{
    // Opaque while its fill is, the page hides the editor behind it; its group frames and the
    // controls that reach into an oscillator's visualiser box are laid from images of their own.
    auto& synth = page();
    synth.setSize (1060, 660);
    EXPECT_TRUE (synth.isOpaque());
    juce::LookAndFeel_V4 translucent;
    translucent.setColour (juce::ResizableWindow::backgroundColourId, juce::Colours::black.withAlpha (0.5f));
    // The look is a local object and the page keeps just a reference to it, so it must be taken
    // off again before the test ends. Taking it off also shows that opacity follows a change of
    // look in both directions.
    synth.setLookAndFeel (&translucent);
    EXPECT_FALSE (synth.isOpaque()) << "a translucent fill shows the editor, which must then be painted";
    synth.setLookAndFeel (nullptr);
    EXPECT_TRUE (synth.isOpaque());
    EXPECT_NE (synth.getOscillatorsGroup().getCachedComponentImage(), nullptr);

    auto& panel = synth.getOscillatorPanel (1);
    const auto box = panel.getHybrid().getBounds();
    int laidFromImages = 0;
    for (auto* child : panel.getChildren())
    {
        // Skipped are the animated view itself, children that do not touch its box, and children
        // with exactly the box's bounds, which are the other views stacked in the same place. What
        // remains are the controls that overlap the box in part.
        if (child == &panel.getHybrid() || ! child->getBounds().intersects (box) || child->getBounds() == box)
            continue;
        EXPECT_NE (child->getCachedComponentImage(), nullptr) << child->getName() << " " << child->getBounds().toString();
        ++laidFromImages;
    }
    // The lower bound keeps the loop from passing without having checked anything, as it would if
    // the layout moved the controls away from the box.
    EXPECT_GE (laidFromImages, 6) << "the knobs, labels and buttons round the box";
    EXPECT_EQ (panel.getHybrid().getCachedComponentImage(), nullptr) << "the animated view itself draws straight";
}

// Draws the panel twice, once with the kept images and once without them, and compares the pixels.
// The same comparison runs again after a label's text has changed, when an image that was not
// renewed would show the old text.
TEST_F (SynthPageTest, TheControlsRoundAVisualiserLaidFromTheirImagesShowThePixelsOfTheControlsDrawnStraight)
{
    // The controls round the visualiser box are laid from their kept images; the oscillator must
    // look as it does drawn straight, also after a control under its image has changed.
    auto& synth = page();
    synth.setSize (1060, 660);
    auto& clock = editor->getActivityClock();
    // Time stands still at 1000 ms for the whole test. If the animated views moved on between two
    // snapshots, their pixels would differ and hide what is being compared, which is the way the
    // controls are laid.
    clock.stopTicking();
    clock.setTimeSource ([]
                         { return 1000.0; });
    auto& panel = synth.getOscillatorPanel (1);
    EXPECT_NE (dynamic_cast<BlittedComponentImage*> (synth.getOscillatorsGroup().getCachedComponentImage()), nullptr);

    // Collects the controls that hold a BlittedComponentImage before the helper below takes the
    // images away, since afterwards nothing would tell these controls from the others.
    std::vector<juce::Component*> kept;
    for (auto* child : panel.getChildren())
        if (dynamic_cast<BlittedComponentImage*> (child->getCachedComponentImage()) != nullptr)
            kept.push_back (child);
    ASSERT_GE (kept.size(), 6u) << "the knobs, labels and buttons round the box";

    // Takes the laid picture first, then removes the images, takes the straight one and gives each
    // control a fresh, still empty image. The component owns its cached image: setting null
    // deletes the old one, and the new one needs no delete here. References to earlier image
    // objects are therefore stale after each call.
    const auto compareWithStraight = [&] (const char* when)
    {
        SCOPED_TRACE (when);
        const auto laid = GuiHarness::snapshot (panel);
        for (auto* c : kept)
            c->setCachedComponentImage (nullptr);
        const auto straight = GuiHarness::snapshot (panel);
        for (auto* c : kept)
            c->setCachedComponentImage (new BlittedComponentImage (*c));
        // A layer composes its partly covered edge pixels in two roundings where straight drawing
        // takes one: a few of them lie a few levels apart, no more.
        const auto difference = compareImages (laid, straight);
        EXPECT_TRUE (difference.sameSize);
        // Both limits are needed: the first bounds how far a single pixel may be off, the second
        // how many may be off at all. A stale or shifted control breaks at least one of them.
        EXPECT_LE (difference.largest, 8) << difference.describe();
        EXPECT_LE (difference.differing, 24) << difference.describe();
    };
    compareWithStraight ("first paint");

    // Takes the first visible label among the kept controls. A hidden one would change its text
    // without changing the picture, and the check for new pixels would fail for the wrong reason.
    juce::Label* label = nullptr;
    for (auto* c : kept)
        if (label == nullptr && c->isVisible())
            label = dynamic_cast<juce::Label*> (c);
    ASSERT_NE (label, nullptr) << "a label round the box keeps an image";
    // The comparison above left the controls with empty images, so the panel has to be drawn once
    // here. Without this the label would be painted for the first time after its change, and the
    // test would not notice an image that fails to renew itself.
    const auto before = GuiHarness::snapshot (panel); // its image drawn and kept
    label->setText (label->getText() + " 88", juce::dontSendNotification);
    EXPECT_GT (compareImages (before, GuiHarness::snapshot (panel)).differing, 20) << "the new text shows";
    compareWithStraight ("after a label under its image changed");
}

// Counts gestures and value changes on OSC_SYNC while SYNC_MODE is moved by three routes: the box
// itself, a host's write and a restored state. The counter is never reset, so the expected numbers
// are running totals: one gesture for switching on, a second for switching off, and still two at
// the end.
TEST_F (SynthPageTest, TheSyncRuleWritesOscSyncOnlyForUserEditsEachInOneGesture)
{
    auto& synth = page();
    auto& box = synth.getSyncModeBox();
    auto& oscSync = parameter ("OSC_SYNC");
    ASSERT_EQ (box.getNumItems(), 5);
    GestureCounter gestures (oscSync);

    // A user's choice goes through the box's attachment, as a click in its list does.
    box.setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (oscSync.getValue(), 1.0f);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);

    // Going from item 2 to item 3 leaves sync on. The rule compares first and writes just on a
    // difference, so the change count stays at 1 and the host records no empty edit.
    box.setSelectedItemIndex (3, juce::sendNotificationSync);
    EXPECT_EQ (gestures.changes, 1) << "already on: nothing written";

    box.setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (oscSync.getValue(), 0.0f);
    EXPECT_EQ (gestures.begins, 2);
    EXPECT_EQ (gestures.ends, 2);

    // The host's automation and a preset load move the box but never OSC_SYNC.
    auto& syncMode = parameter ("SYNC_MODE");
    // setValueNotifyingHost takes the normalised value, hence the conversion of the plain choice
    // 4. OSC_SYNC is off at this point; if the rule wrongly took this for a user's edit, it would
    // switch it on and the check below would read 1.
    syncMode.setValueNotifyingHost (syncMode.convertTo0to1 (4.0f));
    GuiHarness::pumpUntil ([&box]
                           { return box.getSelectedItemIndex() == 4; });
    EXPECT_EQ (box.getSelectedItemIndex(), 4);
    EXPECT_FLOAT_EQ (oscSync.getValue(), 0.0f);

    // copyState gives a separate copy, so changing SYNC_MODE in it has no effect until
    // replaceState puts it in place. Mode 1 is again a value that a user's choice would turn into
    // a write to OSC_SYNC.
    auto preset = processor->parameters.copyState();
    preset.getChildWithProperty ("id", "SYNC_MODE").setProperty ("value", 1.0f, nullptr);
    processor->parameters.replaceState (preset);
    GuiHarness::pumpUntil ([&box]
                           { return box.getSelectedItemIndex() == 1; });
    EXPECT_EQ (box.getSelectedItemIndex(), 1);
    EXPECT_FLOAT_EQ (oscSync.getValue(), 0.0f);
    EXPECT_EQ (gestures.begins, 2) << "no gesture was opened for the host's changes";
}

// Clicks the toggle twice and reads the captions after each click. The mixer's caption is checked
// while the others are hidden, since that is when a toggle reaching too far would show.
TEST_F (SynthPageTest, TheCaptionToggleHidesTheFilterCaptionsAndBalanceButNotTheMixer)
{
    auto& synth = page();
    synth.setSize (1060, 660);
    gui.show (*editor);
    ASSERT_TRUE (synth.getBalanceCaption().isVisible());
    // triggerClick posts its click to the message loop and returns, so the pump after it is what
    // lets the click happen. Without the pump the captions would be read in their old state.
    synth.getCaptionToggle().triggerClick();
    GuiHarness::pump (20);
    EXPECT_FALSE (synth.getFilterPanel (1).areLabelsVisible());
    EXPECT_FALSE (synth.getFilterPanel (2).areLabelsVisible());
    EXPECT_FALSE (synth.getBalanceCaption().isVisible());
    EXPECT_TRUE (synth.getMixCaption().isVisible());
    synth.getCaptionToggle().triggerClick();
    GuiHarness::pump (20);
    EXPECT_TRUE (synth.getBalanceCaption().isVisible());
}

// Each callback writes its name and text into one list, so a single comparison covers which edits
// came through, to whom, and in which order.
TEST_F (SynthPageTest, EachEnvelopePanelRoutesOnlyItsOwnLanesMsegs)
{
    auto& synth = page();
    juce::StringArray calls;
    synth.onAmpMsegJson = [&] (juce::String& json)
    { calls.add ("amp " + json); };
    synth.onFilterMsegJson = [&] (juce::String& json)
    { calls.add ("filter " + json); };
    synth.onMod1MsegJson = [&] (juce::String& json)
    { calls.add ("mod1 " + json); };
    synth.onMod2MsegJson = [&] (juce::String& json)
    { calls.add ("mod2 " + json); };

    // The number passed is the envelope's index over both panels, not the lane within one. The
    // first panel passes on 2 as mod1 and drops 1, which belongs to the other panel; the second
    // passes on 1 and 3 and drops 0. Of five reports three arrive, and an edit can't reach the
    // wrong envelope.
    synth.getEnvelopePanel (0).reportMsegEdit (2, "a");
    synth.getEnvelopePanel (0).reportMsegEdit (1, "b");
    synth.getEnvelopePanel (1).reportMsegEdit (1, "c");
    synth.getEnvelopePanel (1).reportMsegEdit (3, "d");
    synth.getEnvelopePanel (1).reportMsegEdit (0, "e");
    EXPECT_EQ (calls.joinIntoString (", "), "mod1 a, filter c, mod2 d");

    int filterPages = 0;
    synth.onOpenFilterPage = [&]
    { ++filterPages; };
    // Calls the filter panel's own callback, as the panel would. The page must have filled it in
    // with a forward to its own onOpenFilterPage; an empty std::function would throw here.
    synth.getFilterPanel (2).onOpenFilterPage();
    EXPECT_EQ (filterPages, 1);
}

// Turns help mode on, checks visibility and places, and turns it off again. The last part matters
// because the buttons lie over the page's sections and must leave them free when help is off.
TEST_F (SynthPageTest, HelpModeShowsTheFourButtonsAndTheHubsAndTheEnvelopeButtonSitsInsideItsPanel)
{
    auto& synth = page();
    synth.setSize (1060, 660);
    synth.setHelpHotspotsVisible (true);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (synth.getHelpButton (i).isVisible()) << i;
    EXPECT_TRUE (synth.getLfoHub().isHelpHotspotShown());
    EXPECT_EQ (synth.getHelpButton (0).getHelpKey(), "help.synth");
    EXPECT_EQ (synth.getHelpButton (0).getInitialTabId(), "engines");

    const auto& envelopes = synth.getEnvelopePanel (0);
    const auto help = synth.getHelpButton (3).getBounds();
    EXPECT_TRUE (envelopes.getBounds().contains (help)) << "whole, inside its panel: " << help.toString();
    // The header strip is given in the panel's own coordinates. Adding the panel's position moves
    // it into the page's, where the help button's bounds are, so that the two can be compared.
    const auto strip = envelopes.getHeaderStrip() + envelopes.getPosition();
    EXPECT_FALSE (help.intersects (strip)) << "the header strip stays clear";
    EXPECT_EQ (help.getRight(), envelopes.getRight() - 4);
    EXPECT_EQ (help.getY(), strip.getBottom() + 4);
    // The first button's left edge is 4 + width - 32, so 28 px before the group's right edge, and
    // its top is 4 px below the group's. It therefore moves with the group's width.
    EXPECT_EQ (synth.getHelpButton (0).getBounds().getTopLeft(),
               synth.getOscillatorsGroup().getPosition() + juce::Point<int> (4 + synth.getOscillatorsGroup().getWidth() - 32, 4));

    synth.setHelpHotspotsVisible (false);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE (synth.getHelpButton (i).isVisible()) << i;
    EXPECT_FALSE (synth.getLfoHub().isHelpHotspotShown());
}
// Checks the router in three steps: what each knob is bound to, where each one lies at two sizes,
// and what the drawn picture shows. The picture is needed for the labels and the emblem, which are
// found by their pixels.
TEST_F (SynthPageTest, TheFluxRouterPlacesItsFourDepthKnobsOnTheUpturnedEmblemWithTheirLabels)
{
    auto& routing = page().getDeltaRouting();
    EXPECT_EQ (routing.getTooltip(), "Flux Router: FM Matrix Controls");

    struct Row
    {
        DeltaRoutingComponent::Knob knob;
        const char *parameterId, *label, *tooltip;
        int destination;
    };
    // The destination numbers do not follow the order of the rows: B-A has 127, after D-A with 125
    // and D-B with 126. They are written out because deriving them from the knob's position would
    // connect the wrong modulation.
    const Row rows[] = { { DeltaRoutingComponent::aIntoB, "FM_DEPTH_A_B", "A-B", "FM A->B: Main FM/PM Depth", 124 },
                         { DeltaRoutingComponent::bIntoA, "FM_DEPTH_B_A", "B-A", "FM B->A: Cross-Feedback Depth", 127 },
                         { DeltaRoutingComponent::deltaIntoA, "FM_DEPTH_D_A", "D-A", "Delta->A: Modulator Injection to A", 125 },
                         { DeltaRoutingComponent::deltaIntoB, "FM_DEPTH_D_B", "D-B", "Delta->B: Modulator Injection to B", 126 } };
    for (const auto& row : rows)
    {
        auto& knob = routing.getKnob (row.knob);
        EXPECT_EQ (knob.getParameterId(), row.parameterId);
        EXPECT_EQ (DeltaRoutingComponent::getKnobLabel (row.knob), row.label);
        EXPECT_EQ (knob.getTooltip(), row.tooltip);
        EXPECT_EQ (knob.getDestination(), row.destination);
    }

    // Centres (cx, cy - 8) for B-A, (cx -/+ f, cy - 40) for D-A and D-B, (cx, cy + f - 12) for A-B,
    // with c = min side, d = (int) 0.28c, f = (int) (0.72 (int) 0.5c).
    struct Size
    {
        int w, h, d;
        juce::Point<int> aB, bA, dA, dB;
    };
    // For 160 x 200: c = 160, d = 44 (from 44.8), f = 57 (from 0.72 x 80 = 57.6), centre (80,
    // 100). So A-B lies at y = 100 + 57 - 12 = 145, B-A at 92, and the Delta pair at x = 80 - 57 =
    // 23 and 80 + 57 = 137. For 125 x 125 the half side is cut from 62.5 to 62 before the factor,
    // which gives f = 44.
    const Size sizes[] = { { 160, 200, 44, { 80, 145 }, { 80, 92 }, { 23, 60 }, { 137, 60 } },
                           { 125, 125, 35, { 62, 94 }, { 62, 54 }, { 18, 22 }, { 106, 22 } } };
    for (const auto& s : sizes)
    {
        SCOPED_TRACE (juce::String (s.w) + "x" + juce::String (s.h));
        routing.setSize (s.w, s.h);
        const std::pair<DeltaRoutingComponent::Knob, juce::Point<int>> centres[] = {
            { DeltaRoutingComponent::aIntoB, s.aB }, { DeltaRoutingComponent::bIntoA, s.bA }, { DeltaRoutingComponent::deltaIntoA, s.dA }, { DeltaRoutingComponent::deltaIntoB, s.dB }
        };
        for (const auto& [knob, centre] : centres)
        {
            const auto b = routing.getKnob (knob).getBounds();
            EXPECT_EQ (b.getWidth(), s.d);
            // The half is an integer division, so a 35 px knob counts its centre 17 px from its
            // left and top edges. Rounding up instead would put every centre of the second size
            // one pixel off.
            EXPECT_EQ (b.getX() + s.d / 2, centre.x) << DeltaRoutingComponent::getKnobLabel (knob);
            EXPECT_EQ (b.getY() + s.d / 2, centre.y) << DeltaRoutingComponent::getKnobLabel (knob);
        }
    }

    routing.setSize (160, 200);
    const auto image = GuiHarness::snapshot (routing);
    GuiHarness::save (image, "delta-routing.png");

    // Each label's light text lies in the band just under its own knob.
    for (const auto& row : rows)
    {
        const auto b = routing.getKnob (row.knob).getBounds();
        int light = 0;
        // Looks through the nine pixel rows under the knob, across its width, for pixels bright in
        // all three channels. That tells light text from coloured lines and glow, and three such
        // pixels are enough to show that a label is there.
        for (int y = b.getBottom(); y < b.getBottom() + 9; ++y)
            for (int x = b.getX(); x < b.getRight(); ++x)
            {
                const auto p = image.getPixelAt (x, y);
                light += p.getRed() > 150 && p.getGreen() > 150 && p.getBlue() > 150 ? 1 : 0;
            }
        EXPECT_GE (light, 3) << row.label;
    }

    // Upside down: the wide edge at the bottom, the narrow point at the top.
    const auto frame = routing.getFrameBounds();
    // One fifth of the way across the frame, an emblem with its wide edge below covers the column
    // near the bottom and leaves it clear near the top. With the emblem the other way up the two
    // readings would change places.
    const auto x = juce::roundToInt (frame.getX() + 0.2f * frame.getWidth());
    EXPECT_GT (image.getPixelAt (x, juce::roundToInt (frame.getBottom()) - 3).getAlpha(), 200);
    EXPECT_EQ (image.getPixelAt (x, juce::roundToInt (frame.getY()) + 3).getAlpha(), 0);

    // Not animated: a later paint (a knob's partial repaint) draws the same glow.
    juce::Thread::sleep (120);
    const auto later = GuiHarness::snapshot (routing);
    int differing = 0;
    for (int py = 0; py < image.getHeight(); ++py)
        for (int px = 0; px < image.getWidth(); ++px)
            differing += image.getPixelAt (px, py) != later.getPixelAt (px, py) ? 1 : 0;
    EXPECT_EQ (differing, 0);
}

// The router notices a new theme from its own timer, so the test waits for its theme key to change
// before it reads colours. Reading them right after applyTheme would show the previous skin.
TEST_F (SynthPageTest, TheFluxRouterTakesTheLightSkinWithinItsTimerAndKeepsTheDefaultsOnDarkThemes)
{
    auto& routing = page().getDeltaRouting();
    auto& e = *editor;
    e.applyTheme ("ombrix.cobalt", false);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&routing]
                                        { return routing.getThemeKey() == "ombrix.cobalt"; },
                                        1000));
    EXPECT_EQ (routing.getDeltaLookAndFeel().getPalette().labelText, juce::Colours::white.withAlpha (0.9f));

    e.applyTheme ("ombrix.albino", false);
    const auto start = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&routing]
                                        { return routing.getThemeKey() == "ombrix.albino"; },
                                        1000));
    EXPECT_LE (juce::Time::getMillisecondCounter() - start, 400u) << "one 200 ms timer period, with slack for a busy machine";
    const auto skin = buildSkinPalette (*findThemeByKey ("ombrix.albino"));
    EXPECT_EQ (routing.getDeltaLookAndFeel().getPalette().labelText, skin.visualizer.text);
}

//==============================================================================
// The oscillator panels.
class OscillatorPanelTest : public SynthPageTest
{
protected:
    void SetUp() override
    {
        SynthPageTest::SetUp();
        synth = &page();
        synth->setSize (1060, 660);
    }

    // Panels are numbered from 1, as in the parameter ids: 1 is panel A with OSC1_, 2 is panel B
    // with OSC2_.
    OscillatorPanel& panel (int n) { return synth->getOscillatorPanel (n); }

    // Writes a plain value as a host's automation would: no gesture is opened, and the listeners
    // run on the calling thread before it returns. Tests therefore see a change made on the
    // message thread at once, and can call this from a second thread to see what the panel puts
    // off.
    void set (const char* id, float plainValue)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (plainValue));
    }

    // Reads the plain value, not the normalised one, from the atomic that the parameter tree keeps
    // for the audio thread. The id must exist, as the pointer is not checked.
    float value (const char* id) { return processor->parameters.getRawParameterValue (id)->load(); }

    // Points into the editor opened by SetUp. A test that opens another editor must take the page
    // from that one and leave this pointer and panel() alone.
    SynthPanel* synth = nullptr;
};

TEST_F (OscillatorPanelTest, AtFourHundredPixelsPanelAIsTheMirrorImageOfPanelB)
{
    struct Case
    {
        int oscillator;
        int boxX;
        std::array<int, 4> bayX;
        int semiX;
        const char* png;
    };
    // With a width of 400, a part at x of width w has its mirror at 400 - x - w. The box: 400 - 25
    // - 170 = 205. The semitone knob: 400 - 82 - 60 = 258. The bay as a whole is mirrored, 400 -
    // 145 - 32 = 223, but its buttons keep their order from left to right, so button 0 is the
    // leftmost in both panels.
    const Case cases[] = { { 2, 25, { 43, 77, 111, 145 }, 82, "osc-panel-B.png" }, { 1, 205, { 223, 257, 291, 325 }, 258, "osc-panel-A.png" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.png);
        auto& p = panel (c.oscillator);
        p.setSize (400, 420);
        EXPECT_EQ (p.getVaDisplay().getBounds(), juce::Rectangle<int> (c.boxX, 93, 170, 170));
        EXPECT_EQ (p.getHybrid().getBounds(), p.getVaDisplay().getBounds()) << "every view shares the box";
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (p.getBayButton (i).getBounds(), juce::Rectangle<int> (c.bayX[(size_t) i], 33, 32, 32)) << i;
        EXPECT_EQ (p.getSemitoneKnob().getBounds(), juce::Rectangle<int> (c.semiX, 310, 60, 60));
        EXPECT_EQ (p.getSemitoneLabel().getBounds(), juce::Rectangle<int> (c.semiX, 292, 60, 15));
        // A 49-pixel knob gets a 73 x 14 label 1 pixel below it.
        const auto& wtPos = p.getWavetablePositionKnob();
        EXPECT_EQ (p.getFineLabel().getHeight(), 14);
        EXPECT_EQ (p.getFineLabel().getWidth(), 73);
        EXPECT_EQ (wtPos.getWidth(), 49);
        // The unison strip is captioned as the knobs are, below it, and its table name has room to read.
        const auto& strip = p.getUnisonStrip();
        auto& unison = p.getUnisonLabel();
        EXPECT_EQ (unison.getText(), "Unison");
        EXPECT_TRUE (unison.isVisible());
        EXPECT_EQ (unison.getY(), strip.getBottom() + 1);
        EXPECT_EQ (unison.getBounds().getCentreX(), strip.getBounds().getCentreX());
        EXPECT_EQ (unison.getFont().getHeight(), p.getFineLabel().getFont().getHeight());
        EXPECT_EQ (unison.getFont().getTypefaceName(), p.getFineLabel().getFont().getTypefaceName());
        // The longest check of the strip: the table name must fit into the box less 24 px,
        // measured in the font that the box's own look gives it, so a change of font is caught as
        // well as a change of width.
        EXPECT_GE ((float) p.getWaveBox().getWidth() - 24.0f, p.getWaveBox().getLookAndFeel().getComboBoxFont (p.getWaveBox()).getStringWidthFloat ("Basic Shapes"));
        GuiHarness::save (GuiHarness::snapshot (p), c.png);
    }
}

TEST_F (OscillatorPanelTest, TheEngineFollowsTypeAndForgeModeAndUnknownTypesReadAsTheWavetableEngine)
{
    struct Case
    {
        int type;
        float forge;
        OscillatorEngine engine;
    };
    // The forge switch counts just for type 1 and for unknown types, and it is on above 0.5, not
    // at it: 0.5 reads as wavetable, 0.51 as forge. Types 0 and 2 ignore it. Types 7 and -1 behave
    // like type 1 in both positions, so a value out of range still gives an engine.
    const Case cases[] = { { 0, 1.0f, OscillatorEngine::virtualAnalog }, { 1, 0.5f, OscillatorEngine::wavetable }, { 1, 0.51f, OscillatorEngine::forge }, { 2, 1.0f, OscillatorEngine::sample }, { 7, 0.0f, OscillatorEngine::wavetable }, { 7, 1.0f, OscillatorEngine::forge }, { -1, 1.0f, OscillatorEngine::forge } };
    for (const auto& c : cases)
        EXPECT_EQ (effectiveOscillatorEngine (c.type, c.forge), c.engine) << c.type << " " << c.forge;
}

// Each row puts the oscillator into a start state, clicks one bay button through the window and
// checks everything the click may write: type, forge switch, generated table, gestures and lights.
TEST_F (OscillatorPanelTest, BayClicksWriteTheEngineInGesturesAndTheLitButtonFollowsTheParameters)
{
    gui.show (*editor);
    auto& a = panel (1);
    auto& generated = processor->getGeneratedWavetables();
    struct Case
    {
        int button;
        int startType;
        float startForge;
        int type;
        float forge;
        // Whether a generated wavetable assigned before the click is still there after it. Of the
        // four buttons the wavetable one keeps it and the others drop it.
        bool assignmentKept;
        // Gestures expected on the type parameter; a negative number means that the gestures of
        // this row are not compared.
        int typeGestures;
    };
    const Case cases[] = {
        { OscillatorPanel::bayVirtualAnalog, 1, 0.0f, 0, 0.0f, false, 1 },
        { OscillatorPanel::bayWavetable, 1, 1.0f, 1, 0.0f, true, 1 },
        { OscillatorPanel::bayForge, 1, 0.0f, 1, 1.0f, false, 0 }, // already type 1: the type is not touched
        { OscillatorPanel::bayForge, 0, 0.0f, 1, 1.0f, false, 1 },
        { OscillatorPanel::baySample, 1, 1.0f, 2, 0.0f, false, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.button);
        set ("OSC1_ENGINE_TYPE", (float) c.startType);
        set ("osc1_forge_mode", c.startForge);
        generated.setGeneratedWavetableAssignment (1, "generated-test", true);
        ASSERT_EQ (generated.getRegistry().getAssignment (1), "generated-test");

        // The counters are made after the start state has been written, so they see the click and
        // nothing else. If they came earlier, the two set() calls would be counted among the
        // changes.
        GestureCounter typeGestures (parameter ("OSC1_ENGINE_TYPE")), forgeGestures (parameter ("osc1_forge_mode"));
        auto& button = a.getBayButton (c.button);
        gui.click (button, button.getLocalBounds().getCentre().toFloat());

        EXPECT_EQ ((int) value ("OSC1_ENGINE_TYPE"), c.type);
        EXPECT_FLOAT_EQ (value ("osc1_forge_mode"), c.forge);
        EXPECT_EQ (generated.getRegistry().getAssignment (1).isNotEmpty(), c.assignmentKept);
        if (c.typeGestures >= 0)
        {
            EXPECT_EQ (typeGestures.begins, c.typeGestures);
            EXPECT_EQ (typeGestures.ends, c.typeGestures);
            EXPECT_EQ (forgeGestures.begins, 1);
        }
        // Goes through all four buttons, so it proves both that the clicked one is lit and that
        // the one lit before has gone out.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (a.getBayButton (i).getToggleState(), i == c.button) << i;
        EXPECT_EQ (value ("OSC2_ENGINE_TYPE"), 1.0f) << "panel A never writes oscillator B";
        generated.setGeneratedWavetableAssignment (1, {}, false);
    }

    // A host automation lights the button just as a click does.
    set ("OSC1_ENGINE_TYPE", 0.0f);
    EXPECT_TRUE (a.getBayButton (OscillatorPanel::bayVirtualAnalog).getToggleState());
    EXPECT_TRUE (a.getVaDisplay().isVisible());
    EXPECT_TRUE (a.getPulseWidthKnob().isVisible());
    EXPECT_FALSE (a.getWavetablePositionKnob().isVisible());
}

// Tests the rules as a plain function from engine, grain switch, mode and live switch to a set of
// flags, with no component involved. The rows pin down what each engine shows; the loop after them
// covers all 4 x 2 x 6 x 2 = 96 combinations for what must hold in each.
TEST_F (OscillatorPanelTest, TheEngineUpdateShowsOneEngineViewAndAtMostOneModeView)
{
    // Representative rows, then every combination for the rules that hold throughout.
    const auto va = computeEngineViewRules (OscillatorEngine::virtualAnalog, true, 3, true);
    EXPECT_TRUE (va.vaDisplay && va.waveBox && va.pulseWidth && va.hybrid);
    EXPECT_EQ (va.hybridEngineMode, 1);
    // The live switch was passed as true here and must have no effect, since the terrain belongs
    // to the forge engine.
    EXPECT_FALSE (va.terrainInHybrid || va.grainPosition || va.loadButton || va.wavetablePosition);

    // Mode 4 would show the compass for another engine. For a sample the hybrid is shown instead,
    // behind the sample view, and the compass stays off.
    const auto sample = computeEngineViewRules (OscillatorEngine::sample, false, 4, false);
    EXPECT_TRUE (sample.sampleView && sample.hybrid && sample.hybridBehindSample && sample.sampleStart && sample.loadButtonLoadsSample);
    EXPECT_EQ (sample.hybridEngineMode, 2);
    EXPECT_FALSE (sample.compass || sample.grainPosition);

    const auto grains = computeEngineViewRules (OscillatorEngine::sample, true, 1, false);
    EXPECT_TRUE (grains.grainPosition && grains.zerozizodaView);
    EXPECT_FALSE (grains.sampleStart || grains.overlay);

    // Live takes over the whole box: although mode 5 is chosen, its view stays off, the table
    // controls give way to the live ones and the mode button is disabled, because the mode has
    // nothing to switch while the terrain shows.
    const auto live = computeEngineViewRules (OscillatorEngine::forge, false, 5, true);
    EXPECT_TRUE (live.terrainInHybrid && live.hybrid && live.forgeLiveEngineBox && live.forgeLivePosition && live.forgeLiveToggle);
    EXPECT_EQ (live.hybridEngineMode, 0);
    EXPECT_FALSE (live.mandala || live.hyperCore || live.modeButtonEnabled || live.wavetablePosition || live.forgeLibraryBox);

    const auto forge = computeEngineViewRules (OscillatorEngine::forge, false, 2, false);
    EXPECT_TRUE (forge.mandala && forge.overlay && forge.overlayClockwork && forge.wavetablePosition && forge.forgeLibraryBox);

    const auto wt = computeEngineViewRules (OscillatorEngine::wavetable, false, 0, false);
    EXPECT_TRUE (wt.wavetableDisplay && wt.wavetableBox && wt.loadButton && wt.wavetablePosition);
    EXPECT_FALSE (wt.hybrid || wt.overlay || wt.loadButtonLoadsSample);

    for (auto engine : { OscillatorEngine::virtualAnalog, OscillatorEngine::wavetable, OscillatorEngine::forge, OscillatorEngine::sample })
        for (bool g : { false, true })
            for (int mode = 0; mode <= 5; ++mode)
                for (bool l : { false, true })
                {
                    SCOPED_TRACE (juce::String ((int) engine) + " " + juce::String ((int) g) + " " + juce::String (mode) + " " + juce::String ((int) l));
                    const auto r = computeEngineViewRules (engine, g, mode, l);
                    // Adding the flags as numbers counts the views that show. The engine's views
                    // must come to exactly one, or the box would be empty or drawn twice; the
                    // mode's views on the next line may also come to none, as in mode 0.
                    EXPECT_EQ ((int) r.vaDisplay + (int) r.wavetableDisplay + (int) r.mandala + (int) r.sampleView + (int) r.terrainInHybrid, 1);
                    EXPECT_LE ((int) r.overlay + (int) r.compass + (int) r.hyperCore, 1);
                    EXPECT_EQ (r.overlay, engine != OscillatorEngine::sample && ! r.terrainInHybrid && (mode == 1 || mode == 2));
                    EXPECT_EQ (r.terrainInHybrid, engine == OscillatorEngine::forge && l);
                    EXPECT_EQ ((int) r.sampleStart + (int) r.grainPosition, (int) (engine == OscillatorEngine::sample));
                    // These knobs share one place in the layout. Two of them visible together
                    // would cover each other, and a drag would reach just the upper one.
                    EXPECT_LE ((int) r.wavetablePosition + (int) r.pulseWidth + (int) r.sampleStart + (int) r.grainPosition
                                   + (int) r.forgeLivePosition,
                               1)
                        << "the knobs at one place never show together";
                }
}

// Draws the buttons into images of their own, away from the page, so that size and pressed state
// can be set freely and an alpha of 0 means that nothing was drawn.
TEST_F (OscillatorPanelTest, TheBayDrawsNothingUpToSixPixelsAndSinksItsFaceWhenPressed)
{
    EngineBayLookAndFeel look;
    look.applyPalette (SkinPalette {});
    const auto& accents = look.getAccents();
    EXPECT_EQ (accents.virtualAnalog, juce::Colour (0xffe040fb));
    EXPECT_EQ (accents.wavetable, juce::Colour (0xffff8c00));
    EXPECT_EQ (accents.forge, juce::Colour (0xff3cc8ff));
    EXPECT_EQ (accents.sample, juce::Colour (0xffe39a28));
    EXPECT_EQ (panel (1).getBayButton (OscillatorPanel::bayForge).findColour (juce::ToggleButton::tickColourId),
               juce::Colour (0xff3cc8ff).withAlpha ((juce::uint8) 235));

    juce::ToggleButton button ("VA");
    const auto render = [&] (int w, int h, bool down)
    {
        button.setSize (w, h);
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics g (image);
        look.drawToggleButton (g, button, false, down);
        return image;
    };
    const auto anyPixel = [] (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return true;
        return false;
    };
    // The limit holds for each side alone: 6 x 32 and 32 x 6 both stay empty, while 7 x 7 draws.
    EXPECT_FALSE (anyPixel (render (6, 32, false)));
    EXPECT_FALSE (anyPixel (render (32, 6, false)));
    EXPECT_TRUE (anyPixel (render (7, 7, false)));

    // The pressed face is the released one moved down by 1.4 px: inside the glyph's area that
    // offset matches best.
    button.setToggleState (true, juce::dontSendNotification);
    const auto down = render (64, 64, true);
    // Draws the released button moved down by the given offset and adds up the brightness
    // differences to the pressed one. Just the middle 16 x 16 pixels count, from 24 to 39 on both
    // axes, since the frame round the face does not sink with it and would spoil the match.
    const auto mismatch = [&] (float offset)
    {
        button.setSize (64, 64);
        juce::Image shifted (juce::Image::ARGB, 64, 64, true);
        {
            juce::Graphics g (shifted);
            g.addTransform (juce::AffineTransform::translation (0.0f, offset));
            look.drawToggleButton (g, button, false, false);
        }
        double sum = 0;
        for (int y = 24; y < 40; ++y)
            for (int x = 24; x < 40; ++x)
                sum += std::abs (down.getPixelAt (x, y).getBrightness() - shifted.getPixelAt (x, y).getBrightness());
        return sum;
    };
    float best = 0.0f;
    // Tries five offsets at steps of 0.7 px and keeps the one with the smallest sum. The
    // comparison is strict, so on a tie the earlier offset stays; if the face did not move at all,
    // 0 would win and the check below would fail.
    for (float offset : { 0.0f, 0.7f, 1.4f, 2.1f, 2.8f })
        if (mismatch (offset) < mismatch (best))
            best = offset;
    EXPECT_FLOAT_EQ (best, 1.4f);
}

TEST_F (OscillatorPanelTest, TheSemiReadoutIsAWholeSignedNumberOfSemitones)
{
    // Halves go to the even neighbour: 2.5 reads +2 and 3.5 reads +4. The sign is chosen after
    // rounding, so -0.4 becomes a plain 0 st and not -0 st.
    const std::pair<double, const char*> cases[] = { { 7.0, "+7 st" }, { -12.0, "-12 st" }, { 2.5, "+2 st" }, { 3.5, "+4 st" }, { 0.0, "0 st" }, { -0.4, "0 st" }, { 48.0, "+48 st" } };
    for (const auto& [v, text] : cases)
        EXPECT_EQ (formatSemitones (v), text) << v;
    EXPECT_EQ (panel (2).getSemitoneKnob().getTextFromValue (7.0), "+7 st");
}

// The mode is one parameter for both oscillators, while the atlas depends on the engine of the
// panel that is asked. The test drives the menus by their result ids, without opening them.
TEST_F (OscillatorPanelTest, ModesAreSharedAndTheirButtonTextsFollowModeAtlasAndTerrain)
{
    auto& a = panel (1);
    auto& b = panel (2);
    a.handleVisualiserMenuResult (VisualiserMenuId::alienCompass);
    EXPECT_EQ ((int) value ("VISUALIZATION_MODE"), 4);
    EXPECT_TRUE (b.getCompass().isVisible()) << "A's choice switches B";
    EXPECT_EQ (b.getModeButton().getButtonText(), "AL");

    // The columns are mode, atlas, terrain and the text. The terrain wins over any mode (2 gives
    // TR), the atlas changes the text in mode 3 alone (AT instead of OR, while 2 stays CK), and a
    // mode out of range, 9, reads as mode 0.
    const std::tuple<int, bool, bool, const char*> texts[] = { { 0, false, false, "CL" }, { 1, false, false, "AD" }, { 2, true, false, "CK" }, { 3, false, false, "OR" }, { 3, true, false, "AT" }, { 4, false, false, "AL" }, { 5, false, false, "HY" }, { 2, false, true, "TR" }, { 9, false, false, "CL" } };
    for (const auto& [mode, atlas, terrain, text] : texts)
        EXPECT_EQ (visualiserModeButtonText (mode, atlas, terrain), text) << mode;

    const auto atlasItem = [] (const juce::PopupMenu& menu)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().itemID == VisualiserMenuId::atlas)
                return it.getItem();
        return juce::PopupMenu::Item {};
    };
    set ("OSC1_ENGINE_TYPE", 0.0f);
    EXPECT_FALSE (atlasItem (a.makeVisualiserMenu()).isEnabled);
    EXPECT_EQ (atlasItem (a.makeVisualiserMenu()).text, "Atlas WT (WT / Forge only)");
    // The greyed menu item is not the sole guard: the handler refuses the atlas too, since the
    // same request can arrive by way of the mode button.
    a.handleVisualiserMenuResult (VisualiserMenuId::atlas);
    EXPECT_FALSE (a.isAtlasOn()) << "no atlas for the virtual-analog engine";
    // The two arguments are the Shift and the Alt key, in this order.
    a.handleModeButtonClick (false, true);
    EXPECT_EQ (a.getAtlasCameraOverride(), 0) << "Alt does nothing either";

    set ("OSC1_ENGINE_TYPE", 2.0f);
    EXPECT_TRUE (atlasItem (a.makeVisualiserMenu()).isEnabled) << "the sample engine keeps the atlas";
    a.handleVisualiserMenuResult (VisualiserMenuId::atlas);
    EXPECT_TRUE (a.isAtlasOn());
    EXPECT_EQ (a.getModeButton().getButtonText(), "AT");
    EXPECT_TRUE (a.getHybrid().isVisible());
    EXPECT_FALSE (a.getOverlay().isVisible());
    // Orrery and atlas share mode 3, so choosing the orrery has to switch the atlas off
    // explicitly; the mode value alone would not tell them apart.
    a.handleVisualiserMenuResult (VisualiserMenuId::orrery);
    EXPECT_FALSE (a.isAtlasOn());
    EXPECT_EQ (a.getModeButton().getButtonText(), "OR");
}

// Three settings change together here: the camera and the atlas flag, kept as properties in the
// state tree, and the mode, which is a parameter. Only the mode is visible to the host, so one
// gesture on it is what the counter must see.
TEST_F (OscillatorPanelTest, AltOnTheModeButtonSetsTrueIsometricTheAtlasAndModeThreeInOneGesture)
{
    gui.show (*editor);
    auto& a = panel (1);
    set ("VISUALIZATION_MODE", 0.0f);
    GestureCounter gestures (parameter ("VISUALIZATION_MODE"));
    auto& button = a.getModeButton();
    gui.click (button, button.getLocalBounds().getCentre().toFloat(),
               juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier));
    EXPECT_EQ (a.getAtlasCameraOverride(), 1);
    EXPECT_TRUE (a.isAtlasOn());
    EXPECT_EQ ((int) value ("VISUALIZATION_MODE"), 3);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_EQ ((int) state().getProperty ("ui.atlasCameraOverride"), 1);
    EXPECT_TRUE (button.getTooltip().contains ("Camera=True Isometric"));
    // The button is clicked for its action, not to stay down, so it must not be left lit.
    EXPECT_FALSE (button.getToggleState());

    // The same switch as a menu item, for window managers that keep Alt+click: back to Auto,
    // the atlas and the mode stay.
    a.handleVisualiserMenuResult (VisualiserMenuId::trueIsometricCamera);
    EXPECT_EQ (a.getAtlasCameraOverride(), 0);
    EXPECT_TRUE (a.isAtlasOn());
    // Still the gesture of the first click: switching the camera back writes a property and leaves
    // the parameter alone.
    EXPECT_EQ (gestures.begins, 1);

    // Shift flips the atlas: on selects mode 3, off leaves the mode.
    set ("VISUALIZATION_MODE", 1.0f);
    // From mode 1 with the atlas on, Shift switches it off and the mode remains 1. The second
    // Shift switches it on again and moves the mode to 3, the mode in which the atlas is drawn.
    a.handleModeButtonClick (true, false);
    EXPECT_FALSE (a.isAtlasOn());
    EXPECT_EQ ((int) value ("VISUALIZATION_MODE"), 1);
    a.handleModeButtonClick (true, false);
    EXPECT_TRUE (a.isAtlasOn());
    EXPECT_EQ ((int) value ("VISUALIZATION_MODE"), 3);

    // A restore that brings the properties is read again, all three of them.
    state().setProperty ("ui.atlasCameraOverride", 1, nullptr);
    state().setProperty ("ui.atlasPrototypeEnabled", false, nullptr);
    // Asked of the other panel on purpose: the properties belong to the whole state and not to the
    // panel whose button was used.
    EXPECT_EQ (panel (2).getAtlasCameraOverride(), 1);
    EXPECT_FALSE (panel (2).isAtlasOn());
}

// Calls the panel's timer callback by hand and reads the counters that the views keep. As long as
// no messages are pumped, the panel's own timer can't fire in between, so exact numbers can be
// expected; after a pump the test has to count from a fresh reading.
TEST_F (OscillatorPanelTest, TheTickFeedsOnlyTheViewsThatShow)
{
    editor->setVisible (true); // the page of an editor that shows
    auto& a = panel (1);
    set ("OSC1_ENGINE_TYPE", 1.0f);
    set ("VISUALIZATION_MODE", 4.0f);
    a.timerCallback();
    EXPECT_EQ (a.getWavetableDisplay().getFramesReceived(), 1);
    EXPECT_EQ (a.getCompass().getFramesReceived(), 1);
    EXPECT_EQ (a.getMandala().getFramesReceived(), 0);
    EXPECT_EQ (a.getHybrid().getFramesReceived(), 0);
    EXPECT_EQ (a.getOverlay().getStatesReceived(), 0);

    set ("VISUALIZATION_MODE", 1.0f);
    a.timerCallback();
    // The overlay is already visible here but its alpha is still 0, and a view that can't be seen
    // is not fed. Once the fade has passed 0, each tick gives it one state.
    EXPECT_EQ (a.getOverlay().getStatesReceived(), 0) << "the overlay's fade starts from transparent";
    ASSERT_TRUE (gui.pumpUntil ([&]
                                { return a.getOverlay().getAlpha() > 0.0f; }));
    // The panel's own timer may have ticked while the fade ran: count from here.
    const auto statesBefore = a.getOverlay().getStatesReceived();
    a.timerCallback();
    EXPECT_EQ (a.getOverlay().getStatesReceived(), statesBefore + 1);
    EXPECT_EQ (a.getCompass().getFramesReceived(), 1);

    // The orrery's caption names the engine it shows.
    set ("VISUALIZATION_MODE", 3.0f);
    // Columns are type, forge switch and caption. Forge needs type 1 with the switch on; the
    // sample engine, type 2, gives an empty caption.
    const std::tuple<float, float, const char*> captions[] = { { 1.0f, 1.0f, "VFO" }, { 1.0f, 0.0f, "WT" }, { 0.0f, 0.0f, "VA" }, { 2.0f, 0.0f, "" } };
    for (const auto& [type, forge, caption] : captions)
    {
        set ("OSC1_ENGINE_TYPE", type);
        set ("osc1_forge_mode", forge);
        a.timerCallback();
        EXPECT_EQ (a.getHybrid().getCaption(), caption);
    }
    set ("OSC1_ENGINE_TYPE", 1.0f);
    set ("VISUALIZATION_MODE", 1.0f);
    a.timerCallback();
    const auto fed = a.getWavetableDisplay().getFramesReceived();
    const auto states = a.getOverlay().getStatesReceived();

    a.setVisible (false);
    a.timerCallback();
    EXPECT_EQ (a.getWavetableDisplay().getFramesReceived(), fed) << "a hidden panel feeds nothing";
    EXPECT_EQ (a.getOverlay().getStatesReceived(), states);

    a.setVisible (true);
    // The panel's own visible flag stays true here, and just its parent is hidden. The tick must
    // therefore ask whether the panel really shows, parents included.
    synth->setVisible (false);
    a.timerCallback();
    EXPECT_EQ (a.getWavetableDisplay().getFramesReceived(), fed) << "nor does a panel on a hidden page";
    EXPECT_EQ (a.getOverlay().getStatesReceived(), states);
    synth->setVisible (true);
    a.timerCallback();
    EXPECT_EQ (a.getWavetableDisplay().getFramesReceived(), fed + 1) << "the first tick back feeds again";
}

// The panel reacts in two ways to a changed parameter: at once when the change comes on the
// message thread, and at its next tick when it comes from any other, because components may be
// touched on the message thread only. The test takes both ways and then the time after the
// teardown.
TEST_F (OscillatorPanelTest, AChangeFromAnotherThreadWaitsForTheTickAndNoneActsAfterTeardown)
{
    auto& a = panel (1);
    ASSERT_TRUE (a.getBayButton (OscillatorPanel::bayWavetable).getToggleState());
    std::thread host ([this]
                      {
                          set ("OSC1_ENGINE_TYPE", 0.0f);
                          set ("OSC1_WAVE", 2.0f); });
    // Joining first makes the outcome certain: both parameters have their new values, so old
    // lights and views can only mean that the panel has put the change off.
    host.join();
    EXPECT_EQ (a.getVaDisplay().getWaveShape(), 0);
    EXPECT_TRUE (a.getBayButton (OscillatorPanel::bayWavetable).getToggleState()) << "no component touched off the message thread";
    EXPECT_FALSE (a.getVaDisplay().isVisible());
    // One tick takes over both changes together, the engine and the wave.
    a.timerCallback();
    EXPECT_TRUE (a.getBayButton (OscillatorPanel::bayVirtualAnalog).getToggleState());
    EXPECT_TRUE (a.getVaDisplay().isVisible());
    EXPECT_EQ (a.getVaDisplay().getWaveShape(), 2) << "the sine";
    set ("OSC1_WAVE", 3.0f);
    EXPECT_EQ (a.getVaDisplay().getWaveShape(), 3) << "on the message thread at once";

    // Called twice because teardown may be started from more than one place; the second call must
    // do nothing.
    a.prepareForDestruction();
    a.prepareForDestruction();
    set ("OSC1_ENGINE_TYPE", 2.0f);
    // Asks outright for the pending changes to be applied. The light staying on the virtual-analog
    // button shows that after the teardown neither a notification nor an explicit request reaches
    // the controls.
    a.applyPendingParameterChanges();
    EXPECT_TRUE (a.getBayButton (OscillatorPanel::bayVirtualAnalog).getToggleState()) << "a late change does nothing";
}

// Hands the panel four choices in turn: a file that is no audio, a real wavetable, a folder and no
// file at all. The first is reported, the second loads, the last two are passed over in silence.
TEST_F (OscillatorPanelTest, AUserWavetableThatDoesNotDecodeIsReportedAndChangesNothing)
{
    auto& a = panel (1);
    const ScopedTestFolder folder;
    const auto junk = folder / "Junk.wav";
    ASSERT_TRUE (junk.replaceWithText ("no audio"));
    // Starts away from the wavetable engine, so that both outcomes can be seen: a failed load
    // leaves the 0, a good one changes it to 1.
    set ("OSC1_ENGINE_TYPE", 0.0f);
    auto& catalogue = processor->getOscillatorTables().getCatalogue();
    const auto entries = catalogue.getNumEntries();

    a.handleUserWavetableChosen (junk);
    ASSERT_TRUE (GuiHarness::pumpUntil ([]
                                        { return GuiHarness::openAlert() != nullptr; }));
    EXPECT_EQ (GuiHarness::openAlert()->getName(), "Wavetable Load Failed");
    GuiHarness::dismissAlerts();
    EXPECT_EQ (catalogue.getNumEntries(), entries) << "no entry for a file that is no wavetable";
    EXPECT_EQ ((int) value ("OSC1_ENGINE_TYPE"), 0) << "the engine is kept";

    const auto good = folder / "Good.wav";
    ASSERT_TRUE (writeWavetableFile (good, 2, 3));
    a.handleUserWavetableChosen (good);
    EXPECT_EQ ((int) value ("OSC1_ENGINE_TYPE"), 1);
    // The slot is looked up by the entry's stable id, which contains the file's full path, so the
    // test does not depend on how many tables the catalogue held before.
    EXPECT_EQ ((int) value ("OSC1_WT_TABLE"), catalogue.findSlotForStableId ("user:wavetable:" + good.getFullPathName()));
    EXPECT_EQ (catalogue.getNumEntries(), entries + 1);

    a.handleUserWavetableChosen (folder.get());
    a.handleUserWavetableChosen ({});
    // The failure alert above took a turn of the message loop to open. The same chance is given
    // here before its absence is taken as the result.
    GuiHarness::pump (50);
    EXPECT_EQ (GuiHarness::openAlert(), nullptr) << "no path or a folder is no choice at all";
}

// The readout mode is read when a knob is built, so each mode needs a newly opened editor. The
// second half uses the page of the last editor opened, since the one from SetUp is gone by then.
TEST_F (OscillatorPanelTest, TheSemiKnobTakesTheReadoutModeOfItsConstructionAndLabelsFollowTheirKnobs)
{
    EXPECT_TRUE (panel (1).getSemitoneKnob().getTooltip().isEmpty()) << "Native shows its own card";

    // The mode is a static shared by all tests of the process. EXPECT does not leave the function
    // on a failure, so the old value is put back even if a tooltip is wrong.
    const auto previous = OmbrixNativeReadoutOverlay::readoutMode;
    for (auto mode : { ReadoutMode::Legacy, ReadoutMode::Off })
    {
        OmbrixNativeReadoutOverlay::readoutMode = mode;
        EXPECT_EQ (openEditor().getSynthPanel()->getOscillatorPanel (2).getSemitoneKnob().getTooltip(), "Coarse Pitch (+/- 48 Semitones)");
    }
    OmbrixNativeReadoutOverlay::readoutMode = previous;

    auto& a = *openEditor().getSynthPanel();
    auto& p = a.getOscillatorPanel (1);
    set ("OSC1_ENGINE_TYPE", 0.0f);
    EXPECT_TRUE (p.getPulseWidthLabel().isVisible());
    p.getKnobLabelsToggle().setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (p.getSemitoneLabel().isVisible());
    EXPECT_FALSE (p.getUnisonLabel().isVisible());
    EXPECT_FALSE (p.getPulseWidthLabel().isVisible());
    // The engine changes while the labels are off, so switching them on afterwards must ask each
    // knob whether it shows. Simply showing all labels would leave the pulse-width caption under a
    // knob of another kind.
    set ("OSC1_ENGINE_TYPE", 1.0f);
    p.getKnobLabelsToggle().setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (p.getSemitoneLabel().isVisible());
    EXPECT_FALSE (p.getPulseWidthLabel().isVisible()) << "PW's label shows only with its knob";
}

// Opens twenty editors in a row while a second thread keeps writing engine and mode. What is
// tested is the overlap: listeners are added and removed while notifications arrive from the other
// thread, which a listener freed too early would not survive.
TEST_F (OscillatorPanelTest, EditorsComeAndGoWhileAnotherThreadAutomatesEngineAndMode)
{
    // The editors and their panels leave nothing running behind them: no thread of theirs outlives
    // the last one, and the processor keeps no editor.
    const auto threadsBefore = OMBRIX::Testing::runningThreadNames().size();
    std::atomic<bool> running { true };
    std::atomic<int> writes { 0 };
    std::thread host ([this, &running, &writes]
                      {
                          for (int i = 0; running.load(); ++i)
                          {
                              set ("OSC1_ENGINE_TYPE", (float) (i % 3));
                              set ("VISUALIZATION_MODE", (float) (i % 6));
                              // The counter is written after the two parameters, so each number
                              // stands for a finished round of writes.
                              writes = i + 1;
                              std::this_thread::yield();
                          } });
    auto writesWhileEditorsCame = 0;
    for (int cycle = 0; cycle < 20; ++cycle)
    {
        const auto before = writes.load();
        auto& e = openEditor();
        e.getSynthPanel()->getOscillatorPanel (1).timerCallback();
        GuiHarness::pump (1);
        // Adds up the writes that fell into the time of each opening. A sum of 0 would mean that
        // the two threads took turns and the test had shown nothing.
        writesWhileEditorsCame += writes.load() - before;
    }
    // The host thread must have ended before the editor is closed and the threads are counted, or
    // it would itself count as one left behind.
    running = false;
    host.join();
    EXPECT_GT (writesWhileEditorsCame, 0) << "the host automated while editors came and went";
    editor.reset();
    EXPECT_EQ (processor->getActiveEditor(), nullptr);
    EXPECT_TRUE (OMBRIX::Testing::waitForThreadCountAtMost (threadsBefore, 2000))
        << "threads left behind: " << OMBRIX::Testing::runningThreadNames().joinIntoString (", ");
}

// Goes through the knobs of each panel and compares what they are bound to with a table. It guards
// against the usual slip in code shared by two panels, a knob of B that still edits or modulates
// A.
TEST_F (OscillatorPanelTest, PanelsAAndBDifferOnlyInTheirOscillatorsIdsDestinationsAndRadioGroup)
{
    struct Case
    {
        int oscillator;
        const char* prefix;
        std::set<int> destinations;
        int grain;
        int radioGroup;
    };
    const Case cases[] = { { 1, "OSC1_", { 2, 33, 183, 0, 5, 21, 16, 23, 24, 27, 29 }, 1, 100 },
                           { 2, "OSC2_", { 3, 34, 185, 0, 6, 22, 17, 25, 26, 30, 32 }, 10, 200 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.prefix);
        auto& p = panel (c.oscillator);
        std::set<int> destinations;
        int grains = 0;
        for (auto* child : p.getChildren())
            if (auto* knob = dynamic_cast<ModulatableKnob*> (child))
            {
                if (knob == &p.getForgeLivePositionKnob())
                {
                    // The Diver Uror knob edits its oscillator's own live control, once an engine has one.
                    const auto id = knob->getParameterId();
                    EXPECT_TRUE (id.isEmpty() || id.startsWith (c.oscillator == 1 ? "FL_A_P" : "FL_B_P")) << id;
                    // This knob's id comes from the live engine and does not begin with the
                    // panel's prefix, so it leaves the loop before its destination is added to the
                    // set.
                    continue;
                }
                destinations.insert (knob->getDestination());
                EXPECT_TRUE (knob->getParameterId().startsWith (c.prefix)) << knob->getParameterId();
                EXPECT_TRUE (knob->getLabel().startsWith ("Osc" + juce::String (c.oscillator) + " ")) << knob->getLabel();
                grains += knob->getGrainDestination() == c.grain ? 1 : 0;
            }
        // Compared as sets, so the order of the children does not matter and a destination used
        // twice counts once. An unexpected destination fails just as a missing one does.
        EXPECT_EQ (destinations, c.destinations);
        EXPECT_EQ (grains, 1) << "only the grain position knob has a grain destination";
        EXPECT_EQ (p.getBayButton (0).getRadioGroupId(), c.radioGroup);
    }
}

// Hands menu results straight to the panel and rebuilds the menu after each to read the ticks,
// then opens the real menus by right clicks. Item ids fall into groups: 1 is the key flash, 11 and
// 12 are overlay layers, and 100 + n chooses unison mode n.
TEST_F (OscillatorPanelTest, TheRightClickMenuSwitchesOverlayLayersAndSetsTheUnisonModeInOneGesture)
{
    auto& a = panel (1);
    const auto item = [] (const juce::PopupMenu& menu, int id)
    {
        // The second argument makes the iterator go into submenus too.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().itemID == id)
                return it.getItem();
        return juce::PopupMenu::Item {};
    };
    EXPECT_TRUE (item (a.makeVisualOptionsMenu(), 11).isTicked);
    a.handleVisualOptionsResult (11);
    EXPECT_FALSE (item (a.makeVisualOptionsMenu(), 11).isTicked);
    EXPECT_FALSE (a.getOverlay().getLayerSwitches()[1]) << "the warp ring is off";
    EXPECT_TRUE (panel (2).getOverlay().getLayerSwitches()[1]) << "options belong to one panel";

    EXPECT_FALSE (item (a.makeVisualOptionsMenu(), 1).isTicked);
    EXPECT_EQ (a.getKeyFlashGain(), 1.0f);
    a.handleVisualOptionsResult (1);
    EXPECT_TRUE (item (a.makeVisualOptionsMenu(), 1).isTicked);
    EXPECT_EQ (item (a.makeVisualOptionsMenu(), 1).text, "Boost key flashes");
    EXPECT_EQ (a.getKeyFlashGain(), 1.7f) << "the boost takes effect at once";
    a.handleVisualOptionsResult (12);
    EXPECT_EQ (a.getKeyFlashGain(), 1.7f) << "another option keeps the boost";
    EXPECT_EQ (panel (2).getKeyFlashGain(), 1.0f);
    a.handleVisualOptionsResult (1);
    EXPECT_EQ (a.getKeyFlashGain(), 1.0f);

    GestureCounter gestures (parameter ("OSC1_UNISON_MODE"));
    a.handleVisualOptionsResult (103);
    EXPECT_EQ ((int) value ("OSC1_UNISON_MODE"), 3);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_TRUE (item (a.makeVisualOptionsMenu(), 103).isTicked);
    // Two results that must change nothing: 107 is no unison mode, and 0 is what a popup menu
    // returns when it is closed without a choice.
    a.handleVisualOptionsResult (107);
    a.handleVisualOptionsResult (0);
    EXPECT_EQ ((int) value ("OSC1_UNISON_MODE"), 3);

    // Through the peer: the visualiser area of a sample oscillator keeps its right click for the sample's
    // menu; elsewhere it opens the visual options.
    gui.show (*editor);
    a.setSize (400, 420);
    a.toFront (false); // grown past its place on the page, it must not lie under another panel's knobs
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::popupMenuClickModifier);
    set ("OSC1_ENGINE_TYPE", 2.0f);
    gui.click (a, a.getHybrid().getBounds().getCentre().toFloat(), right);
    GuiHarness::pump (50);
    // dismissAllActiveMenus returns true if a menu was open, so it serves as the check and as the
    // cleanup. The pump after it lets the menu close before the next click.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "the sample menu";
    GuiHarness::pump (50);
    // At this size panel A's box runs from x 205 to 375 and from y 93 to 263, so (380, 400) lies
    // outside it, on the panel's bare corner.
    gui.click (a, { 380.0f, 400.0f }, right);
    GuiHarness::pump (50);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "elsewhere it opens the visual options";
    GuiHarness::pump (20);
}

// Switches from a light theme to two dark ones in the same editor, so the dark checks also prove
// that the light skin's colours are taken back and do not linger.
TEST_F (OscillatorPanelTest, AThemeLightsTheBayInItsSkinsAccentsAndDarkSkinsKeepTheMandalasPair)
{
    auto& b = panel (2);
    const auto tick = [&b] (int i)
    { return b.getBayButton (i).findColour (juce::ToggleButton::tickColourId); };

    editor->applyTheme ("ombrix.albino", false);
    ASSERT_TRUE (getSkinPaletteFor (editor->getActiveTheme()).isLight());
    EXPECT_EQ (tick (OscillatorPanel::bayVirtualAnalog), juce::Colour (0xffb46f4c).withAlpha ((juce::uint8) 235));
    EXPECT_EQ (tick (OscillatorPanel::baySample), juce::Colour (0xff567386).withAlpha ((juce::uint8) 235));
    EXPECT_EQ (b.getBayButton (0).findColour (juce::ToggleButton::tickDisabledColourId),
               getSkinPaletteFor (editor->getActiveTheme()).controls.textTertiary);

    for (const auto* key : { "ombrix.cobalt", "ombrix.black" })
    {
        SCOPED_TRACE (key);
        editor->applyTheme (key, false);
        EXPECT_EQ (tick (OscillatorPanel::bayForge), juce::Colour (0xff3cc8ff).withAlpha ((juce::uint8) 235));
        EXPECT_EQ (b.getMandala().getFirstColour(), juce::Colour (0xff20a0e0));
        EXPECT_EQ (b.getMandala().getSecondColour(), juce::Colour (0xffd05c00));
        EXPECT_EQ (b.getBayButton (0).findColour (juce::ToggleButton::tickDisabledColourId), juce::Colours::grey);
        EXPECT_EQ (b.getModeButton().findColour (juce::ToggleButton::tickColourId), juce::Colour (0xffff8c00).withAlpha ((juce::uint8) 209));
    }
}

// Feeds the overlay layer by hand, away from any panel, so one call is one step. The phase adds up
// from step to step and the tint is worked out anew in each.
TEST_F (OscillatorPanelTest, TheOverlayTurnsByItsModesFiguresAndTintsByWarpAndMutate)
{
    ActivityClock activity;
    AdvancedOverlayLayer overlay (activity);
    OscillatorVisualState state;
    state.level = 1.0f;
    state.warpAmount = -1.0f; // magnitudes count
    overlay.advance (state, 1);
    EXPECT_TRUE (overlay.isVisible());
    // Written out: 2.4 x 0.000225 = 0.00054 for the first step from 0. With the sign of the warp
    // kept, the sum would be 0.4 and the phase would creep.
    EXPECT_NEAR (overlay.getPhase(), (0.4f + 1.0f + 1.0f) * 0.000225f, 1.0e-7f);
    EXPECT_NEAR (overlay.getTint().getHue(), juce::Colour (0xffff8c00).getHue() + 0.15f, 0.005f);

    state.mutateAmount = 1.0f;
    state.fmAmount = std::numeric_limits<float>::quiet_NaN();
    // The second step is measured as a difference, since the phase goes on from the first. Here
    // 1.6 x 0.0001575 = 0.000252. Because the phase accumulates, a NaN let through once would stay
    // in it for good.
    const auto before = overlay.getPhase();
    overlay.advance (state, 2);
    EXPECT_EQ (overlay.getStyle(), 1);
    EXPECT_NEAR (overlay.getPhase() - before, (1.0f + 0.6f) * 0.0001575f, 1.0e-7f) << "a NaN FM amount counts as 0";
    EXPECT_NEAR (overlay.getTint().getHue(), juce::Colour (0xffff8c00).getHue() + 0.3f, 0.005f) << "the hue shift stops at 0.3";

    // Mode 0 switches the layer off and puts its opacity and style back. The style is not the
    // mode's number: mode 2 gave style 1 above.
    overlay.advance (state, 0);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_FLOAT_EQ (overlay.getOpacity(), 0.0f);
    EXPECT_EQ (overlay.getStyle(), 0);
}

} // namespace

namespace
{
// Walks through one session with the mouse: forge on, live on, a warp, live off. After each step
// it checks what has come and also what has gone, since live replaces the views and controls of
// the normal forge engine.
TEST_F (OscillatorPanelTest, LiveSwitchesAForgeOscillatorToItsTerrainAndOffBringsTheViewsBack)
{
    gui.show (*editor);
    auto& a = panel (1);
    set ("OSC1_ENGINE_TYPE", 0.0f);
    EXPECT_FALSE (a.getForgeLiveToggle().isVisible());
    gui.click (a.getBayButton (OscillatorPanel::bayForge), { 16.0f, 16.0f });
    ASSERT_TRUE (a.getForgeLiveToggle().isVisible());
    EXPECT_FALSE (a.getForgeLiveEngineBox().isVisible());
    EXPECT_TRUE (a.getMandala().isVisible());

    gui.click (a.getForgeLiveToggle(), { 17.0f, 6.0f });
    EXPECT_TRUE (a.getForgeLiveToggle().getToggleState());
    EXPECT_TRUE (a.isForgeLiveTerrainShown());
    EXPECT_TRUE (editor->getForgePanel()->isForgeLiveView()) << "switching on shows the Forge page's live view";
    EXPECT_TRUE (a.getForgeLiveEngineBox().isVisible());
    EXPECT_EQ (a.getForgeLiveEngineBox().getText(), obdna::realtimeDnaEngineDisplayName (obfl::kRdnaDefaultEngineId));
    EXPECT_TRUE (a.getHybrid().isParentOf (&a.getForgeLiveTerrain()));
    EXPECT_FALSE (a.getMandala().isVisible());
    EXPECT_FALSE (a.getWavetablePositionKnob().isVisible());
    EXPECT_EQ (a.getModeButton().getButtonText(), "TR");
    EXPECT_FALSE (a.getModeButton().isEnabled());

    // The terrain shows the engine's material once the preview thread has rendered it.
    EXPECT_TRUE (gui.pumpUntil ([&]
                                {
                                    a.timerCallback();
                                    return a.getProperties()["forgeLiveViz"].toString() == obfl::kRdnaDefaultEngineId; }));
    ASSERT_NE (a.getForgeLiveTerrain().result, nullptr);
    EXPECT_TRUE (a.getForgeLiveTerrain().result->ok);

    // A warp shows the warped copy, whose version can never be the service's.
    set ("OSC1_WARP_MODE", 1.0f);
    set ("OSC1_WARP_AMOUNT", 0.5f);
    a.timerCallback();
    // Moving the version 63 places to the right leaves just its top bit, which marks a warped
    // copy. The two number ranges can't meet, so a view that compares versions redraws when the
    // warp comes or goes.
    EXPECT_NE (a.getForgeLiveTerrain().result->version >> 63, 0u);

    gui.click (a.getForgeLiveToggle(), { 17.0f, 6.0f });
    EXPECT_FALSE (a.getForgeLiveToggle().getToggleState());
    EXPECT_FALSE (a.isForgeLiveTerrainShown());
    // The terrain is taken out of the hybrid and not merely hidden, so the hybrid can draw its own
    // picture again.
    EXPECT_EQ (a.getForgeLiveTerrain().getParentComponent(), nullptr);
    EXPECT_TRUE (a.getMandala().isVisible());
    EXPECT_TRUE (a.getModeButton().isEnabled());
    a.timerCallback();
    EXPECT_TRUE (a.getProperties()["forgeLiveViz"].toString().isEmpty());
    // The coordinator counts oscillators from 0, the panels from 1: index 1 here is oscillator B.
    EXPECT_FALSE (obfl::RdnaCoordinator::isOscRealtimeDnaActive (state(), 1)) << "panel A never touches oscillator B";
}
} // namespace

namespace
{
// Plays three notes of different velocity through the processor and reads the markers that the
// terrain keeps for them, then lets the notes end and compares the pictures with and without
// markers.
TEST_F (OscillatorPanelTest, TheTerrainMarksTheVoicesThatPlayTheLiveEngineUntilTheyStop)
{
    gui.show (*editor);
    auto& a = panel (1);
    set ("OSC1_ENGINE_TYPE", 1.0f);
    set ("osc1_forge_mode", 1.0f);
    ASSERT_TRUE (processor->getDiverUrorCoordinator().setOscLiveEnabled (state(), 0, true));
    const auto index = obdna::findPositionControl (obdna::getRealtimeDnaEngineDescriptor (obfl::kRdnaDefaultEngineId));
    ASSERT_GE (index, 0);
    // The id has two digits and counts from 1: position index 0 gives FL_A_P01, index 11 gives
    // FL_A_P12. The pointer from toRawUTF8 belongs to a temporary string that lives until the end
    // of this statement, so it may be passed on but not kept.
    set (("FL_A_P" + juce::String (index + 1).paddedLeft ('0', 2)).toRawUTF8(), 0.15f);
    // Velocity moves each voice's own position away from the block's.
    set ("MOD1_SRC", 13.0f);
    set ("MOD1_FL_DST", (float) (index + 1));
    set ("MOD1_DEPTH", 1.0f);

    processor->setPlayConfigDetails (0, 2, 48000.0, 512);
    processor->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512);
    // Takes the MIDI buffer by value, since processBlock works on it through a reference and may
    // change it; the caller's buffer stays as it was.
    const auto renderBlock = [&] (juce::MidiBuffer midi)
    { processor->processBlock (audio, midi); };
    // Blocks and ticks both have to go on while waiting: the condition renders a block and ticks
    // the panel each time it is asked, and the message loop runs between the tries.
    ASSERT_TRUE (gui.pumpUntil ([&]
                                {
                                    renderBlock ({});
                                    a.timerCallback();
                                    return a.getProperties()["forgeLiveViz"].toString() == obfl::kRdnaDefaultEngineId; }));

    juce::MidiBuffer notes;
    notes.addEvent (juce::MidiMessage::noteOn (1, 48, (juce::uint8) 127), 0);
    notes.addEvent (juce::MidiMessage::noteOn (1, 55, (juce::uint8) 80), 0);
    notes.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 40), 0);
    renderBlock (notes);
    renderBlock ({});
    a.timerCallback();
    auto& terrain = a.getForgeLiveTerrain();
    ASSERT_EQ (terrain.knobCache.markerCount, 3);
    // The knob's own value stays at the block's 0.15 although each voice is moved away from it;
    // the modulation shows in the markers alone.
    EXPECT_NEAR (terrain.knobCache.value, 0.15f, 1.0e-3f);
    // Strictly rising, so this also proves that the three velocities led to three different
    // positions. Equal markers would lie on each other and look like one voice.
    EXPECT_TRUE (terrain.knobCache.markers[0] < terrain.knobCache.markers[1] && terrain.knobCache.markers[1] < terrain.knobCache.markers[2]);
    EXPECT_EQ (terrain.countVisibleMarkers(), 3);
    const auto marked = GuiHarness::snapshot (terrain);
    GuiHarness::save (marked, "forge-live-markers.png");

    juce::MidiBuffer off;
    off.addEvent (juce::MidiMessage::allNotesOff (1), 0);
    renderBlock (off);
    const auto sounding = [this]
    {
        for (int v = 0; v < processor->getSynth().getNumVoices(); ++v)
            if (processor->getSynth().getVoice (v)->isVoiceActive())
                return true;
        return false;
    };
    // Renders until no voice is active, with a limit of 400 blocks, about 4.3 s at 512 samples and
    // 48 kHz, so that a voice that hangs fails the marker check below and does not block the test.
    for (int b = 0; b < 400 && sounding(); ++b)
        renderBlock ({});
    for (int b = 0; b < 4; ++b)
        renderBlock ({});
    a.timerCallback();
    EXPECT_EQ (terrain.knobCache.markerCount, 0);
    const auto plain = GuiHarness::snapshot (terrain);
    int brighter = 0;
    // Counts pixels that were clearly brighter, by more than 0.1, while the notes sounded. The
    // margin leaves out small differences in shading that have nothing to do with the markers.
    for (int y = 0; y < plain.getHeight(); ++y)
        for (int x = 0; x < plain.getWidth(); ++x)
            brighter += marked.getPixelAt (x, y).getBrightness() > plain.getPixelAt (x, y).getBrightness() + 0.1f ? 1 : 0;
    EXPECT_GT (brighter, 100) << "the three marker rows light up the terrain";
    processor->releaseResources();
}
} // namespace

namespace
{
// Changes the slot from outside in five ways and asks after each whether one frame is enough for
// the toggle to follow. Between the steps live is switched on again, so every change has a state
// to turn round.
TEST_F (OscillatorPanelTest, TheLiveControlsFollowTheStateTreeWhateverChangesIt)
{
    // The frame looks for the oscillator's Realtime DNA slot only after the state tree changed: each
    // way the slot can change reaches the LIVE controls at the next frame.
    gui.show (*editor);
    auto& a = panel (1);
    set ("OSC1_ENGINE_TYPE", 1.0f);
    set ("osc1_forge_mode", 1.0f);
    auto& parameters = processor->parameters;
    // Copied before the slot exists, so putting this state back later takes the slot away.
    const auto saved = parameters.copyState();
    const auto frameShowsLive = [&]
    {
        a.timerCallback();
        return a.getForgeLiveToggle().getToggleState();
    };
    ASSERT_FALSE (frameShowsLive());

    ASSERT_TRUE (processor->getDiverUrorCoordinator().setOscLiveEnabled (state(), 0, true));
    EXPECT_TRUE (frameShowsLive()) << "the slot made and set from outside the panel";
    // The returned tree shares its data with the state, so setting a property on it edits the
    // state itself and notifies its listeners.
    obfl::RdnaCoordinator::getOrCreateOscRdnaSlot (state(), 0, false).setProperty ("mode", "off", nullptr);
    EXPECT_FALSE (frameShowsLive()) << "a property of the slot";
    ASSERT_TRUE (processor->getDiverUrorCoordinator().setOscLiveEnabled (state(), 0, true));
    ASSERT_TRUE (frameShowsLive());
    auto slot = obfl::RdnaCoordinator::getOrCreateOscRdnaSlot (state(), 0, false);
    slot.getParent().removeChild (slot, nullptr);
    EXPECT_FALSE (frameShowsLive()) << "the slot taken away";
    ASSERT_TRUE (processor->getDiverUrorCoordinator().setOscLiveEnabled (state(), 0, true));
    ASSERT_TRUE (frameShowsLive());
    parameters.replaceState (saved);
    EXPECT_FALSE (frameShowsLive()) << "a restored state without the slot";
    // replaceState has put another tree in the place of the old one. This step shows that the
    // panel now watches the new tree; one still listening to the old would miss the slot made
    // here.
    ASSERT_TRUE (processor->getDiverUrorCoordinator().setOscLiveEnabled (state(), 0, true));
    EXPECT_TRUE (frameShowsLive()) << "the restored state's slot";
}
} // namespace

namespace
{
// Uses the real clock for the fade in, and reads the fade out and the engine change without
// pumping, because these must be finished when the parameter write returns.
TEST_F (OscillatorPanelTest, AModeChangeFadesTheOverlayInOverTwoHundredMillisecondsAndOutAtOnce)
{
    gui.show (*editor);
    auto& a = panel (1);
    set ("OSC1_ENGINE_TYPE", 1.0f);
    set ("VISUALIZATION_MODE", 0.0f);
    auto& overlay = a.getOverlay();
    ASSERT_FALSE (overlay.isVisible());

    const auto start = juce::Time::getMillisecondCounterHiRes();
    set ("VISUALIZATION_MODE", 1.0f);
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_LT (overlay.getAlpha(), 1.0f) << "the fade starts from transparent";
    ASSERT_TRUE (gui.pumpUntil ([&]
                                { return overlay.getAlpha() >= 1.0f; }));
    // A lower limit at 80 percent of the fade time. It catches a fade that jumps to full at once,
    // while a slow machine, which can only take longer, does not fail it.
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, OscillatorPanel::kModeFadeMs * 0.8);

    // Out: the overlay goes at once (a proxy image fades in its place) and takes no ticks.
    set ("VISUALIZATION_MODE", 4.0f);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (overlay.getAlpha(), 0.0f);
    EXPECT_TRUE (a.getCompass().isVisible());

    // An engine change sets the views without a fade.
    set ("VISUALIZATION_MODE", 2.0f);
    set ("OSC1_ENGINE_TYPE", 0.0f);
    EXPECT_EQ (overlay.getAlpha(), 1.0f);
}
} // namespace

namespace
{
// Looks into the view's inner state instead of its pixels: the settings it received, the
// brightness of its particles and its colours under a light and a dark skin.
TEST_F (OscillatorPanelTest, TheHyperCoreShowsInModeFiveTakesTheUnisonVoicesAndFollowsTheSkin)
{
    auto& a = panel (1);
    set ("OSC1_ENGINE_TYPE", 1.0f);
    set ("VISUALIZATION_MODE", 5.0f);
    auto& core = a.getHyperCore();
    ASSERT_TRUE (core.isVisible());
    EXPECT_EQ (core.getImpl().masterStyle, 0);
    EXPECT_FALSE (core.getImpl().hexagon.isEmpty()) << "the panel's hexagon style";

    // A single voice idles: twelve particles circle, the other four stay dark.
    a.timerCallback();
    // The number of voices reaches the view with the panel's tick, so the tick has to come before
    // this check.
    EXPECT_EQ (core.getImpl().copySettings().voices, 1);
    // Steps the animation by hand twenty times to let the brightness settle, which needs no
    // waiting and gives the same result on each machine.
    for (int tick = 0; tick < 20; ++tick)
        core.getImpl().step();
    int lit = 0;
    for (const auto& p : core.getImpl().particles)
        lit += p.brightness >= 0.05f ? 1 : 0;
    EXPECT_EQ (lit, 12);

    editor->applyTheme ("ombrix.albino", false);
    EXPECT_TRUE (core.getImpl().copyColours().lightSkin);
    EXPECT_NE (core.getImpl().copyColours().colourA, juce::Colour (0xff1ca3f7));
    editor->applyTheme ("ombrix.cobalt", false);
    EXPECT_FALSE (core.getImpl().copyColours().lightSkin);
    EXPECT_EQ (core.getImpl().copyColours().colourA, juce::Colour (0xff1ca3f7));
}
} // namespace

namespace
{
// Children with a higher index lie in front. The sample engine places the hybrid behind the sample
// view; going from wavetable to sample and back must not leave it behind the wavetable display as
// well, where it would be visible by its flag and yet covered.
TEST_F (OscillatorPanelTest, AfterTheSampleEngineTheOrreryStillLiesOverTheWavetableDisplay)
{
    auto& a = panel (1);
    set ("VISUALIZATION_MODE", 3.0f);
    for (const auto type : { 1.0f, 2.0f, 1.0f })
    {
        set ("OSC1_ENGINE_TYPE", type);
        EXPECT_LT (a.getIndexOfChildComponent (&a.getHybrid()), a.getIndexOfChildComponent (&a.getSampleView())) << type;
    }
    EXPECT_TRUE (a.getHybrid().isVisible());
    EXPECT_GT (a.getIndexOfChildComponent (&a.getHybrid()), a.getIndexOfChildComponent (&a.getWavetableDisplay()));
}
} // namespace
