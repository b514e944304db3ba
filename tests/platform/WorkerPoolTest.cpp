// The worker pool: every job runs once on one of its named threads, and a
// stop drops what is queued, waits for what runs and kills nothing.
#include <gtest/gtest.h>

#include "platform/WorkerPool.h"

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

TEST (WorkerPool, RunsEveryJobOnceOnItsNamedThreads)
{
    std::mutex lock;
    std::set<juce::String> names;
    std::atomic<int> done { 0 };

    {
        OMBRIX::WorkerPool pool ("OMBRIX Test Pool", 2, juce::Thread::Priority::low);
        EXPECT_EQ (pool.getNumThreads(), 2);

        for (int i = 0; i < 200; ++i)
            pool.addJob ([&]
                         {
                             std::this_thread::sleep_for (std::chrono::microseconds (200));
                             const std::lock_guard<std::mutex> l (lock);
                             names.insert (juce::Thread::getCurrentThread()->getThreadName());
                             ++done; });

        for (int i = 0; i < 5000 && pool.getNumJobs() > 0; ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    EXPECT_EQ (done.load(), 200);
    EXPECT_EQ (names, (std::set<juce::String> { "OMBRIX Test Pool 1", "OMBRIX Test Pool 2" }));
}

TEST (WorkerPool, StoppingDropsQueuedJobsAndWaitsForRunningOnes)
{
    OMBRIX::WorkerPool pool ("OMBRIX Test Pool", 2, juce::Thread::Priority::normal);
    std::atomic<int> started { 0 }, finished { 0 };

    for (int i = 0; i < 20; ++i)
        pool.addJob ([&]
                     {
                         ++started;
                         std::this_thread::sleep_for (std::chrono::milliseconds (50));
                         ++finished; });

    while (started.load() == 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    EXPECT_TRUE (pool.removeAllJobs (5000)); // no thread had to be killed
    EXPECT_EQ (started.load(), finished.load());
    EXPECT_LT (finished.load(), 20);
    EXPECT_EQ (pool.getNumJobs(), 0);

    pool.addJob ([&]
                 { ++started; });
    std::this_thread::sleep_for (std::chrono::milliseconds (100));
    EXPECT_EQ (started.load(), finished.load()); // a stopped pool runs nothing more
}
