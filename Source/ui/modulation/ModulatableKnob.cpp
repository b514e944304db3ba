#include "ui/modulation/ModulatableKnob.h"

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
} // namespace OMBRIX::UI
