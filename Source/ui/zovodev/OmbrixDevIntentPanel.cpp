#include "ui/zovodev/OmbrixDevIntentPanel.h"

#include "ui/zovodev/FloatingPanelChrome.h"
#include "processor/UiSettings.h"

namespace ombrix::intent
{
OmbrixDevIntentPanel::OmbrixDevIntentPanel()
    : closeButton (makeCloseButton ("Close Zovodev", [this]
                                    {
                                        if (onClose)
                                            onClose(); }))
{
    setWantsKeyboardFocus (true);
    addChildComponent (feedbackButton);
    addAndMakeVisible (*closeButton);
}

OmbrixDevIntentPanel::~OmbrixDevIntentPanel()
{
    if (auto* host = feedbackButton.getParentComponent())
        host->removeChildComponent (&feedbackButton);
}

void OmbrixDevIntentPanel::refreshParticipationSetting()
{
    participationEnabled = isGenesisParticipationEnabled();
    welcomeSeen = getUiSettingsFile().getBoolValue ("genesisWelcomeSeen", false);
    repaint();
}

void OmbrixDevIntentPanel::setFeedbackHost (juce::Component* host)
{
    auto* target = host != nullptr ? host : this;
    if (feedbackButton.getParentComponent() != target)
        target->addChildComponent (feedbackButton);
    layoutFeedbackControls();
}

void OmbrixDevIntentPanel::layoutFeedbackControls()
{
    if (auto* host = feedbackButton.getParentComponent())
    {
        feedbackButton.setBounds (host->getWidth() - 104, host->getHeight() - 36, 96, 28);
        feedbackButton.setVisible (feedbackRowShown);
    }
}

void OmbrixDevIntentPanel::paint (juce::Graphics& g)
{
    paintFloatingCard (g, *this);
}

void OmbrixDevIntentPanel::resized()
{
    placeCloseButton (*closeButton, *this);
    if (feedbackButton.getParentComponent() == this)
        layoutFeedbackControls();
}

void OmbrixDevIntentPanel::mouseDown (const juce::MouseEvent& event)
{
    dragger.startDraggingComponent (this, event);
    dragging = false;
}

void OmbrixDevIntentPanel::mouseDrag (const juce::MouseEvent& event)
{
    dragging = true;
    dragger.dragComponent (this, event, nullptr);
    if (onConstrainBounds)
        setBounds (onConstrainBounds (getBounds()));
}

void OmbrixDevIntentPanel::mouseUp (const juce::MouseEvent&)
{
    if (dragging && onMoved)
        onMoved();
    dragging = false;
}
} // namespace ombrix::intent
