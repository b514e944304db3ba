// Holding the message thread from another thread: nothing runs on it while
// the hold lasts and it goes on afterwards; a message thread that does not
// take the hold within the time-out is not waited for, nor stopped later by
// the call the hold left behind; and a hold where none is needed (on the
// message thread, or nested in a hold) costs nothing.
#include <gtest/gtest.h>

#include "platform/MessageThreadHold.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <thread>

using OMBRIX::Platform::MessageThreadHold;

namespace
{
double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

void dispatchUntil (const std::atomic<bool>& done)
{
    while (! done)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

/** Counts its callbacks on the message thread. */
struct Ticker : juce::Timer
{
    std::atomic<int> ticks { 0 };
    void timerCallback() override { ++ticks; }
};
} // namespace

TEST (MessageThreadHold, NothingRunsOnTheMessageThreadWhileAnotherThreadHoldsIt)
{
    Ticker ticker;
    ticker.startTimer (2);
    std::atomic<bool> done { false };
    bool held = false;
    int ticksDuringHold = -1, ticksAfterHold = -1;

    std::thread worker ([&]
                        {
                            {
                                const MessageThreadHold hold;
                                held = hold.holdsTheMessageThread();
                                const auto before = ticker.ticks.load();
                                juce::Thread::sleep (120);
                                ticksDuringHold = ticker.ticks.load() - before;
                            }
                            const auto released = ticker.ticks.load();
                            juce::Thread::sleep (120);
                            ticksAfterHold = ticker.ticks.load() - released;
                            done = true; });

    dispatchUntil (done);
    worker.join();
    ticker.stopTimer();

    EXPECT_TRUE (held);
    EXPECT_EQ (ticksDuringHold, 0) << "the timer ran while the message thread was held";
    EXPECT_GT (ticksAfterHold, 5) << "the message thread goes on once the hold ends";
}

TEST (MessageThreadHold, AMessageThreadThatDoesNotTakeTheHoldInTimeIsNotWaitedForNorStoppedLater)
{
    // This thread, the message thread, does not dispatch while the worker asks for the hold.
    bool held = true;
    double waited = 0.0;
    std::atomic<bool> finished { false };
    std::thread worker ([&]
                        {
                            const auto start = nowMs();
                            {
                                const MessageThreadHold hold (150);
                                waited = nowMs() - start;
                                held = hold.holdsTheMessageThread();
                            }
                            finished = true; });

    for (const auto deadline = nowMs() + 2000.0; ! finished && nowMs() < deadline;)
        juce::Thread::sleep (5);

    EXPECT_TRUE (finished) << "the hold waited for a message thread that does not dispatch";
    dispatchUntil (finished);
    worker.join();

    EXPECT_FALSE (held);
    EXPECT_GE (waited, 140.0);
    EXPECT_LT (waited, 1000.0);

    // The call the hold left behind runs now, and returns at once.
    const auto start = nowMs();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_LT (nowMs() - start, 500.0);
}

TEST (MessageThreadHold, AHoldWhereNoneIsNeededCostsNothing)
{
    {
        const auto start = nowMs();
        const MessageThreadHold hold;
        EXPECT_FALSE (hold.holdsTheMessageThread()) << "on the message thread itself";
        EXPECT_LT (nowMs() - start, 50.0);
    }

    std::atomic<bool> done { false };
    bool outer = false, inner = true;
    double innerWait = 0.0;
    std::thread worker ([&]
                        {
                            const MessageThreadHold hold;
                            outer = hold.holdsTheMessageThread();
                            const auto start = nowMs();
                            {
                                const MessageThreadHold again;
                                inner = again.holdsTheMessageThread();
                            }
                            innerWait = nowMs() - start;
                            done = true; });
    dispatchUntil (done);
    worker.join();

    EXPECT_TRUE (outer);
    EXPECT_FALSE (inner) << "a thread that holds the message thread needs no second hold";
    EXPECT_LT (innerWait, 100.0);
}
