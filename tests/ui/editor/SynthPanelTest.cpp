// The Synth page: the mixer column that shows only when the oscillators
// frame leaves it more than 50 px, the Delta core's two sizes, the sync
// compatibility rule (user edits only, one gesture each, never on a host
// or preset change), the caption toggle, the MSEG routing and help mode.
#include "ui/editor/SynthPanel.h"

#include "EditorTestFixture.h"
#include "ui/envelopes/AdvancedEnvelopePanel.h"
#include "ui/envelopes/LfoHubPanel.h"
#include "ui/filters/FilterPanel.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/oscillators/DeltaCoreComponent.h"
#include "ui/oscillators/OscillatorPanel.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// Registers itself in the constructor and takes itself off in the destructor, so it has to be
// destroyed before the parameter it refers to. The tests declare it as a local, which ends before
// the fixture takes the processor down.
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    explicit GestureCounter (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureCounter() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override { ++changes; }
    // One finished gesture adds one to each of begins and ends, so unequal counts mean a gesture
    // was opened and left open, or closed twice.
    void parameterGestureChanged (int, bool starting) override { (starting ? begins : ends) += 1; }

    juce::AudioProcessorParameter& parameter;
    int begins = 0, ends = 0, changes = 0;
};

class SynthPageTest : public EditorTest
{
protected:
    // Opens the editor through the fixture and hands out its page. The reference is good only
    // while that editor lives.
    SynthPanel& page()
    {
        auto& e = openEditor();
        return *e.getSynthPanel();
    }

    // The id must be one the processor has: getParameter gives null for an unknown id, and the
    // result is dereferenced at once.
    juce::RangedAudioParameter& parameter (const char* id) { return *processor->parameters.getParameter (id); }
};

TEST_F (SynthPageTest, TheMixerColumnShowsOnlyBeyondFiftyPixelsAndTheDeltaCoreGrowsAtFrameHeight400)
{
    auto& synth = page();
    struct Case
    {
        int width, height;
        int innerWidth, frameHeight;
        bool mixer;
        // Read only where mixer is true; the 0 in the hidden case is a filler.
        int deltaSize;
    };
    // inner = trunc((W - 10) x 0.6) - 14; frame height = trunc((H - 10) x 0.6) - 10.
    const Case cases[] = { { 867, 694, 500, 400, false, 0 }, { 869, 694, 501, 400, true, 140 }, { 869, 692, 501, 399, true, 120 } };
    // One page goes through all the sizes, so the mixer has to appear and the core has to shrink
    // on a plain resize, without a new editor.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        synth.setSize (c.width, c.height);
        // The group is 4 px wider than the inner width the cases list: 504 px for the 500 case.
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
        const auto& osc1 = synth.getOscillatorPanel (1);
        const auto& osc2 = synth.getOscillatorPanel (2);
        EXPECT_EQ (osc1.getX(), synth.getOscillatorsGroup().getX());
        EXPECT_LE (osc2.getRight(), synth.getOscillatorsGroup().getRight());
    }
}

TEST_F (SynthPageTest, ThePageAtEditorSizeShowsEverySection)
{
    auto& synth = page();
    // By the sums above this size leaves an inner width of 630 - 14 = 616, well past 500, so the
    // mixer column is on the page.
    synth.setSize (1060, 660);
    GuiHarness::save (GuiHarness::snapshot (synth), "synth-page.png");
    EXPECT_EQ (synth.getOscillatorPanel (1).getOscillator(), 1);
    // Ids are checked by their place in the panel's list, so a reordered list fails here even if
    // each control still drives its parameter.
    EXPECT_EQ (synth.getOscillatorPanel (2).getParameterIds()[1], "osc2_forge_mode");
    EXPECT_EQ (synth.getFilterPanel (2).getParameterIds()[4], "KEYTRACK") << "both filters share key tracking";
    EXPECT_EQ (synth.getEnvelopePanel (0).getParameterIds (0)[1], "ATTACK") << "the amp lane keeps the bare ADSR ids";
    EXPECT_EQ (synth.getEnvelopePanel (1).getParameterIds (0)[1], "FILTER_ATTACK");
    EXPECT_EQ (synth.getEnvelopePanel (1).getEnvelopeIndex (1), 3);
    EXPECT_TRUE (synth.getMixKnob().getProperties()["drawBipolar"]);
    EXPECT_EQ (synth.getMixKnob().getLabel(), "Osc Mix");
    EXPECT_EQ (synth.getMixKnob().getParameterId(), "MIX");
    EXPECT_EQ (synth.getBalanceKnob().getParameterId(), "FILTER_BALANCE");
    EXPECT_FALSE (synth.getLfoHub().getBounds().isEmpty());
}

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

    // Items 2 and 3 both want OSC_SYNC on. The count stays at the 1 change the first choice made,
    // which shows that the rule compares before it writes.
    box.setSelectedItemIndex (3, juce::sendNotificationSync);
    EXPECT_EQ (gestures.changes, 1) << "already on: nothing written";

    box.setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (oscSync.getValue(), 0.0f);
    EXPECT_EQ (gestures.begins, 2);
    EXPECT_EQ (gestures.ends, 2);

    // The host's automation and a preset load move the box but never OSC_SYNC.
    auto& syncMode = parameter ("SYNC_MODE");
    // Hosts speak in 0 to 1, hence the conversion of item 4. The box is checked before OSC_SYNC,
    // so the test can't pass merely because the change never reached the box.
    syncMode.setValueNotifyingHost (syncMode.convertTo0to1 (4.0f));
    GuiHarness::pumpUntil ([&box]
                           { return box.getSelectedItemIndex() == 4; });
    EXPECT_EQ (box.getSelectedItemIndex(), 4);
    EXPECT_FLOAT_EQ (oscSync.getValue(), 0.0f);

    auto preset = processor->parameters.copyState();
    // The state tree holds plain values, not 0 to 1 ones, so 1.0 means item 1. copyState gives a
    // separate tree, and nothing reaches the parameters until replaceState.
    preset.getChildWithProperty ("id", "SYNC_MODE").setProperty ("value", 1.0f, nullptr);
    processor->parameters.replaceState (preset);
    GuiHarness::pumpUntil ([&box]
                           { return box.getSelectedItemIndex() == 1; });
    EXPECT_EQ (box.getSelectedItemIndex(), 1);
    EXPECT_FLOAT_EQ (oscSync.getValue(), 0.0f);
    EXPECT_EQ (gestures.begins, 2) << "no gesture was opened for the host's changes";
}

TEST_F (SynthPageTest, TheCaptionToggleHidesTheFilterCaptionsAndBalanceButNotTheMixer)
{
    auto& synth = page();
    synth.setSize (1060, 660);
    gui.show (*editor);
    ASSERT_TRUE (synth.getBalanceCaption().isVisible());
    synth.getCaptionToggle().triggerClick();
    // triggerClick only posts the click, so the toggle acts once messages run; without the pump
    // the checks would see the old state.
    GuiHarness::pump (20);
    EXPECT_FALSE (synth.getFilterPanel (1).areLabelsVisible());
    EXPECT_FALSE (synth.getFilterPanel (2).areLabelsVisible());
    EXPECT_FALSE (synth.getBalanceCaption().isVisible());
    EXPECT_TRUE (synth.getMixCaption().isVisible());
    synth.getCaptionToggle().triggerClick();
    GuiHarness::pump (20);
    EXPECT_TRUE (synth.getBalanceCaption().isVisible());
}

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

    // Panel 0 holds envelopes 0 and 2, panel 1 holds 1 and 3. The edits "b" and "e" name an
    // envelope of the other panel and must be dropped, which leaves three calls in the order they
    // were reported.
    synth.getEnvelopePanel (0).reportMsegEdit (2, "a");
    synth.getEnvelopePanel (0).reportMsegEdit (1, "b");
    synth.getEnvelopePanel (1).reportMsegEdit (1, "c");
    synth.getEnvelopePanel (1).reportMsegEdit (3, "d");
    synth.getEnvelopePanel (1).reportMsegEdit (0, "e");
    EXPECT_EQ (calls.joinIntoString (", "), "mod1 a, filter c, mod2 d");

    int filterPages = 0;
    synth.onOpenFilterPage = [&]
    { ++filterPages; };
    // The page's callback is set after the page exists, so the panel's own one must look it up
    // when called rather than keep an early copy.
    synth.getFilterPanel (2).onOpenFilterPage();
    EXPECT_EQ (filterPages, 1);
}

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
    // Tab bounds are relative to the envelope panel while the button's are relative to the page;
    // adding the panel's position puts both in the same coordinates.
    const auto tabs = envelopes.tabA.getBounds().getUnion (envelopes.tabB.getBounds()) + envelopes.getPosition();
    EXPECT_FALSE (help.intersects (tabs)) << "the tabs stay clear";
    EXPECT_EQ (help.getRight(), envelopes.getRight() - 4);
    EXPECT_EQ (help.getY(), tabs.getBottom() + 4);
    // The button's left edge lies 28 px in from the group's right edge: at this size the group is
    // 616 + 4 = 620 px wide, and the offset is 4 + 620 - 32 = 592.
    EXPECT_EQ (synth.getHelpButton (0).getBounds().getTopLeft(),
               synth.getOscillatorsGroup().getPosition() + juce::Point<int> (4 + synth.getOscillatorsGroup().getWidth() - 32, 4));

    // Turning help off must hide the hub's hotspot along with the four buttons, since the hub
    // keeps its own.
    synth.setHelpHotspotsVisible (false);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE (synth.getHelpButton (i).isVisible()) << i;
    EXPECT_FALSE (synth.getLfoHub().isHelpHotspotShown());
}
} // namespace
