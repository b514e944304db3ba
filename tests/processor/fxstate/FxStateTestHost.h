/*
    FxStateTestHost: the instrument's full parameter layout in a parameter
    state of type "PARAMS_V2" beside an FX engine, without the rest of the
    processor, for tests of the FX chain's state operations.
*/
#pragma once

#include "engine/fx/VavavovuzEngine.h"
#include "engine/fx/VavavovuzModuleStates.h"
#include "processor/TarnwickAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::Testing
{
struct FxStateTestHost : juce::AudioProcessor
{
    FxStateTestHost() : parameters (*this, nullptr, "PARAMS_V2", TarnwickAudioProcessor::createParameterLayout()) {}

    Vavavovuz::ModuleStateContext context()
    {
        return { parameters, &engine, [this]
                 { ++snapshots; } };
    }

    float plain (const juce::String& id) { return parameters.getRawParameterValue (id)->load(); }

    const juce::String getName() const override { return "fx state host"; }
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

    juce::AudioProcessorValueTreeState parameters;
    VavavovuzEngine engine;
    int snapshots = 0;
};
} // namespace OMBRIX::Testing
