/*
    OscillatorSamples: the oscillators' samples and their pitch/time
    settings. Per oscillator (1 and 2) it keeps the record of the sample the
    oscillator has or should have, a status with a one-line message for the
    editor, the publication through which the voices play the decoded
    sample, and what a generated sample's load waits for. It owns the sample
    asset manager, whose worker thread loads, re-links and restores, and the
    pitch/time preparation service, whose renders the voices play while Keep
    Length is on.

    The processor owns one, declared before the synthesiser so the voices,
    which it points at its publications, go first, and wires it to its
    parameter tree, its voice array, its change broadcaster, the block tempo
    it publishes and the table side through Hooks.

    Threads. Every call is made on the message thread. The asset manager's
    results come back there and are applied only while their request is
    still the oscillator's newest, so a clear or a whole-state restore makes
    everything older stale. The pitch/time service's mutex is held while an
    oscillator's inputs are written and re-evaluated. The audio thread sees
    none of this but the publications, which the voices pin lock-free.
*/
#pragma once

#include "engine/OscillatorNumbering.h"
#include "engine/EngineConstants.h"
#include "engine/samples/PitchTimePreparationService.h"
#include "engine/samples/SampleAssetManager.h"
#include "engine/wavetable/SamplePublication.h"
#include "processor/EditorQueries.h"
#include "processor/samples/OscillatorSampleRecords.h"
#include "processor/state/SoundStateParticipants.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace OMBRIX::Voice
{
class SynthVoice;
}

namespace OMBRIX::Processor
{
class OscillatorSamples : public SoundStateParticipants::SampleSteps
{
public:
    using OscSampleRecord = OMBRIX::Sampling::OscSampleRecord;

    /** What the samples ask of the rest of the processor; message thread. */
    struct Hooks
    {
        /** The user data root folder, where the sample cache lives. */
        std::function<juce::File()> dataRootFolder;

        /** Hands the voices the oscillators' current tables, before they are pointed at the samples. */
        std::function<void()> applyTablesToVoices;

        /** Drops the generated wavetable oscillator 1 or 2 uses and rewrites its state child. */
        std::function<void (int oscillator)> leaveGeneratedWavetable;

        /** An oscillator's sample record, which a save writes, was stored or forgotten. */
        std::function<void()> sampleRecordChanged;

        /** A player's pitch/time edit opens, with its name, and is committed: one undo step. Either may be empty. */
        std::function<void (const juce::String&)> beginUndoStep;
        std::function<void()> endUndoStep;
    };

    /** Reads and writes the parameters, reaches the voices through voices (filled by the owner before
        the first sample call), announces every change on changes and reads the block tempo. */
    OscillatorSamples (juce::AudioProcessorValueTreeState& parameters,
                       const std::array<OMBRIX::Voice::SynthVoice*, OMBRIX::kNumVoices>& voices, juce::ChangeBroadcaster& changes,
                       const std::atomic<double>& blockTempo, Hooks hooks);

    /** Creates the sample asset manager over the data root; its thread starts here. */
    void createAssetManager (const juce::File& dataRoot);

    /** Stops the sample asset manager's thread; no load result arrives after it. */
    void stopAssetManager();

    /** Lets every voice go of its samples, then frees both publications; only once the audio callback
        has stopped for good. */
    void destroyPublications();

    //==============================================================================
    // Oscillators are 1 and 2; any other number makes each call do nothing (returning 0, false or the
    // default snapshot).

    /** Loads a file into the oscillator's sample on the sample asset manager's thread; returns the
        request id, 0 when nothing was requested. */
    std::uint64_t loadOscillatorSample (int oscillator, const juce::String& path);

    /** Re-links the oscillator's missing sample to a chosen file, which must have the sample's hash. */
    void locateMissingSample (int oscillator, const juce::String& path);

    /** Puts a remembered sample back: from its cache copy, else its original file, else reported missing. */
    void restoreOscillatorSample (int oscillator, const OscSampleRecord& record);

    /** Withdraws the oscillator's sample and forgets its record; every earlier request becomes stale. */
    void clearOscillatorSample (int oscillator);

    /** Shows an error for the oscillator ("Unsupported sample file." when the message is empty). */
    void reportSampleError (int oscillator, const juce::String& message);

    /** Switches the oscillator to the Sample engine (Forge mode off); true. */
    bool switchOscillatorToSampleEngine (int oscillator);

    /** Sets the oscillator's Forge mode and engine type, each in a gesture of its own, in that order. */
    void setOscillatorEngine (int oscillator, bool forgeMode, int engineType);

    /** Sets the oscillator's sample root note, limited to 0..127. */
    void setSampleRootNote (int oscillator, int note);

    /** Sets the playback mode (0 One Shot, 1 Gate, 2 Loop) and the start, end, loop start and loop end
        markers (0..1, snapped to each parameter's steps), always telling the host. */
    void setSampleModeAndMarkers (int oscillator, int mode, std::array<float, 4> markers);

    /** Applies a result of the sample asset manager; results of superseded requests change nothing. */
    void onSampleLoadResult (const OMBRIX::Sampling::SampleAssetManager::LoadResult& result);

    /** Publishes a loaded sample (null withdraws it) and keeps its record. */
    void onSampleLoadFinished (int oscillator, std::shared_ptr<const OMBRIX::Sampling::SampleAsset> sample,
                               const OscSampleRecord* record);

    /** Replaces the status line the editor shows for oscillator 1 or 2 (the status stays) and counts the change. */
    void setStatusMessage (int oscillator, const juce::String& message);

    //==============================================================================
    // Generated samples, which the Korrin session loads

    /** Remembers a generated sample's load (request id 0: none) and its generator's provenance. */
    void rememberGeneratedSampleLoad (int oscillator, std::uint64_t requestId, const juce::String& provenance);

    /** The waiting generated-sample load of oscillator 1 or 2 (others count as the nearer), to fill in its
        pitch/time hint; null when none waits. */
    PendingGeneratedSample* findPendingGeneratedSample (int oscillator) noexcept;

    /** The generator provenance of the oscillator's sample: the waiting load's while it is the newest
        request, else the record's; empty when there is neither. */
    juce::String getSampleProvenance (int oscillator) const;

    //==============================================================================
    // Pitch/time settings, kept in the sample record so they are saved and restored with it

    /** Sets the oscillator's sample tempo settings (only while it has a sample record and they differ),
        saves them, feeds the pitch/time service and announces the change; a player's edit, one undo step. */
    void setSamplePitchTimeSettings (int oscillator, const OMBRIX::Sampling::SampleTempoSettings& settings);

    /** The playback choice: Keep Length, or Repitch (which also ends Fit to Project). */
    void setSampleKeepLength (int oscillator, bool keepLength);

    /** The tempo choice (1 Fit to Project, which implies Keep Length; 0 Off); false, with nothing changed,
        when Fit to Project is asked for a sample without a source tempo. */
    bool setSampleFitToProject (int oscillator, int fit);

    /** A/B compare: true lets new notes play the unprocessed sample, false the prepared renders. Not saved. */
    void setSampleCompareOriginal (int oscillator, bool compare);

    /** Hands the pitch/time service each oscillator's sample, engine choice, root note, tempo settings
        and the host tempo, then refits sets whose new tempo has settled; the processor timer's step. */
    void syncOscillatorEngines();

    /** A copy of oscillator 1 or 2's pitch/time status, taken under the service's mutex; the reset
        status, without locking, for any other number. */
    SamplePlaybackInfo getSamplePlaybackInfo (int oscillator) const;

    /** Oscillator 1 or 2's sample tempo settings, once it has them; none otherwise. */
    std::optional<SampleTempoSettings> getSampleTempoSettings (int oscillator) const;

    /** The pitch/time service, for the voices' binding and for tests. */
    OMBRIX::Sampling::PitchTimePreparationService& getPitchTimeService() noexcept { return pitchTimeService; }

    //==============================================================================
    // What the voices, the editor and the state read

    /** Points every voice at the oscillators' sample publications, after freeing what nobody plays. */
    void bindSamplePublicationsToVoices();

    /** Where a record's sample can be read: its cache copy (kind CachedCopy), else its original file
        (OriginalFile), else an empty path (kind 0). A cache path that leads outside the cache or names
        another hash, or a record without a hash, finds nothing in the cache. */
    std::pair<juce::String, int> resolveSampleSource (const OscSampleRecord& record) const;

    /** The editor's snapshot of the oscillator's sample. */
    OscSampleInfo getOscillatorSampleInfo (int oscillator) const;

    /** The record of oscillator 1 or 2's sample; null when it has none. */
    const OscSampleRecord* findSampleRecord (int oscillator) const noexcept;

    /** The oscillator's sample publication (1 or 2; other numbers give oscillator 1's), for the voices and tests. */
    OMBRIX::Wavetable::SamplePublication& getSamplePublication (int oscillator) noexcept { return samplePublications[oscillator == 2 ? 1 : 0]; }

    /** Counts every change of a sample record, presence flag or status; the editor compares it. */
    std::uint64_t getSampleStateGeneration() const noexcept { return sampleStateGeneration.load(); }

    /** Counts the whole-state sample restores; the Korrin session reads it. */
    std::uint64_t getSampleRestoreEpoch() const noexcept { return sampleRestoreEpoch.load(); }

    /** The oscillator (1 or 2) whose sample the keyboard marks. */
    int getFocusOscillator() const noexcept { return focusOscillator.load(); }

    /** The tempo of the last block, in bpm. */
    double getBlockTempo() const noexcept { return blockTempo.load(); }

    /** Makes oscillator 2, or 1 for any other number, the one whose sample the keyboard marks. */
    void setFocusOscillator (int oscillator) noexcept { focusOscillator.exchange (oscillator == 2 ? 2 : 1); }

    //==============================================================================
    // The state

    /** Rewrites the "SampleAssets" child of the state from the records (the last child, no undo). */
    void writeOscSampleState() override;

    /** Restore stage: withdraws the oscillators' samples and forgets their records, except a loaded sample
        whose content hash the incoming state's "SampleAssets" child names for the same oscillator, which
        keeps playing; false when a publication could not be cleared (then nothing is kept). Without an
        incoming state both are withdrawn. */
    bool clearSamplePublications (const juce::ValueTree& incoming = {}) override;

    /** Restore stage: starts the reload of every sample the restored "SampleAssets" child names; a sample
        the clear kept takes its restored record's settings and is not loaded again. */
    void restoreSampleAssets() override;

private:
    /** One player's pitch/time edit as one undo step, whatever of it changes the settings. */
    class PitchTimeEdit;

    /** True when oscillator 1 or 2 has a sample record whose tempo settings differ from these. */
    bool changesPitchTimeSettings (int oscillator, const OMBRIX::Sampling::SampleTempoSettings& settings) const;

    /** Stores the tempo settings as setSamplePitchTimeSettings does, without an undo step of its own. */
    void applyPitchTimeSettings (int oscillator, const OMBRIX::Sampling::SampleTempoSettings& settings);
    void setSampleStatus (int oscillator, OscSampleStatus status, const juce::String& message);
    void storeSampleRecord (int oscillator, const OscSampleRecord& record);
    void forgetSampleRecord (int oscillator);
    void setParameterInGesture (const juce::String& id, float plainValue);

    juce::AudioProcessorValueTreeState& parameters;
    const std::array<OMBRIX::Voice::SynthVoice*, OMBRIX::kNumVoices>& voices;
    juce::ChangeBroadcaster& changes;
    const std::atomic<double>& blockTempo;
    const Hooks hooks;

    /** Per main oscillator, what the heartbeat's engine sync reads every tick, found once (null for a
        parameter the layout does not have). */
    struct EngineSyncParameters
    {
        const std::atomic<float>* engineType = nullptr;
        const std::atomic<float>* grainsEnable = nullptr;
        const std::atomic<float>* rootNote = nullptr;
    };
    std::array<EngineSyncParameters, 2> engineSyncParameters;

    std::atomic<int> focusOscillator { 1 };
    OMBRIX::Sampling::PitchTimePreparationService pitchTimeService;
    std::unique_ptr<OMBRIX::Sampling::SampleAssetManager> sampleAssetManager;
    std::array<OMBRIX::Wavetable::SamplePublication, 2> samplePublications;
    // Per oscillator, indexed 1 and 2.
    OMBRIX::PerOscillator<OscSampleRecord> sampleRecord;
    OMBRIX::PerOscillator<bool> sampleRecordPresent {};
    OMBRIX::PerOscillator<OscSampleStatus> sampleStatus {};
    OMBRIX::PerOscillator<juce::String> sampleStatusMessage;
    OMBRIX::PerOscillator<PendingGeneratedSample> pendingGeneratedSample;
    OMBRIX::PerOscillator<bool> keptThroughRestore {}; ///< from clearSamplePublications to restoreSampleAssets
    std::atomic<std::uint64_t> sampleStateGeneration { 0 };
    std::atomic<std::uint64_t> sampleRestoreEpoch { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscillatorSamples)
};
} // namespace OMBRIX::Processor
