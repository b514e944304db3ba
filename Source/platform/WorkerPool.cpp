/*
 * Runs queued jobs in order on a fixed set of threads, with one mutex guarding the queue, the
 * running count and the stopped flag. addJob appends and wakes the workers. Each worker takes a
 * job, runs it unlocked and reports back. Stopping is final, because no code here clears the flag.
 */
#include "platform/WorkerPool.h"

namespace OMBRIX
{
class WorkerPool::Worker : public WorkerThread
{
public:
    Worker (WorkerPool& owner, const juce::String& name) : WorkerThread (name), pool (owner) {}
    ~Worker() override { stopWorker (kDefaultStopTimeoutMs); }

private:
    bool performWork() override
    {
        // The lock is held only inside takeJob and jobFinished, so a long job never blocks addJob
        // or another worker.
        auto job = pool.takeJob();

        if (job == nullptr)
            return false;

        job();
        pool.jobFinished();
        return true;
    }

    WorkerPool& pool;
};

WorkerPool::WorkerPool (const juce::String& threadName, int numThreads, juce::Thread::Priority priority)
{
    for (int i = 0; i < numThreads; ++i)
    {
        threads.push_back (std::make_unique<Worker> (*this, threadName + " " + juce::String (i + 1)));
        threads.back()->startThread (priority);
    }
}

WorkerPool::~WorkerPool()
{
    removeAllJobs (kDefaultStopTimeoutMs);
}

void WorkerPool::addJob (std::function<void()> job)
{
    {
        const std::lock_guard<std::mutex> lock (queueLock);

        if (stopped || job == nullptr)
            return;

        queue.push_back (std::move (job));
    }

    for (auto& thread : threads)
        thread->wake();
}

std::function<void()> WorkerPool::takeJob()
{
    const std::lock_guard<std::mutex> lock (queueLock);

    if (stopped || queue.empty())
        return {};

    auto job = std::move (queue.front());
    queue.pop_front();
    // Counted under the same lock as the pop, so getNumJobs never misses a job between queue and
    // thread.
    ++running;
    return job;
}

void WorkerPool::jobFinished()
{
    const std::lock_guard<std::mutex> lock (queueLock);
    --running;
}

bool WorkerPool::removeAllJobs (int timeoutMs)
{
    std::deque<std::function<void()>> dropped;

    {
        const std::lock_guard<std::mutex> lock (queueLock);
        stopped = true;
        dropped.swap (queue);
    }

    // Dropped jobs are destroyed here, outside the lock, in case what they hold takes locks of its own.
    dropped.clear();

    // Signal every thread before waiting on the first, so they wind down together.
    for (auto& thread : threads)
        thread->signalThreadShouldExit();

    // One deadline covers all threads: with 5000 ms, a first thread that takes 3000 leaves 2000
    // for the rest.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMs);
    auto allEnded = true;

    for (auto& thread : threads)
    {
        const auto now = juce::Time::getMillisecondCounter();
        // stopWorker stands left of && so that it still runs after an earlier thread has missed
        // its time.
        allEnded = thread->stopWorker (now < deadline ? (int) (deadline - now) : 0) && allEnded;
    }

    return allEnded;
}

int WorkerPool::getNumJobs() const
{
    const std::lock_guard<std::mutex> lock (queueLock);
    return (int) queue.size() + running;
}
} // namespace OMBRIX
