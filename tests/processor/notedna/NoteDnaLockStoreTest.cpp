// The Note DNA lock store on its own, over a tree of the instrument's layout: what it holds before and after it
// is attached, how an edit reaches the undo hooks and the audio thread's table, and how clearing every lock
// reports itself and raises the revision that single edits leave.
#include <gtest/gtest.h>

#include "processor/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/notedna/NoteDnaLockStore.h"
#include "support/SilentProcessor.h"

#include <vector>

using namespace OMBRIX::Processor;

namespace
{
// A target id as setLock takes it, used below with mode 1, the absolute one.
constexpr int kOsc1Level = 3;

// The tree refers to the processor and the store is attached to the tree, so the members stand in
// that order and are destroyed in reverse.
struct NoteDnaLockStoreOnItsOwn : ::testing::Test
{
    NoteDnaLockStore::Hooks hooks()
    {
        // Each undo or change callback appends a word to calls, so a test can check their order as
        // well as their presence. The lambdas capture the fixture itself.
        NoteDnaLockStore::Hooks recording;
        recording.beginUndoTransaction = [this] (const juce::String& name)
        { calls.push_back ("begin " + name); };
        recording.endUndoTransaction = [this]
        { calls.push_back ("end"); };
        recording.discardUndoTransaction = [this]
        { calls.push_back ("discard"); };
        recording.locksChanged = [this]
        { calls.push_back ("changed"); };
        // The two queries answer false for every argument and record nothing, so calls holds undo
        // and change events alone.
        recording.dnaFluxActive = [] (int)
        { return false; };
        recording.msegShapePresent = [] (int)
        { return false; };
        return recording;
    }

    // Reads the published table, not the tree, and does so without a null check; assert that a
    // publication exists before calling it.
    int lockCount (int note) { return store.getPublicationPool().getCurrent()->table.notes[(size_t) note].count; }

    OMBRIX::Testing::SilentProcessor processor { "NoteDnaLockStoreTest" };
    juce::AudioProcessorValueTreeState tree { processor, nullptr, "PARAMS_V2", TarnwickAudioProcessor::createParameterLayout() };
    NoteDnaLockStore store;
    std::vector<juce::String> calls;
};
} // namespace

TEST_F (NoteDnaLockStoreOnItsOwn, BeforeItIsAttachedItHasNoControllerAndClearsNothing)
{
    EXPECT_FALSE (store.hasController());
    EXPECT_EQ (store.getLockRevision(), 1u);

    juce::String error;
    EXPECT_FALSE (store.clearAllLocks (&error));
    EXPECT_EQ (store.getLockRevision(), 1u) << "nothing was replaced";
}

TEST_F (NoteDnaLockStoreOnItsOwn, AnEditIsOneUndoStepThatReachesTheAudioTableAndClearingEveryLockRaisesTheRevision)
{
    store.attach (tree, hooks());
    ASSERT_TRUE (store.hasController());
    ASSERT_NE (store.getPublicationPool().getCurrent(), nullptr) << "attaching publishes the tree's locks";
    EXPECT_EQ (lockCount (60), 0);

    ASSERT_TRUE (store.getController().setLock (60, kOsc1Level, 1, 0.0f));
    ASSERT_GE (calls.size(), 3u);
    EXPECT_TRUE (calls.front().startsWith ("begin ")) << calls.front();
    EXPECT_EQ (calls.back(), "end");
    // The front is a begin and the back is an end, so a "changed" found anywhere lies between
    // them, inside the transaction.
    EXPECT_NE (std::find (calls.begin(), calls.end(), "changed"), calls.end());
    EXPECT_EQ (lockCount (60), 1);
    EXPECT_EQ (store.getLockRevision(), 1u) << "a single edit leaves the revision";

    calls.clear();
    ASSERT_TRUE (store.clearAllLocks (nullptr));
    // Comparing the whole vector also rules out a second "changed" and any discard.
    EXPECT_EQ (calls, std::vector<juce::String> { "changed" }) << "cleared without an undo step of its own";
    EXPECT_EQ (lockCount (60), 0);
    EXPECT_EQ (store.getLockRevision(), 2u);

    // Marking a replacement raises the revision by one, with no lock edited.
    store.markLockStoreReplaced();
    EXPECT_EQ (store.getLockRevision(), 3u);
}
