/*
    TarnwickAudioProcessor: the instrument's audio processor.

    Either wrapper (VST3 or standalone) creates exactly one of these per
    instance through the plug-in factory function. The processor owns every
    engine-side service for its whole life: the parameter tree "PARAMS_V2",
    the synthesiser and its voices, the FX engine, the state services and the
    worker threads. The audio thread enters only through processBlock; every
    other call arrives on the message thread.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TarnwickAudioProcessor : public juce::AudioProcessor
{
public:
    TarnwickAudioProcessor();
    ~TarnwickAudioProcessor() override;

    /** The full host-visible parameter layout, in its fixed order. */
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    //==============================================================================
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    //==============================================================================
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    const juce::String getName() const override { return "OMBRIX"; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    juce::AudioProcessorValueTreeState parameters;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarnwickAudioProcessor)
};
