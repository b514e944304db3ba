/*
    The steps of saving and restoring the sound that belong to other parts
    of the instrument: the Forge generation queue, the Korrin session's
    child. The oscillators' samples have theirs in OscillatorSamples, the
    generated wavetables in GeneratedWavetables, the FX chain's in the FX rack
    (FxRack).

    The pipeline calls each at its fixed place (see SoundStateRestore.cpp and
    copyCurrentState in SoundState.cpp), whether or not its part exists yet. A
    step whose part is not built does nothing more than be called at its
    place; the part fills in its body here when it lands, and the pipeline's
    order, stage records and checks stay as they are. Every step runs on
    the message thread.
*/
#include "processor/TarnwickAudioProcessor.h"

//==============================================================================
// Before a save: bring the derived entries of the live tree up to date.

// refreshOeqRouteLabels, which rewrites the labels of the routes aimed at an EQ, lives with the FX rack.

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

// reconcileOeqLaneParams, which makes each lane's EQ entries complete and legal, lives with the FX rack.

//==============================================================================
// Restore: bringing the engines in line with the replaced tree.

// seedLaneParamsFromLegacy, installLegacyFxChain and rebuildFxChainFromState, which bring the FX chain in
// line with the replaced tree, live with the FX rack.

// restoreGeneratedWavetableAssignments, which re-binds "GeneratedWavetables" to wavetable slots, lives
// with the generated tables (GeneratedWavetables).
