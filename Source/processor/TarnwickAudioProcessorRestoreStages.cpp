/*
    The steps of saving and restoring the sound that belong to other parts
    of the instrument: the FX chain's state children, the Forge generation
    queue, the Korrin session's child.
    The oscillators' samples have theirs in ...Samples.cpp, the generated
    wavetables in GeneratedWavetables.

    The pipeline calls each at its fixed place (see ...Restore.cpp and
    copyCurrentState in ...State.cpp), whether or not its part exists yet. A
    step whose part is not built does nothing more than be called at its
    place; the part fills in its body here when it lands, and the pipeline's
    order, stage records and checks stay as they are. Every step runs on
    the message thread.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/fx/FxLegacyParameters.h"
#include "engine/fx/OeqLaneState.h"
#include "engine/fx/VavavovuzModuleStates.h"

//==============================================================================
// Before a save: bring the derived entries of the live tree up to date.

// refreshOeqRouteLabels, which rewrites the labels of the routes aimed at an EQ, lives with the routing
// (...Modulation.cpp).

// writeGeneratedWavetableState, which writes the generated wavetables and the oscillators' assignments
// into "GeneratedWavetables", lives with the generated tables (GeneratedWavetables).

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

// Makes each lane's EQ entries complete and legal, from the lane's saved EQ module state where it can.
void TarnwickAudioProcessor::reconcileOeqLaneParams (juce::ValueTree& state)
{
    Vavavovuz::reconcileOeqLaneParams (state);
}

//==============================================================================
// Restore: bringing the engines in line with the replaced tree.

// A state from before the FX lanes that has a chain: seeds each slot's lane from the global FX parameters.
void TarnwickAudioProcessor::seedLaneParamsFromLegacy()
{
    Vavavovuz::seedLaneParamsFromLegacy (parameters);
}

// A state from before the FX chain: the six-module legacy chain, its lanes seeded from the globals.
void TarnwickAudioProcessor::installLegacyFxChain()
{
    Vavavovuz::installLegacyFxChain (parameters);
}

// restoreGeneratedWavetableAssignments, which re-binds "GeneratedWavetables" to wavetable slots, lives
// with the generated tables (GeneratedWavetables).

// Rebuilds the FX engine's chain from "VavavovuzChain" and applies the saved module states.
void TarnwickAudioProcessor::rebuildFxChainFromState()
{
    Vavavovuz::rebuildFxChainFromState (fxModuleStateContext());
}

Vavavovuz::ModuleStateContext TarnwickAudioProcessor::fxModuleStateContext()
{
    return { parameters, fxEngine.get(), [this]
             { snapshotParameters(); } };
}
