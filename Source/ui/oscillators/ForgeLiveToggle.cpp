/*
 * Paints a small text button whose look depends on its toggle state: glow, tint and bright outline
 * when on, a dark body with dimmed text when off. A click leaves that state alone, so whoever
 * handles it has to set the state for the look to change.
 */
#include "ui/oscillators/ForgeLiveToggle.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"

namespace OMBRIX::UI
{
ForgeLiveToggle::ForgeLiveToggle() : juce::Button ("LIVE")
{
    setButtonText ("LIVE");
    setClickingTogglesState (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void ForgeLiveToggle::paintButton (juce::Graphics& g, bool highlighted, bool pressed)
{
    // The inset of 1.5 px leaves room for the outline, and the clamp keeps a tiny button from
    // getting a negative size.
    const auto w = juce::jmax ((float) getWidth() - 3.0f, 0.0f), h = juce::jmax ((float) getHeight() - 3.0f, 0.0f);
    const juce::Rectangle<float> box (1.5f, 1.5f, w, h);
    const auto corner = juce::jmin (0.3f * h, 4.0f);
    juce::Colour text;

    if (getToggleState())
    {
        const float glow[] = { 0.27f, 0.18f, 0.09f };
        // Each step is larger and fainter, up to 3.3 px beyond the box. The layers overlap, so the
        // glow is strongest next to the box.
        for (int i = 1; i <= 3; ++i)
        {
            const auto grow = 1.1f * (float) i;
            g.setColour (accent.withAlpha (glow[i - 1]));
            g.fillRoundedRectangle (box.expanded (grow), corner + (float) i);
        }
        g.setColour (accent.withAlpha (pressed ? 0.22f : 0.16f));
        g.fillRoundedRectangle (box, corner);
        g.setColour (accent);
        g.drawRoundedRectangle (box, corner, 1.4f);
        text = accent.brighter (0.4f).withAlpha (accent.getAlpha());
    }
    else
    {
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillRoundedRectangle (box, corner);
        g.setColour (accent.withAlpha (highlighted ? 0.55f : 0.3f));
        g.drawRoundedRectangle (box, corner, 1.0f);
        // Dimmed while off, but never below what reads on the dark body over a dark panel.
        text = readableOn (accent.withAlpha (highlighted ? 0.75f : 0.45f), backdrop.overlaidWith (juce::Colours::black.withAlpha (0.45f)));
    }

    g.setColour (text);
    // Text takes 62% of the box height but at least 9: a height of 20 gives 12.4, a height of 12
    // gives 9.
    g.setFont (ombrix::makeRajdhaniFont (juce::jmax (0.62f * h, 9.0f), juce::Font::bold));
    g.drawText (getButtonText(), box, juce::Justification::centred, false);
}
} // namespace OMBRIX::UI
