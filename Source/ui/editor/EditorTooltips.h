/*
    EditorTooltips: the editor's one tooltip window, kept only while the
    editor is awake.

    A juce::TooltipWindow looks under the pointer on a timer of its own, every
    123 ms for as long as it lives, which would wake an editor at rest eight
    times a second. The window here lives while the editor's activity clock is
    awake (a pointer that moves over the editor wakes it, so a hover always
    finds the window) and goes when the clock settles, taking any tip it shows
    with it. A tip therefore stays up for the rest of the settling time after
    the pointer stops, about 1.8 s past the delay.

    Message thread only.
*/
#pragma once

#include "ui/rendering/ActivityClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace OMBRIX::UI
{
class EditorTooltips
{
public:
    /** How long the pointer rests on a control before its tip shows, in ms. */
    static constexpr int kDelayMs = 700;

    /** Shows the tips of everything inside parent while clock is awake; the clock's owner calls follow
        each time it comes to rest or wakes. */
    EditorTooltips (juce::Component& parent, const ActivityClock& clock);

    /** Keeps the window while awake, drops it (and any tip it shows) at rest. */
    void follow (bool atRest);

    /** The window while the editor is awake; null at rest. */
    juce::TooltipWindow* getWindow() const noexcept { return window.get(); }

private:
    juce::Component& parent;
    std::unique_ptr<juce::TooltipWindow> window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorTooltips)
};
} // namespace OMBRIX::UI
