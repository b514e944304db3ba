/*
    The geometry both Zovodev panes share: their layouts' rounding (nearest,
    halves to even, as their figures are given) and where a drag measures
    the pointer: in the pane's parent's space, so a pane inside a scaled
    editor follows the pointer exactly, and on the screen for a pane in a
    window of its own.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace ombrix::intent
{
inline int roundEven (float v)
{
    return (int) std::nearbyint (v);
}

inline juce::Point<float> pointerInParentSpace (const juce::Component& pane, const juce::MouseEvent& event)
{
    const auto screen = event.getScreenPosition().toFloat();
    if (auto* parent = pane.getParentComponent())
        return parent->getLocalPoint (nullptr, screen);
    return screen;
}
} // namespace ombrix::intent
