/*
    Holding the message thread still while another thread does message-thread
    work.

    A Linux plug-in host calls the plug-in from threads of its own (it builds
    an instance and prepares it there) while JUCE's own message thread inside
    the plug-in dispatches the instance's timers and posted calls. Work of the
    message thread done on such a thread holds the message thread for as long
    as it runs: JUCE's message manager lock, which ties the message loop up in
    a posted message, so the message thread stops between two of its calls and
    never in one.

    On the message thread, and where there is no message manager, a hold
    costs nothing. A message manager that no longer takes messages (its loop
    was told to stop) cannot be held, and the work then runs as it would
    without a hold. The holder must not wait for the message thread while it
    holds it.
*/
#pragma once

#include <juce_events/juce_events.h>

namespace OMBRIX::Platform
{
class MessageThreadHold
{
public:
    /** Holds the message thread, waiting until it has finished the call it is in. */
    MessageThreadHold() noexcept
    {
        if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
            lock.tryEnter();
    }

    /** Lets the message thread go on. */
    ~MessageThreadHold() = default;

private:
    juce::MessageManager::Lock lock;

    JUCE_DECLARE_NON_COPYABLE (MessageThreadHold)
    JUCE_DECLARE_NON_MOVEABLE (MessageThreadHold)
};
} // namespace OMBRIX::Platform
