/*
    PaneTitleDrag: how a Zovodev pane moves when the user drags its title
    band. A press inside the band starts the drag; each drag step moves the
    pane by how far the pointer went since the press, measured in the
    pane's parent's space (so a pane inside a scaled editor follows the
    pointer exactly) or on the screen for a pane in a window of its own,
    and lets the pane's owner keep the new bounds inside its container; a
    release ends it. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ombrix::intent
{
class PaneTitleDrag
{
public:
    /** Where a pane may go: the bounds it proposes, kept inside its container. */
    using Constrain = std::function<juce::Rectangle<int> (juce::Rectangle<int>)>;

    /** Starts a drag of the pane when the press lies inside band (in the pane's own space); otherwise
        no drag runs. */
    void begin (const juce::Component& pane, const juce::MouseEvent& press, juce::Rectangle<float> band);

    /** Moves the pane with the pointer, through constrain when it is set; false when no drag runs. */
    bool follow (juce::Component& pane, const juce::MouseEvent& drag, const Constrain& constrain) const;

    /** Ends the drag, if any. */
    void end() noexcept { dragging = false; }

private:
    bool dragging = false;
    juce::Rectangle<int> startBounds;
    juce::Point<float> startPointer;
};
} // namespace ombrix::intent
