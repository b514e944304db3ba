#include "ui/visualisers/AdvancedOverlayLayer.h"

namespace OMBRIX::UI
{
void AdvancedOverlayLayer::setOpacity (float newOpacity) noexcept
{
    opacity = std::isfinite (newOpacity) ? juce::jlimit (0.0f, 1.0f, newOpacity) : 0.0f;
}

void AdvancedOverlayLayer::setStyle (int newStyle)
{
    if (newStyle != style)
    {
        style = newStyle;
        repaint();
    }
}

void AdvancedOverlayLayer::setVisualState (const OscillatorVisualState& state)
{
    level = std::isfinite (state.level) ? juce::jlimit (0.0f, 1.0f, state.level) : 0.0f;
    ++statesReceived;
    repaint();
}

void AdvancedOverlayLayer::paint (juce::Graphics& g)
{
    if (opacity <= 0.001f)
        return;

    const auto bounds = getLocalBounds().toFloat().reduced (6.0f);
    const auto colour = juce::Colour (0xffff8c00).withAlpha (0.6f * opacity);
    g.setColour (colour);
    if (style == 1)
    {
        const auto centre = bounds.getCentre();
        const auto r = 0.5f * juce::jmin (bounds.getWidth(), bounds.getHeight());
        for (int tooth = 0; tooth < 24; ++tooth)
        {
            const auto a = juce::MathConstants<float>::twoPi * (float) tooth / 24.0f;
            const juce::Point<float> dir (std::sin (a), -std::cos (a));
            g.drawLine (juce::Line<float> (centre + dir * (r * 0.86f), centre + dir * r), 1.2f);
        }
    }
    else
    {
        g.drawEllipse (bounds, 1.0f);
    }
    g.drawEllipse (bounds.reduced (bounds.getWidth() * 0.5f * (1.0f - level)), 1.4f);
}
} // namespace OMBRIX::UI
