#include "platform/MessageThreadHold.h"

#include <juce_events/juce_events.h>

#include <atomic>

namespace OMBRIX::Platform
{
namespace
{
// A thread that holds the message thread already has what a further hold would wait for.
thread_local int holdsOnThisThread = 0;
} // namespace

/** What the holder and the posted call share; the call may outlive the hold that gave up on it. */
struct MessageThreadHold::Meeting
{
    enum Stage
    {
        waiting,
        held,
        givenUp
    };

    std::atomic<int> stage { waiting };
    juce::WaitableEvent arrived, released;
};

MessageThreadHold::MessageThreadHold (int timeoutMs)
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();

    if (manager == nullptr || manager->currentThreadHasLockedMessageManager() || holdsOnThisThread > 0)
        return;

    auto shared = std::make_shared<Meeting>();
    const auto posted = juce::MessageManager::callAsync ([shared]
                                                         {
                                                             auto expected = (int) Meeting::waiting;

                                                             if (! shared->stage.compare_exchange_strong (expected, Meeting::held))
                                                                 return;

                                                             shared->arrived.signal();
                                                             shared->released.wait (-1); });

    if (! posted)
        return;

    if (! shared->arrived.wait (timeoutMs))
    {
        auto expected = (int) Meeting::waiting;

        if (shared->stage.compare_exchange_strong (expected, Meeting::givenUp))
            return;

        // The message thread took the call as the wait ended: it is held.
    }

    meeting = std::move (shared);
    ++holdsOnThisThread;
}

MessageThreadHold::~MessageThreadHold()
{
    if (meeting == nullptr)
        return;

    --holdsOnThisThread;
    meeting->released.signal();
}
} // namespace OMBRIX::Platform
