#include "ui/fx/FXVisualizerHost.h"

#include <cmath>

namespace Vavavovuz
{
FXVisualizerHost::FXVisualizerHost()
{
    setInterceptsMouseClicks (false, false);
}

FXVisualizerHost::~FXVisualizerHost()
{
    stopTimer();
}

void FXVisualizerHost::setAccentColours (juce::Colour newPrimary, juce::Colour newSecondary)
{
    primary = newPrimary;
    secondary = newSecondary;
    repaint();
}

void FXVisualizerHost::setMode (int newMode)
{
    newMode = juce::jlimit (0, kNumModes - 1, newMode);
    if (newMode == mode)
        return;
    mode = newMode;
    fade = 0.0f;
    startTimerHz (60);
    repaint();
}

void FXVisualizerHost::updateModeVisibility()
{
    fade = 1.0f;
    stopTimer();
    repaint();
}

void FXVisualizerHost::timerCallback()
{
    fade = juce::jmin (1.0f, fade + (1000.0f / 60.0f) / (float) kFadeMs);
    if (fade >= 1.0f)
        stopTimer();
    repaint();
}

void FXVisualizerHost::pushAudioBlock (const VisualizerAudioFrame& newBlock)
{
    block = newBlock;
    ++blocksReceived;
    repaint();
}

void FXVisualizerHost::pushModulationState (const ModulationStateFrame& newState)
{
    state = newState;
    ++statesReceived;
    sweepPhase = std::fmod (sweepPhase + juce::jmax (0.0f, state.rate) * 0.033f, 1.0f);
    repaint();
}

void FXVisualizerHost::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced (3.0f);
    if (area.isEmpty())
        return;
    g.setColour (juce::Colour (0xff0a0d12));
    g.fillRoundedRectangle (area, 5.0f);
    g.setOpacity (fade);
    if ((mode == 0 || mode == 2) && block.numChannels > 0)
    {
        juce::Path wave;
        const auto& samples = block.samples[0];
        for (int i = 0; i < VisualizerAudioFrame::kNumSamples; i += 4)
        {
            const auto x = area.getX() + area.getWidth() * (float) i / (float) VisualizerAudioFrame::kNumSamples;
            const auto y = area.getCentreY() - juce::jlimit (-1.0f, 1.0f, samples[(size_t) i]) * area.getHeight() * 0.45f;
            i == 0 ? wave.startNewSubPath (x, y) : wave.lineTo (x, y);
        }
        g.setColour (primary.withAlpha (0.9f));
        g.strokePath (wave, juce::PathStrokeType (1.2f));
    }
    if (mode == 1 || mode == 2)
    {
        const auto x = area.getX() + area.getWidth() * (0.5f + 0.5f * std::sin (sweepPhase * juce::MathConstants<float>::twoPi) * state.depth);
        g.setColour (secondary.withAlpha (0.35f + 0.5f * juce::jlimit (0.0f, 1.0f, state.mix)));
        g.fillRect (juce::Rectangle<float> (x - 2.0f, area.getY(), 4.0f, area.getHeight()));
    }
}
} // namespace Vavavovuz
