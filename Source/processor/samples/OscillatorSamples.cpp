/*
    The oscillators' samples (OscillatorSamples): per oscillator a
    record of the sample it has or should have, a status with a one-line
    message for the editor, and the publication through which the voices
    play the decoded sample.

    Loads, re-links and restores go to the sample asset manager's thread;
    its results come back here on the message thread and are applied only
    while their request is still the oscillator's newest, so a clear or a
    whole-state restore makes everything older stale. Every change of a
    record rewrites the "SampleAssets" state child, so saves and undo
    snapshots always carry the samples as they are. The audio thread sees
    none of this but the publications.
*/
#include "processor/samples/OscillatorSamples.h"
#include "engine/OscillatorNumbering.h"

#include "engine/samples/SampleCache.h"
#include "engine/voice/SynthVoice.h"
#include "processor/samples/OscSampleState.h"
#include "processor/ParameterServices.h"
#include "platform/MessageThreadDelivery.h"

namespace OMBRIX::Processor
{
using namespace OMBRIX::Voice;

using OMBRIX::indexOfOscillator;
using OMBRIX::isMainOscillator;

namespace
{

// Every number but 1 gives the OSC2_ prefix, so callers check isMainOscillator before using it.
juce::String prefixOf (int oscillator) { return oscillator == 1 ? "OSC1_" : "OSC2_"; }

constexpr const char* kSaturatedMessage = "Sample source retirement capacity is temporarily saturated.";

// The absolute-path test comes first because juce::File expects an absolute path. A relative one
// would be resolved against the working directory and could match an unrelated file.
bool namesExistingFile (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile();
}
} // namespace

//==============================================================================
OscillatorSamples::OscillatorSamples (juce::AudioProcessorValueTreeState& parametersToUse,
                                      const std::array<SynthVoice*, OMBRIX::kNumVoices>& voicesToUse,
                                      juce::ChangeBroadcaster& changesToAnnounce, const std::atomic<double>& blockTempoToRead,
                                      Hooks hooksToUse)
    : parameters (parametersToUse),
      voices (voicesToUse),
      changes (changesToAnnounce),
      blockTempo (blockTempoToRead),
      hooks (std::move (hooksToUse))
{
    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        const auto prefix = juce::String (oscillator == 1 ? "OSC1_" : "OSC2_");
        // This array has two slots and is reached through indexOfOscillator, unlike the
        // PerOscillator members, which are indexed directly with 1 and 2.
        auto& sync = engineSyncParameters[indexOfOscillator (oscillator)];
        // getRawParameterValue returns a pointer to the live atomic, or null for an unknown id.
        // Looking it up once spares the periodic engine sync a string search, but its readers must
        // allow for null.
        sync.engineType = parameters.getRawParameterValue (prefix + "ENGINE_TYPE");
        sync.grainsEnable = parameters.getRawParameterValue (prefix + "ZEROZIZODA_ENABLE");
        sync.rootNote = parameters.getRawParameterValue (prefix + "SAMPLE_ROOT_NOTE");
    }
}

void OscillatorSamples::createAssetManager (const juce::File& dataRoot)
{
    // The callback captures this, so the manager must not deliver results once this object is
    // gone; stopAssetManager ends it. Results arrive through the message-thread delivery, which
    // lets onSampleLoadResult touch the records without a lock.
    sampleAssetManager = std::make_unique<OMBRIX::Sampling::SampleAssetManager> (
        dataRoot, OMBRIX::Platform::messageThreadDelivery(),
        [this] (const OMBRIX::Sampling::SampleAssetManager::LoadResult& result)
        { onSampleLoadResult (result); });
}

// With the pointer null, load, locate and both restores return early and onSampleLoadResult
// ignores what it is given. clearOscillatorSample still works, as it tests the pointer only around
// the superseding step.
void OscillatorSamples::stopAssetManager() { sampleAssetManager.reset(); }

void OscillatorSamples::destroyPublications()
{
    // The voices outlive the publications (members go in reverse order), so they let go of their
    // samples first; the audio callback has stopped, so no voice pins again.
    for (auto* voice : voices)
        voice->releaseSamplePins();

    samplePublications[1].destroy();
    samplePublications[0].destroy();
}

//==============================================================================
void OscillatorSamples::setSampleStatus (int oscillator, OscSampleStatus status, const juce::String& message)
{
    // This neither counts the change nor announces it, and it does not check the index. Callers
    // validate the oscillator first, then advance sampleStateGeneration and send the change
    // message themselves.
    sampleStatus[oscillator] = status;
    sampleStatusMessage[oscillator] = message;
}

// Storing advances the generation, so callers that store a record need no increment of their own.
// The state child is not rewritten here; each caller does that with writeOscSampleState once its
// record is final.
void OscillatorSamples::storeSampleRecord (int oscillator, const OscSampleRecord& record)
{
    sampleRecord[oscillator] = record;
    sampleRecordPresent[oscillator] = true;
    ++sampleStateGeneration;
    hooks.sampleRecordChanged();
}

// Unlike storeSampleRecord this leaves the generation alone, so every caller increments it. That
// lets clearSamplePublications forget two records and count one change.
void OscillatorSamples::forgetSampleRecord (int oscillator)
{
    sampleRecord[oscillator] = {};
    sampleRecordPresent[oscillator] = false;
    hooks.sampleRecordChanged();
}

// The begin and end calls bracket the write so that the host sees one complete touch of the
// control. An id that the layout lacks is ignored silently.
void OscillatorSamples::setParameterInGesture (const juce::String& id, float plainValue)
{
    if (auto* parameter = parameters.getParameter (id))
    {
        parameter->beginChangeGesture();
        setParameterValueClamped (parameters, id, plainValue);
        parameter->endChangeGesture();
    }
}

//==============================================================================
std::uint64_t OscillatorSamples::loadOscillatorSample (int oscillator, const juce::String& path)
{
    if (! isMainOscillator (oscillator) || sampleAssetManager == nullptr)
        return 0;

    setSampleStatus (oscillator, OscSampleStatus::Loading, "Loading " + OMBRIX::Sampling::sampleFileNameOf (path));
    // Only the status changes at this point. The old record and the published sample stay in place
    // until a result arrives, so a load that fails leaves the previous sample playing. The
    // incremented generation travels with the request.
    const auto id = sampleAssetManager->requestLoad (oscillator, path, ++sampleStateGeneration);
    changes.sendChangeMessage();
    return id;
}

void OscillatorSamples::locateMissingSample (int oscillator, const juce::String& path)
{
    if (! isMainOscillator (oscillator) || sampleAssetManager == nullptr)
        return;

    setSampleStatus (oscillator, OscSampleStatus::Loading, "Locating " + OMBRIX::Sampling::sampleFileNameOf (path));
    // The hash comes from the record already held, because that record says which sample is being
    // looked for. The chosen path is not written into it here; a successful result brings the new
    // record.
    sampleAssetManager->requestLocate (oscillator, path, ++sampleStateGeneration,
                                       sampleRecord[oscillator].contentHash);
    changes.sendChangeMessage();
}

std::pair<juce::String, int> OscillatorSamples::resolveSampleSource (const OscSampleRecord& record) const
{
    // A record without a content hash falls back to its asset id as the hash. With contentHash
    // empty and assetId "ab12", the cache is searched for "ab12"; with both empty the lookup ends
    // below.
    const auto hash = record.contentHash.isNotEmpty() ? record.contentHash : record.assetId;

    // Without a hash no file can be checked to be the sample, so nothing is read.
    if (hash.isEmpty())
        return { {}, 0 };

    // The cache copy is tried before the original, so a sample still restores after the user moves
    // or deletes the source file. A cached path that does not resolve to a file falls through to
    // the original.
    if (record.cachedRelativePath.isNotEmpty())
    {
        const auto cached = OMBRIX::Sampling::resolveCachedSamplePath (hooks.dataRootFolder(), record.cachedRelativePath, hash);

        if (cached.existsAsFile())
            return { cached.getFullPathName(), OMBRIX::Sampling::CachedCopy };
    }

    // Only the file's existence is checked here, not its content. The returned kind tells the
    // asset manager that this is the original and not the cache copy.
    if (record.originalPath.isNotEmpty() && namesExistingFile (record.originalPath))
        return { juce::File (record.originalPath).getFullPathName(), OMBRIX::Sampling::OriginalFile };

    return { {}, 0 };
}

void OscillatorSamples::restoreOscillatorSample (int oscillator, const OscSampleRecord& record)
{
    if (! isMainOscillator (oscillator) || sampleAssetManager == nullptr)
        return;

    // The copy is retargeted to the given oscillator, so a record taken from oscillator 1 can be
    // restored into oscillator 2. Its missing flag is reset because the file is looked for afresh
    // below.
    auto copy = record;
    copy.oscIndex = oscillator;
    copy.missing = false;
    // A generated load still waiting here belongs to the sample being replaced. Dropping it keeps
    // its provenance and pitch/time hint away from the restored one.
    pendingGeneratedSample[oscillator] = {};
    // The record is stored before any file is found, so a save made while the restore is still
    // running already names the sample. It also advances the generation that requestRestore is
    // given below.
    storeSampleRecord (oscillator, copy);

    const auto [path, kind] = resolveSampleSource (copy);

    if (path.isEmpty() || ! namesExistingFile (path))
    {
        copy.missing = true;
        storeSampleRecord (oscillator, copy);
        setSampleStatus (oscillator, OscSampleStatus::Missing, "Sample file is missing.");

        // The record now names the missing sample, so the one playing before is withdrawn rather than
        // left sounding under another sample's name.
        if (! getSamplePublication (oscillator).publish (nullptr))
            setSampleStatus (oscillator, OscSampleStatus::Error, kSaturatedMessage);

        bindSamplePublicationsToVoices();
    }
    else
    {
        setSampleStatus (oscillator, OscSampleStatus::Loading, "Restoring " + copy.displayName);
        // Nothing is withdrawn on this path: the published sample remains until
        // onSampleLoadFinished replaces it.
        sampleAssetManager->requestRestore (oscillator, path, sampleStateGeneration.load(), copy, kind);
    }

    writeOscSampleState();
    changes.sendChangeMessage();
}

void OscillatorSamples::clearOscillatorSample (int oscillator)
{
    if (! isMainOscillator (oscillator))
        return;

    // Superseding comes first: a load already on its way would otherwise still count as the newest
    // request and bring a sample back after the clear.
    if (sampleAssetManager != nullptr)
        sampleAssetManager->supersedeRequests (oscillator);

    // When the publication refuses the withdrawal, the method stops before forgetting the record.
    // The record and the saved state then still describe the sample that remains published.
    if (! getSamplePublication (oscillator).publish (nullptr))
    {
        setSampleStatus (oscillator, OscSampleStatus::Error, kSaturatedMessage);
        changes.sendChangeMessage();
        return;
    }

    forgetSampleRecord (oscillator);
    setSampleStatus (oscillator, OscSampleStatus::Empty, {});
    // forgetSampleRecord does not count, so the change is counted here, before the message goes
    // out and the editor compares generations.
    ++sampleStateGeneration;
    writeOscSampleState();
    bindSamplePublicationsToVoices();
    changes.sendChangeMessage();
}

// Only the status line changes. The record, the publication and the state child stay as they were,
// so a rejected file does not disturb a sample that is already playing.
void OscillatorSamples::reportSampleError (int oscillator, const juce::String& message)
{
    if (! isMainOscillator (oscillator))
        return;

    setSampleStatus (oscillator, OscSampleStatus::Error, message.isNotEmpty() ? message : "Unsupported sample file.");
    ++sampleStateGeneration;
    changes.sendChangeMessage();
}

//==============================================================================
bool OscillatorSamples::switchOscillatorToSampleEngine (int oscillator)
{
    if (! isMainOscillator (oscillator))
        return false;

    // The wavetable bay leaves its generated table behind.
    hooks.leaveGeneratedWavetable (oscillator);
    // Engine type 2 is the Sample engine, and false turns Forge mode off. The return value tells
    // only that the oscillator number was valid, not whether the parameters were found.
    setOscillatorEngine (oscillator, false, 2);
    return true;
}

void OscillatorSamples::setOscillatorEngine (int oscillator, bool forgeMode, int engineType)
{
    if (! isMainOscillator (oscillator))
        return;

    setParameterInGesture (oscillator == 1 ? "osc1_forge_mode" : "osc2_forge_mode", forgeMode ? 1.0f : 0.0f);
    setParameterInGesture (prefixOf (oscillator) + "ENGINE_TYPE", (float) engineType);
}

void OscillatorSamples::setSampleRootNote (int oscillator, int note)
{
    // The limit is applied before the conversion to float, so a note of 140 is set as 127 and -3
    // as 0.
    if (isMainOscillator (oscillator))
        setParameterInGesture (prefixOf (oscillator) + "SAMPLE_ROOT_NOTE", (float) juce::jlimit (0, 127, note));
}

void OscillatorSamples::setSampleModeAndMarkers (int oscillator, int mode, std::array<float, 4> markers)
{
    if (! isMainOscillator (oscillator))
        return;

    const auto prefix = prefixOf (oscillator);
    setParameterInGesture (prefix + "SAMPLE_MODE", (float) juce::jlimit (0, 2, mode));

    // The order must match the markers array: index 0 is start, 1 end, 2 loop start and 3 loop
    // end.
    const char* const suffixes[] = { "SAMPLE_START", "SAMPLE_END", "SAMPLE_LOOP_START", "SAMPLE_LOOP_END" };

    for (size_t i = 0; i < 4; ++i)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters.getParameter (prefix + suffixes[i]));

        if (parameter == nullptr)
            continue;

        const auto& range = parameter->getNormalisableRange();
        // A NaN would pass through jlimit, since its comparisons are all false, so non-finite
        // markers become 0 first. The value is then limited and snapped: 1.3 becomes 1.0 before
        // snapping to the parameter's steps.
        const auto plain = range.snapToLegalValue (juce::jlimit (0.0f, 1.0f, std::isfinite (markers[i]) ? markers[i] : 0.0f));
        parameter->beginChangeGesture();
        // setValueNotifyingHost takes a normalised value, hence the conversion from the plain one.
        parameter->setValueNotifyingHost (range.convertTo0to1 (plain));
        parameter->endChangeGesture();
    }
}

//==============================================================================
void OscillatorSamples::onSampleLoadResult (const OMBRIX::Sampling::SampleAssetManager::LoadResult& result)
{
    const auto oscillator = result.oscIndex;

    // Only the newest request of an oscillator may change anything. If requests 7 and 8 are both
    // outstanding for it, result 7 is dropped whenever it arrives, since the latest id is already
    // 8.
    if (! isMainOscillator (oscillator) || sampleAssetManager == nullptr
        || result.requestId != sampleAssetManager->getLatestRequestId (oscillator))
        return;

    auto record = result.record;
    auto& pending = pendingGeneratedSample[oscillator];
    std::optional<PendingGeneratedSample> hint;

    // Id 0 means that no generated load waits, so it must never match. A waiting entry with
    // another id is left untouched for its own result.
    if (pending.requestId != 0 && pending.requestId == result.requestId)
    {
        if (result.status == OMBRIX::Sampling::Ok)
            record.generatorProvenance = pending.generatorProvenance;

        if (pending.hasPitchTimeHint)
            hint = pending;

        // The entry is used up whatever the outcome, so a failed load cannot pass its provenance
        // to a later one. The hint was copied out above because pending is a reference to the slot
        // being reset.
        pending = {};
    }

    switch (result.status)
    {
        case OMBRIX::Sampling::Ok:
        {
            if (result.asset == nullptr)
                return;

            onSampleLoadFinished (oscillator, result.asset, &record);

            // The hint has to follow onSampleLoadFinished, because tempo settings live in the
            // sample record and are taken only once the oscillator has one.
            if (hint.has_value())
                applyPitchTimeSettings (oscillator, tempoSettingsFromHint (*hint));

            return;
        }

        case OMBRIX::Sampling::Missing:
        {
            // A record already held wins over the one in the result, so the oscillator keeps its
            // remembered sample and can be re-linked later. Storing it again also advances the
            // generation.
            storeSampleRecord (oscillator, sampleRecordPresent[oscillator] ? sampleRecord[oscillator] : record);
            setSampleStatus (oscillator, OscSampleStatus::Missing,
                             result.message.isNotEmpty() ? result.message : "Sample file is missing.");

            if (! getSamplePublication (oscillator).publish (nullptr))
                setSampleStatus (oscillator, OscSampleStatus::Error, kSaturatedMessage);

            writeOscSampleState();
            bindSamplePublicationsToVoices();
            changes.sendChangeMessage();
            return;
        }

        case OMBRIX::Sampling::Rejected:
        case OMBRIX::Sampling::Failed:
            // The record and the publication are not touched, so the state child needs no rewrite.
            // An earlier sample keeps playing beside the error message.
            setSampleStatus (oscillator, OscSampleStatus::Error, result.message.isNotEmpty() ? result.message : "Sample load failed.");
            ++sampleStateGeneration;
            changes.sendChangeMessage();
            return;

        default:
            return;
    }
}

void OscillatorSamples::onSampleLoadFinished (int oscillator, std::shared_ptr<const OMBRIX::Sampling::SampleAsset> sample,
                                              const OscSampleRecord* given)
{
    if (! isMainOscillator (oscillator))
        return;

    // Publishing comes before any change of the record. If it is refused, the old record still
    // matches the sample the voices have, and only the status shows the error.
    if (! getSamplePublication (oscillator).publish (sample))
    {
        setSampleStatus (oscillator, OscSampleStatus::Error, kSaturatedMessage);
        changes.sendChangeMessage();
        return;
    }

    if (sample != nullptr)
    {
        // A given record counts only if it carries a content hash or an asset id. Otherwise a
        // blank one is used, and the empty fields below are all filled from the decoded sample.
        auto record = given != nullptr && (given->contentHash.isNotEmpty() || given->assetId.isNotEmpty()) ? *given : OscSampleRecord();
        record.oscIndex = oscillator;

        if (record.assetId.isEmpty())
            record.assetId = sample->assetId;

        if (record.displayName.isEmpty())
            record.displayName = sample->displayName;

        // The path is relative to the data root: cache folder, content hash, file name. A hash of
        // "ab12" and a cached file kick.wav give ab12/kick.wav under the cache folder.
        if (record.cachedRelativePath.isEmpty())
            record.cachedRelativePath = juce::String (OMBRIX::Sampling::kSampleCacheFolder) + "/" + sample->contentHash + "/"
                                        + OMBRIX::Sampling::sampleFileNameOf (sample->cachePath);

        if (record.originalPath.isEmpty())
            record.originalPath = sample->originalPath;

        if (record.contentHash.isEmpty())
            record.contentHash = sample->contentHash;

        // These values are overwritten even when the given record has its own, because they were
        // measured on the audio just decoded. The text fields above are only filled when empty.
        record.detectedRootNote = sample->detectedRootNote;
        record.rootDetected = sample->rootDetected;
        record.sourceSampleRate = sample->sampleRate;
        record.numChannels = sample->numChannels;
        record.lengthSamples = sample->lengthSamples;
        record.missing = false;
        storeSampleRecord (oscillator, record);
        setSampleStatus (oscillator, OscSampleStatus::Loaded, "Sample loaded.");

        // A plan that failed for the sample before is worth trying again for this one.
        pitchTimeService.invalidateOscillator (oscillator);
    }
    else
    {
        forgetSampleRecord (oscillator);
        setSampleStatus (oscillator, OscSampleStatus::Empty, {});
        ++sampleStateGeneration;
    }

    // The state is written and the voices are bound before the message is sent, so listeners find
    // the record, the saved child and the publication in agreement.
    writeOscSampleState();
    bindSamplePublicationsToVoices();
    changes.sendChangeMessage();
}

void OscillatorSamples::setStatusMessage (int oscillator, const juce::String& message)
{
    if (! isMainOscillator (oscillator))
        return;

    sampleStatusMessage[oscillator] = message;
    // No change message is sent here; the advanced generation is what lets the editor notice the
    // new text.
    ++sampleStateGeneration;
}

//==============================================================================
void OscillatorSamples::rememberGeneratedSampleLoad (int oscillator, std::uint64_t requestId, const juce::String& provenance)
{
    if (! isMainOscillator (oscillator))
        return;

    auto& pending = pendingGeneratedSample[oscillator];
    // The whole entry is reset first so that a pitch/time hint from an earlier load cannot stick
    // to this one. This must run before the request's result is handled, as onSampleLoadResult
    // looks for the matching id.
    pending = {};
    pending.requestId = requestId;
    pending.generatorProvenance = requestId != 0 ? provenance : juce::String();
}

PendingGeneratedSample* OscillatorSamples::findPendingGeneratedSample (int oscillator) noexcept
{
    // The index is limited, so 0 reads slot 1 and 5 reads slot 2. The pointer leads into the
    // member itself, whose content is reset when the load's result is taken or a new load is
    // remembered.
    auto& pending = pendingGeneratedSample[juce::jlimit (1, 2, oscillator)];
    return pending.requestId != 0 ? &pending : nullptr;
}

juce::String OscillatorSamples::getSampleProvenance (int oscillator) const
{
    // Limiting only keeps the array access in range; the isMainOscillator tests below still give
    // an empty string for other numbers. A waiting entry that is no longer the newest request is
    // passed over in favour of the record.
    const auto& pending = pendingGeneratedSample[juce::jlimit (1, 2, oscillator)];

    if (isMainOscillator (oscillator) && pending.requestId != 0 && pending.generatorProvenance.isNotEmpty()
        && sampleAssetManager != nullptr && pending.requestId == sampleAssetManager->getLatestRequestId (oscillator))
        return pending.generatorProvenance;

    if (isMainOscillator (oscillator) && sampleRecordPresent[oscillator])
        return sampleRecord[oscillator].generatorProvenance;

    return juce::String();
}

const OscillatorSamples::OscSampleRecord* OscillatorSamples::findSampleRecord (int oscillator) const noexcept
{
    // The pointer refers to the live record, which later stores overwrite in place. Copy it if the
    // old values are needed after such a call.
    return isMainOscillator (oscillator) && sampleRecordPresent[oscillator] ? &sampleRecord[oscillator]
                                                                            : nullptr;
}

//==============================================================================
void OscillatorSamples::writeOscSampleState()
{
    auto& state = parameters.state;

    // The old child is removed rather than edited, so a forgotten record leaves no trace. The null
    // undo manager keeps this bookkeeping out of the parameter tree's undo history.
    if (auto old = state.getChildWithName (OMBRIX::Sampling::kSampleAssetsType); old.isValid())
        state.removeChild (old, nullptr);

    juce::ValueTree assets (OMBRIX::Sampling::kSampleAssetsType);
    // The child is written even when neither oscillator has a record; it then holds only its
    // version property.
    assets.setProperty ("schemaVersion", 1, nullptr);

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
        if (sampleRecordPresent[oscillator])
            assets.appendChild (OMBRIX::Sampling::makeOscSampleTree (oscillator, sampleRecord[oscillator]), nullptr);

    state.appendChild (assets, nullptr);
}

void OscillatorSamples::bindSamplePublicationsToVoices()
{
    hooks.applyTablesToVoices();
    samplePublications[0].reclaimRetired();
    samplePublications[1].reclaimRetired();

    // The voice list is filled once at construction and never changes, so no lock is needed to walk it.
    for (auto* voice : voices)
        if (voice != nullptr)
        {
            // The publications are members at fixed addresses, so binding again hands over the
            // same pointers. Both indices here are 0 and 1, one below the oscillator numbers.
            voice->setSamplePublications (&samplePublications[0], &samplePublications[1]);
            voice->setPitchTimePublications (&pitchTimeService.getPublication (0), &pitchTimeService.getPublication (1));
        }
}

OscSampleInfo OscillatorSamples::getOscillatorSampleInfo (int oscillator) const
{
    OscSampleInfo info;

    if (! isMainOscillator (oscillator))
        return info;

    const auto o = oscillator;
    info.statusMessage = sampleStatusMessage[o];
    info.status = sampleStatus[o];
    info.generation = sampleStateGeneration.load();

    if (sampleRecordPresent[o])
    {
        const auto& r = sampleRecord[o];
        info.hasRecord = true;
        info.displayName = r.displayName;
        info.originalPath = r.originalPath;
        info.cachedRelativePath = r.cachedRelativePath;
        info.contentHash = r.contentHash;
        info.missing = r.missing;
        info.rootDetected = r.rootDetected;
        info.detectedRootNote = r.detectedRootNote;
        info.sourceSampleRate = r.sourceSampleRate;
        info.numChannels = r.numChannels;
        info.lengthSamples = r.lengthSamples;
    }

    // Loading and Error describe the latest request, not what is playing, so they are not replaced
    // by Loaded or Empty below. While a second file loads over a playing sample, the editor is
    // shown Loading.
    const auto busy = info.status == OscSampleStatus::Loading || info.status == OscSampleStatus::Error;

    if (const auto sample = samplePublications[o - 1].acquire())
    {
        if (info.displayName.isEmpty())
            info.displayName = sample->displayName;

        if (! busy)
            info.status = OscSampleStatus::Loaded;
    }
    else if (! info.hasRecord)
    {
        if (! busy)
            info.status = OscSampleStatus::Empty;
    }
    else if (info.missing)
    {
        info.status = OscSampleStatus::Missing;
    }

    return info;
}

//==============================================================================
// The two restore stages of a whole-state restore.

bool OscillatorSamples::clearSamplePublications (const juce::ValueTree& incoming)
{
    // A sample the incoming sound names by the same content hash is already playing: it stays published,
    // so the restore neither withdraws nor decodes it again.
    const auto incomingAssets = incoming.getChildWithName (OMBRIX::Sampling::kSampleAssetsType);

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        auto& keep = keptThroughRestore[oscillator];
        keep = false;

        // Only a sample that finished loading can be kept. The empty-hash test matters because two
        // records without hashes would otherwise compare as equal.
        if (! sampleRecordPresent[oscillator] || sampleStatus[oscillator] != OscSampleStatus::Loaded
            || sampleRecord[oscillator].contentHash.isEmpty())
            continue;

        for (const auto& child : incomingAssets)
            if (child.hasType (OMBRIX::Sampling::kOscSampleType))
                if (const auto record = OMBRIX::Sampling::readOscSampleTree (child); record.oscIndex == oscillator)
                    keep = record.contentHash == sampleRecord[oscillator].contentHash;
    }

    // A kept sample short-circuits its clear. The two results are held separately so that the
    // second publication is tried even when the first one fails.
    const auto first = keptThroughRestore[1] || samplePublications[0].clear();
    const auto second = keptThroughRestore[2] || samplePublications[1].clear();

    if (! first || ! second)
    {
        // The keep flags are dropped and the method returns before any record is forgotten, so a
        // later restore does not take a sample for kept on the strength of this failed attempt.
        keptThroughRestore = {};
        return false;
    }

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        if (keptThroughRestore[oscillator])
            continue;

        // Results of loads begun before the restore become stale here, so they cannot arrive in
        // the middle of the new sound.
        if (sampleAssetManager != nullptr)
            sampleAssetManager->supersedeRequests (oscillator);

        forgetSampleRecord (oscillator);
        setSampleStatus (oscillator, OscSampleStatus::Empty, {});
    }

    ++sampleStateGeneration;
    bindSamplePublicationsToVoices();
    return true;
}

void OscillatorSamples::restoreSampleAssets()
{
    ++sampleRestoreEpoch;
    // Taking the flags and resetting them in one step makes them serve a single restore, even if
    // the method returns early below.
    const auto kept = std::exchange (keptThroughRestore, {});
    const auto assets = parameters.state.getChildWithName (OMBRIX::Sampling::kSampleAssetsType);

    if (sampleAssetManager == nullptr || ! assets.isValid())
        return;

    for (const auto& child : assets)
    {
        if (! child.hasType (OMBRIX::Sampling::kOscSampleType))
            continue;

        auto record = OMBRIX::Sampling::readOscSampleTree (child);
        const auto oscillator = record.oscIndex;

        // The number comes from saved data and indexes the arrays below, so anything but 1 or 2 is
        // skipped.
        if (! isMainOscillator (oscillator))
            continue;

        if (kept[oscillator])
        {
            // The restored record's settings with what the playing sample itself measured.
            const auto& live = sampleRecord[oscillator];
            // live refers to the stored record, which storeSampleRecord replaces below, so the
            // measured values must be copied out first. The status stays Loaded and no request is
            // made.
            record.detectedRootNote = live.detectedRootNote;
            record.rootDetected = live.rootDetected;
            record.sourceSampleRate = live.sourceSampleRate;
            record.numChannels = live.numChannels;
            record.lengthSamples = live.lengthSamples;
            record.missing = false;
            storeSampleRecord (oscillator, record);
            continue;
        }

        storeSampleRecord (oscillator, record);
        const auto [path, kind] = resolveSampleSource (record);

        if (path.isEmpty() || ! namesExistingFile (path))
        {
            // No withdrawal is needed here, unlike in restoreOscillatorSample:
            // clearSamplePublications has already emptied the publication of each oscillator it
            // did not keep.
            record.missing = true;
            storeSampleRecord (oscillator, record);
            setSampleStatus (oscillator, OscSampleStatus::Missing, "Sample file is missing.");
        }
        else
        {
            setSampleStatus (oscillator, OscSampleStatus::Loading, "Restoring " + record.displayName);
            sampleAssetManager->requestRestore (oscillator, path, sampleStateGeneration.load(), record, kind);
        }
    }

    // The child is rebuilt from the records once the loop is done, so missing flags and kept
    // measurements reach the state, while children that were skipped are not carried over.
    writeOscSampleState();
    changes.sendChangeMessage();
}
} // namespace OMBRIX::Processor
