/*
    TarnwickAudioProcessor: the instrument's audio processor.

    Either wrapper (VST3 or standalone) creates exactly one of these per
    instance through the plug-in factory function. The processor owns every
    engine-side object for its whole life: the parameter tree "PARAMS_V2",
    the engine settings record, the synthesiser and its 16 voices, the
    wavetable tables and catalogue, the sample services, the Forge engines,
    the FX engine, the preset manager, the Note DNA controller, MIDI learn,
    the state authority and the background services (dataset submitter,
    Korrin session, updater client).

    Threads. The audio thread enters only through processBlock; every other
    call arrives on the message thread. The worker threads (EQ analyser,
    filter analyser, sample asset manager, sample-to-wavetable converter,
    Forge generator, dataset submitter, the pitch/time and preview pools) are
    named, sleep on a wake-up event, check for exit at least every 50 ms and
    hand results back by asynchronous calls that carry an alive flag, so a
    result that arrives after its service is gone is dropped.

    The audio callback. processBlock takes the block's MIDI and the host's
    transport, refills the engine settings from parameter pointers bound at
    construction, runs the eight global LFOs into the modulation buffer,
    evaluates the matrix for the global sources, renders the voices (in
    Diver Uror sub-blocks when asked), runs the FX chain over them, applies
    the ramped master level and measures the output. It allocates nothing: every buffer it uses is sized
    in prepareToPlay, a block longer than the prepared size runs in chunks
    of it, and an empty block returns at once. Denormals are flushed for the
    whole block. It waits on no lock: the voices are reached through the
    processor's own array and render without the synthesiser's lock, the
    MSEG shapes are pinned lock-free, the keyboard's MIDI arrives through a
    lock-free queue, and the only lock it touches is one it tries without
    waiting, the oscillator-table lock. What it publishes for other
    threads (performance state, meter, LFO values and rings, the displays'
    telemetry, the delay panel's frame) is atomic, sequence-counted or
    swapped by index, except the oscillator preview frames, which it writes
    only when it gets the oscillator-table lock.

    Many instances. A host keeps every instance of a project running, most of
    them silent most of the time, so a block does only what someone hears or
    sees: the snapshot copies the parameters only after one changed, a block
    in which no voice sounds and none gets an event renders no voice and only
    steps the LFOs on (exactly as a render would, so the next note finds them
    where it would have), the global evaluations are skipped while no route
    exists, and what only the displays read is published only while an
    editor is open or a DisplayReader is announced. The transport, the master
    level's ramp and the output meter run every block. Off the audio thread a
    silent instance costs little too: MIDI learn walks its bindings only once
    one is bound, and the timer saves the host snapshot again only after a
    change since the last one.

    Concerns and files. The class is split by concern, one source file each:
    TarnwickAudioProcessor.cpp (construction, teardown, host-facing calls),
    ...Callback.cpp (the audio callback and the per-block snapshot),
    ...Transport.cpp (the host's play head), ...State.cpp (the host state
    blob, the whole-state operations under the state authority and the
    state-load clear), ...Undo.cpp (gestures, undo and redo), ...Restore.cpp (the restore pipeline and its
    migrations), ...RestoreStages.cpp (the save and restore steps that other
    parts of the sound fill in), ...Mseg.cpp (the envelopes' MSEG shapes),
    ...Reactions.cpp
    (parameter and tree listeners, fed by the ParameterListenerRelay),
    ...Catalogue.cpp (the wavetable catalogue's sources and the table
    selection),
    ...Telemetry.cpp (the displays), ...Modulation.cpp (routes and the global
    evaluation) and
    ...Services.cpp (the hooks and results of the services). A concern with
    state and a lock of its own is an owned part with its own header and
    test: the oscillators' tables (OscillatorTables, with the slot table,
    the catalogue of its slots and the oscillator-table lock), the display telemetry (DisplayTelemetry),
    the undo history (UndoHistory), the on-screen keyboard's MIDI queue
    (KeyboardMidiQueue), the Forge hand-over (ForgeHandover, with the
    generator thread), Mutate and DNA Flux (TableMutation), the 60 Hz message-thread timer
    (ProcessorTimer), which brings the worker threads' results into the
    sound, the state authority (StateAuthority) and the host state exchange
    (HostStateExchange); the processor's methods forward to them.

    The whole sound. Every whole-state operation (host save and restore,
    preset load, undo, the intent transactions) runs under the state
    authority, on the message thread: a host thread's state calls are posted
    there with a bounded wait. A restore goes through one pipeline of named
    stages that checks everything that can fail before the live sound
    changes, sets every parameter to exactly its stored value, and stops
    early when a newer host restore supersedes it.

    Layers. The voices read the processor only through the engine's
    OMBRIX::Voice::VoiceHost, which it implements. It owns its services from
    the layers above (the Korrin session, the updater client, the dataset
    uploader) as BackgroundServices their own layers make, and its editor
    comes from createEditor(), defined in ui/editor.

    Shared data. What is the same for every instance (the built-in tables, the
    initial Forge sets, the parameter layout's specs, listened ids, id
    lookup and MIDI learn kinds) is built once per process and held by every processor (ProcessShared); the
    last one to go frees it. A factory table is built the first time a
    processor asks for it, on the message thread before any voice is given
    it, so the audio thread never waits for a build and never plays a
    stand-in.

    Ownership and order. Members are declared in construction order; owned
    services are single-owner pointers that the constructor body fills in a
    fixed order, after the objects they read exist. The destructor first shuts
    down, in a fixed order, everything that could call back into the processor
    from another thread or a timer, then detaches the processor from the
    parameters and silences the voices; the remaining members then go in
    reverse declaration order, which stops the last threads.
*/
#pragma once

#include "engine/EngineConstants.h"
#include "engine/EngineSettings.h"
#include "engine/HostTransport.h"
#include "engine/forge/ForgeSnapshot.h"
#include "engine/fx/FxLaneRegistry.h"
#include "engine/fx/VavavovuzModuleStates.h"
#include "engine/fx/FxModTarget.h"
#include "engine/fx/ModularFXEngine.h"
#include "engine/fx/OmbrixEQAnalyzerService.h"
#include "engine/fx/modules/DelayTapFrame.h"
#include "engine/modulation/ModulationMatrix.h"
#include "engine/modulation/ModulationOutput.h"
#include "engine/notedna/NoteDnaPublicationPool.h"
#include "engine/samples/PitchTimePreparationService.h"
#include "engine/samples/SampleAssetManager.h"
#include "engine/voice/MsegShapePublication.h"
#include "engine/voice/Synth.h"
#include "engine/voice/VoiceHost.h"
#include "engine/wavetable/SamplePublication.h"
#include "engine/wavetable/WavetableCatalogEntry.h"
#include "engine/wavetable/WavetableConstants.h"
#include "processor/AdvancedFilterAnalyzer.h"
#include "processor/AudioTelemetry.h"
#include "processor/BackgroundServices.h"
#include "processor/DefaultMsegShape.h"
#include "processor/DisplayTelemetry.h"
#include "processor/EditorQueries.h"
#include "processor/FxLatencyReporter.h"
#include "processor/forge/ForgeHandover.h"
#include "processor/wavetables/TableMutation.h"
#include "processor/wavetables/GeneratedWavetables.h"
#include "processor/OscillatorSampleRecords.h"
#include "processor/GlobalLfoBank.h"
#include "processor/IntentPreviewState.h"
#include "processor/KeyboardMidiQueue.h"
#include "processor/KorrinHostCallbacks.h"
#include "processor/MasterLevel.h"
#include "processor/ModulationSlotIds.h"
#include "processor/OeqLaneBindings.h"
#include "processor/OutputMeter.h"
#include "processor/ParameterListenerRelay.h"
#include "processor/ParameterChangeCounter.h"
#include "processor/ParameterSnapshot.h"
#include "processor/PresetPreviewEngine.h"
#include "processor/wavetables/SampleToWavetableStatus.h"
#include "processor/wavetables/WavetableAtlasPreviews.h"
#include "processor/wavetables/OscillatorTables.h"
#include "processor/state/HostStateExchange.h"
#include "processor/state/RestoreStage.h"
#include "processor/state/StateAuthority.h"
#include "processor/state/UndoHistory.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class ParameterLayoutTables;
class PresetManager;
class RiredaArpEngine;
class NoteDnaAvailabilityRules;
class NoteDnaController;
class VavavovuzEngine;

namespace OMBRIX::DSP
{
class OmbrixEQ;
}
class WavetableSet;

namespace obfl
{
class RdnaCoordinator;
class RdnaPreviewService;
} // namespace obfl

// Created 64-byte aligned, so its audio-thread records start on cache lines.
class alignas (64) TarnwickAudioProcessor : public juce::AudioProcessor,
                                            public ModularFXEngine,
                                            public juce::AudioProcessorValueTreeState::Listener,
                                            public juce::ValueTree::Listener,
                                            public juce::ChangeBroadcaster,
                                            public juce::AudioProcessorParameter::Listener,
                                            private OMBRIX::Voice::VoiceHost,
                                            private StateAuthority::Owner
{
public:
    //==============================================================================
    class MidiLearnManager;
    class ProcessorTimer;

    /** The undo history's one-shot timer that commits the pending snapshot 150 ms after the last gesture ended. */
    using DeferredUndoCommitTimer = UndoHistory::DeferredCommitTimer;

    /** Clears the state-load flag once the notifications of a state load have been delivered. */
    class DeferredStateLoadClear : public juce::AsyncUpdater
    {
    public:
        explicit DeferredStateLoadClear (TarnwickAudioProcessor& owner);
        ~DeferredStateLoadClear() override;

    private:
        void handleAsyncUpdate() override;

        TarnwickAudioProcessor& owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeferredStateLoadClear)
    };

    //==============================================================================
    TarnwickAudioProcessor();
    ~TarnwickAudioProcessor() override;

    /** The full host-visible parameter layout, in its fixed order. */
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    /** The same layout, created from tables the caller holds. */
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (const ParameterLayoutTables& tables);

    //==============================================================================
    // Host-facing calls (TarnwickAudioProcessor.cpp, ...Callback.cpp, ...State.cpp)
    const juce::String getName() const override { return "OMBRIX"; }
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // FX chain editing, forwarded to the FX engine
    juce::String addModule (int position, const juce::String& typeName) override;
    void removeModule (const juce::String& moduleId) override;
    void moveModule (int fromPosition, int toPosition) override;
    void setModuleBypassed (const juce::String& moduleId, bool shouldBeBypassed) override;
    void syncChain() override;

    /** The FX engine behind these operations, for the chain's lookups (active instances, the first Chorus
        or Phaser, the EQ on a lane) that the panels make; message thread. */
    VavavovuzEngine* getFxEngine() const noexcept { return fxEngine.get(); }

    /** The EQ analyser service, whose slots the EQ instances of the chain bind to; message thread. */
    OMBRIX::DSP::OmbrixEQAnalyzerService& getEqAnalyzer() noexcept { return eqAnalyzer; }

    //==============================================================================
    // EQ instances and the routes aimed at their bands (...OeqInstances.cpp, ...Modulation.cpp), message thread

    /** Adds an EQ instance's Slot at the position on the free lane, registers it and binds its analyser
        slot; its id, or empty when the lane is taken, the chain is full or the registry refuses it. */
    juce::String insertOeqInstance (int position, int lane);

    /** Removes the instance: its analyser slot, the EQ destinations of the routes aimed at it, its registry
        entry and its Slot and ModuleState. False for an id not exactly once in the state. */
    bool removeOeqInstance (const juce::String& instanceId);

    /** Moves the instance's Slot to the position and the instance to the free lane; its routes follow. */
    bool moveOeqInstance (const juce::String& instanceId, int position, int newLane);

    /** The instance's analyser binding: slot (its lane), owner (its serial), token (the generation). */
    bool resolveOeqAnalyzerSlot (const juce::String& instanceId, int& slot, std::uint64_t& owner, std::uint64_t& token) const;

    /** Binds the module and its analyser slot to the instance; clears the module's binding when the id
        does not resolve. */
    bool bindOeqAnalyzerForPanel (OMBRIX::DSP::OmbrixEQ& module, const juce::String& instanceId);

    /** The panel's switches of the instance's analyser slot; false unless the slot is bound to it. */
    bool setOeqAnalyzerEnabled (const juce::String& instanceId, bool enabled);
    bool setOeqAnalyzerVisible (const juce::String& instanceId, int visibleCount);
    bool setOeqAnalyzerBypassed (const juce::String& instanceId, bool bypassed);

    /** The latest analyser frame of the instance's active slot. */
    bool readOeqAnalyzerFrame (const juce::String& instanceId, OMBRIX::DSP::OeqAnalyzerFrame& frame) const;

    /** Aims route index 0..31 at the EQ instance; true when the registry binding resolved. */
    bool bindModRouteToLaneTarget (int slotIndex, const juce::String& instanceId);

    /** Drops route index 0..31's EQ instance (its lane stays) and resyncs its binding. */
    void clearModRouteLaneBinding (int slotIndex);

    /** Makes the lane registry, the analyser slots and the EQ modules' bindings agree with the state. */
    void rebuildModulationRouting();

    //==============================================================================
    // Services (...Services.cpp)
    /** The user data root folder, <application data>/OMBRIX/OMBRIX. */
    static juce::File getDataRootFolder();

    /** The process-wide updater coordinator this processor is a client of; empty when it holds none. */
    std::shared_ptr<tolvaran::updater::ProductUpdaterCoordinator> getUpdaterCoordinator() const;

    /** The processor's preset manager; it lives as long as the processor. */
    PresetManager& getPresetManager() noexcept { return *presetManager; }

    /** The player of online preset previews; it lives as long as the processor. */
    ombrix::online::PresetPreviewEngine& getPreviewEngine() noexcept { return previewPlayer; }

    /** The Korrin session, as the service its own layer made; null when the processor has none. */
    OMBRIX::BackgroundService* getKorrinSession() const noexcept { return korrinSession.get(); }

    //==============================================================================
    // Oscillator samples (...Samples.cpp). Message thread; oscillators are 1 and 2, and any other
    // number makes each call do nothing (returning 0, false or the default snapshot).
    using OscSampleRecord = OMBRIX::Sampling::OscSampleRecord;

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

    //==============================================================================
    // Sample pitch/time settings (...PitchTime.cpp). Message thread; oscillators are 1 and 2.
    /** Sets the oscillator's sample tempo settings (only while it has a sample record and they differ),
        saves them, feeds the pitch/time service and announces the change. */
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

    /** The pitch/time service, for the voices' binding and for tests. */
    PitchTimePreparationService& getPitchTimeService() noexcept { return pitchTimeService; }

    /** Points every voice at the oscillators' sample publications, after freeing what nobody plays. */
    void bindSamplePublicationsToVoices();

    /** Where a record's sample can be read: its cache copy (kind CachedCopy), else its original file
        (OriginalFile), else an empty path (kind 0). A cache path that leads outside the cache or names
        another hash, or a record without a hash, finds nothing in the cache. */
    std::pair<juce::String, int> resolveSampleSource (const OscSampleRecord& record) const;

    /** The editor's snapshot of the oscillator's sample. */
    OscSampleInfo getOscillatorSampleInfo (int oscillator) const;

    /** The oscillator's sample publication (1 or 2; other numbers give oscillator 1's), for the voices and tests. */
    SamplePublication& getSamplePublication (int oscillator) noexcept { return samplePublications[oscillator == 2 ? 1 : 0]; }

    /** Counts every change of a sample record, presence flag or status; the editor compares it. */
    std::uint64_t getSampleStateGeneration() const noexcept { return sampleStateGeneration.load(); }

    /** Counts the whole-state sample restores; the Korrin session reads it. */
    std::uint64_t getSampleRestoreEpoch() const noexcept { return sampleRestoreEpoch.load(); }

    //==============================================================================
    // Wavetables made from the oscillators' samples
    /** The converter, the generated tables and the oscillators' conversion statuses; message thread. */
    GeneratedWavetables& getGeneratedWavetables() noexcept { return generatedWavetables; }

    //==============================================================================
    // The engine and its settings (...Callback.cpp)
    /** The processor's synthesiser. */
    Synth& getSynth() noexcept { return synth; }

    /** The arpeggiator, for the step grid's display (its last step, step notes and trigger times). */
    const RiredaArpEngine& getArpeggiator() const noexcept { return *arpeggiator; }

    /** The engine settings of the latest snapshot; the voices and FX modules read it on the audio thread. */
    const EngineSettings& getEngineSettings() const noexcept { return engineSettings; }

    /** The filter revision counter; a voice rebuilds its filters when it differs from the one it applied. */
    std::uint32_t getFilterRevision() const noexcept override { return filterRevision.load (std::memory_order_acquire); }

    /** The law by which the filter envelope moves the cutoff: 2 for every sound made here, 1 (the
        earlier, linear law) for a restored state that carries no version. */
    int getCutoffEnvLawVersion() const noexcept override { return cutoffEnvLawVersion.load (std::memory_order_relaxed); }

    /** Stores the cutoff envelope law version in a state tree, as every saved state carries it. */
    void writeCutoffEnvLawVersion (juce::ValueTree& tree) const;

    /** Refills the engine settings from the parameters off the audio thread, serialised with the audio callback. */
    void refreshEngineSettings();

    /** Reseeds every random source of the sound (the voices' and the LFOs'), so that a render repeats
        sample for sample; message thread, while the audio callback is stopped. */
    void seedRandomSources (juce::int64 seed);

    /** The Diver Uror coordinator. */
    obfl::RdnaCoordinator& getDiverUrorCoordinator() noexcept { return *diverUrorCoordinator; }

    /** The Diver Uror preview service, created (and its thread started) on first use; message thread. */
    obfl::RdnaPreviewService& getOrCreateRdnaPreviewService();

    /** The Note DNA controller: per-note locks, their undoable edits and queries; message thread only. */
    NoteDnaController& getNoteDnaController() noexcept { return *noteDnaController; }

    /** The pool through which the Note DNA tables reach the audio thread. */
    NoteDnaPublicationPool& getNoteDnaPublicationPool() noexcept { return noteDnaPublicationPool; }

    /** The eight global LFOs with their published values and display rings. */
    const GlobalLfoBank& getGlobalLfos() const noexcept { return globalLfos; }

    /** The processor's modulation buffer: LFO1..8 on channels 0..7, the macros on 8..15. */
    const juce::AudioBuffer<float>& getModulationBuffer() const noexcept { return modulationBuffer; }

    /** Number of parameter ids the snapshot reads that the layout does not have. */
    int getNumUnboundSnapshotParameters() const noexcept { return parameterSnapshot.getNumMissingParameters(); }

    //==============================================================================
    // Live performance state (...Callback.cpp)
    /** Updates the live performance state (pitch wheel, mod wheel, held notes) from one MIDI message. */
    void trackLiveMidi (const juce::MidiMessage& message) noexcept;

    /** Queues a MIDI event of the on-screen keyboard for the next block; message thread. False
        when the queue is full (wheel moves always fit: they replace the one still waiting). */
    bool addKeyboardMidi (const juce::MidiMessage& message, int samplePosition);

    /** The keyboard's queue, which the audio callback drains (tests read it the same way). */
    KeyboardMidiQueue& getKeyboardMidiQueue() noexcept { return keyboardMidi; }

    /** Clears the output meter's clip flag; message thread (the master strip's clip lamp). */
    void clearOutputClip() noexcept { engineSettings.clipped.store (false); }

    //==============================================================================
    // What the editor's furniture asks of MIDI learn and the sample engine
    /** A snapshot of the parameter's MIDI-learn binding; not valid when it has no learnable binding. */
    MidiLearnBindingInfo getMidiLearnBinding (const juce::String& parameterId) const;

    /** Clears a pending MIDI-learn request; nothing when none is pending. */
    void cancelMidiLearn();

    /** The oscillator (1 or 2) whose sample the keyboard marks. */
    std::atomic<int> sampleFocusOscillator { 1 };

    /** A copy of oscillator 1 or 2's pitch/time status, taken under the service's mutex; the reset
        status, without locking, for any other number. */
    SamplePlaybackInfo getSamplePlaybackInfo (int oscillator) const;

    /** Oscillator 1 or 2's sample tempo settings, once it has them; none otherwise. */
    std::optional<SampleTempoSettings> getSampleTempoSettings (int oscillator) const;

    /** The host's play head position for one block (defaults where the host gives nothing). */
    static TransportSnapshot capturePlayHeadPosition (juce::AudioPlayHead* playHead);

    /** Resolves one block's transport from the host's position and the clock kept across blocks. */
    static BlockTransport resolveBlockTransport (const TransportSnapshot& snapshot, TransportClock& clock,
                                                 int numSamples, double sampleRate) noexcept;

    // Written by the audio thread (and the keyboard), read by the editor
    /** Note number of the last note-on with velocity above 0, -1 before the first. */
    std::atomic<int> lastNoteOnNumber { -1 };
    /** Number of note-ons with velocity above 0 seen so far; raised (release) after lastNoteOnNumber is written. */
    std::atomic<std::uint64_t> noteOnCounter { 0 };
    /** Raised each time the whole Note DNA lock store is replaced (undo, redo, restores, preset loads,
        clearing every lock); single lock edits leave it. 1 after construction; message thread. */
    std::atomic<std::uint64_t> noteDnaLockRevision { 1 };
    /** Bit n is set while note n (0..63) is held. */
    std::atomic<std::uint64_t> heldNotesLow { 0 };
    /** Bit n - 64 is set while note n (64..127) is held. */
    std::atomic<std::uint64_t> heldNotesHigh { 0 };
    /** The block's tempo in bpm and its time in seconds, for the performance page. */
    std::atomic<double> displayTempo { 120.0 };
    std::atomic<double> displaySeconds { 0.0 };

    //==============================================================================
    // Modulation routes (...Modulation.cpp)
    /** Writes a route into the first free modulation slot; returns the slot index 0..31, or -1 when none is free. */
    int setModulationRoute (int source, int destination, int lane, const juce::String& parameterId,
                            const juce::String& displayText);

    /** Finds the FX chain target of a destination in a lane (by parameter id first); false when none matches. */
    bool findModulationDestination (int destination, int lane, const juce::String& parameterId, FxModTarget& target) const;

    /** Clears the route in slot index 0..31 (other values do nothing); message thread. */
    void clearModulationRoute (int slotIndex);

    /** Stores a slot parameter's new plain value in its route entry; true when the id is one of
        the 192 slot parameters. Any thread; lock-free and allocation-free. */
    bool updateModulationSlotFromParameter (const juce::String& parameterId, float newValue) noexcept;

    /** The FX lane registry whose route entries the audio thread reads. */
    const FxLaneRegistry& getFxLaneRegistry() const noexcept { return fxLaneRegistry; }

    //==============================================================================
    // Parameter change reactions and MSEG documents (...Reactions.cpp, ...State.cpp)
    /** Runs the reactions that parameter changes on other threads left pending; message thread,
        called by the processor timer. */
    void applyPendingParameterReactions();

    /** Makes envelope 0..3 follow an MSEG document, in the variant its play mode selects; message thread. */
    void applyMsegJson (int envelope, const juce::String& text);

    /** The envelope's MSEG points (envelope 0..3: Amp, Filter, Mod 1, Mod 2); empty when it has none. */
    OMBRIX::Envelopes::MsegPointsPointer getMsegPoints (int envelope) const;

    /** The envelope's MSEG segment shapes, one per gap between points; empty when it has none. */
    OMBRIX::Envelopes::MsegShapesPointer getMsegSegmentShapes (int envelope) const;

    //==============================================================================
    // The whole sound as one state (...State.cpp, ...Restore.cpp, ...RestoreStages.cpp)
    /** The guard of every whole-state operation; null only while the processor is being destroyed. */
    StateAuthority* getStateAuthority() noexcept { return stateAuthority.get(); }

    /** Count of live-state replacements, 1 after construction; raised before every whole-state operation. */
    std::uint64_t getSessionGeneration() const noexcept { return sessionGeneration.load(); }

    /** Raises the session generation by one and returns the new value. */
    std::uint64_t advanceSessionGeneration() noexcept { return sessionGeneration.fetch_add (1) + 1; }

    /** The calling pattern of a state-changing operation: advances the session generation, takes the
        authority for the kind and, unless the token is nested, the FX lane registry's update hold. A
        refused token (id 0) holds nothing. */
    StateAuthorityToken beginStateTransaction (StateAuthority::OperationKind kind);

    /** Ends the operation, then releases the update hold when the token took it. */
    void endStateTransaction (const StateAuthorityToken& token);

    /** True when the token holds the authority and no host restore superseded it. */
    bool isStateTokenCurrent (const StateAuthorityToken& token) const;

    /** True when the token lost the authority or a newer host restore arrived meanwhile. */
    bool isStateTokenSuperseded (const StateAuthorityToken& token) const;

    /** A deep copy of the live tree after bringing its FX, sample, wavetable and law entries up to
        date, without "MidiLearnMap"; message thread (it writes the live tree first). */
    juce::ValueTree copyCurrentState();

    /** The full host state blob: copyCurrentState plus the MIDI learn map and the Korrin session. */
    void serializeState (juce::MemoryBlock& destination) override;

    /** The tree serializeState writes; message thread. */
    juce::ValueTree copyFullState();

    /** The reduced blob of undo and the intent transactions: copyCurrentState alone, in the same envelope. */
    void captureStateBinary (juce::MemoryBlock& destination);

    /** Replaces the live sound with a blob under the token (which must hold the authority); true only when
        the restore finished and was not superseded. Message thread. */
    bool restoreStateWithAuthority (const void* data, size_t size, const StateAuthorityToken& token);

    /** The restore pipeline itself; also run by the authority for a queued host blob. */
    bool restoreCanonicalState (const void* data, size_t size, const StateAuthorityToken& token) override;

    /** The stage the last restore recorded and its message. */
    RestoreStageRecord getRestoreStage() const;

    /** Records a restore stage and its message. */
    void setRestoreStage (RestoreStage stage, const juce::String& message);

    /** True from a restore's first change until the message loop has delivered its notifications. */
    bool isStateLoadInProgress() const noexcept { return stateLoadInProgress.load(); }

    /** Number of restores that got past their first check; the voices re-read their settings when it moves. */
    std::int32_t getStateRestoreCount() const noexcept { return stateRestoreCount.load(); }

    //==============================================================================
    // Undo and redo (...Undo.cpp): whole-state snapshots in the owned UndoHistory; message thread
    /** The reduced blob of the live state and its MD5. */
    UndoSnapshot captureUndoSnapshot();

    /** Keeps the newest 50 undo steps. */
    void trimUndoHistory() { undoHistory.trim(); }

    /** A gesture ended: the step is committed 150 ms after the last gesture of a burst. */
    void scheduleDeferredUndoCommit() { undoHistory.scheduleDeferredCommit(); }

    /** Commits the pending gesture step now, when the state changed since its baseline. */
    void commitPendingUndoSnapshot() { undoHistory.commitPendingSnapshot(); }

    /** Opens (or nests) a named transaction around a compound edit; the outermost end records one step. */
    void beginUndoTransaction (const juce::String& label) { undoHistory.beginTransaction (label); }
    void endUndoTransaction() { undoHistory.endTransaction(); }
    void discardUndoTransaction() { undoHistory.discardTransaction(); }

    /** Records the live state as a step unless it equals the newest one. */
    void pushUndoCheckpoint() { undoHistory.pushCheckpoint(); }

    /** The state before a preset load, to be recorded with pushUndoSnapshot when the load is kept. */
    UndoSnapshot takeUndoBaselineForLoad() { return undoHistory.takeBaselineForLoad(); }

    /** Records a snapshot taken earlier, unless it is empty or equals the newest step. */
    void pushUndoSnapshot (UndoSnapshot snapshot) { undoHistory.pushSnapshot (std::move (snapshot)); }

    /** Restores the state before the newest step (redo: after the newest undone one) under the state
        authority; nothing when the stack is empty, the authority is refused or the restore fails. */
    void undo();
    void redo();

    /** Removes every Note DNA lock as one committed edit and refreshes the modified state; false when there is
        no Note DNA controller or the empty table could not be published (error says why, when given). */
    bool clearAllNoteDnaLocks (juce::String* error);

    /** The undo steps, for the editor's commands and the tests. */
    const UndoHistory& getUndoHistory() const noexcept { return undoHistory; }

    /** The MIDI learn manager; null only while the processor is being destroyed. */
    MidiLearnManager* getMidiLearnManager() noexcept { return midiLearnManager.get(); }

    /** Brings every envelope's published shape in line with its MSEG property, then tells the editor. */
    void syncMsegsFromState();

    /** The plain MSEG document of envelope 0..3's current points and shapes; "{}" for another index. */
    juce::String getMsegJson (int envelope) const;

    //==============================================================================
    // The wavetable catalogue (...Catalogue.cpp): 4096 slots, each naming one
    // table by slot number and stable id; the owned WavetableCatalogue holds
    // the entries, the WavetableSlotTable the table list and slot tables.
    /** Slots 1..4096; the upper bound of OSC1_WT_TABLE and OSC2_WT_TABLE. */
    static constexpr int kMaxWavetableSlots = ::kMaxWavetableSlots;

    /** The oscillators' tables, the slot table and the wavetable catalogue, under the oscillator-table lock. */
    OscillatorTables& getOscillatorTables() noexcept { return oscillatorTables; }

    /** The user's Native Factory folder, <common application data>/OMBRIX/Catalog/Wavetables. */
    static juce::File getNativeFactoryFolder();

    /** Scans the Native Factory folders (the user's, then the installed read-only ones) and registers their tables. */
    void loadNativeFactoryManifest();

    /** Native Factory, then the user library's WAV files and Forge list, then the slot tables and a change message. */
    void rescanUserLibrary();

    /** Registers and decodes one user WAV file; its slot, or -1 when it cannot be used. */
    int addUserWavetable (const juce::File& file);

    //==============================================================================
    // Table selection (...Catalogue.cpp)
    /** Selects slot 1..(number of tables) for oscillator 1 or 2 (others: nothing), loading it first; a slot
        that cannot be loaded changes nothing. Message thread. */
    void selectOscillatorWavetable (int oscillator, int slot);

    /** OSC1_WT_STABLE_ID or OSC2_WT_STABLE_ID; empty when absent or for another oscillator. */
    juce::String getOscillatorWavetableStableId (int oscillator) const;

    /** Sets the oscillator's stable id property, or removes it for an empty id. */
    void setOscillatorWavetableStableId (int oscillator, const juce::String& stableId);

    /** After a restore: selects each oscillator's slot by its stable id, or writes back the id of the slot
        its parameter names when the id names no usable table. Message thread. */
    void resolveWavetableSelectionsFromStableIds();

    //==============================================================================
    // The atlas's previews
    /** The cached atlas previews of the tables the oscillators play; message thread. */
    WavetableAtlasPreviews& getAtlasPreviews() noexcept { return atlasPreviews; }

    //==============================================================================
    /** The processor's 60 Hz message-thread timer. */
    ProcessorTimer& getProcessorTimer() noexcept { return *processorTimer; }

    //==============================================================================
    // The Forge
    /** The hand-over to the Forge generator: snapshots, renders and their installation; message thread. */
    ForgeHandover& getForgeHandover() noexcept { return forge; }

    //==============================================================================
    // Mutate and DNA Flux
    /** Mutate and DNA Flux: mutated copies of the oscillators' tables, built on the Forge generator thread. */
    TableMutation& getTableMutation() noexcept { return tableMutation; }

    //==============================================================================
    // Audio-thread telemetry for the editor (...Telemetry.cpp)
    /** Evaluates the matrix for the editor's displays from the block's engine settings, LFO and
        envelope values and publishes the modulated table positions, cutoffs and filter frame.
        voiceActive, velocity (0..1) and noteNumber describe the voice started last. Audio thread,
        once per block after the block-end evaluation; allocation-free. */
    void publishDisplayModulation (bool voiceActive, float velocity, int noteNumber) noexcept;

    /** Audio thread: the envelope levels and times of the most recently started voice, read without advancing it. */
    void publishEnvelopeTelemetry() noexcept;

    /** Envelope e's (0 Amp, 1 Filter, 2 Mod 1, 3 Mod 2) level 0..1 in the sounding voice, 0 when none sounds; any thread. */
    float getVoiceEnvelopeLevel (int e) const noexcept { return displayTelemetry.getVoiceEnvelopeLevel (e); }

    /** The level the envelope editors show: the last sounding voice's, kept after it ends; any thread. */
    float getEnvelopeDisplayLevel (int e) const noexcept { return displayTelemetry.getEnvelopeDisplayLevel (e); }

    /** The modulated cutoff of filter 0 or 1 as the display shows it, Hz. */
    float getDisplayCutoffHz (int filterIndex) const noexcept { return displayTelemetry.getDisplayCutoffHz (filterIndex); }

    /** The modulated table position of oscillator 0 or 1 as the display shows it, 0..1. */
    float getDisplayTablePosition (int oscillatorIndex) const noexcept { return displayTelemetry.getDisplayTablePosition (oscillatorIndex); }

    /** Copies the last complete filter display frame; false when a write overlapped the read. */
    bool readFilterDisplayFrame (FilterDisplayFrame::Values& values) const noexcept { return displayTelemetry.readFilterDisplayFrame (values); }

    /** Audio thread: renders each oscillator's table at its display position into its preview frame. A
        busy oscillator-table lock skips that oscillator for the block rather than making the audio wait. */
    void publishOscillatorPreviews() noexcept;

    /** Audio thread: both oscillators' visual telemetry from the most recently started voice, the
        settings and the LFO phases. */
    void publishOscillatorVisualTelemetry() noexcept;

    /** Oscillator 0 or 1's table frame at its display position, 256 samples; read it under
        getOscillatorTables().getLock(). */
    const juce::AudioBuffer<float>& getOscillatorPreviewFrame (int oscillatorIndex) const noexcept
    {
        return displayTelemetry.getOscillatorPreviewFrame (oscillatorIndex);
    }

    /** Oscillator 0 or 1's visual telemetry; any thread. */
    const OscillatorVisualTelemetry& getOscillatorVisualTelemetry (int oscillatorIndex) const noexcept
    {
        return displayTelemetry.getOscillatorVisualTelemetry (oscillatorIndex);
    }

    /** Audio thread, after the FX chain: the delay panel's frame from the first Delay of the chain. */
    void publishDelayTapFrame() noexcept;

    /** Copies the delay panel's latest frame; false (frame untouched) until a Delay has run. Message
        thread: the delay panel's timer. */
    bool readDelayTapFrame (DelayTapFrame& frame) noexcept { return delayTapFrames.read (frame); }

    /** Announces, for its lifetime, a reader of the displays' telemetry other than an open editor (a
        page shown elsewhere, a test in the editor's place). With no reader and no editor, the audio
        callback leaves what only the displays read as it is: the envelope display levels, the display
        cutoffs, table positions and filter frame, the oscillator previews and visuals, the LFO display
        rings and the delay panel's frame. */
    class DisplayReader
    {
    public:
        explicit DisplayReader (TarnwickAudioProcessor& processorToRead) noexcept;
        ~DisplayReader();

    private:
        TarnwickAudioProcessor& processor;

        JUCE_DECLARE_NON_COPYABLE (DisplayReader)
    };

    /** True while an editor is open or a DisplayReader is announced; any thread. */
    bool isDisplayTelemetryWanted() const noexcept
    {
        return editorShown.load (std::memory_order_relaxed) || displayReaders.load (std::memory_order_relaxed) > 0;
    }

private:
    //==============================================================================
    // OMBRIX::Voice::VoiceHost: what the voices read of the processor
    float getPitchWheelPosition() const noexcept override { return pitchWheelPosition.load(); }
    float getModWheelSourceValue() const noexcept override { return modWheelSourceValue.load(); }
    const BlockTransport& getVoiceTransport() const noexcept override { return voiceTransport; }

    //==============================================================================
    // juce::AudioProcessorValueTreeState::Listener, juce::ValueTree::Listener,
    // juce::AudioProcessorParameter::Listener
    void parameterChanged (const juce::String& parameterId, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    //==============================================================================
    // The audio callback
    /** Bytes each of the callback's MIDI buffers reserves. */
    static constexpr size_t kMidiStorageBytes = 65536;

    void renderBlock (juce::AudioBuffer<float>& output, const juce::MidiBuffer& hostMidi, int hostOffset) noexcept;
    void snapshotParameters() noexcept;
    /** The block's snapshot: the parameters only when one changed since the block's last snapshot, the
        route slots always. */
    void snapshotChangedParameters() noexcept;
    void snapshotParameterValues() noexcept;
    void snapshotRoutes() noexcept;
    /** Whether a playing voice may read the LFOs' outputs: a route has a source, or a note has (or
        may take from the table) Note DNA locks, which can give it routes. */
    bool voicesMayReadLfos (const NoteDnaRuntimeTable* noteDnaTable) const noexcept;
    /** True when no voice would add anything to the block. */
    bool allVoicesSilent() const noexcept;
    /** For a block whose voices are not rendered: they take MSEG shapes published since. */
    void installMsegShapesInSilentVoices() noexcept;
    /** The global evaluation at the sample, or zeros (kept from the last time) when no route is active. */
    void evaluateBlockModulation (int sampleIndex, ModulationOutput& result, bool& resultIsZero) noexcept;
    /** What only the displays read: the delay panel's frame, the envelope levels, the display
        evaluation, the oscillator previews and visuals. */
    void publishDisplayTelemetry() noexcept;
    const juce::MidiBuffer& runArpeggiator (int numSamples) noexcept;
    void attachVoicesToEngineSettings() noexcept;
    void bindOeqLaneParameters();
    void updateBlockTransport (int numSamples) noexcept;
    void trackLiveMidi (const juce::uint8* data, int size) noexcept;
    void renderVoices (juce::AudioBuffer<float>& output, const juce::MidiBuffer& voiceMidi, int numSamples,
                       const NoteDnaRuntimeTable* noteDnaTable) noexcept;
    void renderVoiceStretches (juce::AudioBuffer<float>& output, const juce::MidiBuffer& voiceMidi, int numSamples,
                               obfl::RdnaCoordinator& coordinator) noexcept;
    void updateOutputMeter (const juce::AudioBuffer<float>& buffer, bool bufferIsSilent) noexcept;
    float readParameter (const juce::String& parameterId) const;

    // Modulation
    void evaluateGlobalModulation (int sampleIndex, ModulationOutput& result) noexcept;
    ModulationSlot readModulationSlot (int slot) const noexcept;
    void buildModulationSlotIds();
    void syncModRouteLaneBinding (int slotIndex);
    void clearStaleOeqRouteLabel (const juce::Identifier& paramIdKey, const juce::Identifier& displayKey);
    bool setOeqAnalyzerFlag (const juce::String& instanceId, bool bypassedFlag, bool value);

    // Reactions
    /** The layout's new parameters, which the relay listens on before the value-tree state takes them. */
    juce::AudioProcessorValueTreeState::ParameterLayout createRelayedParameterLayout();
    std::uint32_t reactionsForParameterChange (const juce::String& parameterId, float newValue);
    void runParameterReactions (std::uint32_t reactions);
    void turnForgeModeOffAfterTableChange (int oscillatorIndex);

    // State
    /** Hands envelope e's current MSEG arrays (engine settings) to the voices; message thread. */
    void publishMsegToVoices (int envelope);
    void publishMseg (int envelope, std::vector<OMBRIX::Envelopes::ModPoint> points,
                      std::vector<OMBRIX::Envelopes::SegmentShape> shapes);
    void initialiseDefaultMsegs();
    void applyUndoStep (bool isUndo);

    /** The preset manager's state-replaced hook: brings every engine-side object in line with a tree that was
        edited or replaced directly, then sends the change message; stops early when the sample publications
        cannot be cleared. */
    void resynchroniseFromTree();

    // StateAuthority::Owner
    void discardIntentPreview() override;
    StateAuthority::MidiLearnGate* getMidiLearnGate() noexcept override;

    // The host's entry points on the message thread, and the snapshot kept for host threads
    void saveForHost (juce::MemoryBlock& destination);
    void restoreForHost (const void* data, size_t size);
    void keepHostSnapshotFresh();
    void markHostStateChanged() noexcept { hostStateChanged.store (true, std::memory_order_relaxed); }

    // The restore pipeline's steps (...Restore.cpp)
    bool checkRestoreSuperseded (const StateAuthorityToken& token);
    void abandonRestore();
    void replaceLiveState (const juce::ValueTree& newState);
    std::unordered_map<int, float> readStoredParameterValues (const juce::ValueTree& state) const;
    void applyParameterValues (const std::unordered_map<int, float>& stored);
    void migrateOscillatorSync (bool xmlHadSyncMode, bool xmlHadOscSync);
    bool migrateModulationRoutes (const StateAuthorityToken& token);
    int readIntParameterOr (const juce::String& parameterId, int fallback) const;

    // The stages that other parts of the sound fill in (...RestoreStages.cpp)
    void refreshOeqRouteLabels();
    juce::ValueTree createKorrinStateTree() const;
    void restoreKorrinStateTree (const juce::ValueTree& tree);
    void reconcileOeqLaneParams (juce::ValueTree& state);
    void seedLaneParamsFromLegacy();
    void installLegacyFxChain();
    void rebuildFxChainFromState();

    /** The parameter state, the FX engine and the parameter snapshot, for the FX chain's state operations. */
    Vavavovuz::ModuleStateContext fxModuleStateContext();

    /** Writes the stable id of the slot oscillator index 0 or 1 now selects, so a saved sound finds the
        same table again whoever moved the selection. */
    void rememberSelectedStableId (int oscillatorIndex);

    // Oscillator samples (...Samples.cpp)
    /** Rewrites the "SampleAssets" child of the state from the records (the last child, no undo). */
    void writeOscSampleState();

    /** Restore stage: withdraws both oscillators' samples and forgets their records; false when a
        publication could not be cleared. */
    bool clearSamplePublications();

    /** Restore stage: starts the reload of every sample the restored "SampleAssets" child names. */
    void restoreSampleAssets();

    void setSampleStatus (int oscillator, OscSampleStatus status, const juce::String& message);
    void storeSampleRecord (int oscillator, const OscSampleRecord& record);
    void forgetSampleRecord (int oscillator);
    void setParameterInGesture (const juce::String& id, float plainValue);

    // Services
    /** Creates the sample asset manager, the Korrin session and the sample-to-wavetable converter, in that order. */
    void createSampleServices (const juce::File& dataRoot);
    KorrinHostCallbacks makeKorrinHostCallbacks();

    //==============================================================================
    // Members, in construction order. The few that the voices and the editor
    // read directly are public; access specifiers do not change that order.
    std::array<std::atomic<int>, 2> selectedTableIndex {};
    std::array<std::atomic<bool>, 2> tableIndexSeen {};
    std::atomic<std::uint32_t> pendingParameterReactions { 0 };
    /** The message thread, as the processor was made on it; null when made elsewhere. Compared
        without a lock, where asking the message manager would take one on the audio thread. */
    juce::Thread::ThreadID messageThreadId = nullptr;
    std::unique_ptr<OMBRIX::BackgroundService> datasetSubmitter;
    juce::CriticalSection msegShapeLock;

    /** The MSEG shapes as the voices read them; replaced arrays are retired and freed by the timer. */
    OMBRIX::Voice::MsegShapePublication msegPublication;
    std::unique_ptr<RiredaArpEngine> arpeggiator;
    std::unique_ptr<obfl::RdnaCoordinator> diverUrorCoordinator;
    std::unique_ptr<obfl::RdnaPreviewService> diverUrorPreviewService;
    juce::MidiBuffer subBlockMidi;
    /** The process's parameter specs and listened ids, held so every instance builds from one copy. */
    std::shared_ptr<const ParameterLayoutTables> layoutTables;
    /** Listens on the parameter objects from their creation and passes their changes to the processor. */
    ParameterListenerRelay parameterRelay { *layoutTables };

public:
    /** The parameter tree "PARAMS_V2". */
    juce::AudioProcessorValueTreeState parameters;

private:
    std::unique_ptr<PresetManager> presetManager;
    GlobalLfoBank globalLfos;
    DisplayTelemetry displayTelemetry;
    OscillatorTables oscillatorTables { parameters, tableMutation, displayTelemetry, synthVoices };
    std::atomic<bool> stateLoadInProgress { false };
    IntentPreviewState intentPreview;
    EngineSettings engineSettings;
    std::unique_ptr<MidiLearnManager> midiLearnManager;
    std::unique_ptr<StateAuthority> stateAuthority;
    std::unique_ptr<ombrix::HostStateExchange> hostStateExchange;
    std::atomic<std::uint64_t> sessionGeneration { 1 };
    std::atomic<std::int32_t> stateRestoreCount { 0 };
    mutable juce::CriticalSection restoreStageLock;
    RestoreStage restoreStage = RestoreStage::none;
    juce::String restoreStageMessage;
    std::atomic<bool> hostStateChanged { false };
    bool serialisingState = false;
    juce::uint32 lastHostSnapshotMs = 0;
    ombrix::online::PresetPreviewEngine previewPlayer;
    KeyboardMidiQueue keyboardMidi;
    std::atomic<std::uint32_t> filterRevision { 1 };
    std::atomic<int> cutoffEnvLawVersion { 2 };
    UndoHistory undoHistory { UndoHistory::Hooks {
        [this]
        { return captureUndoSnapshot(); },
        [this]
        { return stateLoadInProgress.load(); },
        [this]
        { sendChangeMessage(); } } };
    DeferredStateLoadClear deferredStateLoadClear { *this };
    PitchTimePreparationService pitchTimeService;
    Synth synth;
    /** The synthesiser's 16 voices, filled once at construction, so the audio thread reaches them without its lock. */
    std::array<SynthVoice*, OMBRIX::kNumVoices> synthVoices {};
    bool lastSeenArpOn = false;
    OMBRIX::DSP::OmbrixEQAnalyzerService eqAnalyzer;
    std::unique_ptr<VavavovuzEngine> fxEngine;
    FxLatencyReporter fxLatencyReporter { *this };
    std::unique_ptr<OMBRIX::Sampling::SampleAssetManager> sampleAssetManager;
    std::array<SamplePublication, 2> samplePublications;
    NoteDnaPublicationPool noteDnaPublicationPool;
    std::unique_ptr<NoteDnaController> noteDnaController;
    std::unique_ptr<NoteDnaAvailabilityRules> noteDnaAvailability;
    // Per oscillator, indexed 1 and 2.
    std::array<OscSampleRecord, OMBRIX::kOscillatorSlots> sampleRecord;
    std::array<bool, OMBRIX::kOscillatorSlots> sampleRecordPresent {};
    std::array<OscSampleStatus, OMBRIX::kOscillatorSlots> sampleStatus {};
    std::array<juce::String, OMBRIX::kOscillatorSlots> sampleStatusMessage;
    std::array<PendingGeneratedSample, OMBRIX::kOscillatorSlots> pendingGeneratedSample;
    std::atomic<std::uint64_t> sampleStateGeneration { 0 };
    std::atomic<std::uint64_t> sampleRestoreEpoch { 0 };
    std::unique_ptr<OMBRIX::SessionStateService> korrinSession;
    GeneratedWavetables generatedWavetables { parameters, oscillatorTables, tableMutation, GeneratedWavetables::Hooks { []
                                                                                                                        { return getDataRootFolder(); },
                                                                                                                        [this] (int oscillator) -> SamplePublication&
                                                                                                                        { return getSamplePublication (oscillator); },
                                                                                                                        [this] (int oscillator, const juce::String& message)
                                                                                                                        {
                                                                                                                            sampleStatusMessage[(size_t) oscillator] = message;
                                                                                                                            ++sampleStateGeneration;
                                                                                                                        },
                                                                                                                        [this]
                                                                                                                        {
                                                                                                                            bindSamplePublicationsToVoices();
                                                                                                                            updateHostDisplay();
                                                                                                                        },
                                                                                                                        [this]
                                                                                                                        { sendChangeMessage(); } } };
    BlockTransport blockTransport;

public:
    /** The block's transport as the arpeggiator and the voices see it. */
    BlockTransport voiceTransport;

private:
    juce::AudioBuffer<float> modulationBuffer;
    OeqLaneBindings oeqLaneBindings;
    ParameterSnapshot parameterSnapshot;
    /** Counts parameter changes, so a block without any keeps the settings of the last snapshot. */
    ParameterChangeCounter parameterChanges;
    FxLaneRegistry fxLaneRegistry;
    mutable FxLaneRegistry::ReaderCopies audioRouteCopies;   ///< the audio thread's last good routes
    mutable FxLaneRegistry::ReaderCopies messageRouteCopies; ///< the message thread's, for its own snapshots
    const juce::Thread::ThreadID constructingThreadId = juce::Thread::getCurrentThreadId();
    ModulationSlotIdTable modulationSlotIds;
    ModulationOutput blockModulation;
    TransportClock transportClock;
    OutputMeterState outputMeter;
    ForgeHandover forge { parameters, ForgeHandover::Hooks {
                                          [this] (size_t oscillatorIndex)
                                          { tableMutation.supersedeForgeMutate (oscillatorIndex); },
                                          [this] (std::shared_ptr<WavetableSet> table, int target)
                                          { oscillatorTables.installLiveForgeWavetables (std::move (table), target); },
                                          [this]
                                          { sendChangeMessage(); } } };

public:
    /** The mod wheel as a modulation source, 0..1; the voices read it at note-on. */
    std::atomic<float> modWheelSourceValue { 0.0f };
    /** The pitch wheel, 0..1 with 0.5 centred; the voices read it at note-on. */
    std::atomic<float> pitchWheelPosition { 0.5f };
    /** The mod wheel, 0..1. */
    std::atomic<float> modWheelPosition { 0.0f };

private:
    std::uint64_t stateGeneration = 1;
    WavetableAtlasPreviews atlasPreviews { WavetableAtlasPreviews::Hooks {
        [this] (int oscillator)
        { return oscillatorTables.getCurrentOscillatorTable (oscillator); },
        [this] (int oscillator)
        {
            const auto o = (size_t) (oscillator - 1);
            return oscillatorTables.isForgeModeOn (o) ? "Forge" : (tableMutation.isMutatedTableActive (o) ? "Mutation" : "Library");
        } } };
    TableMutation tableMutation { parameters, forge, oscillatorTables.getLock(), TableMutation::Hooks { [this] (size_t oscillatorIndex)
                                                                                                        { return oscillatorTables.getSelectedSlot (oscillatorIndex); },
                                                                                                        [this] (int slotIndex)
                                                                                                        { return oscillatorTables.getWavetableForSlot (slotIndex); },
                                                                                                        [this] (size_t oscillatorIndex)
                                                                                                        { return oscillatorTables.getPlayedForgeTable (oscillatorIndex); },
                                                                                                        [this] (std::shared_ptr<WavetableSet> table, int target)
                                                                                                        { oscillatorTables.installLiveForgeWavetables (std::move (table), target); },
                                                                                                        [this]
                                                                                                        { oscillatorTables.applyOscillatorTablesToVoices(); },
                                                                                                        [this]
                                                                                                        { sendChangeMessage(); } } };
    DelayTapExchange delayTapFrames;
    OMBRIX::Visualization::AdvancedFilterAnalyzer filterAnalyzer;
    std::unique_ptr<OMBRIX::UpdaterClientService> updaterClient;
    std::unique_ptr<ProcessorTimer> processorTimer;

    // Audio-callback working state, all sized in prepareToPlay so a block never allocates.
    int preparedBlockSize = 0;
    juce::MidiBuffer blockMidi;     ///< the host's events of the block plus the keyboard's
    juce::MidiBuffer arpOutputMidi; ///< the arpeggiator's events for the voices
    MasterLevel masterLevel;
    ModulationOutput midBlockModulation;
    std::uint64_t blockSnapshotChangeCount = 0; ///< parameterChanges' count at the block's last snapshot
    bool blockSnapshotTaken = false;
    bool modulationRoutesActive = false;  ///< some route slot of the block drives a destination
    bool midBlockModulationIsZero = true; ///< true while midBlockModulation holds only zeros
    bool blockModulationIsZero = true;    ///< true while blockModulation holds only zeros
    /** Raised (release) after every MSEG publication and step-grid change; voices not rendered take the
        shapes when it moved. */
    std::atomic<std::uint32_t> msegRevision { 0 };
    std::uint32_t msegRevisionInVoices = 0;
    std::atomic<int> displayReaders { 0 };
    std::atomic<bool> editorShown { false }; ///< whether an editor is open, as the timer last saw it
    ModulationMatrixInput globalMatrixInput;
    ModulationSourceValues globalModulationSources;
    const std::atomic<float>* masterLevelValue = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarnwickAudioProcessor)
};
