// The FX engine's chain edits: ids and lanes, capacity and positions,
// active instances, change messages, and the audio side following the slot
// table through any sequence of edits, including edits that outrun the audio
// thread, a full retire queue and a host that has stopped processing.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/VavavovuzEngineHarness.h"
#include "engine/fx/modules/Chorus.h"
#include "engine/fx/modules/EQ.h"
#include "platform/MessageThreadTicks.h"
#include "support/AllocationGuard.h"

#include <thread>

using namespace Vavavovuz;

namespace
{
struct EngineFixture : ::testing::Test
{
    EngineFixture()
    {
        FxTest::pumpMessages (5);
        engine.onChainChanged = [this]
        { chainEdits.sendChangeMessage(); };
        chainEdits.addChangeListener (&changes);
    }

    ~EngineFixture() override { chainEdits.removeChangeListener (&changes); }

    /** What one audio block does before the modules run. */
    void audioBlock() { engine.processPendingCommands(); }

    /** Change messages that arrive within a short wait. */
    int changeMessages()
    {
        changes.count = 0;
        FxTest::pumpMessages (20);
        return changes.count;
    }

    /** Runs audio blocks and message-thread ticks until nothing is pending. */
    void settle()
    {
        for (int i = 0; i < 100 && engine.getNumPendingCommands() > 0; ++i)
        {
            audioBlock();
            FxTest::pumpMessages (40);
        }

        audioBlock();
    }

    VavavovuzEngine engine;
    OMBRIX::Platform::MessageThreadTicks ticks { engine };
    juce::ChangeBroadcaster chainEdits; ///< the engine's edits as change messages, as the processor's listeners get them
    FxTest::ChangeCounter changes;
};
} // namespace

TEST_F (EngineFixture, IdsCountAcrossTypesAndAreNeverReused)
{
    EXPECT_EQ (engine.addModule (0, "Delay"), "Delay_0");
    EXPECT_EQ (engine.addModule (1, "Chorus"), "Chorus_1");
    engine.removeModule ("Delay_0");
    EXPECT_EQ (engine.addModule (0, "Delay"), "Delay_2");
    EXPECT_EQ (engine.indexOfModule ("Delay_2"), 0);
    EXPECT_EQ (engine.indexOfModule ("Delay_0"), -1);
}

TEST_F (EngineFixture, APreferredLaneIsTakenWhenFreeElseTheLowestFreeOne)
{
    engine.addModuleAt (0, "EQ", 3);
    engine.addModuleAt (0, "EQ", 3);
    engine.addModuleAt (2, "Delay", -1);
    engine.addModuleAt (3, "Phaser", 9);

    ASSERT_EQ (engine.getNumModules(), 4);
    EXPECT_EQ (engine.getSlot (0).lane, 0);
    EXPECT_EQ (engine.getSlot (1).lane, 3);
    EXPECT_EQ (engine.getSlot (2).lane, 1);
    EXPECT_EQ (engine.getSlot (3).lane, 2);
}

TEST_F (EngineFixture, EightModulesAtMostAndPositionsClampIntoTheChain)
{
    engine.addModule (0, "Delay");
    engine.addModule (0, "EQ");
    const auto third = engine.addModule (5, "Delay");
    EXPECT_EQ (engine.indexOfModule (third), 2);
    EXPECT_EQ (engine.indexOfModule (engine.addModule (-4, "Chorus")), 0);

    while (engine.getNumModules() < 8)
        ASSERT_TRUE (engine.addModule (0, "Phaser").isNotEmpty());

    changeMessages();
    EXPECT_TRUE (engine.addModule (0, "EQ").isEmpty());
    EXPECT_EQ (engine.getNumModules(), 8);
    EXPECT_EQ (changeMessages(), 0);
}

TEST_F (EngineFixture, TypesThisBuildCannotCreateGiveAnEmptyIdAndNoChangeMessage)
{
    for (const auto* type : { "Flanger", "Reverb ", "", "delay" })
    {
        changeMessages();
        EXPECT_TRUE (engine.addModule (0, type).isEmpty()) << type;
        EXPECT_EQ (changeMessages(), 0) << type;
    }

    EXPECT_EQ (engine.getNumModules(), 0);
    EXPECT_EQ (engine.getNumPendingCommands(), 0);
    EXPECT_EQ (VavavovuzEngine::typeIndex ("Flanger"), -1);
    EXPECT_EQ (VavavovuzEngine::typeIndex ("Reverb"), 3);
    EXPECT_EQ (VavavovuzEngine::typeIndex ("OmbrixEQ"), 10);
}

TEST_F (EngineFixture, TheActiveInstanceSurvivesRemovalsOfOthers)
{
    const auto first = engine.addModule (0, "Delay");
    const auto second = engine.addModule (1, "Delay");
    const auto third = engine.addModule (2, "Delay");

    // No choice made: the first of the type.
    EXPECT_EQ (engine.getActiveModuleId ("Delay"), first);

    engine.setActiveModule ("Delay", third);
    engine.removeModule (first);
    EXPECT_EQ (engine.getActiveModuleId ("Delay"), third);

    // Removing the active one, the last, makes the new last one active.
    engine.removeModule (third);
    EXPECT_EQ (engine.getActiveModuleId ("Delay"), second);
    EXPECT_EQ (engine.findActiveModule ("Delay"), engine.getSlot (0).module);

    engine.removeModule (second);
    EXPECT_TRUE (engine.getActiveModuleId ("Delay").isEmpty());
    EXPECT_EQ (engine.findActiveModule ("Delay"), nullptr);

    // Ids of another type, unknown ids and unknown types leave the choice alone.
    const auto a = engine.addModule (0, "Chorus");
    const auto b = engine.addModule (1, "Chorus");
    const auto eq = engine.addModule (2, "EQ");
    engine.setActiveModule ("Chorus", b);
    engine.setActiveModule ("Chorus", eq);
    engine.setActiveModule ("Chorus", "Chorus_99");
    engine.setActiveModule ("Flanger", a);
    EXPECT_EQ (engine.getActiveModuleId ("Chorus"), b);

    engine.setActiveModule ("Chorus", {});
    EXPECT_EQ (engine.getActiveModuleId ("Chorus"), a);
    EXPECT_EQ (engine.findFirstChorus(), engine.getSlot (0).module);
    EXPECT_EQ (engine.findFirstPhaser(), nullptr);
}

TEST_F (EngineFixture, EditsThatChangeNothingSendNoChangeMessage)
{
    const auto id = engine.addModule (0, "Delay");
    engine.addModule (1, "EQ");
    EXPECT_GT (changeMessages(), 0);

    engine.moveModule (0, 0);
    engine.moveModule (0, 8);
    engine.moveModule (-1, 1);
    engine.removeModule ("Delay_77");
    engine.setModuleBypassed ("EQ_9", true);
    EXPECT_EQ (changeMessages(), 0);
    EXPECT_EQ (engine.getNumPendingCommands(), 2);

    for (auto edit : { 0, 1, 2 })
    {
        if (edit == 0)
            engine.moveModule (0, 1);
        else if (edit == 1)
            engine.setModuleBypassed (id, true);
        else
            engine.removeModule (id);

        EXPECT_GT (changeMessages(), 0) << edit;
    }
}

TEST_F (EngineFixture, TheAudioSideFollowsTheSlotTableThroughRandomEdits)
{
    const char* types[] = { "Distortion", "EQ", "Delay", "Chorus", "Phaser" };
    juce::Random random (77);

    for (int step = 0; step < 600; ++step)
    {
        const auto count = engine.getNumModules();

        switch (random.nextInt (5))
        {
            case 0:
                engine.addModuleAt (random.nextInt (10) - 1, types[random.nextInt (5)], random.nextInt (10) - 1);
                break;
            case 1:
                if (count > 0)
                    engine.removeModule (engine.getSlot (random.nextInt (count)).id);
                break;
            case 2: engine.moveModule (random.nextInt (9), random.nextInt (9)); break;
            case 3:
                if (count > 0)
                    engine.setModuleBypassed (engine.getSlot (random.nextInt (count)).id, random.nextBool());
                break;
            default:
                // Sometimes several edits pile up before a block, sometimes each gets its own.
                audioBlock();
                engine.deleteRetiredModules();
                if (engine.getNumPendingCommands() == 0)
                {
                    ASSERT_TRUE (FxTest::viewsAgree (engine)) << "step " << step;
                }
                break;
        }
    }

    settle();
    EXPECT_TRUE (FxTest::viewsAgree (engine));
}

TEST_F (EngineFixture, AFullChainRebuildInOneBlock)
{
    const char* types[] = { "Distortion", "EQ", "Delay", "Chorus", "Phaser", "Delay", "EQ", "Chorus" };

    for (auto* type : types)
        engine.addModule (8, type);

    audioBlock();
    ASSERT_TRUE (FxTest::viewsAgree (engine));

    // Remove everything and build the chain again in reverse, all before the next block.
    while (engine.getNumModules() > 0)
        engine.removeModule (engine.getSlot (0).id);

    for (int i = 7; i >= 0; --i)
        engine.addModuleAt (8, types[i], i);

    audioBlock();
    EXPECT_EQ (engine.getNumPendingCommands(), 0);
    EXPECT_TRUE (FxTest::viewsAgree (engine));
}

TEST_F (EngineFixture, EditsThatOutrunTheAudioWaitInOrderAndAreNeverDropped)
{
    // Far more edits than the queue holds, and more removals than the retire queue, between two blocks.
    for (int round = 0; round < 12; ++round)
    {
        while (engine.getNumModules() < 8)
            engine.addModule (round % 3, round % 2 == 0 ? "Delay" : "Chorus");

        engine.moveModule (0, 7);
        engine.setModuleBypassed (engine.getSlot (3).id, round % 2 == 0);

        while (engine.getNumModules() > round % 4)
            engine.removeModule (engine.getSlot (engine.getNumModules() / 2).id);
    }

    const auto pending = engine.getNumPendingCommands();
    EXPECT_GT (pending, VavavovuzEngine::kCommandQueueSize + VavavovuzEngine::kRetireQueueSize);

    // One block stops at the full retire queue and keeps the rest for later.
    audioBlock();
    EXPECT_GT (engine.getNumPendingCommands(), 0);
    EXPECT_LT (engine.getNumPendingCommands(), pending);

    settle();
    EXPECT_EQ (engine.getNumPendingCommands(), 0);
    EXPECT_TRUE (FxTest::viewsAgree (engine));
}

TEST_F (EngineFixture, WithoutAudioTheMessageThreadAppliesEditsUnderTheCallbackLock)
{
    juce::CriticalSection callbackLock;
    engine.setAudioCallbackLock (&callbackLock);

    // No block has ever come: applied at once.
    engine.addModule (0, "Delay");
    EXPECT_EQ (engine.getNumPendingCommands(), 0);
    EXPECT_TRUE (FxTest::viewsAgree (engine));

    // While blocks come, the audio side applies them.
    audioBlock();
    engine.addModule (1, "EQ");
    EXPECT_EQ (engine.getNumPendingCommands(), 1);

    // The host holds the lock (a callback in progress): the message thread leaves them alone.
    std::atomic<bool> held { false }, release { false };
    std::thread host ([&]
                      {
        const juce::ScopedLock lock (callbackLock);
        held = true;
        while (! release)
            std::this_thread::yield(); });

    while (! held)
        std::this_thread::yield();

    FxTest::pumpMessages (2 * (int) VavavovuzEngine::kAudioIdleMs);
    EXPECT_EQ (engine.getNumPendingCommands(), 1);
    release = true;
    host.join();

    // Audio has stopped: the timer applies them.
    FxTest::pumpMessages (VavavovuzEngine::kTimerIntervalMs * 3);
    EXPECT_EQ (engine.getNumPendingCommands(), 0);
    EXPECT_TRUE (FxTest::viewsAgree (engine));
}

TEST_F (EngineFixture, AnIdleChainTakesNoTimerRoundAndAnEditRunsTheTimerUntilItIsDone)
{
    juce::CriticalSection callbackLock;
    engine.setAudioCallbackLock (&callbackLock);
    EXPECT_FALSE (ticks.isTicking());

    audioBlock();
    const auto delay = engine.addModule (0, "Delay");
    engine.removeModule (delay);
    EXPECT_TRUE (ticks.isTicking());
    audioBlock();

    // The audio side applied both and retired the Delay; the timer deletes it, then stops.
    FxTest::pumpMessages (VavavovuzEngine::kTimerIntervalMs * (VavavovuzEngine::kIdleTicksBeforeStop + 3));
    EXPECT_EQ (engine.getNumPendingCommands(), 0);
    EXPECT_FALSE (ticks.isTicking());
    EXPECT_TRUE (FxTest::viewsAgree (engine));
}

TEST_F (EngineFixture, ARemoveMadeWhileStoppedIsAppliedAtPrepareAndPreparesTheRest)
{
    engine.addModule (0, "Delay");
    engine.addModule (1, "EQ");
    audioBlock();

    engine.removeModule (engine.getSlot (0).id);
    auto* eq = engine.getSlot (0).module;
    engine.prepareToPlay ({ 96000.0, 256, 2 });

    EXPECT_TRUE (FxTest::viewsAgree (engine));
    EXPECT_EQ (eq->getSampleRate(), 96000.0);

    // Modules created after it are prepared with the host's spec before the audio side sees them.
    engine.addModule (0, "Chorus");
    EXPECT_EQ (engine.getSlot (0).module->getSampleRate(), 96000.0);
}

TEST_F (EngineFixture, PrepareAppliesEverythingWaitingEvenPastAFullRetireQueue)
{
    // More removals than the retire queue holds, and modules created before the engine was ever prepared.
    for (int round = 0; round < 6; ++round)
    {
        while (engine.getNumModules() < 8)
            engine.addModule (0, round % 2 == 0 ? "Delay" : "Chorus");

        while (engine.getNumModules() > 2)
            engine.removeModule (engine.getSlot (0).id);
    }

    engine.prepareToPlay ({ 96000.0, 256, 2 });

    EXPECT_EQ (engine.getNumPendingCommands(), 0);
    EXPECT_TRUE (FxTest::viewsAgree (engine));

    for (int i = 0; i < engine.getNumModules(); ++i)
        EXPECT_EQ (engine.getSlot (i).module->getSampleRate(), 96000.0) << i;
}

TEST_F (EngineFixture, RenderChainRunsModulesInOrderOnTheirLanesAndSkipsBypassedOnes)
{
    FxTest::Controls controls;
    auto& settings = *controls.settings;
    const char* types[] = { "Distortion", "EQ", "Delay", "Chorus", "Phaser" };

    for (int i = 0; i < 5; ++i)
    {
        const auto lane = (size_t) 7 - (size_t) i;
        engine.addModuleAt (i, types[i], (int) lane);
        settings.laneDistMix[lane] = settings.laneDelayMix[lane] = settings.laneChorusMix[lane] = 1.0f;
        settings.lanePhaserMix[lane] = 1.0f;
        settings.laneEqLowGain[lane] = 1.0f;
    }

    engine.prepareToPlay (FxTest::specFor());

    for (int i = 0; i < 5; ++i)
        engine.setModuleBypassed (engine.getSlot (i).id, true);

    const auto input = FxTest::noise (2, FxTest::kBlockSize);
    auto signal = input;
    settings.currentFxLane = -1;
    engine.renderChain (settings, controls.modulation, juce::dsp::AudioBlock<float> (signal));

    // The chain's input passes its DC blocker, and nothing else touches it.
    auto dcBlocked = input;
    for (int channel = 0; channel < 2; ++channel)
    {
        OMBRIX::DSP::DcBlocker blocker;
        blocker.setSampleRate (FxTest::kSampleRate);
        blocker.process (dcBlocked.getWritePointer (channel), dcBlocked.getNumSamples());
    }

    // All bypassed: bit-exact; the lane the callback had is back; the bypassed EQ still read its lane.
    EXPECT_TRUE (FxTest::identical (signal, dcBlocked));
    EXPECT_EQ (settings.currentFxLane, -1);
    auto* eq = dynamic_cast<EQ*> (engine.getSlot (1).module);
    ASSERT_NE (eq, nullptr);
    EXPECT_NEAR (eq->resolveValues().lowDb, 12.0f, 1.0e-5f);

    engine.setModuleBypassed (engine.getSlot (1).id, false);
    engine.renderChain (settings, controls.modulation, juce::dsp::AudioBlock<float> (signal));
    EXPECT_FALSE (FxTest::identical (signal, input));
}

TEST_F (EngineFixture, TheAudioSideNeitherAllocatesNorFreesWhileApplyingEdits)
{
    FxTest::Controls controls;
    engine.prepareToPlay (FxTest::specFor());

    for (auto* type : { "Distortion", "EQ", "Delay", "Chorus", "Phaser", "Delay" })
        engine.addModule (8, type);

    auto signal = FxTest::noise (2, FxTest::kBlockSize);
    engine.renderChain (*controls.settings, controls.modulation, juce::dsp::AudioBlock<float> (signal));

    // Inserts, a move, bypasses and removes, all waiting for the next block.
    engine.removeModule (engine.getSlot (2).id);
    engine.addModule (0, "Chorus");
    engine.moveModule (0, 5);
    engine.setModuleBypassed (engine.getSlot (1).id, true);
    engine.removeModule (engine.getSlot (0).id);
    engine.addModule (3, "EQ");

    const OMBRIX::Testing::ScopedAllocationCounter counter;

    for (int block = 0; block < 8; ++block)
        engine.renderChain (*controls.settings, controls.modulation, juce::dsp::AudioBlock<float> (signal));

    const auto allocations = counter.count();
    const auto releases = counter.releases();
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (releases, 0);
    EXPECT_TRUE (FxTest::viewsAgree (engine));
}

TEST_F (EngineFixture, AReplacedChainOfTheSameStructureKeepsEveryModuleAndAnotherArrivesNewInOneStep)
{
    engine.prepareToPlay (FxTest::specFor());

    for (auto* type : { "Distortion", "EQ", "Delay", "Chorus" })
        engine.addModule (8, type);

    audioBlock();
    const auto before = engine.getSlot (2);

    // The same types in the same order, one bypass changed: every module stays, nothing is built.
    std::vector<VavavovuzChainRequest> same { { "Distortion", 0 }, { "EQ", 1 }, { "Delay", 2, true }, { "Chorus", 3 } };
    EXPECT_FALSE (engine.changesStructure (same));
    EXPECT_FALSE (engine.changesStructure ({ { "Distortion", 0 }, { "Vocoder", 1 }, { "EQ", 1 }, { "Delay", 5 }, { "Chorus", 3 } }))
        << "an unknown type is passed over";
    EXPECT_TRUE (engine.changesStructure ({ { "Distortion", 0 }, { "EQ", 1 }, { "Delay", 2 } })) << "one fewer";
    EXPECT_TRUE (engine.changesStructure ({ { "Distortion", 0 }, { "EQ", 1 }, { "Chorus", 3 }, { "Delay", 2 } })) << "moved";
    changeMessages();
    EXPECT_EQ (engine.replaceChain (same), 0);
    EXPECT_EQ (engine.getSlot (2).id, before.id);
    EXPECT_EQ (engine.getSlot (2).module, before.module);
    EXPECT_TRUE (engine.getSlot (2).bypassed);
    EXPECT_EQ (changeMessages(), 1);
    audioBlock();
    EXPECT_TRUE (FxTest::viewsAgree (engine));

    // Asked again: nothing queued, nothing announced.
    EXPECT_EQ (engine.replaceChain (same), 0);
    EXPECT_EQ (engine.getNumPendingCommands(), 0);
    EXPECT_EQ (changeMessages(), 0);

    // Another chain, unknown types skipped: every module is new, the Delay at position 2 too (the old
    // chain's tail must not ring on through it), all in one command the next block takes whole.
    std::vector<VavavovuzChainRequest> other { { "Phaser", 5 }, { "Vocoder", 1 }, { "Reverb", 5 }, { "Delay", -1 }, { "EQ", 0 } };
    EXPECT_TRUE (engine.changesStructure (other));
    EXPECT_EQ (engine.replaceChain (other), 4);
    EXPECT_EQ (engine.getNumPendingCommands(), 1);
    ASSERT_EQ (engine.getNumModules(), 4);
    EXPECT_EQ (engine.getSlot (2).type, "Delay");
    EXPECT_NE (engine.getSlot (2).id, before.id);
    EXPECT_NE (engine.getSlot (2).module, before.module);
    EXPECT_FALSE (engine.getSlot (2).bypassed);
    const int lanes[] = { 5, 0, 1, 2 };

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (engine.getSlot (i).lane, lanes[i]) << i;

    EXPECT_EQ (engine.getActiveModuleId ("Delay"), engine.getSlot (2).id);
    EXPECT_TRUE (engine.getActiveModuleId ("Chorus").isEmpty());
    EXPECT_EQ (engine.getNumAudioModules(), 4); // the audio side still runs the whole old chain
    audioBlock();
    EXPECT_EQ (engine.getNumPendingCommands(), 0);
    EXPECT_TRUE (FxTest::viewsAgree (engine));
}

TEST_F (EngineFixture, AReplacedChainWaitsWholeForRoomInTheRetireQueueAndNeverAllocatesOnTheAudioSide)
{
    FxTest::Controls controls;
    engine.prepareToPlay (FxTest::specFor());
    auto signal = FxTest::noise (2, FxTest::kBlockSize);
    const auto render = [&]
    { engine.renderChain (*controls.settings, controls.modulation, juce::dsp::AudioBlock<float> (signal)); };

    // Full chains replaced one after the other until the retired modules fill the retire queue.
    std::vector<VavavovuzChainRequest> chains[2];

    for (int i = 0; i < 8; ++i)
    {
        chains[0].push_back ({ i % 2 == 0 ? "Delay" : "EQ", i });
        chains[1].push_back ({ i % 2 == 0 ? "Chorus" : "Phaser", i });
    }

    auto waited = false;
    auto allocations = 0, releases = 0;

    for (int round = 0; round < 6; ++round)
    {
        engine.replaceChain (chains[round % 2]);

        {
            const OMBRIX::Testing::ScopedAllocationCounter counter;
            render();
            allocations += counter.count();
            releases += counter.releases();
        }

        waited = waited || engine.getNumPendingCommands() > 0;

        // Whatever block ran, it ran a whole chain: either all old or all new.
        ASSERT_EQ (engine.getNumAudioModules(), 8) << round;
    }

    EXPECT_TRUE (waited) << "the retire queue never filled";
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (releases, 0);
    settle();
    EXPECT_TRUE (FxTest::viewsAgree (engine));
}
