/*
    Runs the message loop as an application's own loop runs it: asleep in the
    event queue until a message, a timer or an X event arrives. JUCE's
    runDispatchLoopUntil does not: on Linux, in a process that is not in the
    foreground, it polls the queue and sleeps a millisecond at a time, a
    thousand wake-ups a second that no host or standalone window pays. For
    what counts the wake-ups or the CPU of a window at rest.
*/
#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// The event loop's own step (juce_events, Linux): dispatches what is pending, else sleeps until
// something arrives; returns false only when told to return with nothing pending.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace OMBRIX::Testing
{
/** Runs the message loop for the time, asleep between whatever arrives. */
inline void pumpAsleep (int milliseconds)
{
    // The loop's step returns only once it has dispatched something, and a window at rest may
    // dispatch nothing at all: a timer due at the end (and again after it, should the clock read
    // a little early) wakes the loop.
    struct Alarm : juce::Timer
    {
        void timerCallback() override {}
    } alarm;
    alarm.startTimer (juce::jmax (1, milliseconds));

    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;
    while (juce::Time::getMillisecondCounterHiRes() < end)
        juce::dispatchNextMessageOnSystemQueue (false);
}
} // namespace OMBRIX::Testing
