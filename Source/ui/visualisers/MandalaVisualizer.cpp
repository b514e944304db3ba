#include "ui/visualisers/MandalaVisualizer.h"

namespace OMBRIX::UI
{
void MandalaVisualizer::pushWaveform (const juce::AudioBuffer<float>& frame)
{
    if (trace.take (frame))
        repaint();
}

void MandalaVisualizer::setColours (juce::Colour newFirst, juce::Colour newSecond)
{
    first = newFirst;
    second = newSecond;
    repaint();
}

void MandalaVisualizer::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto centre = bounds.getCentre();
    const auto radius = 0.3f * juce::jmin (bounds.getWidth(), bounds.getHeight());
    if (radius <= 0.0f)
        return;

    const auto& points = trace.getPoints();
    juce::Path petals;
    const auto n = points.size();
    for (size_t i = 0; i <= n; ++i)
    {
        const auto angle = juce::MathConstants<float>::twoPi * (float) i / (float) n;
        const auto r = radius * (1.0f + 0.45f * points[i % n] * std::sin (3.0f * angle));
        const auto p = centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * r;
        if (i == 0)
            petals.startNewSubPath (p);
        else
            petals.lineTo (p);
    }
    g.setColour (second.withAlpha (0.5f));
    g.strokePath (petals, juce::PathStrokeType (3.0f));
    g.setColour (first);
    g.strokePath (petals, juce::PathStrokeType (1.2f));
}
} // namespace OMBRIX::UI
