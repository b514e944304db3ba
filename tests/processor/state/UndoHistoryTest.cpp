// The undo history on a stand-in state (a counter turned into a blob): the
// deferred gesture commit and its timer, the 50-step limit, transactions,
// checkpoints, the suspension while a restore, an undo or an intent
// transaction runs, and what an undo settles before it looks at the stacks.
#include <gtest/gtest.h>

#include "processor/state/HostStateBlob.h"
#include "processor/state/UndoHistory.h"

#include <memory>

using namespace OMBRIX::Processor;

namespace
{
// Runs the message loop until done() holds or the time runs out.
template <typename Condition>
void runMessageLoopUntil (Condition done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    // The condition is tested before the clock, so a wait whose condition already holds returns
    // without dispatching anything. Otherwise each pass dispatches messages for about 10 ms.
    // Sleeping here instead would hold up the message thread, and the deferred commit's timer
    // could not fire.
    while (! done() && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
}

// For checks that something does not happen: the condition never holds, so the loop runs for its
// full time. With a delay of 150 ms that is 450 ms, enough for a timer that is still running to
// fire before the test looks.
void waitLongerThanTheDelay()
{
    runMessageLoopUntil ([]
                         { return false; },
                         3 * UndoHistory::kDeferredCommitDelayMs);
}

// Equal numbers give equal bytes and so equal snapshots, which is how the tests stage a state that
// has not changed. 7 becomes the seven bytes "state 7"; the byte count leaves out the terminating
// null.
UndoSnapshot snapshotOf (int value)
{
    const auto text = "state " + juce::String (value);
    return UndoSnapshot::of (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
}

// Reads back what snapshotOf() wrote. Bytes without the prefix, an empty snapshot among them, read
// as 0, the same as state 0, so a test about emptiness has to look at the stack's size as well.
int valueOf (const UndoSnapshot& snapshot)
{
    return snapshot.data.toString().fromFirstOccurrenceOf ("state ", false, false).getIntValue();
}

// The owner's side: a state that is one number, a state-load flag and a count of change messages.
struct Owner
{
    int state = 0;
    bool loading = false;
    int changes = 0;
    // Counts the calls of the capture hook, so that a test can tell a state that was never read
    // from one that was read and thrown away.
    int captures = 0;

    // The lambdas hold this object's address, so an Owner must stay where it is and outlive the
    // history. The tests declare the owner first, and the history is then destroyed before it.
    UndoHistory::Hooks hooks()
    {
        UndoHistory::Hooks recording;
        recording.capture = [this]
        {
            ++captures;
            return snapshotOf (state);
        };
        // Asked afresh at each call, so a test can switch the flag while a gesture or a
        // transaction is open.
        recording.isStateLoadInProgress = [this]
        { return loading; };
        recording.onStepsChanged = [this]
        { ++changes; };
        return recording;
    }
};

// Oldest step first: the back of a stack is the step that comes off next.
std::vector<int> valuesOf (const std::vector<UndoSnapshot>& stack)
{
    std::vector<int> values;
    for (const auto& entry : stack)
        values.push_back (valueOf (entry));
    return values;
}
} // namespace

TEST (UndoHistory, SnapshotsAreToldApartByTheMd5OfTheirBytes)
{
    const auto abc = UndoSnapshot::of (juce::MemoryBlock ("abc", 3));
    // The well-known MD5 test value for these three bytes, so the hash is checked against
    // something other than the code's own output.
    EXPECT_EQ (abc.md5Hex, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ (abc.size, 3u);
    EXPECT_TRUE (UndoSnapshot::of ({}).isEmpty());
    EXPECT_TRUE (snapshotOf (4).equals (snapshotOf (4)));
    EXPECT_FALSE (snapshotOf (4).equals (snapshotOf (5)));
}

TEST (UndoHistory, AGestureRecordsItsBaselineAfterTheDelayOnlyWhenTheStateChanged)
{
    Owner owner;
    UndoHistory history (owner.hooks());

    // A drag that ends where it began.
    history.gestureStarted();
    owner.state = 3;
    // The history hears nothing of these writes, since its view of the state is the capture hook.
    // The detour over 3 leaves no trace, and the baseline 0 is compared with 0.
    owner.state = 0;
    history.scheduleDeferredCommit();
    waitLongerThanTheDelay();
    EXPECT_TRUE (history.getUndoStack().empty());
    EXPECT_FALSE (history.isCommitPending());

    // A drag that moves the state: nothing until the delay has passed.
    history.gestureStarted();
    owner.state = 7;
    history.scheduleDeferredCommit();
    EXPECT_TRUE (history.isCommitPending());
    EXPECT_TRUE (history.getUndoStack().empty());
    // The 5000 ms are an upper bound for a slow machine; the wait ends as soon as the step
    // appears.
    runMessageLoopUntil ([&]
                         { return ! history.getUndoStack().empty(); },
                         5000);
    // The step holds the state from before the drag, 0, and not the 7 it ended on, because an undo
    // has to go back there.
    EXPECT_EQ (valuesOf (history.getUndoStack()), std::vector<int> { 0 });
    // The count runs from the start of the test, so a single message also shows that the unchanged
    // drag sent none.
    EXPECT_EQ (owner.changes, 1);

    // A gesture end without a start schedules nothing.
    const auto generation = history.getCommitGeneration();
    // The commit above used up the baseline, so there is nothing to compare a later state with. An
    // unchanged generation shows that the call did not even replace an earlier schedule.
    history.scheduleDeferredCommit();
    EXPECT_EQ (history.getCommitGeneration(), generation);
    EXPECT_FALSE (history.isCommitPending());
}

TEST (UndoHistory, OverlappingGesturesShareOneStepAndADragSoonAfterAnotherCommitsItAtOnce)
{
    Owner owner;
    UndoHistory history (owner.hooks());

    // Two knobs held together: the first start's baseline, one step.
    history.gestureStarted();
    owner.state = 1;
    history.gestureStarted();
    owner.state = 2;
    history.scheduleDeferredCommit();
    // Two ends for two starts, still one commit. The second start, at state 1, must not replace
    // the baseline 0; otherwise the stack would hold 1, and an undo would take back half of the
    // movement.
    history.scheduleDeferredCommit();
    waitLongerThanTheDelay();
    EXPECT_EQ (valuesOf (history.getUndoStack()), std::vector<int> { 0 });

    // Two drags 100 ms apart: the second start commits the first drag's step at once.
    history.gestureStarted();
    owner.state = 3;
    history.scheduleDeferredCommit();
    runMessageLoopUntil ([]
                         { return false; },
                         100);
    // After 100 of the 150 ms the first drag's commit is still waiting. It has to be made before
    // the new baseline is taken, or both drags would melt into one step. The first drag began at
    // 2, so 2 is added, and 3 becomes the new baseline.
    history.gestureStarted();
    EXPECT_EQ (valuesOf (history.getUndoStack()), (std::vector<int> { 0, 2 }));
    owner.state = 4;
    history.scheduleDeferredCommit();
    runMessageLoopUntil ([&]
                         { return history.getUndoStack().size() == 3; },
                         5000);
    EXPECT_EQ (valuesOf (history.getUndoStack()), (std::vector<int> { 0, 2, 3 }));
}

TEST (UndoHistory, ACancelledOrOrphanedCommitNeverRuns)
{
    Owner owner;
    {
        // The inner scope ends the history's life before the last wait, while the owner lives on
        // to count a message that comes too late.
        UndoHistory history (owner.hooks());
        history.gestureStarted();
        owner.state = 1;
        history.scheduleDeferredCommit();
        history.cancelPendingCommit();
        EXPECT_FALSE (history.isCommitPending());
        // The schedule raised the generation from 0 to 1 and the cancel from 1 to 2.
        EXPECT_EQ (history.getCommitGeneration(), 2) << "a cancel raises the generation, so no schedule matches";

        waitLongerThanTheDelay();
        EXPECT_TRUE (history.getUndoStack().empty());

        // Still scheduled when the history goes.
        history.gestureStarted();
        owner.state = 2;
        history.scheduleDeferredCommit();
    }

    waitLongerThanTheDelay();
    // Covers both commits, the cancelled one and the one whose history is gone: had either run,
    // the changed state would have produced a step and a message.
    EXPECT_EQ (owner.changes, 0);
}

TEST (UndoHistory, KeepsTheNewestFiftyStepsAndANewStepEmptiesTheRedoStack)
{
    Owner owner;
    UndoHistory history (owner.hooks());

    // One push more than the limit, with a different value each time because repeats are skipped.
    // Step 1 falls off the front, and 2 to 51 stay.
    for (int i = 1; i <= 51; ++i)
        history.pushSnapshot (snapshotOf (i));

    ASSERT_EQ ((int) history.getUndoStack().size(), UndoHistory::kMaxUndoSteps);
    EXPECT_EQ (valueOf (history.getUndoStack().front()), 2);
    EXPECT_EQ (valueOf (history.getUndoStack().back()), 51);

    // An undo moves the newest step to the redo stack; a redo past 50 trims the oldest again.
    owner.state = 52;
    // The flag is true for an undo and false for a redo, and the snapshot is the state being left.
    // The undo takes 51 off, leaving 49 steps, and puts 52 on the redo stack; the redo reverses
    // this and brings the undo stack back to 50.
    history.completeStep (true, snapshotOf (52));
    EXPECT_EQ (valuesOf (history.getRedoStack()), std::vector<int> { 52 });
    history.completeStep (false, snapshotOf (51));
    EXPECT_EQ ((int) history.getUndoStack().size(), UndoHistory::kMaxUndoSteps);
    EXPECT_TRUE (history.getRedoStack().empty());

    history.completeStep (true, snapshotOf (52));
    ASSERT_FALSE (history.getRedoStack().empty());
    // The checkpoint captures owner.state, set to 52 above. After the second undo the newest step
    // is 50, so the checkpoint is no repeat and is really pushed.
    history.pushCheckpoint();
    EXPECT_TRUE (history.getRedoStack().empty()) << "a new step empties the redo stack";
}

TEST (UndoHistory, CheckpointsAndEarlierSnapshotsSkipRepeatsAndEmptiness)
{
    Owner owner;
    UndoHistory history (owner.hooks());

    history.pushCheckpoint();
    // Captures 0 again, which equals the newest step, so it is skipped.
    history.pushCheckpoint();
    EXPECT_EQ (valuesOf (history.getUndoStack()), std::vector<int> { 0 });

    history.pushSnapshot ({});
    history.pushSnapshot (snapshotOf (0));
    // The size is compared and not the values, because an empty snapshot would read as 0 too.
    EXPECT_EQ (history.getUndoStack().size(), 1u);
}

TEST (UndoHistory, ALoadBaselineCommitsAPendingGestureAndDropsAnOpenOne)
{
    Owner owner;
    UndoHistory history (owner.hooks());

    history.gestureStarted();
    owner.state = 5;
    history.scheduleDeferredCommit();
    // This start commits the first gesture, with its baseline 0, and opens a second one whose
    // baseline is 5.
    history.gestureStarted();
    owner.state = 6;

    // Returns the state as it stands, 6, for the caller to record around its load. The open
    // gesture is dropped and not committed, or its baseline 5 would be a second step.
    const auto baseline = history.takeBaselineForLoad();
    EXPECT_EQ (valueOf (baseline), 6);
    EXPECT_EQ (valuesOf (history.getUndoStack()), std::vector<int> { 0 });
    EXPECT_FALSE (history.isGestureOpen());

    // The open gesture's end after the load records nothing.
    history.scheduleDeferredCommit();
    waitLongerThanTheDelay();
    EXPECT_EQ (history.getUndoStack().size(), 1u);
}

TEST (UndoHistory, NestedTransactionsRecordOneStepAtTheOutermostEnd)
{
    Owner owner;
    UndoHistory history (owner.hooks());

    history.beginTransaction ("Amp MSEG Edit");
    owner.state = 1;
    history.beginTransaction ("Inner");
    owner.state = 2;
    // Lowers the depth from 2 to 1 and records nothing; state 1, where the inner transaction
    // began, never becomes a step. The label stays that of the outermost transaction.
    history.endTransaction();
    EXPECT_TRUE (history.getUndoStack().empty());
    EXPECT_EQ (history.getTransactionDepth(), 1);
    EXPECT_EQ (history.getTransactionLabel(), "Amp MSEG Edit");
    history.endTransaction();
    EXPECT_EQ (valuesOf (history.getUndoStack()), std::vector<int> { 0 });
    EXPECT_FALSE (history.isTransactionOpen());

    // Unchanged: nothing. Discarded: nothing. Ended during a restore: discarded.
    history.beginTransaction ("Forge Edit");
    history.endTransaction();
    history.beginTransaction ("Forge Edit");
    owner.state = 3;
    // State 3 differs from the baseline 2, so an ordinary end would have recorded a step here.
    history.discardTransaction();
    history.beginTransaction ("Forge Edit");
    owner.state = 4;
    // Switched on after the transaction has opened, since none opens while a load runs. The end
    // must still close it, or the depth would stay at 1 and later edits would be taken for inner
    // ones.
    owner.loading = true;
    history.endTransaction();
    owner.loading = false;
    EXPECT_FALSE (history.isTransactionOpen());
    EXPECT_EQ (history.getUndoStack().size(), 1u);
}

TEST (UndoHistory, GesturesInsideATransactionAndOneHeldWhenItOpensAreItsOneStep)
{
    Owner owner;
    UndoHistory history (owner.hooks());

    // A compound edit whose writes each come in a gesture of their own is still one step.
    history.beginTransaction ("Add Modulation Route");
    for (int write = 1; write <= 3; ++write)
    {
        history.gestureStarted();
        owner.state = write;
        history.scheduleDeferredCommit();
    }
    history.endTransaction();
    // Shows that the gesture ends inside the transaction left no timer behind that adds a second
    // step. Without the transaction the three gestures would have recorded 0, 1 and 2.
    waitLongerThanTheDelay();
    EXPECT_EQ (valuesOf (history.getUndoStack()), std::vector<int> { 0 });

    // A drag held when a transaction opens: the step reaches back to where the drag began.
    history.gestureStarted();
    owner.state = 10;
    history.beginTransaction ("Add Modulation Route");
    owner.state = 11;
    history.scheduleDeferredCommit();
    // The step is 3, the state at the start of the drag, and not 10, the state when the
    // transaction opened. With 10 an undo would leave the first part of the drag in place.
    history.endTransaction();
    waitLongerThanTheDelay();
    EXPECT_EQ (valuesOf (history.getUndoStack()), (std::vector<int> { 0, 3 }));

    // And the next gesture starts from a baseline of its own.
    history.gestureStarted();
    owner.state = 12;
    history.scheduleDeferredCommit();
    waitLongerThanTheDelay();
    EXPECT_EQ (valuesOf (history.getUndoStack()), (std::vector<int> { 0, 3, 11 }));
}

TEST (UndoHistory, NothingIsRecordedWhileARestoreAnUndoOrAnIntentTransactionRuns)
{
    // The three causes of suspension are separate switches, so each gets a fresh owner and history
    // and has to hold by itself.
    for (const auto suspension : { "state load", "undo applying", "intent transaction" })
    {
        SCOPED_TRACE (suspension);
        Owner owner;
        UndoHistory history (owner.hooks());
        const auto suspend = [&] (bool on)
        {
            // Wrapped in a juce::String because comparing two char pointers would compare
            // addresses and not text.
            if (juce::String (suspension) == "state load")
                owner.loading = on;
            else if (juce::String (suspension) == "undo applying")
                history.setApplying (on);
            else
                history.setIntentTransactionActive (on);
        };

        suspend (true);
        history.gestureStarted();
        owner.state = 1;
        history.scheduleDeferredCommit();
        history.beginTransaction ("MSEG Edit");
        history.pushCheckpoint();
        EXPECT_FALSE (history.isGestureOpen());
        EXPECT_FALSE (history.isTransactionOpen());
        EXPECT_FALSE (history.isCommitPending());
        // Suspended calls return before they capture, so a restore that is under way is never read
        // half done.
        EXPECT_EQ (owner.captures, 0);

        // A commit that falls due while the restore runs is dropped.
        suspend (false);
        history.gestureStarted();
        owner.state = 2;
        history.scheduleDeferredCommit();
        // The gesture began at 1 and the state is now 2, so there is a step to record when the
        // timer fires. The suspension is lifted after the wait, and the step must not turn up
        // later either.
        suspend (true);
        waitLongerThanTheDelay();
        suspend (false);
        EXPECT_TRUE (history.getUndoStack().empty());
    }
}

TEST (UndoHistory, AnUndoFirstRecordsAHeldDragAndEveryLevelOfAnOpenTransaction)
{
    Owner owner;
    UndoHistory history (owner.hooks());

    history.gestureStarted();
    owner.state = 1;
    // No gesture end has come and no message loop runs, so the step has to be recorded within this
    // call. The undo that follows then takes back the drag itself and not the step before it.
    history.settleBeforeStep();
    EXPECT_EQ (valuesOf (history.getUndoStack()), std::vector<int> { 0 });
    EXPECT_FALSE (history.isGestureOpen());

    history.beginTransaction ("Vavavovuz Add Module");
    history.beginTransaction ("Vavavovuz Add Module");
    owner.state = 2;
    // One call closes both levels and records one step, 1. Closing just the inner level would
    // leave the transaction open during the undo.
    history.settleBeforeStep();
    EXPECT_FALSE (history.isTransactionOpen());
    EXPECT_EQ (valuesOf (history.getUndoStack()), (std::vector<int> { 0, 1 }));
    // peek() gives a null pointer for an empty stack, as the redo side shows below, so it is
    // checked before it is dereferenced.
    ASSERT_NE (history.peek (true), nullptr);
    EXPECT_EQ (valueOf (*history.peek (true)), 1);
    EXPECT_EQ (history.peek (false), nullptr);
}

TEST (UndoHistory, ABaselineHoldingItsTreeAloneGetsItsBlobOnlyAsAStep)
{
    int state = 0;
    const auto treeOf = [] (int value)
    {
        juce::ValueTree tree ("STATE");
        tree.setProperty ("value", value, nullptr);
        return tree;
    };
    // The hooks are given by position: capture, state-load flag, change message. The first refers
    // to the local state, which is declared before the history and so outlives it.
    UndoHistory history ({ [&]
                           { return UndoSnapshot::ofTree (treeOf (state)); },
                           []
                           { return false; },
                           [] {} });
    const auto blobOf = [&] (int value)
    {
        juce::MemoryBlock blob;
        ombrix::writeHostStateBlob (treeOf (value), blob);
        return UndoSnapshot::of (blob);
    };

    // Only the tree is taken at the press; equal trees are no change.
    EXPECT_FALSE (UndoSnapshot::ofTree (treeOf (1)).hasBlob());
    EXPECT_FALSE (UndoSnapshot::ofTree (treeOf (1)).isEmpty());
    EXPECT_TRUE (UndoSnapshot::ofTree (treeOf (1)).equals (UndoSnapshot::ofTree (treeOf (1))));
    EXPECT_FALSE (UndoSnapshot::ofTree (treeOf (1)).equals (UndoSnapshot::ofTree (treeOf (2))));

    history.gestureStarted();
    history.scheduleDeferredCommit();
    // Called directly in place of waiting for the timer.
    history.commitPendingSnapshot();
    EXPECT_TRUE (history.getUndoStack().empty()) << "a press that changes nothing";

    history.gestureStarted();
    state = 1;
    history.scheduleDeferredCommit();
    history.commitPendingSnapshot();
    history.beginTransaction ("Edit");
    state = 2;
    history.endTransaction();
    history.pushCheckpoint();
    history.pushCheckpoint();

    // A reference to the live stack, so the checkpoints pushed further down show up in it too.
    const auto& steps = history.getUndoStack();
    ASSERT_EQ (steps.size(), 3u) << "the gesture, the transaction and one checkpoint";
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE (steps[(size_t) i].hasBlob()) << "a step keeps its tree alone while it is among the newest";
        EXPECT_TRUE (steps[(size_t) i].equals (UndoSnapshot::ofTree (treeOf (i))));
    }

    // A step written back past the newest gets its blob as its tree goes; undo and redo keep the rule.
    for (int i = 3; i <= UndoHistory::kStepsWithTree + 3; ++i)
    {
        state = i;
        history.pushCheckpoint();
    }
    // Three steps so far plus kStepsWithTree + 1 checkpoints.
    ASSERT_EQ ((int) steps.size(), UndoHistory::kStepsWithTree + 4);
    for (size_t i = 0; i < steps.size(); ++i)
    {
        // The distance from the newest end decides. Steps 0 to 3 lie beyond the newest
        // kStepsWithTree and hold a blob; from step 4 on they hold a tree. Exactly one of the two
        // forms is present.
        const auto old = (int) (steps.size() - i) > UndoHistory::kStepsWithTree;
        EXPECT_EQ (steps[i].hasBlob(), old) << i;
        EXPECT_EQ (steps[i].tree.isValid(), ! old) << i;
        if (old)
        {
            // The late conversion must give the bytes that writing the same tree directly gives.
            EXPECT_EQ (steps[i].md5Hex, blobOf ((int) i).md5Hex) << i;
        }
    }

    history.completeStep (true, UndoSnapshot::ofTree (treeOf (99)));
    ASSERT_EQ (history.getRedoStack().size(), 1u);
    EXPECT_TRUE (history.getRedoStack().back().equals (UndoSnapshot::ofTree (treeOf (99))));
}

TEST (UndoHistory, TheCommitIsTimed150MillisecondsFromTheLastGestureEnd)
{
    Owner owner;
    UndoHistory history (owner.hooks());
    EXPECT_EQ (history.getDeferredCommitIntervalMs(), 0) << "no timer before a gesture ends";

    // Each gesture end restarts the one-shot timer at the full delay, in milliseconds.
    for (int drag = 1; drag <= 2; ++drag)
    {
        history.gestureStarted();
        owner.state = drag;
        history.scheduleDeferredCommit();
        // The number is written out here, so a change of the constant shows up as a failure. No
        // message loop runs in this test, so the timer cannot fire between the calls.
        EXPECT_EQ (history.getDeferredCommitIntervalMs(), 150) << "drag " << drag;
        EXPECT_TRUE (history.isCommitPending());
    }

    EXPECT_EQ (valuesOf (history.getUndoStack()), std::vector<int> { 0 }) << "the second drag's start committed the first";
    history.cancelPendingCommit();
    EXPECT_EQ (history.getDeferredCommitIntervalMs(), 0);
}
