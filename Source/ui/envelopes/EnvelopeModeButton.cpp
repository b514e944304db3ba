#include "ui/envelopes/EnvelopeModeButton.h"

#include "ui/common/ColourHelpers.h"

namespace OMBRIX::UI
{
void EnvelopeModeButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    auto& look = getLookAndFeel();
    const auto background = findColour (getToggleState() ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);
    look.drawButtonBackground (g, *this, background, highlighted, down);

    // The look's font and text colours, with the text centred in the whole button.
    g.setFont (look.getTextButtonFont (*this, getHeight()));
    // The nearest readable shade of the look's colour: 4.5:1 on the button, 3:1 while disabled. The
    // look shades its face a little from the colour it is given (and more under the pointer): a
    // margin over the ratio keeps the letter readable on what it draws.
    const auto text = findColour (getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId)
                          .withMultipliedAlpha (isEnabled() ? 1.0f : 0.5f);
    const auto ratio = (isEnabled() ? kReadableContrast : kLargeTextContrast) + 0.1f;
    g.setColour (readableOn (readableOn (text, background, ratio), background.contrasting (0.05f), ratio));
    g.drawFittedText (getButtonText(), getLocalBounds().reduced (kTextInset, 0), juce::Justification::centred, 1);
}
} // namespace OMBRIX::UI
