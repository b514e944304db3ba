/*
    The audio callback: preparation, the block (in chunks of the prepared
    size), the per-block parameter snapshot, the host transport, the
    keyboard's MIDI, the live performance state, the arpeggiator (whose notes
    alone reach the voices while it is on), the voices (in Diver Uror
    sub-blocks when asked), the FX chain, the master level and the output
    meter. Nothing here allocates once prepared or waits on a lock: the
    voices come from the processor's own array, and the keyboard queue's
    lock is only tried.
*/
#include "processor/TarnwickAudioProcessor.h"
#include "processor/midilearn/MidiLearnManager.h"

#include "engine/arp/RiredaArpEngine.h"
#include "processor/forge/RdnaCoordinator.h"
#include "engine/forge/RdnaRealtimeSection.h"
#include "engine/fx/VavavovuzEngine.h"
#include "engine/voice/SynthVoice.h"
#include "platform/MessageThreadHold.h"
#include "processor/ArpeggiatorFeed.h"
#include "processor/fx/OeqLaneSettings.h"
#include "processor/parameters/ParameterLayoutTables.h"
#include "processor/performance/BoundedMidiCopy.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace OMBRIX;

using namespace OMBRIX::Processor;

using namespace OMBRIX::Modulation;

using namespace OMBRIX::NoteDNA;

namespace
{
constexpr int kNumDiverUrorDestinations = 48;
constexpr int kDiverUrorDestinationsPerSlot = 24;

bool isNoteOnWithVelocity (const juce::uint8* data, int size) noexcept
{
    return size >= 3 && (data[0] & 0xf0) == 0x90 && data[2] > 0 && data[1] <= 127;
}

// LFO1..8, Macro 1..8 and Mod Wheel are the same for every voice; the processor computes their routes.
bool isGlobalModulationSource (int source) noexcept
{
    return (source >= 1 && source <= 4) || (source >= 9 && source <= 12) || (source >= 16 && source <= 23) || source == 25;
}
} // namespace

//==============================================================================
void TarnwickAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // A Linux VST3 host prepares from a thread of its own while the plug-in's message thread runs the
    // instance's timers: the Diver Uror engines installed here, the FX chain's queued edits applied here and
    // the state tree read here are the message thread's, so it is held still meanwhile. Other hosts
    // prepare on the message thread or, as the standalone's audio device does, under locks of their own
    // that the message thread may be waiting for.
    std::optional<OMBRIX::Platform::MessageThreadHold> messageThreadHeld;

    if (wrapperType == wrapperType_VST3)
        messageThreadHeld.emplace();

    const auto blockSize = juce::jmax (1, samplesPerBlock);

    diverUrorCoordinator->prepare (sampleRate, blockSize);
    subBlockMidi.ensureSize (kMidiStorageBytes);
    diverUrorCoordinator->applyState (parameters.state);

    previewPlayer.prepare (sampleRate);
    soundChangeFade.prepare (sampleRate);

    synth.allNotesOff (0, false);
    synth.setCurrentPlaybackSampleRate (sampleRate);
    arpeggiator->prepare (sampleRate);

    // The voices' buffers are fresh: what the sound reaches is backed before the first block writes it.
    voiceMemory->prepareVoices ([this, sampleRate, blockSize]
                                {
                                    for (auto* voice : synthVoices)
                                        voice->prepareToPlay (sampleRate, blockSize, getTotalNumOutputChannels()); });

    globalLfos.prepare (sampleRate);

    fxRack.prepareToPlay ({ sampleRate, (juce::uint32) blockSize, (juce::uint32) getTotalNumOutputChannels() });
    filterAnalyzer.prepare (sampleRate);

    if (modulationBuffer.getNumSamples() != blockSize || modulationBuffer.getNumChannels() != OMBRIX::kNumModulationChannels)
        modulationBuffer.setSize (OMBRIX::kNumModulationChannels, blockSize);

    transport.reset();

    OMBRIX::resetOutputMeter (outputMeter, engineSettings);

    // The callback's own buffers: every block (and every chunk of an over-long one) fits them.
    preparedBlockSize = blockSize;
    blockMidi.ensureSize (kMidiStorageBytes);
    arpOutputMidi.ensureSize (std::max (kMidiStorageBytes, (size_t) OMBRIX::Arp::kMaxOutputMidiBytes));
    masterLevel.prepare (sampleRate, masterLevelValue->load (std::memory_order_relaxed));
}

void TarnwickAudioProcessor::seedRandomSources (juce::int64 seed)
{
    for (size_t i = 0; i < synthVoices.size(); ++i)
        synthVoices[i]->seedRandomSources (seed + 1000 * (juce::int64) (i + 1));

    for (size_t k = 0; k < globalLfos.lfos.size(); ++k)
        globalLfos.lfos[k].setRandomSeed (seed + 100 * (juce::int64) (k + 1));

    arpeggiator->seedRandomGenerators ((std::uint32_t) seed, (std::uint32_t) (seed + 1));
}

void TarnwickAudioProcessor::releaseResources()
{
    filterAnalyzer.setActive (false);
    previewPlayer.release();
    synth.allNotesOff (0, false);
    performance.clearHeldNotes();
    displayPublisher.publishSoundActivity (false);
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
    takeHostMidi (hostMidi, hostOffset, n);

    // While the voices, or the FX chain's tail, fade out of a sound being replaced they keep the settings
    // and the Diver Uror engines they were started with, whichever thread replaced the sound and whenever.
    auto& fxEngine = *fxRack.getFxEngine();
    const auto fadingOut = soundChangeFade.beginBlock (! allVoicesSilent(), ! fxEngine.wasOutputSilent());

    if (! fadingOut)
        snapshotChangedParameters();

    output.clear();
    updateBlockTransport (n);
    arpeggiator->updateFromSettings (arpSettingsFrom (engineSettings));

    if (engineSettings.arpOn != lastSeenArpOn)
    {
        // Switching the arpeggiator either way releases what rings and forgets the held keys.
        synth.allNotesOff (0, true);
        arpeggiator->clearPendingEvents();
        performance.clearHeldNotes();
        lastSeenArpOn = engineSettings.arpOn;
    }

    synth.setNoteStealingEnabled (true);
    synth.setVoiceLimit (engineSettings.voices);

    // The per-voice preparation, for the voices that play.
    const auto voicesSilent = allVoicesSilent();

    if (! voicesSilent)
    {
        for (auto* voice : synthVoices)
        {
            voice->modulationBuffer = &modulationBuffer;

            // Tempo-synced MSEGs follow the host.
            if (voice->isVoiceActive())
                voice->updateHostTempo (transport.getVoiceTransport());
        }
    }

    performance.getKeyboardMidiQueue().drainInto (blockMidi, n);

    for (const auto event : blockMidi)
        performance.trackLiveMidi (event.data, event.numBytes);

    const auto& voiceMidi = runArpeggiator (n);

    // A block in which no voice sounds and none gets an event renders no voice,
    // and with no display open its LFOs only step on: no one reads their
    // outputs but the global evaluations, at two samples. Voices that play
    // read them only through routes, so without a route (and without a Note
    // DNA lock, which can give a note routes of its own) the LFOs step on too.
    // The LFOs run after the arpeggiator to know this; nothing since the
    // snapshot changes what they read.
    const auto voicesRender = ! voicesSilent || ! voiceMidi.isEmpty() || diverUrorCoordinator->isHopAlignedRendering();
    const auto displays = displayPublisher.isWanted();
    const auto midBlockSample = juce::jmin (n / 2, modulationBuffer.getNumSamples() - 1);

    // The voices read the Note DNA table pinned here until they have rendered the block.
    const auto* noteDna = voicesRender ? noteDnaLocks.getPublicationPool().pin() : nullptr;
    const auto* noteDnaTable = noteDna != nullptr ? &noteDna->table : nullptr;

    // Every voice plays on the engine settings (the snapshots attach it) and takes the macros from
    // them, so no voice reads a macro channel.
    if ((voicesRender && voicesMayReadLfos (noteDnaTable)) || displays)
        globalLfos.renderBlock (engineSettings, engineSettings.tempoBpm, blockModulation, modulationBuffer, n, displays,
                                lfosReadByRoutes (noteDnaTable));
    else
        globalLfos.advanceBlock (engineSettings, engineSettings.tempoBpm, blockModulation, modulationBuffer, n,
                                 modulationRoutesActive ? midBlockSample : -1);

    for (const auto event : voiceMidi)
    {
        if (isNoteOnWithVelocity (event.data, event.numBytes))
        {
            globalLfos.retriggerEnvelopeLfos();
            break;
        }
    }

    updateDiverUrorControls (n, midBlockSample, fadingOut);

    if (voicesRender)
        renderVoices (output, voiceMidi, n, noteDnaTable);
    else
        installMsegShapesInSilentVoices();

    // The fade's end stops every voice: the next note starts in the new sound. The arpeggiator forgets
    // the keys it holds as well, or it would play them on, in the old sound until the restore has written
    // the new one and in the new sound after it; keys held through the change sound when pressed again.
    if (fadingOut && soundChangeFade.apply (output, n))
    {
        synth.allNotesOff (0, false);
        arpeggiator->resetPattern();
        arpeggiator->clearPendingEvents();
        soundChangeFade.voicesStopped();
    }

    NoteDnaPublicationPool::unpin (noteDna);

    diverUrorCoordinator->finishBlock (n);
    filterAnalyzer.pushAudio (output);

    // Block-end evaluation: the FX modules' modulation, and the next block's LFO rates and macro offsets.
    evaluateBlockModulation (n - 1, blockModulation, blockModulationIsZero);

    for (int m = 0; m < kNumMacros; ++m)
        engineSettings.macros[(size_t) m].modulation = blockModulation.offsets[(size_t) (OMBRIX::kMacroValueOffsetIndex + m)];

    // The FX chain runs on the voices' output with the block-end modulation; a chain whose tail fades
    // out stays the chain that plays until its fade has ended.
    fxEngine.renderChain (engineSettings, blockModulation, juce::dsp::AudioBlock<float> (output), ! soundChangeFade.holdsChain());
    soundChangeFade.applyToChain (output, n, fxEngine.getAppliedCommandCount());

    // The mod wheel of the voice started last is a source of the next block's evaluations.
    if (const auto* lastVoice = synth.getLastStartedVoice())
        performance.modWheelSourceValue.store (lastVoice->modWheelValue, std::memory_order_relaxed);

    if (displays)
        displayPublisher.publishBlock ({ synth, engineSettings, globalLfos, performance.modWheelSourceValue, fxEngine });

    // A preset preview plays after the voices and the FX, under the master level.
    const auto previewMixed = previewPlayer.mixInto (output, n);

    // Cleared, no voice rendered, an FX chain that left it exact zeros and no preview to fill it: the block is silent.
    const auto outputSilent = ! voicesRender && fxEngine.wasOutputSilent() && ! previewMixed;
    masterLevel.process (output, n, masterLevelValue->load (std::memory_order_relaxed), outputSilent);
    updateOutputMeter (output, outputSilent);

    const auto keysHeld = performance.heldNotesLow.load (std::memory_order_relaxed) != 0
                          || performance.heldNotesHigh.load (std::memory_order_relaxed) != 0;
    displayPublisher.publishSoundActivity (voicesRender || previewMixed || (engineSettings.arpOn && keysHeld));
}

// The block's steps stay inside renderBlock: a call per step showed in the block's cost.
forcedinline void TarnwickAudioProcessor::takeHostMidi (const juce::MidiBuffer& hostMidi, int hostOffset, int n) noexcept
{
    blockMidi.clear();

    // Host events beyond the reserve are dropped (and counted) rather than grown into on this
    // thread; the keyboard's queue keeps room for all it can hold.
    const auto dropped = copyMidiThatFits (hostMidi, hostOffset, n, blockMidi,
                                           kMidiStorageBytes - KeyboardMidiQueue::kMaxDrainBytes);

    if (dropped > 0)
        performance.droppedMidiEvents.fetch_add ((std::uint64_t) dropped, std::memory_order_relaxed);

    for (const auto event : blockMidi)
    {
        if (isNoteOnWithVelocity (event.data, event.numBytes))
        {
            performance.lastNoteOnNumber.store (event.data[1], std::memory_order_relaxed);
            performance.noteOnCounter.fetch_add (1, std::memory_order_release);
        }
    }

    if (midiLearnManager != nullptr)
        midiLearnManager->handleIncomingMidi (blockMidi);
}

forcedinline void TarnwickAudioProcessor::updateDiverUrorControls (int n, int midBlockSample, bool fadingOut) noexcept
{
    // Routes with a per-voice source into a Diver Uror slot: the processor cannot compute them itself.
    std::array<bool, 2> perVoiceDiverUrorRoute {};

    if (modulationRoutesActive)
        for (const auto& slot : engineSettings.modSlots)
            if (slot.src >= 1 && slot.flDst >= 1 && slot.flDst <= kNumDiverUrorDestinations && ! isGlobalModulationSource (slot.src))
                perVoiceDiverUrorRoute[(size_t) ((slot.flDst - 1) / kDiverUrorDestinationsPerSlot)] = true;

    // Mid-block evaluation for Diver Uror; its section 0..47 holds the 48 Diver Uror offsets in order.
    evaluateBlockModulation (midBlockSample, midBlockModulation, midBlockModulationIsZero);
    diverUrorCoordinator->processControls (n, isNonRealtime(),
                                           midBlockModulation.offsets.data() + OMBRIX::ModulationSection::diverUror,
                                           kNumDiverUrorDestinations, perVoiceDiverUrorRoute[0], perVoiceDiverUrorRoute[1], fadingOut);
}

void TarnwickAudioProcessor::updateBlockTransport (int numSamples) noexcept
{
    const auto host = TransportTracker::capturePlayHeadPosition (getPlayHead());
    const auto& b = transport.resolveBlock (host, numSamples, getSampleRate());

    if (b.resync)
        arpeggiator->resyncToHostPosition ((double) b.timeInSamples, b.bpm);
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

    performance.displaySeconds.store (b.timeInSeconds, std::memory_order_relaxed);
    performance.displayTempo.store (b.bpm, std::memory_order_relaxed);
    transport.setVoiceTransport (b, s.arpOn);
}

const juce::MidiBuffer& TarnwickAudioProcessor::runArpeggiator (int numSamples) noexcept
{
    // Off, the arpeggiator forgets every key and clock each block and the voices play the keys themselves.
    if (! engineSettings.arpOn)
    {
        arpeggiator->resetPattern();
        return blockMidi;
    }

    // On, the voices receive only what it plays.
    arpeggiator->processBlock (blockMidi, arpOutputMidi, arpTransportFrom (transport.getVoiceTransport()), numSamples);
    engineSettings.arpCurrentStep = arpeggiator->getStepPosition();
    return arpOutputMidi;
}

void TarnwickAudioProcessor::renderVoices (juce::AudioBuffer<float>& output, const juce::MidiBuffer& voiceMidi,
                                           int numSamples, const NoteDnaRuntimeTable* noteDnaTable) noexcept
{
    auto& coordinator = *diverUrorCoordinator;

    for (auto* voice : synthVoices)
        voice->noteDnaTable = noteDnaTable;

    renderVoiceStretches (output, voiceMidi, numSamples, coordinator);

    for (auto* voice : synthVoices)
        voice->noteDnaTable = nullptr;
}

void TarnwickAudioProcessor::renderVoiceStretches (juce::AudioBuffer<float>& output, const juce::MidiBuffer& voiceMidi,
                                                   int numSamples, obfl::RdnaCoordinator& coordinator) noexcept
{
    if (! coordinator.isHopAlignedRendering())
    {
        synth.renderNextBlock (output, voiceMidi, 0, numSamples);
        return;
    }

    // Sub-blocks end exactly at the material runtimes' hop boundaries, where new materials are
    // scheduled and adopted; events keep their positions.
    const obdna::ScopedRealtimeSection realtime;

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

void TarnwickAudioProcessor::updateOutputMeter (const juce::AudioBuffer<float>& buffer, bool bufferIsSilent) noexcept
{
    OMBRIX::updateOutputMeter (outputMeter, engineSettings, buffer, getSampleRate(), bufferIsSilent);
}

//==============================================================================
void TarnwickAudioProcessor::refreshEngineSettings()
{
    const juce::ScopedLock audioCallbackGuard (getCallbackLock());
    snapshotParameters();
}

void TarnwickAudioProcessor::snapshotParameters() noexcept
{
    snapshotParameterValues();
    snapshotRoutes();
    attachVoicesToEngineSettings();
}

void TarnwickAudioProcessor::snapshotChangedParameters() noexcept
{
    // The count is read before the values: a change during the copy moves it
    // again, and the next block copies once more.
    const auto changes = parameterChanges.getCount();

    if (! blockSnapshotTaken || changes != blockSnapshotChangeCount)
    {
        blockSnapshotTaken = true;
        blockSnapshotChangeCount = changes;
        snapshotParameterValues();
    }

    // A route's lane binding lives in the state tree, not in a parameter: the
    // slots are read again whenever the registry that carries them was written.
    if (modulationRoutes.refreshModulationSlots (engineSettings.modSlots))
    {
        modulationRoutesActive = false;

        for (const auto& slot : engineSettings.modSlots)
            modulationRoutesActive = modulationRoutesActive || (slot.src != 0 && routeTargetKind (slot) != 0);
    }

    attachVoicesToEngineSettings();
}

void TarnwickAudioProcessor::snapshotParameterValues() noexcept
{
    OMBRIX::snapshotOeqLanes (fxRack.getOeqLaneBindings(), engineSettings.oeqLanes);

    if (parameterSnapshot.fill())
        filterRevision.fetch_add (1, std::memory_order_acq_rel);
}

void TarnwickAudioProcessor::snapshotRoutes() noexcept
{
    for (int slot = 0; slot < kNumModulationSlots; ++slot)
        engineSettings.modSlots[(size_t) slot] = modulationRoutes.readModulationSlot (slot);
}

void TarnwickAudioProcessor::attachVoicesToEngineSettings() noexcept
{
    for (auto* voice : synthVoices)
    {
        if (voice->engineSettings != &engineSettings)
        {
            voice->engineSettings = &engineSettings;
            voice->settingsChanged = true;
            voice->appliedFilterRevision = 0;
        }
    }
}

bool TarnwickAudioProcessor::voicesMayReadLfos (const NoteDnaRuntimeTable* noteDnaTable) const noexcept
{
    for (const auto& slot : engineSettings.modSlots)
        if (slot.src != 0)
            return true;

    return noteLocksMayGiveRoutes (noteDnaTable);
}

bool TarnwickAudioProcessor::noteLocksMayGiveRoutes (const NoteDnaRuntimeTable* noteDnaTable) const noexcept
{
    for (const auto* voice : synthVoices)
        if (voice->getNoteDnaLocks().hasLocks())
            return true;

    // A note that starts in the block takes its locks from the table.
    if (noteDnaTable != nullptr)
        for (const auto& note : noteDnaTable->notes)
            if (note.count > 0)
                return true;

    return false;
}

unsigned TarnwickAudioProcessor::lfosReadByRoutes (const NoteDnaRuntimeTable* noteDnaTable) const noexcept
{
    // A note's locks can give a route any source.
    if (noteLocksMayGiveRoutes (noteDnaTable))
        return 0xffu;

    unsigned read = 0;

    for (const auto& slot : engineSettings.modSlots)
    {
        // LFO1-4 are sources 1-4, LFO5-8 sources 9-12.
        if (slot.src >= 1 && slot.src <= 4)
            read |= 1u << (slot.src - 1);
        else if (slot.src >= 9 && slot.src <= 12)
            read |= 1u << (slot.src - 5);
    }

    return read;
}

bool TarnwickAudioProcessor::allVoicesSilent() const noexcept
{
    for (const auto* voice : synthVoices)
        if (! voice->isSilent())
            return false;

    return true;
}

void TarnwickAudioProcessor::installMsegShapesInSilentVoices() noexcept
{
    // A voice that starts a note reads the shape it holds: the silent voices
    // take every new shape as a rendered block would.
    const auto revision = msegShapes.getRevision();

    if (revision == msegRevisionInVoices)
        return;

    msegRevisionInVoices = revision;

    for (auto* voice : synthVoices)
        voice->installMsegShapes();
}

void TarnwickAudioProcessor::evaluateBlockModulation (int sampleIndex, ModulationOutput& result, bool& resultIsZero) noexcept
{
    // Without a route every offset is 0, as the evaluation would give.
    if (modulationRoutesActive)
    {
        modulationRoutes.evaluateGlobalModulation (sampleIndex, result);
        resultIsZero = false;
    }
    else if (! resultIsZero)
    {
        result.offsets.fill (0.0f);
        resultIsZero = true;
    }
}

float TarnwickAudioProcessor::readParameter (const juce::String& parameterId) const
{
    // A parameter the layout does not have reads as 0 (false for a switch).
    const auto* value = parameters.getRawParameterValue (parameterId);
    return value != nullptr ? value->load() : 0.0f;
}
