/*
    ClockFrames: an animated view's frames on the editor's activity clock,
    started and stopped where the view once started and stopped a timer of
    its own. While started, the clock runs the frame at the view's interval
    as long as the clock is awake, the view is on the screen and no overlay
    covers it; it runs once more on the tick the clock comes to rest, and
    not at all after that until the next activity. A started view that is
    hidden costs nothing: the clock skips it.

    The view draws its motion from animationMs (the clock's animation time),
    so it eases into a still frame as the clock settles and goes on from
    that phase when it wakes.

    A view built without an editor (a tool window, a test) may run on a
    clock of its own that never rests: makeAwakeClock. Message thread only.
*/
#pragma once

#include "ui/controls/ShowingThisFrame.h"
#include "ui/rendering/ActivityClock.h"

#include <functional>
#include <memory>

namespace OMBRIX::UI
{
class ClockFrames
{
public:
    /** Frames for view every intervalMs; not started. The clock and the view must outlive this. */
    ClockFrames (ActivityClock& clock, juce::Component& view, int intervalMs, std::function<void()> frame)
        : clock (clock), view (view), intervalMs (intervalMs), frame (std::move (frame))
    {
    }

    /** Starts the frames; nothing when they run already. */
    void start()
    {
        if (! subscription.isSubscribed())
            subscription = clock.subscribe (view, intervalMs, [this]
                                            { frame(); });
    }

    /** Starts or stops the frames. */
    void run (bool wanted)
    {
        if (wanted)
            start();
        else
            stop();
    }

    void stop() { subscription.reset(); }
    bool isRunning() const noexcept { return subscription.isSubscribed(); }
    /** Started and on the screen: the clock runs the frames while it is awake. */
    bool receivesFrames() const { return isRunning() && isShowingThisFrame (view); }

    /** A new interval, in ms, from the next tick on. */
    void setInterval (int newIntervalMs)
    {
        if (newIntervalMs == intervalMs)
            return;
        intervalMs = newIntervalMs;
        if (isRunning())
        {
            stop();
            start();
        }
    }

    int getInterval() const noexcept { return intervalMs; }
    ActivityClock& getClock() const noexcept { return clock; }

    /** The clock's animation time, in ms: the moment every ambient phase is drawn at. */
    double animationMs() const noexcept { return clock.getAnimationMs(); }

private:
    ActivityClock& clock;
    juce::Component& view;
    int intervalMs;
    std::function<void()> frame;
    ActivityClock::Subscription subscription;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClockFrames)
};

/** A clock of a view's own, for a view built without an editor's: always awake, ticking by itself. */
inline std::unique_ptr<ActivityClock> makeAwakeClock()
{
    ActivitySources sources;
    sources.soundIsActive = []
    { return true; };
    return std::make_unique<ActivityClock> (std::move (sources));
}
} // namespace OMBRIX::UI
