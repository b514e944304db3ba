/*
    ParameterHost: the smallest processor with a parameter state, for tests
    of controls that bind to parameters without the whole synthesizer: one
    choice parameter "MODE" (Low, Mid, High; Mid by default) and one float
    parameter "LEVEL" (0..1, 0.25 by default).
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::Testing
{
struct ParameterHost : juce::AudioProcessor
{
    ParameterHost() : state (*this, nullptr, "PARAMS", makeLayout()) {}

    static juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "MODE", 1 }, "Mode", juce::StringArray { "Low", "Mid", "High" }, 1));
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "LEVEL", 1 }, "Level", 0.0f, 1.0f, 0.25f));
        return layout;
    }

    const juce::String getName() const override { return "host"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorValueTreeState state;
};
} // namespace OMBRIX::Testing
