/*
    TarnwickAudioProcessor: the instrument's audio processor.

    Either wrapper (VST3 or standalone) creates exactly one of these per
    instance through the plug-in factory function. The processor keeps the
    juce::AudioProcessor overrides, the parameter tree "PARAMS_V2", the
    engine settings record, the synthesiser and its 16 voices, the
    arpeggiator and the audio callback's working state. Everything else is
    an owned part with its own header, data, lock and thread rules, which the
    constructor wires to each other: the sound's state and undo
    (SoundState), the oscillator tables, catalogue and previews
    (OscillatorTables, WavetableAtlasPreviews, GeneratedWavetables,
    TableMutation), the Forge hand-over (ForgeHandover), the samples
    (OscillatorSamples), the FX chain (FxRack), the modulation routes and
    MSEG shapes (ModulationRoutes, MsegShapes), MIDI learn
    (MidiLearnManager), the Note DNA locks (NoteDnaLockStore), the live
    performance state and transport (PerformanceState, TransportTracker) and
    the displays' telemetry (DisplayPublisher). Callers reach a part through
    its accessor and include only its header; the README's architecture
    section lists who owns what and on which threads.

    Threads. The audio thread enters only through processBlock; every other
    call arrives on the message thread unless a part says otherwise. Worker
    threads are named, stop cooperatively with a time-out and hand their
    results back asynchronously; the 60 Hz ProcessorTimer brings them into
    the sound.

    The audio callback. processBlock takes the block's MIDI and the host's
    transport, refills the engine settings from the parameters (only after
    one changed), runs the global LFOs, evaluates the routes' global
    sources, renders the voices (in Diver Uror sub-blocks when asked), runs
    the FX chain, applies the ramped master level and measures the output.
    It allocates nothing (every buffer is sized in prepareToPlay; a longer
    block runs in chunks), flushes denormals, and waits on no lock: the only
    lock it touches is the oscillator-table lock, which it only tries. A
    block in which no voice sounds renders no voice, and what only the
    displays read is published only while someone reads it.

    Layers. The voices read the processor only through the engine's
    OMBRIX::Voice::VoiceHost. The services of the layers above (the Korrin
    session, the updater client, the dataset uploader) are BackgroundServices
    their own layers make, and the editor comes from createEditor(), defined
    in ui/editor.

    Ownership and order. Members are declared in the order they are built,
    in groups, each with a comment saying what its members are built from;
    a member is built only from members declared before it. Where two parts
    need each other, the one built first asks the other through a narrow
    interface it declares, connected in the constructor's body (the FX rack
    reads the modulation routes' keys through FxRouteKeys); the hooks the
    parts are given reach other parts only when called, never while the
    part is built. The objects made in the constructor's body are declared
    in the order the body makes them, after everything they are made from.
    The destructor first shuts down, in a fixed order, everything that could
    call back into the processor from another thread or a timer, then
    detaches the processor from the parameters and silences the voices; the
    remaining members then go in reverse declaration order, so every member
    outlives what was built from it.
*/
#pragma once

#include "engine/EngineConstants.h"
#include "engine/EngineSettings.h"
#include "engine/HostTransport.h"
#include "engine/modulation/ModulationOutput.h"
#include "engine/voice/Synth.h"
#include "engine/voice/VoiceHost.h"
#include "platform/MessageThreadId.h"
#include "processor/BackgroundServices.h"
#include "engine/modulation/GlobalLfoBank.h"
#include "processor/KorrinHostCallbacks.h"
#include "processor/MasterLevel.h"
#include "processor/SoundChangeFade.h"
#include "processor/OutputMeter.h"
#include "processor/ParameterChangeCounter.h"
#include "processor/ParameterListenerRelay.h"
#include "processor/VoiceMemoryResidency.h"
#include "processor/ParameterSnapshot.h"
#include "processor/PresetPreviewEngine.h"
#include "processor/forge/ForgeHandover.h"
#include "processor/fx/FxRack.h"
#include "processor/intent/IntentTransactions.h"
#include "processor/modulation/ModulationRoutes.h"
#include "processor/modulation/MsegShapes.h"
#include "processor/notedna/NoteDnaLockStore.h"
#include "processor/performance/PerformanceState.h"
#include "processor/performance/TransportTracker.h"
#include "processor/samples/OscillatorSamples.h"
#include "processor/state/SoundState.h"
#include "processor/state/SoundStateParticipants.h"
#include "processor/telemetry/AdvancedFilterAnalyzer.h"
#include "processor/telemetry/DisplayPublisher.h"
#include "processor/wavetables/GeneratedWavetables.h"
#include "processor/wavetables/OscillatorTables.h"
#include "processor/wavetables/TableMutation.h"
#include "processor/wavetables/WavetableAtlasPreviews.h"
#include "processor/wavetables/WavetableSelection.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace OMBRIX::Processor
{
class MidiLearnManager;
class ParameterLayoutTables;
class PresetManager;
} // namespace OMBRIX::Processor
namespace OMBRIX::Arp
{
class RiredaArpEngine;
}
namespace OMBRIX::Wavetable
{
class WavetableSet;
}

namespace obfl
{
class RdnaCoordinator;
class RdnaPreviewService;
} // namespace obfl

namespace OMBRIX::Processor
{
// Created 64-byte aligned, so its audio-thread records start on cache lines.
class alignas (64) TarnwickAudioProcessor : public juce::AudioProcessor,
                                            public juce::AudioProcessorValueTreeState::Listener,
                                            public juce::ValueTree::Listener,
                                            public juce::ChangeBroadcaster,
                                            public juce::AudioProcessorParameter::Listener,
                                            private OMBRIX::Voice::VoiceHost,
                                            private OMBRIX::Processor::SoundStateParticipants::HostSteps
{
public:
    class ProcessorTimer;

    TarnwickAudioProcessor();
    ~TarnwickAudioProcessor() override;

    /** The full host-visible parameter layout, in its fixed order. */
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    /** The same layout, created from tables the caller holds. */
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (const OMBRIX::Processor::ParameterLayoutTables& tables);

    //==============================================================================
    // juce::AudioProcessor (TarnwickAudioProcessor.cpp, ...Callback.cpp; the state goes to the SoundState)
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
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // The parts. Each header says what its part owns and on which threads it may be called.
    /** The sound's state: host save and restore, the whole-state operations, undo and redo. */
    OMBRIX::Processor::SoundState& getSoundState() noexcept { return soundState; }
    /** The preset manager (library, index, loads and saves); it lives as long as the processor. */
    OMBRIX::Processor::PresetManager& getPresetManager() noexcept { return *presetManager; }
    /** The player of online preset previews; it lives as long as the processor. */
    ombrix::online::PresetPreviewEngine& getPreviewEngine() noexcept { return previewPlayer; }
    /** The oscillators' tables, the slot table and the wavetable catalogue, under the oscillator-table lock. */
    OMBRIX::Processor::OscillatorTables& getOscillatorTables() noexcept { return oscillatorTables; }
    /** The table sources and the oscillators' choice of table by slot and stable id. */
    OMBRIX::Processor::WavetableSelection& getWavetableSelection() noexcept { return wavetableSelection; }
    /** The cached atlas previews of the tables the oscillators play. */
    OMBRIX::Processor::WavetableAtlasPreviews& getAtlasPreviews() noexcept { return atlasPreviews; }
    /** The converter, the tables made from samples and the oscillators' conversion statuses. */
    OMBRIX::Processor::GeneratedWavetables& getGeneratedWavetables() noexcept { return generatedWavetables; }
    /** Mutate and DNA Flux: mutated copies of the oscillators' tables, built on the Forge generator thread. */
    OMBRIX::Processor::TableMutation& getTableMutation() noexcept { return tableMutation; }
    /** The hand-over to the Forge generator: snapshots, renders and their installation. */
    OMBRIX::Processor::ForgeHandover& getForgeHandover() noexcept { return forge; }
    /** The oscillators' samples, their pitch/time settings and the services that load and prepare them. */
    OMBRIX::Processor::OscillatorSamples& getOscillatorSamples() noexcept { return oscillatorSamples; }
    /** The FX rack: the FX engine and its chain edits, the EQ analyser, the EQ instances and the lane registry. */
    Vavavovuz::FxRack& getFxRack() noexcept { return fxRack; }
    const Vavavovuz::FxRack& getFxRack() const noexcept { return fxRack; }
    /** The 32 modulation route slots and their global evaluation. */
    OMBRIX::Processor::ModulationRoutes& getModulationRoutes() noexcept { return modulationRoutes; }
    /** The envelopes' MSEG shapes and their publication to the voices. */
    OMBRIX::Processor::MsegShapes& getMsegShapes() noexcept { return msegShapes; }
    /** The MIDI learn manager; it lives until the processor's destructor takes it down. */
    OMBRIX::Processor::MidiLearnManager& getMidiLearnManager() noexcept { return *midiLearnManager; }
    /** The per-note Note DNA locks: their controller, the pool the audio thread reads them from, their revision. */
    OMBRIX::Processor::NoteDnaLockStore& getNoteDnaLockStore() noexcept { return noteDnaLocks; }
    /** The live performance state: wheels, held notes, the last note-on, tempo and the keyboard's queue. */
    OMBRIX::Processor::PerformanceState& getPerformance() noexcept { return performance; }
    /** What the editor's displays read of the audio thread, and whether anyone reads it. */
    OMBRIX::Processor::DisplayPublisher& getDisplayPublisher() noexcept { return displayPublisher; }
    /** The processor's 60 Hz message-thread timer, which brings the workers' results into the sound. */
    ProcessorTimer& getProcessorTimer() noexcept { return *processorTimer; }
    /** The intent engine's previews of a candidate on the live sound, their restore and acceptance. */
    ombrix::intent::IntentTransactions& getIntentTransactions() noexcept { return intentTransactions; }

    //==============================================================================
    // The engine and its settings (...Callback.cpp)
    /** The processor's synthesiser. */
    OMBRIX::Voice::Synth& getSynth() noexcept { return synth; }
    /** What the voices keep backed for the sound (tests). */
    const OMBRIX::Processor::VoiceMemoryResidency& getVoiceMemoryResidency() const noexcept { return *voiceMemory; }
    /** The arpeggiator, for the step grid's display (its last step, step notes and trigger times). */
    const OMBRIX::Arp::RiredaArpEngine& getArpeggiator() const noexcept { return *arpeggiator; }
    /** The engine settings of the latest snapshot; the voices and FX modules read it on the audio thread. */
    const OMBRIX::EngineSettings& getEngineSettings() const noexcept { return engineSettings; }

    /** Counts every parameter change, host automation included; any thread. */
    const OMBRIX::Processor::ParameterChangeCounter& getParameterChanges() const noexcept { return parameterChanges; }
    /** The filter revision counter; a voice rebuilds its filters when it differs from the one it applied. */
    std::uint32_t getFilterRevision() const noexcept override { return filterRevision.load (std::memory_order_acquire); }
    /** The law by which the filter envelope moves the cutoff: 2 for every sound made here, 1 (the
        earlier, linear law) for a restored state that carries no version. */
    int getCutoffEnvLawVersion() const noexcept override { return soundState.getCutoffEnvLawVersion(); }
    /** Refills the engine settings from the parameters off the audio thread, serialised with the audio callback. */
    void refreshEngineSettings();
    /** Reseeds every random source of the sound (the voices', the LFOs' and the arpeggiator's), so that a render repeats
        sample for sample; message thread, while the audio callback is stopped. */
    void seedRandomSources (juce::int64 seed);
    /** The eight global LFOs with their published values and display rings. */
    const OMBRIX::Modulation::GlobalLfoBank& getGlobalLfos() const noexcept { return globalLfos; }
    /** The processor's modulation buffer: LFO1..8 on channels 0..7, the macros on 8..15. */
    const juce::AudioBuffer<float>& getModulationBuffer() const noexcept { return modulationBuffer; }
    /** Clears the output meter's clip flag; message thread (the master strip's clip lamp). */
    void clearOutputClip() noexcept { engineSettings.clipped.store (false); }
    /** Runs the reactions that parameter changes on other threads left pending; message thread, the timer's
        and, before a save, the sound state's. */
    void applyPendingParameterReactions() override;
    /** The filter graph's live spectrum: switched on and off by the graph; message thread. */
    OMBRIX::Visualization::AdvancedFilterAnalyzer& getFilterAnalyzer() noexcept { return filterAnalyzer; }

    //==============================================================================
    // The Diver Uror engines and the services (...Services.cpp)
    /** The Diver Uror coordinator. */
    obfl::RdnaCoordinator& getDiverUrorCoordinator() noexcept { return *diverUrorCoordinator; }
    /** The Diver Uror preview service, created (and its thread started) on first use; message thread. */
    obfl::RdnaPreviewService& getOrCreateRdnaPreviewService();
    /** The user data root folder, <application data>/OMBRIX/OMBRIX. */
    static juce::File getDataRootFolder();
    /** The process-wide updater coordinator this processor is a client of; empty when it holds none. */
    std::shared_ptr<tolvaran::updater::ProductUpdaterCoordinator> getUpdaterCoordinator() const;
    /** Stores the user's Zovodev participation choice, hands it to the dataset uploader (turning it off archives
        the data log, also when it was off already), asks for a pass and tells the change listeners. Message
        thread. */
    void setGenesisParticipationEnabled (bool shouldParticipate);
    /** The dataset uploader's handle, for the Zovodev panel; null after the shutdown began. */
    OMBRIX::DatasetUploaderService* getDatasetUploader() const noexcept { return datasetSubmitter.get(); }
    /** The Korrin session its own layer made; null when the processor has none. */
    ombrix::korrin::KorrinSession* getKorrinSession() const noexcept { return korrinSession != nullptr ? &korrinSession->getSession() : nullptr; }

private:
    // OMBRIX::Voice::VoiceHost: what the voices read of the processor
    float getPitchWheelPosition() const noexcept override { return performance.pitchWheelPosition.load(); }
    float getModWheelSourceValue() const noexcept override { return performance.modWheelSourceValue.load(); }
    const OMBRIX::BlockTransport& getVoiceTransport() const noexcept override { return transport.getVoiceTransport(); }

    // SoundStateParticipants::HostSteps: the steps of saving and restoring the sound that touch what the
    // processor itself owns (...RestoreStages.cpp); every other part carries its own
    void writeMidiLearnMap (juce::ValueTree& state) override;
    juce::ValueTree createKorrinStateTree() const override;
    void restoreKorrinStateTree (const juce::ValueTree& tree) override;
    OMBRIX::Processor::StateAuthority::MidiLearnGate* getMidiLearnGate() noexcept override;
    void stopListeningToState() override;
    void listenToState() override;
    void applyDiverUrorState() override;
    void announceStateChange() override;
    void fadeOutSound (bool chainChanges) override;
    void releaseFadedChain() override;

    // juce::AudioProcessorValueTreeState::Listener, juce::ValueTree::Listener,
    // juce::AudioProcessorParameter::Listener (...Reactions.cpp, ...Undo.cpp)
    void parameterChanged (const juce::String& parameterId, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    /** The layout's new parameters, which the relay listens on before the value-tree state takes them. */
    juce::AudioProcessorValueTreeState::ParameterLayout createRelayedParameterLayout();
    std::uint32_t reactionsForParameterChange (const juce::String& parameterId, float newValue);
    void runParameterReactions (std::uint32_t reactions);
    void turnForgeModeOffAfterTableChange (int oscillatorIndex);
    /** The preset manager's state-replaced hook: brings every engine-side object in line with a tree that was
        edited or replaced directly, then sends the change message; stops early when the sample publications
        cannot be cleared. */
    void resynchroniseFromTree();

    //==============================================================================
    // The audio callback (...Callback.cpp)
    /** Bytes each of the callback's MIDI buffers reserves. */
    static constexpr size_t kMidiStorageBytes = 65536;

    void renderBlock (juce::AudioBuffer<float>& output, const juce::MidiBuffer& hostMidi, int hostOffset) noexcept;
    /** The host's events of the block into the block's MIDI (what does not fit is dropped and counted), the
        note-on counters and MIDI learn. */
    void takeHostMidi (const juce::MidiBuffer& hostMidi, int hostOffset, int numSamples) noexcept;
    /** Diver Uror's controls for the block, from the mid-block evaluation and whether a per-voice route
        reaches each slot; while the sound being replaced fades out its engines keep what they were started with. */
    void updateDiverUrorControls (int numSamples, int midBlockSample, bool fadingOut) noexcept;
    void snapshotParameters() noexcept;
    /** The block's snapshot: the parameters only when one changed since the block's last snapshot, the
        route slots always. */
    void snapshotChangedParameters() noexcept;
    void snapshotParameterValues() noexcept;
    void snapshotRoutes() noexcept;
    /** Whether a playing voice may read the LFOs' outputs: a route has a source, or a note has (or
        may take from the table) Note DNA locks, which can give it routes. */
    bool voicesMayReadLfos (const OMBRIX::NoteDNA::NoteDnaRuntimeTable* noteDnaTable) const noexcept;
    /** Whether a note has (or may take from the table) Note DNA locks, which can give it routes. */
    bool noteLocksMayGiveRoutes (const OMBRIX::NoteDNA::NoteDnaRuntimeTable* noteDnaTable) const noexcept;
    /** The LFOs whose outputs a route may read in the block, bit k for LFO k + 1. */
    unsigned lfosReadByRoutes (const OMBRIX::NoteDNA::NoteDnaRuntimeTable* noteDnaTable) const noexcept;
    /** True when no voice would add anything to the block. */
    bool allVoicesSilent() const noexcept;
    /** For a block whose voices are not rendered: they take MSEG shapes published since. */
    void installMsegShapesInSilentVoices() noexcept;
    /** The global evaluation at the sample, or zeros (kept from the last time) when no route is active. */
    void evaluateBlockModulation (int sampleIndex, OMBRIX::ModulationOutput& result, bool& resultIsZero) noexcept;
    const juce::MidiBuffer& runArpeggiator (int numSamples) noexcept;
    void attachVoicesToEngineSettings() noexcept;
    void updateBlockTransport (int numSamples) noexcept;
    void renderVoices (juce::AudioBuffer<float>& output, const juce::MidiBuffer& voiceMidi, int numSamples,
                       const OMBRIX::NoteDNA::NoteDnaRuntimeTable* noteDnaTable) noexcept;
    void renderVoiceStretches (juce::AudioBuffer<float>& output, const juce::MidiBuffer& voiceMidi, int numSamples,
                               obfl::RdnaCoordinator& coordinator) noexcept;
    void updateOutputMeter (const juce::AudioBuffer<float>& buffer, bool bufferIsSilent) noexcept;
    float readParameter (const juce::String& parameterId) const;

    //==============================================================================
    // The wiring: the hooks through which the parts reach one another, each filled by name
    // (TarnwickAudioProcessor.cpp), the part behind each of the sound state's steps, and the services
    // (...Services.cpp)
    OMBRIX::Processor::ForgeHandover::Hooks makeForgeHandoverHooks();
    OMBRIX::Processor::TableMutation::Hooks makeTableMutationHooks();
    OMBRIX::Processor::GeneratedWavetables::Hooks makeGeneratedWavetablesHooks();
    OMBRIX::Processor::WavetableSelection::Hooks makeWavetableSelectionHooks();
    OMBRIX::Processor::WavetableAtlasPreviews::Hooks makeWavetableAtlasPreviewsHooks();
    OMBRIX::Processor::OscillatorSamples::Hooks makeOscillatorSamplesHooks();
    OMBRIX::Processor::NoteDnaLockStore::Hooks makeNoteDnaLockStoreHooks();
    OMBRIX::Processor::SoundStateParticipants makeSoundStateParticipants();
    /** Creates the sample asset manager, the Korrin session and the sample-to-wavetable converter, in that order. */
    void createSampleServices (const juce::File& dataRoot);
    OMBRIX::Processor::KorrinHostCallbacks makeKorrinHostCallbacks();

    //==============================================================================
    // Members, in the order they are built; each group says what its members are built from. The few that
    // the voices and the editor read directly are public; access specifiers do not change that order.

    // Built from nothing: the records, counters and the lock that the parts below and the voices keep
    // references to, and the message thread's id (kept now, compared without a lock from any thread).
    const OMBRIX::Platform::MessageThreadId messageThread;
    std::array<std::atomic<int>, 2> selectedTableIndex {};
    std::array<std::atomic<bool>, 2> tableIndexSeen {};
    std::atomic<std::uint32_t> pendingParameterReactions { 0 };
    std::atomic<std::uint32_t> filterRevision { 1 };
    OMBRIX::EngineSettings engineSettings;
    OMBRIX::Processor::PerformanceState performance;
    OMBRIX::Processor::TransportTracker transport;
    OMBRIX::Modulation::GlobalLfoBank globalLfos;
    /** LFO1..8 and the macros as the voices and the routes read them; sized in prepareToPlay. */
    juce::AudioBuffer<float> modulationBuffer;
    /** The synthesiser's 16 voices, filled once in the constructor's body, so the audio thread reaches them
        without its lock. */
    std::array<OMBRIX::Voice::SynthVoice*, OMBRIX::kNumVoices> synthVoices {};
    /** The oscillator-table lock: the tables are installed and previewed under it, and the audio thread only
        tries it. */
    juce::CriticalSection oscillatorTableLock;
    ombrix::online::PresetPreviewEngine previewPlayer;
    OMBRIX::Visualization::AdvancedFilterAnalyzer filterAnalyzer;

    // The parameter tree "PARAMS_V2", built from the process's layout tables (held so every instance builds
    // from one copy) through the relay, which listens on the parameter objects from their creation and
    // passes their changes to the processor.
    std::shared_ptr<const OMBRIX::Processor::ParameterLayoutTables> layoutTables;
    OMBRIX::Processor::ParameterListenerRelay parameterRelay { *layoutTables };

public:
    /** The parameter tree "PARAMS_V2". */
    juce::AudioProcessorValueTreeState parameters;

private:
    // The parts of the sound, each built from the parameter tree, the records above and the parts before
    // it, and from the processor as the broadcaster that tells the editor:
    // - the MSEG shapes from the engine settings and the voices;
    // - the Forge hand-over from the tree alone; the table mutation from the Forge hand-over and the lock;
    // - the oscillators' tables from the lock, the table mutation and the voices;
    // - the generated wavetables from the tables and the mutation; the selection from the tables and the
    //   generated wavetables; the atlas previews from their hooks alone;
    // - the samples from the voices and the performance's block tempo;
    // - the FX rack from the processor (latency, callback lock); the modulation routes from the FX rack, the
    //   modulation buffer, the mod wheel and the settings (the rack asks them back for their keys through
    //   FxRouteKeys, connected in the constructor's body);
    // - the Note DNA locks from nothing (attached to the tree in the body);
    // - the display publisher from the lock and the tables it previews.
    OMBRIX::Processor::MsegShapes msegShapes { engineSettings, synthVoices, parameters, *this };
    OMBRIX::Processor::ForgeHandover forge { parameters, makeForgeHandoverHooks() };
    OMBRIX::Processor::TableMutation tableMutation { parameters, forge, oscillatorTableLock, makeTableMutationHooks() };
    OMBRIX::Processor::OscillatorTables oscillatorTables { parameters, oscillatorTableLock, tableMutation, synthVoices };
    OMBRIX::Processor::GeneratedWavetables generatedWavetables { parameters, oscillatorTables, tableMutation, makeGeneratedWavetablesHooks() };
    OMBRIX::Processor::WavetableSelection wavetableSelection { parameters, oscillatorTables, generatedWavetables, makeWavetableSelectionHooks() };
    OMBRIX::Processor::WavetableAtlasPreviews atlasPreviews { makeWavetableAtlasPreviewsHooks() };
    OMBRIX::Processor::OscillatorSamples oscillatorSamples { parameters, synthVoices, *this, performance.displayTempo,
                                                             makeOscillatorSamplesHooks() };
    Vavavovuz::FxRack fxRack { *this, parameters, *this, [this]
                               { snapshotParameters(); } };
    OMBRIX::Processor::ModulationRoutes modulationRoutes { parameters, *this, fxRack, modulationBuffer, performance.modWheelSourceValue, engineSettings };
    OMBRIX::Processor::NoteDnaLockStore noteDnaLocks;
    OMBRIX::Processor::DisplayPublisher displayPublisher { oscillatorTableLock, oscillatorTables };

    // The sound's state, built from the tree and the parts above, each of which carries its own steps of
    // saving and restoring the sound (the processor's own steps are the HostSteps).
    OMBRIX::Processor::SoundState soundState { parameters, makeSoundStateParticipants() };
    // Zovodev's transactions over the sound: built from the sound state, the tree and the FX rack.
    ombrix::intent::IntentTransactions intentTransactions { soundState, parameters, fxRack, [this]
                                                            { refreshEngineSettings(); } };

    // The audio callback's working state, built from nothing (the snapshot is bound to the tree and the
    // settings in the constructor's body) and sized in prepareToPlay, so a block never allocates.
    OMBRIX::Processor::ParameterSnapshot parameterSnapshot;
    /** Counts parameter changes, so a block without any keeps the settings of the last snapshot. */
    OMBRIX::Processor::ParameterChangeCounter parameterChanges;
    OMBRIX::ModulationOutput blockModulation;
    OMBRIX::ModulationOutput midBlockModulation;
    OMBRIX::OutputMeterState outputMeter;
    OMBRIX::Processor::MasterLevel masterLevel;
    OMBRIX::Processor::SoundChangeFade soundChangeFade; ///< the voices' fade when the whole sound is replaced under them
    int preparedBlockSize = 0;
    juce::MidiBuffer blockMidi;                 ///< the host's events of the block plus the keyboard's
    juce::MidiBuffer arpOutputMidi;             ///< the arpeggiator's events for the voices
    juce::MidiBuffer subBlockMidi;              ///< a Diver Uror sub-block's events
    std::uint64_t blockSnapshotChangeCount = 0; ///< parameterChanges' count at the block's last snapshot
    bool blockSnapshotTaken = false;
    bool modulationRoutesActive = false;  ///< some route slot of the block drives a destination
    bool midBlockModulationIsZero = true; ///< true while midBlockModulation holds only zeros
    bool blockModulationIsZero = true;    ///< true while blockModulation holds only zeros
    bool lastSeenArpOn = false;
    std::uint32_t msegRevisionInVoices = 0; ///< the MSEG shapes' revision the silent voices last took
    const std::atomic<float>* masterLevelValue = nullptr;

    // Made in the constructor's body, in this order: the updater client and the dataset uploader from
    // nothing; the arpeggiator; the MIDI learn manager from the tree and the layout tables; the Diver Uror
    // coordinator from the tree; the synthesiser's voices from the MSEG shapes' publication, the
    // coordinator and the modulation buffer (the synthesiser is declared after everything its voices point
    // at, the samples' publications and the settings too, so the voices go first); what the
    // voices keep backed, from the synthesiser, the tree and the coordinator; the Korrin session from the
    // samples, the tree and the performance's tempo; the preset manager from the tree; the processor timer
    // from the whole processor; and, on first use, the Diver Uror preview service from the coordinator.
    std::unique_ptr<OMBRIX::UpdaterClientService> updaterClient;
    std::unique_ptr<OMBRIX::DatasetUploaderService> datasetSubmitter;
    std::unique_ptr<OMBRIX::Arp::RiredaArpEngine> arpeggiator;
    std::unique_ptr<OMBRIX::Processor::MidiLearnManager> midiLearnManager;
    std::unique_ptr<obfl::RdnaCoordinator> diverUrorCoordinator;
    OMBRIX::Voice::Synth synth;
    /** Backs the voices' memory for what the sound reaches; made with the voices. */
    std::unique_ptr<OMBRIX::Processor::VoiceMemoryResidency> voiceMemory;
    std::unique_ptr<OMBRIX::KorrinSessionService> korrinSession;
    std::unique_ptr<OMBRIX::Processor::PresetManager> presetManager;
    std::unique_ptr<ProcessorTimer> processorTimer;
    std::unique_ptr<obfl::RdnaPreviewService> diverUrorPreviewService;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarnwickAudioProcessor)
};
} // namespace OMBRIX::Processor
