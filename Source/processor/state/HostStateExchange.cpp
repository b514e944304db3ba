#include "processor/state/HostStateExchange.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>

namespace ombrix
{
struct HostStateExchange::Shared
{
    Handlers handlers;
    int timeoutMs = kHostWaitTimeoutMs;
    Timing timing;

    double nowMs() const { return timing.clockMs != nullptr ? timing.clockMs() : juce::Time::getMillisecondCounterHiRes(); }

    std::mutex mutex;
    bool open = true;
    juce::MemoryBlock kept;                                ///< the last state serialised on the message thread
    std::function<void (juce::MemoryBlock&)> pendingWrite; ///< writes kept from a copy of the state, until run
    juce::MemoryBlock latestBlob;                          ///< the newest blob a host thread gave, until a save follows it
    std::uint64_t latestGeneration = 0;
    std::uint64_t appliedGeneration = 0;
    bool saveOutstanding = false;    ///< a posted save has not finished yet
    bool restoreOutstanding = false; ///< a posted restore has not finished yet
    double nextPostMs = 0.0;         ///< no host call is posted before this, so the message thread gets its turn
    std::atomic<int> overdueCalls { 0 };
};

namespace
{
// With the mutex held: the kept snapshot, its blob written first if it was kept pending.
const juce::MemoryBlock& keptSnapshot (HostStateExchange::Shared& s)
{
    if (s.pendingWrite != nullptr)
    {
        s.pendingWrite (s.kept);
        s.pendingWrite = nullptr;
    }

    return s.kept;
}

// With the mutex held: a snapshot taken after the host's newest blob was applied describes the sound
// better than that blob.
void forgetAppliedBlob (HostStateExchange::Shared& s)
{
    if (s.appliedGeneration == s.latestGeneration)
        s.latestBlob.reset();
}

// One posted call: the waiter and the call agree whether it ran in time.
struct PostedCall
{
    enum State
    {
        waiting,
        done,
        abandoned
    };

    std::atomic<int> state { waiting };
    juce::WaitableEvent finished { true };
};

// Restores the newest blob a host thread gave, unless it has been applied already.
void applyNewestBlob (HostStateExchange::Shared& s)
{
    juce::MemoryBlock blob;
    std::uint64_t generation = 0;

    {
        const std::lock_guard<std::mutex> lock (s.mutex);

        if (s.latestGeneration == s.appliedGeneration)
            return;

        blob = s.latestBlob;
        generation = s.latestGeneration;
    }

    s.handlers.restore (blob);

    const std::lock_guard<std::mutex> lock (s.mutex);
    s.appliedGeneration = juce::jmax (s.appliedGeneration, generation);
}

// The newest blob, unless a posted restore that will take it is still outstanding.
void applyQueuedBlob (HostStateExchange::Shared& s)
{
    {
        const std::lock_guard<std::mutex> lock (s.mutex);

        if (! s.open || s.restoreOutstanding)
            return;
    }

    applyNewestBlob (s);
}

using OutstandingFlag = bool HostStateExchange::Shared::*;

// Saves and restores posted back to back by several host threads would still keep a message queued at
// every moment, so after each posted call the host threads wait as long as it took before they post
// again: the queue empties between them and the message thread gets back to its own work. A host
// thread whose turn comes after giveUpAt posts nothing and returns false.
bool takeTurnToPost (HostStateExchange::Shared& s, OutstandingFlag outstanding, double giveUpAt)
{
    for (;;)
    {
        double waitMs = 0.0;

        {
            const std::lock_guard<std::mutex> lock (s.mutex);

            if (s.*outstanding)
                return false;

            const auto now = s.nowMs();

            if (now >= s.nextPostMs)
            {
                s.*outstanding = true;
                return true;
            }

            if (s.nextPostMs > giveUpAt)
                return false;

            waitMs = s.nextPostMs - now;
        }

        juce::Thread::sleep (juce::jmax (1, (int) std::ceil (waitMs)));
    }
}

// Posts work to the message thread and waits for it unless the message thread is known to be overdue.
// True when the work ran before the return. At most one call of each kind is posted at a time: a host
// thread that calls faster than the message thread answers would otherwise fill the message queue, and
// JUCE's message loop runs everything queued before it returns, so the message thread would never get
// back to anything else. A call made while one is outstanding posts nothing and returns false.
bool postAndWait (const std::shared_ptr<HostStateExchange::Shared>& shared, OutstandingFlag outstanding,
                  std::function<void()> work)
{
    const auto giveUpAt = shared->nowMs() + shared->timeoutMs;

    if (! takeTurnToPost (*shared, outstanding, giveUpAt))
        return false;

    auto call = std::make_shared<PostedCall>();

    const auto posted = juce::MessageManager::callAsync ([shared, call, outstanding, task = std::move (work)]
                                                         {
                                                             {
                                                                 const std::lock_guard<std::mutex> lock (shared->mutex);
                                                                 if (! shared->open)
                                                                     return;
                                                             }

                                                             const auto started = shared->nowMs();
                                                             task();
                                                             const auto finished = shared->nowMs();

                                                             {
                                                                 const std::lock_guard<std::mutex> lock (shared->mutex);
                                                                 shared.get()->*outstanding = false;
                                                                 shared->nextPostMs = juce::jmax (shared->nextPostMs, finished + (finished - started));
                                                             }

                                                             if (call->state.exchange (PostedCall::done) == PostedCall::abandoned)
                                                                 shared->overdueCalls.fetch_sub (1);

                                                             call->finished.signal(); });

    if (! posted)
    {
        const std::lock_guard<std::mutex> lock (shared->mutex);
        shared.get()->*outstanding = false;
        return false;
    }

    if (shared->overdueCalls.load() > 0)
    {
        auto expected = (int) PostedCall::waiting;
        if (call->state.compare_exchange_strong (expected, PostedCall::abandoned))
            shared->overdueCalls.fetch_add (1);
        return expected == PostedCall::done;
    }

    const auto leftMs = juce::jmax (1, (int) (giveUpAt - shared->nowMs()));

    if (OMBRIX::Platform::waitForEvent (call->finished, leftMs, shared->timing.waitForCall))
        return true;

    auto expected = (int) PostedCall::waiting;

    if (call->state.compare_exchange_strong (expected, PostedCall::abandoned))
    {
        shared->overdueCalls.fetch_add (1);
        return false;
    }

    // It finished between the time-out and now.
    return true;
}
} // namespace

HostStateExchange::HostStateExchange (Handlers handlers, int hostWaitTimeoutMs, Timing timing)
    : shared (std::make_shared<Shared>())
{
    shared->handlers = std::move (handlers);
    shared->timeoutMs = hostWaitTimeoutMs;
    shared->timing = std::move (timing);
}

HostStateExchange::~HostStateExchange()
{
    const std::lock_guard<std::mutex> lock (shared->mutex);
    shared->open = false;
}

bool HostStateExchange::isMessageThreadOverdue() const
{
    return shared->overdueCalls.load() > 0;
}

void HostStateExchange::saveFromHostThread (juce::MemoryBlock& destination)
{
    auto answer = std::make_shared<juce::MemoryBlock>();

    // A blob the host gave before this save is restored first, so the save describes it.
    const auto answered = postAndWait (shared, &Shared::saveOutstanding, [s = shared, answer]
                                       {
                                           applyQueuedBlob (*s);
                                           s->handlers.save (*answer); });

    if (answered)
    {
        destination = *answer;
        return;
    }

    const std::lock_guard<std::mutex> lock (shared->mutex);
    destination = shared->latestBlob.isEmpty() ? keptSnapshot (*shared) : shared->latestBlob;
}

void HostStateExchange::restoreFromHostThread (const void* data, size_t size)
{
    {
        const std::lock_guard<std::mutex> lock (shared->mutex);
        shared->latestBlob.replaceAll (data, size);
        ++shared->latestGeneration;
    }

    // The posted call takes the newest blob when it runs; a blob given while one is outstanding is taken
    // by that call, or, when it came too late for it, by applyQueuedRestore.
    postAndWait (shared, &Shared::restoreOutstanding, [s = shared]
                 { applyNewestBlob (*s); });
}

void HostStateExchange::applyQueuedRestore()
{
    applyQueuedBlob (*shared);
}

void HostStateExchange::supersedeQueuedRestore()
{
    const std::lock_guard<std::mutex> lock (shared->mutex);
    shared->appliedGeneration = shared->latestGeneration;
    shared->latestBlob.reset();
}

void HostStateExchange::keepSnapshot (const juce::MemoryBlock& blob)
{
    // A pending copy this replaces goes after the lock is released (declared before it).
    std::function<void (juce::MemoryBlock&)> replaced;
    const std::lock_guard<std::mutex> lock (shared->mutex);
    shared->kept = blob;
    replaced = std::exchange (shared->pendingWrite, nullptr);
    forgetAppliedBlob (*shared);
}

void HostStateExchange::keepPendingSnapshot (std::function<void (juce::MemoryBlock&)> writeBlob)
{
    std::function<void (juce::MemoryBlock&)> replaced;
    const std::lock_guard<std::mutex> lock (shared->mutex);
    shared->kept.reset();
    replaced = std::exchange (shared->pendingWrite, std::move (writeBlob));
    forgetAppliedBlob (*shared);
}

void HostStateExchange::writePendingSnapshot()
{
    const std::lock_guard<std::mutex> lock (shared->mutex);
    keptSnapshot (*shared);
}
} // namespace ombrix
