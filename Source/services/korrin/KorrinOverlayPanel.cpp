#include "services/korrin/KorrinOverlayPanel.h"

namespace ombrix::korrin
{
KorrinOverlayPanel::KorrinOverlayPanel (KorrinSession& s) : session (s)
{
    promptField.setTextToShowWhenEmpty ("Describe a sound", juce::Colours::grey);
    addAndMakeVisible (promptField);
}

KorrinOverlayPanel::~KorrinOverlayPanel() = default;

void KorrinOverlayPanel::resized()
{
    promptField.setBounds (getLocalBounds().reduced (16).removeFromTop (28));
}

void KorrinOverlayPanel::mouseDown (const juce::MouseEvent& event)
{
    dragger.startDraggingComponent (this, event);
}

void KorrinOverlayPanel::mouseDrag (const juce::MouseEvent& event)
{
    dragger.dragComponent (this, event, nullptr);
    if (onConstrainBounds)
        setBounds (onConstrainBounds (getBounds()));
}
} // namespace ombrix::korrin
