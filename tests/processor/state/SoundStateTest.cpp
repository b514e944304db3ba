// The sound's state on its own, over a one-parameter tree and stand-ins for
// the rest of the sound: the restore pipeline asks the other parts for their
// steps in its fixed order under one lane hold, a restore that cannot clear
// the samples leaves the live sound as it was, a blob with another root is
// refused where it arrives, and undo goes back through the pipeline.
#include <gtest/gtest.h>

#include "processor/notedna/NoteDnaController.h"
#include "processor/state/SoundState.h"
#include "processor/state/SoundStateParticipants.h"
#include "TreeStateOwner.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using namespace OMBRIX::Processor;

using namespace Vavavovuz;

namespace
{
// Stands in for every part of the sound at once and records the steps asked of it; the seven stage steps
// with the stage recorded when they ran.
struct RecordingParticipants : SoundStateParticipants::HostSteps,
                               SoundStateParticipants::FxSteps,
                               SoundStateParticipants::RoutingSteps,
                               SoundStateParticipants::SampleSteps,
                               SoundStateParticipants::GeneratedTableSteps,
                               SoundStateParticipants::MsegSteps,
                               SoundStateParticipants::ForgeSteps,
                               SoundStateParticipants::MutationSteps,
                               SoundStateParticipants::SelectionSteps,
                               SoundStateParticipants::NoteDnaSteps
{
    // Appends to one list shared by all the parts, so the order of calls across different parts
    // can be compared as a single sequence.
    void step (const char* name) { steps.push_back (name); }

    // Records the stage step and hands it to the test's hook.
    void stageStep (const char* name)
    {
        // Joins the step's name and the name of the stage the sound reports at that moment with
        // "@", so a step that runs in the right place but under the wrong stage still fails the
        // comparison. It reads through the state pointer, which has to be set before a stage step
        // runs.
        steps.push_back (juce::String (name) + "@" + restoreStageName (state->getRestoreStage().stage));

        // The hook runs after the step is recorded and before it returns to the pipeline, so
        // whatever a test does here happens while that stage is still in progress.
        if (onStage)
            onStage (name);
    }

    // The record naming this stand-in for every part.
    SoundStateParticipants everyPart()
    {
        SoundStateParticipants parts;
        parts.host = this;
        parts.fx = this;
        parts.routing = this;
        parts.samples = this;
        parts.generatedTables = this;
        parts.msegs = this;
        parts.forge = this;
        parts.mutation = this;
        parts.selection = this;
        parts.noteDna = this;
        return parts;
    }

    // Leaves no trace in the list, so the expected sequences say nothing about when or how often
    // this is called.
    void applyPendingParameterReactions() override {}
    void captureFxModuleStates() override { step ("captureFxModuleStates"); }
    void refreshOeqRouteLabels() override { step ("refreshOeqRouteLabels"); }
    void writeOscSampleState() override { step ("writeOscSampleState"); }
    void writeGeneratedWavetableState() override { step ("writeGeneratedWavetableState"); }
    void writeMidiLearnMap (juce::ValueTree&) override { step ("writeMidiLearnMap"); }
    juce::ValueTree createKorrinStateTree() const override { return {}; }
    StateAuthority::MidiLearnGate* getMidiLearnGate() noexcept override { return nullptr; }
    // Counts up here and down in endFxLaneUpdate, so nested holds show as 2 and a balanced
    // sequence ends at 0. A missing release leaves it above 0 and a surplus one takes it below.
    void beginFxLaneUpdate() override { ++laneHolds; }
    void endFxLaneUpdate() override { --laneHolds; }
    void reconcileOeqLaneParams (juce::ValueTree&) override { step ("reconcileOeqLaneParams"); }
    bool hasController() const noexcept override { return false; }
    NoteDnaPreparedPublication prepareStatePublication (const juce::ValueTree&, juce::String*) override { return {}; }
    bool clearSamplePublications (const juce::ValueTree&) override
    {
        // Recorded before the answer is given, so a refused clear appears in the list as well.
        step ("clearSamplePublications");
        return samplesClear;
    }
    // The pipeline's sample stage asks for this, and so does the undoing of a failed clear. The
    // recorded stage can therefore differ between the two.
    void restoreSampleAssets() override { stageStep ("restoreSampleAssets"); }
    void stopListeningToState() override { step ("stopListeningToState"); }
    void listenToState() override { step ("listenToState"); }
    void applyDiverUrorState() override { step ("applyDiverUrorState"); }
    void markLockStoreReplaced() noexcept override { step ("markLockStoreReplaced"); }
    void restoreKorrinStateTree (const juce::ValueTree&) override { step ("restoreKorrinStateTree"); }
    void advanceForgeGenerationEpoch() override { step ("advanceForgeGenerationEpoch"); }
    void seedLaneParamsFromLegacy() override { step ("seedLaneParamsFromLegacy"); }
    void installLegacyFxChain() override { step ("installLegacyFxChain"); }
    void syncMsegsFromState() override { stageStep ("syncMsegsFromState"); }
    void syncForgeJsonFromState() override { stageStep ("syncForgeJsonFromState"); }
    void syncMutateStateFromState() override { stageStep ("syncMutateStateFromState"); }
    void restoreGeneratedWavetableAssignments() override { stageStep ("restoreGeneratedWavetableAssignments"); }
    void resolveWavetableSelectionsFromStableIds() override { stageStep ("resolveWavetableSelectionsFromStableIds"); }
    bool changesChainStructure (const juce::ValueTree&) const override { return false; }
    void rebuildFxChainFromState() override { stageStep ("rebuildFxChainFromState"); }
    std::vector<FxModTarget> collectFxModulationTargets() const override { return {}; }
    void rebuildModulationRouting() override { step ("rebuildModulationRouting"); }
    void announceStateChange() override { ++changeMessages; }
    // The flag passed in is not recorded, so a test can check that the fade was asked for and
    // when, but not with which argument.
    void fadeOutSound (bool) override { step ("fadeOutSound"); }
    // Counted instead of listed, so tests see how often the chain was released but not its place
    // among the steps.
    void releaseFadedChain() override { ++chainReleases; }

    // Null until the fixture's constructor sets it, because the SoundState is built from this
    // object's record and so cannot exist first.
    SoundState* state = nullptr;
    std::vector<juce::String> steps;
    int laneHolds = 0;
    int chainReleases = 0;
    int changeMessages = 0;
    // The answer clearSamplePublications gives. A test sets it to false to make the restore fail
    // at that point.
    bool samplesClear = true;
    // Empty unless a test installs one. It is called for the staged steps alone, not for those
    // recorded through step().
    std::function<void (const juce::String&)> onStage;
};

struct SoundStateTest : ::testing::Test
{
    SoundStateTest()
    {
        // Set before the state authority is created, so the back pointer is in place for any stage
        // step that follows.
        participants.state = &sound;
        sound.createStateAuthority();
    }

    // Reads the parameter's plain value, whereas setMaster writes a normalised one. The tests
    // compare the two directly, which works because the numbers they use are the same on both
    // scales.
    float master() const { return owner.state.getRawParameterValue ("MASTER")->load(); }

    void setMaster (float value) { owner.state.getParameter ("MASTER")->setValueNotifyingHost (value); }

    // Captures the whole sound with MASTER at the given value and leaves the live parameter there.
    // Callers that need another live value have to set it after the last blob is made.
    juce::MemoryBlock blobWithMaster (float value)
    {
        setMaster (value);
        juce::MemoryBlock blob;
        sound.captureStateBinary (blob);
        return blob;
    }

    // Ends as soon as the load flag clears, and after 20 rounds of 10 ms, about 200 ms, at the
    // latest. It does not report a flag that stays set, so a test that depends on it checks the
    // flag itself.
    void deliverMessages()
    {
        for (int i = 0; i < 20 && sound.isStateLoadInProgress(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    OMBRIX::Testing::TreeOwner owner;
    RecordingParticipants participants;
    SoundState sound { owner.state, participants.everyPart() };
};

// Compares the complete list of steps, so a missing, additional or moved one fails. Twelve plain
// steps lead up to the seven staged ones, and the modulation routing comes last, once the chain it
// refers to has been rebuilt.
TEST_F (SoundStateTest, RestoreAsksTheOtherPartsInTheFixedOrderUnderOneLaneHold)
{
    // The blob holds 0.8 while the live sound is moved to 0.2, so reading 0.8 at the end can only
    // come from the restore.
    const auto blob = blobWithMaster (0.8f);
    setMaster (0.2f);

    // The open transaction keeps a lane hold of its own until its token is ended. That is why the
    // count is 1 before the restore and 1 again after it.
    const auto token = sound.beginStateTransaction (StateAuthority::OperationKind::presetLoad);
    ASSERT_TRUE (token.isGranted());
    EXPECT_EQ (participants.laneHolds, 1);

    participants.steps.clear();
    const auto restoresBefore = sound.getStateRestoreCount();
    ASSERT_TRUE (sound.restoreStateWithAuthority (blob.getData(), blob.getSize(), token));
    EXPECT_EQ (participants.laneHolds, 1) << "the pipeline's own hold is released when it returns";

    // Builds the text exactly as stageStep does, so the two can be compared as strings.
    const auto at = [] (const char* name, RestoreStage stage)
    { return juce::String (name) + "@" + restoreStageName (stage); };
    const std::vector<juce::String> expected {
        "reconcileOeqLaneParams",
        // The sound from before the restore, copied before anything changes so a failure can put it back.
        "captureFxModuleStates",
        "refreshOeqRouteLabels",
        "writeOscSampleState",
        "writeGeneratedWavetableState",
        "fadeOutSound", // another sound: the voices that sound go first
        "clearSamplePublications",
        "stopListeningToState",
        "applyDiverUrorState",
        "advanceForgeGenerationEpoch",
        "listenToState",
        "installLegacyFxChain", // the blob has neither lane parameters nor an FX chain
        at ("syncMsegsFromState", RestoreStage::msegSync),
        at ("syncForgeJsonFromState", RestoreStage::forgeSync),
        at ("syncMutateStateFromState", RestoreStage::awcSync),
        at ("restoreGeneratedWavetableAssignments", RestoreStage::generatedWtSync),
        at ("resolveWavetableSelectionsFromStableIds", RestoreStage::wtStableIdHydration),
        at ("restoreSampleAssets", RestoreStage::sampleSync),
        at ("rebuildFxChainFromState", RestoreStage::vavavovuzRebuild),
        "rebuildModulationRouting",
    };
    EXPECT_EQ (participants.steps, expected);
    EXPECT_EQ (participants.chainReleases, 1) << "a chain faded out for the restore plays again once it returns";

    EXPECT_FLOAT_EQ (master(), 0.8f);
    EXPECT_EQ (sound.getRestoreStage().stage, RestoreStage::success);
    EXPECT_EQ (sound.getStateRestoreCount(), restoresBefore + 1);
    // The restore has returned but its notifications still wait in the message loop. The flag
    // stays set until then so that they are not taken for edits.
    EXPECT_TRUE (sound.isStateLoadInProgress());

    sound.endStateTransaction (token);
    EXPECT_EQ (participants.laneHolds, 0);

    deliverMessages();
    EXPECT_FALSE (sound.isStateLoadInProgress()) << "the flag clears once the load's notifications are delivered";
}

// Refusing the clear makes the restore fail after the fade but before the tree is touched, so the
// live value has to be intact and only the samples need putting back.
TEST_F (SoundStateTest, ARestoreThatCannotClearTheSamplesLeavesTheLiveSound)
{
    const auto blob = blobWithMaster (0.8f);
    setMaster (0.2f);
    participants.samplesClear = false;

    const auto token = sound.beginStateTransaction (StateAuthority::OperationKind::presetLoad);
    // Cleared after the transaction has begun, so the count below covers the restore alone.
    participants.steps.clear();
    EXPECT_FALSE (sound.restoreStateWithAuthority (blob.getData(), blob.getSize(), token));
    sound.endStateTransaction (token);

    // The stage still names the point of failure, although the samples have been published again
    // since.
    EXPECT_EQ (sound.getRestoreStage().stage, RestoreStage::samplePublicationClear);
    EXPECT_FLOAT_EQ (master(), 0.2f);
    // Five steps prepare and copy the live sound, from reconcileOeqLaneParams to
    // writeGeneratedWavetableState. Then come fadeOutSound, clearSamplePublications and
    // restoreSampleAssets, which makes eight. A call to stopListeningToState would make nine and
    // show that the replacement had started.
    ASSERT_EQ (participants.steps.size(), 8u) << "the preparation, the copy of the live sound, the fade, the clear and its undoing";
    // The part from "@" on is cut off, so the test fixes which step comes last but not the stage
    // it reports.
    EXPECT_EQ (participants.steps.back().upToFirstOccurrenceOf ("@", false, false), "restoreSampleAssets")
        << "what was cleared is published again from the live tree";
    EXPECT_EQ (participants.laneHolds, 0);
    deliverMessages();
}

TEST_F (SoundStateTest, AHostBlobWithAnotherRootChangesNothing)
{
    setMaster (0.3f);
    juce::MemoryBlock blob;
    // The blob is properly wrapped by JUCE's own writer, so it is the root's name that gets it
    // refused and not a damaged container.
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("OTHER_ROOT"), blob);

    participants.steps.clear();
    const auto sessionBefore = sound.getSessionGeneration();
    sound.setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_EQ (sound.getRestoreStage().stage, RestoreStage::binaryStateConversion);
    // Not even the copy of the live sound is made, so the refusal comes ahead of the pipeline's
    // first step.
    EXPECT_TRUE (participants.steps.empty());
    EXPECT_EQ (sound.getSessionGeneration(), sessionBefore) << "a refused blob starts no operation";
    EXPECT_FLOAT_EQ (master(), 0.3f);
}

TEST_F (SoundStateTest, UndoRestoresTheStepThroughThePipelineAndRedoReturns)
{
    setMaster (0.25f);
    // Records the sound with MASTER at 0.25 before the edit to 0.75. Undo then has 0.25 to return
    // to, and the 0.75 sound moves to the redo stack.
    sound.getUndoHistory().pushCheckpoint();
    setMaster (0.75f);
    ASSERT_EQ (sound.getUndoHistory().getUndoStack().size(), 1u);

    sound.undo();
    EXPECT_FLOAT_EQ (master(), 0.25f);
    EXPECT_EQ (sound.getUndoHistory().getRedoStack().size(), 1u);
    // Lets the undo's own load finish before redo starts the next one.
    deliverMessages();

    sound.redo();
    EXPECT_FLOAT_EQ (master(), 0.75f);
    EXPECT_EQ (participants.laneHolds, 0);
    deliverMessages();
}
} // namespace

// For each staged step in turn, a host blob arrives while that step runs. The test checks that the
// half-restored sound is replaced by the earlier one, byte for byte, and that the host's blob
// follows once the transaction ends.
TEST_F (SoundStateTest, ARestoreStoppedAtAnyStagePutsTheSoundFromBeforeItBackWhole)
{
    // Listed in the order the pipeline runs them. Each pair gives the name the hook receives and
    // the stage it belongs to.
    const std::pair<const char*, RestoreStage> stages[] = {
        { "syncMsegsFromState", RestoreStage::msegSync },
        { "syncForgeJsonFromState", RestoreStage::forgeSync },
        { "syncMutateStateFromState", RestoreStage::awcSync },
        { "restoreGeneratedWavetableAssignments", RestoreStage::generatedWtSync },
        { "resolveWavetableSelectionsFromStableIds", RestoreStage::wtStableIdHydration },
        { "restoreSampleAssets", RestoreStage::sampleSync },
        { "rebuildFxChainFromState", RestoreStage::vavavovuzRebuild },
    };

    // One restore first, so the live tree holds what a restore fills in for this small layout.
    {
        const auto blob = blobWithMaster (0.1f);
        const auto token = sound.beginStateTransaction (StateAuthority::OperationKind::presetLoad);
        ASSERT_TRUE (sound.restoreStateWithAuthority (blob.getData(), blob.getSize(), token));
        sound.endStateTransaction (token);
        deliverMessages();
    }

    for (const auto& [step, stage] : stages)
    {
        SCOPED_TRACE (step);
        owner.state.state.setProperty ("uiPresetName", "Incoming", nullptr);
        const auto blob = blobWithMaster (0.8f);
        // Three values tell the three sounds apart: 0.8 is the preset being loaded, 0.5 the host's
        // blob and 0.2 the live sound that has to come back.
        const auto hostBlob = blobWithMaster (0.5f);
        setMaster (0.2f);
        owner.state.state.setProperty ("uiPresetName", "Live", nullptr);
        juce::MemoryBlock before;
        // Captured after the live value and name are set, as the reference for the comparison
        // after the failed restore.
        sound.captureStateBinary (before);

        // The host restores while the stage runs: the restore stops right after it.
        auto queued = false;
        participants.onStage = [&, stopAt = juce::String (step)] (const juce::String& name)
        {
            // std::exchange gives the old value and sets the flag, so the blob is queued once.
            // Without it, the hook would queue another when the same step runs again, as
            // rebuildFxChainFromState does while the old sound is put back.
            if (name == stopAt && ! std::exchange (queued, true))
                sound.setStateInformation (hostBlob.getData(), (int) hostBlob.getSize());
        };
        participants.steps.clear();
        const auto changesBefore = participants.changeMessages;
        const auto restoresBefore = sound.getStateRestoreCount();

        const auto token = sound.beginStateTransaction (StateAuthority::OperationKind::presetLoad);
        EXPECT_FALSE (sound.restoreStateWithAuthority (blob.getData(), blob.getSize(), token));
        // Without this, a hook that was never reached could pass unnoticed, since the checks below
        // would then concern a different failure.
        ASSERT_TRUE (queued);
        EXPECT_EQ (sound.getRestoreStage().stage, RestoreStage::stateAuthoritySuperseded);

        // Every engine is brought in line with the sound put back: the last stage runs for it too.
        EXPECT_EQ (participants.steps.back(), "rebuildModulationRouting");
        // When the restore stops at an earlier stage, only putting the old sound back rebuilds the
        // chain, which gives 1. When it stops at the rebuild itself, that step has already run
        // once for the incoming sound, which gives 2.
        EXPECT_EQ (std::count (participants.steps.begin(), participants.steps.end(),
                               juce::String ("rebuildFxChainFromState@") + restoreStageName (RestoreStage::vavavovuzRebuild)),
                   stage == RestoreStage::vavavovuzRebuild ? 2 : 1);

        EXPECT_FLOAT_EQ (master(), 0.2f);
        EXPECT_EQ (owner.state.state.getProperty ("uiPresetName").toString(), "Live");
        // A marker the incoming load may have written must not survive in the tree that is put
        // back.
        EXPECT_FALSE (owner.state.state.hasProperty ("__r22_loaded_had_lane_params"));
        juce::MemoryBlock after;
        sound.captureStateBinary (after);
        EXPECT_EQ (after, before) << "the tree is the one from before";
        EXPECT_GT (participants.changeMessages, changesBefore) << "the displays are told";
        // The overtaken restore counts once even though it returned false. The host's blob is not
        // in this count yet, because it waits for the token to be ended.
        EXPECT_EQ (sound.getStateRestoreCount(), restoresBefore + 1);

        // Ending the transaction runs the queued host restore within this call, so its result can
        // be checked straight afterwards. The hook is still installed then, but its flag is
        // already set.
        sound.endStateTransaction (token);
        // The hook refers to variables of this round of the loop, so it is removed before they go
        // out of scope.
        participants.onStage = nullptr;
        EXPECT_FLOAT_EQ (master(), 0.5f) << "the host's blob is restored next";
        EXPECT_EQ (participants.laneHolds, 0);
        deliverMessages();
    }
}

TEST_F (SoundStateTest, ARestoreOvertakenByAHostBlobPutsTheOldSoundBackAndTheNewOneArrivesWhole)
{
    // Both blobs are made before the live value is set, because making one moves MASTER.
    const auto hostBlob = blobWithMaster (0.5f);
    const auto presetBlob = blobWithMaster (0.8f);
    setMaster (0.2f);

    auto queued = false;
    participants.onStage = [&] (const juce::String& name)
    {
        // The host restores while the preset's envelope shapes are being synchronised.
        if (name == "syncMsegsFromState" && ! std::exchange (queued, true))
            sound.setStateInformation (hostBlob.getData(), (int) hostBlob.getSize());
    };

    const auto token = sound.beginStateTransaction (StateAuthority::OperationKind::presetLoad);
    participants.steps.clear();
    EXPECT_FALSE (sound.restoreStateWithAuthority (presetBlob.getData(), presetBlob.getSize(), token));
    ASSERT_TRUE (queued);
    EXPECT_EQ (sound.getRestoreStage().stage, RestoreStage::stateAuthoritySuperseded);
    EXPECT_FLOAT_EQ (master(), 0.2f) << "the overtaken load put the sound from before it back";

    // Forgets the steps of the overtaken load and of putting the old sound back, so the last step
    // checked below belongs to the host's restore.
    participants.steps.clear();
    sound.endStateTransaction (token);
    EXPECT_FLOAT_EQ (master(), 0.5f) << "the host's blob is restored next";
    EXPECT_EQ (participants.steps.back(), "rebuildModulationRouting") << "and completely";
    EXPECT_EQ (participants.laneHolds, 0);
    deliverMessages();
}

// Counts the callback in three situations: a preview that ends undisturbed, one overtaken by a
// host blob, and a host restore with no transaction open.
TEST_F (SoundStateTest, AHostRestoreTellsTheKeeperOfTheIntentPreviewToDropIt)
{
    auto discards = 0;
    sound.onIntentPreviewDiscarded = [&discards]
    { ++discards; };

    const auto hostBlob = blobWithMaster (0.4f);

    // An operation that replaces nothing from the host keeps the preview.
    auto token = sound.beginStateTransaction (StateAuthority::OperationKind::intentCandidatePreview);
    // An ordinary parameter change inside the transaction must not count as a replacement of the
    // sound.
    setMaster (0.6f);
    sound.endStateTransaction (token);
    EXPECT_EQ (discards, 0);

    // A host blob queued during it, restored when it ends, replaces the sound the preview was based on.
    token = sound.beginStateTransaction (StateAuthority::OperationKind::intentCandidatePreview);
    // With a transaction open the blob is only queued. The token is superseded at once, while
    // MASTER changes when the token is ended.
    sound.setStateInformation (hostBlob.getData(), (int) hostBlob.getSize());
    EXPECT_TRUE (sound.isStateTokenSuperseded (token));
    sound.endStateTransaction (token);
    EXPECT_EQ (discards, 1);
    EXPECT_FLOAT_EQ (master(), 0.4f);
    deliverMessages();

    // So does a host restore of its own.
    sound.setStateInformation (hostBlob.getData(), (int) hostBlob.getSize());
    // No transaction is open here, so the restore and its callback happen inside the call and the
    // count goes from 1 to 2.
    EXPECT_EQ (discards, 2);
    deliverMessages();

    // The last restore runs with no callback installed, which has to work as well.
    sound.onIntentPreviewDiscarded = nullptr;
    sound.setStateInformation (hostBlob.getData(), (int) hostBlob.getSize());
    deliverMessages();
}

TEST_F (SoundStateTest, AChangeThatNeverSettlesRefreshesTheHostSnapshotOncePerSecond)
{
    // The snapshot clock reads this variable by reference, so the test moves time by assigning to
    // it and does not have to wait.
    double nowMs = 50000.0;
    sound.openHostExchange();
    sound.setHostSnapshotClock ([&nowMs]
                                { return nowMs; });

    // A change that settles is in the snapshot two ticks later, whatever the clock.
    sound.markHostStateChanged();
    // Two ticks with no mark between them are what counts as settled. The clock does not move
    // here, so the interval cannot be the cause of this refresh.
    sound.keepHostSnapshotFresh();
    sound.keepHostSnapshotFresh();
    ASSERT_FALSE (sound.isHostSnapshotStale());

    // A drag held from there marks the state before every tick. Times after that settled refresh: an
    // interval counted in seconds refreshes at 1 ms, one a step long refreshes only past 1000 ms; each
    // refresh starts the next second.
    const struct
    {
        // Milliseconds since the settled refresh, not since the previous tick.
        double atMs;
        // Whether the tick is expected to bring the snapshot up to date, which is the opposite of
        // being stale afterwards.
        bool refreshed;
    } ticks[] = { { 1.0, false }, { 16.0, false }, { 999.0, false }, { 1000.0, true }, { 1016.0, false }, { 1999.0, false }, { 2000.0, true } };

    const auto settledAt = nowMs;

    for (const auto& tick : ticks)
    {
        // Marking before each tick keeps the change from settling, so only the elapsed second can
        // cause a refresh. At 999 ms the snapshot stays stale and at 1000 ms it is renewed. At
        // 1999 ms just 999 ms have passed since then, so the next refresh comes at 2000 ms.
        sound.markHostStateChanged();
        nowMs = settledAt + tick.atMs;
        sound.keepHostSnapshotFresh();
        EXPECT_EQ (sound.isHostSnapshotStale(), ! tick.refreshed) << tick.atMs << " ms after the settled refresh";
    }

    // Closed while the variable the clock refers to still exists.
    sound.closeHostExchange();
}
