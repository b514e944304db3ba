#include "ui/fx/DelayVisualizer.h"

namespace Vavavovuz
{
DelayVisualizer::DelayVisualizer()
{
    setInterceptsMouseClicks (false, false);
    taps.reserve (32);
}

DelayVisualizer::~DelayVisualizer()
{
    stopTimer();
}

namespace
{
template <typename Value>
bool changeTo (Value& stored, const Value& value)
{
    if (stored == value)
        return false;
    stored = value;
    return true;
}
} // namespace

void DelayVisualizer::setExpanded (bool shouldBeExpanded)
{
    if (changeTo (expanded, shouldBeExpanded))
        repaint();
}

void DelayVisualizer::setTaps (const std::vector<Tap>& newTaps)
{
    if (taps == newTaps)
        return;
    taps.assign (newTaps.begin(), newTaps.end());
    repaint();
}

void DelayVisualizer::setSyncEnabled (bool shouldSync)
{
    if (changeTo (sync, shouldSync))
        repaint();
}

void DelayVisualizer::setHostTempo (double bpm)
{
    if (changeTo (tempo, bpm))
        repaint();
}

void DelayVisualizer::setMaxDelaySeconds (double seconds)
{
    if (changeTo (maxDelaySeconds, seconds))
        repaint();
}

void DelayVisualizer::setTone (float newTone)
{
    if (changeTo (tone, newTone))
        repaint();
}

void DelayVisualizer::triggerPulse()
{
    pulse = 1.0f;
    ++pulseCount;
    startTimerHz (30);
    repaint();
}

void DelayVisualizer::timerCallback()
{
    pulse *= 0.82f;
    if (pulse < 0.02f)
    {
        pulse = 0.0f;
        stopTimer();
    }
    repaint();
}

void DelayVisualizer::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced (4.0f);
    if (area.isEmpty())
        return;
    const auto cyan = juce::Colour (0xff00ffff);
    g.setColour (cyan.withAlpha (0.06f + 0.2f * pulse));
    g.fillRoundedRectangle (area, 5.0f);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawHorizontalLine ((int) area.getCentreY(), area.getX(), area.getRight());

    const auto span = juce::jmax (maxDelaySeconds, 0.01);
    for (const auto& tap : taps)
    {
        const auto x = area.getX() + (float) juce::jlimit (0.0, 1.0, tap.time / span) * area.getWidth();
        const auto h = juce::jlimit (0.0f, 1.0f, tap.level) * area.getHeight() * 0.5f;
        const auto y = area.getCentreY() - tap.pan * area.getHeight() * 0.25f;
        g.setColour (cyan.interpolatedWith (juce::Colour (0xffff00ff), juce::jlimit (0.0f, 1.0f, tone)).withAlpha (0.85f));
        g.fillRect (juce::Rectangle<float> (x - 1.5f, y - h * 0.5f, 3.0f, h));
    }
    g.setColour (juce::Colours::white.withAlpha (0.55f));
    g.setFont (11.0f);
    g.drawText (sync ? juce::String (tempo, 1) + " BPM" : juce::String ("FREE"), area.reduced (6.0f), juce::Justification::topRight, false);
}
} // namespace Vavavovuz
