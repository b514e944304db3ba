// Results that other threads hand to the message thread are counted, so that
// an editor at rest wakes to show them: a result counts once its delivery has
// run, never before and never when it was refused (its owner gone, or a newer
// request superseding it), whichever way it came.
#include <gtest/gtest.h>

#include "platform/AsyncResultChannel.h"
#include "platform/MessageThreadDelivery.h"
#include "platform/ResultArrivals.h"

#include <juce_events/juce_events.h>

#include <thread>

namespace
{
using OMBRIX::Platform::getResultArrivalCount;

void deliverQueuedMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}
} // namespace

TEST (ResultArrivals, ATakenResultCountsOnceDeliveredAndARefusedOneNever)
{
    struct Case
    {
        const char* what;
        bool taken;
    };
    for (const auto& c : { Case { "a taken result", true }, Case { "a refused result", false } })
    {
        const auto before = getResultArrivalCount();
        auto seenWhileDelivering = before + 100;
        std::thread worker ([&]
                            { OMBRIX::Platform::postResult ([&]
                                                            {
                                                                seenWhileDelivering = getResultArrivalCount();
                                                                return c.taken; }); });
        worker.join();
        EXPECT_EQ (getResultArrivalCount(), before) << c.what << ": nothing counts before the delivery runs";
        deliverQueuedMessages();
        EXPECT_EQ (seenWhileDelivering, before) << c.what;
        EXPECT_EQ (getResultArrivalCount(), before + (c.taken ? 1 : 0)) << c.what;
    }
}

TEST (ResultArrivals, AResultChannelCountsWhatItDeliversAndNotWhatItDrops)
{
    int delivered = 0;
    OMBRIX::AsyncResultChannel<int> channel (OMBRIX::Platform::messageThreadDelivery(), [&delivered] (const int&)
                                             { ++delivered; });
    const auto before = getResultArrivalCount();
    channel.post (1);
    deliverQueuedMessages();
    EXPECT_EQ (delivered, 1);
    EXPECT_EQ (getResultArrivalCount(), before + 1);

    channel.post (2);
    channel.close();
    deliverQueuedMessages();
    EXPECT_EQ (delivered, 1);
    EXPECT_EQ (getResultArrivalCount(), before + 1) << "a result dropped at close is no arrival";
}
