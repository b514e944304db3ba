/*
    TarnwickAudioProcessorEditor: the editor window the processor creates on
    the host's request. The host owns it once returned. The processor's
    createEditor() is defined with it, in the editor's own layer.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TarnwickAudioProcessor;

class TarnwickAudioProcessorEditor : public juce::AudioProcessorEditor,
                                     private juce::ChangeListener
{
public:
    explicit TarnwickAudioProcessorEditor (TarnwickAudioProcessor&);
    ~TarnwickAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    TarnwickAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarnwickAudioProcessorEditor)
};
