/*
    The parameter gestures that become undo steps, and what the preset
    manager asks of the processor when it edits the tree directly: the
    resynchronisation of the engine and the clearing of the Note DNA locks.

    The sound state's UndoHistory keeps the steps and decides when a
    gesture, a transaction or a checkpoint becomes one; the processor hands
    it its gestures, only those on the message thread.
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

void TarnwickAudioProcessor::parameterGestureChanged (int, bool gestureIsStarting)
{
    if (! isOnTheMessageThread())
        return;

    if (gestureIsStarting)
        soundState.getUndoHistory().gestureStarted();
    else
        soundState.getUndoHistory().scheduleDeferredCommit();
}

//==============================================================================
void TarnwickAudioProcessor::resynchroniseFromTree()
{
    syncMsegsFromState();

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
        syncForgeJsonForOscillator (oscillator);

    for (auto& active : mutatedTableActive)
        active.store (false);

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
        syncMutateStateForOscillator (oscillator);

    applyOscillatorTablesToVoices();
    restoreGeneratedWavetableAssignments();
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
