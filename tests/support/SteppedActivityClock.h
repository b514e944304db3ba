/*
    HandSteppedTime: an activity clock's time, stepped by hand, tick by tick
    at the clock's own period. The clock's own timer is stopped, so nothing
    but step() and run() moves it; it gets its own time back when the
    stepping ends. It serves a clock the test does not own (a window's or an
    editor's), which ran on the wall clock until then.

    SteppedActivityClock: an editor's activity clock stepped so, with a
    sound the test switches on and off and a parameter change count it
    moves (the one host automation moves). It starts awake at 1 s on its
    wall clock, as a new editor's does.
*/
#pragma once

#include "ui/rendering/ActivityClock.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

namespace OMBRIX::Testing
{
struct HandSteppedTime
{
    using ActivityClock = OMBRIX::UI::ActivityClock;

    /** Steps the clock from startMs, by default the wall clock's time it ran by until now. */
    explicit HandSteppedTime (ActivityClock& c, double startMs = juce::Time::getMillisecondCounterHiRes()) : clock (c), nowMs (startMs)
    {
        clock.stopTicking();
        clock.setTimeSource ([this]
                             { return nowMs; });
    }
    ~HandSteppedTime() { clock.setTimeSource ({}); }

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

    ActivityClock& clock;
    double nowMs;

    HandSteppedTime (const HandSteppedTime&) = delete;
    HandSteppedTime& operator= (const HandSteppedTime&) = delete;
};

/** The sources and the clock a SteppedActivityClock steps: built before the stepping takes the clock. */
struct ClockWithTestSources
{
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

    /** A voice sounds while this is true. */
    std::atomic<bool> sounding { false };
    std::atomic<std::uint64_t> changes { 0 };
    OMBRIX::UI::ActivityClock clock { sources() };
};

struct SteppedActivityClock : ClockWithTestSources, HandSteppedTime
{
    SteppedActivityClock() : HandSteppedTime (ClockWithTestSources::clock, 1000.0) {}

    using HandSteppedTime::clock;
};
} // namespace OMBRIX::Testing
