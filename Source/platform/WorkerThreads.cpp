/*
 * Gives worker threads a shared loop of work, sleep and exit checks, with a stop that interrupts
 * the sleep.
 */
#include "platform/WorkerThreads.h"

namespace OMBRIX
{
void labelCurrentWorkerThread (const juce::String& threadName)
{
#if JUCE_LINUX
    constexpr int kLinuxThreadNameLength = 15;
    juce::Thread::setCurrentThreadName (threadName.substring (0, kLinuxThreadNameLength));
#else
    juce::Thread::setCurrentThreadName (threadName);
#endif
}

WorkerThread::WorkerThread (const juce::String& threadName)
    : juce::Thread (threadName)
{
}

WorkerThread::~WorkerThread()
{
    // Derived classes stop the thread first; this only catches a missed stop.
    jassert (! isThreadRunning());
}

bool WorkerThread::stopWorker (int timeoutMilliseconds)
{
    // The flag is set before the wake-up, so a woken worker sees it and leaves its loop.
    signalThreadShouldExit();
    notify();
    return stopThread (timeoutMilliseconds);
}

void WorkerThread::run()
{
    labelCurrentWorkerThread (getThreadName());

    // A true result loops again without sleeping, so a backlog drains in one go.
    while (! threadShouldExit())
        if (! performWork())
            wait (kWorkerIdleWaitMs);
}
} // namespace OMBRIX
