/*
    IntentTransactions: the intent engine's transactions on the live sound.
    A Zovodev candidate can be previewed on the playing instrument, either
    parameter by parameter (the approved parameters written one by one
    through the host-notifying path, the FX modules its mix values call for
    inserted into the rack, the global FX values projected onto the lanes of
    the modules that play them) or as a whole preset through the restore
    pipeline. A preview is then accepted, which keeps the sound and records
    the one undo step back to the sound before, or restored, which brings
    that sound back exactly.

    One preview is in force at a time. A series of candidate previews keeps
    the sound before the first of them, so a restore returns to where the
    musician was. That sound is kept until a restore has proved, by the
    state hash, that it reproduced it: a restore that fails leaves the
    preview in force so it can be tried again, and a failure of the restore
    pipeline is reported as itself. A candidate preview is refused while a
    full-preset preview is in force, whose sound it could not return to.

    Every transaction is a whole-state operation under the state authority,
    with the FX lane registry's update hold, and runs with the undo
    history's intent flag raised: its writes, chain edits and restores are
    not the musician's edits, so a preview and its restore leave the undo
    steps as they were, and an accept adds exactly one. A host restore that
    arrives meanwhile supersedes the transaction, which stops at its next
    check and leaves the newer sound standing; a host restore at any time
    drops the preview (the sound state's hook).

    Threads. Message thread only: every transaction refuses any other
    thread with a sentence naming itself. A host thread's state calls reach
    the sound state's host exchange, which serves saves from its snapshot
    and posts restores to the message thread, where they wait for (or
    supersede) a running transaction.
*/
#pragma once

#include "processor/intent/IntentPreviewReport.h"
#include "processor/intent/IntentPreviewState.h"
#include "processor/state/StateAuthority.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <unordered_map>

namespace Vavavovuz
{
class FxRack;
}
namespace OMBRIX::Processor
{
class SoundState;
}

namespace ombrix::intent
{
struct ApprovedParameterSpec;
struct IntentApplyReport;

class IntentTransactions
{
public:
    /** Works on the sound state, the parameter tree and the FX rack, which must outlive it;
        refreshEngineSettings refills the engine settings from the parameters after a transaction. Registers
        itself as the sound state's keeper of the intent preview until it is destroyed. */
    IntentTransactions (OMBRIX::Processor::SoundState& sound, juce::AudioProcessorValueTreeState& parameters, Vavavovuz::FxRack& fx,
                        std::function<void()> refreshEngineSettings);
    ~IntentTransactions();

    //==============================================================================
    // Previews
    /** Writes the candidate's approved values that differ from the live ones, inserts the FX modules its mix
        values call for and projects its FX values onto the lanes; true when every write verified and the
        preview is in force. A failed preview rolls back to the sound before the series. The message is the
        report text or a refusal; the report, when given, is reset first. */
    bool previewIntentCandidate (const juce::ValueTree& candidate, juce::String* message = nullptr,
                                 IntentPreviewReport* report = nullptr);

    /** Loads a whole candidate state (a "PARAMS_V2" tree with its children) through the restore pipeline;
        true when it is in force. */
    bool previewIntentFullPreset (const juce::ValueTree& candidate, juce::String* message = nullptr);

    /** Brings back the sound from before the preview in force; true once the state hash proved it exact. */
    bool restoreIntentPreview (juce::String* message = nullptr, IntentPreviewReport* report = nullptr);

    /** Keeps the previewed sound (inserted FX modules stay in the chain) and records the sound before it as one
        undo step; false, changing nothing, without a preview in force. */
    bool acceptIntentPreview (juce::String* message = nullptr);

    /** A preview is in force. */
    bool isIntentPreviewActive() const noexcept { return preview.active; }

    /** The preview in force is a full-preset one. */
    bool isFullPresetPreviewActive() const noexcept { return preview.active && preview.fullPreset; }

    /** What the preview in force keeps: its base sound, written ids and inserted modules. */
    const IntentPreviewState& getPreviewState() const noexcept { return preview; }

    //==============================================================================
    // The exact restore and the state's copies
    /** Replaces the live sound with a snapshot of this instance's sound (the sound state's copy of the live
        tree) through the restore pipeline; true when the live sound then hashes equal to it. Joins a
        candidate preview running on this thread, else takes the state authority itself. */
    bool restoreIntentTransaction (const juce::ValueTree& snapshot, juce::String* message = nullptr);

    /** The sound state's copy of the live tree with each of the six classic FX types' global parameters set
        to the live values of the lane of its active module (else its first): the seed of a Transform, whose
        compiler knows only the global ids. Invalid off the message thread. */
    juce::ValueTree addVavavovuzLaneValues();

    /** The state hash of a tree (computeIntentStateHash). */
    juce::String hashIntentState (const juce::ValueTree& tree) const;

    /** The hash by which a restore is proved: the state hash of the tree with each FX module named by its type
        and place in the chain and each parameter's value as its range settles it, so two sounds hash equal
        exactly when a restore of the one reproduces the other. For comparing sounds across a restore. */
    juce::String hashRestoredSound (const juce::ValueTree& tree) const;

    /** The copy of a tree that hashRestoredSound hashes; two sounds whose forms write identical XML
        (writeIdenticalXml) hash equal without either being hashed. */
    juce::ValueTree restoredSoundForm (const juce::ValueTree& tree) const;

    /** Removes the FX modules the previews inserted that are still in the chain, through the rack, and
        forgets them; nothing off the message thread. */
    void removeMaterialisedModules();

    /** Drops the preview state without touching the sound: a host restore replaced the sound it was based on. */
    void discardPreview() noexcept;

private:
    struct CandidateRun;
    struct RestoreOutcome
    {
        bool passed = false;
        juce::String message;
    };

    RestoreOutcome restoreExactly (const juce::ValueTree& snapshot, const OMBRIX::Processor::StateAuthorityToken& token);
    RestoreOutcome proveRestore (const juce::String& operation, bool restored, const juce::String& expectedHash,
                                 const OMBRIX::Processor::StateAuthorityToken& token);
    RestoreOutcome restoreFullPresetBase (const OMBRIX::Processor::StateAuthorityToken& token);
    bool restoreCandidatePreview (juce::String* message, IntentPreviewReport* report);
    bool restoreFullPresetPreview (juce::String* message, IntentPreviewReport* report);

    // The candidate preview's steps (IntentCandidatePreview.cpp)
    enum class RunEnd
    {
        completed,
        superseded
    };

    RunEnd insertNeededModules (CandidateRun& run);
    RunEnd applyApprovedValues (CandidateRun& run);
    RunEnd applyEntry (CandidateRun& run, const ApprovedParameterSpec& spec);
    RunEnd projectOntoLanes (CandidateRun& run, const juce::String& id, const juce::String& type,
                             const juce::String& suffix, float target, bool forceProjection);
    bool materialiseVavavovuzModule (CandidateRun& run, const juce::String& typeName, bool needed);
    juce::Array<int> laneTargetsForModule (const juce::String& typeName, bool forceAll) const;
    bool finishPassedPreview (CandidateRun& run, juce::String* message, IntentPreviewReport* report);
    bool rollBack (CandidateRun& run, juce::String* message, IntentPreviewReport* report);
    bool endSuperseded (CandidateRun& run, juce::String* message, IntentPreviewReport* report);

    OMBRIX::Processor::SoundState& sound;
    juce::AudioProcessorValueTreeState& parameters;
    Vavavovuz::FxRack& fx;
    std::function<void()> refreshEngineSettings;
    IntentPreviewState preview;
    /** Every parameter by its id, made on the first restore form: the forms look up thousands of ids, and
        the parameters never change once made. */
    mutable std::unordered_map<juce::String, juce::RangedAudioParameter*> parametersById;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IntentTransactions)
};
} // namespace ombrix::intent
