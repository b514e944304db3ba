// The R&D page on a real processor, shown at the editor's page size on a
// stepped activity clock: where its lanes lie, MUTATE and AUTO through the
// processor's queued Mutate, DNA Flux, the view switches, and what a hidden
// or resting page costs.
#include "ui/developer/RD_Panel.h"

#include "processor/ProcessorTimer.h"
#include "processor/TarnwickAudioProcessor.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/wavetables/OscillatorTables.h"
#include "processor/wavetables/TableMutation.h"
#include "support/AllocationGuard.h"
#include "support/GuiHarness.h"
#include "support/LockGuard.h"
#include "support/SteppedActivityClock.h"
#include "support/SteppedCalls.h"
#include "ui/developer/RdLaneLayout.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/visualisers/PrismOrreryHybrid.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

class RdPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<TarnwickAudioProcessor>();
        // Set before the page is built, so that it opens on these values. Only oscillator 1 is
        // changed; lane 2 shows the processor's defaults.
        setParameter ("OSC1_ENGINE_TYPE", 1.0f);
        setParameter ("OSC1_MUTATE_MODE", 2.0f);
        window = std::make_unique<juce::Component>();
        window->setSize (1340, 832);
        panel = std::make_unique<RD_Panel> (rdPanelSourcesOf (*processor), activity.clock, calls.timing());
        panel->setBounds (window->getLocalBounds());
        window->addAndMakeVisible (*panel);
        gui.show (*window);
    }

    void TearDown() override
    {
        // The page goes before the processor, as it was built on sources taken from it.
        panel.reset();
        window.reset();
        processor.reset();
    }

    void setParameter (const juce::String& id, float value)
    {
        // Takes the plain value, as setValueNotifyingHost expects 0 to 1. The assertion returns
        // from this helper only: a wrong id marks the test failed but lets it run on.
        auto* p = processor->parameters.getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    TableMutation& mutation() { return processor->getTableMutation(); }

    /** A digest of the frames oscillator 1 plays (FNV-1a over the sample bits). */
    std::uint64_t playedTableHash()
    {
        // Each step folds in a whole 32-bit sample, not a byte. Without a table the digest stays
        // at this start value, so two readings with no table compare equal and cannot pass for a
        // change.
        std::uint64_t h = 0xcbf29ce484222325ull;
        if (const auto table = processor->getOscillatorTables().getCurrentOscillatorTable (1))
            for (const auto& frame : table->frames)
                for (const auto sample : frame)
                    h = (h ^ (std::uint64_t) juce::readUnaligned<std::uint32_t> (&sample)) * 0x100000001b3ull;
        return h;
    }
    RdOscillatorLane& lane (int n = 1) { return panel->getLane (n); }
    void click (juce::Component& c) { gui.click (c, c.getLocalBounds().getCentre().toFloat()); }

    /** Ticks the processor's timer until no Mutate of oscillator 1 waits; false after 20 s. */
    bool installQueuedTable()
    {
        // 10000 rounds of 2 ms make the 20 s. With nothing pending it returns true without a tick,
        // so true alone does not prove that a Mutate was queued.
        for (int i = 0; i < 10000 && mutation().isMutatePending (1); ++i)
        {
            juce::Thread::sleep (2);
            processor->getProcessorTimer().tick();
        }
        // Asked again rather than read from the loop count, so that an install on the last tick
        // still counts.
        return ! mutation().isMutatePending (1);
    }

    // The harness, the clock and the calls are declared before the page, so they outlive it:
    // members are destroyed in reverse order.
    GuiHarness gui;
    SteppedActivityClock activity;
    SteppedCalls calls;
    std::unique_ptr<TarnwickAudioProcessor> processor;
    std::unique_ptr<juce::Component> window;
    std::unique_ptr<RD_Panel> panel;
};

TEST_F (RdPanelTest, BothLanesLieWhereTheLayoutPutsThemAtTheEditorsPageSize)
{
    // The window's size from SetUp; the two must change together.
    const auto cards = rdLaneCards (1340, 832);
    for (int n = 1; n <= 2; ++n)
    {
        auto& l = lane (n);
        // Mode 2 (Wavefold) shows no third group.
        const auto r = layoutRdLane (cards[(size_t) n - 1], false, false);
        EXPECT_EQ (l.hybrid->getBounds(), r.visualiser) << n;
        EXPECT_EQ (l.modeBox.getBounds(), r.modeBox) << n;
        EXPECT_EQ (l.mutate.getBounds(), r.mutate) << n;
        EXPECT_EQ (l.autoButton.getBounds(), r.autoButton) << n;
        EXPECT_EQ (l.fine.getBounds(), r.knobs[3]) << n;
        EXPECT_EQ (l.title.getText(), "OSC " + juce::String (n) + "  //  MUTATE");
        // The component's name and the text it shows differ, and both are pinned.
        EXPECT_EQ (l.autoButton.getName(), "CLEAR");
        EXPECT_EQ (l.autoButton.getButtonText(), "AUTO");
    }
    // A literal beside the computed rectangles, as those would follow a change in layoutRdLane.
    // Lane 2's card is (678, 18, 644, 796): x is 678 + 10 + 2, the width 644 - 20 - 4, the height
    // 796 - 164 - 4.
    EXPECT_EQ (lane (2).hybrid->getBounds(), juce::Rectangle<int> (690, 60, 620, 628));
    EXPECT_FALSE (lane (1).density.isVisible());

    // A mode with its own third group shows it, with the mode's captions, and lays it out at once.
    lane (1).modeBox.setSelectedItemIndex (5, juce::sendNotificationSync);
    EXPECT_TRUE (lane (1).density.isVisible());
    EXPECT_EQ (lane (1).densityCaption.getText(), "DRIVE");
    EXPECT_EQ (lane (1).gainCaption.getText(), "RATE");
    // The knob is compared with a layout that has the third group, straight after the synchronous
    // change: a page that laid out only on a later frame would fail.
    EXPECT_EQ (lane (1).gain.getBounds(), layoutRdLane (cards[0], false, true).knobs[6]);
    EXPECT_EQ (processor->parameters.getRawParameterValue ("OSC1_MUTATE_MODE")->load(), 5.0f) << "the box writes its parameter";
}

TEST_F (RdPanelTest, MutateChangesTheTableOnceItsQueuedJobIsInstalled)
{
    setParameter ("OSC1_MUTATE_AMOUNT", 0.6f);
    // Read before the click, as the comparison needs the frames that played without the mutation.
    const auto before = playedTableHash();
    click (lane (1).mutate);
    ASSERT_TRUE (installQueuedTable());
    EXPECT_NE (playedTableHash(), before) << "the oscillator plays the mutated frames";
    EXPECT_TRUE ((bool) processor->parameters.state.getProperty ("OSC1_IS_MUTATED"));
    EXPECT_TRUE (lane (1).autoMutation->getLastSignature().isEmpty()) << "MUTATE records no signature";
    EXPECT_TRUE (calls.due.empty()) << "and schedules nothing";
}

TEST_F (RdPanelTest, DnaFluxDisablesMutateAndAutoUntilItIsSwitchedOffElsewhere)
{
    click (lane (1).dna);
    EXPECT_EQ (processor->parameters.getRawParameterValue ("OSC1_DNAFLUX_ENABLE")->load(), 1.0f);
    GuiHarness::pump (50); // the asynchronous refresh
    EXPECT_FALSE (lane (1).mutate.isEnabled());
    EXPECT_FALSE (lane (1).autoButton.isEnabled());
    EXPECT_TRUE (lane (2).mutate.isEnabled()) << "the other oscillator is untouched";

    // JUCE ignores mouse clicks on a disabled button, so the handler is called directly to show
    // that it refuses by itself.
    lane (1).mutate.onClick();
    EXPECT_FALSE (mutation().isMutatePending (1));
    // A real click turns the toggle before onClick runs. Setting it silently first gives the
    // handler the state it has to undo.
    lane (1).autoButton.setToggleState (true, juce::dontSendNotification);
    lane (1).autoButton.onClick();
    EXPECT_FALSE (mutation().isAutoMutateEnabled (1)) << "the click is undone";
    EXPECT_FALSE (lane (1).autoButton.getToggleState());
    lane (1).amount.setValue (0.9, juce::sendNotificationSync);
    EXPECT_TRUE (calls.due.empty()) << "knob moves schedule nothing";

    setParameter ("OSC1_DNAFLUX_ENABLE", 0.0f); // the host, or another panel
    GuiHarness::pump (50);
    EXPECT_TRUE (lane (1).mutate.isEnabled());
    EXPECT_TRUE (lane (1).autoButton.isEnabled());
    EXPECT_FALSE (lane (1).dna.getToggleState());
}

TEST_F (RdPanelTest, AutoReappliesOnce160MillisecondsAfterTheLastOfThreeKnobMovesAndFlashesWhenTheTableArrives)
{
    click (lane (1).autoButton);
    ASSERT_TRUE (mutation().isAutoMutateEnabled (1));
    // The stepped time stands at 0 until here, so the first re-apply is expected at 20.0 exactly.
    calls.advance (20.0); // switching AUTO on re-applies after 20 ms
    ASSERT_TRUE (lane (1).awaitingTable);
    ASSERT_TRUE (installQueuedTable());
    const auto first = lane (1).autoMutation->getLastApplyMs();
    EXPECT_DOUBLE_EQ (first, 20.0);

    // Built from the skin the page itself finds, so the colours compared hold under a light skin
    // too.
    const auto palette = buildRdPalette (findSkinPaletteForComponent (panel.get()));
    panel->tick();
    EXPECT_EQ (lane (1).autoButton.findColour (juce::TextButton::buttonColourId), palette.buttonFlashFill) << "the table arrived";
    calls.advance (400.0);
    panel->tick();
    EXPECT_EQ (lane (1).autoButton.findColour (juce::TextButton::buttonColourId), palette.buttonActiveFill) << "the flash lasts 360 ms";

    // Time stands at 420 here, so the moves fall at 420, 470 and 520 and the loop ends at 570,
    // still short of 160 ms after any of them.
    double lastMove = 0.0;
    for (int i = 0; i < 3; ++i)
    {
        lane (1).amount.setValue (0.2 + 0.2 * i, juce::sendNotificationSync);
        lastMove = calls.now;
        calls.advance (50.0);
    }
    EXPECT_DOUBLE_EQ (lane (1).autoMutation->getLastApplyMs(), first) << "nothing while the knob keeps moving";
    calls.advance (500.0);
    // 520 + 160 = 680, the moment of the re-apply itself, although the advance ran on to 1070.
    EXPECT_DOUBLE_EQ (lane (1).autoMutation->getLastApplyMs(), lastMove + 160.0);
    ASSERT_TRUE (installQueuedTable());

    // Wave, semi and fine are not part of the Mutate.
    const auto last = lane (1).autoMutation->getLastApplyMs();
    lane (1).wave.setValue (lane (1).wave.getMaximum(), juce::sendNotificationSync);
    lane (1).fine.setValue (lane (1).fine.getMinimum(), juce::sendNotificationSync);
    calls.advance (500.0);
    EXPECT_DOUBLE_EQ (lane (1).autoMutation->getLastApplyMs(), last);

    // Switching AUTO off elsewhere refreshes the button through the tree listener.
    mutation().setAutoMutateEnabled (1, false);
    // Nothing is pumped in between, so the refresh must have happened inside the setter, unlike
    // the one after a DNA Flux change.
    EXPECT_FALSE (lane (1).autoButton.getToggleState());
}

TEST_F (RdPanelTest, AHiddenPageTakesNoLockAndARestingOneStopsTicking)
{
    activity.step();
    // Shows that the counter moves on a visible page; without this, an unchanged count while
    // hidden would prove nothing.
    ASSERT_GT (panel->getFrameCopies(), 0u) << "a shown page copies its frames";

    panel->setVisible (false);
    const auto copies = panel->getFrameCopies();
    {
        // The counter lives in its own block, so that hiding and showing the page are not counted.
        ScopedLockCounter locks;
        activity.run (1000.0);
        EXPECT_EQ (locks.count(), 0) << "a second hidden: no table lock, nor any other";
    }
    EXPECT_EQ (panel->getFrameCopies(), copies);

    panel->setVisible (true);
    activity.step();
    EXPECT_GT (panel->getFrameCopies(), copies);

    activity.settle();
    activity.run (500.0);
    GuiHarness::pump (100); // the last frame's paint
    // The baselines are read after the pump, so that a paint still queued from the last frame is
    // not taken for work done at rest.
    const auto ticks = panel->getTickCount();
    const auto frames = activity.clock.getFramesRun();
    const auto paints = lane (1).hybrid->getImpl().getPaintCount() + lane (2).hybrid->getImpl().getPaintCount();
    activity.run (1000.0);
    GuiHarness::pump (50);
    EXPECT_EQ (panel->getTickCount(), ticks) << "at rest the page is still";
    EXPECT_EQ (activity.clock.getFramesRun(), frames) << "and so are its hybrids and atlases";
    EXPECT_EQ (lane (1).hybrid->getImpl().getPaintCount() + lane (2).hybrid->getImpl().getPaintCount(), paints);

    activity.sounding = true; // the next note wakes it at once
    activity.step();
    activity.step();
    EXPECT_GT (panel->getTickCount(), ticks);
}

TEST_F (RdPanelTest, TheViewSwitchesMoveALaneBetweenOrreryAndAtlas)
{
    auto& l = lane (1);
    EXPECT_EQ (l.atlasView, 1) << "a new page shows the atlas";
    panel->tick();
    panel->tick();
    ASSERT_TRUE (l.hybrid->isAtlasViewActive()) << "a wavetable oscillator can show its atlas";
    auto& impl = l.hybrid->getImpl();
    EXPECT_EQ (impl.getAtlasFramesDelivered(), 2) << "each tick's atlas frame is counted";
    // The view state packs a 12-bit count of atlas frames from bit 8 up, above single-bit flags.
    // After two ticks the count adds 0x200, the delivered flag 0x20 and the atlas flag 0x08.
    EXPECT_EQ ((impl.getViewState() >> 8) & 0xfffu, 2u);
    EXPECT_NE (impl.getViewState() & (1u << 5), 0u) << "the delivered flag";
    EXPECT_NE (impl.getViewState() & (1u << 3), 0u) << "the atlas owns the view";
    click (l.orrery);
    EXPECT_EQ (l.atlasView, 0);
    // Read between the click and the tick: the click changes atlasView at once, but the hybrid
    // follows only when the page next ticks.
    const auto frames = l.hybrid->getFramesReceived();
    panel->tick();
    EXPECT_FALSE (l.hybrid->getImpl().isAtlasEnabled()) << "the orrery view disables the atlas at the next tick";
    EXPECT_GT (l.hybrid->getFramesReceived(), frames) << "and the hybrid takes the frame itself";

    click (l.atlas);
    EXPECT_EQ (l.atlasView, 1);
    EXPECT_EQ (l.atlas.getButtonText(), "ATLAS");
    // These literals are the dark table's buttonActiveText and buttonText, so the check holds only
    // under a dark skin.
    EXPECT_EQ (l.atlas.findColour (juce::TextButton::textColourOffId), juce::Colour (0xffde7a00)) << "the selected view is lit";
    EXPECT_EQ (l.orrery.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff8c96a0));
}

TEST_F (RdPanelTest, TheAudioThreadOnlyTriesTheTableLockWhileThePageCopiesItsFrames)
{
    processor->setRateAndBufferSizeDetails (48000.0, 512);
    processor->prepareToPlay (48000.0, 512);
    // The one variable both threads use while the audio runs. The plain counts are read after
    // join(), which makes the thread's writes visible here.
    std::atomic<bool> done { false };
    int allocations = 0, locks = 0, blocks = 0;
    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (2, 512);
                           juce::MidiBuffer midi;
                           // Room reserved up front, so that the MIDI buffer need not grow while a
                           // block is being counted.
                           midi.ensureSize (4096);
                           for (; blocks < 400; ++blocks)
                           {
                               midi.clear();
                               // Twenty notes over the 400 blocks, with no note-offs. The pitches
                               // run 48, 68, 64, 60, 56, 52 and then repeat, as block 40 gives 48
                               // + 40 % 24 = 64.
                               if (blocks % 20 == 0)
                                   midi.addEvent (juce::MidiMessage::noteOn (1, 48 + blocks % 24, (juce::uint8) 100), 0);
                               // Both counters start after the MIDI is filled, so only
                               // processBlock is measured.
                               const ScopedAllocationCounter allocated;
                               ScopedLockCounter locked;
                               // A try does not wait, so it is allowed on this one lock; any other
                               // locking in the block still counts.
                               locked.permitTryLock (processor->getOscillatorTables().getLock());
                               processor->processBlock (buffer, midi);
                               allocations += allocated.count();
                               locks += locked.count();
                           }
                           done = true; });
    int ticks = 0;
    // Ticks without a pause, to make the page's copies meet the audio blocks as often as possible.
    while (! done)
    {
        panel->tick();
        ++ticks;
    }
    // Must come before anything that can leave the test: destroying a running std::thread ends the
    // program, and the thread uses this function's locals.
    audio.join();
    processor->releaseResources();
    // Guards the zeros below, which would mean little had the page hardly ticked during the audio.
    EXPECT_GT (ticks, 10) << "the page copied frames while the audio ran";
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (locks, 0) << "the audio thread never waits for the page";
}
} // namespace
