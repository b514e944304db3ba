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
    ...Transport.cpp (the host's play head), ...Undo.cpp (gestures),
    ...RestoreStages.cpp (the save and restore steps that other
    parts of the sound fill in), ...Mseg.cpp (the envelopes' MSEG shapes),
    ...Reactions.cpp
    (parameter and tree listeners, fed by the ParameterListenerRelay),
    ...Catalogue.cpp (the wavetable catalogue's sources and the table
    selection), ...Atlas.cpp (the wavetable atlas's previews),
    ...Forge.cpp (Forge sends, installs and previews) and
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
#include "engine/fx/modules/DelayTapFrame.h"
#include "engine/modulation/ModulationMatrix.h"
#include "engine/modulation/ModulationOutput.h"

#include "engine/voice/Synth.h"
#include "engine/voice/VoiceHost.h"
#include "engine/wavetable/WavetableCatalogEntry.h"
#include "engine/wavetable/WavetableConstants.h"
#include "processor/telemetry/AdvancedFilterAnalyzer.h"
#include "processor/BackgroundServices.h"
#include "processor/EditorQueries.h"
#include "processor/forge/ForgeHandover.h"
#include "processor/wavetables/TableMutation.h"
#include "processor/wavetables/GeneratedWavetables.h"
#include "processor/GlobalLfoBank.h"

#include "processor/KorrinHostCallbacks.h"
#include "processor/MasterLevel.h"
#include "processor/OutputMeter.h"
#include "processor/ParameterListenerRelay.h"
#include "processor/ParameterChangeCounter.h"
#include "processor/ParameterSnapshot.h"
#include "processor/PresetPreviewEngine.h"
#include "processor/notedna/NoteDnaLockStore.h"
#include "processor/ProcessorSoundStateHost.h"
#include "processor/wavetables/WavetableAtlasPreviews.h"
#include "processor/wavetables/OscillatorTables.h"
#include "processor/performance/PerformanceState.h"
#include "processor/performance/TransportTracker.h"
#include "processor/fx/FxRack.h"
#include "processor/modulation/ModulationRoutes.h"
#include "processor/modulation/MsegShapes.h"
#include "processor/samples/OscillatorSamples.h"
#include "processor/state/SoundState.h"
#include "processor/telemetry/DisplayPublisher.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include <vector>

class MidiLearnManager;
class ParameterLayoutTables;
class PresetManager;
class RiredaArpEngine;

class WavetableSet;

namespace obfl
{
class RdnaCoordinator;
class RdnaPreviewService;
} // namespace obfl

// Created 64-byte aligned, so its audio-thread records start on cache lines.
class alignas (64) TarnwickAudioProcessor : public juce::AudioProcessor,
                                            public juce::AudioProcessorValueTreeState::Listener,
                                            public juce::ValueTree::Listener,
                                            public juce::ChangeBroadcaster,
                                            public juce::AudioProcessorParameter::Listener,
                                            private OMBRIX::Voice::VoiceHost,
                                            private DisplayPublisher::PreviewTables
{
public:
    //==============================================================================
    class ProcessorTimer;



    //==============================================================================
    TarnwickAudioProcessor();
    ~TarnwickAudioProcessor() override;

    /** The full host-visible parameter layout, in its fixed order. */
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    /** The same layout, created from tables the caller holds. */
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (const ParameterLayoutTables& tables);

    //==============================================================================
    // Host-facing calls (TarnwickAudioProcessor.cpp, ...Callback.cpp; the state calls go to the SoundState)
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
    void getStateInformation (juce::MemoryBlock& destData) override { soundState.getStateInformation (destData); }
    void setStateInformation (const void* data, int sizeInBytes) override { soundState.setStateInformation (data, sizeInBytes); }
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // The FX chain, its EQ instances and the modulation routes
    /** The FX rack: the FX engine and its chain edits, the EQ analyser, the EQ instances and the lane registry. */
    FxRack& getFxRack() noexcept { return fxRack; }
    const FxRack& getFxRack() const noexcept { return fxRack; }

    /** The 32 modulation route slots and their global evaluation. */
    ModulationRoutes& getModulationRoutes() noexcept { return modulationRoutes; }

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
    // Oscillator samples and their pitch/time settings
    /** The oscillators' samples, their pitch/time settings and the services that load and prepare them. */
    OscillatorSamples& getOscillatorSamples() noexcept { return oscillatorSamples; }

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
    int getCutoffEnvLawVersion() const noexcept override { return soundState.getCutoffEnvLawVersion(); }

    /** Refills the engine settings from the parameters off the audio thread, serialised with the audio callback. */
    void refreshEngineSettings();

    /** Reseeds every random source of the sound (the voices' and the LFOs'), so that a render repeats
        sample for sample; message thread, while the audio callback is stopped. */
    void seedRandomSources (juce::int64 seed);

    /** The Diver Uror coordinator. */
    obfl::RdnaCoordinator& getDiverUrorCoordinator() noexcept { return *diverUrorCoordinator; }

    /** The Diver Uror preview service, created (and its thread started) on first use; message thread. */
    obfl::RdnaPreviewService& getOrCreateRdnaPreviewService();

    /** The per-note Note DNA locks: their controller, the pool the audio thread reads them from, their revision. */
    NoteDnaLockStore& getNoteDnaLockStore() noexcept { return noteDnaLocks; }

    /** The eight global LFOs with their published values and display rings. */
    const GlobalLfoBank& getGlobalLfos() const noexcept { return globalLfos; }

    /** The processor's modulation buffer: LFO1..8 on channels 0..7, the macros on 8..15. */
    const juce::AudioBuffer<float>& getModulationBuffer() const noexcept { return modulationBuffer; }

    /** Number of parameter ids the snapshot reads that the layout does not have. */
    int getNumUnboundSnapshotParameters() const noexcept { return parameterSnapshot.getNumMissingParameters(); }

    //==============================================================================
    /** The live performance state: wheels, held notes, the last note-on, tempo and the keyboard's queue. */
    PerformanceState& getPerformance() noexcept { return performance; }

    /** Clears the output meter's clip flag; message thread (the master strip's clip lamp). */
    void clearOutputClip() noexcept { engineSettings.clipped.store (false); }

    //==============================================================================

    //==============================================================================
    // Parameter change reactions and MSEG documents (...Reactions.cpp, ...State.cpp)
    /** Runs the reactions that parameter changes on other threads left pending; message thread,
        called by the processor timer. */
    void applyPendingParameterReactions();

    /** The envelopes' MSEG shapes and their publication to the voices. */
    MsegShapes& getMsegShapes() noexcept { return msegShapes; }

    //==============================================================================
    // The whole sound as one state, its restore and its undo steps
    /** The sound's state: host save and restore, the whole-state operations, undo and redo. */
    SoundState& getSoundState() noexcept { return soundState; }

    /** The MIDI learn manager; it lives until the processor's destructor takes it down. */
    MidiLearnManager& getMidiLearnManager() noexcept { return *midiLearnManager; }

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
    /** What the editor's displays read of the audio thread, and whether anyone reads it. */
    DisplayPublisher& getDisplayPublisher() noexcept { return displayPublisher; }

private:
    //==============================================================================
    // OMBRIX::Voice::VoiceHost: what the voices read of the processor
    float getPitchWheelPosition() const noexcept override { return performance.pitchWheelPosition.load(); }
    float getModWheelSourceValue() const noexcept override { return performance.modWheelSourceValue.load(); }
    const BlockTransport& getVoiceTransport() const noexcept override { return transport.getVoiceTransport(); }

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
    const juce::MidiBuffer& runArpeggiator (int numSamples) noexcept;
    void attachVoicesToEngineSettings() noexcept;
    void updateBlockTransport (int numSamples) noexcept;
    void renderVoices (juce::AudioBuffer<float>& output, const juce::MidiBuffer& voiceMidi, int numSamples,
                       const NoteDnaRuntimeTable* noteDnaTable) noexcept;
    void renderVoiceStretches (juce::AudioBuffer<float>& output, const juce::MidiBuffer& voiceMidi, int numSamples,
                               obfl::RdnaCoordinator& coordinator) noexcept;
    void updateOutputMeter (const juce::AudioBuffer<float>& buffer, bool bufferIsSilent) noexcept;
    float readParameter (const juce::String& parameterId) const;

    // Reactions
    /** The layout's new parameters, which the relay listens on before the value-tree state takes them. */
    juce::AudioProcessorValueTreeState::ParameterLayout createRelayedParameterLayout();
    std::uint32_t reactionsForParameterChange (const juce::String& parameterId, float newValue);
    void runParameterReactions (std::uint32_t reactions);
    void turnForgeModeOffAfterTableChange (int oscillatorIndex);

    // State

    /** The preset manager's state-replaced hook: brings every engine-side object in line with a tree that was
        edited or replaced directly, then sends the change message; stops early when the sample publications
        cannot be cleared. */
    void resynchroniseFromTree();

    friend class ProcessorSoundStateHost;

    // The stages that other parts of the sound fill in (...RestoreStages.cpp)
    juce::ValueTree createKorrinStateTree() const;
    void restoreKorrinStateTree (const juce::ValueTree& tree);

    // DisplayPublisher::PreviewTables: the tables the displays preview, read under the oscillator-table lock
    const WavetableSet* findPreviewTable (size_t oscillatorIndex) const noexcept override
    {
        return oscillatorTables.findPreviewTable (oscillatorIndex);
    }
    /** Writes the stable id of the slot oscillator index 0 or 1 now selects, so a saved sound finds the
        same table again whoever moved the selection. */
    void rememberSelectedStableId (int oscillatorIndex);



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
    /** The MSEG shapes as the voices read them; replaced arrays are retired and freed by the timer. */
    MsegShapes msegShapes { engineSettings, synthVoices, parameters, *this };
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
    OscillatorTables oscillatorTables { parameters, tableMutation, synthVoices };
    DisplayPublisher displayPublisher { oscillatorTables.getLock(), *this };
    EngineSettings engineSettings;
    std::unique_ptr<MidiLearnManager> midiLearnManager;
    ombrix::online::PresetPreviewEngine previewPlayer;
    PerformanceState performance;
    std::atomic<std::uint32_t> filterRevision { 1 };
    ProcessorSoundStateHost soundStateHost { *this };
    SoundState soundState { parameters, soundStateHost };
    /** Declared before the synthesiser: the voices it points at its publications go first. */
    OscillatorSamples oscillatorSamples { parameters, synthVoices, *this, performance.displayTempo,
                                          OscillatorSamples::Hooks {
                                              &TarnwickAudioProcessor::getDataRootFolder,
                                              [this]
                                              { oscillatorTables.applyOscillatorTablesToVoices(); },
                                              [this] (int oscillator)
                                              {
                                                  generatedWavetables.setGeneratedWavetableAssignment (oscillator, {}, false);
                                                  generatedWavetables.writeGeneratedWavetableState();
                                              } } };
    Synth synth;
    /** The synthesiser's 16 voices, filled once at construction, so the audio thread reaches them without its lock. */
    std::array<SynthVoice*, OMBRIX::kNumVoices> synthVoices {};
    bool lastSeenArpOn = false;
    FxRack fxRack { *this, parameters, *this, modulationRoutes, [this]
                    { snapshotParameters(); } };
    ModulationRoutes modulationRoutes { parameters, *this, fxRack, modulationBuffer, performance.modWheelSourceValue, engineSettings };
    NoteDnaLockStore noteDnaLocks;
    std::unique_ptr<OMBRIX::SessionStateService> korrinSession;
    GeneratedWavetables generatedWavetables { parameters, oscillatorTables, tableMutation,
                                              GeneratedWavetables::Hooks {
                                                  []
                                                  { return getDataRootFolder(); },
                                                  [this] (int oscillator) -> SamplePublication&
                                                  { return oscillatorSamples.getSamplePublication (oscillator); },
                                                  [this] (int oscillator, const juce::String& message)
                                                  { oscillatorSamples.setStatusMessage (oscillator, message); },
                                                  [this]
                                                  {
                                                      oscillatorSamples.bindSamplePublicationsToVoices();
                                                      updateHostDisplay();
                                                  },
                                                  [this]
                                                  { sendChangeMessage(); } } };
    TransportTracker transport;
    juce::AudioBuffer<float> modulationBuffer;
    ParameterSnapshot parameterSnapshot;
    /** Counts parameter changes, so a block without any keeps the settings of the last snapshot. */
    ParameterChangeCounter parameterChanges;
    ModulationOutput blockModulation;

    OutputMeterState outputMeter;
    ForgeHandover forge { parameters, ForgeHandover::Hooks {
                                          [this] (size_t oscillatorIndex)
                                          { tableMutation.supersedeForgeMutate (oscillatorIndex); },
                                          [this] (std::shared_ptr<WavetableSet> table, int target)
                                          { oscillatorTables.installLiveForgeWavetables (std::move (table), target); },
                                          [this]
                                          { sendChangeMessage(); } } };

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
    bool modulationRoutesActive = false;    ///< some route slot of the block drives a destination
    bool midBlockModulationIsZero = true;   ///< true while midBlockModulation holds only zeros
    bool blockModulationIsZero = true;      ///< true while blockModulation holds only zeros
    std::uint32_t msegRevisionInVoices = 0; ///< the MSEG shapes' revision the silent voices last took
    const std::atomic<float>* masterLevelValue = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarnwickAudioProcessor)
};
