/*
 * Draws a padlock from a filled body and a stroked shackle, open or closed by the button's toggle
 * state. showLocked sets that state together with the text and the tooltip.
 */
#include "ui/envelopes/EnvelopeLockButton.h"

namespace OMBRIX::UI
{
EnvelopeLockButton::EnvelopeLockButton() : juce::Button ("View Lock")
{
    // A click flips only the toggle state; the text and tooltip change in showLocked alone.
    setClickingTogglesState (true);
    showLocked (true);
}

juce::String EnvelopeLockButton::textFor (bool locked)
{
    return juce::String::fromUTF8 (locked ? "\xf0\x9f\x94\x92" : "\xf0\x9f\x94\x93");
}

void EnvelopeLockButton::showLocked (bool locked)
{
    setToggleState (locked, juce::dontSendNotification);
    setButtonText (textFor (locked));
    // The padlock is drawn; the tip is words alone, as no face of ours has the padlock characters.
    setTooltip (locked ? "View locked to the shape" : "View free");
}

void EnvelopeLockButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const auto area = getLocalBounds().toFloat().reduced (2.0f);
    const auto size = juce::jmin (area.getWidth(), area.getHeight());

    // With the 2 px margin taken off, a button whose shorter side is 6 px or less draws nothing.
    if (size <= 2.0f)
        return;

    const auto box = juce::Rectangle<float> (size, size).withCentre (area.getCentre());
    const auto body = box.withTrimmedTop (size * 0.45f);
    auto tint = colour.withMultipliedAlpha (isEnabled() ? (highlighted ? 1.0f : 0.85f) : 0.4f);
    g.setColour (tint);
    g.fillRoundedRectangle (body, size * 0.08f);

    // The shackle: closed it ends in the body, open it swings up and to the right.
    const auto shackleWidth = size * 0.5f;
    // At size 20 an open shackle is 10 wide, raised by 3 and moved right by 4, and its right leg
    // stops 5 px above the body.
    const auto lift = getToggleState() ? 0.0f : size * 0.15f;
    const auto left = body.getCentreX() - shackleWidth / 2.0f + (getToggleState() ? 0.0f : size * 0.2f);
    juce::Path shackle;
    shackle.startNewSubPath (left, body.getY() - lift + 1.0f);
    shackle.lineTo (left, box.getY() + shackleWidth / 2.0f - lift);
    // Angles run clockwise from the top, so the arc goes over from left to right; false continues
    // the same subpath.
    shackle.addArc (left, box.getY() - lift, shackleWidth, shackleWidth, -juce::MathConstants<float>::halfPi,
                    juce::MathConstants<float>::halfPi, false);
    shackle.lineTo (left + shackleWidth, body.getY() + 1.0f - (getToggleState() ? 0.0f : lift * 2.0f));
    g.strokePath (shackle, juce::PathStrokeType (juce::jmax (1.2f, size * 0.11f)));
}
} // namespace OMBRIX::UI
