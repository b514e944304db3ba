// The message thread's id: kept from the message manager whichever thread
// makes it, and answered by comparison on every thread without a lock (a
// parameter callback asks it on the audio thread).
#include <gtest/gtest.h>

#include "platform/MessageThreadId.h"
#include "support/LockGuard.h"

#include <juce_events/juce_events.h>

#include <optional>
#include <thread>

using OMBRIX::Platform::MessageThreadId;

TEST (MessageThreadId, IsTheMessageThreadOnlyAndWhicheverThreadMadeIt)
{
    ASSERT_TRUE (juce::MessageManager::existsAndIsCurrentThread()) << "the test main runs the message manager";

    const MessageThreadId madeHere;
    EXPECT_TRUE (madeHere.exists());
    EXPECT_TRUE (madeHere.isCurrentThread());

    std::optional<MessageThreadId> madeElsewhere;
    bool elsewhereIsMessageThread = true;
    std::thread worker ([&]
                        {
                            madeElsewhere.emplace();
                            elsewhereIsMessageThread = madeHere.isCurrentThread() || madeElsewhere->isCurrentThread(); });
    worker.join();

    EXPECT_FALSE (elsewhereIsMessageThread) << "a worker is not the message thread, for either";
    ASSERT_TRUE (madeElsewhere.has_value());
    EXPECT_TRUE (madeElsewhere->isCurrentThread()) << "one made on a worker still knows the message thread";
}

TEST (MessageThreadId, AskingTakesNoLockOnAnyThread)
{
    const MessageThreadId identity;
    {
        const OMBRIX::Testing::ScopedLockCounter locks;
        EXPECT_TRUE (identity.isCurrentThread());
        EXPECT_EQ (locks.count(), 0);
    }

    int locksElsewhere = -1;
    std::thread other ([&]
                       {
                           const OMBRIX::Testing::ScopedLockCounter locks;
                           [[maybe_unused]] const auto answer = identity.isCurrentThread();
                           locksElsewhere = locks.count(); });
    other.join();
    EXPECT_EQ (locksElsewhere, 0);
}
