/*
    EditorTooltips: the editor's one tooltip window, kept only while the
    editor is awake and the pointer is at work over it.

    A juce::TooltipWindow looks under the pointer on a timer of its own, every
    123 ms for as long as it lives, and the desktop's pointer polling it starts
    asks the display where the pointer is ten times a second: a round trip to
    the display server each time. The window here is made when the editor's
    activity clock wakes and whenever the pointer moves over the awake editor,
    and goes when the clock settles, or once the pointer has been still for the
    clock's settling delay with no tip showing, so a note that keeps the views
    awake keeps no window polling a pointer that rests on nothing (a tip that
    shows stays while the editor is awake). A tip therefore stays up for the
    rest of the settling time after the pointer stops when nothing sounds,
    about 1.8 s past the delay.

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
    /** How often the window's need is looked at while the editor is awake, in ms: a pointer that moves
        after a still spell finds the window within this time, well inside the tip's delay. */
    static constexpr int kReviewMs = 96;

    /** Shows the tips of everything inside parent while clock is awake; the clock's owner calls follow
        each time it comes to rest or wakes. The clock must outlive this. */
    EditorTooltips (juce::Component& parent, ActivityClock& clock);

    /** Keeps the window while awake, drops it (and any tip it shows) at rest. */
    void follow (bool atRest);

    /** The window while the editor is awake and the pointer at work over it; null otherwise. */
    juce::TooltipWindow* getWindow() const noexcept { return window.get(); }

private:
    /** Drops the window once the pointer has been still for the settling delay with no tip showing, and
        makes it again once the pointer moves. */
    void review();
    void makeWindow();

    juce::Component& parent;
    const ActivityClock& clock;
    std::unique_ptr<juce::TooltipWindow> window;
    ActivityClock::Subscription reviews;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorTooltips)
};
} // namespace OMBRIX::UI
