// The lock-free answer to "is this the message thread": yes on the thread
// that made the identity, no on any other, and asking takes no lock on
// either (a parameter callback asks it on the audio thread).
#include <gtest/gtest.h>

#include "platform/MessageThreadIdentity.h"
#include "support/LockGuard.h"

#include <thread>

using OMBRIX::Platform::MessageThreadIdentity;

TEST (MessageThreadIdentity, OnlyTheMakingThreadIsTheMessageThreadAndAskingTakesNoLock)
{
    const MessageThreadIdentity identity;
    {
        const OMBRIX::Testing::ScopedLockCounter locks;
        EXPECT_TRUE (identity.isCurrentThread());
        EXPECT_EQ (locks.count(), 0);
    }

    bool elsewhere = true;
    int locksElsewhere = -1;
    std::thread other ([&]
                       {
                           const OMBRIX::Testing::ScopedLockCounter locks;
                           elsewhere = identity.isCurrentThread();
                           locksElsewhere = locks.count(); });
    other.join();
    EXPECT_FALSE (elsewhere);
    EXPECT_EQ (locksElsewhere, 0);
}
