/*
    isShowingThisFrame: Component::isShowing for timers that animate or
    poll while their component is on the screen. Whether a window is
    minimised is a round trip to the display server, which isShowing makes
    at every call; this asks it once per window every tenth of a second and
    reads the answer from then for every other timer meanwhile (a window
    just minimised goes on drawing for that long, which nobody sees). The
    components' own visibility is read every time. isVisibleUpToTop is
    that visibility alone, for timers whose work must go on in a component
    that is not on the screen but skips a page that is hidden.
    isOnHiddenPage leaves the window itself out, for the panels of a page
    whose editor may be ticked before it is shown or off the screen: their
    page shows whatever the window does. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
bool isShowingThisFrame (const juce::Component& component);

/** Whether the component and every parent of it are visible (whether or not it is on the screen). */
bool isVisibleUpToTop (const juce::Component& component);

/** Whether the component or a parent of it, the topmost one aside, is hidden. */
bool isOnHiddenPage (const juce::Component& component);
} // namespace OMBRIX::UI
