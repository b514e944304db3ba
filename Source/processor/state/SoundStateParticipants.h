/*
    SoundStateParticipants: what saving and restoring the whole sound asks of
    the rest of the instrument.

    SoundState runs the save and the restore pipeline; the sample, FX,
    wavetable, Forge, MSEG, Note DNA, MIDI learn and Korrin parts of the sound
    each fill in their own entries of the tree and bring their engines in
    line with a restored one. Each part that has such steps implements its
    own small interface below, named by what the pipeline asks of it, and
    the processor hands SoundState one record that names the part behind
    each; the pipeline reaches no other part directly. The steps of what the
    processor itself owns (its listening to the tree, the MIDI learn
    manager, the Korrin session, the Diver Uror coordinator, its change
    message) are the Host's.

    A step that cannot fail returns nothing; the two that can (the Note DNA
    publication's preparation, the samples' clear) say so in their result,
    and the pipeline stops before the live sound changes.

    Threads. Every call comes from the thread running a whole-state operation:
    the message thread, or a host thread holding the state authority.
*/
#pragma once

#include "engine/fx/FxModTarget.h"
#include "processor/state/StateAuthority.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace OMBRIX::Processor
{
struct NoteDnaPreparedPublication;
}

namespace OMBRIX::Processor
{
struct SoundStateParticipants
{
    //==============================================================================
    /** The processor's own steps. */
    class HostSteps
    {
    public:
        virtual ~HostSteps() = default;

        /** Before a save: runs the reactions to parameter changes that a host thread left for the message
            thread (a table's stable id, the Forge reset of a table change), so what is saved is the sound
            the instance settles on. */
        virtual void applyPendingParameterReactions() = 0;

        /** Appends the MIDI learn map to a copy of the state; nothing without MIDI learn. */
        virtual void writeMidiLearnMap (juce::ValueTree& state) = 0;

        /** The Korrin session's child of the state; invalid when there is no session. */
        virtual juce::ValueTree createKorrinStateTree() const = 0;

        /** Restores the Korrin session from its child of the restored state. */
        virtual void restoreKorrinStateTree (const juce::ValueTree& tree) = 0;

        /** The MIDI learn manager as the state authority pauses it; null when there is none. */
        virtual StateAuthority::MidiLearnGate* getMidiLearnGate() noexcept = 0;

        /** Stops the processor listening to the parameter tree while it is replaced. */
        virtual void stopListeningToState() = 0;

        /** Listens to the parameter tree again. */
        virtual void listenToState() = 0;

        /** Hands the live tree to the Diver Uror coordinator. */
        virtual void applyDiverUrorState() = 0;

        /** Tells the processor's listeners that the sound or its undo steps changed. */
        virtual void announceStateChange() = 0;

        /** The live sound is about to be replaced by a different one: the voices sounding fade out and stop
            before they play with the new settings, and the FX chain's tail with them when the chain changes
            (its output then stays silent until releaseFadedChain). Any thread but the audio thread. */
        virtual void fadeOutSound (bool chainChanges) = 0;

        /** The restore has queued the chain it changes to, or ended: a chain faded out for it plays again
            once the audio thread runs what was queued. Any thread but the audio thread. */
        virtual void releaseFadedChain() = 0;
    };

    /** The FX chain's steps (the FX rack). */
    class FxSteps
    {
    public:
        virtual ~FxSteps() = default;

        /** Before a save: stores every FX module's state in the tree's FX chain children. */
        virtual void captureFxModuleStates() = 0;

        /** Before a save: rewrites the labels of the modulation routes aimed at an EQ instance. */
        virtual void refreshOeqRouteLabels() = 0;

        /** Around every state-changing operation: takes the FX lane registry's update hold, which keeps the
            audio thread on its last good routes. */
        virtual void beginFxLaneUpdate() = 0;

        /** Releases the hold beginFxLaneUpdate took. */
        virtual void endFxLaneUpdate() = 0;

        /** On the incoming tree: makes each lane's EQ entries complete and legal. */
        virtual void reconcileOeqLaneParams (juce::ValueTree& state) = 0;

        /** A state from before the FX lanes that has a chain: seeds each slot's lane from the global FX
            parameters. */
        virtual void seedLaneParamsFromLegacy() = 0;

        /** A state from before the FX chain: installs the legacy chain, its lanes seeded from the globals. */
        virtual void installLegacyFxChain() = 0;

        /** Whether rebuilding the chain from this tree would change the chain's structure (a module added,
            removed, moved or of another type), so that its tail must fade first. */
        virtual bool changesChainStructure (const juce::ValueTree& incoming) const = 0;

        /** Rebuilds the FX engine's chain from the tree and applies the saved module states. */
        virtual void rebuildFxChainFromState() = 0;

        /** The modulation targets of the current FX chain; empty without an FX engine. */
        virtual std::vector<Vavavovuz::FxModTarget> collectFxModulationTargets() const = 0;
    };

    /** The modulation routes' step. */
    class RoutingSteps
    {
    public:
        virtual ~RoutingSteps() = default;

        /** Makes the lane registry, the analyser slots and the EQ modules' bindings agree with the state. */
        virtual void rebuildModulationRouting() = 0;
    };

    /** The oscillators' samples' steps. */
    class SampleSteps
    {
    public:
        virtual ~SampleSteps() = default;

        /** Before a save: rewrites the oscillators' "SampleAssets" child. */
        virtual void writeOscSampleState() = 0;

        /** Withdraws the oscillators' samples and forgets their records, but keeps one the incoming tree
            names by the same content hash; false when a publication could not be cleared. */
        virtual bool clearSamplePublications (const juce::ValueTree& incoming) = 0;

        /** Starts the reload of every sample the live tree's "SampleAssets" child names. */
        virtual void restoreSampleAssets() = 0;
    };

    /** The generated wavetables' steps. */
    class GeneratedTableSteps
    {
    public:
        virtual ~GeneratedTableSteps() = default;

        /** Before a save: rewrites "GeneratedWavetables" with the generated tables and the oscillators'
            assignments. */
        virtual void writeGeneratedWavetableState() = 0;

        /** Re-binds "GeneratedWavetables" to wavetable slots. */
        virtual void restoreGeneratedWavetableAssignments() = 0;
    };

    /** The msegs' MSEG shapes' step. */
    class MsegSteps
    {
    public:
        virtual ~MsegSteps() = default;

        /** Brings every envelope's published shape in line with its MSEG property. */
        virtual void syncMsegsFromState() = 0;
    };

    /** The Forge hand-over's steps. */
    class ForgeSteps
    {
    public:
        virtual ~ForgeSteps() = default;

        /** Drops the Forge renders requested for the sound being replaced. */
        virtual void advanceForgeGenerationEpoch() = 0;

        /** Re-applies both oscillators' Forge snapshots from the live tree. */
        virtual void syncForgeJsonFromState() = 0;
    };

    /** The table mutation's step. */
    class MutationSteps
    {
    public:
        virtual ~MutationSteps() = default;

        /** Rebuilds both oscillators' Mutate tables from the live tree. */
        virtual void syncMutateStateFromState() = 0;
    };

    /** The wavetable selection's step. */
    class SelectionSteps
    {
    public:
        virtual ~SelectionSteps() = default;

        /** Selects each oscillator's slot by its stable id. */
        virtual void resolveWavetableSelectionsFromStableIds() = 0;
    };

    /** The Note DNA lock store's steps. */
    class NoteDnaSteps
    {
    public:
        virtual ~NoteDnaSteps() = default;

        /** True when the sound has a Note DNA controller. */
        virtual bool hasController() const noexcept = 0;

        /** Prepares the publication of the incoming tree's Note DNA locks; not valid (error says why) when
            it cannot. Only with a controller. */
        virtual NoteDnaPreparedPublication prepareStatePublication (const juce::ValueTree& incoming, juce::String* error) = 0;

        /** The whole lock store was replaced: editors drop a running write and reload their note map. */
        virtual void markLockStoreReplaced() noexcept = 0;
    };

    //==============================================================================
    // The part behind each interface; every one must be set, and each must outlive the sound state.
    HostSteps* host = nullptr;
    FxSteps* fx = nullptr;
    RoutingSteps* routing = nullptr;
    SampleSteps* samples = nullptr;
    GeneratedTableSteps* generatedTables = nullptr;
    MsegSteps* msegs = nullptr;
    ForgeSteps* forge = nullptr;
    MutationSteps* mutation = nullptr;
    SelectionSteps* selection = nullptr;
    NoteDnaSteps* noteDna = nullptr;

    /** True when every part is set. */
    bool isComplete() const noexcept
    {
        return host != nullptr && fx != nullptr && routing != nullptr && samples != nullptr
               && generatedTables != nullptr && msegs != nullptr && forge != nullptr && mutation != nullptr
               && selection != nullptr && noteDna != nullptr;
    }
};
} // namespace OMBRIX::Processor
