/*
    WorkerThread: the base of every worker thread the processor owns.

    JUCE 7's Thread::stopThread kills a thread that misses its time-out, which
    leaves locks and events in unknown states. A worker therefore sleeps on its
    wake-up event for at most kWorkerWakeIntervalMs and checks
    threadShouldExit() each time it wakes, so a stop request is honoured within
    that interval even when nobody signals the event; stopWorker() signals it
    anyway, so a stop normally takes no longer than the current round of work.
    The per-thread stop time-outs stay as upper bounds only.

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
/** Longest sleep of a worker thread between two exit checks, in milliseconds. */
constexpr int kWorkerWakeIntervalMs = 50;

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
