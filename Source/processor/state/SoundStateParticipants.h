/*
    SoundStateParticipants: what saving and restoring the whole sound asks of
    the rest of the instrument.

    SoundState runs the save and the restore pipeline; the sample, FX,
    wavetable, Forge, MSEG, Note DNA, MIDI learn and Korrin parts of the sound
    each fill in their own entries of the tree and bring their engines in
    line with a restored one. This interface names those steps by what the
    pipeline asks, so the pipeline reaches no other part directly; the
    processor implements it.

    Threads. Every call comes from the thread running a whole-state operation:
    the message thread, or a host thread holding the state authority.
*/
#pragma once

#include "engine/fx/FxModTarget.h"
#include "processor/state/StateAuthority.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

struct NoteDnaPreparedPublication;

class SoundStateParticipants
{
public:
    virtual ~SoundStateParticipants() = default;

    //==============================================================================
    // Before a save: the derived entries of the live tree brought up to date.
    /** Runs the reactions to parameter changes that a host thread left for the message thread (a table's
        stable id, the Forge reset of a table change), so what is saved is the sound the instance settles on. */
    virtual void applyPendingEdits() = 0;

    /** Stores every FX module's state in the tree's FX chain children. */
    virtual void captureFxModuleStates() = 0;

    /** Rewrites the labels of the modulation routes aimed at an EQ instance. */
    virtual void refreshOeqRouteLabels() = 0;

    /** Rewrites the oscillators' "SampleAssets" child. */
    virtual void writeOscSampleState() = 0;

    /** Rewrites "GeneratedWavetables" with the generated tables and the oscillators' assignments. */
    virtual void writeGeneratedWavetableState() = 0;

    /** Appends the MIDI learn map to a copy of the state; nothing without MIDI learn. */
    virtual void writeMidiLearnMap (juce::ValueTree& state) = 0;

    /** The Korrin session's child of the state; invalid when there is no session. */
    virtual juce::ValueTree createKorrinStateTree() = 0;

    /** The MIDI learn manager as the state authority pauses it; null when there is none. */
    virtual StateAuthority::MidiLearnGate* getMidiLearnGate() noexcept = 0;

    //==============================================================================
    // Around every state-changing operation.
    /** Takes the FX lane registry's update hold, which keeps the audio thread on its last good routes. */
    virtual void beginFxLaneUpdate() = 0;

    /** Releases the hold beginFxLaneUpdate took. */
    virtual void endFxLaneUpdate() = 0;

    //==============================================================================
    // Restore: on the incoming tree, before anything live changes.
    /** Makes each lane's EQ entries of the incoming tree complete and legal. */
    virtual void reconcileOeqLaneParams (juce::ValueTree& state) = 0;

    /** True when the sound has a Note DNA controller. */
    virtual bool hasNoteDnaController() const noexcept = 0;

    /** Prepares the publication of the incoming tree's Note DNA locks; not valid (error says why) when it cannot. */
    virtual NoteDnaPreparedPublication prepareNoteDnaPublication (const juce::ValueTree& incoming, juce::String* error) = 0;

    /** Withdraws the oscillators' samples and forgets their records, but keeps one the incoming tree names by
        the same content hash; false when a publication could not be cleared. */
    virtual bool clearSamplePublications (const juce::ValueTree& incoming) = 0;

    /** Starts the reload of every sample the live tree's "SampleAssets" child names; false when it cannot. */
    virtual bool restoreSampleAssets() = 0;

    //==============================================================================
    // Restore: the live tree replaced. Each engine stage returns false when it could not bring its part in
    // line with the tree; the pipeline then puts the sound from before the restore back whole.
    /** Stops the processor listening to the parameter tree while it is replaced. */
    virtual void stopListeningToState() = 0;

    /** Listens to the parameter tree again. */
    virtual void listenToState() = 0;

    /** Hands the live tree to the Diver Uror coordinator. */
    virtual void applyDiverUrorState() = 0;

    /** The whole Note DNA lock store was replaced: editors drop a running write and reload their note map. */
    virtual void noteDnaLockStoreReplaced() = 0;

    /** Restores the Korrin session from its child of the restored state. */
    virtual void restoreKorrinStateTree (const juce::ValueTree& tree) = 0;

    /** Drops the Forge renders requested for the sound being replaced. */
    virtual void advanceForgeGenerationEpoch() = 0;

    /** A state from before the FX lanes that has a chain: seeds each slot's lane from the global FX parameters. */
    virtual void seedLaneParamsFromLegacy() = 0;

    /** A state from before the FX chain: installs the legacy chain, its lanes seeded from the globals. */
    virtual void installLegacyFxChain() = 0;

    /** Brings every envelope's published shape in line with its MSEG property. */
    virtual bool syncMsegsFromState() = 0;

    /** Re-applies both oscillators' Forge snapshots from the live tree. */
    virtual bool syncForgeJsonFromState() = 0;

    /** Rebuilds both oscillators' Mutate tables from the live tree. */
    virtual bool syncMutateStateFromState() = 0;

    /** Re-binds "GeneratedWavetables" to wavetable slots. */
    virtual bool restoreGeneratedWavetableAssignments() = 0;

    /** Selects each oscillator's slot by its stable id. */
    virtual bool resolveWavetableSelectionsFromStableIds() = 0;

    /** Rebuilds the FX engine's chain from the tree and applies the saved module states. */
    virtual bool rebuildFxChainFromState() = 0;

    /** The modulation targets of the current FX chain; empty without an FX engine. */
    virtual std::vector<FxModTarget> collectFxModulationTargets() = 0;

    /** Makes the lane registry, the analyser slots and the EQ modules' bindings agree with the state. */
    virtual void rebuildModulationRouting() = 0;

    /** Tells the processor's listeners that the sound or its undo steps changed. */
    virtual void announceStateChange() = 0;
};
