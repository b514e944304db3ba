#include "engine/forge/ForgeGenerationQueues.h"

#include "engine/wavetable/WavetableSet.h"

namespace OMBRIX::Forge
{
namespace
{
// Moves the entries whose target overlaps the given one into removed, keeping the order of the rest.
void removeOverlapping (std::deque<ForgeGenerationResult>& queue, int target, std::deque<ForgeGenerationResult>& removed)
{
    std::deque<ForgeGenerationResult> kept;

    for (auto& entry : queue)
        (forgeTargetsOverlap (entry.target, target) ? removed : kept).push_back (std::move (entry));

    queue.swap (kept);
}

std::optional<ForgeGenerationResult> popFront (std::deque<ForgeGenerationResult>& queue)
{
    if (queue.empty())
        return std::nullopt;

    auto entry = std::move (queue.front());
    queue.pop_front();
    return entry;
}
} // namespace

int ForgeGenerationQueues::queueRequest (const ForgeSnapshot& snapshot, int target)
{
    if (target == 0 || forgeRestartGuard.load())
        return 0;

    ForgeGenerationResult request;
    request.snapshot = snapshot;
    request.target = target;
    request.requestId = ++forgeRequestCounter;
    request.epoch = forgeEpoch.load();
    const auto requestId = request.requestId;

    // What the removal drops is freed after the lock is released.
    std::deque<ForgeGenerationResult> superseded;

    {
        const juce::ScopedLock sl (forgeQueueLock);

        removeOverlapping (forgeJobs, target, superseded);
        removeOverlapping (forgeResults, target, superseded);

        forgeJobs.push_back (std::move (request));
    }

    return requestId;
}

std::optional<ForgeGenerationResult> ForgeGenerationQueues::takeNextRequest()
{
    const juce::ScopedLock sl (forgeQueueLock);
    return popFront (forgeJobs);
}

void ForgeGenerationQueues::addResult (ForgeGenerationResult&& result)
{
    const juce::ScopedLock sl (forgeQueueLock);
    forgeResults.push_back (std::move (result));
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

bool ForgeGenerationQueues::beginRestart()
{
    if (forgeRestartGuard.exchange (true))
        return false;

    ++forgeEpoch;
    std::deque<ForgeGenerationResult> jobs, results;

    {
        const juce::ScopedLock sl (forgeQueueLock);
        jobs.swap (forgeJobs);
        results.swap (forgeResults);
    }

    return true;
}
} // namespace OMBRIX::Forge
