/*
    The smallest processor that owns a PARAMS_V2 tree state, for the preset
    manager's tests that need no TarnwickAudioProcessor: the manager then
    skips the steps that need one (authority, undo, FX engine).
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::Testing
{
inline juce::AudioProcessorValueTreeState::ParameterLayout masterOnlyLayout()
{
    return { std::make_unique<juce::AudioParameterFloat> ("MASTER", "Master", 0.0f, 1.0f, 0.5f) };
}

class TreeOwner : public juce::AudioProcessor
{
public:
    explicit TreeOwner (juce::AudioProcessorValueTreeState::ParameterLayout layout = masterOnlyLayout())
        : state (*this, nullptr, "PARAMS_V2", std::move (layout))
    {
    }

    const juce::String getName() const override { return "TreeOwner"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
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
