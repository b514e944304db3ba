#include "processor/state/UndoHistory.h"

UndoHistory::UndoHistory (std::function<void()> commitPendingSnapshotToUse)
    : commitPendingSnapshot (std::move (commitPendingSnapshotToUse))
{
}

UndoHistory::~UndoHistory() = default;

void UndoHistory::scheduleDeferredCommit()
{
    commitPending.store (true);
    deferredCommitTimer.scheduledGeneration = ++commitGeneration;
    deferredCommitTimer.startTimer (kDeferredCommitDelayMs);
}

void UndoHistory::cancelPendingCommit()
{
    deferredCommitTimer.scheduledGeneration = 0;
    deferredCommitTimer.stopTimer();
    commitPending.store (false);
    ++commitGeneration;
}

//==============================================================================
UndoHistory::DeferredCommitTimer::DeferredCommitTimer (UndoHistory& ownerToUse)
    : owner (ownerToUse)
{
}

UndoHistory::DeferredCommitTimer::~DeferredCommitTimer()
{
    stopTimer();
}

void UndoHistory::DeferredCommitTimer::timerCallback()
{
    stopTimer();

    if (scheduledGeneration == owner.commitGeneration.load() && owner.commitPendingSnapshot)
        owner.commitPendingSnapshot();
}
