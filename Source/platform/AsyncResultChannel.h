/*
    AsyncResultChannel: hands results from a worker thread to the message
    thread.

    A worker posts each result as an asynchronous call. The call carries a
    shared alive flag; when the owning service is being destroyed it closes the
    channel, and any call that is still queued finds the flag cleared and drops
    its result, so nothing reaches an object that is already gone. A result
    that is delivered counts as an arrival (ResultArrivals), which wakes an
    editor at rest to show it.
*/
#pragma once

#include "platform/ResultArrivals.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

namespace OMBRIX
{
template <typename Result>
class AsyncResultChannel
{
public:
    using Callback = std::function<void (const Result&)>;

    /** Creates an open channel that delivers to the given callback on the message thread. */
    explicit AsyncResultChannel (Callback callbackToUse)
        : callback (std::make_shared<Callback> (std::move (callbackToUse)))
    {
    }

    ~AsyncResultChannel() { close(); }

    /** Queues a result for delivery on the message thread; any thread. */
    void post (Result result) const
    {
        if (! alive->load())
            return;

        Platform::postResult ([flag = alive, target = callback, r = std::move (result)]
                              {
                                  if (! flag->load() || ! *target)
                                      return false;
                                  (*target) (r);
                                  return true; });
    }

    /** Clears the alive flag: results posted earlier and not yet delivered are dropped. */
    void close() noexcept { alive->store (false); }

    /** True until close() was called. */
    bool isOpen() const noexcept { return alive->load(); }

private:
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);
    std::shared_ptr<Callback> callback;

    JUCE_DECLARE_NON_COPYABLE (AsyncResultChannel)
};
} // namespace OMBRIX
