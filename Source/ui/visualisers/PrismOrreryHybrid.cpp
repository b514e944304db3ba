#include "ui/visualisers/PrismOrreryHybrid.h"

namespace OMBRIX::UI
{
void PrismOrreryHybrid::setEngineMode (int mode)
{
    mode = juce::jlimit (0, 2, mode);
    if (mode != engineMode)
    {
        engineMode = mode;
        repaint();
    }
}

void PrismOrreryHybrid::setVfoLabel (bool vfo)
{
    if (vfo != vfoLabel)
    {
        vfoLabel = vfo;
        repaint();
    }
}

juce::String PrismOrreryHybrid::getCaption() const
{
    if (engineMode == 2)
        return {};
    if (engineMode == 1)
        return "VA";
    return vfoLabel ? "VFO" : "WT";
}

void PrismOrreryHybrid::setOwnedOverlay (juce::Component* overlay)
{
    if (overlay == ownedOverlay)
        return;
    if (ownedOverlay != nullptr)
        removeChildComponent (ownedOverlay);
    ownedOverlay = overlay;
    if (ownedOverlay != nullptr)
    {
        addAndMakeVisible (ownedOverlay);
        ownedOverlay->setBounds (getLocalBounds());
    }
    repaint();
}

void PrismOrreryHybrid::pushFrame (const OscillatorVisualState& state, const juce::AudioBuffer<float>& frame)
{
    level = std::isfinite (state.level) ? juce::jlimit (0.0f, 1.0f, state.level) : 0.0f;
    if (trace.take (frame))
        repaint();
}

void PrismOrreryHybrid::resized()
{
    if (ownedOverlay != nullptr)
        ownedOverlay->setBounds (getLocalBounds());
}

void PrismOrreryHybrid::paint (juce::Graphics& g)
{
    if (engineMode == 2 || ownedOverlay != nullptr)
        return;

    const auto bounds = getLocalBounds().toFloat().reduced (8.0f);
    const auto centre = bounds.getCentre();
    const auto radius = 0.5f * juce::jmin (bounds.getWidth(), bounds.getHeight());
    g.setColour (juce::Colour (0x4020a0e0));
    for (int orbit = 1; orbit <= 3; ++orbit)
        g.drawEllipse (juce::Rectangle<float> (2 * radius * (float) orbit / 3, 2 * radius * (float) orbit / 3).withCentre (centre), 1.0f);

    juce::Path ring;
    const auto& points = trace.getPoints();
    const auto n = points.size();
    for (size_t i = 0; i <= n; ++i)
    {
        const auto a = juce::MathConstants<float>::twoPi * (float) i / (float) n;
        const auto wobble = engineMode == 0 ? 0.25f * points[i % n] : 0.1f * level * std::sin (5.0f * a);
        const auto p = centre + juce::Point<float> (std::sin (a), -std::cos (a)) * (radius * (0.7f + wobble));
        if (i == 0)
            ring.startNewSubPath (p);
        else
            ring.lineTo (p);
    }
    g.setColour (juce::Colour (0xffff8c00));
    g.strokePath (ring, juce::PathStrokeType (1.4f));

    g.setFont (juce::Font ("Rajdhani", 11.0f, juce::Font::bold));
    g.drawText (getCaption(), getLocalBounds().removeFromTop (18), juce::Justification::centred, false);
}
} // namespace OMBRIX::UI
