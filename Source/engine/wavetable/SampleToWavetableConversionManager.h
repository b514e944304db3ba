/*
    SampleToWavetableConversionManager: turns user samples into wavetables on
    the worker threads the process's instances share, one job at a time in
    submission order, whichever oscillator a job is for.

    A job converts (SampleToWavetableConverter), writes the cache files into
    the generated-wavetables folder (GeneratedWavetableCache) and builds the
    WavetableSet; nobody sees the set until the result is delivered. Each
    result reaches the owner (the processor) on the message thread through
    an asynchronous call that carries the manager's shared alive flag; the
    destructor clears that flag before it stops the jobs, so a result
    still queued when the manager goes is dropped.

    Only the newest job of each oscillator may deliver: submitting or
    cancelling moves the oscillator's latest job id on, and every older job
    then reads as cancelled at its next poll (or at once, if it has not
    started). The queue has its own lock, held only to push and pop; the job
    counter and the latest ids are atomic because the converter's cancel
    token reads them on the worker while the message thread writes them.
*/
#pragma once

#include "engine/samples/SampleAsset.h"
#include "engine/wavetable/GeneratedWavetableMetadata.h"
#include "engine/wavetable/SampleConversionRecords.h"
#include "platform/AsyncResultChannel.h"
#include "platform/SharedWorkers.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace OMBRIX::Wavetable
{
class WavetableSet;
}

namespace OMBRIX::Wavetable
{
/** One queued conversion request. */
struct SampleToWavetableJob
{
    std::int32_t oscillator = 0; ///< 1 or 2
    std::uint64_t jobId = 0;
    std::shared_ptr<const OMBRIX::Sampling::SampleAsset> sample; ///< may be null
    OMBRIX::Conversion::ConversionOptions options;
};

/** What one job hands back to the message thread. */
struct SampleToWTJobResult
{
    std::int32_t oscillator = 0; ///< 1 or 2
    std::uint64_t jobId = 0;
    std::int32_t status = OMBRIX::Conversion::InternalError; ///< a ConversionStatus
    juce::String message;
    OMBRIX::Conversion::ConversionMetadata conversion;      ///< what the converter described
    GeneratedWavetableMetadata generated;                   ///< what the cache writer stored
    juce::String cacheFilePath;                             ///< full path of the cache WAV
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table; ///< the built table; set only on success
};

class SampleToWavetableConversionManager
{
public:
    using ResultCallback = std::function<void (const SampleToWTJobResult&)>;

    /** Creates the manager for the cache root and starts its thread; onResult runs through the delivery
        (the message thread's in the plug-in), which must outlive it. */
    SampleToWavetableConversionManager (const juce::File& generatedWavetablesFolder, OMBRIX::Platform::ResultDelivery& delivery,
                                        ResultCallback onResult);
    ~SampleToWavetableConversionManager();

    /** Queues a job and returns its id (ids start at 1); 0, queuing nothing, for an oscillator other than
        1 or 2. Every older job of the oscillator is cancelled from now on. Message thread. */
    std::uint64_t submit (int oscillator, std::shared_ptr<const OMBRIX::Sampling::SampleAsset> sample,
                          const OMBRIX::Conversion::ConversionOptions& options);

    /** Cancels every queued or running job of oscillator 1 or 2 (others: nothing). Message thread. */
    void cancel (int oscillator);

    /** The id of the only job of oscillator 1 or 2 that may still deliver; 0 for other numbers. */
    std::uint64_t getLatestJobId (int oscillator) const noexcept;

    /** Converts, caches and builds one job; the worker's body, callable directly by tests. */
    SampleToWTJobResult runJob (const SampleToWavetableJob& job) const;

    /** Time a running job is given to finish at destruction, in milliseconds. */
    static constexpr int kStopTimeoutMs = 5000;

private:
    class CancelToken;

    void convertNext();
    bool isJobCancelled (int oscillator, std::uint64_t jobId) const noexcept;
    void postResult (SampleToWTJobResult result) { results.post (std::move (result)); }

    const juce::File cacheRoot;
    OMBRIX::AsyncResultChannel<SampleToWTJobResult> results;
    juce::CriticalSection queueLock;
    std::deque<SampleToWavetableJob> queue;
    std::atomic<bool> shuttingDown { false };
    std::atomic<std::uint64_t> jobCounter { 0 };
    std::array<std::atomic<std::uint64_t>, 3> latestJobId {}; ///< indexed by oscillator 1 and 2
    OMBRIX::SharedWorkers conversions { 1 };                  // one job at a time, oldest first

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleToWavetableConversionManager)
};
} // namespace OMBRIX::Wavetable
