/*
    The processor's answers to the whole-state save and the restore pipeline:
    each step of SoundStateParticipants passed on to the part of the sound
    that owns it. Threads: as the operation that calls them.
*/
#include "processor/ProcessorSoundStateHost.h"

#include "engine/forge/RdnaCoordinator.h"
#include "engine/fx/VavavovuzEngine.h"
#include "engine/fx/VavavovuzModuleStates.h"
#include "engine/notedna/NoteDnaController.h"
#include "processor/midilearn/MidiLearnManager.h"
#include "processor/TarnwickAudioProcessor.h"

// Runs the reactions that were recorded off the message thread and still wait for the timer, such
// as a Forge reset or a stable id to remember, so the state reflects them. The pending word is
// emptied in the same exchange, so the timer does not run them a second time.
void ProcessorSoundStateHost::applyPendingEdits() { processor.applyPendingParameterReactions(); }

void ProcessorSoundStateHost::captureFxModuleStates() { Vavavovuz::captureModuleStates (processor.fxRack.fxModuleStateContext()); }

void ProcessorSoundStateHost::refreshOeqRouteLabels() { processor.fxRack.refreshOeqRouteLabels(); }

void ProcessorSoundStateHost::writeOscSampleState() { processor.oscillatorSamples.writeOscSampleState(); }

void ProcessorSoundStateHost::writeGeneratedWavetableState() { processor.generatedWavetables.writeGeneratedWavetableState(); }

void ProcessorSoundStateHost::writeMidiLearnMap (juce::ValueTree& state)
{
    // Without a manager the tree is left exactly as it came.
    if (processor.midiLearnManager != nullptr)
        processor.midiLearnManager->writeToTree (state);
}

// Gives an invalid tree when there is no Korrin session, so the caller must check it before adding
// it as a child.
juce::ValueTree ProcessorSoundStateHost::createKorrinStateTree() { return processor.createKorrinStateTree(); }

// May be null. The processor keeps ownership, so the pointer must not be deleted or kept beyond
// the manager's life.
StateAuthority::MidiLearnGate* ProcessorSoundStateHost::getMidiLearnGate() noexcept { return processor.midiLearnManager.get(); }

// Opens an update of the lane registry that endFxLaneUpdate closes; the two belong together as a
// pair.
void ProcessorSoundStateHost::beginFxLaneUpdate() { processor.fxRack.getFxLaneRegistry().beginUpdate(); }

void ProcessorSoundStateHost::endFxLaneUpdate() { processor.fxRack.getFxLaneRegistry().endUpdate(); }

void ProcessorSoundStateHost::reconcileOeqLaneParams (juce::ValueTree& state) { processor.fxRack.reconcileOeqLaneParams (state); }

bool ProcessorSoundStateHost::hasNoteDnaController() const noexcept { return processor.noteDnaLocks.hasController(); }

NoteDnaPreparedPublication ProcessorSoundStateHost::prepareNoteDnaPublication (const juce::ValueTree& incoming, juce::String* error)
{
    // The controller is fetched here without a test, so hasNoteDnaController has to be asked
    // first.
    return processor.noteDnaLocks.getController().prepareStatePublication (incoming, error);
}

bool ProcessorSoundStateHost::clearSamplePublications (const juce::ValueTree& incoming)
{
    // Here the answer is the sample part's own and is passed on unchanged.
    return processor.oscillatorSamples.clearSamplePublications (incoming);
}

bool ProcessorSoundStateHost::restoreSampleAssets()
{
    // The true returned below says that the step ran, not that each sample was found. The other
    // steps of this class that end in a fixed true are to be read the same way.
    processor.oscillatorSamples.restoreSampleAssets();
    return true;
}

// While the processor is not listening, a property written to the tree does not reach
// valueTreePropertyChanged, so a stored MSEG text, for example, is not applied one property at a
// time. listenToState must follow, or later edits go unnoticed.
void ProcessorSoundStateHost::stopListeningToState() { processor.parameters.state.removeListener (&processor); }

void ProcessorSoundStateHost::listenToState() { processor.parameters.state.addListener (&processor); }

void ProcessorSoundStateHost::applyDiverUrorState()
{
    // Reads the live tree, so it has to come after the incoming state has been put in place.
    if (processor.diverUrorCoordinator != nullptr)
        processor.diverUrorCoordinator->applyState (processor.parameters.state);
}

void ProcessorSoundStateHost::noteDnaLockStoreReplaced() { processor.noteDnaLocks.markLockStoreReplaced(); }

void ProcessorSoundStateHost::restoreKorrinStateTree (const juce::ValueTree& tree) { processor.restoreKorrinStateTree (tree); }

void ProcessorSoundStateHost::advanceForgeGenerationEpoch() { processor.forge.advanceForgeGenerationEpoch(); }

void ProcessorSoundStateHost::seedLaneParamsFromLegacy() { processor.fxRack.seedLaneParamsFromLegacy(); }

void ProcessorSoundStateHost::installLegacyFxChain() { processor.fxRack.installLegacyFxChain(); }

bool ProcessorSoundStateHost::syncMsegsFromState()
{
    processor.msegShapes.syncMsegsFromState();
    return true;
}

bool ProcessorSoundStateHost::syncForgeJsonFromState()
{
    processor.forge.syncForgeJsonFromState();
    return true;
}

bool ProcessorSoundStateHost::syncMutateStateFromState()
{
    processor.tableMutation.syncMutateStateFromState();
    return true;
}

bool ProcessorSoundStateHost::restoreGeneratedWavetableAssignments()
{
    processor.generatedWavetables.restoreGeneratedWavetableAssignments();
    return true;
}

bool ProcessorSoundStateHost::resolveWavetableSelectionsFromStableIds()
{
    processor.wavetableSelection.resolveWavetableSelectionsFromStableIds();
    return true;
}

bool ProcessorSoundStateHost::rebuildFxChainFromState()
{
    processor.fxRack.rebuildFxChainFromState();
    return true;
}

std::vector<FxModTarget> ProcessorSoundStateHost::collectFxModulationTargets()
{
    auto* engine = processor.fxRack.getFxEngine();
    // The leading :: is needed: inside this class the plain name finds the member, which takes no
    // argument, and hides the free function. Without an engine the list is empty.
    return engine != nullptr ? ::collectFxModulationTargets (*engine) : std::vector<FxModTarget>();
}

void ProcessorSoundStateHost::rebuildModulationRouting() { processor.modulationRoutes.rebuildModulationRouting(); }

// The change message is delivered later on the message thread, and several sent close together may
// arrive as one, so listeners should read the whole state anew.
void ProcessorSoundStateHost::announceStateChange() { processor.sendChangeMessage(); }
