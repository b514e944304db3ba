/*
    SteppedActivityClock: an editor's activity clock that a test steps by
    hand, on a time of its own, with a sound the test switches on and off
    and a parameter change count it moves. Views built on `clock` get their
    frames only when the test ticks.
*/
#pragma once

#include "ui/rendering/ActivityClock.h"

#include <atomic>
#include <cstdint>

namespace OMBRIX::Testing
{
struct SteppedActivityClock
{
    SteppedActivityClock()
    {
        clock.stopTicking();
        clock.setTimeSource ([this]
                             { return nowMs; });
    }

    /** One tick of the clock, 16 ms after the last. */
    void tick()
    {
        nowMs += UI::ActivityClock::kTickMs;
        clock.tick();
    }

    /** Ticks for about ms milliseconds. */
    void run (double ms)
    {
        for (double t = 0.0; t < ms; t += UI::ActivityClock::kTickMs)
            tick();
    }

    /** Ticks until the clock has come to rest (a little past the settle delay and ease). */
    void settle()
    {
        run (UI::ActivityClock::kSettleDelayMs + UI::ActivityClock::kSettleEaseMs + 4 * UI::ActivityClock::kTickMs);
    }

    double nowMs = 1000.0;
    std::atomic<bool> sounding { false };
    std::atomic<std::uint64_t> changes { 0 };
    UI::ActivityClock clock { UI::ActivitySources { [this]
                                                    { return sounding.load(); },
                                                    [this]
                                                    { return changes.load(); } } };
};
} // namespace OMBRIX::Testing
