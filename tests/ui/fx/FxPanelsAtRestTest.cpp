// The FX rack's panels at rest, each on a module of its own type in a rack slot, on an activity clock
// stepped by hand: after a chord played through the chain and its release, the panel and its display
// settle and ask for no repaint over 3 s of ticks; the next note wakes them within one tick; a host's
// automation of a parameter a panel shows wakes it, and its display follows within a tick; a hidden
// panel never gets a tick. The Chorus and Phaser panels show their phase weaver here; the mandala views
// they can show instead are the oscillator views' and are tested with them.
#include "FxPanelTestFixture.h"
#include "support/RepaintRecorder.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/FXVisualizerHost.h"
#include "ui/fx/FxModuleTypes.h"
#include "ui/fx/VavavovuzFXModuleBase.h"
#include "ui/fx/VisualizerHostPanel.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;

struct PanelCase
{
    int uiType;
    const char* engineType;
    /** A parameter of the module the panel's display draws, as a lane id suffix; empty for none. */
    const char* shownParameter;
};

const PanelCase kCases[] = {
    { 0, "Distortion", "dist_drive" },
    { 1, "EQ", "eq_mid_gain" },
    { 2, "Delay", nullptr },
    { 3, "Reverb", "reverb_mix" },
    { 4, "Chorus", nullptr },
    { 5, "Phaser", nullptr },
    { 6, "Parallax", nullptr },
    { 7, "Fracture", nullptr },
    { 8, "Prism", nullptr },
    { 9, "Dynamics", "dyn_threshold" },
};

class FxPanelsAtRestTest : public FxPanelTest
{
protected:
    /** A slot of the type on a module of its own, in a shown holder whose repaints are recorded. */
    void open (const PanelCase& c)
    {
        const int position = add (c.engineType);
        lane = laneAt (position);
        slot = std::make_unique<FXModuleComponent> (context(), &processor->getFxRack(), lane, c.uiType, c.engineType);
        ASSERT_NE (slot->getPanel(), nullptr) << c.engineType;
        if (auto* hosted = dynamic_cast<VisualizerHostPanel*> (slot->getPanel()))
            hosted->getHost().showModeAtOnce (0);
        holder.setSize (420, 320);
        holder.addAndMakeVisible (*slot);
        slot->setBounds (10, 10, 400, 300);
        gui.show (holder);
        repaints = &RepaintRecorder::install (holder);
    }

    /** A chord held through the chain for a while, then released and rung out, the clock stepped with
        the blocks; then the audio stops and the clock settles. */
    void playAndRest()
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (const int note : { 48, 55, 64 })
            midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.9f), 0);
        clock.sounding = true;
        for (int block = 0; block < 160; ++block)
        {
            if (block == 60)
                for (const int note : { 48, 55, 64 })
                    midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
            buffer.clear();
            processor->processBlock (buffer, midi);
            midi.clear();
            clock.run (10.0);
            if (block % 8 == 0)
                GuiHarness::pump (1);
        }
        clock.sounding = false;
        clock.settle();
        GuiHarness::pump (50); // the still frames the views laid as the clock settled
    }

    /** The areas repainted over this many ms of ticks, the paints they ask for delivered. */
    size_t repaintsOver (double ms)
    {
        repaints->clear();
        clock.run (ms);
        GuiHarness::pump (30);
        return repaints->getAreas().size();
    }

    std::uint64_t framesOver (double ms)
    {
        const auto before = clock.clock.getFramesRun();
        clock.run (ms);
        return clock.clock.getFramesRun() - before;
    }

    juce::Component holder;
    std::unique_ptr<FXModuleComponent> slot;
    RepaintRecorder* repaints = nullptr;
    int lane = 0;
};

TEST_F (FxPanelsAtRestTest, EachPanelSettlesAfterTheSoundAndPaintsNothingAtRest)
{
    for (const auto& c : kCases)
    {
        SCOPED_TRACE (c.engineType);
        open (c);
        playAndRest();
        EXPECT_TRUE (clock.clock.isAtRest());
        EXPECT_EQ (framesOver (3000.0), 0u) << "no view ticks at rest";
        EXPECT_EQ (repaintsOver (3000.0), 0u) << "and none repaints";

        clock.sounding = true; // a note
        EXPECT_GT (framesOver (OMBRIX::UI::ActivityClock::kTickMs), 0u) << "the next note wakes the panel within one tick";

        clock.sounding = false;
        clock.settle();
        holder.setVisible (false);
        clock.sounding = true;
        EXPECT_EQ (framesOver (500.0), 0u) << "a hidden panel never ticks, sound or not";
        clock.sounding = false;
        gui.hide (holder);
        holder.setVisible (true);
        slot.reset();
    }
}

TEST_F (FxPanelsAtRestTest, AHostsAutomationWakesThePanelsThatShowTheParameter)
{
    for (const auto& c : kCases)
    {
        if (c.shownParameter == nullptr)
            continue;
        SCOPED_TRACE (c.engineType);
        open (c);
        clock.step();
        clock.settle();
        GuiHarness::pump (50);
        ASSERT_EQ (repaintsOver (1000.0), 0u);

        auto* parameter = processor->parameters.getParameter ("vavavovuz_" + juce::String (lane) + "_" + c.shownParameter);
        ASSERT_NE (parameter, nullptr);
        parameter->setValueNotifyingHost (parameter->getValue() < 0.5f ? 0.9f : 0.1f);
        clock.automate(); // the processor's change count, which the host's automation moves
        EXPECT_GT (repaintsOver (OMBRIX::UI::ActivityClock::kTickMs), 0u) << "its display follows within a tick";
        gui.hide (holder);
        slot.reset();
    }
}
} // namespace
