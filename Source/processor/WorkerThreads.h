/*
    What every worker thread the processor owns has in common.

    JUCE 7's Thread::stopThread kills a thread that misses its time-out, which
    leaves locks and events in unknown states. Every worker therefore sleeps on
    its wake-up event for at most kWorkerWakeIntervalMs and checks
    threadShouldExit() each time it wakes, so a stop request is honoured within
    that interval even when nobody signals the event. The per-thread stop
    time-outs stay as upper bounds only.

    Linux refuses thread names longer than 15 characters, so JUCE's own naming
    leaves most of ours unnamed in debuggers and process listings; each worker
    labels itself with the leading part of its name when it starts.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX
{
/** Longest sleep of a worker thread between two exit checks, in milliseconds. */
constexpr int kWorkerWakeIntervalMs = 50;

/** Gives the calling thread the platform-visible form of its name (Linux keeps 15 characters). */
void labelCurrentWorkerThread (const juce::String& threadName);
} // namespace OMBRIX
