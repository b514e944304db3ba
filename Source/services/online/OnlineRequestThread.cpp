/*
 * Ties the exit flag of a worker to the cancellation of its HTTP exchange, and keeps superseded
 * workers until they have ended. An owner moves a worker into the retired list, and each later
 * retirement drops those that have stopped since.
 */
#include "services/online/OnlineRequestThread.h"

namespace ombrix::online
{
OnlineRequestThread::OnlineRequestThread (const juce::String& threadName)
    : juce::Thread (threadName)
{
}

OnlineRequestThread::~OnlineRequestThread()
{
    jassert (! isThreadRunning()); // the derived class calls finish() first
}

void OnlineRequestThread::abandon()
{
    signalThreadShouldExit();
    exchange.cancel();
}

bool OnlineRequestThread::finish (int timeoutMs)
{
    abandon();
    return waitForThreadToExit (timeoutMs);
}

OMBRIX::Platform::HttpReply OnlineRequestThread::perform (const OMBRIX::Platform::HttpRequest& request)
{
    // Covers an exit asked for before the request began, so the exchange is already cancelled when
    // it is used.
    if (threadShouldExit())
        exchange.cancel();
    return exchange.perform (request);
}

RetiredRequestThreads::~RetiredRequestThreads()
{
    // All are abandoned before the vector destroys the first, so the waits in their destructors
    // overlap instead of adding up.
    for (auto& thread : threads)
        thread->abandon();
}

void RetiredRequestThreads::retire (std::unique_ptr<OnlineRequestThread> thread)
{
    // Runs before the null check, so a cancel without a worker still frees the ended ones.
    threads.erase (std::remove_if (threads.begin(), threads.end(), [] (const auto& t)
                                   { return ! t->isThreadRunning(); }),
                   threads.end());
    if (thread == nullptr)
        return;
    thread->abandon();
    threads.push_back (std::move (thread));
}

bool RetiredRequestThreads::anyRunning() const
{
    return std::any_of (threads.begin(), threads.end(), [] (const auto& t)
                        { return t->isThreadRunning(); });
}
} // namespace ombrix::online
