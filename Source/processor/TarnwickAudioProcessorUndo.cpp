/*
    Undo and redo on whole-state snapshots, and what the preset manager asks
    of the processor when it edits the tree directly: the resynchronisation
    of the engine and the clearing of the Note DNA locks.

    The owned UndoHistory keeps the steps and decides when a gesture, a
    transaction or a checkpoint becomes one; the processor hands it its
    gestures (only those on the message thread) and runs undo and redo as
    whole-state operations: under the state authority, through the restore
    pipeline, moving a step between the stacks only when the restore
    finished and was not superseded. The restore sets the state-load flag,
    so the parameter notifications it causes never start a step.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/notedna/NoteDnaController.h"
#include "processor/state/PresetManager.h"

namespace
{
bool isOnTheMessageThread()
{
    const auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    return manager != nullptr && manager->isThisTheMessageThread();
}
} // namespace

UndoSnapshot TarnwickAudioProcessor::captureUndoSnapshot()
{
    juce::MemoryBlock blob;
    captureStateBinary (blob);
    return UndoSnapshot::of (std::move (blob));
}

void TarnwickAudioProcessor::parameterGestureChanged (int, bool gestureIsStarting)
{
    if (! isOnTheMessageThread())
        return;

    if (gestureIsStarting)
        undoHistory.gestureStarted();
    else
        scheduleDeferredUndoCommit();
}

void TarnwickAudioProcessor::undo() { applyUndoStep (true); }

void TarnwickAudioProcessor::redo() { applyUndoStep (false); }

void TarnwickAudioProcessor::applyUndoStep (bool isUndo)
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

        // A failed or superseded restore leaves both stacks as they were; its stage stays recorded.
        if (restoreStateWithAuthority (target.data.getData(), target.data.getSize(), token) && isStateTokenCurrent (token))
            undoHistory.completeStep (isUndo, std::move (current));
    }

    endStateTransaction (token);
    undoHistory.setApplying (false);
}

//==============================================================================
void TarnwickAudioProcessor::resynchroniseFromTree()
{
    syncMsegsFromState();

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
        forge.syncForgeJsonForOscillator (oscillator);

    tableMutation.deactivateMutatedTables();

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
        tableMutation.syncMutateStateForOscillator (oscillator);

    oscillatorTables.applyOscillatorTablesToVoices();
    generatedWavetables.restoreGeneratedWavetableAssignments();
    resolveWavetableSelectionsFromStableIds();

    if (! clearSamplePublications())
        return;

    restoreSampleAssets();
    rebuildFxChainFromState();
    rebuildModulationRouting();
    sendChangeMessage();
}

bool TarnwickAudioProcessor::clearAllNoteDnaLocks (juce::String* error)
{
    // The controller clears without its edit hook, so the modified state is refreshed here as after any edit.
    if (noteDnaController == nullptr || ! noteDnaController->clearAllLocks (error))
        return false;

    noteDnaLockRevision.fetch_add (1);

    if (presetManager != nullptr)
        presetManager->updateDirtyState();

    sendChangeMessage();
    return true;
}
