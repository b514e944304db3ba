// The lock guard must see every kind of lock the audio thread could take, or
// the real-time tests that rely on it pass for nothing.
#include <gtest/gtest.h>

#include "support/LockGuard.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <thread>

using OMBRIX::Testing::ScopedLockCounter;

// Each row takes a free lock, so the expected number is of calls that may block, not of waits that
// happened. Unlocking is not intercepted and adds nothing.
TEST (LockGuard, CountsEveryBlockingAcquisition)
{
    juce::CriticalSection criticalSection;
    juce::SpinLock spinLock;
    std::mutex mutex;
    std::recursive_mutex recursiveMutex;
    std::timed_mutex timedMutex;
    std::shared_mutex sharedMutex;
    std::shared_timed_mutex sharedTimedMutex;

    struct Case
    {
        const char* name;
        std::function<void()> acquireAndRelease;
        int expected;
    };

    const Case cases[] = {
        { "juce::CriticalSection", [&]
          { const juce::ScopedLock sl (criticalSection); },
          1 },
        { "juce::CriticalSection, re-entered", [&]
          {
              const juce::ScopedLock outer (criticalSection);
              // The thread already holds the mutex and does not wait, yet this is a second
              // pthread_mutex_lock call: 1 + 1 = 2.
              const juce::ScopedLock inner (criticalSection);
          },
          2 },
        { "juce::SpinLock", [&]
          { const juce::SpinLock::ScopedLockType sl (spinLock); },
          1 },
        { "std::mutex", [&]
          { const std::lock_guard<std::mutex> l (mutex); },
          1 },
        { "std::recursive_mutex", [&]
          { const std::lock_guard<std::recursive_mutex> l (recursiveMutex); },
          1 },
        { "std::timed_mutex with a time-out", [&]
          {
              // The timed wait reaches pthread as a timed or a clock lock, depending on the
              // standard library, and either one counts once.
              if (timedMutex.try_lock_for (std::chrono::milliseconds (5)))
                  timedMutex.unlock();
          },
          1 },
        { "std::shared_mutex, exclusive", [&]
          { const std::unique_lock<std::shared_mutex> l (sharedMutex); },
          1 },
        { "std::shared_mutex, shared", [&]
          { const std::shared_lock<std::shared_mutex> l (sharedMutex); },
          1 },
        { "std::shared_timed_mutex, shared with a time-out", [&]
          {
              if (sharedTimedMutex.try_lock_shared_for (std::chrono::milliseconds (5)))
                  sharedTimedMutex.unlock_shared();
          },
          1 },
        { "std::shared_timed_mutex, exclusive with a time-out", [&]
          {
              if (sharedTimedMutex.try_lock_for (std::chrono::milliseconds (5)))
                  sharedTimedMutex.unlock();
          },
          1 },
    };

    for (const auto& c : cases)
    {
        // A new counter for each row starts from zero, so the rows do not add up.
        ScopedLockCounter counter;
        c.acquireAndRelease();
        EXPECT_EQ (counter.count(), c.expected) << c.name;
    }
}

// One counter lives through the whole test, so the expected totals build up: 0 after the permitted
// try, 1 after the other lock, 4 after three standard-library tries, 5 after the blocking lock.
TEST (LockGuard, TryLocksCountUnlessThatLockIsPermitted)
{
    juce::CriticalSection named, other;
    std::mutex mutex;
    std::shared_mutex sharedMutex;

    ScopedLockCounter counter;
    counter.permitTryLock (named);

    {
        const juce::ScopedTryLock sl (named);
        EXPECT_TRUE (sl.isLocked());
    }

    EXPECT_EQ (counter.count(), 0) << "a try of the named lock";
    EXPECT_EQ (counter.permittedTryLocks(), 1);

    {
        const juce::ScopedTryLock sl (other);
    }

    EXPECT_EQ (counter.count(), 1) << "a try of any other lock";

    if (mutex.try_lock())
        mutex.unlock();

    if (sharedMutex.try_lock_shared())
        sharedMutex.unlock_shared();

    if (sharedMutex.try_lock())
        sharedMutex.unlock();

    EXPECT_EQ (counter.count(), 4) << "std::mutex and std::shared_mutex tries";

    {
        // Goes through pthread_mutex_lock, which does not look at the permits, so count() rises
        // and permittedTryLocks() stays at 1.
        const juce::ScopedLock sl (named);
    }

    EXPECT_EQ (counter.count(), 5) << "waiting on the named lock still counts";
    EXPECT_EQ (counter.permittedTryLocks(), 1);
}

TEST (LockGuard, AnotherThreadsLocksAndTheTimeOutsideTheScopeAreNotCounted)
{
    juce::CriticalSection lock;

    {
        const juce::ScopedLock before (lock);
    }

    std::atomic<bool> counting { false }, done { false };
    // Stays -1 if the worker stores no count, which the check below tells from a true 0.
    int seenByWorker = -1;

    std::thread worker ([&]
                        {
        ScopedLockCounter counter;
        // Raised only once the counter is live, so the ten locks below fall within its lifetime.
        counting = true;
        while (! done)
            std::this_thread::yield();
        // Read here because the counts are thread-local: the main thread would see its own.
        seenByWorker = counter.count(); });

    while (! counting)
        std::this_thread::yield();

    for (int i = 0; i < 10; ++i)
        const juce::ScopedLock elsewhere (lock);

    done = true;
    // The join makes the worker's plain int visible to this thread before it is read.
    worker.join();
    EXPECT_EQ (seenByWorker, 0);

    // The locks this thread took earlier were made with counting off, and a new counter starts at
    // zero in any case.
    ScopedLockCounter fresh;
    EXPECT_EQ (fresh.count(), 0);
}
