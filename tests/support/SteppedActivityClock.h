/*
    SteppedActivityClock: an editor's activity clock on a wall clock a test
    steps by hand, with the two sources a test switches: a note sounding,
    and the parameter change count that host automation moves. It starts
    awake at 1 s on its wall clock, as a new editor's does.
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
        : clock ({ [this]
                   { return sounding.load(); },
                   [this]
                   { return changes.load(); } })
    {
        clock.stopTicking();
        clock.setTimeSource ([this]
                             { return nowMs; });
    }

    /** Steps the wall clock by ms in ticks of the clock's period, calling each (if given) before each tick. */
    template <typename BeforeTick>
    void run (double ms, BeforeTick&& each)
    {
        for (double t = 0.0; t < ms; t += UI::ActivityClock::kTickMs)
        {
            each();
            nowMs += UI::ActivityClock::kTickMs;
            clock.tick();
        }
    }

    void run (double ms)
    {
        run (ms, [] {});
    }

    /** Long enough after the last activity for the views to settle and come to rest. */
    static constexpr double kUntilRestMs = UI::ActivityClock::kSettleDelayMs + UI::ActivityClock::kSettleEaseMs + 100.0;

    std::atomic<bool> sounding { false };
    std::atomic<std::uint64_t> changes { 0 };
    double nowMs = 1000.0;
    UI::ActivityClock clock;
};
} // namespace OMBRIX::Testing
