// The Reverb panel of the FX rack: its two layouts, the engine captions and tooltips, the nebula feed
// from the reverb of the panel's own lane, and that a knob held while the panel hides or goes leaves
// no gesture open.
#include "LanePanelFixture.h"
#include "engine/fx/modules/OmbrixReverb.h"
#include "support/ParameterHost.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/ReverbNebulaVisualizer.h"
#include "ui/fx/VavavovuzReverbPanel.h"
#include "ui/modulation/ModulatableKnob.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;
using Knob = VavavovuzReverbPanel::Knob;

// Drives Reverb panels from two sides: the lane's parameters, which feed the knobs, captions and
// freeze button, and the telemetry ring of the lane's reverb, which the panel's tick() empties
// into the visualizer's history. Handmade frames carry different sample rates as tags, so a test
// can tell which of them arrived, while real frames come from feeding the module. Because the
// first tick after showing a panel throws waiting frames away, the test that counts frames ticks
// once before it pushes any. Another test runs a panel without its parameters and without a chain
// to pin down the fallbacks.
class ReverbPanelTest : public LanePanelFixture
{
protected:
    // The cast is dereferenced without a check, so the position must hold a reverb. The tests pass
    // only positions that add ("Reverb") returned.
    OmbrixReverb& reverbAt (int position) { return *dynamic_cast<OmbrixReverb*> (fx().getSlot (position).module); }
    // Sets just the rate and the dry envelope; the other fields keep the values a new frame starts
    // with.
    static ReverbTelemetryFrame frameAt (double sampleRate)
    {
        ReverbTelemetryFrame frame;
        frame.sampleRate = sampleRate;
        frame.dryEnvelope.fill (0.5f);
        return frame;
    }
};

TEST_F (ReverbPanelTest, CompactShowsTheNebulaOverSizeToneAndMix)
{
    VavavovuzReverbPanel panel (context(), 0);
    panel.setSize (400, 300);
    EXPECT_EQ (panel.getVisualizer().getBounds(), juce::Rectangle<int> (20, 44, 360, 128));
    EXPECT_EQ (panel.getKnob (Knob::size).getBounds(), juce::Rectangle<int> (24, 184, 112, 62));
    EXPECT_EQ (panel.getCaption (Knob::size).getBounds(), juce::Rectangle<int> (24, 246, 112, 14));
    // Columns are 112 wide with gaps of 8: 24 + 112 + 8 = 144 and 144 + 120 = 264, ending at 376
    // with the same 24 left on the right.
    EXPECT_EQ (panel.getKnob (Knob::tone).getX(), 144);
    EXPECT_EQ (panel.getKnob (Knob::mix).getX(), 264);
    EXPECT_FALSE (panel.getVisualizer().isExpandedView());
    // Relies on the enum order: the compact knobs come first and mix is the last of them. A knob
    // inserted before mix would be expected to show in the compact layout.
    for (int k = 0; k < VavavovuzReverbPanel::numKnobs; ++k)
        EXPECT_EQ (panel.getKnob ((Knob) k).isVisible(), k <= Knob::mix) << k;
    EXPECT_FALSE (panel.getEngineBox().isVisible());
    EXPECT_FALSE (panel.getFreezeButton().isVisible());
    EXPECT_FALSE (panel.getTitle().isVisible());

    panel.setSize (900, 520);
    panel.setExpanded (true);
    for (int k = 0; k < VavavovuzReverbPanel::numKnobs; ++k)
        EXPECT_TRUE (panel.getKnob ((Knob) k).isVisible() && panel.getCaption ((Knob) k).isVisible()) << k;
    EXPECT_TRUE (panel.getEngineBox().isVisible() && panel.getFreezeButton().isVisible() && panel.getTitle().isVisible());
    EXPECT_TRUE (panel.getVisualizer().isExpandedView());
    EXPECT_LT (panel.getKnob (Knob::preDelay).getX(), panel.getKnob (Knob::size).getX()) << "the expanded row starts with Pre Delay";
    EXPECT_GT (panel.getKnob (Knob::width).getX(), panel.getKnob (Knob::character).getX());
    // A knob that was never laid out has no width, which the comparisons of left edges above would
    // not notice.
    EXPECT_GT (panel.getKnob (Knob::size).getWidth(), 0);

    // Collapsing keeps the values: they live in the lane's parameters.
    auto* freeze = processor->parameters.getParameter ("vavavovuz_0_reverb_freeze");
    ASSERT_NE (freeze, nullptr);
    freeze->setValueNotifyingHost (1.0f);
    panel.setExpanded (false);
    panel.setExpanded (true);
    EXPECT_TRUE (panel.getFreezeButton().getToggleState());
}

TEST_F (ReverbPanelTest, TheEngineRenamesItsKnobsAndTheToggleShowsTheirTooltips)
{
    VavavovuzReverbPanel panel (context(), 1);
    const auto dot = juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    EXPECT_EQ (panel.getKnob (Knob::lowDecay).getLabel(), "Reverb 2" + dot + "Low Decay");
    EXPECT_EQ (panel.getKnob (Knob::lowDecay).getParameterId(), "vavavovuz_1_reverb_low_decay");
    EXPECT_EQ (panel.getKnob (Knob::character).getDestination(), 146);
    EXPECT_EQ (panel.getCaption (Knob::size).getText(), "Room Size") << "the stored engine, Legacy, names the captions from the start";

    // The engine column is the zero-based index of the item in the box, not its item id; in a
    // juce::ComboBox the id 0 means that nothing is selected.
    const struct
    {
        int engine;
        const char *size, *tone, *character, *sizeTip;
    } engines[] = {
        { 0, "Room Size", "Damping", "Color", "Classic room size (legacy reverb)" },
        { 1, "Event Size", "Spectrum", "Warp", "FDN decay and size macro for Event Horizon" },
        { 2, "Crystal Size", "Sheen", "Shift", "Crystal-like space size" },
        { 3, "Gravity", "Event Color", "Orbit", "Gravity of the blackhole-style tail" },
    };
    for (const auto& e : engines)
    {
        // The notification has to be synchronous, because the captions are read on the next lines;
        // an asynchronous one would leave the previous engine's names there.
        panel.getEngineBox().setSelectedItemIndex (e.engine, juce::sendNotificationSync);
        EXPECT_EQ (panel.getCaption (Knob::size).getText(), e.size);
        EXPECT_EQ (panel.getCaption (Knob::tone).getText(), e.tone);
        EXPECT_EQ (panel.getCaption (Knob::character).getText(), e.character);
        // Checked again for each engine, since renaming the knobs must not bring tooltips back
        // while the toggle is off.
        for (int k = 0; k < VavavovuzReverbPanel::numKnobs; ++k)
            EXPECT_TRUE (panel.getKnob ((Knob) k).getTooltip().isEmpty()) << "tooltips are off until the toggle";
    }
    auto* algorithm = processor->parameters.getParameter ("vavavovuz_1_reverb_algorithm");
    ASSERT_NE (algorithm, nullptr);
    // The loop ended on index 3, the last of four engines, which is 3 / 3 = 1.0 on the parameter's
    // 0 to 1 scale.
    EXPECT_NEAR (algorithm->getValue(), 1.0f, 1e-4f) << "the box drives the lane's engine";

    // Setting the state without a notification does not run the handler, so it is called by hand
    // on the next line. The state goes first so that the toggle is already on when the handler
    // runs.
    panel.getTooltipToggle().setToggleState (true, juce::dontSendNotification);
    panel.getTooltipToggle().onClick();
    // These texts belong to engine 3, which the loop above left selected; another last row in the
    // table would call for other strings.
    EXPECT_EQ (panel.getKnob (Knob::size).getTooltip(), "Gravity of the blackhole-style tail");
    EXPECT_EQ (panel.getKnob (Knob::tone).getTooltip(), "Tone and color of the singularity field");
    EXPECT_EQ (panel.getKnob (Knob::width).getTooltip(), "Stereo width of the reverb field");
    EXPECT_EQ (panel.getKnob (Knob::preDelay).getTooltip(), "Pre-delay in milliseconds before the reverb field");
}

TEST_F (ReverbPanelTest, WithoutItsParametersTheBoxShowsAlgoAndTheCaptionsStayPlain)
{
    ParameterHost host;
    VavavovuzReverbPanel panel ({ *editor, host.state, nullptr, nullptr, clock.clock }, 0);
    EXPECT_EQ (panel.getEngineBox().getSelectedId(), 0);
    EXPECT_EQ (panel.getEngineBox().getTextWhenNothingSelected(), "ALGO");
    // Plain upper-case captions differ from the names of all four engines, so they show that no
    // engine has renamed the knobs.
    EXPECT_EQ (panel.getCaption (Knob::size).getText(), "SIZE");
    EXPECT_EQ (panel.getCaption (Knob::tone).getText(), "TONE");
    EXPECT_EQ (panel.getCaption (Knob::character).getText(), "CHAR");
    panel.setSize (400, 300);
    gui.show (panel);
    // The first tick after showing takes the draining path and the second the ordinary one, so
    // both have to cope with a missing module.
    panel.tick();
    panel.tick(); // no chain at all: nothing to read, nothing breaks
    EXPECT_EQ (panel.getVisualizer().getHistoryCount(), 0);
}

TEST_F (ReverbPanelTest, EachTickShowsTheNewestFrameOfItsOwnReverbAndAReturnDiscardsTheBacklog)
{
    // add() returns rack positions, which reverbAt() and feedFxModule() take as they are. The
    // panels need lanes, so the positions are translated through the slots below.
    const int first = add ("Reverb"), second = add ("Reverb");
    VavavovuzReverbPanel own (context(), fx().getSlot (second).lane), other (context(), fx().getSlot (first).lane);
    for (auto* p : { &own, &other })
    {
        p->setSize (400, 300);
        gui.show (*p);
        p->tick(); // the first tick after showing only drains
    }
    // The pushes are asserted because a frame refused by the ring would make the count and the
    // rate below meaningless.
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        ASSERT_TRUE (reverbAt (second).getTelemetryRing().push (frameAt (rate)));
    own.tick();
    // Three frames were waiting and the count goes from 0 to 1: a tick empties the ring but hands
    // on only the last frame it took.
    EXPECT_EQ (own.getVisualizer().getFramesPushed(), 1);
    EXPECT_EQ (own.getVisualizer().getEntry (0).sampleRate, 96000.0) << "the newest of the three";
    ReverbTelemetryFrame left;
    EXPECT_FALSE (reverbAt (second).getTelemetryRing().pop (left)) << "all three left the ring";

    other.tick();
    EXPECT_EQ (other.getVisualizer().getFramesPushed(), 0) << "the first reverb has published nothing";

    // Frames the module really makes reach the panel of its lane and no other.
    feedFxModule (fx(), first, 1024);
    own.tick();
    other.tick();
    // Still 1 from before: a tick that finds its own ring empty adds nothing to the history.
    EXPECT_EQ (own.getVisualizer().getFramesPushed(), 1);
    EXPECT_EQ (other.getVisualizer().getFramesPushed(), 1);
    // This rate was set by the module itself. The handmade 48000 frame went to the second reverb
    // and was drained there.
    EXPECT_EQ (other.getVisualizer().getEntry (0).sampleRate, 48000.0);

    // Hidden, the panel takes nothing; the first tick back drains what waited and shows none of it.
    own.setVisible (false);
    ASSERT_TRUE (reverbAt (second).getTelemetryRing().push (frameAt (22050.0)));
    own.tick();
    own.setVisible (true);
    own.tick();
    // The count alone cannot tell a discarded frame from one still waiting, so the ring is checked
    // for emptiness as well.
    EXPECT_EQ (own.getVisualizer().getFramesPushed(), 1);
    EXPECT_FALSE (reverbAt (second).getTelemetryRing().pop (left));

    // Macro values and bypass arrive every tick, frames or not.
    own.getKnob (Knob::mix).setValue (0.8, juce::sendNotificationSync);
    own.bypassButton.setToggleState (true, juce::dontSendNotification);
    // The ring was just seen to be empty, so this tick carries no frame, and the mix and bypass
    // read below must have come without one.
    own.tick();
    EXPECT_NEAR (own.getVisualizer().getMix(), 0.8f, 1e-3f);
    EXPECT_TRUE (own.getVisualizer().isBypassed());
}

TEST_F (ReverbPanelTest, AKnobHeldWhenThePanelHidesOrGoesEndsItsGesture)
{
    // The helper gets lane 2, and the parameter id has to name that same lane.
    expectAHeldKnobEndsItsGesture<VavavovuzReverbPanel> (2, Knob::size, "vavavovuz_2_reverb_size");
}

TEST_F (ReverbPanelTest, TheRackSlotMakesAReverbPanelAndBothSkinsPaintIt)
{
    const auto slot = std::make_unique<FXModuleComponent> (context(), &processor->getFxRack(), 0, 3, "Reverb");
    // The cast gives null for any other panel class, so this checks which panel the slot made and
    // not merely that it made one.
    EXPECT_NE (dynamic_cast<VavavovuzReverbPanel*> (slot->getPanel()), nullptr);
    saveBothSkins<VavavovuzReverbPanel> ("Reverb", ReverbTelemetryFrame::kWindow, "fx-reverb",
                                         [] (VavavovuzReverbPanel& panel)
                                         {
                                             panel.getKnob (Knob::mix).setValue (0.7, juce::sendNotificationSync);
                                             panel.tick();
                                             // An empty history could still be painted, so the
                                             // picture alone would prove little. A fatal assertion
                                             // returns from the lambda only; the helper carries on
                                             // with the failure recorded.
                                             ASSERT_GT (panel.getVisualizer().getHistoryCount(), 0);
                                         });
}
} // namespace
