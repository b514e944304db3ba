/*
    UndoHistory: the sound's undo and redo state, owned by the processor: the
    two stacks of state snapshots, the baseline captured when a gesture
    starts, the pending-commit mark, the commit generation, the transaction
    depth, the preset-load depth, and the one-shot timer that commits the
    pending snapshot 150 ms after the last gesture ended, so that a burst of
    gestures (a knob turned in several short drags) becomes one undo step.

    The commit itself is the processor's: the history calls it back when the
    timer fires for the newest scheduled commit, and a commit that a newer
    schedule or a cancel superseded is ignored. Message thread only; the
    pending mark, the generation and the preset-load depth are atomics
    because the preset manager and the restore pipeline read them from
    wherever they run. The snapshots and transactions grow here.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class UndoHistory
{
public:
    /** Time from the end of the last gesture to the deferred commit, in milliseconds. */
    static constexpr int kDeferredCommitDelayMs = 150;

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

    /** Creates an empty history (generation 0) that calls commitPendingSnapshot when a deferred commit is due. */
    explicit UndoHistory (std::function<void()> commitPendingSnapshot);
    ~UndoHistory();

    /** Marks a commit pending for a new generation and (re)starts the timer, which pushes the commit back. */
    void scheduleDeferredCommit();

    /** Cancels a scheduled commit so that none can run any more: stops the timer, clears the pending mark and
        raises the generation. */
    void cancelPendingCommit();

    /** Clears the pending mark; true when a commit was pending. */
    bool takePendingCommit() noexcept { return commitPending.exchange (false); }

    /** True while a commit is pending. */
    bool isCommitPending() const noexcept { return commitPending.load(); }

    /** The generation of the newest scheduled (or cancelled) commit; 0 before the first. */
    std::int64_t getCommitGeneration() const noexcept { return commitGeneration.load(); }

private:
    std::function<void()> commitPendingSnapshot;
    std::vector<juce::ValueTree> undoStack;
    std::vector<juce::ValueTree> redoStack;
    juce::ValueTree gestureBaseline;
    std::atomic<bool> commitPending { false };
    std::atomic<std::int64_t> commitGeneration { 0 };
    int transactionDepth = 0;
    std::atomic<std::int32_t> presetLoadDepth { 0 };
    DeferredCommitTimer deferredCommitTimer { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoHistory)
};
