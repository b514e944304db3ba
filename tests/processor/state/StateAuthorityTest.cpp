// The state authority on its own, with a recording owner and MIDI learn gate:
// one operation at a time, the pre-operation snapshot, host blobs queued from
// the owner thread (the newest wins and supersedes), nesting, refusal, and the
// MIDI learn bracket.
#include <gtest/gtest.h>

#include "processor/state/StateAuthority.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
using Kind = StateAuthority::OperationKind;

// The size counts the text's UTF-8 bytes without a terminator, so "initial" becomes 7 bytes and
// two blobs compare equal exactly when their texts do.
juce::MemoryBlock blobOf (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

// Stands in for MIDI learn by counting calls. writers and audioSuspended are balances that must
// return to 0 once operations have ended; the other counters only grow, so tests compare them with
// running totals. The counters are atomic because the authority is also entered from a second
// thread.
struct RecordingGate : StateAuthority::MidiLearnGate
{
    void enterStateOperation (bool changesState) override
    {
        ++writers;
        audioSuspended += changesState ? 1 : 0;
    }
    // Raises the suspension balance without adding a writer: an operation that entered as
    // unchanging can become a changing one midway, and its leave must then pass countedAsChange as
    // true to bring the balance back to 0.
    void markStateChanging() override { ++audioSuspended; }
    void leaveStateOperation (bool countedAsChange) override
    {
        audioSuspended -= countedAsChange ? 1 : 0;
        --writers;
    }
    bool isApplyingValuesOnThisThread() const override { return applying; }
    void waitForReaders() override { ++readerWaits; }
    void endPendingGestures() override { ++gestureEnds; }
    // Storing a ValueTree shares its data rather than copying it, so a later edit through another
    // handle to the same tree would show up in this list.
    void restoreFromTree (const juce::ValueTree& map) override { restoredMaps.push_back (map); }
    void dropInFlightValues() override { ++drops; }

    std::atomic<int> writers { 0 }, audioSuspended { 0 }, readerWaits { 0 }, gestureEnds { 0 }, drops { 0 };
    bool applying = false;
    std::vector<juce::ValueTree> restoredMaps;
};

// The live "state" is a text; serialising gives it, restoring a blob sets it.
struct RecordingOwner : StateAuthority::Owner
{
    // Reads live at the moment of the call, so the text found in a snapshot tells when the
    // authority took it.
    void serializeState (juce::MemoryBlock& destination) override { destination = blobOf (live); }

    bool restoreCanonicalState (const void* data, size_t size, const StateAuthorityToken& token) override
    {
        // The blob carries no terminator, so the length has to come from size.
        live = juce::String::fromUTF8 (static_cast<const char*> (data), (int) size);
        restored.add (live);
        restoreTokens.push_back (token.id);
        return true;
    }

    void discardIntentPreview() override { ++previewDiscards; }
    // Looks at withGate on every call, which lets a test switch the gate off after the fixture has
    // already built the authority.
    StateAuthority::MidiLearnGate* getMidiLearnGate() noexcept override { return withGate ? &gate : nullptr; }

    juce::String live { "initial" };
    juce::StringArray restored;
    std::vector<std::uint64_t> restoreTokens;
    int previewDiscards = 0;
    bool withGate = true;
    RecordingGate gate;
};

class StateAuthorityTest : public ::testing::Test
{
protected:
    // Must be declared before authority, which is constructed from it: members are built in this
    // order and destroyed in reverse, so the owner outlives the authority.
    RecordingOwner owner;
    StateAuthority authority { owner };
};
} // namespace

TEST_F (StateAuthorityTest, GrantsTokensAndTakesTheSnapshotBeforeTheOperation)
{
    const auto first = authority.begin (Kind::presetLoad);
    ASSERT_TRUE (first.isGranted());
    EXPECT_FALSE (first.nested);
    EXPECT_TRUE (authority.isTokenCurrent (first));
    EXPECT_FALSE (authority.isTokenSuperseded (first));

    // The operation changes the live state; a save from its own thread still sees the state before it.
    owner.live = "loaded preset";
    juce::MemoryBlock snapshot;
    // Two ways to the same snapshot: this one identifies the caller by its thread, readSnapshot by
    // the token it is given. Both must yield the text from before begin.
    ASSERT_TRUE (authority.tryReadSnapshotForCurrentThread (snapshot));
    EXPECT_EQ (snapshot, blobOf ("initial"));
    ASSERT_TRUE (authority.readSnapshot (first, snapshot));
    EXPECT_EQ (snapshot, blobOf ("initial"));

    authority.end (first);
    EXPECT_FALSE (authority.isBusy());
    EXPECT_FALSE (authority.holds (first));
    EXPECT_TRUE (authority.isTokenSuperseded (first)) << "an ended token no longer holds anything";
    EXPECT_FALSE (authority.tryReadSnapshotForCurrentThread (snapshot)) << "no operation, no snapshot";

    const auto second = authority.begin (Kind::save);
    EXPECT_GT (second.id, first.id);
    authority.end (second);
}

TEST_F (StateAuthorityTest, TheOwnerThreadJoinsOnlyANestedIntentStepAndIsRefusedOtherwise)
{
    const auto preview = authority.begin (Kind::intentCandidatePreview);
    // The nested grant shares the preview's id and differs by its nested flag, which is how end
    // can tell that the outer operation must go on.
    const auto nested = authority.begin (Kind::intentNestedStep);
    EXPECT_EQ (nested.id, preview.id);
    EXPECT_TRUE (nested.nested);

    authority.end (nested);
    EXPECT_TRUE (authority.isTokenCurrent (preview)) << "ending a nested token changes nothing";

    // These calls come from the thread that already holds the preview, so they have to be refused
    // at once: waiting would never finish, as the same thread has to end the preview.
    for (const auto kind : { Kind::save, Kind::presetLoad, Kind::intentCandidatePreview, Kind::undo,
                             Kind::intentFullPresetPreview, Kind::intentFullPresetRestore })
        EXPECT_FALSE (authority.begin (kind).isGranted()) << (int) kind;

    authority.end (preview);

    // The whole-preset intent steps restore through the pipeline themselves: nothing nests in them.
    for (const auto outer : { Kind::presetLoad, Kind::intentFullPresetPreview, Kind::intentFullPresetRestore })
    {
        const auto token = authority.begin (outer);
        ASSERT_TRUE (token.isGranted());
        EXPECT_FALSE (authority.begin (Kind::intentNestedStep).isGranted()) << "a nested step joins only a candidate preview";
        authority.end (token);
    }

    // Zero balances show that the nested step and the refused calls left nothing counted in the
    // gate.
    EXPECT_EQ (owner.gate.writers.load(), 0);
    EXPECT_EQ (owner.gate.audioSuspended.load(), 0);
}

TEST_F (StateAuthorityTest, TheNewestQueuedHostBlobIsRestoredAfterTheOperationAndSupersedesIt)
{
    const auto token = authority.begin (Kind::presetLoad);
    // Refused even on the owner's thread, because there are no bytes to restore.
    EXPECT_FALSE (authority.tryQueueHostBlob (nullptr, 0));

    const auto older = blobOf ("host state 1");
    const auto newer = blobOf ("host state 2");
    ASSERT_TRUE (authority.tryQueueHostBlob (older.getData(), older.getSize()));
    ASSERT_TRUE (authority.tryQueueHostBlob (newer.getData(), newer.getSize()));

    EXPECT_FALSE (authority.isTokenCurrent (token));
    EXPECT_TRUE (authority.isTokenSuperseded (token));
    EXPECT_TRUE (owner.restored.isEmpty()) << "nothing is restored inside the operation";

    // This text is overwritten when end restores the queued blob, so live finishes as "host state
    // 2".
    owner.live = "the preset load's own work";
    authority.end (token);

    // A single entry proves that "host state 1" was dropped, not restored first and then replaced.
    EXPECT_EQ (owner.restored, juce::StringArray ("host state 2"));
    ASSERT_EQ (owner.restoreTokens.size(), 1u);
    EXPECT_EQ (owner.restoreTokens[0], token.id) << "the queued blob is restored under the same token";
    EXPECT_EQ (owner.live, "host state 2");
    EXPECT_EQ (owner.previewDiscards, 1) << "a host restore drops an intent preview";
    EXPECT_FALSE (authority.isBusy());
}

TEST_F (StateAuthorityTest, ABlobQueuedDuringARestoreSupersedesItByGeneration)
{
    const auto token = authority.begin (Kind::hostRestore);
    ASSERT_TRUE (authority.markRestoreStarted (token, 0));
    EXPECT_FALSE (authority.isTokenSuperseded (token));

    const auto blob = blobOf ("newer");
    // Queued while the restore is marked as running: the token is superseded at once, but the blob
    // itself reaches the owner only through end.
    authority.tryQueueHostBlob (blob.getData(), blob.getSize());
    EXPECT_TRUE (authority.isTokenSuperseded (token));

    authority.markRestoreFinished (token);
    authority.end (token);
    EXPECT_EQ (owner.live, "newer");

    EXPECT_FALSE (authority.markRestoreStarted (token, 0)) << "an ended token cannot start a restore";
}

TEST_F (StateAuthorityTest, AnotherThreadWaitsForTheOperationAndThenRunsItsOwn)
{
    const auto token = authority.begin (Kind::presetLoad);
    std::atomic<bool> granted { false };
    juce::MemoryBlock seen;

    std::thread host ([&]
                      {
                          // A save from another thread is not the owner's: it waits, then sees the state after.
                          juce::MemoryBlock ignored;
                          EXPECT_FALSE (authority.tryReadSnapshotForCurrentThread (ignored));
                          // Refused because this thread neither holds the operation nor is
                          // applying MIDI learn values. If "x" had been queued, the final text
                          // would be "x" instead of "after the load".
                          EXPECT_FALSE (authority.tryQueueHostBlob ("x", 1));
                          // Blocks here until the main thread ends its token, so the snapshot
                          // belonging to this save is taken after that.
                          const auto save = authority.begin (Kind::save);
                          granted = save.isGranted();
                          authority.readSnapshot (save, seen);
                          authority.end (save); });

    // Gives the other thread time to reach its begin. A slow start cannot fail the next check,
    // since granted stays false until the token is ended.
    juce::Thread::sleep (50);
    EXPECT_FALSE (granted.load()) << "the other thread waits while the operation runs";
    // Written before end, while the other thread cannot yet be granted, so its snapshot is sure to
    // contain this text.
    owner.live = "after the load";
    authority.end (token);
    // The join also makes it safe to read seen, a plain block filled by the other thread.
    host.join();

    EXPECT_TRUE (granted.load());
    EXPECT_EQ (seen, blobOf ("after the load"));
}

TEST_F (StateAuthorityTest, MidiLearnIsPausedAroundOperationsAndGetsTheRestoredMap)
{
    auto& gate = owner.gate;

    const auto save = authority.begin (Kind::save);
    EXPECT_EQ (gate.writers.load(), 1);
    EXPECT_EQ (gate.audioSuspended.load(), 0) << "a save does not stop the controller scan";
    EXPECT_EQ (gate.readerWaits.load(), 1);
    authority.end (save);
    EXPECT_EQ (gate.gestureEnds.load(), 0);
    // Neither count can be negative, so a sum of 0 means both are 0.
    EXPECT_EQ (gate.drops.load() + (int) gate.restoredMaps.size(), 0) << "a save applies no map";

    // A restore without a map keeps the bindings and drops only the values in flight.
    auto restore = authority.begin (Kind::hostRestore);
    EXPECT_EQ (gate.audioSuspended.load(), 1);
    authority.end (restore);
    EXPECT_EQ (gate.drops.load(), 1);
    EXPECT_TRUE (gate.restoredMaps.empty());
    EXPECT_GE (gate.gestureEnds.load(), 2) << "gestures are ended when it begins and when it ends";

    // One with a map replaces the bindings at its end.
    restore = authority.begin (Kind::hostRestore);
    juce::ValueTree map ("MidiLearnMap");
    map.setProperty ("version", 1, nullptr);
    authority.stashMidiLearnMap (restore, true, map);
    // Changes the caller's tree after the stash. Had the authority kept just a handle to the
    // shared data, the gate would receive 99 instead of 1.
    map.setProperty ("version", 99, nullptr);
    EXPECT_TRUE (gate.restoredMaps.empty());
    authority.end (restore);
    ASSERT_EQ (gate.restoredMaps.size(), 1u);
    EXPECT_EQ ((int) gate.restoredMaps[0].getProperty ("version"), 1) << "the authority keeps its own copy";

    // A save that ends up restoring a queued blob counts as a state change from then on.
    const auto saving = authority.begin (Kind::save);
    // The length is that of the text alone: 6 bytes, without the literal's terminator.
    authority.tryQueueHostBlob ("queued", 6);
    authority.end (saving);
    EXPECT_EQ (owner.live, "queued");
    // The total was 1 after the restore without a map, and the one with a map added nothing; the
    // queued blob brings no map, so it adds the second.
    EXPECT_EQ (gate.drops.load(), 2);

    EXPECT_EQ (gate.writers.load(), 0);
    // The last save entered without suspending the scan, so a 0 here needs its later switch to a
    // state change to be counted once and undone once.
    EXPECT_EQ (gate.audioSuspended.load(), 0);
}

TEST_F (StateAuthorityTest, InsideMidiLearnValueApplicationTheCallerNeitherWaitsNorBlocks)
{
    const auto token = authority.begin (Kind::presetLoad);

    std::thread learn ([&]
                       {
                           // A parameter write of MIDI learn's, on another thread, re-enters like the owner.
                           owner.gate.applying = true;
                           juce::MemoryBlock snapshot;
                           // Granted through the gate's applying flag, although this thread did
                           // not begin the operation; without the flag both calls would return
                           // false.
                           EXPECT_TRUE (authority.tryReadSnapshotForCurrentThread (snapshot));
                           EXPECT_TRUE (authority.tryQueueHostBlob ("from a controller", 17));
                           owner.gate.applying = false; });
    // Joined before end, so the blob is certainly in the queue when end looks for one.
    learn.join();

    authority.end (token);
    EXPECT_EQ (owner.live, "from a controller");
}

TEST_F (StateAuthorityTest, WorksWithoutMidiLearn)
{
    owner.withGate = false;
    const auto token = authority.begin (Kind::undo);
    ASSERT_TRUE (token.isGranted());
    authority.tryQueueHostBlob ("b", 1);
    authority.end (token);
    EXPECT_EQ (owner.live, "b");
    // The gate object still exists in the owner, but with nullptr handed out it is never entered,
    // and queueing and restoring work all the same.
    EXPECT_EQ (owner.gate.writers.load(), 0);
}
