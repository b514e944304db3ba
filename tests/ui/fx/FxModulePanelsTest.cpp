// The Parallax, Phaser and Delay panels of the FX rack: what their knobs bind to, how their layouts
// switch, how they feed their views from the module of their own lane, and that a panel removed while
// one of its knobs is held leaves no gesture open.
#include "FxPanelTestFixture.h"
#include "engine/fx/VavavovuzEngine.h"
#include "engine/fx/modules/DelayTapFrame.h"
#include "processor/fx/FxRack.h"
#include "support/FxModuleFeed.h"
#include "support/GestureCounter.h"
#include "ui/fx/DelayVisualizer.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/FXVisualizerHost.h"
#include "ui/fx/ParallaxFieldVisualizer.h"
#include "ui/fx/RackAttachmentPoll.h"
#include "ui/fx/VavavovuzDelayPanel.h"
#include "ui/fx/VavavovuzDynamicsPanel.h"
#include "ui/fx/VavavovuzParallaxPanel.h"
#include "ui/fx/VavavovuzPhaserPanel.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/ModulatableKnob.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;

using FxModulePanelsTest = FxPanelTest;

// Each panel takes a zero-based lane: lane 2 gives the parameter prefix "vavavovuz_2_" but the
// label "Parallax 3", since labels count from one. Both spellings are checked because they come
// from the same number.
TEST_F (FxModulePanelsTest, KnobsAreNamedForAndBoundToTheirLane)
{
    VavavovuzParallaxPanel parallax (context(), 2);
    VavavovuzPhaserPanel phaser (context(), 0);
    VavavovuzDelayPanel delay (context(), 7);
    // The separator is written as UTF-8 bytes and wrapped in CharPointer_UTF8, because
    // juce::String's plain char constructor takes ASCII only.
    const auto dot = juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    const struct
    {
        // The cases hold references to the panels' own knobs, so the three panels must outlive the
        // table.
        OMBRIX::UI::ModulatableKnob& knob;
        juce::String label, parameter;
        int destination;
    } cases[] = {
        { parallax.getKnob (0), "Parallax 3" + dot + "WIDTH", "vavavovuz_2_parallax_width", 153 },
        { parallax.getKnob (6), "Parallax 3" + dot + "CENTER LOCK", "vavavovuz_2_parallax_center_lock", 239 },
        { phaser.getKnob (3), "Phaser 1" + dot + "Centre", "vavavovuz_0_phaser_centre_freq", 238 },
        { delay.getKnob (VavavovuzDelayPanel::character), "Delay 8" + dot + "Character", "vavavovuz_7_delay_character", 246 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.knob.getLabel(), c.label);
        EXPECT_EQ (c.knob.getParameterId(), c.parameter);
        EXPECT_EQ (c.knob.getDestination(), c.destination) << c.label;
    }
    EXPECT_EQ (parallax.getCaption (0).getText(), "WIDTH");
    EXPECT_EQ (parallax.getCaption (0).getTooltip(), parallax.getKnob (0).getTooltip());

    // The attachment is live: the knob moves with its lane parameter and no other.
    auto* width = processor->parameters.getParameter ("vavavovuz_2_parallax_width");
    ASSERT_NE (width, nullptr);
    // The value set here is normalised, 0 to 1, while the knob works in the parameter's own range;
    // convertFrom0to1 brings the two together before they are compared. No poll is needed, as this
    // call comes from the message thread.
    width->setValueNotifyingHost (0.9f);
    EXPECT_NEAR (parallax.getKnob (0).getValue(), width->convertFrom0to1 (0.9f), 1e-3);

    // Automation from the audio thread reaches the knob at the next poll of the message thread (the
    // bay's, on its frames of the activity clock).
    std::thread host ([width]
                      { width->setValueNotifyingHost (0.2f); });
    // The join guarantees the parameter already holds 0.2 when the knob is read, so a knob still
    // at 0.9 shows that the poll is outstanding and not that the thread is late.
    host.join();
    EXPECT_GT (std::abs (parallax.getKnob (0).getValue() - width->convertFrom0to1 (0.2f)), 1e-3) << "not off the message thread";
    juce::SharedResourcePointer<RackAttachmentPoll>()->pollAll();
    EXPECT_NEAR (parallax.getKnob (0).getValue(), width->convertFrom0to1 (0.2f), 1e-3);

    // And the knob moves the parameter, a drag-free change being one whole gesture.
    GestureCounter gestures (*width);
    // Synchronous notification runs the knob's listeners before setValue returns, so the parameter
    // can be read straight after it.
    parallax.getKnob (0).setValue (width->convertFrom0to1 (0.6f), juce::sendNotificationSync);
    EXPECT_NEAR (width->convertFrom0to1 (width->getValue()), parallax.getKnob (0).getValue(), 1e-3);
    // The knob and the parameter would also agree if neither had left 0.2; passing 0.5 on the way
    // to 0.6 proves that the parameter really moved.
    EXPECT_GT (width->getValue(), 0.5f);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
}

TEST_F (FxModulePanelsTest, TheRackSlotCreatesEachPanelOfItsType)
{
    // Every call builds a fresh slot on lane 0 and returns it as a temporary. The panel pointer
    // taken from it is valid only within the one expectation, so it must not be stored.
    const auto panelOf = [this] (int uiType)
    { return std::make_unique<FXModuleComponent> (context(), &processor->getFxRack(), 0, uiType, "x"); };
    EXPECT_NE (dynamic_cast<VavavovuzDelayPanel*> (panelOf (2)->getPanel()), nullptr);
    EXPECT_NE (dynamic_cast<VavavovuzPhaserPanel*> (panelOf (5)->getPanel()), nullptr);
    EXPECT_NE (dynamic_cast<VavavovuzParallaxPanel*> (panelOf (6)->getPanel()), nullptr);
    EXPECT_NE (dynamic_cast<VavavovuzDynamicsPanel*> (panelOf (9)->getPanel()), nullptr);
    EXPECT_EQ (panelOf (10)->getPanel(), nullptr) << "an unknown type keeps a placeholder";
}

TEST_F (FxModulePanelsTest, ParallaxExpandsToNineKnobsAndRenamesItsScope)
{
    VavavovuzParallaxPanel panel (context(), 0);
    panel.setSize (220, 300);
    const auto visibleKnobs = [&panel]
    {
        int n = 0;
        // A knob counts only if its caption shows as well, so a layout that brings up one without
        // the other fails the count. isVisible reads the component's own flag, which is why this
        // panel needs no window.
        for (int i = 0; i < VavavovuzParallaxPanel::kNumKnobs; ++i)
            n += (panel.getKnob (i).isVisible() && panel.getCaption (i).isVisible()) ? 1 : 0;
        return n;
    };
    EXPECT_EQ (visibleKnobs(), 3);
    EXPECT_EQ (panel.getHeaderLabel().getText(), "STEREO FIELD");
    // The full size is set before expanding and kept when the panel collapses again below, so the
    // fall from nine knobs to three comes from the expanded flag and not from the width.
    panel.setSize (900, 520);
    panel.setExpanded (true);
    EXPECT_EQ (visibleKnobs(), 9);
    EXPECT_EQ (panel.getHeaderLabel().getText(), "FIELD MONITOR");
    EXPECT_TRUE (panel.getHeaderLabel().getTooltip().startsWith ("Live field monitor"));
    EXPECT_TRUE (panel.getScope().isExpanded());
    // The width is checked first because an unplaced knob of 0 x 0 would also pass as square.
    EXPECT_GT (panel.getKnob (8).getWidth(), 0);
    EXPECT_EQ (panel.getKnob (8).getWidth(), panel.getKnob (8).getHeight()) << "the third row's knobs are square";
    panel.setExpanded (false);
    EXPECT_EQ (visibleKnobs(), 3);
    EXPECT_EQ (panel.getHeaderLabel().getText(), "STEREO FIELD");

    // The bounds are taken from the last good layout. At 16 px wide the panel has to leave them as
    // they are, not shrink the knobs to empty or negative sizes.
    const auto before = panel.getKnob (0).getBounds();
    panel.setSize (16, 300);
    EXPECT_EQ (panel.getKnob (0).getBounds(), before) << "a panel 16 px wide places nothing";
}

TEST_F (FxModulePanelsTest, EachParallaxPanelReadsTheModuleOfItsOwnLane)
{
    // add() returns a position in the chain, whereas a panel is built with a lane; laneAt
    // translates. feedFxModule below takes the position again, so the two numbers must not be
    // swapped.
    const int first = add ("Parallax"), second = add ("Parallax");
    VavavovuzParallaxPanel own (context(), laneAt (second)), other (context(), laneAt (first)), unknown (context(), -1);
    for (auto* p : { &own, &other, &unknown })
    {
        p->setSize (260, 300);
        // The panels have to be shown, since a hidden one takes nothing from its ring when it
        // ticks.
        gui.show (*p);
    }
    feedFxModule (fx(), second);
    for (auto* p : { &own, &other, &unknown })
        p->tick();
    EXPECT_EQ (own.getScope().getBlocksReceived(), 1);
    EXPECT_EQ (own.getScope().getFramesReceived(), 1);
    EXPECT_EQ (other.getScope().getBlocksReceived(), 0) << "the other lane's module has published nothing";
    EXPECT_EQ (unknown.getScope().getBlocksReceived(), 0) << "a lane outside 0..7 reads no module";
    // The counters show only that data arrived; energy in the image shows that it was drawn too.
    EXPECT_GT (own.getScope().getImageEnergy(), 0.0f);

    // Hidden, the panel leaves the ring alone; shown again it takes what waits.
    feedFxModule (fx(), second);
    // The second feed is already waiting when the panel hides. The count stays at 1 through the
    // hidden tick and reaches 2 after the shown one, so the waiting block is kept, not dropped.
    own.setVisible (false);
    own.tick();
    EXPECT_EQ (own.getScope().getBlocksReceived(), 1);
    own.setVisible (true);
    own.tick();
    EXPECT_EQ (own.getScope().getBlocksReceived(), 2);

    // Bypass shows at the next tick with no audio at all.
    own.bypassButton.setToggleState (true, juce::dontSendNotification);
    // The toggle was set without notification, so no listener has run and the tick itself has to
    // pick up the button's state.
    own.tick();
    EXPECT_TRUE (own.getScope().isBypassed());
}

TEST_F (FxModulePanelsTest, PhaserPanelsFollowTheirOwnLaneAndCycleTheirViews)
{
    const int first = add ("Phaser"), second = add ("Phaser");
    VavavovuzPhaserPanel own (context(), laneAt (second)), other (context(), laneAt (first));
    own.setSize (300, 260);
    other.setSize (300, 260);
    gui.show (own); // a panel off screen feeds nothing
    gui.show (other, { 420, 60 });
    feedFxModule (fx(), second);
    own.tick();
    other.tick();
    EXPECT_EQ (own.getHost().getBlocksReceived(), 1);
    EXPECT_EQ (own.getHost().getStatesReceived(), 1);
    EXPECT_EQ (other.getHost().getBlocksReceived(), 0) << "the first Phaser's rings are not this panel's";

    EXPECT_EQ (own.getHost().getMode(), VavavovuzPhaserPanel::kInitialMode);
    // The literal pins the starting point of the click sequence below: from mode 1, three clicks
    // give 2, 0 and 1, wrapping after the last of three modes.
    EXPECT_EQ (own.getHost().getMode(), 1);
    // getBounds is in the coordinates of the button's parent and the click expects a point in the
    // panel, so this holds only while the two are the same space.
    const auto centre = own.getModeButton().getBounds().getCentre().toFloat();
    std::vector<int> modes;
    for (int i = 0; i < 3; ++i)
    {
        gui.click (own, centre);
        modes.push_back (own.getHost().getMode());
    }
    EXPECT_EQ (modes, (std::vector<int> { 2, 0, 1 }));

    EXPECT_FALSE (own.getKnob (2).isVisible());
    own.setSize (900, 520);
    own.setExpanded (true);
    EXPECT_TRUE (own.getKnob (2).isVisible() && own.getKnob (3).isVisible());
    EXPECT_GT (own.getKnob (3).getY(), own.getKnob (4).getY()) << "feedback and centre sit in a second row";
}

TEST_F (FxModulePanelsTest, DelayViewShowsTheFrameAndFlashesOnNewOnsets)
{
    // No module is added and no tick is run: showFrame hands the panel each frame directly, so
    // every value the view shows comes from the frame built here.
    VavavovuzDelayPanel panel (context(), 0);
    auto& view = panel.getVisualizer();
    DelayTapFrame frame;
    frame.tapCount = 8;
    for (int i = 0; i < 8; ++i)
        frame.taps[(size_t) i] = { 0.1f * (float) (i + 1), 0.5f, -0.25f };
    frame.sync = true;
    frame.tempo = 96.0;
    frame.tone = 0.3f;
    frame.maximumDelaySeconds = 0.0;
    frame.onsetCount = 5;
    panel.showFrame (frame);
    // This is an assertion that stops the test, because the next line indexes the eighth tap.
    ASSERT_EQ (view.getTaps().size(), 8u);
    // The last tap is 0.1f * 8, computed in float. The expected value is therefore 0.8f widened to
    // double; a plain 0.8 differs by about 1e-8 and would fail.
    EXPECT_DOUBLE_EQ (view.getTaps()[7].time, (double) 0.8f);
    EXPECT_TRUE (view.isSyncEnabled());
    EXPECT_DOUBLE_EQ (view.getHostTempo(), 96.0);
    EXPECT_DOUBLE_EQ (view.getSpanSeconds(), 0.01) << "a longest delay of 0 reaches the view as 0.01 s";
    EXPECT_EQ (view.getFlashCount(), 0) << "onsets counted before the panel opened do not flash";
    // The first frame set the baseline at 5, so a count of 6 is one new onset and one flash.
    frame.onsetCount = 6;
    panel.showFrame (frame);
    EXPECT_EQ (view.getFlashCount(), 1);

    frame.tapCount = 40; // more than the frame holds
    frame.maximumDelaySeconds = -3.0;
    panel.showFrame (frame);
    // A tap count of 40 is cut to the capacity of the frame, so the view never reads beyond the
    // array.
    EXPECT_EQ (view.getTaps().size(), (size_t) DelayTapFrame::kMaxTaps);
    EXPECT_DOUBLE_EQ (view.getSpanSeconds(), 0.01);
    EXPECT_EQ (view.getFlashCount(), 1) << "no new onset";

    // A new Delay in front restarts the count: its first onset must flash.
    frame.onsetCount = 0;
    // The count falls from 6 to 0, which must become the new baseline without a flash. The
    // following 1 then exceeds it, and the total rises from 1 to exactly 2.
    panel.showFrame (frame);
    frame.onsetCount = 1;
    panel.showFrame (frame);
    EXPECT_EQ (view.getFlashCount(), 2);
}

TEST_F (FxModulePanelsTest, DelayRateBoxShowsOnlyExpandedWithSyncOn)
{
    VavavovuzDelayPanel panel (context(), 0);
    panel.setSize (900, 520);
    gui.show (panel);
    auto& sync = panel.getSyncSwitch();
    // The switch is forced off with its listeners run, so the test does not depend on the
    // parameter's default.
    sync.setToggleState (false, juce::sendNotificationSync);
    panel.setExpanded (true);
    EXPECT_FALSE (panel.getRateBox().isVisible());
    EXPECT_TRUE (panel.getKnob (VavavovuzDelayPanel::time).isVisible());
    gui.click (panel, sync.getBounds().getCentre().toFloat());
    EXPECT_TRUE (sync.getToggleState());
    EXPECT_TRUE (panel.getRateBox().isVisible()) << "at once, with the click";
    // Sync is still on here, so it is collapsing alone that hides the rate box.
    panel.setExpanded (false);
    EXPECT_FALSE (panel.getRateBox().isVisible());
    EXPECT_FALSE (panel.getKnob (VavavovuzDelayPanel::tone).isVisible());
}

TEST_F (FxModulePanelsTest, PanelsTakeTheLightSkinAtTheirNextPaintAndGiveItBack)
{
    using namespace OMBRIX::UI;
    CustomLookAndFeel look { ThemeID::albino };
    juce::Component holder;
    // The panels inherit this look through their parent, so none of them needs it set directly.
    holder.setLookAndFeel (&look);
    holder.setSize (4 * 230, 320);
    // The lists are declared outside the block and so outlive the Dynamics panel that is given
    // them; they are emptied before it goes.
    OMBRIX::UI::ComboBoxAttachmentList combos;
    OMBRIX::UI::ButtonAttachmentList buttons;
    {
        VavavovuzDelayPanel delay (context(), 0);
        VavavovuzPhaserPanel phaser (context(), 1);
        VavavovuzParallaxPanel parallax (context(), 2);
        VavavovuzDynamicsPanel dynamics (context(), 3, combos, buttons);
        int x = 0;
        for (juce::Component* p : std::initializer_list<juce::Component*> { &delay, &phaser, &parallax, &dynamics })
        {
            holder.addAndMakeVisible (p);
            p->setBounds (x, 0, 220, 320);
            // Panels 220 px wide at a pitch of 230 start at 0, 230, 460 and 690. The sample at 3 *
            // 230 + 110 = 800 is thus the middle of the Dynamics panel.
            x += 230;
        }
        const auto light = GuiHarness::snapshot (holder);
        GuiHarness::save (light, "fx-panels-albino.png");
        EXPECT_TRUE (dynamics.getSegments (VavavovuzDynamicsPanel::modeChoice).getStyle().useCustomColours);

        look.applyTheme (*findBaseThemeById (ThemeID::black));
        // The snapshot has to come before the style is read again, because painting is what makes
        // the panel take up the new skin.
        const auto dark = GuiHarness::snapshot (holder);
        EXPECT_FALSE (dynamics.getSegments (VavavovuzDynamicsPanel::modeChoice).getStyle().useCustomColours);
        const auto background = [] (const juce::Image& image, int x)
        { return image.getPixelAt (x, 300); };
        EXPECT_NE (background (light, 3 * 230 + 110), background (dark, 3 * 230 + 110)) << "the Dynamics body is drawn again for the new skin";
        EXPECT_NE (background (light, 2 * 230 + 110), background (dark, 2 * 230 + 110)) << "Parallax";
        EXPECT_NE (background (light, 12), background (dark, 12)) << "Delay";
        combos.clear();
        buttons.clear();
    }
    holder.setLookAndFeel (nullptr);
}

TEST_F (FxModulePanelsTest, APanelRemovedWhileItsKnobIsHeldClosesTheGesture)
{
    auto panel = std::make_unique<VavavovuzPhaserPanel> (context(), 1);
    panel->setSize (300, 260);
    gui.show (*panel);
    auto* rate = processor->parameters.getParameter ("vavavovuz_1_phaser_rate");
    ASSERT_NE (rate, nullptr);
    GestureCounter gestures (*rate);
    auto& knob = panel->getKnob (0);
    // The knob's centre is converted to panel coordinates, since the mouse events are sent to the
    // panel.
    const auto centre = panel->getLocalPoint (&knob, knob.getLocalBounds().getCentre()).toFloat();
    gui.mouseDown (*panel, centre);
    gui.mouseDrag (*panel, centre.translated (0.0f, -20.0f));
    // Both checks stop the test: unless a gesture is open at this point, the end counted after the
    // removal would prove nothing.
    ASSERT_EQ (gestures.begins, 1);
    ASSERT_EQ (gestures.ends, 0);
    // The counter listens to the processor's parameter, which outlives the panel, so it can still
    // record the end sent during destruction.
    panel.reset(); // an undo or a rebuild takes the slot away mid-drag
    EXPECT_EQ (gestures.ends, 1);
}
} // namespace
