/*
 * Supplies the frame of a floating panel: a rounded card in the panel's own colours and a close
 * button. Nothing is kept here, so the panel owns the button it gets and must place it again when
 * its width changes.
 */
#include "ui/zovodev/FloatingPanelChrome.h"

namespace ombrix::intent
{
namespace
{
constexpr int kCloseButtonSize = 24;
constexpr int kCloseButtonInset = 8;
constexpr float kCornerRadius = 6.0f;
} // namespace

std::unique_ptr<juce::Button> makeCloseButton (const juce::String& tooltip, std::function<void()> onClick)
{
    std::unique_ptr<juce::Button> button (
        juce::LookAndFeel::getDefaultLookAndFeel().createDocumentWindowButton (juce::DocumentWindow::closeButton));
    button->setName ("Close");
    button->setTooltip (tooltip);
    // The callback is tested at click time, so an empty one makes the button do nothing.
    button->onClick = [onClick = std::move (onClick)]
    {
        if (onClick)
            onClick();
    };
    return button;
}

void placeCloseButton (juce::Button& button, const juce::Component& panel)
{
    // Coordinates are relative to the panel, so the button must be its direct child. At width 400
    // it starts at x = 368.
    button.setBounds (panel.getWidth() - kCloseButtonInset - kCloseButtonSize, kCloseButtonInset, kCloseButtonSize,
                      kCloseButtonSize);
    button.toFront (false);
}

void paintFloatingCard (juce::Graphics& g, const juce::Component& panel)
{
    const auto card = panel.getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (panel.findColour (juce::ResizableWindow::backgroundColourId));
    g.fillRoundedRectangle (card, kCornerRadius);
    g.setColour (panel.findColour (juce::TextEditor::outlineColourId));
    g.drawRoundedRectangle (card, kCornerRadius, 1.0f);
}
} // namespace ombrix::intent
