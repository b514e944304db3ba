/*
    PromptFocusWatch: repaints the part of a pane that shows whether the
    pane's prompt field has the keyboard focus (the well round the field,
    whose fill and accent lie outside the field's own bounds) when the
    focus comes to the field or leaves it, from wherever it moves. A pane
    laid from a kept picture shows that part anew only where it is
    repainted. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ombrix::intent
{
class PromptFocusWatch : private juce::FocusChangeListener
{
public:
    /** area: the part of the pane to repaint, in the pane's coordinates, as the pane lays it out now. */
    PromptFocusWatch (juce::Component& pane, juce::Component& field, std::function<juce::Rectangle<int>()> area);
    ~PromptFocusWatch() override;

private:
    void globalFocusChanged (juce::Component*) override;

    juce::Component& pane;
    juce::Component& field;
    std::function<juce::Rectangle<int>()> area;
    bool focused = false; ///< whether the field had the focus when it last moved

    JUCE_DECLARE_NON_COPYABLE (PromptFocusWatch)
};
} // namespace ombrix::intent
