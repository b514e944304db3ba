/*
    The processor's construction, teardown and host-facing calls. The
    constructor builds everything in a fixed order (the parameter tree, the
    bindings the snapshot reads, the services, the voices, the tables, the
    FX engine, the preset manager, Note DNA, the Forge tables, the default
    MSEG shapes, the first snapshot) and the destructor takes it down in a
    fixed order, first whatever could call back into the processor.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/arp/RiredaArpEngine.h"
#include "engine/forge/RdnaCoordinator.h"
#include "engine/forge/RdnaPreviewService.h"
#include "engine/fx/VavavovuzEngine.h"
#include "engine/fx/VavavovuzModuleStates.h"
#include "engine/fx/VavavovuzState.h"
#include "engine/notedna/NoteDnaController.h"
#include "processor/NoteDnaAvailabilityRules.h"
#include "engine/voice/SynthSound.h"
#include "engine/voice/SynthVoice.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/MidiLearnManager.h"
#include "processor/ProcessorTimer.h"
#include "processor/TailLength.h"
#include "processor/UiSettings.h"
#include "processor/parameters/ParameterLayoutTables.h"
#include "processor/state/HostStateBlob.h"
#include "processor/state/PresetManager.h"
#include "processor/state/StateAuthority.h"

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
    bindOeqLaneParameters();
    parameterSnapshot.bind (parameters, engineSettings);

    if (auto* master = parameters.getRawParameterValue ("MASTER_LEVEL"))
        masterLevelValue = master;
    else
        masterLevelValue = &missingMasterLevel;

    blockMidi.ensureSize (kMidiStorageBytes);
    buildModulationSlotIds();

    // Updater: every processor in the process shares the one coordinator.
    updaterClient = OMBRIX::acquireUpdaterClient();
    datasetSubmitter = OMBRIX::startDatasetUploader (isGenesisParticipationEnabled());

    arpeggiator = std::make_unique<RiredaArpEngine>();

    if (juce::MessageManager::existsAndIsCurrentThread())
        messageThreadId = juce::Thread::getCurrentThreadId();

    parameterRelay.connect (*this, *this);
    parameters.state.addListener (this);
    addListener (&parameterChanges);

    midiLearnManager = std::make_unique<MidiLearnManager> (*this);
    stateAuthority = std::make_unique<StateAuthority> (static_cast<StateAuthority::Owner&> (*this));

    synth.clearVoices();
    diverUrorCoordinator = std::make_unique<obfl::RdnaCoordinator>();
    diverUrorCoordinator->bindParameters (parameters);

    for (int i = 0; i < OMBRIX::kNumVoices; ++i)
    {
        auto* voice = new SynthVoice();
        voice->setMsegShapes (&msegPublication);
        voice->setHost (*this);
        voice->setDiverUrorPart (*diverUrorCoordinator, i);
        voice->setVoiceIndex (i);
        voice->modulationBuffer = &modulationBuffer;
        synth.addVoice (voice);
        synthVoices[(size_t) i] = voice;
    }

    synth.addSound (new SynthSound());

    const auto dataRoot = getDataRootFolder();

    createSampleServices (dataRoot);

    // "Basic Shapes" (slot 1) and the 33 factory tables (slots 2 to 34), in
    // slot order; every instance in the process shares the same read-only sets.
    // A fresh instance plays "Basic Shapes"; a factory table is built, once in
    // the process, when a slot first needs it.
    oscillatorTables.getCatalogue().registerBuiltInWavetables();
    bindSamplePublicationsToVoices();

    fxEngine = std::make_unique<VavavovuzEngine>();
    fxEngine->setAudioCallbackLock (&getCallbackLock());
    fxLatencyReporter.attach (*fxEngine);
    Vavavovuz::ensureVavavovuzStateChildren (parameters.state);
    Vavavovuz::captureModuleStates (fxModuleStateContext());

    presetManager = std::make_unique<PresetManager> (parameters);
    presetManager->onStateReplaced = [this]
    { resynchroniseFromTree(); };

    diverUrorCoordinator->attach (parameters.state);

    noteDnaController = std::make_unique<NoteDnaController> (parameters, noteDnaPublicationPool);

    noteDnaAvailability = std::make_unique<NoteDnaAvailabilityRules> (
        parameters,
        [this] (int oscillator)
        { return oscillator >= 0 && oscillator < 2 && tableMutation.isDnaFluxActive ((size_t) oscillator); },
        [this] (int envelope)
        {
            const auto points = getMsegPoints (envelope);
            return points != nullptr && ! points->empty();
        });

    // Every Note DNA action, and every write gesture with all its writes, is one undo step.
    NoteDnaControllerHooks noteDnaHooks;
    noteDnaHooks.onBeginEdit = [this] (const juce::String& name)
    { beginUndoTransaction (name); };
    noteDnaHooks.onEndEdit = [this]
    { endUndoTransaction(); };
    noteDnaHooks.onAbortEdit = [this]
    { discardUndoTransaction(); };
    noteDnaHooks.onLocksChanged = [this]
    {
        if (presetManager != nullptr)
            presetManager->updateDirtyState();

        sendChangeMessage();
    };
    noteDnaHooks.targetAvailable = [this] (int target)
    { return noteDnaAvailability->isTargetAvailable (target); };
    noteDnaHooks.noteAvailable = [this, targetAvailable = noteDnaHooks.targetAvailable] (int target, int note)
    { return noteDnaAvailability->isTargetAvailableOnNote (target, note, targetAvailable); };
    noteDnaHooks.discreteValueAvailable = [this] (int target, int note, int index)
    { return noteDnaAvailability->isDiscreteValueAvailable (target, note, index); };
    noteDnaController->setHooks (std::move (noteDnaHooks));

    {
        // Only the tree's Note DNA child is read, and nothing else reaches the new tree yet: no copy
        // of its thousands of parameter children is needed.
        auto initialPublication = noteDnaController->prepareStatePublication (parameters.state, nullptr);

        if (initialPublication.isValid())
            initialPublication.commitAndUnlock();
    }

    // Until the user breeds Forge material, both oscillators' Forge tables
    // hold one band-limited saw frame, "Forge 1" and "Forge 2".
    oscillatorTables.installInitialForgeTables();

    // Every envelope starts with the default MSEG shape, kept in the sound from the start.
    initialiseDefaultMsegs();

    // The neutral route: on a fresh state both calls land in slot 1, which stays free,
    // so its depth sits at the middle of its range like a route the user cleared.
    setModulationRoute (0, 0, -1, {}, {});
    setModulationRoute (0, 0, -1, {}, {});

    // The first snapshot: no audio runs yet, and every voice gets the record before its first block.
    snapshotParameters();

    // A generator that cannot start leaves the instrument playing without Forge renders.
    if (const auto started = forge.startGenerator(); started.failed())
        juce::Logger::writeToLog (started.getErrorMessage());

    processorTimer = std::make_unique<ProcessorTimer> (*this);
    processorTimer->start();

    // The Native Factory packs, then the user library; file-backed tables
    // take their slots now and are decoded when first selected.
    rescanUserLibrary();
    oscillatorTables.getCatalogue().refreshSlotTables();
    oscillatorTables.applyOscillatorTablesToVoices();

    // A fresh sound names its tables by stable id too, so its state reads the
    // same after a save and a restore.
    for (int o = 0; o < 2; ++o)
        rememberSelectedStableId (o);

    // Host threads that are not the message thread save and restore through the exchange; it answers a
    // save the message thread does not answer in time from the snapshot kept from here on.
    hostStateExchange = std::make_unique<ombrix::HostStateExchange> (ombrix::HostStateExchange::Handlers {
        [this] (juce::MemoryBlock& blob)
        { saveForHost (blob); },
        [this] (const juce::MemoryBlock& blob)
        { restoreForHost (blob.getData(), blob.getSize()); } });

    // The construction's own changes are in this snapshot: the timer saves again only after a later change.
    // Its blob is written from the copy only when a late save needs it or when the timer would refresh the
    // snapshot; a host that saves at once replaces it unwritten.
    hostStateChanged.store (false);
    hostStateExchange->keepPendingSnapshot ([initialState = copyFullState()] (juce::MemoryBlock& blob)
                                            { ombrix::writeHostStateBlob (initialState, blob); });
    lastHostSnapshotMs = juce::Time::getMillisecondCounter();
}

TarnwickAudioProcessor::~TarnwickAudioProcessor()
{
    // Host calls still posted to the message thread find the exchange closed and do nothing.
    hostStateExchange.reset();
    updaterClient.reset();

    if (midiLearnManager != nullptr)
        midiLearnManager->shutdown();

    {
        auto authority = std::move (stateAuthority);
    }

    midiLearnManager.reset();
    previewPlayer.reset();
    deferredStateLoadClear.cancelPendingUpdate();

    undoHistory.cancelPendingCommit();

    datasetSubmitter.reset();
    generatedWavetables.destroyConverter();
    korrinSession.reset();
    sampleAssetManager.reset();

    // The voices outlive the publications (members go in reverse order), so they let go of their
    // samples first; the audio callback has stopped, so no voice pins again.
    for (auto* voice : synthVoices)
        voice->releaseSamplePins();

    samplePublications[1].destroy();
    samplePublications[0].destroy();
    if (processorTimer != nullptr)
        processorTimer->stop();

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

const juce::String TarnwickAudioProcessor::getProgramName (int index)
{
    // Hosts and conformance checks reject a program without a name.
    return index == 0 ? juce::String ("Default") : juce::String();
}

//==============================================================================
juce::String TarnwickAudioProcessor::addModule (int position, const juce::String& typeName)
{
    return fxEngine != nullptr ? fxEngine->addModule (position, typeName) : juce::String();
}

void TarnwickAudioProcessor::removeModule (const juce::String& moduleId)
{
    if (fxEngine != nullptr)
        fxEngine->removeModule (moduleId);
}

void TarnwickAudioProcessor::moveModule (int fromPosition, int toPosition)
{
    if (fxEngine != nullptr)
        fxEngine->moveModule (fromPosition, toPosition);
}

void TarnwickAudioProcessor::setModuleBypassed (const juce::String& moduleId, bool shouldBeBypassed)
{
    if (fxEngine != nullptr)
        fxEngine->setModuleBypassed (moduleId, shouldBeBypassed);
}

void TarnwickAudioProcessor::syncChain()
{
    if (fxEngine != nullptr)
        fxEngine->syncChain();
}

//==============================================================================
void TarnwickAudioProcessor::parameterValueChanged (int, float)
{
    // Any thread, the audio thread included: one relaxed store.
    markHostStateChanged();
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TarnwickAudioProcessor();
}
