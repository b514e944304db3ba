/*
    WorkerThread: the base of every worker thread the processor owns.

    JUCE 7's Thread::stopThread kills a thread that misses its time-out, which
    leaves locks and events in unknown states. A worker therefore checks
    threadShouldExit() every time it wakes, and stopWorker() (as JUCE's own
    stopThread) signals its wake-up event, so a stop takes no longer than the
    current round of work. Whoever gives a worker work wakes it; idle, it
    sleeps for at most kWorkerIdleWaitMs, a safety net for a stop request that
    came without a signal, and otherwise stays asleep: an idle instance's
    workers do not wake twenty times a second for nothing. The per-thread
    stop time-outs stay as upper bounds only.

    Linux refuses thread names longer than 15 characters, so JUCE's own naming
    leaves most of ours unnamed in debuggers and process listings; a worker
    labels itself with the leading part of its name when it starts.

    A derived class must call stopWorker() in its own destructor, before the
    members its performWork() reads are destroyed.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX
{
/** Longest sleep of the shared ticker between two rounds of its idle steps, in milliseconds. */
constexpr int kWorkerWakeIntervalMs = 50;

/** Longest sleep of an idle worker thread between two exit checks, in milliseconds. */
constexpr int kWorkerIdleWaitMs = 1000;

/** Gives the calling thread the platform-visible form of its name (Linux keeps 15 characters). */
void labelCurrentWorkerThread (const juce::String& threadName);

class WorkerThread : public juce::Thread
{
public:
    /** Creates a stopped worker with the given thread name. */
    explicit WorkerThread (const juce::String& threadName);
    ~WorkerThread() override;

    /** Wakes the worker so it looks for work at once. */
    void wake() { notify(); }

    /** Asks the worker to exit, wakes it and waits at most the time-out; false when it had to be killed. */
    bool stopWorker (int timeoutMilliseconds);

protected:
    /** One round of work on the worker thread; returns true when more work may be waiting. */
    virtual bool performWork() { return false; }

private:
    void run() final;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WorkerThread)
};
} // namespace OMBRIX
