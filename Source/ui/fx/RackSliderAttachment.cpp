#include "ui/fx/RackSliderAttachment.h"

namespace Vavavovuz
{
RackSliderAttachment::RackSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::Slider& s)
    : slider (s), parameter (state.getParameter (parameterId))
{
    if (parameter != nullptr)
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterId, slider);
    slider.addListener (this);
}

RackSliderAttachment::~RackSliderAttachment()
{
    slider.removeListener (this);
    attachment.reset();
    if (gestureOpen && parameter != nullptr)
        parameter->endChangeGesture();
}
} // namespace Vavavovuz
