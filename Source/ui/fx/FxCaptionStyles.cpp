/*
 * Styles caption labels for the FX panels through one shared helper, so that text, fit and
 * parenting are handled alike. Each public style passes its own colour, justification and font to
 * that helper, then applies any extra settings, such as a background or attachment to a knob.
 */
#include "ui/fx/FxCaptionStyles.h"

#include "ui/common/ColourHelpers.h"
#include "ui/lookandfeel/EmbeddedFonts.h"

namespace Vavavovuz
{
juce::Font orbitronFont (float size, bool bold)
{
    // A size below the floor is raised to it; a larger one is used as it is.
    return juce::Font (OMBRIX::UI::EmbeddedFonts::orbitron, juce::jmax (OMBRIX::UI::kSmallestFigureTextHeight, size), bold ? juce::Font::bold : juce::Font::plain);
}

namespace
{
constexpr float kNarrowestCaption = 0.7f;

void styleCaption (juce::Component& panel, juce::Label& label, const juce::String& text, juce::Justification justification,
                   juce::Colour colour, juce::Font font)
{
    // Without a notification, styling a caption does not call the label's listeners.
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (justification);
    label.setColour (juce::Label::textColourId, colour);
    label.setFont (font);
    // A caption under a knob is a word or two in a narrow cell: it narrows to fit rather than lose
    // its end to an ellipsis.
    label.setMinimumHorizontalScale (kNarrowestCaption);
    panel.addAndMakeVisible (label);
}
} // namespace

void styleParallaxCaption (juce::Component& panel, juce::Label& label, const juce::String& text, const juce::String& tooltip)
{
    // The cast selects the byte overload of withAlpha: 0xc7 is 199 of 255, about 78 % opaque.
    styleCaption (panel, label, text, juce::Justification::centred, juce::Colours::white.withAlpha ((juce::uint8) 0xc7), orbitronFont (10.6f, true));
    label.setInterceptsMouseClicks (false, false);
    label.setTooltip (tooltip);
}

void styleScopeHeaderLabel (juce::Component& panel, juce::Label& label, const juce::String& text)
{
    styleCaption (panel, label, text, juce::Justification::centred, juce::Colour (0xffd7eeff), orbitronFont (9.2f, true));
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0xeb0e1d2b));
    label.setInterceptsMouseClicks (false, false);
}

void stylePhaserCaption (juce::Component& panel, juce::Label& label, const juce::String& text, juce::Component& knob)
{
    styleCaption (panel, label, text, juce::Justification::centredBottom, juce::Colours::white.withAlpha ((juce::uint8) 0xbf), orbitronFont (11.0f, false));
    // Attach only after the font is set, because the label works out its height from that font
    // when it places itself above the knob.
    label.attachToComponent (&knob, false);
}

void styleDelayCaption (juce::Component& panel, juce::Label& label, const juce::String& text)
{
    styleCaption (panel, label, text, juce::Justification::centred, juce::Colours::white.withAlpha ((juce::uint8) 0xb8), orbitronFont (11.0f, false));
}
} // namespace Vavavovuz
