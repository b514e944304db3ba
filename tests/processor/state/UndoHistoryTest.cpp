// The undo history's deferred commit: a burst of schedules commits once,
// after the delay, for the newest schedule; a cancelled commit never runs,
// and neither does one that is still scheduled when the history goes.
#include <gtest/gtest.h>

#include "processor/state/UndoHistory.h"

#include <memory>

namespace
{
// Runs the message loop until done() holds or the time runs out.
template <typename Condition>
void runMessageLoopUntil (Condition done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! done() && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
}
} // namespace

TEST (UndoHistory, ABurstOfSchedulesCommitsOnceForTheNewest)
{
    int commits = 0;
    UndoHistory history ([&]
                         { ++commits; });

    history.scheduleDeferredCommit();
    history.scheduleDeferredCommit();
    history.scheduleDeferredCommit();
    EXPECT_TRUE (history.isCommitPending());
    EXPECT_EQ (history.getCommitGeneration(), 3);

    runMessageLoopUntil ([&]
                         { return commits > 0; },
                         5000);
    runMessageLoopUntil ([]
                         { return false; },
                         3 * UndoHistory::kDeferredCommitDelayMs);
    EXPECT_EQ (commits, 1);

    // The commit is the owner's: it takes the pending mark.
    EXPECT_TRUE (history.takePendingCommit());
    EXPECT_FALSE (history.takePendingCommit());
}

TEST (UndoHistory, ACancelledOrOrphanedCommitNeverRuns)
{
    int commits = 0;
    {
        UndoHistory history ([&]
                             { ++commits; });
        history.scheduleDeferredCommit();
        history.cancelPendingCommit();
        EXPECT_FALSE (history.isCommitPending());
        EXPECT_EQ (history.getCommitGeneration(), 2) << "a cancel raises the generation, so no schedule matches";

        runMessageLoopUntil ([]
                             { return false; },
                             3 * UndoHistory::kDeferredCommitDelayMs);
        EXPECT_EQ (commits, 0);

        // Still scheduled when the history goes.
        history.scheduleDeferredCommit();
    }

    runMessageLoopUntil ([]
                         { return false; },
                         3 * UndoHistory::kDeferredCommitDelayMs);
    EXPECT_EQ (commits, 0);
}
