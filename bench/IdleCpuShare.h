/*
    The CPU time the whole process takes, as a share of one core, while the
    message loop runs for a while: what an idle window on the screen costs.

    The loop is pumped as an application's own loop runs, sleeping in the
    event queue until a message, a timer or an X event arrives. JUCE's
    runDispatchLoopUntil does not: on Linux, in a process that is not in the
    foreground, it polls the queue and sleeps a millisecond at a time, which
    costs a benchmark process a thousand wake-ups a second that no host or
    standalone window pays.
*/
#pragma once

#include <juce_events/juce_events.h>

#include <sys/resource.h>

namespace juce
{
// The event loop's own step (juce_events, Linux): dispatches what is pending, else sleeps until
// something arrives; returns false only when told to return with nothing pending.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace OMBRIX::Bench
{
inline double processCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    const auto seconds = [] (const timeval& t)
    { return (double) t.tv_sec + (double) t.tv_usec / 1.0e6; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

/** Runs the message loop for the time as an application's loop runs it. */
inline void pumpLikeAnApplication (int milliseconds)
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

inline double cpuShareWhilePumping (int milliseconds)
{
    const auto cpuStart = processCpuSeconds();
    const auto wallStart = juce::Time::getMillisecondCounterHiRes();
    pumpLikeAnApplication (milliseconds);
    const auto wall = (juce::Time::getMillisecondCounterHiRes() - wallStart) / 1000.0;
    return (processCpuSeconds() - cpuStart) / wall;
}
} // namespace OMBRIX::Bench
