/*
    ShowingTimerWatch: keeps a view's timer running only while the view is
    on screen. JUCE tells a component nothing when one of its parents is
    hidden or shown (the FX bay hides every other slot while it focuses
    one, the editor every page but the one in front), so the watch listens
    to the whole parent chain, and to the peer, and starts or stops the
    timer at each change. Views that also check at each tick ask the shared
    minimised answer, not the display server. Message thread only.
*/
#pragma once

#include "ui/controls/ShowingThisFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class ShowingTimerWatch : private juce::ComponentMovementWatcher
{
public:
    /** Starts the timer at once when the view is showing; the view and the timer must outlive the watch. */
    ShowingTimerWatch (juce::Component& viewToWatch, juce::Timer& timerToRun, int intervalMs)
        : juce::ComponentMovementWatcher (&viewToWatch), view (viewToWatch), timer (timerToRun), interval (intervalMs)
    {
        update();
    }

    /** Starts or stops the timer for the view's showing state now. */
    void update()
    {
        if (isShowingThisFrame (view))
        {
            if (! timer.isTimerRunning())
                timer.startTimer (interval);
        }
        else if (timer.isTimerRunning())
        {
            timer.stopTimer();
        }
    }

private:
    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override { update(); }
    void componentVisibilityChanged() override { update(); }

    juce::Component& view;
    juce::Timer& timer;
    const int interval;

    JUCE_DECLARE_NON_COPYABLE (ShowingTimerWatch)
};
} // namespace OMBRIX::UI
