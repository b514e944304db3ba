#include "engine/samples/SampleAssetManager.h"

#include "platform/BoundedFileRead.h"

namespace OMBRIX::Sampling
{
SampleAssetManager::SampleAssetManager (const juce::File& rootFolder, ResultCallback onResult)
    : OMBRIX::WorkerThread ("OMBRIX SampleAssetManager"),
      dataRootFolder (rootFolder),
      results (std::move (onResult))
{
    formats.registerBasicFormats();
    startThread();
}

SampleAssetManager::~SampleAssetManager()
{
    stopping.store (true);
    results.close();
    stopWorker (kStopTimeoutMs);
}

std::uint64_t SampleAssetManager::requestLoad (int oscillatorIndex, const juce::File& file)
{
    if (oscillatorIndex != 1 && oscillatorIndex != 2)
        return 0;

    const auto id = ++requestCounter;
    latestRequestId[(size_t) oscillatorIndex].store (id);

    {
        const juce::ScopedLock sl (queueLock);
        queue.push_back ({ oscillatorIndex, id, file });
    }

    wake();
    return id;
}

std::uint64_t SampleAssetManager::getLatestRequestId (int oscillatorIndex) const noexcept
{
    if (oscillatorIndex != 1 && oscillatorIndex != 2)
        return 0;

    return latestRequestId[(size_t) oscillatorIndex].load();
}

bool SampleAssetManager::performWork()
{
    Request next;

    {
        const juce::ScopedLock sl (queueLock);

        if (queue.empty())
            return false;

        next = queue.front();
        queue.pop_front();
    }

    if (! stopping.load())
        results.post (load (next));

    return true;
}

SampleAssetManager::LoadResult SampleAssetManager::load (const Request& request)
{
    LoadResult result;
    result.oscillatorIndex = request.oscillatorIndex;
    result.requestId = request.requestId;

    // Sample paths come from saved sounds, which may come from anywhere: only
    // a regular file is opened, so a pipe or a device named as a sample can
    // neither block this thread nor stream into it without end.
    if (! OMBRIX::Platform::isRegularFile (request.file))
    {
        result.status = "The sample could not be read, as it is not a regular file: " + request.file.getFullPathName();
        return result;
    }

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (request.file));

    if (reader == nullptr)
    {
        result.status = "The sample could not be read: " + request.file.getFullPathName();
        return result;
    }

    const auto numChannels = (int) juce::jlimit (1u, 2u, reader->numChannels);
    const auto decodedBytes = (juce::int64) numChannels * reader->lengthInSamples * (juce::int64) sizeof (float);

    if (reader->lengthInSamples <= 0 || decodedBytes > kMaxDecodedBytes)
    {
        result.status = "The sample is empty or larger than 128 MB decoded: " + request.file.getFullPathName();
        return result;
    }

    auto asset = std::make_shared<SampleAsset>();
    asset->sampleRate = reader->sampleRate;
    asset->sourcePath = request.file.getFullPathName();
    asset->audio.setSize (numChannels, (int) reader->lengthInSamples);
    reader->read (&asset->audio, 0, (int) reader->lengthInSamples, 0, true, asset->audio.getNumChannels() > 1);

    result.status = "ok";
    result.asset = std::move (asset);
    return result;
}
} // namespace OMBRIX::Sampling
