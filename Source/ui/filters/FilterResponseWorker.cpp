/*
 * Moves response measurements off the message thread: pushRequest() queues a request and
 * performWork() answers the newest one.
 */
#include "ui/filters/FilterResponseWorker.h"

namespace OMBRIX::UI
{
FilterResponseWorker::FilterResponseWorker()
    : OMBRIX::WorkerThread ("OMBRIX Filter Core Response")
{
    startThread (juce::Thread::Priority::low);
}

FilterResponseWorker::~FilterResponseWorker()
{
    stopWorker (kStopTimeoutMs);
}

bool FilterResponseWorker::pushRequest (const FilterResponseRequest& newRequest) noexcept
{
    if (! requests.push (newRequest))
        return false;

    // Wakes only after the push, so the woken thread finds the request already in the ring.
    wake();
    return true;
}

bool FilterResponseWorker::performWork()
{
    if (! requests.popNewest (request))
        return false;

    computer.compute (request, result);
    results.push (result);
    // Counts the computation even if a full ring refused its result.
    numComputed.fetch_add (1);
    return requests.hasPending();
}
} // namespace OMBRIX::UI
