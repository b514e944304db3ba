/*
 * Paints sliders, buttons and combo boxes as thin flat shapes, all coloured from the public accent
 * field, which is read afresh at each paint. Setting accent repaints nothing by itself, so its
 * owner has to trigger that. The combo box methods depend on each other: positionComboBoxText()
 * keeps the text clear of the arrow that drawComboBox() places.
 */
#include "ui/forge/ForgeLiveFaderLook.h"

#include "ui/common/EditorCaret.h"
#include "ui/forge/ForgeLiveColours.h"

namespace OMBRIX::UI
{
// The style and the minimum and maximum positions are ignored, so whatever linear style the slider
// has, it is painted as a horizontal track with one thumb.
void ForgeLiveFaderLook::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float position, float, float,
                                           juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto cy = (float) y + (float) height / 2.0f;
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x12));
    g.fillRoundedRectangle ((float) x, cy - 2.0f, (float) width, 4.0f, 2.0f);

    const auto base = slider.isEnabled() ? accent : accent.withSaturation (0.0f).withAlpha ((juce::uint8) 0x66);
    g.setColour (base.withAlpha ((juce::uint8) 0xd9));
    // The position is an x coordinate, not a proportion: with x = 10 and position = 60 the bar
    // starts at 10 and is 50 wide. A position left of x gives a width of 0 instead of a negative
    // one.
    g.fillRoundedRectangle (std::min (position, (float) x), cy - 2.0f, std::max (position - (float) x, 0.0f), 4.0f, 2.0f);
    g.setColour (forgeLiveTint (base, 0.625f));
    g.fillRoundedRectangle (position - 1.5f, cy - 7.0f, 3.0f, 14.0f, 1.5f);
    if (slider.isMouseOverOrDragging())
    {
        g.setColour (base.withAlpha ((juce::uint8) 0x40));
        g.fillEllipse (position - 7.0f, cy - 7.0f, 14.0f, 14.0f);
    }
}

void ForgeLiveFaderLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool down)
{
    // The half-pixel inset keeps the 1 px outline inside the button; a button of size 0 gets an
    // empty rectangle.
    const juce::Rectangle<float> r { 0.5f, 0.5f, (float) std::max (button.getWidth() - 1, 0), (float) std::max (button.getHeight() - 1, 0) };
    if (button.getToggleState())
    {
        g.setColour (accent.withAlpha (down ? 0.3f : 0.22f));
        g.fillRoundedRectangle (r, 3.0f);
        g.setColour (accent.withAlpha ((juce::uint8) 230));
    }
    else
    {
        g.setColour (juce::Colours::white.withAlpha (highlighted ? 0.06f : 0.03f));
        g.fillRoundedRectangle (r, 3.0f);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 31));
    }
    // Strokes in the colour that the branch above set last.
    g.drawRoundedRectangle (r, 3.0f, 1.0f);
}

void ForgeLiveFaderLook::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto h = button.getHeight();
    g.setColour (button.getToggleState() ? kForgeLiveText : kForgeLiveDimText);
    // A 20 px button gets 12.4 px text; from 23 px up the cap of 14 holds.
    g.setFont (forgeLiveFont (std::min ((float) h * 0.62f, 14.0f)));
    g.drawFittedText (button.getButtonText(), 4, 0, std::max (button.getWidth() - 8, 0), std::max (h, 0), juce::Justification::centred, 1);
}

juce::Font ForgeLiveFaderLook::getComboBoxFont (juce::ComboBox&)
{
    return ombrix::makeRajdhaniFont (fontHeight, juce::Font::bold);
}

void ForgeLiveFaderLook::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox&)
{
    const juce::Rectangle<float> r { 0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f };
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0a));
    g.fillRoundedRectangle (r, 3.0f);
    g.setColour (accent.withAlpha ((juce::uint8) 0x8c));
    g.drawRoundedRectangle (r, 3.0f, 1.0f);

    const auto w = (float) width;
    const auto mid = (float) height / 2.0f;
    juce::Path arrow;
    // At width 100 and height 24 the points are (80, 10), (88, 10) and (84, 15).
    arrow.addTriangle (w - 20.0f, mid - 2.0f, w - 12.0f, mid - 2.0f, w - 16.0f, mid + 3.0f);
    g.setColour (accent);
    g.fillPath (arrow);
}

void ForgeLiveFaderLook::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Starting at 6 with width - 26, the label ends at width - 20, just where the arrow begins.
    label.setBounds (6, 1, box.getWidth() - 26, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
    label.setColour (juce::Label::textColourId, kForgeLiveText);
}

juce::CaretComponent* ForgeLiveFaderLook::createCaretComponent (juce::Component* keyFocusOwner)
{
    return makeEditorCaret (keyFocusOwner);
}
} // namespace OMBRIX::UI
