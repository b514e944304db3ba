/*
    The parameter gestures that become undo steps, and what the preset
    manager asks of the processor when it edits the tree directly: the
    resynchronisation of the engine.

    The sound state's UndoHistory keeps the steps and decides when a
    gesture, a transaction or a checkpoint becomes one; the processor hands
    it its gestures, only those on the message thread.
*/
#include "processor/TarnwickAudioProcessor.h"

using namespace OMBRIX::Processor;

void TarnwickAudioProcessor::parameterGestureChanged (int, bool gestureIsStarting)
{
    if (! messageThread.isCurrentThread())
        return;

    if (gestureIsStarting)
        soundState.getUndoHistory().gestureStarted();
    else
        soundState.getUndoHistory().scheduleDeferredCommit();
}

//==============================================================================
void TarnwickAudioProcessor::resynchroniseFromTree()
{
    msegShapes.syncMsegsFromState();

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
        forge.syncForgeJsonForOscillator (oscillator);

    tableMutation.deactivateMutatedTables();

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
        tableMutation.syncMutateStateForOscillator (oscillator);

    oscillatorTables.applyOscillatorTablesToVoices();
    generatedWavetables.restoreGeneratedWavetableAssignments();
    wavetableSelection.resolveWavetableSelectionsFromStableIds();

    if (! oscillatorSamples.clearSamplePublications())
        return;

    oscillatorSamples.restoreSampleAssets();
    fxRack.rebuildFxChainFromState();
    modulationRoutes.rebuildModulationRouting();
    sendChangeMessage();
}
