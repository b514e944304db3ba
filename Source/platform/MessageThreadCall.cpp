/*
 * Runs the work directly when posting is needless or refused, otherwise posts it and waits on an
 * event that is signalled after the work.
 */
#include "platform/MessageThreadCall.h"

#include <memory>

namespace OMBRIX::Platform
{
bool waitForEvent (juce::WaitableEvent& event, int timeoutMs, const EventWait& wait)
{
    return wait != nullptr ? wait (event, timeoutMs) : event.wait (timeoutMs);
}

bool callOnMessageThreadWithin (std::function<void()> work, int timeoutMs, const EventWait& wait)
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();

    // On the message thread, waiting would block the very thread that has to run the posted call.
    if (manager == nullptr || manager->isThisTheMessageThread())
    {
        work();
        return true;
    }

    // Shared with the posted call, which may outlive this wait.
    auto task = std::make_shared<std::function<void()>> (std::move (work));
    auto done = std::make_shared<juce::WaitableEvent> (true);

    // The lambda copies both pointers, so after a refused post the task is still here to run.
    if (! juce::MessageManager::callAsync ([task, done]
                                           {
                                               (*task)();
                                               done->signal(); }))
    {
        (*task)();
        return true;
    }

    return waitForEvent (*done, timeoutMs, wait);
}
} // namespace OMBRIX::Platform
