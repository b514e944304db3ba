/*
    Running a piece of work on the message thread from any thread, with a
    bounded wait.

    JUCE's own blocking call waits for ever, which deadlocks when the
    message thread is itself waiting for the caller, or is not dispatching
    (a Linux plug-in host before its run loop attaches, a host's UI thread
    blocked in a call into the plug-in). This one gives up waiting after a
    time-out; the posted work still runs when the message thread gets to
    it, so it must only touch what it keeps alive itself.
*/
#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace OMBRIX::Platform
{
/** Waits up to timeoutMs (in milliseconds) for an event; true when it was signalled. The event's own
    wait unless a test hands in one that records the time-out and answers at once. */
using EventWait = std::function<bool (juce::WaitableEvent& event, int timeoutMs)>;

/** The event's own wait, or wait when one is given. */
bool waitForEvent (juce::WaitableEvent& event, int timeoutMs, const EventWait& wait);

/** Runs work on the message thread: at once when the caller is on it or there is no message manager
    (or the work cannot be posted); otherwise posts it and waits up to timeoutMs, through wait when one
    is given. True when the work ran before the call returned. */
bool callOnMessageThreadWithin (std::function<void()> work, int timeoutMs, const EventWait& wait = nullptr);
} // namespace OMBRIX::Platform
