/*
    AnimationTicks: how far a view's ambient motion moves at one of its
    frames, counted in the view's own ticks. The activity clock's animation
    time runs with the wall clock while the editor is active, slows while it
    settles and stands still at rest; a view whose phase moved by a fixed
    step per tick of its own timer moves it by that step times the ticks
    this gives. So it keeps its speed while active, eases into the still
    frame the clock settles on, and wakes from the phase where it stopped.
    Message thread only.
*/
#pragma once

namespace OMBRIX::UI
{
class ActivityClock;
}

namespace Vavavovuz
{
class AnimationTicks
{
public:
    /** Counts the clock's animation time in ticks of tickMs, from now on. */
    AnimationTicks (const OMBRIX::UI::ActivityClock& clock, double tickMs);

    /** The ticks of animation time since the last call (or since construction), 0 at rest; a view that
        was off the screen for a while moves on by at most kLongestStepMs, so it does not spin. */
    float next() noexcept;

private:
    const OMBRIX::UI::ActivityClock& clock;
    double tickMs;
    double lastMs;
};
} // namespace Vavavovuz
