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
    (parameter and tree listeners, fed by the ParameterListenerRelay), ...Tables.cpp (the oscillators' tables),
    ...Catalogue.cpp (the wavetable catalogue's sources and the table
    selection), ...Atlas.cpp (the wavetable atlas's previews),
    ...Forge.cpp (Forge sends, installs and previews) and
    ...Services.cpp (the hooks and results of the services). A concern with
    state and a lock of its own is an owned part with its own header and
    test: the wavetable slot table (WavetableSlotTable) and the catalogue of
    its slots (WavetableCatalogue), the display telemetry (DisplayTelemetry),
    the undo history (UndoHistory), the on-screen keyboard's MIDI queue
    (KeyboardMidiQueue), the Forge render queues (ForgeGenerationQueues, with
    their generator thread), the 60 Hz message-thread timer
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
#include "engine/forge/ForgeGenerationQueues.h"
#include "engine/forge/ForgeGenerationThread.h"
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
#include "processor/GeneratedWavetableRegistry.h"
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
#include "processor/SampleToWavetableStatus.h"
#include "processor/WavetableAtlasPreview.h"
#include "processor/WavetableCatalogue.h"
#include "processor/WavetableSlotTable.h"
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
#include <random>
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

namespace OMBRIX::Wavetable
{
struct SampleToWTJobResult;
class SampleToWavetableConversionManager;
} // namespace OMBRIX::Wavetable

namespace OMBRIX::Forge
{
class InitialForgeTables;
} // namespace OMBRIX::Forge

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

    /** The engine's sample-to-wavetable converter and its job result, under the processor's names. */
    using SampleToWavetableConversionManager = OMBRIX::Wavetable::SampleToWavetableConversionManager;
    using SampleToWTJobResult = OMBRIX::Wavetable::SampleToWTJobResult;

    /** The engine's Forge generation thread, "OMBRIX Forge Generator", under the processor's name. */
    using ForgeGenerationThread = OMBRIX::Forge::ForgeGenerationThread;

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
    // Wavetables made from the oscillators' samples (...Conversion.cpp, ...Generated.cpp). Message
    // thread; oscillators are 1 and 2, other numbers do nothing.
    using GeneratedWavetableMetadata = OMBRIX::Wavetable::GeneratedWavetableMetadata;

    /** Queues the conversion of the oscillator's sample region into a wavetable (mode 1 Texture 64, any
        other Single Cycle); the job id, or 0 when nothing was started (no sample, another oscillator). */
    std::uint64_t startSampleToWavetableConversion (int oscillator, int mode);

    /** Cancels the oscillator's queued or running conversion; its result, when it comes, is dropped. */
    void cancelSampleToWavetableConversion (int oscillator);

    /** Registers (or reuses) a converted table and selects it; called with each conversion result. */
    void onSampleToWavetableConversionFinished (const SampleToWTJobResult& result);

    /** A copy of the oscillator's conversion status; the idle status for other numbers. */
    SampleToWavetableStatus getOscillatorSampleSlotState (int oscillator) const;

    /** Scans the generated-wavetable cache and registers every table found there. */
    void loadGeneratedWavetables();

    /** Registers one generated table (table may be null when it could not be loaded); its slot, or 0 when
        it has none (no id, no table for a new id, no free slot). */
    int registerGeneratedWavetable (const GeneratedWavetableMetadata& metadata, std::shared_ptr<WavetableSet> table);

    /** Sets (assign) or clears the generated table oscillator 1 or 2 uses; the caller rewrites the state. */
    void setGeneratedWavetableAssignment (int oscillator, const juce::String& generatedId, bool assign);

    /** Clears a non-empty assignment, rewrites the state child and announces the change. */
    void clearGeneratedWavetableAssignment (int oscillator);

    /** The generated tables the processor knows and the oscillators' assignments. */
    const GeneratedWavetableRegistry& getGeneratedWavetableRegistry() const noexcept { return generatedWavetables; }

    /** The full path of the cache file a generated table's record names, when it is an existing file in
        exactly the form the cache writes ("Generated/Wavetables/<id>/<name>.wav"); empty otherwise. */
    static juce::String resolveGeneratedWavetableCacheFile (const GeneratedWavetableMetadata& metadata);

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

    /** Re-applies both oscillators' Forge snapshots from the live tree. */
    void syncForgeJsonFromState();

    /** Re-applies oscillator 1 or 2's Forge snapshot from "OSC<n>_FORGE_JSON"; nothing when it is absent,
        empty or not JSON. */
    void syncForgeJsonForOscillator (int oscillator);

    /** Rebuilds both oscillators' Mutate tables from the live tree and hands the voices their tables. */
    void syncMutateStateFromState();

    /** Rebuilds oscillator 1 or 2's Mutate table from its "OSC<n>_IS_MUTATED" entries. */
    void syncMutateStateForOscillator (int oscillator);

    //==============================================================================
    // The wavetable catalogue (...Catalogue.cpp): 4096 slots, each naming one
    // table by slot number and stable id; the owned WavetableCatalogue holds
    // the entries, the WavetableSlotTable the table list and slot tables.
    /** Slots 1..4096; the upper bound of OSC1_WT_TABLE and OSC2_WT_TABLE. */
    static constexpr int kMaxWavetableSlots = ::kMaxWavetableSlots;

    /** Adds or updates an entry decoded later from its file; its slot, or 0 when it gets none. */
    int registerCatalogWavetable (WavetableCatalogEntry entry) { return wavetableCatalogue.registerCatalogWavetable (std::move (entry)); }

    /** Adds or updates an entry with its decoded table; its slot, or 0 when none was free. */
    int registerCatalogWavetableWithTable (WavetableCatalogEntry entry, std::shared_ptr<WavetableSet> table)
    {
        return wavetableCatalogue.registerCatalogWavetableWithTable (std::move (entry), std::move (table));
    }

    /** Decodes slot 1..4096's file when needed and publishes it; true when the slot can be selected. */
    bool ensureSlotLoaded (int slot) { return wavetableCatalogue.ensureSlotLoaded (slot); }

    /** True for an entry with a slot that is neither missing nor unavailable. */
    static bool isCatalogEntryUsable (const WavetableCatalogEntry& entry) noexcept { return WavetableCatalogue::isCatalogEntryUsable (entry); }

    /** Publishes a slot's table (slot 1 always; another when the entry is usable and loaded, else released). */
    void publishSlotTable (int slot, std::shared_ptr<WavetableSet> table, const WavetableCatalogEntry& entry)
    {
        wavetableCatalogue.publishSlotTable (slot, std::move (table), entry);
    }

    /** Makes slot 2..4096 play "Basic Shapes". */
    void releaseWavetableSlot (int slot) { wavetableCatalogue.releaseWavetableSlot (slot); }

    /** Publishes every entry's decoded table into the slot tables; message thread. */
    void refreshSlotTables() { wavetableCatalogue.refreshSlotTables(); }

    /** The table of slot index 0..4095 (slot 1 is index 0): the published set, else "Basic Shapes" for
        an index above 0; empty outside the range. A built-in table no instance has played yet is built
        first, on the calling thread (a file-backed slot is decoded only when selected). Any thread but
        the audio thread, without the oscillator-table lock (the catalogue's lock comes first). */
    std::shared_ptr<WavetableSet> getWavetableForSlot (int slotIndex);

    /** As getWavetableForSlot, with "Basic Shapes" where that would be empty. */
    std::shared_ptr<WavetableSet> getWavetableForSlotOrBasic (int slotIndex) const { return wavetableCatalogue.getWavetableForSlotOrBasic (slotIndex); }

    /** Every catalogue entry, built-in first, grouped by category path, slotted entries by slot. */
    std::vector<WavetableCatalogEntry> getCatalogEntries() const { return wavetableCatalogue.getCatalogEntries(); }

    /** The entry of slot 1..4096; the empty entry when none has it. */
    WavetableCatalogEntry getCatalogEntryForSlot (int slot) const { return wavetableCatalogue.getCatalogEntryForSlot (slot); }

    /** The slot of the usable entry with that stable id; 0 for none. */
    int findSlotForStableId (const juce::String& stableId) const { return wavetableCatalogue.findSlotForStableId (stableId); }

    /** The name of the table at table-list index (slot - 1); "Unknown" outside the list. */
    juce::String getTableNameForIndex (int index) const { return wavetableCatalogue.getTableNameForIndex (index); }

    /** The warnings of the last Native Factory scan and of registrations since. */
    juce::StringArray getCatalogWarnings() const { return wavetableCatalogue.getWarnings(); }

    /** Creates the built-in entries ("Basic Shapes" and the factory tables) and publishes their slots. */
    void registerFactoryWavetables() { wavetableCatalogue.registerFactoryWavetables(); }

    /** The user's Native Factory folder, <common application data>/OMBRIX/Catalog/Wavetables. */
    static juce::File getNativeFactoryFolder();

    /** Scans the Native Factory folders (the user's, then the installed read-only ones) and registers their tables. */
    void loadNativeFactoryManifest();

    /** Native Factory, then the user library's WAV files and Forge list, then the slot tables and a change message. */
    void rescanUserLibrary();

    /** Registers and decodes one user WAV file; its slot, or -1 when it cannot be used. */
    int addUserWavetable (const juce::File& file);

    /** The "*.ombrixforge" files of the user library's Forge folder, as the last rescan found them. */
    const juce::Array<juce::File>& getUserForgeFiles() const noexcept { return userForgeFiles; }

    /** The generated-wavetable cache folder, <data root>/Generated/Wavetables. */
    static juce::File getGeneratedWavetablesFolder();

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
    // The atlas's previews (...Atlas.cpp)
    /** Fills preview with oscillator 1 or 2's current table (0 or less is 1, 3 or more is 2); false (and the
        empty preview) when there is none. Message thread. */
    bool getAtlasPreview (int oscillator, WavetablePreview& preview);

    /** As getAtlasPreview, as a summary; false when there is none or it is not valid. */
    bool getAtlasPreviewSummary (int oscillator, AtlasPreviewSummary& summary);

    /** Reuses or rebuilds oscillator 1 or 2's cached preview of table. */
    bool buildAtlasPreview (int oscillator, const std::shared_ptr<WavetableSet>& table, AtlasPreviewCache& cache);

    /** The table oscillator 1 or 2 plays: its Forge table in Forge mode (even when empty), else its mutated
        table in use, else its selected slot's. Message thread. */
    std::shared_ptr<WavetableSet> getCurrentOscillatorTable (int oscillator) const;

    /** Oscillator 1 or 2's Forge table; empty for other numbers. */
    std::shared_ptr<WavetableSet> getOscillatorForgeTable (int oscillator) const;

    //==============================================================================
    // Oscillator tables (...Tables.cpp)
    /** Gives every voice each oscillator's current table: the Forge table in Forge mode, else the mutated
        table or the selected slot's table, and its DNA Flux table; message thread, under the oscillator-table lock. */
    void applyOscillatorTablesToVoices();

    /** Installs a Forge table for target 1 (oscillator 1), 2 (oscillator 2) or 3 (both, one shared set) and
        hands it to every voice's Forge oscillator; notes keep their phases. An empty table or another target
        changes nothing; message thread. */
    void installLiveForgeWavetables (std::shared_ptr<WavetableSet> table, int target);

    /** True when table list entry slot holds a factory table; false for an index outside the list and for
        every other set. Any thread but the audio thread; under the oscillator-table lock. */
    bool wavetableSlotFlag (int slot) const;

    /** The slot oscillator index 0 or 1's OSCn_WT_TABLE names: the int parameter's value (0 when the
        layout lacks it). Any thread; lock-free. */
    int getSelectedSlot (size_t oscillatorIndex) const noexcept;

    /** The processor's 60 Hz message-thread timer. */
    ProcessorTimer& getProcessorTimer() noexcept { return *processorTimer; }

    /** The lock under which the tables are installed and the preview frames are written and read. */
    const juce::CriticalSection& getOscillatorTableLock() const noexcept { return oscillatorTableLock; }

    //==============================================================================
    // The Forge (...Forge.cpp)
    /** Stores a snapshot for target 1 (oscillator 1), 2 (oscillator 2) or 3 (both): keeps it as the
        oscillator's snapshot, writes its JSON into "OSC1_FORGE_JSON" / "OSC2_FORGE_JSON" and queues its
        render, superseding the renders still waiting for those oscillators. Returns the request id, or 0
        (nothing stored) for target 0 or while the generator restarts. Message thread. */
    int storeForgeSnapshot (const ForgeSnapshot& snapshot, int target);

    /** The snapshot last stored for oscillator 1 or 2; the defaults before the first and for other numbers. */
    ForgeSnapshot getStoredForgeSnapshot (int oscillator) const;

    /** The Forge page's reset: every waiting and running render is dropped and the generator thread
        starts a fresh loop. Fails, saying why, when a reset is already running or the thread cannot start
        again. Message thread. */
    juce::Result restartForgeGenerator() { return forgeGenerationThread.restart(); }

    /** Whether the Forge generator thread is running: the result of its last start. */
    const juce::Result& getForgeGeneratorStatus() const noexcept { return forgeGenerationThread.getStartResult(); }

    /** The request id of the last Forge render the timer installed (0 before the first); the Forge page
        compares it with the id its send got back to know that the send has arrived. */
    int getLastAppliedForgeRequestId() const noexcept { return lastAppliedForgeRequestId.load(); }

    /** Finished Forge renders waiting for the timer, which installs one per tick. */
    size_t getNumWaitingForgeResults() const { return forgeQueues.numWaitingResults(); }

    /** Builds a table named "Live Forge 1", "Live Forge 2" or "Live Forge Both" from the 2048-sample frames
        of channel 0 and installs it as installLiveForgeWavetables does; nothing for a target outside 1..3 or
        fewer than 2048 samples. Message thread. */
    void publishLiveForgeWavetable (const juce::AudioBuffer<float>& frames, int target);

    /** Copies oscillator 1 or 2's preview frame (its table at its current position, 256 samples) into out,
        size included; for any other oscillator clears out's samples and keeps its size. Message thread. */
    void copyForgePreviewTable (int oscillator, juce::AudioBuffer<float>& out) const;

    //==============================================================================
    // Mutate and DNA Flux (...Mutate.cpp, ...DnaFlux.cpp). The tables are made
    // on the Forge generator thread; the processor timer installs at most one
    // finished Mutate and one finished DNA Flux table per tick.
    /** Queues a Mutate of oscillator 1 or 2's selected table with its Mutate settings: a fresh seed, or with
        deterministic the stored mutation's slot and seed (else a seed derived from the slot). Stores the slot
        and seed in "OSCn_IS_MUTATED", "OSCn_MUTATE_SRC_TABLE" and "OSCn_MUTATE_SEED"; the oscillator plays
        the result once the timer installs it. False, changing nothing, for another oscillator, no source
        table, or (deterministic) a slot below 1. Message thread. */
    bool mutateOscillatorWavetable (int oscillator, bool deterministic);

    /** Queues a Mutate of oscillator 1 or 2's Live Forge material (its stored Forge snapshot, 256 frames),
        installed as its Live Forge table; the seed is fresh, or with deterministic "OSCn_FORGE_MUTATE_SEED"
        (else one derived from "OSCn_FORGE_JSON"), and is stored in "OSCn_FORGE_MUTATE_SEED". False for
        another oscillator. Message thread. */
    bool mutateOscillatorForgeTable (int oscillator, bool deterministic);

    /** "OSCn_AUTO_MUTATE_ENABLED" of oscillator 1 or 2; false when absent and for other numbers. */
    bool isAutoMutateEnabled (int oscillator) const;

    /** Sets "OSCn_AUTO_MUTATE_ENABLED" of oscillator 1 or 2; other numbers are ignored. */
    void setAutoMutateEnabled (int oscillator, bool enabled);

    /** The timer's DNA Flux step for oscillator 1 or 2 at the millisecond counter nowMs: drops the table
        when DNA Flux is off, schedules a seed when none is stored, and requests a rebuild (at most one per
        40 ms) when the settings differ from the last request and no table for them is built or being built. */
    void updateDnaFlux (int oscillator, juce::uint32 nowMs);

    /** Requests oscillator 1 or 2's DNA Flux table now (a new seed first when forceNewSeed or none is
        stored); the DNA Flux mode used, or -1 when DNA Flux is off or the oscillator unknown. */
    int scheduleDnaFluxRegeneration (int oscillator, bool forceNewSeed);

    /** Queues a DNA Flux job from the oscillator's source (its Forge table, mutated table, selected table or
        slot 1), replacing its waiting job; nothing when there is no table at all. */
    void requestDnaFluxTable (int oscillator, OMBRIX::Forge::DnaFluxRequest request);

    /** Drops oscillator 1 or 2's waiting and built DNA Flux jobs and its DNA Flux table. */
    void clearDnaFluxTable (int oscillator);

    /** Oscillator 1 or 2's DNA Flux table while DNA Flux is active; empty otherwise. Message thread. */
    std::shared_ptr<WavetableSet> getOscillatorDnaFluxTable (int oscillator) const;

    /** The millisecond counter of oscillator 1 or 2's last DNA Flux request (0 before the first). */
    juce::uint32 getLastDnaFluxRequestTime (int oscillator) const;

    /** Stores Forge JSON text in "OSC1_FORGE_JSON" (target 1 or 3) and "OSC2_FORGE_JSON" (target 2 or 3). */
    void setOscillatorForgeJson (int target, const juce::String& json);

    /** Loads a Forge preset file into oscillator 1 or 2 and switches it to the Forge-mode wavetable engine;
        a missing, oversized or invalid file changes nothing. Message thread. */
    void setOscillatorEngine (const juce::File& file, int oscillator);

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
    void writeGeneratedWavetableState();
    juce::ValueTree createKorrinStateTree() const;
    void restoreKorrinStateTree (const juce::ValueTree& tree);
    void advanceForgeGenerationEpoch();
    void restoreGeneratedWavetableAssignments();

    // Tables
    /** The table oscillator index 0 or 1 previews: the Forge table in Forge mode, else the mutated table
        or the selected slot's table; null when there is none. Allocation-free; the caller holds
        oscillatorTableLock, which keeps the set alive while it is read. */
    const WavetableSet* findPreviewTable (size_t oscillatorIndex) const noexcept override;

    /** Lets go of the sets that have waited their ticks in the slot table's retire list; the processor
        timer calls it on the message thread. */
    void collectRetiredTables();

    /** Brings oscillator 1 or 2's cached preview up to date with its current table and hands it to use,
        under the atlas lock; false (use not called) when there is no table or no valid preview. */
    template <typename Use>
    bool withCurrentAtlasPreview (int oscillator, Use&& use);

    /** Writes the stable id of the slot oscillator index 0 or 1 now selects, so a saved sound finds the
        same table again whoever moved the selection. */
    void rememberSelectedStableId (int oscillatorIndex);

    // Mutate and DNA Flux
    /** The timer's step: installs at most one finished Mutate and one finished DNA Flux table, then runs
        the DNA Flux step of both oscillators at one millisecond-counter reading. */
    void runMutationTimerStep();
    void installNextMutateResult();
    void installNextDnaFluxResult();
    juce::int64 nextMutateSeed();

    // Services
    /** Creates the sample asset manager, the Korrin session and the sample-to-wavetable converter, in that order. */
    void createSampleServices (const juce::File& dataRoot);
    void createSampleToWavetableConverter();
    void setConversionStatusMessage (int oscillator, const juce::String& message);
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
    DisplayPublisher displayPublisher { oscillatorTableLock, *this };
    juce::CriticalSection oscillatorTableLock;
    std::array<std::atomic<int>, 2> currentTableSlot { { 1, 1 } };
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
                                              { applyOscillatorTablesToVoices(); },
                                              [this] (int oscillator)
                                              {
                                                  setGeneratedWavetableAssignment (oscillator, {}, false);
                                                  writeGeneratedWavetableState();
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
    std::unique_ptr<SampleToWavetableConversionManager> sampleToWavetableConverter;
    GeneratedWavetableRegistry generatedWavetables;
    std::array<SampleToWavetableStatus, OMBRIX::kOscillatorSlots> sampleToWavetableStatus; ///< indexed 1 and 2
    // The preview reads these sets by raw pointer under oscillatorTableLock, so they are
    // replaced only under that lock: the preview never holds the last reference to a set.
    std::array<std::shared_ptr<WavetableSet>, 4> forgeTables;
    TransportTracker transport;
    juce::AudioBuffer<float> modulationBuffer;
    ParameterSnapshot parameterSnapshot;
    /** Counts parameter changes, so a block without any keeps the settings of the last snapshot. */
    ParameterChangeCounter parameterChanges;
    ModulationOutput blockModulation;
    WavetableSlotTable slotTable;
    /** Holds the process's built-in tables (see the constructor) for as long as this instance lives. */
    WavetableCatalogue wavetableCatalogue { slotTable, oscillatorTableLock };
    juce::Array<juce::File> userForgeFiles;
    /** The shared saw sets the Forge tables start with. */
    std::shared_ptr<const OMBRIX::Forge::InitialForgeTables> initialForgeTables;
    OutputMeterState outputMeter;
    OMBRIX::Forge::ForgeGenerationQueues forgeQueues;
    ForgeGenerationThread forgeGenerationThread { forgeQueues, parameters.getRawParameterValue ("FORGE_QUALITY") };
    std::atomic<int> lastAppliedForgeRequestId { 0 };
    std::array<std::atomic<bool>, 2> dnaFluxActive {};
    std::array<std::shared_ptr<WavetableSet>, 2> dnaFluxTables;

    /** Guards the atlas caches, which only the atlas getters touch. */
    juce::CriticalSection atlasPreviewLock;
    std::array<AtlasPreviewCache, 2> atlasPreviewCaches;
    std::array<ForgeSnapshot, 2> oscForgeSnapshot;              ///< the last snapshot stored per oscillator
    std::array<std::shared_ptr<WavetableSet>, 2> mutatedTables; ///< replaced only under oscillatorTableLock
    std::array<std::atomic<bool>, 2> mutatedTableActive {};
    std::mt19937_64 mutationRandom { 1 };
    /** The last DNA Flux request per oscillator and the millisecond counter it was made at. */
    struct DnaFluxLastRequest
    {
        OMBRIX::Forge::DnaFluxRequest request { -1, 1.0f, 0, 1.0f, 1.0f, 1.0f, false };
        juce::uint32 timeMs = 0;
    };
    std::array<DnaFluxLastRequest, 2> dnaFluxLastRequests;
    /** Per oscillator, the count of wavetable (index 0) and Forge (index 1) Mutate requests; a result is
        installed only while its count is current, so a newer request, a new slot or a new Forge snapshot
        supersedes it. */
    std::array<std::array<std::uint32_t, 2>, 2> mutateSerials {};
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
    std::array<const std::atomic<float>*, 2> forgeModeValue {};     ///< osc1_forge_mode, osc2_forge_mode
    std::array<const std::atomic<float>*, 2> selectedTableValue {}; ///< OSC1_WT_TABLE, OSC2_WT_TABLE

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarnwickAudioProcessor)
};
