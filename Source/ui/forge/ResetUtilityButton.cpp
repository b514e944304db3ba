/*
 * Paints the button as a chip whose fill, outline and words all derive from one text colour. The
 * two static functions choose the alphas from the button's state alone, and paintButton lays down
 * fill, outline and words in that order.
 */
#include "ui/forge/ResetUtilityButton.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"

namespace OMBRIX::UI
{
// The order of the tests settles overlapping states: a pressed button usually has the mouse over
// it too, and gets the down value, 0.12 of 255, rounded to 31.
juce::uint8 ResetUtilityButton::fillAlpha (bool disabled, bool highlighted, bool down) noexcept
{
    // 0.015, 0.12, 0.07 and 0.025 of full alpha.
    if (disabled)
        return 4;
    if (down)
        return 31;
    return highlighted ? 18 : 6;
}

// A press has no value of its own here; only the fill answers it.
juce::uint8 ResetUtilityButton::outlineAlpha (bool disabled, bool highlighted) noexcept
{
    if (disabled)
        return 26;
    return highlighted ? 87 : 46;
}

void ResetUtilityButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto base = isColourSpecified (textColourOffId) ? findColour (textColourOffId)
                                                          : getLookAndFeel().findColour (textColourOffId);
    // isEnabled is false when this button or any parent is disabled.
    const auto disabled = ! isEnabled();
    // The half-pixel inset centres the 1 px outline inside the edge pixels: at a width of 60 the
    // chip runs from 0.5 to 59.5, and its stroke reaches exactly 0 and 60. The clamps keep the
    // size from going negative.
    const juce::Rectangle<float> chip { 0.5f, 0.5f, (float) juce::jmax (getWidth() - 1, 0), (float) juce::jmax (getHeight() - 1, 0) };

    g.setColour (base.withAlpha (fillAlpha (disabled, highlighted, down)));
    g.fillRoundedRectangle (chip, 6.0f);
    g.setColour (base.withAlpha (outlineAlpha (disabled, highlighted)));
    g.drawRoundedRectangle (chip, 6.0f, 1.0f);

    // Disabled, the words fade only as far as they still read at 3:1 over the chip on the page.
    const auto page = getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId).withAlpha ((juce::uint8) 255);
    // The backdrop is rebuilt with the same fillAlpha call that a disabled chip is drawn with, so
    // contrast is judged against what lies behind the words.
    g.setColour (disabled ? readableOver (base.withMultipliedAlpha (0.55f), { page.overlaidWith (base.withAlpha (fillAlpha (true, false, false))) },
                                          kLargeTextContrast)
                          : base);
    g.setFont (ombrix::makeRajdhaniFontKerned (9.5f, juce::Font::plain, 0.02f));
    g.drawFittedText (getButtonText(), 4, 0, juce::jmax (getWidth() - 8, 0), getHeight(), juce::Justification::centred, 1);
}
} // namespace OMBRIX::UI
