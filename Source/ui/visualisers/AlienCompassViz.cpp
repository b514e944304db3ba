#include "ui/visualisers/AlienCompassViz.h"

namespace OMBRIX::UI
{
namespace
{
float finite01 (float v) { return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f; }
} // namespace

void AlienCompassViz::pushFrame (const OscillatorVisualState& state, const juce::AudioBuffer<float>& source)
{
    {
        const juce::SpinLock::ScopedLockType hold (lock);
        level = finite01 (state.level);
        fm = finite01 (std::abs (state.fmAmount));
        const auto length = source.getNumChannels() > 0 ? source.getNumSamples() : 0;
        for (size_t i = 0; i < frame.size(); ++i)
        {
            const auto v = length > 0 ? source.getSample (0, (int) ((size_t) length * i / frame.size())) : 0.0f;
            frame[i] = std::isfinite (v) ? juce::jlimit (-1.0f, 1.0f, v) : 0.0f;
        }
        ++framesReceived;
    }
    repaint();
}

int AlienCompassViz::getFramesReceived() const noexcept
{
    const juce::SpinLock::ScopedLockType hold (lock);
    return framesReceived;
}

void AlienCompassViz::paint (juce::Graphics& g)
{
    float lvl, needle;
    std::array<float, 32> copy;
    {
        const juce::SpinLock::ScopedLockType hold (lock);
        lvl = level;
        needle = fm;
        copy = frame;
    }

    const auto bounds = getLocalBounds().toFloat().reduced (8.0f);
    const auto centre = bounds.getCentre();
    const auto r = 0.5f * juce::jmin (bounds.getWidth(), bounds.getHeight());
    g.setColour (juce::Colour (0x5560c0ff));
    g.drawEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (centre), 1.0f);

    juce::Path rose;
    for (size_t i = 0; i <= copy.size(); ++i)
    {
        const auto a = juce::MathConstants<float>::twoPi * (float) i / (float) copy.size();
        const auto p = centre + juce::Point<float> (std::sin (a), -std::cos (a)) * (r * (0.4f + 0.3f * lvl + 0.2f * copy[i % copy.size()]));
        if (i == 0)
            rose.startNewSubPath (p);
        else
            rose.lineTo (p);
    }
    g.setColour (juce::Colour (0xff60c0ff));
    g.strokePath (rose, juce::PathStrokeType (1.2f));

    const auto a = juce::MathConstants<float>::pi * (needle - 0.5f);
    g.setColour (juce::Colour (0xffff8c00));
    g.drawLine (juce::Line<float> (centre, centre + juce::Point<float> (std::sin (a), -std::cos (a)) * r), 2.0f);
}
} // namespace OMBRIX::UI
