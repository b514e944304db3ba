/*
 * Draws and lays out the overlay card with its prompt field and close button, and lets the user
 * drag it by its background. Closing and the limits of a drag are left to the owner's two
 * callbacks, both of which may be unset.
 */
#include "services/korrin/KorrinOverlayPanel.h"

namespace ombrix::korrin
{
namespace
{
constexpr int kMargin = 16;
constexpr int kRowHeight = 28;
constexpr int kCloseButtonSize = 24;
} // namespace

KorrinOverlayPanel::KorrinOverlayPanel (KorrinSession& s)
    : session (s),
      closeButton (juce::LookAndFeel::getDefaultLookAndFeel().createDocumentWindowButton (juce::DocumentWindow::closeButton))
{
    promptField.setTextToShowWhenEmpty ("Describe a sound", juce::Colours::grey);
    // Escape goes on to the editor, which closes the overlay.
    promptField.setEscapeAndReturnKeysConsumed (false);
    addAndMakeVisible (promptField);
    closeButton->setName ("Close");
    closeButton->setTooltip ("Close KORRIN");
    closeButton->onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (*closeButton);
}

KorrinOverlayPanel::~KorrinOverlayPanel() = default;

void KorrinOverlayPanel::paint (juce::Graphics& g)
{
    // Half a pixel in, so the one-pixel outline lies wholly inside the bounds.
    const auto card = getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (findColour (juce::ResizableWindow::backgroundColourId));
    g.fillRoundedRectangle (card, 6.0f);
    g.setColour (findColour (juce::TextEditor::outlineColourId));
    g.drawRoundedRectangle (card, 6.0f, 1.0f);
}

void KorrinOverlayPanel::resized()
{
    // At 300 by 200 the close button lands at (260, 18), 24 square, and the prompt at (16, 52),
    // 268 by 28.
    auto area = getLocalBounds().reduced (kMargin);
    auto top = area.removeFromTop (kRowHeight);
    closeButton->setBounds (top.removeFromRight (kCloseButtonSize).withSizeKeepingCentre (kCloseButtonSize, kCloseButtonSize));
    area.removeFromTop (kMargin / 2);
    promptField.setBounds (area.removeFromTop (kRowHeight));
}

void KorrinOverlayPanel::mouseDown (const juce::MouseEvent& event)
{
    dragger.startDraggingComponent (this, event);
}

void KorrinOverlayPanel::mouseDrag (const juce::MouseEvent& event)
{
    // The drag moves the panel freely first, then the callback corrects the result; it relies on
    // the grab point recorded in mouseDown.
    dragger.dragComponent (this, event, nullptr);
    if (onConstrainBounds)
        setBounds (onConstrainBounds (getBounds()));
}
} // namespace ombrix::korrin
