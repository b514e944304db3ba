// The process's shared worker threads; see SharedWorkers.h.
#include "platform/SharedWorkers.h"

#include "platform/ProcessShared.h"
#include "platform/WorkerThreads.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace OMBRIX
{
// One owner's queue: the pool holds an entry per job it may take from it.
struct SharedWorkers::Owner
{
    // A limit below 1 would keep entriesToSchedule from ever handing out an entry, so it is raised
    // to 1.
    explicit Owner (int maxConcurrentJobs) : maxConcurrent (juce::jmax (1, maxConcurrentJobs)) {}

    /** Entries the pool should get for the queue, counted as scheduled (under the lock). */
    int entriesToSchedule()
    {
        // With a limit of 2 and five jobs added while none finishes, the first two calls return 1
        // and the rest 0. When one job ends, running drops to 1 and the next call returns 1 again.
        auto count = 0;

        while (! stopped && scheduled < (int) queue.size() && running + scheduled < maxConcurrent)
        {
            ++scheduled;
            ++count;
        }

        return count;
    }

    const int maxConcurrent;
    std::mutex lock;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    // Entries waiting in the pool, as against running, which counts jobs taken from the queue and
    // not yet finished. The owner's lock guards both.
    int scheduled = 0;
    int running = 0;
    bool stopped = false;
};

// Workers take owners, not jobs, from one first-in first-out list, and a finished job's owner
// rejoins at the back, so owners take turns. The pool's lock and an owner's lock are never held
// together; keep it so, or the two can deadlock.
class SharedWorkers::Pool
{
public:
    Pool() = default;

    ~Pool()
    {
        {
            const std::lock_guard<std::mutex> held (lock);
            closing = true;
            entries.clear();
        }

        // The lock is released by now, because a worker that is finishing a job needs it to get
        // out of runNext.
        for (auto& thread : threads)
            thread->stopWorker (kDefaultStopTimeoutMs);
    }

    void schedule (const std::shared_ptr<Owner>& owner, int count)
    {
        if (count <= 0)
            return;

        const std::lock_guard<std::mutex> held (lock);

        // A job that ends during shutdown still calls schedule, which must not add to threads
        // while the destructor walks through them.
        if (closing)
            return;

        for (int i = 0; i < count; ++i)
            entries.push_back (owner);

        // Another thread only when the waiting jobs outnumber the free threads.
        if ((int) entries.size() > (int) threads.size() - busy && (int) threads.size() < getMaxThreads())
        {
            // With two threads, one of them busy, two waiting entries exceed the one free thread
            // and a third is made. A call adds one thread at most, and only one that started is
            // kept.
            auto thread = std::make_unique<Worker> (*this, "OMBRIX Worker " + juce::String ((int) threads.size() + 1));

            if (thread->startThread (juce::Thread::Priority::low))
                threads.push_back (std::move (thread));
        }

        for (auto& thread : threads)
            thread->wake();
    }

    int getNumThreads()
    {
        const std::lock_guard<std::mutex> held (lock);
        return (int) threads.size();
    }

private:
    class Worker : public WorkerThread
    {
    public:
        Worker (Pool& owner, const juce::String& name) : WorkerThread (name), pool (owner) {}
        ~Worker() override { stopWorker (kDefaultStopTimeoutMs); }

    private:
        bool performWork() override { return pool.runNext(); }

        Pool& pool;
    };

    bool runNext()
    {
        std::shared_ptr<Owner> owner;

        {
            const std::lock_guard<std::mutex> held (lock);

            if (entries.empty())
                return false;

            owner = std::move (entries.front());
            entries.pop_front();
            // Raised under the lock that removed the entry, so schedule does not count this thread
            // as free.
            ++busy;
        }

        // The local pointer keeps the Owner alive even if its SharedWorkers is destroyed while the
        // job runs.
        runOneJobOf (*owner, owner);

        const std::lock_guard<std::mutex> held (lock);
        --busy;
        return true;
    }

    void runOneJobOf (Owner& owner, const std::shared_ptr<Owner>& shared)
    {
        std::function<void()> job;

        {
            const std::lock_guard<std::mutex> held (owner.lock);
            --owner.scheduled;

            // dropQueuedJobs leaves scheduled alone, so an entry can find its queue empty; it then
            // only gives its count back. A job added before that is taken by such a leftover
            // entry.
            if (owner.stopped || owner.queue.empty())
                return;

            job = std::move (owner.queue.front());
            owner.queue.pop_front();
            ++owner.running;
        }

        // No lock is held here, so a job may add further jobs.
        job();
        job = nullptr; // what the job holds goes before its owner hears it has finished

        int more = 0;

        {
            const std::lock_guard<std::mutex> held (owner.lock);
            --owner.running;
            // running has to drop first: with a limit of 1 and jobs still queued, the old count
            // would yield no entry and the queue would stall.
            more = owner.entriesToSchedule();
        }

        owner.idle.notify_all();
        schedule (shared, more);
    }

    std::mutex lock;
    std::deque<std::shared_ptr<Owner>> entries;
    std::vector<std::unique_ptr<Worker>> threads;
    int busy = 0;
    bool closing = false;
};

SharedWorkers::SharedWorkers (int maxConcurrent)
    : pool (ProcessShared<Pool>::acquire()),
      owner (std::make_shared<Owner> (maxConcurrent))
{
}

SharedWorkers::~SharedWorkers()
{
    stop (kDefaultStopTimeoutMs);
}

void SharedWorkers::addJob (std::function<void()> job)
{
    int count = 0;

    {
        const std::lock_guard<std::mutex> held (owner->lock);

        if (owner->stopped || job == nullptr)
            return;

        owner->queue.push_back (std::move (job));
        count = owner->entriesToSchedule();
    }

    // Called after the owner's lock is released, since schedule takes the pool's.
    pool->schedule (owner, count);
}

void SharedWorkers::dropQueuedJobs()
{
    std::deque<std::function<void()>> dropped;

    {
        const std::lock_guard<std::mutex> held (owner->lock);
        dropped.swap (owner->queue);
    }

    // Destroyed here, outside the lock, in case what they hold takes locks of its own.
    dropped.clear();
}

bool SharedWorkers::stop (int timeoutMs)
{
    {
        const std::lock_guard<std::mutex> held (owner->lock);
        // Set before the queue is emptied, so no addJob can refill it; nothing clears it again.
        owner->stopped = true;
    }

    dropQueuedJobs();

    std::unique_lock<std::mutex> held (owner->lock);
    // Returns false when a job is still running at the time-out. A job that stops its own owner
    // waits the whole time, as it counts as running itself.
    return owner->idle.wait_for (held, std::chrono::milliseconds (juce::jmax (0, timeoutMs)), [this]
                                 { return owner->running == 0; });
}

int SharedWorkers::getNumJobs() const
{
    const std::lock_guard<std::mutex> held (owner->lock);
    return (int) owner->queue.size() + owner->running;
}

int SharedWorkers::getMaxThreads() noexcept
{
    // One CPU is left free within the limits: 1 CPU gives 2 threads, 6 give 5 and 16 give 8.
    return juce::jlimit (2, 8, juce::SystemStats::getNumCpus() - 1);
}

int SharedWorkers::getNumThreads()
{
    // Without this check, acquire would build a pool just to count its threads.
    if (! ProcessShared<Pool>::isHeld())
        return 0;

    return ProcessShared<Pool>::acquire()->getNumThreads();
}
} // namespace OMBRIX
