/*
    UndoHistory: the sound's undo and redo steps, owned by the processor.

    A step is a whole-state snapshot of the reduced state (without the MIDI
    learn map and the Korrin session) from before a change: the newest steps
    of each stack keep the tree, so an undo need not read a blob back, and
    older ones keep only its blob, told apart from another by the MD5 of its
    bytes. Steps come from three sources:
    parameter gestures (the baseline is captured when the first gesture of
    a burst starts, and the step is committed 150 ms after the last one
    ends, only when the state really changed), named transactions that the
    editor opens around compound edits (nested ones record one step, at the
    outermost end, with the gestures made while they are open), and explicit checkpoints of preset loading and the init
    sound. At most 50 undo steps are kept; every new step empties the redo
    stack.

    The history does not touch the sound itself: it captures the state and
    announces changes through hooks its owner gives it, and the owner runs
    undo and redo under the state authority, asking the history which
    snapshot to restore and telling it when the restore succeeded. While a
    restore is in progress (the owner's state-load flag), an undo or redo
    is being applied or an intent transaction previews or restores a
    candidate (which records its one step itself when it is accepted),
    gestures, commits, transactions and checkpoints are ignored, so
    whole-state changes never become steps by themselves.

    Message thread only; the pending mark and the generation are atomics so
    that a gesture end delivered late and the timer agree on the newest
    request.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace OMBRIX::Processor
{
/** One undo step: a reduced state blob and the MD5 of its bytes, with the tree it was written from while
    the step is among the newest of its stack.

    A snapshot may hold its tree alone, its blob written only when the tree is let go (writeBlob): most
    of a snapshot's cost is the blob and its hash, and a gesture's start, a mouse press, takes one. */
struct UndoSnapshot
{
    juce::MemoryBlock data;
    size_t size = 0;     ///< bytes in data; 0 while the blob is not written (or is empty)
    juce::String md5Hex; ///< 32 lower-case hexadecimal digits; empty while there is no blob

    /** The tree the blob was written from: a copy nothing else changes, which an undo restores without
        reading the blob back. Invalid when the snapshot came from bytes alone or was let go. */
    juce::ValueTree tree;

    /** The snapshot of a blob, with its MD5, and the tree it was written from when there is one. */
    static UndoSnapshot of (juce::MemoryBlock blob, juce::ValueTree writtenFrom = {});

    /** The snapshot of a tree (a copy nothing else changes) whose blob is written later. */
    static UndoSnapshot ofTree (juce::ValueTree copy);

    /** Writes the blob and its MD5 from the tree when only the tree is held; nothing otherwise. */
    void writeBlob();

    bool hasBlob() const noexcept { return size > 0; }

    bool isEmpty() const noexcept { return size == 0 && ! tree.isValid(); }

    /** Two snapshots are equal when their blobs' MD5 texts are, or, while either blob is not written,
        when both trees would be written as the same blob. */
    bool equals (const UndoSnapshot& other) const;
};

class UndoHistory
{
public:
    /** Time from the end of the last gesture to the deferred commit, in milliseconds. */
    static constexpr int kDeferredCommitDelayMs = 150;

    /** The most undo steps kept; the oldest go first. */
    static constexpr int kMaxUndoSteps = 50;

    /** The newest steps of each stack that keep their tree; older ones keep only their blob, which is
        several times smaller and is written when the tree goes. */
    static constexpr int kStepsWithTree = 8;

    /** What the history needs of its owner. */
    struct Hooks
    {
        std::function<UndoSnapshot()> capture;       ///< a snapshot of the live state
        std::function<bool()> isStateLoadInProgress; ///< true while a restore's changes are being delivered
        std::function<void()> onStepsChanged;        ///< a step was pushed, undone or redone
    };

    /** The one-shot timer that runs the deferred commit. */
    class DeferredCommitTimer : public juce::Timer
    {
    public:
        explicit DeferredCommitTimer (UndoHistory& owner);
        ~DeferredCommitTimer() override;

        /** The commit generation the timer was started for; 0 when none. */
        std::int64_t scheduledGeneration = 0;

    private:
        void timerCallback() override;

        UndoHistory& owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeferredCommitTimer)
    };

    /** An empty history (generation 0). */
    explicit UndoHistory (Hooks hooks);
    ~UndoHistory();

    //==============================================================================
    // Gestures
    /** A gesture starts: commits a step still pending at once, then captures the burst's baseline unless one
        is already captured (overlapping gestures share the first). */
    void gestureStarted();

    /** A gesture ends: closes it, marks a commit pending for a new generation and (re)starts the timer, which
        pushes the commit back. Nothing while suspended or when no gesture is open. */
    void scheduleDeferredCommit();

    /** Takes the pending mark; when it was set, records the baseline as a step if the state changed since. */
    void commitPendingSnapshot();

    /** Cancels a scheduled commit so that none can run any more: stops the timer, clears the pending mark and
        raises the generation. */
    void cancelPendingCommit();

    /** True while a commit is pending. */
    bool isCommitPending() const noexcept { return commitPending.load(); }

    /** True while a gesture's baseline waits for its gesture to end. */
    bool isGestureOpen() const noexcept { return gestureBaselineCaptured; }

    /** The interval the deferred commit's timer runs at, in milliseconds; 0 while it is not running. */
    int getDeferredCommitIntervalMs() const noexcept
    {
        return deferredCommitTimer.isTimerRunning() ? deferredCommitTimer.getTimerInterval() : 0;
    }

    /** The generation of the newest scheduled (or cancelled) commit; 0 before the first. */
    std::int64_t getCommitGeneration() const noexcept { return commitGeneration.load(); }

    //==============================================================================
    // Transactions
    /** Opens a named transaction, or nests one level deeper; the baseline is captured at the outermost. */
    void beginTransaction (const juce::String& label);

    /** Closes one level; the outermost records its baseline as one step when the state changed. While
        suspended an open transaction is discarded. */
    void endTransaction();

    /** Drops the open transaction without recording anything. */
    void discardTransaction();

    bool isTransactionOpen() const noexcept { return transactionOpen; }
    int getTransactionDepth() const noexcept { return transactionDepth; }
    const juce::String& getTransactionLabel() const noexcept { return transactionLabel; }

    //==============================================================================
    // Checkpoints
    /** Records the live state as a step unless it equals the newest step. */
    void pushCheckpoint();

    /** The state before a preset load; commits what is pending and drops an open gesture's baseline first. */
    UndoSnapshot takeBaselineForLoad();

    /** Records a snapshot taken earlier, unless it is empty or equals the newest step. */
    void pushSnapshot (UndoSnapshot snapshot);

    /** Drops the oldest steps beyond kMaxUndoSteps. */
    void trim();

    //==============================================================================
    // Undo and redo, run by the owner under the state authority
    /** Records what is still open before an undo or redo: the pending commit, a gesture still held, and
        every level of an open transaction. */
    void settleBeforeStep();

    /** True while the owner applies an undo or redo. */
    bool isApplying() const noexcept { return applying; }
    void setApplying (bool isApplyingNow) noexcept { applying = isApplyingNow; }

    /** True while an intent transaction writes a candidate into the live sound or takes it out again. */
    bool isIntentTransactionActive() const noexcept { return intentTransactionActive; }
    void setIntentTransactionActive (bool isActiveNow) noexcept { intentTransactionActive = isActiveNow; }

    /** The snapshot an undo (or redo) would restore; null when its stack is empty. */
    const UndoSnapshot* peek (bool forUndo) const noexcept;

    /** An undo (or redo) restored the newest entry of its stack: it moves off that stack, and the state from
        before the step goes onto the other. */
    void completeStep (bool wasUndo, UndoSnapshot stateBefore);

    const std::vector<UndoSnapshot>& getUndoStack() const noexcept { return undoStack; }
    const std::vector<UndoSnapshot>& getRedoStack() const noexcept { return redoStack; }

private:
    bool isSuspended() const;
    UndoSnapshot capture() const;
    void pushStep (UndoSnapshot step);
    static void letGoOfOlderTrees (std::vector<UndoSnapshot>& stack);
    void dropGestureBaseline();

    Hooks hooks;
    std::vector<UndoSnapshot> undoStack;
    std::vector<UndoSnapshot> redoStack;
    bool gestureBaselineCaptured = false;
    UndoSnapshot gestureBaseline;
    std::atomic<bool> commitPending { false };
    std::atomic<std::int64_t> commitGeneration { 0 };
    bool transactionOpen = false;
    int transactionDepth = 0;
    UndoSnapshot transactionBaseline;
    juce::String transactionLabel;
    bool applying = false;
    bool intentTransactionActive = false;
    DeferredCommitTimer deferredCommitTimer { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoHistory)
};

/** One named undo step around an edit made outside a parameter gesture (a rename, a menu choice, a switch):
    opens a transaction on the history, when there is one, and closes it on every way out of the edit. */
class ScopedUndoStep
{
public:
    ScopedUndoStep (UndoHistory* historyToUse, const juce::String& name) : history (historyToUse)
    {
        if (history != nullptr)
            history->beginTransaction (name);
    }

    ~ScopedUndoStep()
    {
        if (history != nullptr)
            history->endTransaction();
    }

private:
    UndoHistory* history;

    JUCE_DECLARE_NON_COPYABLE (ScopedUndoStep)
};
} // namespace OMBRIX::Processor
