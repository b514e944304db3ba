#include "ui/visualisers/VaWaveformDisplay.h"

namespace OMBRIX::UI
{
namespace
{
float waveAt (int shape, float phase)
{
    switch (shape)
    {
        case 1: return phase < 0.5f ? 1.0f : -1.0f;
        case 2: return std::sin (juce::MathConstants<float>::twoPi * phase);
        case 3: return 1.0f - 4.0f * std::abs (phase - 0.5f);
        default: return 2.0f * phase - 1.0f;
    }
}
} // namespace

void VaWaveformDisplay::setWaveShape (int newShape)
{
    newShape = juce::jlimit (0, 3, newShape);
    if (newShape != shape)
    {
        shape = newShape;
        repaint();
    }
}

void VaWaveformDisplay::setColours (const VaWaveformColours& newColours)
{
    colours = newColours;
    repaint();
}

void VaWaveformDisplay::paint (juce::Graphics& g)
{
    const auto box = getLocalBounds().toFloat().reduced (8.0f);
    g.setColour (colours.background);
    g.fillEllipse (getLocalBounds().toFloat().reduced (2.0f));
    if (box.isEmpty())
        return;

    juce::Path trace;
    constexpr int steps = 128;
    for (int i = 0; i <= steps; ++i)
    {
        const auto t = (float) i / steps;
        const auto phase = std::fmod (t * 2.0f, 1.0f);
        const auto x = box.getX() + t * box.getWidth();
        const auto y = box.getCentreY() - 0.4f * box.getHeight() * waveAt (shape, i == steps ? 1.0f - 1.0e-4f : phase);
        if (i == 0)
            trace.startNewSubPath (x, y);
        else
            trace.lineTo (x, y);
    }
    g.setColour (colours.glow);
    g.strokePath (trace, juce::PathStrokeType (4.0f));
    g.setColour (colours.trace);
    g.strokePath (trace, juce::PathStrokeType (1.6f));
    g.setColour (colours.accent);
    g.drawHorizontalLine ((int) box.getCentreY(), box.getX(), box.getRight());
}
} // namespace OMBRIX::UI
