/*
    "Is this the message thread", asked without a lock. JUCE's
    MessageManager::isThisTheMessageThread (and existsAndIsCurrentThread)
    locks a mutex, which a callback that may also run on the audio thread
    (a parameter's change under host automation) must not wait on. An
    object made on the message thread keeps that thread's id and compares
    the caller's with it: a plain read of a constant, safe on any thread.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Platform
{
class MessageThreadIdentity
{
public:
    /** Remembers the calling thread, which is the message thread. */
    MessageThreadIdentity() noexcept : messageThread (juce::Thread::getCurrentThreadId()) {}

    /** True on the thread that made this. Lock-free; any thread. */
    bool isCurrentThread() const noexcept { return juce::Thread::getCurrentThreadId() == messageThread; }

private:
    const juce::Thread::ThreadID messageThread;
};
} // namespace OMBRIX::Platform
