/*
    The processor's side of its services: the data root they keep their
    files under, the sample asset manager, the Korrin session and the
    sample-to-wavetable converter it creates there, the hooks through which
    the Korrin session reads and drives the oscillators, the results the
    sample workers hand back, the updater coordinator it is a client of and
    the Diver Uror preview service it makes on first use. Everything here runs
    on the message thread.
*/
#include "processor/TarnwickAudioProcessor.h"
#include "engine/OscillatorNumbering.h"

#include "engine/forge/RdnaPreviewService.h"
#include "processor/forge/RdnaCoordinator.h"
#include "platform/UserFolders.h"
#include "processor/UiSettings.h"

using namespace OMBRIX::Processor;

using OMBRIX::isMainOscillator;

namespace
{

// A folder that could not be made stays empty, so nothing lands in a path relative to the root.
juce::File childOf (const juce::File& folder, const juce::String& relativePath)
{
    // Calls chain safely through this: an empty data root passed on to createSampleServices gives
    // an empty ledger path in turn, instead of a file somewhere unexpected.
    return folder == juce::File() ? juce::File() : folder.getChildFile (relativePath);
}
} // namespace

//==============================================================================
juce::File TarnwickAudioProcessor::getDataRootFolder()
{
    // This only builds the path and makes no folder on disk. The result is empty when the
    // application data folder is not available, so callers must be ready for an empty File.
    return childOf (OMBRIX::Platform::getUserFolderOrEmpty (OMBRIX::Platform::UserFolderKind::applicationData),
                    "OMBRIX");
}

// Stores the user's choice on disk first, then brings the running submitter, if there is one, into
// line with it.
void TarnwickAudioProcessor::setGenesisParticipationEnabled (bool shouldParticipate)
{
    auto& settings = getUiSettingsFile();
    settings.setValue ("genesisParticipationEnabled", shouldParticipate);
    settings.saveIfNeeded();

    // The setting is read back through its getter instead of reusing the argument, so the
    // submitter follows the same answer as every other caller of that getter.
    const auto participating = isGenesisParticipationEnabled();
    if (datasetSubmitter != nullptr)
    {
        // The submitter learns the new state before any work is requested of it. Turning
        // participation off also asks for a purge, and the upload pass is requested last in both
        // cases.
        datasetSubmitter->setParticipationEnabled (participating);
        if (! participating)
            datasetSubmitter->requestPurge();
        datasetSubmitter->requestUploadPass();
    }
    // Sent even without a submitter, because the stored setting has changed for whoever displays
    // it.
    sendChangeMessage();
}

std::shared_ptr<tolvaran::updater::ProductUpdaterCoordinator> TarnwickAudioProcessor::getUpdaterCoordinator() const
{
    // Null while there is no updater client, so the caller has to test the pointer.
    return updaterClient != nullptr ? updaterClient->getCoordinator() : nullptr;
}

// The first call makes the service and later calls return the same one. The coordinator must
// already exist at that first call, since it is dereferenced to build the service.
obfl::RdnaPreviewService& TarnwickAudioProcessor::getOrCreateRdnaPreviewService()
{
    // Destroyed with the processor, before the coordinator it reads.
    if (diverUrorPreviewService == nullptr)
        diverUrorPreviewService = std::make_unique<obfl::RdnaPreviewService> (*diverUrorCoordinator);

    return *diverUrorPreviewService;
}

void TarnwickAudioProcessor::createSampleServices (const juce::File& dataRoot)
{
    // Made before the session, because the hooks handed over next reach into oscillatorSamples.
    oscillatorSamples.createAssetManager (dataRoot);

    // The session gets its hooks, its documents folder, its ledger file and an engine address. The
    // address comes from the environment with surrounding white space trimmed, and is empty when
    // the variable is not set.
    korrinSession = OMBRIX::makeKorrinSession (
        makeKorrinHostCallbacks(),
        childOf (OMBRIX::Platform::getUserFolderOrEmpty (OMBRIX::Platform::UserFolderKind::documents), "KORRIN"),
        childOf (dataRoot, "Korrin/feedback_ledger.json"),
        juce::SystemStats::getEnvironmentVariable ("OMBRIX_KORRIN_ENGINE_URL", {}).trim());

    generatedWavetables.createConverter();
}

//==============================================================================

KorrinHostCallbacks TarnwickAudioProcessor::makeKorrinHostCallbacks()
{
    // Each hook captures the bare processor pointer, so the session must not call one after the
    // processor is gone.
    KorrinHostCallbacks callbacks;

    callbacks.getSampleContentHash = [this] (int oscillator)
    {
        const auto* record = oscillatorSamples.findSampleRecord (oscillator);
        return record != nullptr ? record->contentHash : juce::String();
    };

    // Read afresh on each call, so a caller can compare two values to notice that samples were
    // restored in between.
    callbacks.getSampleRestoreGeneration = [this]
    { return oscillatorSamples.getSampleRestoreEpoch(); };

    callbacks.captureOscillatorSnapshot = [this] (int oscillator)
    {
        ombrix::korrin::OscSnapshot snapshot;
        snapshot.valid = true;
        // Number 2 selects the OSC2_ ids and any other number the OSC1_ ids.
        const auto prefix = juce::String (oscillator == 2 ? "OSC2_" : "OSC1_");
        const auto read = [this] (const juce::String& id, float fallback)
        {
            // The raw value is in the parameter's own range, not normalised to 0..1, so a root
            // note reads as 60 and not as a fraction. An id the tree does not know yields the
            // fallback.
            const auto* value = parameters.getRawParameterValue (id);
            return value != nullptr ? value->load() : fallback;
        };

        // Choices are stored as floats, so they are rounded and not cut off: 1.9999 becomes 2,
        // where a plain cast would give 1.
        snapshot.engineType = juce::roundToInt (read (prefix + "ENGINE_TYPE", 1.0f));
        snapshot.forgeMode = read (oscillator == 2 ? "osc2_forge_mode" : "osc1_forge_mode", 0.0f) > 0.5f;
        snapshot.rootNote = juce::roundToInt (read (prefix + "SAMPLE_ROOT_NOTE", 60.0f));
        snapshot.sampleMode = juce::roundToInt (read (prefix + "SAMPLE_MODE", 1.0f));
        // The four markers use the snapshot's own initial values as fallbacks, so a missing
        // parameter leaves them as constructed.
        snapshot.start = read (prefix + "SAMPLE_START", snapshot.start);
        snapshot.end = read (prefix + "SAMPLE_END", snapshot.end);
        snapshot.loopStart = read (prefix + "SAMPLE_LOOP_START", snapshot.loopStart);
        snapshot.loopEnd = read (prefix + "SAMPLE_LOOP_END", snapshot.loopEnd);

        // hasSample records whether there was a sample at all, which restoreOscillatorSnapshot
        // needs to choose between restoring and clearing.
        if (const auto* record = oscillatorSamples.findSampleRecord (oscillator))
        {
            snapshot.hasSample = true;
            snapshot.sample = *record;
        }

        return snapshot;
    };

    callbacks.restoreOscillatorSnapshot = [this] (int oscillator, const ombrix::korrin::OscSnapshot& snapshot)
    {
        // Any other oscillator number leaves the sound untouched.
        if (! isMainOscillator (oscillator))
            return;

        oscillatorSamples.setOscillatorEngine (oscillator, snapshot.forgeMode, snapshot.engineType);
        oscillatorSamples.setSampleRootNote (oscillator, snapshot.rootNote);
        oscillatorSamples.setSampleModeAndMarkers (oscillator, snapshot.sampleMode,
                                                   { snapshot.start, snapshot.end, snapshot.loopStart, snapshot.loopEnd });

        // A snapshot taken without a sample must empty the slot, or a sample loaded since then
        // would stay behind under the restored settings.
        if (snapshot.hasSample)
            oscillatorSamples.restoreOscillatorSample (oscillator, snapshot.sample);
        else
            oscillatorSamples.clearOscillatorSample (oscillator);
    };

    callbacks.loadGeneratedSample = [this] (int oscillator, const juce::File& file, int rootNote,
                                            const juce::String& provenance, bool loop)
    {
        // If the engine cannot be switched the hook stops here, before root note, markers or
        // sample are changed.
        if (! oscillatorSamples.switchOscillatorToSampleEngine (oscillator))
            return;

        oscillatorSamples.setSampleRootNote (oscillator, rootNote);

        // A loop is set to mode 2 with play range and loop range both spanning 0 to 1, the whole
        // sample. Otherwise mode and markers stay as they were.
        if (loop)
            oscillatorSamples.setSampleModeAndMarkers (oscillator, 2, { 0.0f, 1.0f, 0.0f, 1.0f });

        // The id returned by the load ties the provenance to this very load, so it can only be
        // remembered afterwards.
        const auto id = oscillatorSamples.loadOscillatorSample (oscillator, file.getFullPathName());
        oscillatorSamples.rememberGeneratedSampleLoad (oscillator, id, provenance);
    };

    callbacks.setPendingPitchTimeSource = [this] (int oscillator, const ombrix::korrin::PitchTimeSource& source)
    {
        // The hint is written into the entry of a generated sample that is still pending. With no
        // such entry it is dropped.
        auto* pending = oscillatorSamples.findPendingGeneratedSample (oscillator);

        if (pending == nullptr)
            return;

        pending->hasPitchTimeHint = true;
        pending->isLoop = source.firstFlag != 0;
        pending->isPitched = source.secondFlag != 0;
        pending->tempoBpm = source.sourceTempo;
        pending->tempoBeats = source.sourceBeatCount;
        // Only kinds 1 and 2 pass through and anything else becomes 0, so a source kind of 3 is
        // stored as 0.
        pending->tempoKind = source.tempoProvenanceKind == 1 || source.tempoProvenanceKind == 2 ? source.tempoProvenanceKind : 0;
        pending->hasRoot = source.hasRootOffset != 0;
        pending->rootCents = source.rootOffsetCents;
    };

    callbacks.getSampleProvenance = [this] (int oscillator)
    { return oscillatorSamples.getSampleProvenance (oscillator); };

    // The message thread asks; the audio thread publishes the block's tempo atomically.
    callbacks.getHostTempo = [this]
    { return performance.displayTempo.load (std::memory_order_relaxed); };

    return callbacks;
}
