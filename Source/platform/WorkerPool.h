/*
    WorkerPool: a few named worker threads that run queued jobs, oldest
    first, each job on whichever thread is free.

    It stands in for juce::ThreadPool, whose threads all carry one name and
    whose destructor kills a thread that overruns a short time-out. Here
    every thread is a WorkerThread: it checks for exit between jobs, so
    stopping waits for the running jobs to return (jobs that may run long
    should watch their own cancellation) and kills nobody unless the
    time-out is exceeded.

    addJob and removeAllJobs run on the owner's thread; jobs run on the
    pool's threads and must not call back into the pool.
*/
#pragma once

#include "platform/WorkerThreads.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace OMBRIX
{
class WorkerPool
{
public:
    /** Starts numThreads threads named threadName followed by " 1", " 2"... at the given priority. */
    WorkerPool (const juce::String& threadName, int numThreads, juce::Thread::Priority priority);

    /** Removes every job, waiting at most kDefaultStopTimeoutMs for the running ones. */
    ~WorkerPool();

    static constexpr int kDefaultStopTimeoutMs = 5000;

    /** Queues a job; it runs as soon as a thread is free. Does nothing once the pool is stopped. */
    void addJob (std::function<void()> job);

    /** Drops every queued job and stops the threads, waiting for the running jobs at most timeoutMs in
        all; true when every thread ended in time. The pool runs nothing afterwards. */
    bool removeAllJobs (int timeoutMs);

    /** Jobs queued or running. */
    int getNumJobs() const;

    int getNumThreads() const noexcept { return (int) threads.size(); }

private:
    class Worker;

    std::function<void()> takeJob();
    void jobFinished();

    mutable std::mutex queueLock;
    std::deque<std::function<void()>> queue;
    int running = 0;
    bool stopped = false;
    std::vector<std::unique_ptr<Worker>> threads;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WorkerPool)
};
} // namespace OMBRIX
