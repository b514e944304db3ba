/*
 * The panel moves itself with the mouse: each drag step takes the dragger's position, then lets
 * the optional onConstrainBounds replace it. onMoved runs on release, and not after a plain click,
 * because mouseDown clears the flag that mouseDrag sets.
 */
#include "intent/panels/GenesisMediumPanel.h"

namespace ombrix::intent
{
GenesisMediumPanel::GenesisMediumPanel (IntentViewModel& model) : viewModel (model)
{
    setWantsKeyboardFocus (true);
}

GenesisMediumPanel::~GenesisMediumPanel() = default;

void GenesisMediumPanel::mouseDown (const juce::MouseEvent& event)
{
    dragger.startDraggingComponent (this, event);
    dragging = false;
}

void GenesisMediumPanel::mouseDrag (const juce::MouseEvent& event)
{
    dragging = true;
    dragger.dragComponent (this, event, nullptr);
    if (onConstrainBounds)
        setBounds (onConstrainBounds (getBounds()));
}

void GenesisMediumPanel::mouseUp (const juce::MouseEvent&)
{
    if (dragging && onMoved)
        onMoved();
    dragging = false;
}
} // namespace ombrix::intent
