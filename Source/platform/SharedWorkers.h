/*
    SharedWorkers: one owner's jobs on the worker threads that every
    instance of the plug-in in a process shares.

    Background work (pitch and time renders, preview loads) comes in bursts,
    so a thread per owner sits idle nearly all the time and a host with many
    instances carries dozens of them. The process keeps one pool instead:
    its threads ("OMBRIX Worker 1", "2"...) start only when jobs wait and no
    thread is free, up to a number set by the core count, and stop when the
    last owner is gone. Each owner's jobs run oldest first, at most
    maxConcurrent of them at once.

    Every thread is a WorkerThread, which checks for exit between jobs: stop
    drops the owner's queued jobs and waits for its running ones (jobs that
    may run long should watch their own cancellation); nothing is killed.

    addJob, dropQueuedJobs and stop run on the owner's threads; jobs run on
    the pool's and must not call back into their own SharedWorkers.
*/
#pragma once

#include <functional>
#include <memory>

namespace OMBRIX
{
class SharedWorkers
{
public:
    /** Joins the process's pool, whose threads run at most maxConcurrent of this owner's jobs at once. */
    explicit SharedWorkers (int maxConcurrent = 1 << 30);

    /** Stops, waiting at most kDefaultStopTimeoutMs for the running jobs. */
    ~SharedWorkers();

    static constexpr int kDefaultStopTimeoutMs = 5000;

    /** Queues a job; it runs once a thread is free. Does nothing once stopped. */
    void addJob (std::function<void()> job);

    /** Drops the queued jobs; the running ones finish, and later jobs run as before. */
    void dropQueuedJobs();

    /** Drops the queued jobs and waits for the running ones at most timeoutMs; true when they all ended
        in time. Runs nothing afterwards. */
    bool stop (int timeoutMs);

    /** This owner's jobs queued or running. */
    int getNumJobs() const;

    /** Most threads the process's pool runs: the core count less one, 2 to 8. */
    static int getMaxThreads() noexcept;

    /** Threads the process's pool runs now (0 while nobody holds it). */
    static int getNumThreads();

private:
    class Pool;
    struct Owner;

    std::shared_ptr<Pool> pool;
    std::shared_ptr<Owner> owner;
};
} // namespace OMBRIX
