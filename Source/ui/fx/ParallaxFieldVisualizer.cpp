#include "ui/fx/ParallaxFieldVisualizer.h"

#include <cmath>

namespace Vavavovuz
{
ParallaxFieldVisualizer::ParallaxFieldVisualizer()
{
    setInterceptsMouseClicks (false, false);
}

void ParallaxFieldVisualizer::setExpanded (bool shouldBeExpanded)
{
    if (expanded == shouldBeExpanded)
        return;
    expanded = shouldBeExpanded;
    repaint();
}

void ParallaxFieldVisualizer::setBypassed (bool shouldBeBypassed)
{
    if (bypassed == shouldBeBypassed)
        return;
    bypassed = shouldBeBypassed;
    repaint();
}

void ParallaxFieldVisualizer::pushAudioBlock (const VisualizerAudioFrame& newBlock)
{
    block = newBlock;
    ++blocksReceived;
    double sum = 0.0;
    if (block.numChannels > 0)
    {
        const auto& left = block.samples[0];
        const auto& right = block.samples[block.numChannels > 1 ? 1 : 0];
        for (int i = 0; i < VisualizerAudioFrame::kNumSamples; ++i)
        {
            const double mid = 0.5 * (left[(size_t) i] + right[(size_t) i]);
            const double side = 0.5 * (left[(size_t) i] - right[(size_t) i]);
            sum += mid * mid + side * side;
        }
    }
    const auto rms = std::sqrt (sum / VisualizerAudioFrame::kNumSamples);
    energy = std::isfinite (rms) ? juce::jlimit (0.0f, 1.0f, (float) rms * 1.75f) : 0.0f;
    repaint();
}

void ParallaxFieldVisualizer::setTelemetry (const ParallaxTelemetryFrame& frame)
{
    telemetry = frame;
    ++framesReceived;
    repaint();
}

void ParallaxFieldVisualizer::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced (3.0f);
    if (area.isEmpty())
        return;
    const auto accent = juce::Colour (0xff8de7ff);
    const auto span = juce::jlimit (0.15f, 1.0f, 0.25f + 0.75f * telemetry.width);
    const auto centre = area.getCentre().translated (telemetry.skew * area.getWidth() * 0.2f, 0.0f);
    const auto ellipse = juce::Rectangle<float> (area.getWidth() * span, area.getHeight() * (0.4f + 0.5f * telemetry.depth)).withCentre (centre);
    g.setColour (accent.withAlpha (0.08f + 0.35f * energy));
    g.fillEllipse (ellipse);
    g.setColour (accent.withAlpha (0.7f));
    g.drawEllipse (ellipse, 1.2f);
    g.setColour (juce::Colours::white.withAlpha (0.15f));
    g.drawVerticalLine ((int) area.getCentreX(), area.getY(), area.getBottom());
    if (bypassed)
    {
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillRect (area);
    }
}
} // namespace Vavavovuz
