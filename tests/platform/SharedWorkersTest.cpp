// The shared workers: every job runs once on the process's named threads,
// which start only when jobs wait and never outnumber the cap; an owner's jobs
// run at most its limit at a time; a stop drops what is queued, waits for what
// runs and kills nothing, and touches no other owner's jobs; the threads go
// with the last owner.
#include <gtest/gtest.h>

#include "platform/SharedWorkers.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

using OMBRIX::SharedWorkers;

namespace
{
void waitUntilIdle (const SharedWorkers& workers)
{
    for (int i = 0; i < 5000 && workers.getNumJobs() > 0; ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
}
} // namespace

TEST (SharedWorkers, RunsEveryJobOnceOnTheProcesssNamedThreads)
{
    std::mutex lock;
    std::set<juce::String> names;
    std::atomic<int> done { 0 };

    {
        SharedWorkers first, second;
        EXPECT_EQ (SharedWorkers::getNumThreads(), 0); // none until there is work

        for (int i = 0; i < 200; ++i)
            (i % 2 == 0 ? first : second).addJob ([&]
                                                  {
                                                      std::this_thread::sleep_for (std::chrono::microseconds (200));
                                                      const std::lock_guard<std::mutex> l (lock);
                                                      names.insert (juce::Thread::getCurrentThread()->getThreadName());
                                                      ++done; });

        waitUntilIdle (first);
        waitUntilIdle (second);
        EXPECT_GE (SharedWorkers::getNumThreads(), 1);
        EXPECT_LE (SharedWorkers::getNumThreads(), SharedWorkers::getMaxThreads());
    }

    EXPECT_EQ (done.load(), 200);
    EXPECT_EQ (SharedWorkers::getNumThreads(), 0);

    for (const auto& name : names)
        EXPECT_TRUE (name.startsWith ("OMBRIX Worker ")) << name;
}

TEST (SharedWorkers, AnOwnersJobsRunNoMoreThanItsLimitAtOnce)
{
    std::atomic<int> running { 0 }, most { 0 };
    SharedWorkers workers (2);

    for (int i = 0; i < 40; ++i)
        workers.addJob ([&]
                        {
                            const auto now = ++running;
                            for (auto seen = most.load(); now > seen && ! most.compare_exchange_weak (seen, now);)
                            {
                            }
                            std::this_thread::sleep_for (std::chrono::milliseconds (2));
                            --running; });

    waitUntilIdle (workers);
    EXPECT_EQ (workers.getNumJobs(), 0);
    EXPECT_LE (most.load(), 2);
    EXPECT_GE (most.load(), 1);
}

TEST (SharedWorkers, StoppingDropsQueuedJobsAndWaitsForRunningOnesOfThatOwnerOnly)
{
    SharedWorkers workers, neighbour;
    std::atomic<int> started { 0 }, finished { 0 }, neighbourDone { 0 };

    for (int i = 0; i < 20; ++i)
        workers.addJob ([&]
                        {
                            ++started;
                            std::this_thread::sleep_for (std::chrono::milliseconds (50));
                            ++finished; });

    while (started.load() == 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    EXPECT_TRUE (workers.stop (5000)); // no thread had to be killed
    EXPECT_EQ (started.load(), finished.load());
    EXPECT_LT (finished.load(), 20);
    EXPECT_EQ (workers.getNumJobs(), 0);

    workers.addJob ([&]
                    { ++started; });
    neighbour.addJob ([&]
                      { ++neighbourDone; });
    waitUntilIdle (neighbour);

    EXPECT_EQ (neighbourDone.load(), 1);         // the neighbour's jobs still run
    EXPECT_EQ (started.load(), finished.load()); // a stopped owner runs nothing more
}

TEST (SharedWorkers, DroppingQueuedJobsKeepsTheOwnerRunning)
{
    SharedWorkers workers (1);
    std::atomic<bool> started { false }, release { false };
    std::atomic<int> done { 0 };

    workers.addJob ([&]
                    {
                        started = true;
                        while (! release.load())
                            std::this_thread::sleep_for (std::chrono::milliseconds (1));
                        ++done; });

    for (int i = 0; i < 5; ++i)
        workers.addJob ([&]
                        { ++done; });

    while (! started.load())
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    workers.dropQueuedJobs();
    release = true;
    waitUntilIdle (workers);
    EXPECT_EQ (done.load(), 1);

    workers.addJob ([&]
                    { ++done; });
    waitUntilIdle (workers);
    EXPECT_EQ (done.load(), 2);
}
