// The shared ticker: every registration's step runs on one named thread that
// starts with the first registration and goes with the last; a step runs
// again as it asks; leaving waits for a running step and runs it no more.
#include <gtest/gtest.h>

#include "platform/SharedTicker.h"
#include "support/ThreadCensus.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using OMBRIX::SharedTicker;

namespace
{
int countTickerThreads()
{
    auto count = 0;
    for (const auto& name : OMBRIX::Testing::runningThreadNames())
        count += name == "OMBRIX Ticker" ? 1 : 0;
    return count;
}

bool waitFor (const std::function<bool()>& condition, int timeoutMs = 2000)
{
    for (int i = 0; i < timeoutMs && ! condition(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    return condition();
}
} // namespace

TEST (SharedTicker, RunsEveryStepOnOneThreadThatGoesWithTheLastRegistration)
{
    std::atomic<int> firstRuns { 0 }, secondRuns { 0 };
    std::atomic<bool> onTicker { true };
    const auto stepOf = [&] (std::atomic<int>& runs)
    {
        return [&]
        {
            const auto* thread = juce::Thread::getCurrentThread();
            onTicker = onTicker && thread != nullptr && thread->getThreadName() == "OMBRIX Ticker";
            ++runs;
            return SharedTicker::NextRun::whenWoken;
        };
    };

    {
        SharedTicker::Registration first (stepOf (firstRuns));
        SharedTicker::Registration second (stepOf (secondRuns));
        EXPECT_TRUE (first.isTickerRunning());

        EXPECT_TRUE (waitFor ([&]
                              { return firstRuns > 2 && secondRuns > 2; }));
        EXPECT_TRUE (waitFor ([]
                              { return countTickerThreads() == 1; }));
    }

    EXPECT_TRUE (onTicker);
    EXPECT_TRUE (waitFor ([]
                          { return countTickerThreads() == 0; }));
}

TEST (SharedTicker, RunsAStepAgainAsItAsks)
{
    struct Case
    {
        int wish;
        int fewestRunsIn200Ms, mostRunsIn200Ms;
    };

    // Idle steps still run at least every 50 ms; a 3 ms nap runs tens of times; "now" runs on and on.
    // On a loaded machine the ticker's thread may wait its turn for a whole window, so the fewest
    // runs need only be met in one of three windows; the most hold in every one.
    for (const auto& c : { Case { SharedTicker::NextRun::whenWoken, 2, 10 }, Case { 3, 10, 80 },
                           Case { SharedTicker::NextRun::now, 1000, 1 << 30 } })
    {
        std::atomic<int> runs { 0 };
        SharedTicker::Registration registration ([&]
                                                 { ++runs; return c.wish; });
        auto mostInAWindow = 0;
        for (int window = 0; window < 3 && mostInAWindow < c.fewestRunsIn200Ms; ++window)
        {
            runs = 0;
            std::this_thread::sleep_for (std::chrono::milliseconds (200));
            const auto counted = runs.load();
            EXPECT_LE (counted, c.mostRunsIn200Ms) << c.wish;
            mostInAWindow = std::max (mostInAWindow, counted);
        }
        EXPECT_GE (mostInAWindow, c.fewestRunsIn200Ms) << c.wish;
    }
}

TEST (SharedTicker, LeavingWaitsForARunningStepAndRunsItNoMore)
{
    std::atomic<bool> inStep { false }, stepFinished { false };
    std::atomic<int> runsAfterLeaving { 0 };
    std::atomic<bool> left { false };
    std::atomic<int> otherRuns { 0 };

    SharedTicker::Registration other ([&]
                                      { ++otherRuns; return SharedTicker::NextRun::whenWoken; });
    auto slow = std::make_unique<SharedTicker::Registration> ([&]
                                                              {
                                                                  if (left)
                                                                      ++runsAfterLeaving;
                                                                  inStep = true;
                                                                  std::this_thread::sleep_for (std::chrono::milliseconds (60));
                                                                  stepFinished = true;
                                                                  return SharedTicker::NextRun::whenWoken; });

    ASSERT_TRUE (waitFor ([&]
                          { return inStep.load(); }));
    slow.reset();
    left = true;
    EXPECT_TRUE (stepFinished);

    // The other registration's step goes on running on the same thread.
    const auto before = otherRuns.load();
    other.wake();
    EXPECT_TRUE (waitFor ([&]
                          { return otherRuns > before + 2; }));
    EXPECT_EQ (runsAfterLeaving.load(), 0);
}
