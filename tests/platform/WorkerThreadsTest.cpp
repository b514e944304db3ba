// Worker threads stop cooperatively: an idle worker leaves within one wake
// interval of a stop request, a busy one right after its current round, and
// neither has to be killed.
#include <gtest/gtest.h>

#include "platform/WorkerThreads.h"

#include <atomic>
#include <chrono>

namespace
{
class CountingWorker : public OMBRIX::WorkerThread
{
public:
    CountingWorker() : OMBRIX::WorkerThread ("OMBRIX Test Worker Thread") {}
    ~CountingWorker() override { stopWorker (1000); }

    std::atomic<int> pendingRounds { 0 };
    std::atomic<int> roundsDone { 0 };

private:
    bool performWork() override
    {
        if (pendingRounds.load() == 0)
            return false;

        --pendingRounds;
        ++roundsDone;
        return true;
    }
};

long long millisecondsSince (std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - start).count();
}
} // namespace

TEST (WorkerThread, IdleWorkerStopsPromptlyWithoutBeingKilled)
{
    CountingWorker worker;
    worker.startThread();
    juce::Thread::sleep (20);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE (worker.stopWorker (5000));
    EXPECT_LT (millisecondsSince (start), 100);
    EXPECT_FALSE (worker.isThreadRunning());
}

TEST (WorkerThread, WakeRunsEveryQueuedRound)
{
    CountingWorker worker;
    worker.startThread();
    juce::Thread::sleep (20);

    const auto start = std::chrono::steady_clock::now();
    worker.pendingRounds = 3;
    worker.wake();

    while (worker.roundsDone.load() < 3 && millisecondsSince (start) < 1000)
        juce::Thread::sleep (1);

    EXPECT_EQ (worker.roundsDone.load(), 3);
}
