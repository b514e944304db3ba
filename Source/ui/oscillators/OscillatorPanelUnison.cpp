/*
    The oscillator panel's unison bubble: the mode the user just chose on
    the strip, named for a moment next to it.
*/
#include "ui/common/Fonts.h"
#include "ui/oscillators/OscillatorPanel.h"

namespace OMBRIX::UI
{
void OscillatorPanel::showUnisonBubble()
{
    if (destroying.load())
        return;

    const auto mode = juce::jlimit (0, 6, (int) std::lround (unisonStrip.getValue()));
    const juce::String name (UnisonModeStrip::modeName (mode));
    unisonStrip.setTooltip ("Unison Mode: " + name);

    // Automation and presets move the strip too; only the user's own change is named.
    if (! unisonStrip.isUserChange())
        return;

    auto* top = getTopLevelComponent();
    if (unisonBubble == nullptr)
        unisonBubble = std::make_unique<juce::BubbleMessageComponent> (77);
    if (unisonBubble->getParentComponent() != top)
        top->addChildComponent (*unisonBubble);

    const auto text = palette.menu.text.withAlpha ((juce::uint8) 0xd9);
    juce::AttributedString message;
    message.setJustification (juce::Justification::centred);
    message.setWordWrap (juce::AttributedString::byWord);
    message.append ("UNISON: ", ombrix::makeRajdhaniFont (14.0f), text);
    message.append (name, ombrix::makeRajdhaniFont (14.0f, juce::Font::bold), unisonStrip.modeColour (mode));
    message.append ("  x" + juce::String (unisonStrip.getVoiceCount()), ombrix::makeRajdhaniFont (14.0f), text);

    unisonBubble->setAllowedPlacement (juce::BubbleComponent::above | juce::BubbleComponent::below);
    unisonBubble->showAt (&unisonStrip, message, 1200, false, false);
    unisonBubble->setPosition (&unisonStrip, 0, 0);
    unisonBubble->toFront (false);
}
} // namespace OMBRIX::UI
