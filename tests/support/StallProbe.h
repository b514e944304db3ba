/*
    The longest time the message thread kept a short timer waiting: a timer
    that asks to be called every few milliseconds, and the longest gap seen
    between two of its calls since it started. Work done on the message
    thread shows as a gap as long as the work; a busy shared machine can also
    leave the thread waiting for a core now and then, so tests that hold a
    bound take the best of a few runs.
*/
#pragma once

#include <juce_events/juce_events.h>

namespace OMBRIX::Testing
{
struct StallProbe : juce::Timer
{
    explicit StallProbe (int intervalMs = 5) : interval (intervalMs) { start(); }
    ~StallProbe() override { stopTimer(); }

    /** Forgets what it saw and starts measuring again from now. */
    void start()
    {
        last = juce::Time::getMillisecondCounterHiRes();
        longestGapMs = 0.0;
        startTimer (interval);
    }

    void timerCallback() override
    {
        const auto now = juce::Time::getMillisecondCounterHiRes();
        longestGapMs = juce::jmax (longestGapMs, now - last);
        last = now;
    }

    double longestGapMs = 0.0;

private:
    const int interval;
    double last = 0.0;
};
} // namespace OMBRIX::Testing
