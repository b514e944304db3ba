/*
    keepTimerWhileShowing: an animated view runs its timer only while it is
    on screen. Views call it when their visibility or parents change and
    when an owner feeds them (a parent shown again tells its children
    nothing, but its owner's next feed does); a tick that finds the view
    hidden stops the timer. It asks isShowingThisFrame, so a page
    of animated views asks the display server about minimising once a
    tenth of a second, not once per view per tick.
*/
#pragma once

#include "ui/controls/ShowingThisFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
inline void keepTimerWhileShowing (const juce::Component& view, juce::Timer& timer, int intervalMs)
{
    if (isShowingThisFrame (view))
    {
        if (! timer.isTimerRunning())
            timer.startTimer (intervalMs);
    }
    else if (timer.isTimerRunning())
    {
        timer.stopTimer();
    }
}
} // namespace OMBRIX::UI
