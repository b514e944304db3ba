#include "processor/TarnwickAudioProcessor.h"

#include "engine/forge/RdnaCoordinator.h"
#include "engine/forge/RdnaPreviewService.h"
#include "engine/fx/VavavovuzEngine.h"
#include "engine/fx/VavavovuzState.h"
#include "engine/modulation/ModulationDestinationTable.h"
#include "engine/notedna/NoteDnaController.h"
#include "engine/voice/RiredaArpEngine.h"
#include "engine/voice/SynthSound.h"
#include "engine/voice/SynthVoice.h"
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
#include "services/korrin/KorrinSession.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include <cmath>

namespace
{
constexpr int kProcessorTimerHz = 60;
constexpr int kOscillatorPreviewFrameSamples = 256;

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
    buildModulationSlotIds();

    // Updater: every processor in the process shares the one coordinator.
    updaterClient = std::make_unique<tolvaran::updater::ProductUpdaterCoordinator::UpdaterClient> (
        tolvaran::updater::ProductUpdaterCoordinator::acquire (
            tolvaran::updater::ProductUpdaterCoordinator::makeUpdaterConfig()));

    datasetSubmitter.setParticipationEnabled (isGenesisParticipationEnabled());
    datasetSubmitter.startIfNeeded();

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
        voice->setOwner (*this);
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
        [this] (const OMBRIX::Sampling::SampleAssetManager::LoadResult& result) { onSampleLoadResult (result); });

    korrinSession = std::make_unique<ombrix::korrin::KorrinSession> (
        makeKorrinHostCallbacks(),
        childOf (OMBRIX::Platform::getUserFolderOrEmpty (OMBRIX::Platform::UserFolderKind::documents), "KORRIN"),
        childOf (dataRoot, "Korrin/feedback_ledger.json"),
        juce::SystemStats::getEnvironmentVariable ("OMBRIX_KORRIN_ENGINE_URL", {}).trim());

    sampleToWavetableConverter = std::make_unique<SampleToWavetableConversionManager> (
        childOf (dataRoot, "Generated/Wavetables"),
        [this] (const SampleToWTJobResult& result) { onSampleToWavetableConversionFinished (result); });

    fxEngine = std::make_unique<VavavovuzEngine>();
    Vavavovuz::ensureVavavovuzStateChildren (parameters.state);
    Vavavovuz::captureModuleStates (parameters.state, *fxEngine);

    presetManager = std::make_unique<PresetManager> (parameters);
    presetManager->onStateReplaced = [this] { sendChangeMessage(); };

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

    for (auto& table : forgeTables)
        table = std::make_shared<WavetableSet>();

    for (auto& slot : currentTableSlot)
        slot.store (1);

    forgeGenerationThread.startThread (juce::Thread::Priority::normal);
    startTimerHz (kProcessorTimerHz);

    for (auto& frame : oscillatorPreviewFrame)
        frame.setSize (1, kOscillatorPreviewFrameSamples);

    // The neutral route: on a fresh state both calls land in slot 1, which stays free,
    // so its depth sits at the middle of its range like a route the user cleared.
    setModulationRoute (0, 0, -1, {}, {});
    setModulationRoute (0, 0, -1, {}, {});

    // The first snapshot: no audio runs yet, and every voice gets the record before its first block.
    snapshotParameters();
}

TarnwickAudioProcessor::~TarnwickAudioProcessor()
{
    if (updaterClient != nullptr)
        tolvaran::updater::ProductUpdaterCoordinator::releaseClient (*updaterClient);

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

    datasetSubmitter.shutdown();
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
    diverUrorCoordinator->prepare (sampleRate, samplesPerBlock);
    synth.setCurrentPlaybackSampleRate (sampleRate);

    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<SynthVoice*> (synth.getVoice (i)))
            voice->prepareToPlay (sampleRate, samplesPerBlock, getTotalNumOutputChannels());

    eqAnalyzer.prepare (sampleRate);
    filterAnalyzer.setActive (false);
    filterAnalyzer.setSampleRate (sampleRate);
}

void TarnwickAudioProcessor::releaseResources()
{
    filterAnalyzer.setActive (false);
}

bool TarnwickAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.inputBuses.isEmpty()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void TarnwickAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
}

double TarnwickAudioProcessor::getTailLengthSeconds() const
{
    return OMBRIX::computeTailLengthSeconds (engineSettings);
}

juce::AudioProcessorEditor* TarnwickAudioProcessor::createEditor()
{
    return new TarnwickAudioProcessorEditor (*this);
}

const juce::String TarnwickAudioProcessor::getProgramName (int index)
{
    // Hosts and conformance checks reject a program without a name.
    return index == 0 ? juce::String ("Default") : juce::String();
}

void TarnwickAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = parameters.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void TarnwickAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
        if (xml->hasTagName (parameters.state.getType()))
            parameters.replaceState (juce::ValueTree::fromXml (*xml));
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

//==============================================================================
juce::File TarnwickAudioProcessor::getDataRootFolder()
{
    return childOf (OMBRIX::Platform::getUserFolderOrEmpty (OMBRIX::Platform::UserFolderKind::applicationData),
                    "OMBRIX");
}

std::shared_ptr<tolvaran::updater::ProductUpdaterCoordinator> TarnwickAudioProcessor::getUpdaterCoordinator() const
{
    return updaterClient != nullptr ? *updaterClient : nullptr;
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
void TarnwickAudioProcessor::timerCallback() {}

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
    const auto& entry = fxLaneRegistry.routes[(size_t) slot];

    // A route the message thread is rewriting keeps its copy of the last block,
    // so a half-written route never sounds and a busy one never drops out.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const auto version = entry.version.load (std::memory_order_acquire);

        if (entry.busy.load (std::memory_order_acquire) != 0)
            continue;

        ModulationSlot copy;
        copy.src = entry.src.load (std::memory_order_relaxed);
        copy.dst = entry.dst.load (std::memory_order_relaxed);
        copy.grainDst = entry.grainDst.load (std::memory_order_relaxed);
        copy.oeqDst = entry.oeqDst.load (std::memory_order_relaxed);
        copy.flDst = entry.flDst.load (std::memory_order_relaxed);
        copy.depth = entry.depth.load (std::memory_order_relaxed);
        copy.lane = entry.lane.load (std::memory_order_relaxed);

        if (entry.busy.load (std::memory_order_acquire) == 0 && entry.version.load (std::memory_order_acquire) == version)
            return copy;
    }

    return engineSettings.modSlots[(size_t) slot];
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
        const auto choice = [this] (const juce::String& id) { return (std::int32_t) std::lround (readParameter (id)); };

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

    callbacks.getSampleRestoreGeneration = [this] { return sampleRestoreGeneration.load(); };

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

    callbacks.getHostTempo = [this] { return blockTransport.bpm; };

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
