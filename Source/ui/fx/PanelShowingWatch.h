/*
    PanelShowingWatch: tells a rack panel when it starts or stops showing.
    The activity clock gives a panel frames only while it shows, and JUCE
    tells a component nothing when one of its parents is hidden or shown
    (the bay hides every other slot while it focuses one, the editor every
    page but the one in front), so what a panel must do as it goes out of
    sight (end a held knob's gesture, switch its module's analyser off) or
    as it comes back (drain a backlog) hangs on this watch of the whole
    parent chain and the peer. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Vavavovuz
{
class PanelShowingWatch : private juce::ComponentMovementWatcher
{
public:
    /** Calls onChange with the new state each time the view starts or stops showing; the view must
        outlive the watch. */
    PanelShowingWatch (juce::Component& view, std::function<void (bool showing)> onChange);

private:
    void update();
    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override { update(); }
    void componentVisibilityChanged() override { update(); }

    juce::Component& view;
    std::function<void (bool)> onChange;
    bool showing = false;

    JUCE_DECLARE_NON_COPYABLE (PanelShowingWatch)
};
} // namespace Vavavovuz
