/*
    DeltaCoreComponent: the Delta modulator oscillator of the Synth page's
    mixer column (ratio, amount, feedback, wave), and DeltaRoutingComponent,
    the four FM depths between the oscillators and the Delta core. For now
    each shows its frame and title; their knobs, appended to the editor's
    slider list, grow here.
*/
#pragma once

#include "ui/controls/PanelBase.h"

class TarnwickAudioProcessor;
class TarnwickAudioProcessorEditor;

namespace OMBRIX::UI
{
class DeltaCoreComponent : public juce::Component
{
public:
    DeltaCoreComponent (TarnwickAudioProcessor& processor, TarnwickAudioProcessorEditor& editor,
                        juce::AudioProcessorValueTreeState& parameterState, SliderAttachmentList& sliderAttachments);
    ~DeltaCoreComponent() override;

    void paint (juce::Graphics&) override;

private:
    TarnwickAudioProcessor& processor;
    TarnwickAudioProcessorEditor& editor;
    juce::AudioProcessorValueTreeState& parameterState;
    SliderAttachmentList& sliderAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeltaCoreComponent)
};

class DeltaRoutingComponent : public juce::Component
{
public:
    DeltaRoutingComponent (TarnwickAudioProcessorEditor& editor, juce::AudioProcessorValueTreeState& parameterState,
                           SliderAttachmentList& sliderAttachments);
    ~DeltaRoutingComponent() override;

    void paint (juce::Graphics&) override;

private:
    TarnwickAudioProcessorEditor& editor;
    juce::AudioProcessorValueTreeState& parameterState;
    SliderAttachmentList& sliderAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeltaRoutingComponent)
};
} // namespace OMBRIX::UI
