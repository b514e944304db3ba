// The FX chain in the processor's callback: modules added through the
// processor's chain operations run on the voices' output with their lane
// parameters, the first Delay publishes the delay panel's frame every block,
// a host that stopped calling still gets chain edits applied, ten seconds
// of rendering with the chain edited between blocks neither allocate, free
// nor wait on a lock on the audio thread, and nor does a chord's tail
// through long-tailed modules as it ends in exact zeros, the chain sleeps
// and the next chord wakes it.
#include <gtest/gtest.h>

#include "engine/fx/VavavovuzEngine.h"
#include "support/AllocationGuard.h"
#include "support/LockGuard.h"
#include "support/ProcessorFixture.h"

#include <functional>
#include <vector>

using namespace OMBRIX::Processor;

using namespace Vavavovuz;

namespace
{
using ProcessorFx = ProcessorFixture;

juce::MidiBuffer chord()
{
    juce::MidiBuffer midi;
    for (auto note : { 48, 55, 64 })
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
    return midi;
}

/** Eight blocks of a chord (channel 0) from a fresh processor whose chain the function sets up. */
std::vector<float> renderChordThrough (const std::function<void (TarnwickAudioProcessor&)>& setUpChain)
{
    TarnwickAudioProcessor processor;
    processor.setPlayConfigDetails (0, 2, 48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    processor.seedRandomSources (7);
    setUpChain (processor);

    juce::AudioBuffer<float> buffer (2, 512);
    std::vector<float> rendered;
    auto midi = chord();

    for (int block = 0; block < 8; ++block)
    {
        processor.processBlock (buffer, midi);
        midi.clear();
        rendered.insert (rendered.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples());
    }

    return rendered;
}

void setPlain (TarnwickAudioProcessor& processor, const juce::String& id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}
} // namespace

TEST (ProcessorFxChain, ModulesAddedThroughTheProcessorRunOnTheVoicesWithTheirLanes)
{
    const auto dry = renderChordThrough ([] (TarnwickAudioProcessor&) {});

    // A Distortion on lane 2, whose mix and drive are up; lane 0's mix stays at 0.
    const auto distortedOnLane = [] (bool bypassed)
    {
        return [bypassed] (TarnwickAudioProcessor& processor)
        {
            setPlain (processor, "vavavovuz_2_dist_mix", 1.0f);
            setPlain (processor, "vavavovuz_2_dist_drive", 30.0f);
            const auto id = processor.getFxRack().getFxEngine()->addModuleAt (0, "Distortion", 2);
            EXPECT_EQ (id, "Distortion_0");
            processor.getFxRack().setModuleBypassed (id, bypassed);
        };
    };

    const auto wet = renderChordThrough (distortedOnLane (false));
    ASSERT_EQ (wet.size(), dry.size());
    auto difference = 0.0f;
    for (size_t i = 0; i < dry.size(); ++i)
        difference = juce::jmax (difference, std::abs (wet[i] - dry[i]));
    EXPECT_GT (difference, 0.05f);

    // Bypassed, the chain leaves the voices exactly as they were.
    EXPECT_EQ (renderChordThrough (distortedOnLane (true)), dry);
}

TEST_F (ProcessorFx, TheFirstDelayPublishesTheDelayPanelsFrame)
{
    const DisplayReader reader (processor->getDisplayPublisher());
    DelayTapFrame frame;
    render();
    EXPECT_FALSE (processor->getDisplayPublisher().readDelayTapFrame (frame));

    processor->getFxRack().addModule (0, "Chorus");
    processor->getFxRack().addModule (1, "Delay");
    setParameter ("DELAY_SYNC", 1.0f);
    render();

    ASSERT_TRUE (processor->getDisplayPublisher().readDelayTapFrame (frame));
    EXPECT_EQ (frame.tapCount, 8);
    EXPECT_TRUE (frame.sync);
    EXPECT_DOUBLE_EQ (frame.tempo, processor->getEngineSettings().tempoBpm);
    EXPECT_DOUBLE_EQ (frame.maximumDelaySeconds, 262144.0 / kRate);
    EXPECT_GT (frame.taps[0].delaySeconds, 0.0f);
}

TEST_F (ProcessorFx, EditsReachTheAudioSideWhenTheHostHasStoppedCalling)
{
    render();
    processor->getFxRack().addModule (0, "EQ");
    EXPECT_EQ (processor->getFxRack().getFxEngine()->getNumPendingCommands(), 1);

    // No block for longer than the engine waits for one: the next edit (or the timer) applies them.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (3 * (int) VavavovuzEngine::kAudioIdleMs);
    EXPECT_EQ (processor->getFxRack().getFxEngine()->getNumPendingCommands(), 0);
    processor->getFxRack().addModule (1, "Phaser");
    EXPECT_EQ (processor->getFxRack().getFxEngine()->getNumPendingCommands(), 0);
    EXPECT_EQ (processor->getFxRack().getFxEngine()->getNumAudioModules(), 2);
}

TEST_F (ProcessorFx, TenSecondsWithAChainEditedBetweenBlocksNeitherAllocateNorFree)
{
    const char* types[] = { "Distortion", "EQ", "Delay", "Chorus", "Phaser", "Delay", "EQ", "Chorus" };

    for (auto* type : types)
        processor->getFxRack().addModule (8, type);

    for (int lane = 0; lane < 8; ++lane)
        for (const auto* key : { "dist_mix", "delay_mix", "chorus_mix", "phaser_mix" })
            setParameter ("vavavovuz_" + juce::String (lane) + "_" + key, 0.5f);

    auto midi = chord();
    render (midi);
    juce::Random random (11);
    int allocations = 0, releases = 0, locks = 0;

    for (int block = 0; block < (int) (10.0 * kRate / kBlock); ++block)
    {
        // The message thread's edits, between blocks: the audio side applies them in the next one.
        if (block % 10 == 0)
        {
            auto& engine = *processor->getFxRack().getFxEngine();
            engine.removeModule (engine.getSlot (random.nextInt (engine.getNumModules())).id);
            engine.addModule (random.nextInt (8), types[random.nextInt (8)]);
            engine.moveModule (random.nextInt (8), random.nextInt (8));
            engine.setModuleBypassed (engine.getSlot (random.nextInt (8)).id, random.nextBool());
            setParameter ("vavavovuz_" + juce::String (random.nextInt (8)) + "_eq_low_gain", random.nextFloat());
            setParameter ("vavavovuz_" + juce::String (random.nextInt (8)) + "_dist_tone", random.nextFloat());
        }

        juce::MidiBuffer none;
        const OMBRIX::Testing::ScopedAllocationCounter counter;
        OMBRIX::Testing::ScopedLockCounter lockCounter;
        lockCounter.permitTryLock (processor->getOscillatorTables().getLock());
        processor->processBlock (buffer, block % 100 == 0 ? midi : none);
        allocations += counter.count();
        releases += counter.releases();
        locks += lockCounter.count();
    }

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (releases, 0);
    EXPECT_EQ (locks, 0) << "the chain's edits reach the audio side without a lock";
    EXPECT_EQ (processor->getFxRack().getFxEngine()->getNumAudioModules(), 8);
}

TEST_F (ProcessorFx, AChordsTailEndsInExactZerosAndTheChainSleepsAndWakesWithoutAllocatingOrLocking)
{
    // Reverb, delay, Parallax and the spectral Prism, each with a long tail.
    for (auto* type : { "Reverb", "Delay", "Parallax", "Prism" })
        processor->getFxRack().addModule (8, type);

    setParameter ("vavavovuz_0_reverb_mix", 0.5f);
    setParameter ("vavavovuz_0_reverb_size", 0.8f);
    setParameter ("vavavovuz_1_delay_mix", 0.4f);
    setParameter ("vavavovuz_1_delay_feedback", 0.6f);
    setParameter ("vavavovuz_2_parallax_mix", 1.0f);
    setParameter ("vavavovuz_3_prism_mix", 0.6f);

    auto midi = chord();
    juce::MidiBuffer releaseChord, none;

    for (auto note : { 48, 55, 64 })
        releaseChord.addEvent (juce::MidiMessage::noteOff (1, note), 0);

    int allocations = 0, releases = 0, locks = 0, firstZeroBlock = -1;
    auto& engine = *processor->getFxRack().getFxEngine();
    const auto guarded = [&] (juce::MidiBuffer& events)
    {
        const OMBRIX::Testing::ScopedAllocationCounter counter;
        OMBRIX::Testing::ScopedLockCounter lockCounter;
        lockCounter.permitTryLock (processor->getOscillatorTables().getLock());
        processor->processBlock (buffer, events);
        allocations += counter.count();
        releases += counter.releases();
        locks += lockCounter.count();
    };

    render (none); // the chain is on the audio side
    guarded (midi);

    for (int block = 0; block < (int) (kRate / kBlock); ++block)
        guarded (none);

    guarded (releaseChord);

    for (int block = 0; block < (int) (30.0 * kRate / kBlock); ++block)
    {
        guarded (none);

        if (buffer.getMagnitude (0, kBlock) != 0.0f)
            firstZeroBlock = -1;
        else if (firstZeroBlock < 0)
            firstZeroBlock = block;
    }

    EXPECT_GE (firstZeroBlock, 0) << "the tail never ended in exact zeros";
    EXPECT_TRUE (engine.isChainAsleep());

    // A new chord wakes every stage.
    guarded (midi);

    for (int block = 0; block < 8; ++block)
        guarded (none);

    EXPECT_GT (buffer.getMagnitude (0, kBlock), 0.01f);

    for (int i = 0; i < engine.getNumAudioModules(); ++i)
        EXPECT_FALSE (engine.getAudioCell (i).module->isAsleep()) << engine.getAudioCell (i).type;

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (releases, 0);
    EXPECT_EQ (locks, 0);
}
