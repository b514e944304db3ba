/*
    The processor's construction, teardown and host-facing calls. The
    members are built in their declaration order (the records, the
    parameter tree, the parts, the sound state); the constructor's body then
    connects the parts that ask each other, and makes and wires the rest in
    a fixed order (the bindings the snapshot reads, the services, the
    voices, the tables, the FX engine, the preset manager, Note DNA, the
    Forge tables, the default MSEG shapes, the first snapshot). The
    destructor takes it down in a fixed order, first whatever could call
    back into the processor. The hooks each part is given are filled by
    name, one function per part.
*/
#include "processor/TarnwickAudioProcessor.h"
#include "engine/OscillatorNumbering.h"

#include "engine/arp/RiredaArpEngine.h"
#include "processor/forge/RdnaCoordinator.h"
#include "engine/forge/RdnaPreviewService.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/VavavovuzModuleStates.h"
#include "processor/fx/VavavovuzState.h"
#include "engine/forge/InitialForgeTables.h"
#include "engine/voice/SynthSound.h"
#include "engine/voice/SynthVoice.h"
#include "engine/wavetable/WavetableSet.h"
#include "platform/MessageThreadHold.h"
#include "processor/midilearn/MidiLearnManager.h"
#include "processor/ProcessorTimer.h"
#include "processor/TailLength.h"
#include "processor/UiSettings.h"
#include "processor/parameters/ParameterLayoutTables.h"
#include "processor/state/PresetManager.h"
#include "processor/telemetry/GrainTelemetryInterest.h"
#include "processor/wavetables/BehaviorModelPrecompute.h"
#include "processor/wavetables/SavedTableIds.h"
#include "processor/wavetables/WavetableCatalogSources.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Voice;

using namespace OMBRIX::Arp;

using OMBRIX::indexOfOscillator;

namespace
{
// The MASTER_LEVEL a layout without one reads: 0 dB.
const std::atomic<float> missingMasterLevel { 0.0f };
} // namespace

//==============================================================================
TarnwickAudioProcessor::TarnwickAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      layoutTables (ParameterLayoutTables::acquire()),
      parameters (*this, nullptr, "PARAMS_V2", createRelayedParameterLayout())
{
    fxRack.connectRoutes (modulationRoutes);
    fxRack.bindOeqLaneParameters (*layoutTables);
    parameterSnapshot.bind (parameters, engineSettings);

    if (auto* master = parameters.getRawParameterValue ("MASTER_LEVEL"))
        masterLevelValue = master;
    else
        masterLevelValue = &missingMasterLevel;

    blockMidi.ensureSize (kMidiStorageBytes);
    modulationRoutes.buildModulationSlotIds();

    // Updater: every processor in the process shares the one coordinator.
    updaterClient = OMBRIX::acquireUpdaterClient();
    datasetSubmitter = OMBRIX::startDatasetUploader (isGenesisParticipationEnabled());

    arpeggiator = std::make_unique<RiredaArpEngine>();

    parameterRelay.connect (*this, *this);
    parameters.state.addListener (this);
    addListener (&parameterChanges);

    midiLearnManager = std::make_unique<MidiLearnManager> (parameters, *layoutTables);
    midiLearnManager->onBindingsEdited = [this]
    { soundState.markHostStateChanged(); };
    soundState.createStateAuthority();

    synth.clearVoices();
    diverUrorCoordinator = std::make_unique<obfl::RdnaCoordinator>();
    diverUrorCoordinator->bindParameters (parameters);

    for (int i = 0; i < OMBRIX::kNumVoices; ++i)
    {
        auto* voice = new SynthVoice();
        voice->setMsegShapes (&msegShapes.getPublication());
        voice->setHost (*this);
        voice->setDiverUrorPart (*diverUrorCoordinator, i);
        voice->setVoiceIndex (i);
        voice->modulationBuffer = &modulationBuffer;
        synth.addVoice (voice);
        synthVoices[(size_t) i] = voice;
    }

    synth.addSound (new SynthSound());

    voiceMemory = std::make_unique<VoiceMemoryResidency> (synth, parameters, *diverUrorCoordinator);
    diverUrorCoordinator->onEngineInstalling = [this] (int)
    { voiceMemory->update(); };

    const auto dataRoot = getDataRootFolder();

    createSampleServices (dataRoot);

    // "Basic Shapes" (slot 1) and the 33 factory tables (slots 2 to 34), in
    // slot order; every instance in the process shares the same read-only sets.
    // A fresh instance plays "Basic Shapes"; a factory table is built, once in
    // the process, when a slot first needs it.
    oscillatorTables.getCatalogue().registerBuiltInWavetables();
    oscillatorTables.onTableDecoded = [this] (int slot)
    {
        tableMutation.sourceTableDecoded (slot);
        wavetableSelection.settleDecodedSelection (slot);
    };
    oscillatorSamples.bindSamplePublicationsToVoices();

    fxRack.createEngine();
    fxRack.beginChainEdit = [this] (const juce::String& label)
    { soundState.getUndoHistory().beginTransaction (label); };
    fxRack.endChainEdit = [this]
    { soundState.getUndoHistory().endTransaction(); };

    modulationRoutes.beginRouteEdit = [this] (const juce::String& label)
    { soundState.getUndoHistory().beginTransaction (label); };
    modulationRoutes.endRouteEdit = [this]
    { soundState.getUndoHistory().endTransaction(); };

    presetManager = std::make_unique<PresetManager> (parameters);
    presetManager->onStateReplaced = [this]
    { resynchroniseFromTree(); };

    diverUrorCoordinator->attach (parameters.state);

    // Every Note DNA action, and every write gesture with all its writes, is one undo step.
    noteDnaLocks.attach (parameters, makeNoteDnaLockStoreHooks());

    // Until the user breeds Forge material, both oscillators' Forge tables
    // hold one band-limited saw frame, "Forge 1" and "Forge 2".
    oscillatorTables.installInitialForgeTables();

    // Every envelope starts with the default MSEG shape, kept in the sound from the start.
    msegShapes.initialiseDefaultMsegs();

    modulationRoutes.placeNeutralRoute();

    // The first snapshot: no audio runs yet, and every voice gets the record before its first block.
    snapshotParameters();

    // A generator that cannot start leaves the instrument playing without Forge renders.
    if (const auto started = forge.startGenerator(); started.failed())
        juce::Logger::writeToLog (started.getErrorMessage());

    processorTimer = std::make_unique<ProcessorTimer> (*this);
    processorTimer->start();

    // The Native Factory packs, then the user library; file-backed tables
    // take their slots now and are decoded when first selected.
    wavetableSelection.rescanUserLibrary();
    oscillatorTables.getCatalogue().refreshSlotTables();
    oscillatorTables.applyOscillatorTablesToVoices();

    // A fresh sound names its tables by stable id too, so its state reads the
    // same after a save and a restore.
    for (int o = 0; o < 2; ++o)
        wavetableSelection.rememberSelectedStableId (o);

    // Host threads that are not the message thread save and restore through the exchange from here on.
    soundState.openHostExchange();

    // Asked for by the environment only: the built-in tables' behaviour models, regenerated into a file.
    OMBRIX::Wavetable::precomputeBehaviorModelsWhenAsked (*this);
}

TarnwickAudioProcessor::~TarnwickAudioProcessor()
{
    // The grain interest registry outlives every processor: a later one at this address must start clean.
    OMBRIX::purgeGrainTelemetryInterest (*this);

    // Host calls still posted to the message thread find the exchange closed and do nothing.
    soundState.closeHostExchange();

    // A table decoded from here on reaches neither the mutation nor the selection, which go before the tables.
    oscillatorTables.onTableDecoded = nullptr;
    updaterClient.reset();

    if (midiLearnManager != nullptr)
        midiLearnManager->shutdown();

    soundState.releaseStateAuthority();

    midiLearnManager.reset();
    previewPlayer.reset();
    soundState.cancelPendingCallbacks();

    datasetSubmitter.reset();
    generatedWavetables.destroyConverter();
    korrinSession.reset();
    oscillatorSamples.stopAssetManager();
    oscillatorSamples.destroyPublications();
    if (processorTimer != nullptr)
        processorTimer->stop();

    diverUrorCoordinator->onEngineInstalling = nullptr;

    forge.stopGenerator();

    parameters.state.removeListener (this);
    removeListener (&parameterChanges);
    parameterRelay.detach();

    synth.allNotesOff (0, false);
}

//==============================================================================
bool TarnwickAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::disabled()
           && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

double TarnwickAudioProcessor::getTailLengthSeconds() const
{
    return OMBRIX::computeTailLengthSeconds (engineSettings);
}

void TarnwickAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A host that restores on its audio thread renders no block until the call returns, wherever the call
    // runs the restore: the restore does not wait for a fade only the blocks after it can play.
    const SoundChangeFade::HostCall hostCall (soundChangeFade);
    soundState.setStateInformation (data, sizeInBytes);
}

const juce::String TarnwickAudioProcessor::getProgramName (int index)
{
    // Hosts and conformance checks reject a program without a name.
    return index == 0 ? juce::String ("Default") : juce::String();
}

//==============================================================================
void TarnwickAudioProcessor::parameterValueChanged (int, float)
{
    // Any thread, the audio thread included: one relaxed store.
    soundState.markHostStateChanged();
}

//==============================================================================
ForgeHandover::Hooks TarnwickAudioProcessor::makeForgeHandoverHooks()
{
    ForgeHandover::Hooks hooks;
    hooks.snapshotStored = [this] (size_t oscillatorIndex)
    { tableMutation.supersedeForgeMutate (oscillatorIndex); };
    hooks.installTable = [this] (std::shared_ptr<WavetableSet> table, int target)
    { oscillatorTables.installLiveForgeWavetables (std::move (table), target); };
    hooks.soundChanged = [this]
    { sendChangeMessage(); };
    hooks.currentForgeTable = [this] (int oscillator)
    { return oscillatorTables.getOscillatorForgeTable (oscillator); };
    return hooks;
}

TableMutation::Hooks TarnwickAudioProcessor::makeTableMutationHooks()
{
    TableMutation::Hooks hooks;
    hooks.selectedSlot = [this] (size_t oscillatorIndex)
    { return oscillatorTables.getSelectedSlot (oscillatorIndex); };
    hooks.tableForSlot = [this] (int slotIndex)
    {
        // A Mutate needs its source's own frames, not the fallback of a file not decoded yet.
        oscillatorTables.getCatalogue().ensureSlotLoaded (slotIndex + 1);
        return oscillatorTables.getWavetableForSlot (slotIndex);
    };
    hooks.playedForgeTable = [this] (size_t oscillatorIndex)
    { return oscillatorTables.getPlayedForgeTable (oscillatorIndex); };
    hooks.installForgeTable = [this] (std::shared_ptr<WavetableSet> table, int target)
    { oscillatorTables.installLiveForgeWavetables (std::move (table), target); };
    hooks.applyTablesToVoices = [this]
    { oscillatorTables.applyOscillatorTablesToVoices(); };
    hooks.changed = [this]
    { sendChangeMessage(); };
    hooks.stableIdOfSlot = [this] (int slot)
    { return oscillatorTables.getCatalogue().getCatalogEntryForSlot (slot).stableId; };
    hooks.slotOfSavedId = [this] (const juce::String& stableId)
    {
        // A file-backed table is read only when first used, and then on a worker.
        auto& catalogue = oscillatorTables.getCatalogue();
        const auto slot = OMBRIX::Catalogue::findSlotForSavedTableId (catalogue, stableId, OMBRIX::Catalogue::getUserLibraryFolder());
        return slot > 0 && (oscillatorTables.requestTableDecode (slot) || catalogue.ensureSlotLoaded (slot)) ? slot : 0;
    };
    hooks.decodeStarted = [this] (int slot)
    { return oscillatorTables.requestTableDecode (slot); };
    return hooks;
}

GeneratedWavetables::Hooks TarnwickAudioProcessor::makeGeneratedWavetablesHooks()
{
    GeneratedWavetables::Hooks hooks;
    hooks.getDataRoot = []
    { return getDataRootFolder(); };
    hooks.getSamplePublication = [this] (int oscillator) -> SamplePublication&
    { return oscillatorSamples.getSamplePublication (oscillator); };
    hooks.setSampleStatusMessage = [this] (int oscillator, const juce::String& message)
    { oscillatorSamples.setStatusMessage (oscillator, message); };
    hooks.onConvertedTableSelected = [this]
    {
        oscillatorSamples.bindSamplePublicationsToVoices();
        updateHostDisplay();
    };
    hooks.sendChangeMessage = [this]
    { sendChangeMessage(); };
    return hooks;
}

WavetableSelection::Hooks TarnwickAudioProcessor::makeWavetableSelectionHooks()
{
    WavetableSelection::Hooks hooks;
    hooks.announceChange = [this]
    { sendChangeMessage(); };
    hooks.updateHostDisplay = [this]
    { updateHostDisplay(); };
    return hooks;
}

WavetableAtlasPreviews::Hooks TarnwickAudioProcessor::makeWavetableAtlasPreviewsHooks()
{
    WavetableAtlasPreviews::Hooks hooks;
    hooks.currentTable = [this] (int oscillator)
    { return oscillatorTables.getCurrentOscillatorTable (oscillator); };
    hooks.sourceLabel = [this] (int oscillator)
    {
        const auto o = indexOfOscillator (oscillator);
        return oscillatorTables.isForgeModeOn (o) ? "Forge" : (tableMutation.isMutatedTableActive (o) ? "Mutation" : "Library");
    };
    return hooks;
}

OscillatorSamples::Hooks TarnwickAudioProcessor::makeOscillatorSamplesHooks()
{
    OscillatorSamples::Hooks hooks;
    hooks.dataRootFolder = &TarnwickAudioProcessor::getDataRootFolder;
    hooks.applyTablesToVoices = [this]
    { oscillatorTables.applyOscillatorTablesToVoices(); };
    hooks.leaveGeneratedWavetable = [this] (int oscillator)
    {
        generatedWavetables.setGeneratedWavetableAssignment (oscillator, {}, false);
        generatedWavetables.writeGeneratedWavetableState();
    };
    hooks.sampleRecordChanged = [this]
    { soundState.markHostStateChanged(); };
    hooks.beginUndoStep = [this] (const juce::String& name)
    { soundState.getUndoHistory().beginTransaction (name); };
    hooks.endUndoStep = [this]
    { soundState.getUndoHistory().endTransaction(); };
    return hooks;
}

NoteDnaLockStore::Hooks TarnwickAudioProcessor::makeNoteDnaLockStoreHooks()
{
    NoteDnaLockStore::Hooks hooks;
    hooks.beginUndoTransaction = [this] (const juce::String& name)
    { soundState.getUndoHistory().beginTransaction (name); };
    hooks.endUndoTransaction = [this]
    { soundState.getUndoHistory().endTransaction(); };
    hooks.discardUndoTransaction = [this]
    { soundState.getUndoHistory().discardTransaction(); };
    hooks.locksChanged = [this]
    {
        if (presetManager != nullptr)
            presetManager->updateDirtyState();

        sendChangeMessage();
    };
    hooks.dnaFluxActive = [this] (int oscillator)
    { return oscillator >= 0 && oscillator < 2 && tableMutation.isDnaFluxActive ((size_t) oscillator); };
    hooks.msegShapePresent = [this] (int envelope)
    {
        const auto points = msegShapes.getMsegPoints (envelope);
        return points != nullptr && ! points->empty();
    };
    return hooks;
}

SoundStateParticipants TarnwickAudioProcessor::makeSoundStateParticipants()
{
    SoundStateParticipants parts;
    parts.host = this;
    parts.fx = &fxRack;
    parts.routing = &modulationRoutes;
    parts.samples = &oscillatorSamples;
    parts.generatedTables = &generatedWavetables;
    parts.msegs = &msegShapes;
    parts.forge = &forge;
    parts.mutation = &tableMutation;
    parts.selection = &wavetableSelection;
    parts.noteDna = &noteDnaLocks;
    return parts;
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // A Linux VST3 host builds the instance on a thread of its own while the plug-in's message thread
    // already dispatches, and the instance's timers start while it is being built (the value-tree state's
    // in its constructor, the processor's pulse in the body): they would run against a half-built
    // processor, and the state tree would be written from both threads at once.
    const OMBRIX::Platform::MessageThreadHold messageThreadHeld;
    return new TarnwickAudioProcessor();
}
