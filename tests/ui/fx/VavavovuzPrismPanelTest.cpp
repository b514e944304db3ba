// The Prism panel of the FX rack: its two layouts and knobs, the display fed from the Prism module of
// the panel's own lane, the light and dark skins, and that a knob held while the panel hides or goes
// leaves no gesture open.
#include "LanePanelFixture.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/PrismSpectralVisualizer.h"
#include "ui/fx/VavavovuzPrismPanel.h"
#include "ui/modulation/ModulatableKnob.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;
using Knob = VavavovuzPrismPanel::Knob;

// Exercises Prism panels built on the inherited context, each constructed for one lane index.
// Where audio matters, a block is fed to the module at a rack position, the panel's tick() passes
// on what that module published, and the visualizer's own tick() then moves the smoothed values
// the tests read. The tests call both kinds of tick themselves, so a value read too early is
// simply stale. Lane numbers start at 0 in the constructor and the parameter ids, but at 1 in
// labels and tooltips.
class PrismPanelTest : public LanePanelFixture
{
protected:
    // Rack position and lane are separate numbers: feedFxModule() takes a position, a panel takes
    // a lane. The first slot with the lane wins, and -1 means that no slot has it, so check the
    // result before using it as a position.
    int positionOfLane (int lane)
    {
        for (int i = 0; i < fx().getNumModules(); ++i)
            if (fx().getSlot (i).lane == lane)
                return i;
        return -1;
    }
    // The search starts at 0, so a result of exactly 0 means that no band rose above zero.
    static float loudestInput (const PrismSpectralVisualizer& view)
    {
        float loudest = 0.0f;
        for (int k = 0; k < PrismSpectralVisualizer::kNumBands; ++k)
            loudest = std::max (loudest, view.getSmoothedInput (k));
        return loudest;
    }
    // Ticks the view alone, so nothing new comes in from the panel while the smoothing runs out.
    // The 300 steps are a fixed count, not a test for convergence; slower smoothing in the view
    // may need more.
    static void settle (PrismSpectralVisualizer& view)
    {
        for (int i = 0; i < 300; ++i)
            view.tick();
    }
};

TEST_F (PrismPanelTest, CompactShowsFocusWarpAndMixUnderTheDisplayAndExpandedAllEight)
{
    VavavovuzPrismPanel panel (context(), 0);
    panel.setSize (400, 300);
    EXPECT_EQ (panel.getFieldCaption().getBounds(), juce::Rectangle<int> (13, 38, 124, 18));
    EXPECT_EQ (panel.getFieldCaption().getText(), "SPECTRAL FIELD");
    EXPECT_EQ (panel.getVisualizer().getBounds(), juce::Rectangle<int> (14, 56, 372, 120));
    EXPECT_EQ (panel.getKnob (Knob::focus).getBounds(), juce::Rectangle<int> (18, 182, 116, 95));
    EXPECT_EQ (panel.getCaption (Knob::focus).getBounds(), juce::Rectangle<int> (18, 277, 116, 15));
    // The compact columns are 116 wide with gaps of 8: 18 + 116 + 8 = 142, then 142 + 124 = 266,
    // which ends at 382 and leaves the same 18 on the right.
    EXPECT_EQ (panel.getKnob (Knob::warp).getX(), 142);
    EXPECT_EQ (panel.getKnob (Knob::mix).getX(), 266);
    // Holds the panel by reference and asks it anew on each call, so it can be reused after every
    // change of layout. A knob counts only together with its caption, and the list comes out in
    // enum order.
    const auto visibleKnobs = [&panel]
    {
        std::vector<int> shown;
        for (int k = 0; k < VavavovuzPrismPanel::numKnobs; ++k)
            if (panel.getKnob ((Knob) k).isVisible() && panel.getCaption ((Knob) k).isVisible())
                shown.push_back (k);
        return shown;
    };
    EXPECT_EQ (visibleKnobs(), (std::vector<int> { Knob::focus, Knob::warp, Knob::mix }));

    panel.setSize (900, 520);
    panel.setExpanded (true);
    EXPECT_EQ (visibleKnobs().size(), 8u);
    EXPECT_EQ (panel.getFieldCaption().getText(), "PRISM SPECTRUM");
    EXPECT_TRUE (panel.getVisualizer().isExpandedView());
    // The expanded grid is checked by comparing knobs with one another, not by pixels, so it can
    // be moved or resized as long as rows and columns still line up.
    EXPECT_EQ (panel.getKnob (Knob::focus).getY(), panel.getKnob (Knob::diffuse).getY());
    EXPECT_GT (panel.getKnob (Knob::memory).getY(), panel.getKnob (Knob::diffuse).getBottom()) << "Memory starts the second row";
    EXPECT_EQ (panel.getKnob (Knob::memory).getX(), panel.getKnob (Knob::focus).getX());
    EXPECT_EQ (panel.getKnob (Knob::mix).getX(), panel.getKnob (Knob::diffuse).getX());

    // The panel keeps its 900 by 520 size here, so falling back to three knobs must come from the
    // mode and not from the width.
    panel.setExpanded (false);
    EXPECT_EQ (visibleKnobs().size(), 3u);
    EXPECT_FALSE (panel.getVisualizer().isExpandedView());
}

TEST_F (PrismPanelTest, KnobsAreNamedAndBoundForTheirLane)
{
    VavavovuzPrismPanel panel (context(), 2);
    // The two bytes are a middle dot in UTF-8. They go through CharPointer_UTF8 because a
    // juce::String made from a plain char pointer expects ASCII.
    const auto dot = juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    // The destinations are literals, not values computed from the enum, so a reordered knob or a
    // shifted destination fails here instead of moving along with the code.
    const struct
    {
        Knob knob;
        const char *label, *parameter, *caption;
        int destination;
    } cases[] = {
        { Knob::focus, "Focus", "vavavovuz_2_prism_focus", "FOCUS", 175 },
        { Knob::split, "Split", "vavavovuz_2_prism_split", "SPLIT", 181 },
        { Knob::mix, "Mix", "vavavovuz_2_prism_mix", "MIX", 182 },
    };
    for (const auto& c : cases)
    {
        auto& knob = panel.getKnob (c.knob);
        EXPECT_EQ (knob.getLabel(), "Prism 3" + dot + c.label);
        EXPECT_EQ (knob.getParameterId(), c.parameter);
        EXPECT_EQ (knob.getDestination(), c.destination);
        EXPECT_EQ (panel.getCaption (c.knob).getText(), c.caption);
    }
    EXPECT_EQ (panel.getKnob (Knob::split).getTooltip(), "Split modulation target for PRISM lane 3.");
    auto* focus = processor->parameters.getParameter ("vavavovuz_2_prism_focus");
    ASSERT_NE (focus, nullptr);
    // The host-side setter takes a value from 0 to 1, hence the conversion of 5000. No tick runs
    // before the read below, so the knob has to follow its parameter at once; the tolerance of 1
    // allows for the round trip.
    focus->setValueNotifyingHost (focus->convertTo0to1 (5000.0f));
    EXPECT_NEAR (panel.getKnob (Knob::focus).getValue(), 5000.0, 1.0);
}

TEST_F (PrismPanelTest, LanesOneAndFourEachShowTheirOwnModule)
{
    // Tops the rack up to five modules whatever it held before. The two assertions below then make
    // sure that lanes 1 and 4 are occupied, since a -1 would otherwise be used as a position.
    while (fx().getNumModules() < 5)
        add ("Prism");
    const int one = positionOfLane (1), four = positionOfLane (4);
    ASSERT_GE (one, 0);
    ASSERT_GE (four, 0);
    VavavovuzPrismPanel first (context(), 1), second (context(), 4);
    for (auto* p : { &first, &second })
    {
        p->setSize (400, 300);
        gui.show (*p);
    }
    // Only the module of lane 4 hears anything: only the panel of lane 4 shows it.
    for (int block = 0; block < 8; ++block)
    {
        feedFxModule (fx(), four);
        first.tick();
        second.tick();
    }
    settle (first.getVisualizer());
    settle (second.getVisualizer());
    EXPECT_GT (loudestInput (second.getVisualizer()), 0.1f);
    // The comparison is exact on purpose: without input the smoothed bands must not move at all,
    // so even a trace of lane 4's signal would show.
    EXPECT_EQ (loudestInput (first.getVisualizer()), 0.0f) << "lane 1's module has published nothing";

    // And the other way round, once lane 1's module plays.
    for (int block = 0; block < 8; ++block)
    {
        feedFxModule (fx(), one);
        first.tick();
    }
    settle (first.getVisualizer());
    EXPECT_GT (loudestInput (first.getVisualizer()), 0.1f);

    // Bypass reaches the display at the next tick; a module-less lane changes nothing else.
    VavavovuzPrismPanel empty (context(), 6);
    empty.setSize (400, 300);
    gui.show (empty);
    // With no notification sent, the display can learn of the bypass only from the tick that
    // follows.
    empty.bypassButton.setToggleState (true, juce::dontSendNotification);
    empty.tick();
    EXPECT_TRUE (empty.getVisualizer().isBypassed());
    settle (empty.getVisualizer());
    EXPECT_EQ (empty.getVisualizer().getSmoothedFocusHz(), 2600.0f);
}

TEST_F (PrismPanelTest, AKnobHeldWhenThePanelHidesOrGoesEndsItsGesture)
{
    // The lane number and the one inside the parameter id have to agree, here 3.
    expectAHeldKnobEndsItsGesture<VavavovuzPrismPanel> (3, Knob::mix, "vavavovuz_3_prism_mix");
}

TEST_F (PrismPanelTest, TheRackSlotMakesAPrismPanelAndBothSkinsPaintIt)
{
    const auto slot = std::make_unique<FXModuleComponent> (context(), &processor->getFxRack(), 0, 8, "Prism");
    EXPECT_NE (dynamic_cast<VavavovuzPrismPanel*> (slot->getPanel()), nullptr);
    float loudest = 0.0f;
    saveBothSkins<VavavovuzPrismPanel> ("Prism", 512, "fx-prism",
                                        [&loudest] (VavavovuzPrismPanel& panel)
                                        {
                                            // The order matters: the panel's tick delivers the
                                            // module's data, the view's tick moves the bands
                                            // towards it, and only then is there something to
                                            // read. The maximum over all calls is kept because the
                                            // panels belong to the helper.
                                            panel.tick();
                                            panel.getVisualizer().tick();
                                            loudest = std::max (loudest, loudestInput (panel.getVisualizer()));
                                        });
    EXPECT_GT (loudest, 0.1f) << "the tone reached the displays";
}
} // namespace
