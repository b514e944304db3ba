/*
    AsyncResultChannel: hands results from a worker thread to its owner's
    thread (the message thread in the plug-in) through a ResultDelivery.

    A worker posts each result as a task of the delivery. The task carries a
    shared alive flag; when the owning service is being destroyed it closes the
    channel, and any task that is still queued finds the flag cleared and drops
    its result, so nothing reaches an object that is already gone. A result
    that is delivered counts as an arrival (ResultArrivals), which wakes an
    editor at rest to show it.
*/
#pragma once

#include "platform/ResultArrivals.h"
#include "platform/ResultDelivery.h"

#include <juce_core/juce_core.h>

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

    /** Creates an open channel that delivers to the given callback through the delivery, which must
        outlive it. */
    AsyncResultChannel (Platform::ResultDelivery& deliveryToUse, Callback callbackToUse)
        : delivery (deliveryToUse), callback (std::make_shared<Callback> (std::move (callbackToUse)))
    {
    }

    ~AsyncResultChannel() { close(); }

    /** Queues a result for delivery on the owner's thread; any thread. */
    void post (Result result) const
    {
        if (! alive->load())
            return;

        delivery.post ([flag = alive, target = callback, r = std::move (result)]
                       {
                           if (! flag->load() || ! *target)
                               return;
                           (*target) (r);
                           // Counted after it ran: whoever wakes on the count finds the result in place.
                           Platform::noteResultArrival(); });
    }

    /** Clears the alive flag: results posted earlier and not yet delivered are dropped. */
    void close() noexcept { alive->store (false); }

    /** True until close() was called. */
    bool isOpen() const noexcept { return alive->load(); }

private:
    Platform::ResultDelivery& delivery;
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);
    std::shared_ptr<Callback> callback;

    JUCE_DECLARE_NON_COPYABLE (AsyncResultChannel)
};
} // namespace OMBRIX
