/*
 * Turns a press and the drags after it into new pane bounds. Each step is worked out from the
 * bounds and pointer kept at the press, not from the step before, so rounding and constrained
 * steps do not add up.
 */
#include "ui/zovodev/PaneTitleDrag.h"

namespace ombrix::intent
{
namespace
{
juce::Point<float> pointerInParentSpace (const juce::Component& pane, const juce::MouseEvent& event)
{
    // A position relative to the pane would shift as the pane moves under the pointer.
    const auto screen = event.getScreenPosition().toFloat();
    if (auto* parent = pane.getParentComponent())
        return parent->getLocalPoint (nullptr, screen);
    return screen;
}
} // namespace

void PaneTitleDrag::begin (const juce::Component& pane, const juce::MouseEvent& press, juce::Rectangle<float> band)
{
    dragging = band.contains (press.position);
    if (! dragging)
        return;
    startBounds = pane.getBounds();
    startPointer = pointerInParentSpace (pane, press);
}

bool PaneTitleDrag::follow (juce::Component& pane, const juce::MouseEvent& drag, const Constrain& constrain) const
{
    if (! dragging)
        return false;
    const auto delta = pointerInParentSpace (pane, drag) - startPointer;
    auto proposed = startBounds.translated (juce::roundToInt (delta.x), juce::roundToInt (delta.y));
    if (constrain)
        proposed = constrain (proposed);
    pane.setBounds (proposed);
    return true;
}
} // namespace ombrix::intent
