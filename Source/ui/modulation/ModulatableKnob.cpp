#include "ui/modulation/ModulatableKnob.h"

#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/KnobHaloDrawing.h"
#include "ui/lookandfeel/RotaryKnobDrawing.h"

namespace OMBRIX::UI
{
ModulatableKnob::ModulatableKnob (juce::AudioProcessorValueTreeState& state, int destinationNumber, int laneNumber,
                                  const juce::String& id, const juce::String& labelText, int dragGrain)
    : juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox),
      parameterState (state),
      destination (destinationNumber),
      lane (laneNumber),
      grain (dragGrain)
{
    setParameterId (id, labelText);
}

void ModulatableKnob::setParameterId (const juce::String& id, const juce::String& labelText)
{
    parameterId = parameterState.getParameter (id) != nullptr ? id : juce::String();
    label = labelText;
}

void ModulatableKnob::setRouteSource (KnobRouteSource* source)
{
    routeSource = source;
    repaint();
}

void ModulatableKnob::setDragHover (bool hovering)
{
    if (dragHover == hovering)
        return;
    dragHover = hovering;
    repaint();
}

KnobRingGeometry ModulatableKnob::computeRingGeometry() const
{
    return KnobRingGeometry::forKnob (getWidth(), getHeight(), getRotaryKnobBounds (*this));
}

void ModulatableKnob::paint (juce::Graphics& g)
{
    juce::Slider::paint (g);

    auto* look = dynamic_cast<CustomLookAndFeel*> (&getLookAndFeel());
    if (look == nullptr)
        return;

    const auto geometry = computeRingGeometry();
    if (routeSource != nullptr)
    {
        const auto routes = routeSource->ringStatesFor (*this);
        if (! routes.empty())
        {
            if (geometry.isValid())
            {
                for (size_t i = 0; i < routes.size() && geometry.isRingDrawable ((int) i); ++i)
                {
                    g.setColour (routes[i].colour.withAlpha ((juce::uint8) 46));
                    g.drawEllipse (geometry.ringBounds ((int) i), geometry.trackThickness);
                }
            }
            drawKnobHalo (*look, g, geometry, *this, routes);
        }
    }

    if (dragHover)
    {
        KnobGlowFlags flags;
        flags.shown = false;
        flags.thumbGlow = true;
        flags.enabled = isEnabled();
        drawKnobThumbGlow (*look, g, geometry, flags);
    }
}
} // namespace OMBRIX::UI
