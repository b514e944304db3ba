/*
 * Queues conversion jobs on the caller's thread and runs them on a worker. submit stamps a job
 * with a new id, records it as its oscillator's latest and schedules one convertNext call, which
 * pops the oldest job, runs it and posts the result. Cancelling removes nothing from the queue: it
 * only moves the latest id on, and a job finds out by comparing its own id. Ids come from one
 * counter shared by the oscillators, so no two jobs have the same one.
 */
#include "engine/wavetable/SampleToWavetableConversionManager.h"
#include "engine/OscillatorNumbering.h"

#include "engine/wavetable/GeneratedWavetableCache.h"
#include "engine/wavetable/SampleToWavetableConverter.h"
#include "engine/wavetable/WavetableSet.h"

namespace OMBRIX::Wavetable
{
namespace
{

const char* const kCancelledMessage = "Conversion cancelled.";

// Progress shows only through the processor's status, so the steps go nowhere.
class SilentProgressSink : public OMBRIX::Conversion::IProgressSink
{
public:
    void report (float, const juce::String&) override {}
};
} // namespace

// A job counts as cancelled once a newer job or a cancel of its oscillator moved the latest id on, or the
// manager is shutting down.
class SampleToWavetableConversionManager::CancelToken : public OMBRIX::Conversion::ICancelToken
{
public:
    CancelToken (const SampleToWavetableConversionManager& managerToAsk, int oscillatorOfJob, std::uint64_t idOfJob)
        : manager (managerToAsk), oscillator (oscillatorOfJob), jobId (idOfJob)
    {
    }

    bool isCancelled() const override { return manager.isJobCancelled (oscillator, jobId); }

private:
    // Held by reference: the token lives on runJob's stack and must not outlast the manager.
    const SampleToWavetableConversionManager& manager;
    const int oscillator;
    const std::uint64_t jobId;
};

//==============================================================================
SampleToWavetableConversionManager::SampleToWavetableConversionManager (const juce::File& generatedWavetablesFolder,
                                                                        OMBRIX::Platform::ResultDelivery& delivery,
                                                                        ResultCallback onResult)
    : cacheRoot (generatedWavetablesFolder),
      results (delivery, std::move (onResult))
{
}

SampleToWavetableConversionManager::~SampleToWavetableConversionManager()
{
    // The order matters. The flag makes a running job read as cancelled at its next poll, closing
    // the channel stops deliveries to the owner, and only then does the destructor wait for the
    // worker. Jobs that never started are dropped last, releasing their samples.
    shuttingDown.store (true);
    results.close();
    conversions.stop (kStopTimeoutMs);

    const juce::ScopedLock sl (queueLock);
    queue.clear();
}

std::uint64_t SampleToWavetableConversionManager::submit (int oscillator,
                                                          std::shared_ptr<const OMBRIX::Sampling::SampleAsset> sample,
                                                          const OMBRIX::Conversion::ConversionOptions& options)
{
    if (! isMainOscillator (oscillator))
        return 0;

    const auto id = ++jobCounter;
    // Stored before the job is queued. If the push came first, a worker could pop the job while
    // the older id was still the latest and treat it as cancelled.
    latestJobId[(size_t) oscillator].store (id);

    {
        const juce::ScopedLock sl (queueLock);
        queue.push_back ({ oscillator, id, std::move (sample), options });
    }

    // One call is scheduled for each job pushed, after the queue lock is released. A call takes
    // whatever job is oldest, not necessarily the one just pushed.
    conversions.addJob ([this]
                        { convertNext(); });
    return id;
}

void SampleToWavetableConversionManager::cancel (int oscillator)
{
    if (! isMainOscillator (oscillator))
        return;

    // No job carries the new id, so every queued or running job of the oscillator is now stale.
    latestJobId[(size_t) oscillator].store (++jobCounter);
}

std::uint64_t SampleToWavetableConversionManager::getLatestJobId (int oscillator) const noexcept
{
    return isMainOscillator (oscillator) ? latestJobId[(size_t) oscillator].load() : 0;
}

bool SampleToWavetableConversionManager::isJobCancelled (int oscillator, std::uint64_t jobId) const noexcept
{
    // The oscillator check must come before the array read, since it guards the index. If
    // oscillator 1 has job 3 and submits job 4, job 3 is now cancelled, while job 2 of oscillator
    // 2 still runs.
    return shuttingDown.load() || ! isMainOscillator (oscillator) || latestJobId[(size_t) oscillator].load() != jobId;
}

void SampleToWavetableConversionManager::convertNext()
{
    SampleToWavetableJob job;
    {
        // The lock covers only the pop, so submit is not held up while a conversion runs.
        const juce::ScopedLock sl (queueLock);

        if (queue.empty())
            return;

        job = std::move (queue.front());
        queue.pop_front();
    }

    // A job that was popped posts its result whatever the status, including cancelled and failed
    // ones.
    postResult (runJob (job));
}

SampleToWTJobResult SampleToWavetableConversionManager::runJob (const SampleToWavetableJob& job) const
{
    SampleToWTJobResult result;
    result.oscillator = job.oscillator;
    result.jobId = job.jobId;

    // Tested before the sample, so a stale job without one reports Cancelled rather than asking
    // the user to load a sample.
    if (isJobCancelled (job.oscillator, job.jobId))
    {
        result.status = OMBRIX::Conversion::Cancelled;
        result.message = kCancelledMessage;
        return result;
    }

    if (job.sample == nullptr)
    {
        result.status = OMBRIX::Conversion::NoSample;
        result.message = "Load a sample first.";
        return result;
    }

    const CancelToken token (*this, job.oscillator, job.jobId);
    SilentProgressSink progress;
    const auto conversion = OMBRIX::Conversion::convertSampleToWavetable (*job.sample, job.options, &token, &progress);
    // Copied before the status test, so a failed conversion still hands back the converter's own
    // code and message, with a null table.
    result.status = conversion.status;
    result.message = conversion.message;
    result.conversion = conversion.metadata;

    if (conversion.status != OMBRIX::Conversion::Success)
        return result;

    // A cancel may arrive after the converter's last poll; asking again here keeps a stale job
    // from writing cache files.
    if (token.isCancelled())
    {
        result.status = OMBRIX::Conversion::Cancelled;
        result.message = kCancelledMessage;
        return result;
    }

    // Caching comes before building because the table takes its name from the cached metadata and
    // its source path from the cache file.
    const auto cached = cacheGeneratedWavetable (cacheRoot, *job.sample, conversion);

    if (! cached.success)
    {
        result.status = OMBRIX::Conversion::InternalError;
        result.message = cached.error.isNotEmpty() ? cached.error : juce::String ("Could not save generated wavetable.");
        return result;
    }

    auto table = std::make_shared<WavetableSet>();

    if (! table->assignFrames (conversion.frames, cached.metadata.displayName.toStdString()))
    {
        result.status = OMBRIX::Conversion::InternalError;
        result.message = "Could not build generated WavetableSet.";
        return result;
    }

    table->sourcePath = cached.cacheFile.getFullPathName();
    result.status = OMBRIX::Conversion::Success;
    result.message = conversion.message;
    result.generated = cached.metadata;
    result.cacheFilePath = cached.cacheFile.getFullPathName();
    // The table is attached only after every step has succeeded, so a non-null table means a
    // complete result.
    result.table = std::move (table);
    return result;
}
} // namespace OMBRIX::Wavetable
