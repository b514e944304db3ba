#include "ui/oscillators/DeltaCoreComponent.h"

#include "ui/controls/SectionFrame.h"

namespace OMBRIX::UI
{
DeltaCoreComponent::DeltaCoreComponent (TarnwickAudioProcessor& p, TarnwickAudioProcessorEditor& e, juce::AudioProcessorValueTreeState& state,
                                        SliderAttachmentList& sliders)
    : processor (p), editor (e), parameterState (state), sliderAttachments (sliders)
{
}

DeltaCoreComponent::~DeltaCoreComponent() = default;

void DeltaCoreComponent::paint (juce::Graphics& g)
{
    paintSectionFrame (g, *this, "DELTA");
}

//==============================================================================
DeltaRoutingComponent::DeltaRoutingComponent (TarnwickAudioProcessorEditor& e, juce::AudioProcessorValueTreeState& state,
                                              SliderAttachmentList& sliders)
    : editor (e), parameterState (state), sliderAttachments (sliders)
{
}

DeltaRoutingComponent::~DeltaRoutingComponent() = default;

void DeltaRoutingComponent::paint (juce::Graphics& g)
{
    paintSectionFrame (g, *this, "FM ROUTER");
}
} // namespace OMBRIX::UI
