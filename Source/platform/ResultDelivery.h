/*
    ResultDelivery: where a service hands its workers' results to be taken
    in: a thread of its owner's (the message thread in the plug-in) runs each
    posted task later, in the order posted. The service holds only this, so
    it builds and runs without a message loop; its owner chooses the thread
    (MessageThreadDelivery for the message thread).
*/
#pragma once

#include <functional>

namespace OMBRIX::Platform
{
class ResultDelivery
{
public:
    virtual ~ResultDelivery() = default;

    /** Queues the task to run later on the owner's thread; any thread. A task that cannot be queued (the
        owner's thread is shutting down) is dropped. */
    virtual void post (std::function<void()> task) = 0;
};
} // namespace OMBRIX::Platform
