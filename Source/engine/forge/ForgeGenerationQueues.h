/*
    ForgeGenerationQueues: the Forge render requests waiting for the Forge
    generator thread and the finished renders waiting for the processor's
    timer, with the counters that keep them in order.

    A newer request for an oscillator supersedes older ones: queuing it
    removes every waiting request and every unapplied result whose target
    overlaps it, so at most one request per oscillator waits (a request for
    both replaces both). A request already being rendered is not cancelled;
    its result is applied first and then overwritten by the newer one.

    Staleness is told by the Forge epoch, not by locks: every request carries
    the epoch it was made in, a restart raises the epoch and empties both
    queues, and a request or result of an older epoch is dropped wherever it
    is next looked at (before rendering, before every frame, after rendering,
    before applying). While a restart runs, no request is queued.

    Threads: the message thread queues requests, takes results and restarts;
    the generator thread takes requests and adds results. The queue lock is
    held only to push, pop or remove entries, never while rendering or
    installing, and never together with the oscillator-table lock. The
    counters are atomics, read without the lock.

    The same lock guards the mutation queues the generator thread serves
    when no Forge render waits: the Mutate actions (a newer one for an
    oscillator replaces the waiting one) and the DNA Flux jobs (at most one
    waiting per oscillator), each with its finished results. The Forge
    epoch does not touch them: a Forge restart is not a change of a DNA
    Flux or Mutate request.
*/
#pragma once

#include "engine/forge/ForgeGenerationResult.h"
#include "engine/forge/MutationJobs.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <deque>
#include <optional>

namespace OMBRIX::Forge
{
class ForgeGenerationQueues
{
public:
    ForgeGenerationQueues() = default;

    /** Queues a render of the snapshot for the target, superseding overlapping requests and results;
        returns the request id (counting from 1), or 0 when target is 0 or a restart is running.
        Message thread. */
    int queueRequest (const OMBRIX::Forge::ForgeSnapshot& snapshot, int target);

    /** Removes and returns the oldest waiting request; generator thread. */
    std::optional<OMBRIX::Forge::ForgeGenerationResult> takeNextRequest();

    /** Appends a finished render; generator thread. */
    void addResult (OMBRIX::Forge::ForgeGenerationResult&& result);

    /** The request taken last is no longer being rendered, whether it gave a result or not; generator thread. */
    void endRendering();

    /** Where a request is on its way to the timer. */
    enum class RequestProgress
    {
        none,      ///< not in the queues: never queued, superseded, dropped by a restart, lost, or already taken by the timer
        waiting,   ///< waiting for the generator thread
        rendering, ///< being rendered in the current epoch
        finished   ///< rendered, waiting for the timer
    };

    /** Where the request with this id is now; any thread. */
    RequestProgress progressOf (int requestId) const;

    /** Removes and returns the oldest finished render; message thread (the processor's timer). */
    std::optional<OMBRIX::Forge::ForgeGenerationResult> takeNextResult();

    /** Requests waiting for the generator thread. */
    size_t numWaitingRequests() const;

    /** Finished renders waiting for the timer. */
    size_t numWaitingResults() const;

    /** The current Forge epoch (1 at construction); any thread. */
    int getEpoch() const noexcept { return forgeEpoch.load(); }

    /** True while a restart is running; any thread. */
    bool isRestarting() const noexcept { return forgeRestartGuard.load(); }

    /** Starts a restart: sets the restart guard, raises the epoch and empties both queues. False,
        changing nothing, when a restart is already running. */
    bool beginRestart();

    /** Ends the restart that beginRestart started. */
    void endRestart() noexcept { forgeRestartGuard.store (false); }

    //==============================================================================
    // DNA Flux jobs
    /** Replaces every waiting DNA Flux job of the job's oscillator by this one; message thread. */
    void queueDnaFluxJob (DnaFluxJob job);

    /** Removes and returns the oldest waiting DNA Flux job, which counts as running until its result is
        added; generator thread. */
    std::optional<DnaFluxJob> takeNextDnaFluxJob();

    /** Appends a built DNA Flux job (its result empty when the mutation failed); generator thread. */
    void addDnaFluxResult (DnaFluxJob&& job);

    /** Removes and returns the oldest built DNA Flux job; message thread (the processor's timer). */
    std::optional<DnaFluxJob> takeNextDnaFluxResult();

    /** Drops the oscillator's waiting jobs and unapplied results; a running job is not stopped. */
    void dropDnaFluxJobs (int oscillator);

    /** True when a job of the oscillator with this request waits, runs, or waits to be applied. */
    bool isDnaFluxRequestInFlight (int oscillator, const DnaFluxRequest& request) const;

    /** DNA Flux jobs waiting for the generator thread. */
    size_t numWaitingDnaFluxJobs() const;

    /** Built DNA Flux jobs waiting for the timer. */
    size_t numWaitingDnaFluxResults() const;

    //==============================================================================
    // Mutate actions
    /** Replaces the waiting Mutate job of the job's oscillator by this one; message thread. */
    void queueMutateJob (MutateJob job);

    /** Removes and returns the oldest waiting Mutate job; generator thread. */
    std::optional<MutateJob> takeNextMutateJob();

    /** Appends a finished Mutate job; generator thread. */
    void addMutateResult (MutateJob&& job);

    /** Removes and returns the oldest finished Mutate job; message thread (the processor's timer). */
    std::optional<MutateJob> takeNextMutateResult();

private:
    mutable juce::CriticalSection forgeQueueLock;
    std::deque<OMBRIX::Forge::ForgeGenerationResult> forgeJobs;
    std::deque<OMBRIX::Forge::ForgeGenerationResult> forgeResults;
    int renderingRequestId = 0; ///< the request the generator thread took last, until it ends its render
    int renderingEpoch = 0;     ///< that request's epoch
    std::atomic<int> forgeRequestCounter { 0 };
    std::atomic<int> forgeEpoch { 1 };
    std::atomic<bool> forgeRestartGuard { false };
    std::deque<DnaFluxJob> dnaFluxJobs;
    std::deque<DnaFluxJob> dnaFluxResults;
    std::optional<DnaFluxJob> runningDnaFluxJob; ///< the job's record without its source, while it is built
    std::deque<MutateJob> mutateJobs;
    std::deque<MutateJob> mutateResults;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeGenerationQueues)
};
} // namespace OMBRIX::Forge
