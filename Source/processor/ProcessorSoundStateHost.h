/*
    ProcessorSoundStateHost: the processor's side of SoundStateParticipants.

    The whole-state save and the restore pipeline (SoundState) ask the other
    parts of the sound for their steps through this adapter, which passes
    each on to the processor that owns those parts. It holds nothing but the
    processor, which befriends it and owns it for its whole life.

    Threads. As SoundStateParticipants: the thread running a whole-state
    operation.
*/
#pragma once

#include "processor/state/SoundStateParticipants.h"

class TarnwickAudioProcessor;

class ProcessorSoundStateHost final : public SoundStateParticipants
{
public:
    /** Passes every step on to the processor, which must outlive the adapter. */
    explicit ProcessorSoundStateHost (TarnwickAudioProcessor& processorToUse) noexcept : processor (processorToUse) {}

    void applyPendingEdits() override;
    void captureFxModuleStates() override;
    void refreshOeqRouteLabels() override;
    void writeOscSampleState() override;
    void writeGeneratedWavetableState() override;
    void writeMidiLearnMap (juce::ValueTree& state) override;
    juce::ValueTree createKorrinStateTree() override;
    StateAuthority::MidiLearnGate* getMidiLearnGate() noexcept override;
    void beginFxLaneUpdate() override;
    void endFxLaneUpdate() override;
    void reconcileOeqLaneParams (juce::ValueTree& state) override;
    bool hasNoteDnaController() const noexcept override;
    NoteDnaPreparedPublication prepareNoteDnaPublication (const juce::ValueTree& incoming, juce::String* error) override;
    bool clearSamplePublications (const juce::ValueTree& incoming) override;
    bool restoreSampleAssets() override;
    void stopListeningToState() override;
    void listenToState() override;
    void applyDiverUrorState() override;
    void noteDnaLockStoreReplaced() override;
    void restoreKorrinStateTree (const juce::ValueTree& tree) override;
    void advanceForgeGenerationEpoch() override;
    void seedLaneParamsFromLegacy() override;
    void installLegacyFxChain() override;
    bool syncMsegsFromState() override;
    bool syncForgeJsonFromState() override;
    bool syncMutateStateFromState() override;
    bool restoreGeneratedWavetableAssignments() override;
    bool resolveWavetableSelectionsFromStableIds() override;
    bool rebuildFxChainFromState() override;
    std::vector<FxModTarget> collectFxModulationTargets() override;
    void rebuildModulationRouting() override;
    void announceStateChange() override;

private:
    TarnwickAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE (ProcessorSoundStateHost)
};
