/*
    The CPU time the whole process takes, as a share of one core, while the
    message loop runs for a while as an application's loop runs it (asleep
    between what arrives): what an idle window on the screen costs.
*/
#pragma once

#include "support/AsleepPump.h"

#include <juce_events/juce_events.h>

#include <sys/resource.h>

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

inline double cpuShareWhilePumping (int milliseconds)
{
    const auto cpuStart = processCpuSeconds();
    const auto wallStart = juce::Time::getMillisecondCounterHiRes();
    OMBRIX::Testing::pumpAsleep (milliseconds);
    const auto wall = (juce::Time::getMillisecondCounterHiRes() - wallStart) / 1000.0;
    return (processCpuSeconds() - cpuStart) / wall;
}
} // namespace OMBRIX::Bench
