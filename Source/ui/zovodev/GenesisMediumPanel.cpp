#include "ui/zovodev/GenesisMediumPanel.h"

#include "ui/zovodev/FloatingPanelChrome.h"
namespace ombrix::intent
{
GenesisMediumPanel::GenesisMediumPanel (GenesisViewModel& model, GenesisPaneActions& paneActions)
    : viewModel (model),
      actions (paneActions),
      closeButton (makeCloseButton ("Close Zovodev", [this]
                                    {
                                        if (onClose)
                                            onClose(); }))
{
    setWantsKeyboardFocus (true);
    addAndMakeVisible (*closeButton);
}

GenesisMediumPanel::~GenesisMediumPanel() = default;

void GenesisMediumPanel::paint (juce::Graphics& g)
{
    paintFloatingCard (g, *this);
}

void GenesisMediumPanel::resized()
{
    placeCloseButton (*closeButton, *this);
}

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
