/*
    The processor's own steps of saving and restoring the sound
    (SoundStateParticipants::HostSteps): those that touch what the processor
    itself owns, its listening to the parameter tree, the MIDI learn
    manager, the Korrin session's child of the state, the Diver Uror
    coordinator and its change message. Every other part of the sound
    carries its own steps (the FX rack, the modulation routes, the samples,
    the generated wavetables, the MSEG shapes, the Forge hand-over, the
    table mutation, the wavetable selection and the Note DNA locks), and the
    processor only names them to the sound state (makeSoundStateParticipants).

    The pipeline calls each at its fixed place (see SoundStateRestore.cpp and
    copyCurrentState in SoundState.cpp); a step whose object does not exist
    does nothing. Every step runs on the thread running the whole-state
    operation.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "processor/forge/RdnaCoordinator.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/midilearn/MidiLearnManager.h"

using namespace OMBRIX::Processor;

//==============================================================================
// Before a save: the children of the state that are not parameters.

void TarnwickAudioProcessor::writeMidiLearnMap (juce::ValueTree& state)
{
    if (midiLearnManager != nullptr)
        midiLearnManager->writeToTree (state);
}

juce::ValueTree TarnwickAudioProcessor::createKorrinStateTree() const
{
    return korrinSession != nullptr ? korrinSession->createStateTree() : juce::ValueTree();
}

StateAuthority::MidiLearnGate* TarnwickAudioProcessor::getMidiLearnGate() noexcept
{
    return midiLearnManager.get();
}

//==============================================================================
// Restore: on the incoming tree, before anything live changes.

void TarnwickAudioProcessor::restoreKorrinStateTree (const juce::ValueTree& tree)
{
    if (korrinSession != nullptr)
        korrinSession->restoreFromStateTree (tree);
}

//==============================================================================
// Restore: the live tree replaced.

void TarnwickAudioProcessor::stopListeningToState()
{
    parameters.state.removeListener (this);
}

void TarnwickAudioProcessor::listenToState()
{
    parameters.state.addListener (this);
}

void TarnwickAudioProcessor::applyDiverUrorState()
{
    if (diverUrorCoordinator != nullptr)
        diverUrorCoordinator->applyState (parameters.state);
}

void TarnwickAudioProcessor::announceStateChange()
{
    sendChangeMessage();
}

void TarnwickAudioProcessor::fadeOutSound (bool chainChanges)
{
    soundChangeFade.waitUntilFaded (soundChangeFade.request (chainChanges));
}

void TarnwickAudioProcessor::releaseFadedChain()
{
    soundChangeFade.releaseChain (fxRack.getFxEngine()->getQueuedCommandCount());
}
