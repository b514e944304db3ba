/*
    SoundState's undo and redo on whole-state snapshots.

    The owned UndoHistory keeps the steps and decides when a gesture, a
    transaction or a checkpoint becomes one; undo and redo run here as
    whole-state operations: under the state authority, through the restore
    pipeline (from the step's own tree while it keeps one), moving a step between the stacks only when the restore
    finished and was not superseded. The restore sets the state-load flag,
    so the parameter notifications it causes never start a step. Message
    thread.
*/
#include "processor/state/SoundState.h"

namespace OMBRIX::Processor
{
UndoSnapshot SoundState::captureUndoSnapshot()
{
    // The blob is written when the snapshot becomes a step: a gesture's start only copies the tree.
    return UndoSnapshot::ofTree (copyCurrentState());
}

void SoundState::undo() { applyUndoStep (true); }

void SoundState::redo() { applyUndoStep (false); }

void SoundState::applyUndoStep (bool isUndo)
{
    if (stateLoadInProgress.load() || undoHistory.isApplying())
        return;

    const auto token = beginStateTransaction (isUndo ? StateAuthority::OperationKind::undo : StateAuthority::OperationKind::redo);

    if (! token.isGranted())
        return;

    undoHistory.settleBeforeStep();

    if (const auto* newest = undoHistory.peek (isUndo))
    {
        undoHistory.setApplying (true);
        auto current = captureUndoSnapshot();
        const auto target = *newest;

        // A step that kept its tree is restored from it, and the sound from before the step is the one
        // just captured; an older step is read back from its blob. A failed or superseded restore leaves
        // both stacks as they were; its stage stays recorded.
        const auto restored = target.tree.isValid() ? restoreOwnSnapshotWithAuthority (target.tree, current.tree, token)
                                                    : restoreStateWithAuthority (target.data.getData(), target.data.getSize(), token);

        if (restored && isStateTokenCurrent (token))
            undoHistory.completeStep (isUndo, std::move (current));
    }

    endStateTransaction (token);
    undoHistory.setApplying (false);
}
} // namespace OMBRIX::Processor
