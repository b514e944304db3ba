/*
    SteppedActivityClock: an editor's activity clock whose time a test or a
    benchmark steps by hand, tick by tick at the clock's own period, with a
    sound it switches on and off and a parameter change count it moves (the
    one host automation moves). The clock's own timer is stopped, so nothing
    but step() and run() moves it. It starts awake at 1 s on its wall clock,
    as a new editor's does.
*/
#pragma once

#include "ui/rendering/ActivityClock.h"

#include <atomic>
#include <cstdint>

namespace OMBRIX::Testing
{
struct SteppedActivityClock
{
    using ActivityClock = OMBRIX::UI::ActivityClock;

    SteppedActivityClock()
    {
        clock.stopTicking();
        clock.setTimeSource ([this]
                             { return nowMs; });
    }

    /** One tick of the clock, kTickMs after the last. */
    void step()
    {
        nowMs += ActivityClock::kTickMs;
        clock.tick();
    }

    /** Ticks for (at least) this long, calling each before each tick. */
    template <typename BeforeTick>
    void run (double ms, BeforeTick&& each)
    {
        for (double t = 0.0; t < ms; t += ActivityClock::kTickMs)
        {
            each();
            step();
        }
    }

    void run (double ms)
    {
        run (ms, [] {});
    }

    /** Long enough after the last activity for the views to settle and come to rest. */
    static constexpr double kUntilRestMs = ActivityClock::kSettleDelayMs + ActivityClock::kSettleEaseMs + 100.0;

    /** Ticks until the clock has come to rest (it settles 2.5 s after the last activity). */
    void settle()
    {
        for (int i = 0; i < 1000 && ! clock.isAtRest(); ++i)
            step();
    }

    /** A host's automation: the change count moves, which the next tick sees. */
    void automate() { changes.fetch_add (1); }

    OMBRIX::UI::ActivitySources sources()
    {
        OMBRIX::UI::ActivitySources s;
        s.soundIsActive = [this]
        { return sounding.load(); };
        s.changeCount = [this]
        { return changes.load(); };
        return s;
    }

    double nowMs = 1000.0;
    /** A voice sounds while this is true. */
    std::atomic<bool> sounding { false };
    std::atomic<std::uint64_t> changes { 0 };
    ActivityClock clock { sources() };
};
} // namespace OMBRIX::Testing
