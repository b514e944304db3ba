#include "processor/state/UndoHistory.h"

#include "processor/state/HostStateBlob.h"

#include <juce_cryptography/juce_cryptography.h>

namespace OMBRIX::Processor
{
UndoSnapshot UndoSnapshot::of (juce::MemoryBlock blob, juce::ValueTree writtenFrom)
{
    UndoSnapshot snapshot;
    snapshot.size = blob.getSize();

    if (snapshot.size > 0)
    {
        snapshot.md5Hex = juce::MD5 (blob).toHexString();
        snapshot.tree = std::move (writtenFrom);
    }

    snapshot.data = std::move (blob);
    return snapshot;
}

UndoSnapshot UndoSnapshot::ofTree (juce::ValueTree copy)
{
    UndoSnapshot snapshot;
    snapshot.tree = std::move (copy);
    return snapshot;
}

void UndoSnapshot::writeBlob()
{
    if (hasBlob() || ! tree.isValid())
        return;

    juce::MemoryBlock blob;
    ombrix::writeHostStateBlob (tree, blob);
    *this = of (std::move (blob), std::move (tree));
}

bool UndoSnapshot::equals (const UndoSnapshot& other) const
{
    if (hasBlob() && other.hasBlob())
        return md5Hex == other.md5Hex;

    if (tree.isValid() && other.tree.isValid())
        return ombrix::writesSameHostStateBlob (tree, other.tree);

    // A blob with no tree against a tree whose blob is not written counts as a change: at worst a
    // step that restores the same sound.
    return isEmpty() && other.isEmpty();
}

//==============================================================================
UndoHistory::UndoHistory (Hooks hooksToUse)
    : hooks (std::move (hooksToUse))
{
}

UndoHistory::~UndoHistory() = default;

bool UndoHistory::isSuspended() const
{
    return applying || intentTransactionActive || (hooks.isStateLoadInProgress && hooks.isStateLoadInProgress());
}

UndoSnapshot UndoHistory::capture() const
{
    return hooks.capture ? hooks.capture() : UndoSnapshot();
}

void UndoHistory::letGoOfOlderTrees (std::vector<UndoSnapshot>& stack)
{
    // Only the newest steps keep their tree, so one further back has been let go already. A step is
    // written as a blob only now that its tree goes: most steps are undone from their tree, if at all.
    if ((int) stack.size() > kStepsWithTree)
    {
        auto& older = stack[stack.size() - (size_t) kStepsWithTree - 1];
        older.writeBlob();
        older.tree = {};
    }
}

void UndoHistory::pushStep (UndoSnapshot step)
{
    undoStack.push_back (std::move (step));
    letGoOfOlderTrees (undoStack);
    trim();
    redoStack.clear();

    if (hooks.onStepsChanged)
        hooks.onStepsChanged();
}

void UndoHistory::dropGestureBaseline()
{
    gestureBaselineCaptured = false;
    gestureBaseline = {};
}

void UndoHistory::trim()
{
    if ((int) undoStack.size() > kMaxUndoSteps)
        undoStack.erase (undoStack.begin(), undoStack.end() - kMaxUndoSteps);
}

//==============================================================================
void UndoHistory::gestureStarted()
{
    // A gesture inside an open transaction is part of the transaction's one step: as a step of
    // its own, an undo would stop halfway through the compound edit.
    if (isSuspended() || transactionOpen)
        return;

    // A gesture that starts within the delay of the previous one's end commits the previous step now.
    commitPendingSnapshot();

    if (! gestureBaselineCaptured)
    {
        gestureBaseline = capture();
        gestureBaselineCaptured = true;
    }
}

void UndoHistory::scheduleDeferredCommit()
{
    if (isSuspended() || ! gestureBaselineCaptured)
        return;

    gestureBaselineCaptured = false;
    commitPending.store (true);
    deferredCommitTimer.scheduledGeneration = ++commitGeneration;
    deferredCommitTimer.startTimer (kDeferredCommitDelayMs);
}

void UndoHistory::commitPendingSnapshot()
{
    if (! commitPending.exchange (false))
        return;

    if (isSuspended() || gestureBaseline.isEmpty())
        return;

    auto baseline = std::move (gestureBaseline);
    gestureBaseline = {};

    // A gesture that ends where it began leaves no step.
    if (! capture().equals (baseline))
        pushStep (std::move (baseline));
}

void UndoHistory::cancelPendingCommit()
{
    deferredCommitTimer.scheduledGeneration = 0;
    deferredCommitTimer.stopTimer();
    commitPending.store (false);
    ++commitGeneration;
}

//==============================================================================
void UndoHistory::beginTransaction (const juce::String& label)
{
    if (isSuspended())
        return;

    commitPendingSnapshot();

    if (transactionOpen)
    {
        ++transactionDepth;
        return;
    }

    // A gesture held when the transaction opens joins it, from the gesture's own baseline.
    if (gestureBaselineCaptured)
    {
        transactionBaseline = std::move (gestureBaseline);
        gestureBaseline = {};
        gestureBaselineCaptured = false;
    }
    else
    {
        transactionBaseline = capture();
    }

    transactionLabel = label;
    transactionDepth = 1;
    transactionOpen = true;
}

void UndoHistory::endTransaction()
{
    if (isSuspended())
    {
        discardTransaction();
        return;
    }

    if (! transactionOpen)
        return;

    if (transactionDepth >= 2)
    {
        --transactionDepth;
        return;
    }

    auto baseline = std::move (transactionBaseline);
    discardTransaction();

    if (! baseline.isEmpty() && ! capture().equals (baseline))
        pushStep (std::move (baseline));
}

void UndoHistory::discardTransaction()
{
    if (! transactionOpen)
        return;

    transactionOpen = false;
    transactionDepth = 0;
    transactionBaseline = {};
    transactionLabel = {};
}

//==============================================================================
void UndoHistory::pushCheckpoint()
{
    if (isSuspended())
        return;

    commitPendingSnapshot();
    dropGestureBaseline();

    auto current = capture();

    if (undoStack.empty() || ! undoStack.back().equals (current))
        pushStep (std::move (current));
}

UndoSnapshot UndoHistory::takeBaselineForLoad()
{
    // No guard: the preset loader calls it inside its own whole-state operation.
    commitPendingSnapshot();
    dropGestureBaseline();
    return capture();
}

void UndoHistory::pushSnapshot (UndoSnapshot snapshot)
{
    if (snapshot.isEmpty() || (! undoStack.empty() && undoStack.back().equals (snapshot)))
        return;

    pushStep (std::move (snapshot));
}

//==============================================================================
void UndoHistory::settleBeforeStep()
{
    commitPendingSnapshot();

    // A knob still held: the drag so far becomes a step before it is undone.
    if (gestureBaselineCaptured)
    {
        scheduleDeferredCommit();
        commitPendingSnapshot();
    }

    while (transactionOpen)
        endTransaction();
}

const UndoSnapshot* UndoHistory::peek (bool forUndo) const noexcept
{
    const auto& stack = forUndo ? undoStack : redoStack;
    return stack.empty() ? nullptr : &stack.back();
}

void UndoHistory::completeStep (bool wasUndo, UndoSnapshot stateBefore)
{
    auto& from = wasUndo ? undoStack : redoStack;
    auto& to = wasUndo ? redoStack : undoStack;

    if (from.empty())
        return;

    to.push_back (std::move (stateBefore));
    letGoOfOlderTrees (to);
    from.pop_back();

    if (! wasUndo)
        trim();

    if (hooks.onStepsChanged)
        hooks.onStepsChanged();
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

    // Each new request restarts the timer, so only the last gesture end of a burst commits.
    if (scheduledGeneration == owner.commitGeneration.load())
        owner.commitPendingSnapshot();
}
} // namespace OMBRIX::Processor
