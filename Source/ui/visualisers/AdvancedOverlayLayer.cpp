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

namespace
{
float unit (float v) { return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, std::abs (v)) : 0.0f; }
} // namespace

void AdvancedOverlayLayer::setLayerSwitches (const std::array<bool, 5>& switches)
{
    if (switches != layers)
    {
        layers = switches;
        repaint();
    }
}

void AdvancedOverlayLayer::setVisualState (const OscillatorVisualState& state)
{
    visual = state;
    ++statesReceived;
    repaint();
}

void AdvancedOverlayLayer::advance (const OscillatorVisualState& state, int mode)
{
    setVisualState (state);
    if (mode == 0)
    {
        setOpacity (0.0f);
        setStyle (0);
        setVisible (false);
        return;
    }

    setVisible (true);
    setOpacity (1.0f);
    setStyle (mode == 2 ? 1 : 0);

    const auto L = unit (state.level), F = unit (state.fmAmount), W = unit (state.warpAmount), M = unit (state.mutateAmount);
    if (mode == 1)
        phase += (0.4f * W + L + 1.0f) * 0.000225f;
    else if (mode == 2)
        phase += (0.3f * F + 1.0f + 0.6f * M) * 0.0001575f;
    if (phase > 1.0f)
        phase -= std::floor (phase);

    const juce::Colour base (0xffff8c00);
    tint = juce::Colour::fromHSV (base.getHue() + juce::jmin (0.3f, juce::jmax (0.0f, 0.15f * W + 0.25f * M)), base.getSaturation(),
                                  base.getBrightness(), 1.0f);
    repaint();
}

void AdvancedOverlayLayer::paint (juce::Graphics& g)
{
    if (opacity <= 0.001f)
        return;

    const auto bounds = getLocalBounds().toFloat().reduced (6.0f);
    const auto colour = tint.withAlpha (0.6f * opacity);
    g.setColour (colour);
    if (style == 1)
    {
        const auto centre = bounds.getCentre();
        const auto r = 0.5f * juce::jmin (bounds.getWidth(), bounds.getHeight());
        for (int tooth = 0; tooth < 24; ++tooth)
        {
            const auto a = juce::MathConstants<float>::twoPi * ((float) tooth / 24.0f + phase);
            const juce::Point<float> dir (std::sin (a), -std::cos (a));
            g.drawLine (juce::Line<float> (centre + dir * (r * 0.86f), centre + dir * r), 1.2f);
        }
    }
    else
    {
        g.drawEllipse (bounds, 1.0f);
    }
    g.drawEllipse (bounds.reduced (bounds.getWidth() * 0.5f * (1.0f - unit (visual.level))), 1.4f);

    // Each optional layer is one ring of marks whose reach follows its figure.
    const float figures[] = { unit (visual.fmAmount), unit (visual.warpAmount), unit (visual.mutateAmount), unit (visual.unisonSpread),
                              unit (visual.lfoPhase[0]) };
    const auto centre = bounds.getCentre();
    const auto r = 0.5f * juce::jmin (bounds.getWidth(), bounds.getHeight());
    for (size_t layer = 0; layer < layers.size(); ++layer)
    {
        if (! layers[layer])
            continue;
        const auto radius = r * (0.35f + 0.1f * (float) layer);
        const auto marks = layer == 3 ? juce::jlimit (1, 16, visual.unisonVoices) : 6;
        for (int k = 0; k < marks; ++k)
        {
            const auto a = juce::MathConstants<float>::twoPi * ((float) k / (float) marks + 0.1f * figures[layer]);
            const auto p = centre + juce::Point<float> (std::sin (a), -std::cos (a)) * radius;
            const auto size = 1.5f + 2.5f * figures[layer];
            g.fillEllipse (p.x - size / 2, p.y - size / 2, size, size);
        }
    }
}
} // namespace OMBRIX::UI
