#include "processor/TarnwickAudioProcessor.h"

#include "engine/forge/RdnaCoordinator.h"
#include "engine/forge/RdnaPreviewService.h"
#include "engine/fx/VavavovuzEngine.h"
#include "engine/fx/VavavovuzState.h"
#include "engine/generators/Source_Oscillator.h"
#include "engine/modulation/ModulationDestinationTable.h"
#include "engine/modulation/ModulationMatrix.h"
#include "engine/notedna/NoteDnaController.h"
#include "engine/arp/RiredaArpEngine.h"
#include "engine/voice/SynthSound.h"
#include "engine/voice/SynthVoice.h"
#include "engine/wavetable/BuiltInWavetables.h"
#include "engine/wavetable/SampleToWavetableConversionManager.h"
#include "engine/wavetable/WavetableSet.h"
#include "platform/UserFolders.h"
#include "processor/MidiLearnManager.h"
#include "processor/OeqLaneSettings.h"
#include "processor/TailLength.h"
#include "processor/UiSettings.h"
#include "processor/parameters/ListenedParameterIds.h"
#include "processor/parameters/OeqLaneParameters.h"
#include "processor/state/PresetManager.h"
#include "processor/state/StateAuthority.h"

#include <cmath>

namespace
{
constexpr int kProcessorTimerHz = 60;
constexpr size_t kMidiStorageBytes = 65536;
constexpr int kNumDiverUrorDestinations = 48;
constexpr int kDiverUrorDestinationsPerSlot = 24;

// Positions in the matrix's source values of "Mod Wheel" and "Macro 1".
constexpr size_t kModWheelSourcePosition = 15;
constexpr int kFirstMacroSourcePosition = 16;

// The MASTER_LEVEL a layout without one reads: 0 dB.
const std::atomic<float> missingMasterLevel { 0.0f };

// A table selector a layout lacks reads as 0: Forge mode off, no slot.
const std::atomic<float> missingTableSelector { 0.0f };

bool isNoteOnWithVelocity (const juce::uint8* data, int size) noexcept
{
    return size >= 3 && (data[0] & 0xf0) == 0x90 && data[2] > 0 && data[1] <= 127;
}

// LFO1..8, Macro 1..8 and Mod Wheel are the same for every voice; the processor computes their routes.
bool isGlobalModulationSource (int source) noexcept
{
    return (source >= 1 && source <= 4) || (source >= 9 && source <= 12) || (source >= 16 && source <= 23) || source == 25;
}
constexpr int kOscillatorPreviewFrameSamples = 256;
const juce::Identifier kCutoffEnvLawVersionProperty { "cutoffEnvLawVersion" };

bool isOscillatorNumber (int oscillator) noexcept { return oscillator == 1 || oscillator == 2; }

// A folder that could not be made stays empty, so nothing lands in a path relative to the root.
juce::File childOf (const juce::File& folder, const juce::String& relativePath)
{
    return folder == juce::File() ? juce::File() : folder.getChildFile (relativePath);
}
} // namespace

//==============================================================================
TarnwickAudioProcessor::TarnwickAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMS_V2", createParameterLayout())
{
    bindOeqLaneParameters();
    parameterSnapshot.bind (parameters, engineSettings);

    if (auto* master = parameters.getRawParameterValue ("MASTER_LEVEL"))
        masterLevelValue = master;
    else
        masterLevelValue = &missingMasterLevel;

    // The preview reads the table choice on the audio thread, where a lookup by id would allocate.
    for (size_t o = 0; o < 2; ++o)
    {
        const auto oscillator = juce::String ((int) o + 1);
        const auto* forgeMode = parameters.getRawParameterValue ("osc" + oscillator + "_forge_mode");
        const auto* selected = parameters.getRawParameterValue ("OSC" + oscillator + "_WT_TABLE");
        forgeModeValue[o] = forgeMode != nullptr ? forgeMode : &missingTableSelector;
        selectedTableValue[o] = selected != nullptr ? selected : &missingTableSelector;
    }

    blockMidi.ensureSize (kMidiStorageBytes);
    keyboardMidi.ensureSize (kMidiStorageBytes);
    keyboardDrain.ensureSize (kMidiStorageBytes);
    buildModulationSlotIds();

    // Updater: every processor in the process shares the one coordinator.
    updaterClient = OMBRIX::acquireUpdaterClient();
    datasetSubmitter = OMBRIX::startDatasetUploader (isGenesisParticipationEnabled());

    arpeggiator = std::make_unique<RiredaArpEngine>();

    registerParameterListeners();
    parameters.state.addListener (this);

    for (auto* parameter : getParameters())
        parameter->addListener (this);

    midiLearnManager = std::make_unique<MidiLearnManager> (*this);
    stateAuthority = std::make_unique<StateAuthority> (*this);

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
        synth.addVoice (voice);
    }

    synth.addSound (new SynthSound());

    for (auto& table : mutatedTables)
        table = std::make_shared<WavetableSet>();

    mutationRandom.seed ((std::uint64_t) juce::Time::currentTimeMillis());

    const auto dataRoot = getDataRootFolder();

    sampleAssetManager = std::make_unique<OMBRIX::Sampling::SampleAssetManager> (
        dataRoot,
        [this] (const OMBRIX::Sampling::SampleAssetManager::LoadResult& result)
        { onSampleLoadResult (result); });

    korrinSession = OMBRIX::makeKorrinSession (
        makeKorrinHostCallbacks(),
        childOf (OMBRIX::Platform::getUserFolderOrEmpty (OMBRIX::Platform::UserFolderKind::documents), "KORRIN"),
        childOf (dataRoot, "Korrin/feedback_ledger.json"),
        juce::SystemStats::getEnvironmentVariable ("OMBRIX_KORRIN_ENGINE_URL", {}).trim());

    sampleToWavetableConverter = std::make_unique<SampleToWavetableConversionManager> (
        childOf (dataRoot, "Generated/Wavetables"),
        [this] (const SampleToWTJobResult& result)
        { onSampleToWavetableConversionFinished (result); });

    // "Basic Shapes" (slot 1) and the 33 factory tables (slots 2 to 34), in
    // slot order; every instance in the process shares the same read-only sets.
    tableList = OMBRIX::Wavetable::sharedBuiltInWavetables();

    fxEngine = std::make_unique<VavavovuzEngine>();
    Vavavovuz::ensureVavavovuzStateChildren (parameters.state);
    Vavavovuz::captureModuleStates (parameters.state, *fxEngine);

    presetManager = std::make_unique<PresetManager> (parameters);
    presetManager->onStateReplaced = [this]
    { sendChangeMessage(); };

    diverUrorCoordinator->attach (parameters.state);

    noteDnaController = std::make_unique<NoteDnaController> (parameters, noteDnaPublicationPool);

    NoteDnaControllerHooks noteDnaHooks;
    noteDnaHooks.onLocksChanged = [this]
    {
        if (presetManager != nullptr)
            presetManager->updateDirtyState();

        sendChangeMessage();
    };
    noteDnaController->setHooks (std::move (noteDnaHooks));

    {
        auto initialPublication = noteDnaController->prepareStatePublication (parameters.copyState(), nullptr);

        if (initialPublication.isValid())
            initialPublication.commitAndUnlock();
    }

    {
        // Until the user breeds Forge material, both oscillators' Forge tables
        // hold one band-limited saw frame.
        juce::AudioBuffer<float> frame (1, OMBRIX::kWavetableFrameSize);
        OMBRIX::Generators::Source_Oscillator saw (0, 1.0f, 0.5f, 0.5f);
        saw.renderFrame (0.0f, frame);
        const std::vector<float> samples (frame.getReadPointer (0), frame.getReadPointer (0) + OMBRIX::kWavetableFrameSize);
        const char* const names[] = { "Forge 1", "Forge 1", "Forge 2", "Forge 2" };

        for (size_t i = 0; i < forgeTables.size(); ++i)
        {
            auto table = std::make_shared<WavetableSet>();
            table->assignFrames (samples, names[i]);
            forgeTables[i] = std::move (table);
        }
    }

    for (auto& slot : currentTableSlot)
        slot.store (1);

    forgeGenerationThread.startThread (juce::Thread::Priority::normal);
    startTimerHz (kProcessorTimerHz);

    for (auto& frame : oscillatorPreviewFrame)
        frame.setSize (1, kOscillatorPreviewFrameSamples);

    // Every envelope starts with the default MSEG shape, so an envelope in MSEG
    // mode (the Amp and Filter envelopes by default) plays and shows a shape
    // from the first note.
    for (int envelope = 0; envelope < OMBRIX::kNumEnvelopes; ++envelope)
    {
        {
            const juce::ScopedLock sl (msegShapeLock);
            OMBRIX::Envelopes::ensureDefaultMseg (*this, engineSettings.msegPoints[(size_t) envelope],
                                                  engineSettings.msegShapes[(size_t) envelope], true);
        }
        publishMsegToVoices (envelope);
    }

    // The neutral route: on a fresh state both calls land in slot 1, which stays free,
    // so its depth sits at the middle of its range like a route the user cleared.
    setModulationRoute (0, 0, -1, {}, {});
    setModulationRoute (0, 0, -1, {}, {});

    // The first snapshot: no audio runs yet, and every voice gets the record before its first block.
    snapshotParameters();

    refreshSlotTables();
    applyOscillatorTablesToVoices();
}

TarnwickAudioProcessor::~TarnwickAudioProcessor()
{
    updaterClient.reset();

    if (midiLearnManager != nullptr)
        midiLearnManager->shutdown();

    {
        auto authority = std::move (stateAuthority);
    }

    midiLearnManager.reset();
    previewPlayer.reset();
    deferredStateLoadClear.cancelPendingUpdate();

    deferredUndoCommitTimer.scheduledGeneration = 0;
    deferredUndoCommitTimer.stopTimer();
    undoCommitPending.store (false);
    ++undoCommitGeneration;

    datasetSubmitter.reset();
    sampleToWavetableConverter.reset();
    korrinSession.reset();
    sampleAssetManager.reset();
    stopTimer();

    forgeGenerationThread.stopWorker (ForgeGenerationThread::kStopTimeoutMs);

    parameters.state.removeListener (this);
    unregisterParameterListeners();

    for (auto* parameter : getParameters())
        parameter->removeListener (this);

    synth.allNotesOff (0, false);
}

//==============================================================================
void TarnwickAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    const auto blockSize = juce::jmax (1, samplesPerBlock);

    diverUrorCoordinator->prepare (sampleRate, blockSize);
    subBlockMidi.ensureSize (kMidiStorageBytes);
    diverUrorCoordinator->applyState (parameters.state);

    previewPlayer.prepare (sampleRate);

    synth.allNotesOff (0, false);
    synth.setCurrentPlaybackSampleRate (sampleRate);

    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<SynthVoice*> (synth.getVoice (i)))
            voice->prepareToPlay (sampleRate, blockSize, getTotalNumOutputChannels());

    globalLfos.prepare (sampleRate);

    eqAnalyzer.prepare (sampleRate);
    filterAnalyzer.setActive (false);
    filterAnalyzer.setSampleRate (sampleRate);

    if (modulationBuffer.getNumSamples() != blockSize || modulationBuffer.getNumChannels() != OMBRIX::kNumModulationChannels)
        modulationBuffer.setSize (OMBRIX::kNumModulationChannels, blockSize);

    transportClock.samplePosition = 0.0;
    transportClock.lastHostSamplePosition = -1.0;

    OMBRIX::resetOutputMeter (outputMeter, engineSettings);

    // The callback's own buffers: every block (and every chunk of an over-long one) fits them.
    preparedBlockSize = blockSize;
    blockMidi.ensureSize (kMidiStorageBytes);
    keyboardDrain.ensureSize (kMidiStorageBytes);
    arpOutputMidi.ensureSize (kMidiStorageBytes);
    masterLevel.prepare (sampleRate, masterLevelValue->load (std::memory_order_relaxed));
}

void TarnwickAudioProcessor::seedRandomSources (juce::int64 seed)
{
    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<SynthVoice*> (synth.getVoice (i)))
            voice->seedRandomSources (seed + 1000 * (i + 1));

    for (size_t k = 0; k < globalLfos.lfos.size(); ++k)
        globalLfos.lfos[k].setRandomSeed (seed + 100 * (juce::int64) (k + 1));
}

void TarnwickAudioProcessor::releaseResources()
{
    filterAnalyzer.setActive (false);
    previewPlayer.release();
    synth.allNotesOff (0, false);
    heldNotesLow.store (0);
    heldNotesHigh.store (0);
}

bool TarnwickAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::disabled()
           && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void TarnwickAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    // Flush-to-zero and denormals-are-zero for the whole block; the caller's state comes back on return.
    const juce::ScopedNoDenormals noDenormals;
    const auto numSamples = buffer.getNumSamples();

    // An empty block has no last sample to publish: nothing runs.
    if (numSamples <= 0)
        return;

    if (preparedBlockSize <= 0 || buffer.getNumChannels() <= 0)
    {
        buffer.clear();
        return;
    }

    // A block longer than the prepared size runs in chunks the prepared buffers hold.
    for (int offset = 0; offset < numSamples; offset += preparedBlockSize)
    {
        const auto length = juce::jmin (preparedBlockSize, numSamples - offset);
        juce::AudioBuffer<float> chunk (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), offset, length);
        renderBlock (chunk, midiMessages, offset);
    }
}

void TarnwickAudioProcessor::renderBlock (juce::AudioBuffer<float>& output, const juce::MidiBuffer& hostMidi,
                                          int hostOffset) noexcept
{
    const auto n = output.getNumSamples();
    blockMidi.clear();
    blockMidi.addEvents (hostMidi, hostOffset, n, -hostOffset);

    for (const auto event : blockMidi)
    {
        if (isNoteOnWithVelocity (event.data, event.numBytes))
        {
            lastNoteOnNumber.store (event.data[1], std::memory_order_relaxed);
            noteOnCounter.fetch_add (1, std::memory_order_relaxed);
        }
    }

    snapshotParameters();
    output.clear();
    updateBlockTransport (n);
    globalLfos.renderBlock (engineSettings, engineSettings.tempoBpm, blockModulation, modulationBuffer, n);

    if (engineSettings.arpOn != lastSeenArpOn)
    {
        // Switching the arpeggiator either way releases what rings and forgets the held keys.
        synth.allNotesOff (0, true);
        arpOutputMidi.clear();
        heldNotesLow.store (0);
        heldNotesHigh.store (0);
        lastSeenArpOn = engineSettings.arpOn;
    }

    synth.setNoteStealingEnabled (true);

    for (int i = 0; i < synth.getNumVoices(); ++i)
    {
        if (auto* voice = dynamic_cast<SynthVoice*> (synth.getVoice (i)))
        {
            voice->modulationBuffer = &modulationBuffer;

            // Tempo-synced MSEGs follow the host.
            if (voice->isVoiceActive())
                voice->updateHostTempo (voiceTransport);
        }
    }

    mergeKeyboardMidi (n);

    for (const auto event : blockMidi)
        trackLiveMidi (event.data, event.numBytes);

    const auto& voiceMidi = blockMidi;

    for (const auto event : voiceMidi)
    {
        if (isNoteOnWithVelocity (event.data, event.numBytes))
        {
            globalLfos.retriggerEnvelopeLfos();
            break;
        }
    }

    // Routes with a per-voice source into a Diver Uror slot: the processor cannot compute them itself.
    std::array<bool, 2> perVoiceDiverUrorRoute {};

    for (const auto& slot : engineSettings.modSlots)
        if (slot.src >= 1 && slot.flDst >= 1 && slot.flDst <= kNumDiverUrorDestinations && ! isGlobalModulationSource (slot.src))
            perVoiceDiverUrorRoute[(size_t) ((slot.flDst - 1) / kDiverUrorDestinationsPerSlot)] = true;

    // Mid-block evaluation for Diver Uror; its section 0..47 holds the 48 Diver Uror offsets in order.
    evaluateGlobalModulation (juce::jmin (n / 2, modulationBuffer.getNumSamples() - 1), midBlockModulation);
    diverUrorCoordinator->processControls (n, isNonRealtime(),
                                           midBlockModulation.offsets.data() + OMBRIX::ModulationSection::diverUror,
                                           kNumDiverUrorDestinations, perVoiceDiverUrorRoute[0], perVoiceDiverUrorRoute[1]);

    renderVoices (output, voiceMidi, n);
    diverUrorCoordinator->finishBlock (n);
    filterAnalyzer.pushAudio (output);

    // Block-end evaluation: the FX modules' modulation, and the next block's LFO rates and macro offsets.
    evaluateGlobalModulation (n - 1, blockModulation);

    for (int m = 0; m < kNumMacros; ++m)
        engineSettings.macros[(size_t) m].modulation = blockModulation.offsets[(size_t) (OMBRIX::kMacroValueOffsetIndex + m)];

    publishEnvelopeTelemetry();

    // The editor's display evaluation: the global sources plus the velocity and
    // note of the most recently started voice.
    if (const auto* lastVoice = synth.getLastStartedVoice(); lastVoice != nullptr && lastVoice->isVoiceActive())
        publishDisplayModulation (true, lastVoice->velocity, lastVoice->noteNumber);
    else
        publishDisplayModulation (false, 0.0f, 60);

    publishOscillatorPreviews();
    publishOscillatorVisualTelemetry();

    masterLevel.process (output, n, masterLevelValue->load (std::memory_order_relaxed));
    updateOutputMeter (output);
}

void TarnwickAudioProcessor::evaluateGlobalModulation (int sampleIndex, ModulationOutput& result) noexcept
{
    // Only the sources that are the same for every voice; the per-voice ones stay 0.
    auto& values = globalModulationSources.values;
    values.fill (0.0f);
    const auto index = juce::jmax (0, sampleIndex);

    for (int k = 0; k < kNumLfos; ++k)
        values[(size_t) k] = modulationBuffer.getSample (k, index);

    values[kModWheelSourcePosition] = modWheelSourceValue.load (std::memory_order_relaxed);

    for (int m = 0; m < kNumMacros; ++m)
        values[(size_t) (kFirstMacroSourcePosition + m)] = engineSettings.macros[(size_t) m].value;

    globalMatrixInput.grainEnabledOsc1 = false;
    globalMatrixInput.grainEnabledOsc2 = false;
    globalMatrixInput.slots = engineSettings.modSlots;
    evaluateModMatrix (globalMatrixInput, globalModulationSources, result);
}

void TarnwickAudioProcessor::updateBlockTransport (int numSamples) noexcept
{
    const auto host = capturePlayHeadPosition (getPlayHead());
    blockTransport = resolveBlockTransport (host, transportClock, numSamples, getSampleRate());
    const auto& b = blockTransport;
    auto& s = engineSettings;

    s.tempoBpm = b.bpm;
    s.ppqPosition = b.ppqPosition;
    s.ppqBarStart = b.ppqPositionOfLastBarStart;
    s.samplePosition = (double) b.timeInSamples;
    s.transportPlaying = b.playing;
    s.transportStarted = b.started;
    s.transportJumped = b.jumped;
    s.transportFreeRunning = b.freeRunning;

    const auto hostPpq = b.hostPpqValid ? host.ppqPosition : b.ppqPosition;
    s.hostMoving = b.hostPpqValid && host.positionAvailable && (host.isPlaying || host.isRecording)
                   && (std::abs (hostPpq - s.lastHostPpq) > 1.0e-9 || b.started || b.jumped);
    s.lastHostPpq = hostPpq;
    s.transportRunning = b.playing && b.bpm > 0.0;

    displaySeconds.store (b.timeInSeconds, std::memory_order_relaxed);
    displayTempo.store (b.bpm, std::memory_order_relaxed);

    // With the arpeggiator on, the tempo-synced voice code runs even while the host is stopped.
    voiceTransport = b;

    if (s.arpOn)
        voiceTransport.isPlaying = true;
}

void TarnwickAudioProcessor::mergeKeyboardMidi (int numSamples) noexcept
{
    {
        // Only the storage swap happens under the lock; both buffers keep their capacity.
        const juce::ScopedLock sl (keyboardMidiLock);
        keyboardMidi.swapWith (keyboardDrain);
    }

    if (keyboardDrain.isEmpty())
        return;

    for (const auto event : keyboardDrain)
        if (event.samplePosition >= 0 && event.samplePosition < numSamples)
            blockMidi.addEvent (event.data, event.numBytes, event.samplePosition);

    keyboardDrain.clear();
}

void TarnwickAudioProcessor::renderVoices (juce::AudioBuffer<float>& output, const juce::MidiBuffer& voiceMidi,
                                           int numSamples) noexcept
{
    auto& coordinator = *diverUrorCoordinator;

    if (! coordinator.subBlockMode.load (std::memory_order_relaxed))
    {
        synth.renderNextBlock (output, voiceMidi, 0, numSamples);
        return;
    }

    // Stretches end exactly at the Diver Uror engines' frame boundaries; events keep their positions.
    for (int position = 0; position < numSamples;)
    {
        const auto length = coordinator.nextSubBlockLength (numSamples - position);
        coordinator.renderEngines (position, isNonRealtime());
        subBlockMidi.clear();
        subBlockMidi.addEvents (voiceMidi, position, length, 0);
        synth.renderNextBlock (output, subBlockMidi, position, length);
        coordinator.finishSubBlock (length);
        position += length;
    }
}

void TarnwickAudioProcessor::updateOutputMeter (const juce::AudioBuffer<float>& buffer) noexcept
{
    OMBRIX::updateOutputMeter (outputMeter, engineSettings, buffer, getSampleRate());
}

void TarnwickAudioProcessor::trackLiveMidi (const juce::MidiMessage& message) noexcept
{
    trackLiveMidi (message.getRawData(), message.getRawDataSize());
}

void TarnwickAudioProcessor::trackLiveMidi (const juce::uint8* data, int size) noexcept
{
    if (data == nullptr || size < 1)
        return;

    const auto status = data[0] & 0xf0;
    const auto data1 = size > 1 ? (int) data[1] : 0;
    const auto data2 = size > 2 ? (int) data[2] : 0;

    if (status == 0xe0)
    {
        pitchWheelPosition.store (juce::jlimit (0.0f, 1.0f, (float) (data2 * 128 + data1) / 16383.0f));
        return;
    }

    if (status == 0xb0 && data1 == 1)
    {
        const auto value = juce::jlimit (0.0f, 1.0f, (float) data2 / 127.0f);
        modWheelPosition.store (value);
        modWheelSourceValue.store (value);
        return;
    }

    // Note n is bit n of the low mask (0..63) or bit n - 64 of the high mask (64..127).
    auto& mask = data1 < 64 ? heldNotesLow : heldNotesHigh;
    const auto noteBit = std::uint64_t (1) << (data1 & 63);

    if (status == 0x90 && data2 > 0)
    {
        if (data1 <= 127)
            mask.fetch_or (noteBit);

        return;
    }

    if (status == 0x80 || status == 0x90)
    {
        if (data1 <= 127)
            mask.fetch_and (~noteBit);

        return;
    }

    if (status == 0xb0 && (data1 == 120 || data1 == 121 || data1 == 123))
    {
        heldNotesLow.store (0);
        heldNotesHigh.store (0);
    }
}

void TarnwickAudioProcessor::addKeyboardMidi (const juce::MidiMessage& message, int samplePosition)
{
    const juce::ScopedLock sl (keyboardMidiLock);
    keyboardMidi.addEvent (message, samplePosition);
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

void TarnwickAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = parameters.copyState();
    writeCutoffEnvLawVersion (state);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void TarnwickAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
    {
        if (xml->hasTagName (parameters.state.getType()))
        {
            auto state = juce::ValueTree::fromXml (*xml);
            // A state saved before the law had a version plays the earlier law.
            cutoffEnvLawVersion.store ((int) state.getProperty (kCutoffEnvLawVersionProperty, 1), std::memory_order_relaxed);
            parameters.replaceState (state);
        }
    }
}

void TarnwickAudioProcessor::writeCutoffEnvLawVersion (juce::ValueTree& tree) const
{
    tree.setProperty (kCutoffEnvLawVersionProperty, getCutoffEnvLawVersion(), nullptr);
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
juce::File TarnwickAudioProcessor::getDataRootFolder()
{
    return childOf (OMBRIX::Platform::getUserFolderOrEmpty (OMBRIX::Platform::UserFolderKind::applicationData),
                    "OMBRIX");
}

std::shared_ptr<tolvaran::updater::ProductUpdaterCoordinator> TarnwickAudioProcessor::getUpdaterCoordinator() const
{
    return updaterClient != nullptr ? updaterClient->getCoordinator() : nullptr;
}

int TarnwickAudioProcessor::setModulationRoute (int source, int destination, int lane,
                                                const juce::String& parameterId, const juce::String& displayText)
{
    const auto isFxLaneDestination = isFxLaneModulationDestination (destination);

    if (! isFxLaneDestination || lane > 7)
        lane = -1;

    auto routeParameterId = parameterId;
    auto routeDisplayText = displayText;

    if (isFxLaneDestination && lane >= 0 && (parameterId.isEmpty() || displayText.isEmpty()))
    {
        FxModTarget target;

        if (findModulationDestination (destination, lane, parameterId, target))
        {
            if (routeParameterId.isEmpty())
                routeParameterId = target.laneParameterId;

            if (routeDisplayText.isEmpty())
                routeDisplayText = target.displayText;
        }
    }

    for (int slot = 0; slot < kNumModulationSlots; ++slot)
    {
        const auto& ids = modulationSlotIds.slots[(size_t) slot];
        auto* src = parameters.getParameter (ids.source);
        auto* dst = parameters.getParameter (ids.destination);
        auto* depth = parameters.getParameter (ids.depth);
        auto* grainDst = parameters.getParameter (ids.grainDestination);
        auto* oeqDst = parameters.getParameter (ids.oeqDestination);
        auto* flDst = parameters.getParameter (ids.flDestination);

        if (src == nullptr || dst == nullptr || depth == nullptr || grainDst == nullptr || oeqDst == nullptr || flDst == nullptr)
            continue;

        const auto isFree = [this, &ids]
        {
            for (const auto* id : { &ids.source, &ids.destination, &ids.grainDestination, &ids.oeqDestination, &ids.flDestination })
                if (std::lround (readParameter (*id)) != 0)
                    return false;

            return true;
        };

        if (! isFree())
            continue;

        const auto prefix = "MOD" + juce::String (slot + 1);
        depth->setValueNotifyingHost (0.5f);
        parameters.state.setProperty (modulationSlotIds.laneKeys[(size_t) slot], lane, nullptr);

        if (routeParameterId.isNotEmpty())
            parameters.state.setProperty (prefix + "_PARAM_ID", routeParameterId, nullptr);
        else
            parameters.state.removeProperty (prefix + "_PARAM_ID", nullptr);

        if (routeDisplayText.isNotEmpty())
            parameters.state.setProperty (prefix + "_DISPLAY", routeDisplayText, nullptr);
        else
            parameters.state.removeProperty (prefix + "_DISPLAY", nullptr);

        const auto setChoice = [] (juce::RangedAudioParameter& parameter, int index)
        {
            const auto numChoices = juce::jmax (2, parameter.getNumSteps());
            parameter.setValueNotifyingHost ((float) juce::jlimit (0, numChoices - 1, index) / (float) (numChoices - 1));
        };

        setChoice (*src, source);
        setChoice (*dst, destination);
        sendChangeMessage();
        return slot;
    }

    return -1;
}

bool TarnwickAudioProcessor::findModulationDestination (int destination, int lane, const juce::String& parameterId,
                                                        FxModTarget& target) const
{
    if (lane < 0 || lane > 7 || fxEngine == nullptr)
        return false;

    const auto targets = collectFxModulationTargets (*fxEngine);

    if (parameterId.isNotEmpty())
    {
        for (const auto& candidate : targets)
        {
            if (candidate.destinationId == destination && candidate.lane == lane && candidate.laneParameterId == parameterId)
            {
                target = candidate;
                return true;
            }
        }
    }

    for (const auto& candidate : targets)
    {
        if (candidate.destinationId == destination && candidate.lane == lane)
        {
            target = candidate;
            return true;
        }
    }

    return false;
}

void TarnwickAudioProcessor::onSampleLoadResult (const OMBRIX::Sampling::SampleAssetManager::LoadResult& result)
{
    if (! isOscillatorNumber (result.oscillatorIndex))
        return;

    const auto osc = (size_t) result.oscillatorIndex;
    auto& request = generatedSampleRequests[osc];

    if (request.requestId != 0 && request.requestId == result.requestId)
    {
        sampleSlots[osc].generatorProvenance = request.provenance;
        request = {};
    }

    sampleStatusText[osc] = result.status;
    ++sampleStatusGeneration;
    sendChangeMessage();
}

void TarnwickAudioProcessor::onSampleToWavetableConversionFinished (const SampleToWTJobResult& result)
{
    if (isOscillatorNumber (result.oscillatorIndex))
        sendChangeMessage();
}

//==============================================================================
void TarnwickAudioProcessor::timerCallback()
{
    applyPendingParameterReactions();
    msegPublication.collectRetired();
}

void TarnwickAudioProcessor::parameterValueChanged (int, float) {}

void TarnwickAudioProcessor::parameterGestureChanged (int, bool) {}

float TarnwickAudioProcessor::readParameter (const juce::String& parameterId) const
{
    // A parameter the layout does not have reads as 0 (false for a switch).
    const auto* value = parameters.getRawParameterValue (parameterId);
    return value != nullptr ? value->load() : 0.0f;
}

void TarnwickAudioProcessor::refreshEngineSettings()
{
    const juce::ScopedLock audioCallbackGuard (getCallbackLock());
    snapshotParameters();
}

void TarnwickAudioProcessor::snapshotParameters() noexcept
{
    OMBRIX::snapshotOeqLanes (oeqLaneBindings, engineSettings.oeqLanes);

    if (parameterSnapshot.fill())
        filterRevision.fetch_add (1, std::memory_order_acq_rel);

    for (int slot = 0; slot < kNumModulationSlots; ++slot)
        engineSettings.modSlots[(size_t) slot] = readModulationSlot (slot);

    attachVoicesToEngineSettings();
}

ModulationSlot TarnwickAudioProcessor::readModulationSlot (int slot) const noexcept
{
    // A route the message thread is rewriting keeps its copy of the last block,
    // so a half-written route never sounds and a busy one never drops out.
    auto copy = engineSettings.modSlots[(size_t) slot];
    FxLaneRegistry::RouteValues values;

    if (fxLaneRegistry.readRoute (slot, values))
    {
        copy.src = values.src;
        copy.dst = values.dst;
        copy.grainDst = values.grainDst;
        copy.oeqDst = values.oeqDst;
        copy.flDst = values.flDst;
        copy.depth = values.depth;
        copy.lane = values.lane;
    }

    return copy;
}

void TarnwickAudioProcessor::attachVoicesToEngineSettings() noexcept
{
    for (int i = 0; i < synth.getNumVoices(); ++i)
    {
        // getVoice takes the synthesiser's lock only around the fetch.
        if (auto* voice = dynamic_cast<SynthVoice*> (synth.getVoice (i)))
        {
            if (voice->engineSettings != &engineSettings)
            {
                voice->engineSettings = &engineSettings;
                voice->settingsChanged = true;
                voice->appliedFilterRevision = 0;
            }
        }
    }
}

void TarnwickAudioProcessor::bindOeqLaneParameters()
{
    for (int lane = 0; lane < kNumFxLanes; ++lane)
    {
        for (int row = 0; row < kNumOeqParamSpecs; ++row)
        {
            const auto& spec = kOeqParamSpecs[(size_t) row];
            auto& binding = oeqLaneBindings.lanes[(size_t) lane][(size_t) row];
            binding.value = parameters.getRawParameterValue (oeqLaneParameterId (lane, spec.key));
            binding.kind = spec.kind;
            binding.lastGoodValue = 0.0f;
            binding.hasLastGoodValue = false;
        }
    }
}

void TarnwickAudioProcessor::buildModulationSlotIds()
{
    modulationSlotIds.build();
    rebuildModulationRouting();
}

void TarnwickAudioProcessor::rebuildModulationRouting()
{
    for (int slot = 0; slot < kNumModulationSlots; ++slot)
    {
        const auto& ids = modulationSlotIds.slots[(size_t) slot];
        const auto choice = [this] (const juce::String& id)
        { return (std::int32_t) std::lround (readParameter (id)); };

        FxLaneRegistry::RouteValues route;
        route.src = choice (ids.source);
        route.dst = choice (ids.destination);
        route.grainDst = choice (ids.grainDestination);
        route.oeqDst = choice (ids.oeqDestination);
        route.flDst = choice (ids.flDestination);
        route.depth = readParameter (ids.depth);
        route.lane = (std::int32_t) (int) parameters.state.getProperty (modulationSlotIds.laneKeys[(size_t) slot], -1);
        fxLaneRegistry.setRoute (slot, route);
    }
}

void TarnwickAudioProcessor::registerParameterListeners()
{
    for (const auto& id : buildListenedParameterIds())
        parameters.addParameterListener (id, this);
}

void TarnwickAudioProcessor::unregisterParameterListeners()
{
    for (const auto& id : buildListenedParameterIds())
        parameters.removeParameterListener (id, this);
}

void TarnwickAudioProcessor::commitPendingUndoSnapshot()
{
    undoCommitPending.store (false);
}

KorrinHostCallbacks TarnwickAudioProcessor::makeKorrinHostCallbacks()
{
    KorrinHostCallbacks callbacks;

    callbacks.getSampleContentHash = [this] (int oscillator)
    {
        if (! isOscillatorNumber (oscillator) || ! hasSample[(size_t) oscillator])
            return juce::String();

        return sampleSlots[(size_t) oscillator].contentHash;
    };

    callbacks.getSampleRestoreGeneration = [this]
    { return sampleRestoreGeneration.load(); };

    callbacks.setPendingPitchTimeSource = [this] (int oscillator, const ombrix::korrin::PitchTimeSource& source)
    {
        auto& request = generatedSampleRequests[(size_t) juce::jlimit (1, 2, oscillator)];

        if (request.requestId == 0)
            return;

        request.pitchTimeSource = source;

        if (source.tempoProvenanceKind != 1 && source.tempoProvenanceKind != 2)
            request.pitchTimeSource.tempoProvenanceKind = 0;

        request.hasPitchTimeSource = true;
    };

    callbacks.getSampleProvenance = [this] (int oscillator)
    {
        const auto& request = generatedSampleRequests[(size_t) juce::jlimit (1, 2, oscillator)];

        if (isOscillatorNumber (oscillator) && request.requestId != 0 && request.provenance.isNotEmpty()
            && sampleAssetManager != nullptr && request.requestId == sampleAssetManager->getLatestRequestId (oscillator))
            return request.provenance;

        if (isOscillatorNumber (oscillator) && hasSample[(size_t) oscillator])
            return sampleSlots[(size_t) oscillator].generatorProvenance;

        return juce::String();
    };

    // The message thread asks; the audio thread publishes the block's tempo atomically.
    callbacks.getHostTempo = [this]
    { return displayTempo.load (std::memory_order_relaxed); };

    return callbacks;
}

//==============================================================================
TarnwickAudioProcessor::DeferredUndoCommitTimer::DeferredUndoCommitTimer (TarnwickAudioProcessor& ownerToUse)
    : owner (ownerToUse)
{
}

TarnwickAudioProcessor::DeferredUndoCommitTimer::~DeferredUndoCommitTimer()
{
    stopTimer();
}

void TarnwickAudioProcessor::DeferredUndoCommitTimer::timerCallback()
{
    stopTimer();

    if (scheduledGeneration == owner.undoCommitGeneration.load())
        owner.commitPendingUndoSnapshot();
}

TarnwickAudioProcessor::DeferredStateLoadClear::DeferredStateLoadClear (TarnwickAudioProcessor& ownerToUse)
    : owner (ownerToUse)
{
}

TarnwickAudioProcessor::DeferredStateLoadClear::~DeferredStateLoadClear()
{
    cancelPendingUpdate();
}

void TarnwickAudioProcessor::DeferredStateLoadClear::handleAsyncUpdate()
{
    owner.stateLoadInProgress = false;
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TarnwickAudioProcessor();
}
