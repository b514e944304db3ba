#include "ui/oscillators/HyperUnisonViz.h"

namespace OMBRIX::UI
{
HyperUnisonViz::HyperUnisonViz() : impl (std::make_unique<Impl> (*this)) {}

HyperUnisonViz::~HyperUnisonViz() = default;

void HyperUnisonViz::setUnisonState (const OscillatorVisualState& s)
{
    const juce::ScopedLock sl (impl->settingsLock);
    auto& settings = impl->settings;
    settings.unisonSpread = s.unisonSpread;
    settings.reservedA = s.unisonVerticalSpread;
    settings.reservedB = s.unisonStructure;
    settings.unisonVoices = s.unisonVoices;
    settings.level = s.level;
    settings.warpAmount = s.warpAmount;
    settings.firstModulation = 0.0f; // the record carries no modulation values
    settings.activity = juce::jlimit (0.0f, 1.0f, std::abs (s.mutateAmount) + std::abs (s.fmAmount) + 0.5f * std::abs (s.warpAmount));
}

void HyperUnisonViz::setOverrideColours (juce::uint32 first, juce::uint32 second)
{
    const juce::ScopedLock sl (impl->settingsLock);
    impl->settings.overrideColours = true;
    impl->settings.firstColour = first;
    impl->settings.secondColour = second;
}

void HyperUnisonViz::setFrameless (bool frameless)
{
    impl->framelessPresentation = frameless ? 1 : 0;
    if (frameless)
        impl->framePath.clear();
    repaint();
}

void HyperUnisonViz::paint (juce::Graphics& g)
{
    impl->paint (g);
}

void HyperUnisonViz::resized()
{
    impl->resized();
}

void HyperUnisonViz::visibilityChanged()
{
    impl->updateAnimation();
}

//==============================================================================
HyperUnisonViz::Impl::Impl (HyperUnisonViz& o) : owner (o) {}

HyperUnisonViz::Impl::~Impl()
{
    stopTimer();
}

void HyperUnisonViz::Impl::updateAnimation()
{
    if (owner.isVisible())
        startTimer (16);
    else
        stopTimer();
}

void HyperUnisonViz::Impl::timerCallback()
{
    Settings s;
    {
        const juce::ScopedLock sl (settingsLock);
        s = settings;
    }
    phase += 0.02 + 0.06 * (double) s.activity + 0.04 * (double) s.level;
    owner.repaint();
}

void HyperUnisonViz::Impl::resized()
{
    framePath.clear();
    if (framelessPresentation == 1)
        return;
    const auto b = owner.getLocalBounds().toFloat().reduced (2.0f);
    framePath.addPolygon (b.getCentre(), 6, juce::jmin (b.getWidth(), b.getHeight()) * 0.5f, 0.0f);
}

void HyperUnisonViz::Impl::paint (juce::Graphics& g)
{
    Settings s;
    {
        const juce::ScopedLock sl (settingsLock);
        s = settings;
    }
    const auto first = juce::Colour (s.firstColour);
    const auto second = juce::Colour (s.secondColour);
    const auto bounds = owner.getLocalBounds().toFloat();
    const auto centre = bounds.getCentre();
    const auto radius = juce::jmin (bounds.getWidth(), bounds.getHeight()) * 0.32f;

    if (! framePath.isEmpty())
    {
        g.setColour (first.withAlpha (0.35f));
        g.strokePath (framePath, juce::PathStrokeType (1.0f));
    }

    // One orbit per unison voice; spread widens the orbits apart, level and activity brighten them.
    const auto voices = juce::jlimit (1, 16, s.unisonVoices);
    const auto brightness = 0.35f + 0.65f * juce::jlimit (0.0f, 1.0f, juce::jmax (s.level, s.activity));
    for (int v = 0; v < voices; ++v)
    {
        const auto t = voices > 1 ? (float) v / (float) (voices - 1) : 0.5f;
        const auto orbit = radius * (0.55f + 0.45f * t * (0.3f + 0.7f * juce::jlimit (0.0f, 1.0f, s.unisonSpread)));
        const auto angle = (float) phase * (1.0f + 0.15f * (float) v) + juce::MathConstants<float>::twoPi * (float) v / (float) voices;
        const auto colour = first.interpolatedWith (second, t).withMultipliedAlpha (brightness);
        g.setColour (colour.withMultipliedAlpha (0.25f));
        g.drawEllipse (juce::Rectangle<float> (orbit * 2.0f, orbit * 2.0f).withCentre (centre), 0.8f);
        const auto dot = centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * orbit;
        g.setColour (colour);
        g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre (dot));
    }
}
} // namespace OMBRIX::UI
