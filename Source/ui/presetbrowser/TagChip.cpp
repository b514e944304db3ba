/*
 * Paints a toggle button as a rounded pill whose colours follow its on, hover and pressed states.
 * The constructor measures the upper-case label with the same font that paintButton uses, so the
 * preferred width fits the painted text.
 */
#include "ui/presetbrowser/TagChip.h"

#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/common/Fonts.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"

namespace ombrix
{
using OMBRIX::UI::atAlpha;

// The 18 extra pixels leave about 8 on each side of the text inside the pill, which is itself
// inset by 1.
TagChip::TagChip (const juce::String& token)
    : juce::TextButton (token),
      label (token),
      preferredWidth (juce::roundToInt (measuredTextWidth (labelFont(), token.toUpperCase())) + 18)
{
    setClickingTogglesState (true);
    setToggleState (false, juce::dontSendNotification);
    setWantsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

juce::Font TagChip::labelFont()
{
    return makeRajdhaniFontKerned (11.5f, juce::Font::bold, 0.06f);
}

void TagChip::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto& p = browserPaletteFor (this);
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto innerH = juce::jmax (h - 2.0f, 0.0f);
    // The inset keeps the outline within the bounds. At height 24 the pill is 22 high and its
    // radius 11 makes the ends half circles.
    const juce::Rectangle<float> pill { 1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), innerH };

    const auto on = getToggleState();
    auto fill = on ? p.warmSoft : atAlpha (p.controlFill, 0x8c);
    const auto outline = on ? atAlpha (p.warm, 0xd9) : p.surfaceBorder.brighter (0.35f);
    auto text = on ? p.warm.brighter (0.15f) : p.textDim;
    if (highlighted)
    {
        fill = fill.brighter (0.1f);
        if (! on)
            text = text.brighter (0.25f);
    }
    // Applied after the hover change, so a chip pressed under the pointer gets both.
    if (down)
        fill = fill.darker (0.08f);

    g.setColour (fill);
    g.fillRoundedRectangle (pill, innerH * 0.5f);
    g.setColour (outline);
    g.drawRoundedRectangle (pill, innerH * 0.5f, 1.0f);

    g.setColour (text);
    g.setFont (labelFont());
    g.drawFittedText (label.toUpperCase(), pill.toNearestInt(), juce::Justification::centred, 1);
}
} // namespace ombrix
