// Worker results reach the message thread only while their channel is open:
// a result already queued when its service closes the channel is dropped.
#include <gtest/gtest.h>

#include "platform/AsyncResultChannel.h"
#include "platform/MessageThreadDelivery.h"

#include <juce_events/juce_events.h>

namespace
{
void deliverQueuedMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}
} // namespace

TEST (AsyncResultChannel, DeliversWhileOpenAndDropsWhatIsQueuedAtClose)
{
    // Declared outside the block because the callback holds a reference to it and messages are
    // still dispatched after the channel is gone.
    std::vector<int> delivered;

    {
        OMBRIX::AsyncResultChannel<int> channel (OMBRIX::Platform::messageThreadDelivery(), [&delivered] (const int& value)
                                                 { delivered.push_back (value); });
        channel.post (1);
        deliverQueuedMessages();
        EXPECT_EQ (delivered, std::vector<int> { 1 });

        channel.post (2);
        // The 2 is queued but not yet dispatched and the 3 comes after the close, so one later
        // dispatch checks both drops.
        channel.close();
        channel.post (3);
        EXPECT_FALSE (channel.isOpen());
    }

    deliverQueuedMessages();
    EXPECT_EQ (delivered, std::vector<int> { 1 });
}

TEST (AsyncResultChannel, DropsResultsQueuedBeforeTheChannelWasDestroyed)
{
    int deliveries = 0;

    {
        OMBRIX::AsyncResultChannel<int> channel (OMBRIX::Platform::messageThreadDelivery(), [&deliveries] (const int&)
                                                 { ++deliveries; });
        // Nothing is dispatched inside the block, so the 7 is still queued when the destructor
        // runs without an explicit close.
        channel.post (7);
    }

    deliverQueuedMessages();
    EXPECT_EQ (deliveries, 0);
}
