/*
 * Passes Forge renders, DNA Flux jobs and Mutate jobs between the thread that asks for them and
 * the one that computes them. A job is pushed to a waiting queue, taken from its front, computed
 * outside this class and handed back through a result queue. One lock guards all six queues and
 * the records of what is running, so a lookup sees them in a consistent state. Entries that get
 * replaced are moved into local containers declared outside the locked scope, so their memory is
 * freed without holding up the other thread.
 */
#include "engine/forge/ForgeGenerationQueues.h"

#include "engine/wavetable/WavetableSet.h"
#include "platform/ResultArrivals.h"

#include <algorithm>

namespace OMBRIX::Forge
{
namespace
{
// Moves the entries whose target overlaps the given one into removed, keeping the order of the rest.
void removeOverlapping (std::deque<ForgeGenerationResult>& queue, int target, std::deque<ForgeGenerationResult>& removed)
{
    // Rebuilding the queue and swapping it in avoids erasing from the middle of a deque. The
    // caller must hold the lock.
    std::deque<ForgeGenerationResult> kept;

    for (auto& entry : queue)
        (forgeTargetsOverlap (entry.target, target) ? removed : kept).push_back (std::move (entry));

    queue.swap (kept);
}

// The caller must hold the lock. The entry is moved out before the pop destroys its slot.
template <typename Entry>
std::optional<Entry> popFront (std::deque<Entry>& queue)
{
    if (queue.empty())
        return std::nullopt;

    auto entry = std::move (queue.front());
    queue.pop_front();
    return entry;
}
} // namespace

// The returned id can later be passed to progressOf. The stored epoch lets a consumer recognise
// the request as stale after a restart.
int ForgeGenerationQueues::queueRequest (const ForgeSnapshot& snapshot, int target)
{
    if (target == 0 || forgeRestartGuard.load())
        return 0;

    ForgeGenerationResult request;
    request.snapshot = snapshot;
    request.target = target;
    request.requestId = ++forgeRequestCounter;
    request.epoch = forgeEpoch.load();
    // Copied now because the request is moved into the queue before the return.
    const auto requestId = request.requestId;

    // What the removal drops is freed after the lock is released.
    std::deque<ForgeGenerationResult> superseded;

    {
        const juce::ScopedLock sl (forgeQueueLock);

        removeOverlapping (forgeJobs, target, superseded);
        // Unapplied results for the target go too, so an older render is not installed while the
        // newer one is pending.
        removeOverlapping (forgeResults, target, superseded);

        forgeJobs.push_back (std::move (request));
    }

    return requestId;
}

// The pop and the record of what is being rendered share one lock, so progressOf finds no gap
// between waiting and rendering. endRendering must follow once the render is over.
std::optional<ForgeGenerationResult> ForgeGenerationQueues::takeNextRequest()
{
    const juce::ScopedLock sl (forgeQueueLock);
    auto request = popFront (forgeJobs);

    if (request.has_value())
    {
        renderingRequestId = request->requestId;
        renderingEpoch = request->epoch;
    }

    return request;
}

void ForgeGenerationQueues::endRendering()
{
    const juce::ScopedLock sl (forgeQueueLock);
    // Id 0 means that nothing is being rendered; the epoch can stay, since progressOf rejects ids
    // of 0 or less before comparing.
    renderingRequestId = 0;
}

ForgeGenerationQueues::RequestProgress ForgeGenerationQueues::progressOf (int requestId) const
{
    if (requestId <= 0)
        return RequestProgress::none;

    const auto matches = [requestId] (const ForgeGenerationResult& entry)
    { return entry.requestId == requestId; };
    const juce::ScopedLock sl (forgeQueueLock);

    // Results are checked first: between addResult and endRendering a request is both in the
    // result queue and recorded as rendering, and it should count as finished.
    if (std::any_of (forgeResults.begin(), forgeResults.end(), matches))
        return RequestProgress::finished;

    if (std::any_of (forgeJobs.begin(), forgeJobs.end(), matches))
        return RequestProgress::waiting;

    // A render of an older epoch is only waiting to notice that it is stale.
    if (renderingRequestId == requestId && renderingEpoch == forgeEpoch.load())
        return RequestProgress::rendering;

    return RequestProgress::none;
}

void ForgeGenerationQueues::addResult (ForgeGenerationResult&& result)
{
    {
        const juce::ScopedLock sl (forgeQueueLock);
        forgeResults.push_back (std::move (result));
    }
    // Signalled after the push and outside the lock, so whoever reacts finds the result in the
    // queue and the lock not held by this call.
    Platform::noteResultArrival();
}

std::optional<ForgeGenerationResult> ForgeGenerationQueues::takeNextResult()
{
    const juce::ScopedLock sl (forgeQueueLock);
    return popFront (forgeResults);
}

size_t ForgeGenerationQueues::numWaitingRequests() const
{
    const juce::ScopedLock sl (forgeQueueLock);
    return forgeJobs.size();
}

size_t ForgeGenerationQueues::numWaitingResults() const
{
    const juce::ScopedLock sl (forgeQueueLock);
    return forgeResults.size();
}

// The exchange makes testing and setting the guard one step, so of two callers just one proceeds.
// The guard stays set until endRestart, and queueRequest returns 0 in the meantime.
bool ForgeGenerationQueues::beginRestart()
{
    if (forgeRestartGuard.exchange (true))
        return false;

    // A render in progress is not stopped and may add its result after the queues are emptied.
    // That result still carries the old epoch, which tells it apart.
    ++forgeEpoch;
    std::deque<ForgeGenerationResult> jobs, results;

    {
        const juce::ScopedLock sl (forgeQueueLock);
        jobs.swap (forgeJobs);
        results.swap (forgeResults);
    }

    return true;
}

//==============================================================================
void ForgeGenerationQueues::queueDnaFluxJob (DnaFluxJob job)
{
    std::deque<DnaFluxJob> superseded;

    {
        const juce::ScopedLock sl (forgeQueueLock);

        // Moving the entries out leaves emptied ones behind in the queue, so the drop call below
        // has to follow.
        for (auto& waiting : dnaFluxJobs)
            if (waiting.oscillator == job.oscillator)
                superseded.push_back (std::move (waiting));

        dropQueuedDnaFluxJobs (dnaFluxJobs, job.oscillator);
        dnaFluxJobs.push_back (std::move (job));
    }
}

std::optional<DnaFluxJob> ForgeGenerationQueues::takeNextDnaFluxJob()
{
    const juce::ScopedLock sl (forgeQueueLock);
    auto job = popFront (dnaFluxJobs);

    // Keeps the oscillator and the request for isDnaFluxRequestInFlight, without the tables. The
    // record lasts until addDnaFluxResult clears it or another job is taken.
    if (job.has_value())
        runningDnaFluxJob = DnaFluxJob { job->oscillator, job->request, {}, {} };

    return job;
}

void ForgeGenerationQueues::addDnaFluxResult (DnaFluxJob&& job)
{
    // The source is no longer needed and is released before the lock is taken.
    job.source.reset();
    const juce::ScopedLock sl (forgeQueueLock);
    dnaFluxResults.push_back (std::move (job));
    // Cleared under the same lock as the push, so the request does not briefly look as if it were
    // gone.
    runningDnaFluxJob.reset();
}

std::optional<DnaFluxJob> ForgeGenerationQueues::takeNextDnaFluxResult()
{
    const juce::ScopedLock sl (forgeQueueLock);
    return popFront (dnaFluxResults);
}

// A job being built is not affected, and its result still reaches the result queue after this
// call.
void ForgeGenerationQueues::dropDnaFluxJobs (int oscillator)
{
    // The dropped tables are freed here, after the lock is released.
    std::deque<DnaFluxJob> dropped;

    {
        const juce::ScopedLock sl (forgeQueueLock);

        for (auto* queue : { &dnaFluxJobs, &dnaFluxResults })
            for (auto& job : *queue)
                if (job.oscillator == oscillator)
                    dropped.push_back (std::move (job));

        dropQueuedDnaFluxJobs (dnaFluxJobs, oscillator);
        dropQueuedDnaFluxJobs (dnaFluxResults, oscillator);
    }
}

// Looks at the running, waiting and finished jobs under one lock, so a job moving from one stage
// to the next is not missed. Once the result has been taken, this returns false.
bool ForgeGenerationQueues::isDnaFluxRequestInFlight (int oscillator, const DnaFluxRequest& request) const
{
    const auto matches = [oscillator, &request] (const DnaFluxJob& job)
    { return job.oscillator == oscillator && isSameDnaFluxRequest (job.request, request); };

    const juce::ScopedLock sl (forgeQueueLock);

    if (runningDnaFluxJob.has_value() && matches (*runningDnaFluxJob))
        return true;

    return std::any_of (dnaFluxJobs.begin(), dnaFluxJobs.end(), matches)
           || std::any_of (dnaFluxResults.begin(), dnaFluxResults.end(), matches);
}

// The count can be out of date as soon as the lock is released, so a take may still come back
// empty.
size_t ForgeGenerationQueues::numWaitingDnaFluxJobs() const
{
    const juce::ScopedLock sl (forgeQueueLock);
    return dnaFluxJobs.size();
}

size_t ForgeGenerationQueues::numWaitingDnaFluxResults() const
{
    const juce::ScopedLock sl (forgeQueueLock);
    return dnaFluxResults.size();
}

//==============================================================================
void ForgeGenerationQueues::queueMutateJob (MutateJob job)
{
    std::deque<MutateJob> superseded;

    {
        const juce::ScopedLock sl (forgeQueueLock);
        std::deque<MutateJob> kept;

        for (auto& waiting : mutateJobs)
            (waiting.oscillator == job.oscillator ? superseded : kept).push_back (std::move (waiting));

        // The new job goes to the back instead of taking the old one's place: with jobs waiting
        // for oscillators 1 and 2, a new one for 1 leaves the order 2, 1.
        kept.push_back (std::move (job));
        mutateJobs.swap (kept);
    }
}

std::optional<MutateJob> ForgeGenerationQueues::takeNextMutateJob()
{
    const juce::ScopedLock sl (forgeQueueLock);
    return popFront (mutateJobs);
}

void ForgeGenerationQueues::addMutateResult (MutateJob&& job)
{
    // Releases the source outside the lock; the queued result travels without it.
    job.source.reset();
    {
        const juce::ScopedLock sl (forgeQueueLock);
        mutateResults.push_back (std::move (job));
    }
    Platform::noteResultArrival();
}

std::optional<MutateJob> ForgeGenerationQueues::takeNextMutateResult()
{
    const juce::ScopedLock sl (forgeQueueLock);
    return popFront (mutateResults);
}
} // namespace OMBRIX::Forge
