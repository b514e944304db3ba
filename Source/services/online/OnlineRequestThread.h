/*
    OnlineRequestThread: the worker thread of one online request, running
    it through the platform's HttpExchange (which checks the address,
    follows no redirect, caps the body and bounds the whole exchange).
    abandon() asks the thread to exit and cancels its exchange, which makes
    a blocked connect or read return; nothing waits in abandon(); finish()
    adds a bounded wait for owners that are going away. A derived class
    calls finish() in its destructor, before the members its run() reads
    are destroyed.
*/
#pragma once

#include "platform/HttpExchange.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace ombrix::online
{
class OnlineRequestThread : public juce::Thread
{
public:
    explicit OnlineRequestThread (const juce::String& threadName);
    ~OnlineRequestThread() override;

    /** Asks the thread to exit and aborts its request in flight; returns at once. */
    void abandon();

    /** abandon(), then waits at most the time-out; true when the thread has stopped. */
    bool finish (int timeoutMs);

protected:
    /** Runs the request on this thread; cancelled once the thread is asked to exit. */
    OMBRIX::Platform::HttpReply perform (const OMBRIX::Platform::HttpRequest& request);

private:
    OMBRIX::Platform::HttpExchange exchange;

    JUCE_DECLARE_NON_COPYABLE (OnlineRequestThread)
};

/** The superseded request threads of a client: abandoned when retired, deleted once they have ended, and
    joined (each with its bounded wait, after all were abandoned) when the holder goes. */
class RetiredRequestThreads
{
public:
    RetiredRequestThreads() = default;
    ~RetiredRequestThreads();

    /** Abandons the thread (when there is one) and keeps it until it has ended. */
    void retire (std::unique_ptr<OnlineRequestThread> thread);
    bool anyRunning() const;

private:
    std::vector<std::unique_ptr<OnlineRequestThread>> threads;

    JUCE_DECLARE_NON_COPYABLE (RetiredRequestThreads)
};
} // namespace ombrix::online
