/*
 * Passes peak levels from a worker to the message thread. Each request takes a new id from the
 * counter, and its build compares that id before reading, during the scan and again under the lock
 * before storing. The lock guards the sample, the levels and the crossing flag together, while the
 * atomics answer simple queries without it.
 */
#include "ui/sampleeditor/SamplePeakCache.h"

#include "engine/samples/SampleAsset.h"

#include <cstdlib>

namespace OMBRIX::UI
{
SamplePeakCache::SamplePeakCache() = default;

SamplePeakCache::~SamplePeakCache()
{
    // Set before the wait, because a running build polls this flag to end early.
    stopping.store (true);
    workers.stop (kStopTimeoutMs);
}

void SamplePeakCache::requestPeaks (std::shared_ptr<const Sampling::SampleAsset> newSample)
{
    // Counting up before taking the lock makes a running build outdated at once.
    const auto id = ++requestCounter;
    {
        std::lock_guard<std::mutex> held (lock);
        sample = std::move (newSample);
        levels.clear();
        hasCrossings = false;
        ready.store (false);
        sampleCount.store (sample != nullptr ? sample->lengthSamples : 0);
    }
    // Only the newest request is worth building.
    workers.dropQueuedJobs();
    workers.addJob ([this, id]
                    { build (id); });
    sendChangeMessage();
}

void SamplePeakCache::build (std::int64_t id)
{
    std::shared_ptr<const Sampling::SampleAsset> source;
    {
        std::lock_guard<std::mutex> held (lock);
        if (requestCounter.load() != id)
            return;
        source = sample; // keeps the audio alive while it is read, whatever the processor does
    }
    // A request for nothing ends here, with the cache already emptied and announced by
    // requestPeaks.
    if (source == nullptr)
        return;

    const auto superseded = [this, id]
    { return stopping.load() || requestCounter.load() != id; };
    auto built = buildPeakLevels (*source, superseded);
    const auto crossings = ! superseded() && sampleHasZeroCrossing (*source);
    if (superseded())
        return;

    bool stored = false;
    {
        std::lock_guard<std::mutex> held (lock);
        // Asked again because a request may have arrived since the last check. One that counts up
        // just after this still waits for the lock, then clears what is stored here.
        if (requestCounter.load() == id)
        {
            levels = std::move (built);
            hasCrossings = crossings;
            ready.store (! levels.empty());
            // A sample that cannot be drawn counts as none, so snapToZeroCrossing returns
            // positions unchanged.
            if (levels.empty())
                sampleCount.store (0);
            stored = true;
        }
    }
    if (stored)
        sendChangeMessage();
}

void SamplePeakCache::copyLevel (int wantedBuckets, std::vector<PeakBucket>& out) const
{
    out.clear();
    const auto wanted = juce::jmax (wantedBuckets, 1);
    std::lock_guard<std::mutex> held (lock);
    const PeakLevel* best = nullptr;
    for (const auto& level : levels)
    {
        // For 700 wanted buckets, 512 is 188 away and 1024 is 324 away, so 512 is taken.
        const auto distance = std::abs (level.bucketCount - wanted);
        // Levels are stored coarse to fine, so on a tie the later (larger) one wins.
        if (best == nullptr || distance <= std::abs (best->bucketCount - wanted))
            best = &level;
    }
    if (best != nullptr)
        out = best->buckets;
}

std::int64_t SamplePeakCache::snapToZeroCrossing (std::int64_t position, int toleranceSamples) const
{
    if (sampleCount.load() <= 0)
        return position;
    std::lock_guard<std::mutex> held (lock);
    // Until the levels are built the crossing flag is not known, so the position is only clamped.
    if (sample == nullptr || ! ready.load())
        return juce::jlimit ((std::int64_t) 0, sampleCount.load() - 1, position);
    return findZeroCrossingNear (*sample, position, toleranceSamples, hasCrossings);
}

std::shared_ptr<const Sampling::SampleAsset> SamplePeakCache::getSample() const
{
    std::lock_guard<std::mutex> held (lock);
    return sample;
}
} // namespace OMBRIX::UI
