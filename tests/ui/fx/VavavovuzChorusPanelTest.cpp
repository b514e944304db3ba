// The Chorus panel: its knobs and their lane, the visualiser's start mode and the Mode cycle, the
// compact and expanded layouts, and the feed: each panel reads the Chorus of its own lane and shows
// the newest entry of each ring.
#include "FxPanelTestFixture.h"
#include "support/FxModuleFeed.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/FXVisualizerHost.h"
#include "ui/fx/VavavovuzChorusPanel.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/ModulatableKnob.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;

// Each test builds a panel for a lane, drives it with clicks, ticks or audio, and reads the
// outcome back from the panel and its visualiser host. process() does the feeding and takes the
// position of a rack slot, whereas a panel takes a lane, so the two numbers must not be mixed up.
// The position must be that of a slot holding a module.
class ChorusPanelTest : public FxPanelTest
{
protected:
    /** One block of a constant level through the module at the position. */
    void process (int position, float level)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), level, 512);
        // The block refers to the buffer's memory without owning it, and the replacing context
        // writes the result over the input. That output is dropped: the tests look at what the
        // module leaves for its panel.
        juce::dsp::AudioBlock<float> block (buffer);
        fx().getSlot (position).module->process (juce::dsp::ProcessContextReplacing<float> (block));
    }
};

TEST_F (ChorusPanelTest, KnobsAreNamedForAndBoundToTheirLane)
{
    // Lanes count from 0 in parameter ids and from 1 in labels, so lane 3 gives "vavavovuz_3_..."
    // and "Chorus 4".
    VavavovuzChorusPanel panel (context(), 3);
    // The two bytes are the UTF-8 form of the middle dot. They need CharPointer_UTF8 because a
    // plain char literal given to juce::String is expected to be ASCII.
    const juce::String dot (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    struct Expected
    {
        int knob;
        const char* name;
        const char* parameter;
        int destination;
        const char* caption;
    };
    // Destinations cannot be worked out from a knob's place in the row: rate, depth and mix have
    // 147 to 149, feedback and delay 235 and 236.
    for (const auto& e : { Expected { VavavovuzChorusPanel::rate, "Rate", "vavavovuz_3_chorus_rate", 147, "RATE" },
                           Expected { VavavovuzChorusPanel::depth, "Depth", "vavavovuz_3_chorus_depth", 148, "DEPTH" },
                           Expected { VavavovuzChorusPanel::feedback, "Feedback", "vavavovuz_3_chorus_feedback", 235, "FEEDBACK" },
                           Expected { VavavovuzChorusPanel::delay, "Delay", "vavavovuz_3_chorus_centre_delay", 236, "DELAY" },
                           Expected { VavavovuzChorusPanel::mix, "Mix", "vavavovuz_3_chorus_mix", 149, "MIX" } })
    {
        SCOPED_TRACE (e.name);
        auto& knob = panel.getKnob (e.knob);
        EXPECT_EQ (knob.getLabel(), "Chorus 4" + dot + e.name);
        EXPECT_EQ (knob.getParameterId(), e.parameter);
        EXPECT_EQ (knob.getDestination(), e.destination);
        EXPECT_EQ (panel.getCaption (e.knob).getText(), e.caption);
    }
    EXPECT_EQ (panel.getHost().getPrimaryAccent(), juce::Colour (0xff40e0d0));
    EXPECT_EQ (panel.getHost().getSecondaryAccent(), juce::Colour (0xff9370db));
}

TEST_F (ChorusPanelTest, OpensOnModeTwoCyclesWithFadesAndHidesFeedbackAndDelayWhenCompact)
{
    VavavovuzChorusPanel panel (context(), 0);
    panel.setSize (400, 300);
    gui.show (panel);
    EXPECT_EQ (panel.getHost().getMode(), 2);
    EXPECT_FALSE (panel.getHost().isFading()) << "the first mode shows without a fade";

    std::vector<int> modes;
    for (int i = 0; i < 3; ++i)
    {
        // getBounds() is relative to the button's parent, so the click is given in the panel's
        // coordinates.
        gui.click (panel, panel.getModeButton().getBounds().getCentre().toFloat());
        modes.push_back (panel.getHost().getMode());
        EXPECT_TRUE (panel.getHost().isFading());
        // The next click must not land in a running fade, or the isFading() check after it would
        // prove nothing. The assertion ends the test if the fade outlasts the limit.
        ASSERT_TRUE (GuiHarness::pumpUntil ([&panel]
                                            { return ! panel.getHost().isFading(); },
                                            2000));
    }
    // Starting from mode 2, the first click wraps round to 0 and the third is back at the start.
    EXPECT_EQ (modes, (std::vector<int> { 0, 1, 2 }));

    for (auto hidden : { VavavovuzChorusPanel::feedback, VavavovuzChorusPanel::delay })
    {
        EXPECT_FALSE (panel.getKnob (hidden).isVisible());
        EXPECT_FALSE (panel.getCaption (hidden).isVisible()) << "a caption follows its knob";
    }
    // At 400 by 300 the host spans x 12 to 388 and ends at y 206. The knob row starts 8 px lower
    // at 214, and Mix ends at 268 + 120 = 388, flush with the host.
    EXPECT_EQ (panel.getModeButton().getBounds(), juce::Rectangle<int> (344, 36, 46, 16));
    EXPECT_EQ (panel.getHost().getBounds(), juce::Rectangle<int> (12, 58, 376, 148));
    EXPECT_EQ (panel.getKnob (VavavovuzChorusPanel::mix).getBounds(), juce::Rectangle<int> (268, 214, 120, 76));

    panel.setExpanded (true);
    EXPECT_TRUE (panel.getKnob (VavavovuzChorusPanel::feedback).isVisible());
    EXPECT_TRUE (panel.getCaption (VavavovuzChorusPanel::delay).isVisible());
    EXPECT_GT (panel.getKnob (VavavovuzChorusPanel::delay).getX(), panel.getKnob (VavavovuzChorusPanel::feedback).getX())
        << "the second row fills from the right";
    EXPECT_GT (panel.getKnob (VavavovuzChorusPanel::delay).getY(), panel.getKnob (VavavovuzChorusPanel::mix).getY());
}

TEST_F (ChorusPanelTest, EachPanelShowsTheNewestFramesOfTheChorusOnItsOwnLane)
{
    // addOnLane() returns slot positions, which go to process() and feedFxModule(); the panels
    // below are given the lanes 1 and 4.
    const int first = addOnLane ("Chorus", 1), second = addOnLane ("Chorus", 4);
    VavavovuzChorusPanel one (context(), 1), four (context(), 4);
    for (auto* p : { &one, &four })
    {
        p->setSize (400, 300);
        gui.show (*p);
    }
    // Three chunks wait on lane 4: silence, silence, then a loud one. Only the newest is shown.
    process (second, 0.0f);
    process (second, 0.0f);
    // The loud block has to come last: a panel showing the oldest chunk would show silence, and
    // the energy check would fail.
    process (second, 0.5f);
    four.tick();
    one.tick();
    EXPECT_EQ (four.getHost().getBlocksReceived(), 1);
    EXPECT_EQ (four.getHost().getStatesReceived(), 1);
    EXPECT_GT (four.getHost().getEnergy(), 0.0f) << "the loud, newest chunk";
    EXPECT_EQ (one.getHost().getBlocksReceived(), 0) << "lane 4's rings are not lane 1's";

    // Nothing was processed since the last tick, so a count of 2 here would mean that one of the
    // older chunks had stayed in the ring.
    four.tick();
    EXPECT_EQ (four.getHost().getBlocksReceived(), 1) << "the ring was drained";

    // Feeds lane 1 alone: its panel goes from 0 to 1 while the other stays at 1.
    feedFxModule (fx(), first);
    one.tick();
    four.tick();
    EXPECT_EQ (one.getHost().getBlocksReceived(), 1);
    EXPECT_EQ (four.getHost().getBlocksReceived(), 1);

    gui.hide (four);
    // A fresh chunk is waiting when the hidden panel ticks, so the unchanged count comes from its
    // being hidden and not from an empty ring.
    process (second, 0.5f);
    four.tick();
    EXPECT_EQ (four.getHost().getBlocksReceived(), 1) << "a panel off screen does nothing";
}

TEST_F (ChorusPanelTest, TheRackSlotBuildsTheChorusPanelAndItsWellTakesEachSkin)
{
    using namespace OMBRIX::UI;
    FXModuleComponent slot (context(), &processor->getFxRack(), 2, 4, "Chorus");
    auto* panel = dynamic_cast<VavavovuzChorusPanel*> (slot.getPanel());
    ASSERT_NE (panel, nullptr);

    CustomLookAndFeel look { ThemeID::black };
    juce::Component holder;
    holder.setLookAndFeel (&look);
    holder.setSize (400, 300);
    holder.addAndMakeVisible (slot);
    slot.setBounds (holder.getLocalBounds());
    // The host's hexagons (radius 74 in a 148 px well): the outer top edge 10 px down, the inner 15 px.
    const juce::Point<int> rim (panel->getHost().getBounds().getCentreX(), panel->getHost().getY() + 12);
    const auto dark = GuiHarness::snapshot (holder);
    GuiHarness::save (dark, "fx-chorus-dark.png");
    // The same look object is recoloured in place, so the second picture differs from the first by
    // theme alone.
    look.applyTheme (*findBaseThemeById (ThemeID::albino));
    const auto light = GuiHarness::snapshot (holder);
    GuiHarness::save (light, "fx-chorus-albino.png");
    // 12 px down lies between the hexagons' top edges at 10 and 15, which puts the pixel on the
    // rim. The point is in the panel's coordinates but read from the holder's picture, so both
    // must share an origin.
    EXPECT_NE (dark.getPixelAt (rim.x, rim.y), light.getPixelAt (rim.x, rim.y)) << "the well's rim takes the light skin's frame colours";
    holder.setLookAndFeel (nullptr);
}
} // namespace
