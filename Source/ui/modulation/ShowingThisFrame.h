/*
    isShowingThisFrame: Component::isShowing for the page's many 16 ms
    timers. Whether a window is minimised is a round trip to the display
    server, which isShowing makes at every call; this asks it once per
    window a frame and reads the answer from then for the
    other timers of the same frame. The components' own visibility is read
    every time. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
bool isShowingThisFrame (const juce::Component& component);
} // namespace OMBRIX::UI
