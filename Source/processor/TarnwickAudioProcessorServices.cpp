/*
    The processor's side of its services: the data root they keep their
    files under, the sample asset manager, the Korrin session and the
    sample-to-wavetable converter it creates there, the hooks through which
    the Korrin session reads and drives the oscillators, the results the
    sample workers hand back and the updater coordinator it is a client of.
    Everything here runs on the message thread.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/wavetable/SampleToWavetableConversionManager.h"
#include "platform/UserFolders.h"

namespace
{
bool isOscillatorNumber (int oscillator) noexcept { return oscillator == 1 || oscillator == 2; }

// A folder that could not be made stays empty, so nothing lands in a path relative to the root.
juce::File childOf (const juce::File& folder, const juce::String& relativePath)
{
    return folder == juce::File() ? juce::File() : folder.getChildFile (relativePath);
}
} // namespace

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

void TarnwickAudioProcessor::createSampleServices (const juce::File& dataRoot)
{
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
}

//==============================================================================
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
