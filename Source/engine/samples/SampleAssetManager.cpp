/*
 * Gives each request a number, queues it and adds one job to the workers; the job takes the oldest
 * request and either loads it or answers that it was superseded. The newest id per oscillator is
 * the state that callers and jobs share: callers raise it, and a job compares against it just
 * before decoding. The queue has its own lock, while the ids are atomics read without it.
 */
#include "engine/samples/SampleAssetManager.h"
#include "engine/OscillatorNumbering.h"

namespace OMBRIX::Sampling
{
SampleAssetManager::SampleAssetManager (const juce::File& root, Platform::ResultDelivery& delivery, ResultCallback onResult)
    : userDataRoot (root),
      results (delivery, std::move (onResult))
{
}

SampleAssetManager::~SampleAssetManager()
{
    // Set first, because loadSample reads this flag once, as it begins: a load not yet started
    // then ends as Cancelled, while one already decoding runs on into the timed stop.
    stopping.store (true);
    results.close();
    loads.stop (kStopTimeoutMs);
}

std::uint64_t SampleAssetManager::requestLoad (int oscIndex, const juce::String& path, std::uint64_t callerToken)
{
    SampleAssetRequest r;
    r.oscIndex = oscIndex;
    r.callerToken = callerToken;
    r.path = path;
    return enqueue (std::move (r));
}

std::uint64_t SampleAssetManager::requestLocate (int oscIndex, const juce::String& path, std::uint64_t callerToken,
                                                 const juce::String& expectedContentHash)
{
    SampleAssetRequest r;
    r.oscIndex = oscIndex;
    r.callerToken = callerToken;
    r.path = path;
    r.expectedContentHash = expectedContentHash;
    r.sourceKind = OriginalFile;
    r.isRelink = true;
    return enqueue (std::move (r));
}

std::uint64_t SampleAssetManager::requestRestore (int oscIndex, const juce::String& path, std::uint64_t callerToken,
                                                  const OscSampleRecord& record, int sourceKind)
{
    SampleAssetRequest r;
    r.oscIndex = oscIndex;
    r.callerToken = callerToken;
    r.path = path;
    // With both fields empty the expected hash stays empty, and loadSample then reports the sample
    // as missing.
    r.expectedContentHash = record.contentHash.isNotEmpty() ? record.contentHash : record.assetId;
    r.record = record;
    r.sourceKind = sourceKind;
    r.isRestore = true;
    r.isRelink = true;
    return enqueue (std::move (r));
}

std::uint64_t SampleAssetManager::enqueue (SampleAssetRequest request)
{
    // The oscillator number indexes latestRequestId directly, so this check must come before any
    // access.
    if (! isMainOscillator (request.oscIndex))
        return 0;

    const auto osc = (size_t) request.oscIndex;
    request.requestId = ++requestCounter;
    // Stored before the request is queued; otherwise a job could take it first, find an older id
    // and answer it as superseded.
    latestRequestId[osc].store (request.requestId);

    {
        const juce::ScopedLock sl (queueLock);
        queue.push_back (std::move (request));
    }

    loads.addJob ([this]
                  { loadNext(); });
    return latestRequestId[osc].load();
}

std::uint64_t SampleAssetManager::supersedeRequests (int oscIndex)
{
    if (! isMainOscillator (oscIndex))
        return 0;

    // No request carries this id: if 7 is waiting and 8 is reserved here, 7 is answered Superseded
    // and no result for 8 follows.
    const auto id = ++requestCounter;
    latestRequestId[(size_t) oscIndex].store (id);
    return id;
}

std::uint64_t SampleAssetManager::getLatestRequestId (int oscIndex) const noexcept
{
    return isMainOscillator (oscIndex) ? latestRequestId[(size_t) oscIndex].load() : 0;
}

void SampleAssetManager::loadNext()
{
    SampleAssetRequest next;

    {
        const juce::ScopedLock sl (queueLock);

        if (queue.empty())
            return;

        // Only the removal happens under the lock, so callers can queue more requests during a
        // long decode.
        next = std::move (queue.front());
        queue.pop_front();
    }

    if (isMainOscillator (next.oscIndex) && next.requestId == latestRequestId[(size_t) next.oscIndex].load())
    {
        postLoadResult (loadSample (next));
    }
    else
    {
        LoadResult superseded;
        superseded.oscIndex = next.oscIndex;
        superseded.requestId = next.requestId;
        superseded.callerToken = next.callerToken;
        superseded.isRelink = next.isRelink;
        superseded.sourceKind = next.sourceKind;
        superseded.status = Superseded;
        superseded.message = "Superseded by a newer sample request.";
        postLoadResult (std::move (superseded));
    }
}

void SampleAssetManager::postLoadResult (LoadResult result) const
{
    results.post (std::move (result));
}
} // namespace OMBRIX::Sampling
