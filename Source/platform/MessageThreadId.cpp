/*
 * Reads the message thread's id once, at construction; without a manager, id stays null.
 */
#include "platform/MessageThreadId.h"

#include <juce_events/juce_events.h>

namespace OMBRIX::Platform
{
MessageThreadId::MessageThreadId() noexcept
{
    if (const auto* manager = juce::MessageManager::getInstanceWithoutCreating())
        id = manager->getCurrentMessageThread();
}
} // namespace OMBRIX::Platform
