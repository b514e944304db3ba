/*
    isOnHiddenPage: for the timers of a page's panels that poll and feed
    views only for someone to see them. A panel is on a hidden page when it
    or any parent of it below the window is hidden; the window itself is
    left out, as an editor ticked before it is shown (or off the screen) is
    still one whose page shows. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** Whether the component or a parent of it, the topmost one aside, is hidden. */
bool isOnHiddenPage (const juce::Component& component);
} // namespace OMBRIX::UI
