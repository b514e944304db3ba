// The FX rack's panels at rest, each on a module of its own type in a rack slot, on an activity clock
// stepped by hand: after a chord played through the chain and its release, the panel and its display
// settle and ask for no repaint over 3 s of ticks; the next note wakes them within one tick; a host's
// automation of a parameter a panel shows wakes it, and its display follows within a tick; a hidden
// panel never gets a tick. The Chorus and Phaser panels show their phase weaver here; the mandala views
// they can show instead are the oscillator views' and are tested with them. On the real editor's FX
// page, after a chord and its release, the page comes to rest on a composed still frame, and 100 ms of
// a new chord move its displays again.
#include "FxPanelTestFixture.h"
#include "processor/telemetry/DisplayPublisher.h"
#include "support/ImageDifference.h"
#include "support/RepaintRecorder.h"
#include "ui/editor/pages/RD_Panel2.h"
#include "ui/fx/VavavovuzPanel.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/FXVisualizerHost.h"
#include "ui/fx/FxModuleTypes.h"
#include "ui/fx/VavavovuzFXModuleBase.h"
#include "ui/fx/VavavovuzParallaxPanel.h"
#include "ui/fx/VisualizerHostPanel.h"
#include "ui/fx/ParallaxFieldVisualizer.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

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

class FxPageAtRestOnTheEditor : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        processor->prepareToPlay (48000.0, 512);
    }
    void TearDown() override
    {
        processor->releaseResources();
        EditorTest::TearDown();
    }

    /** Blocks through the processor for about this long, the message loop pumped between them. */
    void play (int milliseconds, bool noteOn)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (const int note : { 48, 55, 64 })
            midi.addEvent (noteOn ? juce::MidiMessage::noteOn (1, note, 0.9f) : juce::MidiMessage::noteOff (1, note), 0);
        const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;
        while (juce::Time::getMillisecondCounterHiRes() < end)
        {
            buffer.clear();
            processor->processBlock (buffer, midi);
            midi.clear();
            GuiHarness::pump (10);
        }
    }
};

TEST_F (FxPageAtRestOnTheEditor, ThePageRestsOnAStillFrameAndANoteMovesItsDisplaysAgain)
{
    editor = std::make_unique<OMBRIX::UI::TarnwickAudioProcessorEditor> (*processor); // the real pages, not spies
    const DisplayReader reader (processor->getDisplayPublisher());                    // an editor made here is not the host's
    gui.show (*editor);
    editor->cancelOnboarding();
    editor->showPageByName ("Vavavovuz FX");
    VavavovuzPanel* page = nullptr;
    for (auto* p : editor->getPages())
        if (auto* host = dynamic_cast<OMBRIX::UI::RD_Panel2*> (p))
            page = host->getFxPage();
    ASSERT_NE (page, nullptr);
    for (const int type : { 2, 3, 4, 6 }) // Delay, Reverb, Chorus (on its weaver), Parallax
        ASSERT_NE (page->addModule (type, page->getSlots().size()), nullptr);
    if (auto* chorus = dynamic_cast<VisualizerHostPanel*> (page->getSlots()[2]->getPanel()))
        chorus->getHost().showModeAtOnce (0);
    auto& clock = editor->getActivityClock();

    play (600, true);
    play (1500, false); // the release rings out
    ASSERT_TRUE (GuiHarness::pumpUntil ([&clock]
                                        { return clock.isAtRest(); },
                                        6000));
    GuiHarness::pump (100);
    const auto frames = clock.getFramesRun();
    const auto rest = GuiHarness::snapshot (*page);
    GuiHarness::save (rest, "fx-page-at-rest.png");
    GuiHarness::pump (1000);
    EXPECT_EQ (clock.getFramesRun(), frames) << "at rest no view ticks";
    // A fresh snapshot lays the views' kept layers where the first drew them directly: within two levels.
    const auto still = compareImages (rest, GuiHarness::snapshot (*page));
    EXPECT_LE (still.largest, 2) << "and no pixel moves: " << still.describe();
    const juce::Image blank (juce::Image::ARGB, rest.getWidth(), rest.getHeight(), true);
    EXPECT_GT (compareImages (blank, rest).differing, rest.getWidth() * rest.getHeight() / 2) << "the still frame is a composed picture";

    play (100, true);
    const auto woken = GuiHarness::snapshot (*page);
    GuiHarness::save (woken, "fx-page-100ms-after-a-note.png");
    EXPECT_GT (clock.getFramesRun(), frames) << "a note wakes the views";
    const auto& scope = dynamic_cast<VavavovuzParallaxPanel&> (*page->getSlots()[3]->getPanel()).getScope();
    const auto scopeArea = page->getLocalArea (&scope, scope.getLocalBounds());
    EXPECT_GT (compareImages (rest.getClippedImage (scopeArea), woken.getClippedImage (scopeArea)).differing, 0) << "the field moves with the sound";
}
} // namespace
