/*
    SteppedActivityClock: an editor's activity clock whose time a test or a
    benchmark steps by hand, tick by tick at the clock's own period, with a
    sound it switches on and off and a parameter change count it moves. The
    clock's own timer is stopped, so nothing but step() and run() moves it.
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

    /** Ticks for (at least) this long. */
    void run (double ms)
    {
        for (double t = 0.0; t < ms; t += ActivityClock::kTickMs)
            step();
    }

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

    double nowMs = 0.0;
    /** A voice sounds while this is true. */
    std::atomic<bool> sounding { false };
    std::atomic<std::uint64_t> changes { 0 };
    ActivityClock clock { sources() };
};
} // namespace OMBRIX::Testing
