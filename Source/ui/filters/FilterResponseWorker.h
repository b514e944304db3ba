/*
    FilterResponseWorker: a thread, "OMBRIX Filter Core Response", that turns
    the filter graph's requests into measured responses. Requests and results
    travel through four-slot lock-free rings; the worker computes only the
    newest waiting request and drops the others unanswered, so a fast drag
    keeps it at most one computation behind. A full request ring refuses the
    push (the graph retries on its next tick); a full result ring drops the
    new result. The thread sleeps until a push wakes it and checks for its
    stop between rounds, so it always stops cooperatively.
*/
#pragma once

#include "platform/WorkerThreads.h"
#include "ui/filters/FilterResponseComputer.h"
#include "ui/filters/FilterResponseRing.h"

namespace OMBRIX::UI
{
class FilterResponseWorker : private OMBRIX::WorkerThread
{
public:
    static constexpr int kStopTimeoutMs = 1500;

    /** Builds everything and starts the thread at low priority. */
    FilterResponseWorker();
    ~FilterResponseWorker() override;

    /** Message thread: false (nothing written) when three requests already wait. */
    bool pushRequest (const FilterResponseRequest& request) noexcept;

    /** Message thread: takes every waiting result, leaving the newest in out; false (out untouched) when none. */
    bool popResults (FilterResponseResult& out) noexcept { return results.popNewest (out); }

    /** Message thread: drops every waiting result unread. */
    void discardResults() noexcept { results.discardPending(); }

    /** Requests computed since construction (the skipped ones are not counted). */
    int getNumComputed() const noexcept { return numComputed.load(); }

    using juce::Thread::getThreadName;
    using juce::Thread::isThreadRunning;

private:
    bool performWork() override;

    FilterResponseRing<FilterResponseRequest> requests;
    FilterResponseRing<FilterResponseResult> results;
    FilterResponseComputer computer;
    FilterResponseRequest request;
    FilterResponseResult result;
    std::atomic<int> numComputed { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterResponseWorker)
};
} // namespace OMBRIX::UI
