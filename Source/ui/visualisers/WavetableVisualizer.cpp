#include "ui/visualisers/WavetableVisualizer.h"

namespace OMBRIX::UI
{
void WavetableVisualizer::pushFrame (const juce::AudioBuffer<float>& frame)
{
    if (trace.take (frame))
        repaint();
}

void WavetableVisualizer::setTraceColours (juce::Colour newBackground, juce::Colour newGrid, juce::Colour newLine)
{
    background = newBackground;
    grid = newGrid;
    line = newLine;
    repaint();
}

void WavetableVisualizer::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (background);
    g.fillRoundedRectangle (bounds.reduced (2.0f), 6.0f);
    g.setColour (grid);
    for (int i = 1; i < 4; ++i)
        g.drawHorizontalLine ((int) (bounds.getHeight() * (float) i / 4.0f), 4.0f, bounds.getRight() - 4.0f);
    g.setColour (line);
    g.strokePath (trace.toPath (bounds.reduced (8.0f)), juce::PathStrokeType (1.5f));
}
} // namespace OMBRIX::UI
