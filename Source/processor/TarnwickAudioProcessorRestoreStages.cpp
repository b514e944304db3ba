/*
    The steps of saving and restoring the sound that belong to other parts
    of the instrument: the FX chain's state children, the generated
    wavetables, the Forge generation queue, the Korrin session's child.
    The oscillators' samples have theirs in ...Samples.cpp.

    The pipeline calls each at its fixed place (see ...Restore.cpp and
    copyCurrentState in ...State.cpp), whether or not its part exists yet. A
    step whose part is not built does nothing more than be called at its
    place; the part fills in its body here when it lands, and the pipeline's
    order, stage records and checks stay as they are. Every step runs on
    the message thread.
*/
#include "processor/TarnwickAudioProcessor.h"

//==============================================================================
// Before a save: bring the derived entries of the live tree up to date.

// Rewrites the display labels of the routes whose target is the FX EQ; nothing until the FX chain
// state keeps its EQ instances.
void TarnwickAudioProcessor::refreshOeqRouteLabels() {}

// Writes the generated-wavetable assignments into "GeneratedWavetables"; nothing until generated tables
// can be registered, so the child travels unchanged.
void TarnwickAudioProcessor::writeGeneratedWavetableState() {}

juce::ValueTree TarnwickAudioProcessor::createKorrinStateTree() const
{
    return korrinSession != nullptr ? korrinSession->createStateTree() : juce::ValueTree();
}

//==============================================================================
// Restore: on the incoming tree, before anything live changes.

void TarnwickAudioProcessor::restoreKorrinStateTree (const juce::ValueTree& tree)
{
    if (korrinSession != nullptr)
        korrinSession->restoreFromStateTree (tree);
}

// Makes each lane's EQ entries agree with its saved module state; nothing until the EQ lanes are saved.
void TarnwickAudioProcessor::reconcileOeqLaneParams (juce::ValueTree&) {}

// Drops the Forge renders requested for the sound being replaced: a new epoch, both queues emptied. A
// Forge restart in progress (message thread, so never during a restore) has done the same.
void TarnwickAudioProcessor::advanceForgeGenerationEpoch()
{
    if (forgeQueues.beginRestart())
        forgeQueues.endRestart();
}

//==============================================================================
// Restore: bringing the engines in line with the replaced tree.

// A state from before the FX lanes that has a chain: seeds each slot's lane from the global FX
// parameters. Nothing until the chain's lanes are restored.
void TarnwickAudioProcessor::seedLaneParamsFromLegacy() {}

// A state from before the FX chain: installs the legacy six-module chain. Nothing until the chain is
// rebuilt from the state.
void TarnwickAudioProcessor::installLegacyFxChain() {}

// Re-binds "GeneratedWavetables" to wavetable slots; nothing until generated tables can be registered.
void TarnwickAudioProcessor::restoreGeneratedWavetableAssignments() {}

// Rebuilds the FX engine's chain from "VavavovuzChain" and applies the saved module states; nothing until
// the chain is restored from the state, so the live chain stays as it is.
void TarnwickAudioProcessor::rebuildFxChainFromState() {}
