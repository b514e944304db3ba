/*
    SamplePeakCache: the peak levels of one oscillator's sample, built off the
    message thread, for the bay's views to draw from and its markers to snap
    with.

    A request takes over the shared sample, empties what was stored and
    queues a build on the process's shared workers; a newer request replaces
    a queued one, and a running build of an older one stops at its next exit
    check and is dropped, so only the newest request's levels are ever
    stored. The views hear of each change through the broadcaster (an
    empty cache after a request, the levels once built). Zero crossings are
    found by scanning the stored sample around a position, so noise never
    makes a list as long as the sample.

    The cache holds the sample of its newest request, no older one: a
    request for nothing (a cleared oscillator) lets the audio go.
    Destruction drops a queued build and waits at most kStopTimeoutMs for a
    running one. Requests and reads run on the message thread; builds on a
    worker. The audio thread never meets it.
*/
#pragma once

#include "platform/SharedWorkers.h"
#include "ui/sampleeditor/SamplePeakLevels.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace OMBRIX::UI
{
class SamplePeakCache : public juce::ChangeBroadcaster
{
public:
    static constexpr int kStopTimeoutMs = 2000;

    SamplePeakCache();
    ~SamplePeakCache() override;

    /** Builds the sample's levels (null: none), replacing whatever was stored or pending. */
    void requestPeaks (std::shared_ptr<const Sampling::SampleAsset> sample);

    /** Copies the stored level nearest max(wanted, 1) buckets (on a tie the larger); empty while none. */
    void copyLevel (int wantedBuckets, std::vector<PeakBucket>& out) const;

    /** The nearest zero crossing within tolerance samples of position, else the position clamped into
        the sample; the position unchanged while no sample is stored. */
    std::int64_t snapToZeroCrossing (std::int64_t position, int toleranceSamples) const;

    /** True while levels are stored. */
    bool isReady() const noexcept { return ready.load(); }

    /** The requested sample's length in samples, 0 for none. */
    std::int64_t getSampleCount() const noexcept { return sampleCount.load(); }

    /** The sample of the newest request, as the cache holds it. */
    std::shared_ptr<const Sampling::SampleAsset> getSample() const;

private:
    void build (std::int64_t id);

    mutable std::mutex lock;
    std::shared_ptr<const Sampling::SampleAsset> sample;
    std::vector<PeakLevel> levels;
    bool hasCrossings = false;

    std::atomic<std::int64_t> requestCounter { 0 };
    std::atomic<std::int64_t> sampleCount { 0 };
    std::atomic<bool> ready { false };
    std::atomic<bool> stopping { false };
    SharedWorkers workers { 1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SamplePeakCache)
};
} // namespace OMBRIX::UI
