/*
    Telling the message thread from the others without a lock.

    JUCE's own question (MessageManager::isThisTheMessageThread) takes the
    message manager's mutex, which the audio thread and a host's automation
    thread must not wait on. An object that keeps a MessageThreadId asks the
    message manager once, when it is made, and from then on compares thread
    ids: from any thread, without a lock or an allocation.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Platform
{
class MessageThreadId
{
public:
    /** Keeps the message manager's thread, whichever thread makes this; none when there is no message
        manager yet. */
    MessageThreadId() noexcept;

    /** True when a message thread was kept. */
    bool exists() const noexcept { return id != nullptr; }

    /** True on the kept message thread; false on every other thread and when none was kept. Any thread,
        the audio thread included. */
    bool isCurrentThread() const noexcept { return id != nullptr && juce::Thread::getCurrentThreadId() == id; }

private:
    juce::Thread::ThreadID id = nullptr;
};
} // namespace OMBRIX::Platform
