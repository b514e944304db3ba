/*
    ParameterHost: the smallest processor with a parameter state, for tests
    of controls that bind to parameters without the whole synthesizer: one
    choice parameter "MODE" (Low, Mid, High; Mid by default) and one float
    parameter "LEVEL" (0..1, 0.25 by default).
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include "support/SilentProcessor.h"

namespace OMBRIX::Testing
{
struct ParameterHost : SilentProcessor
{
    ParameterHost() : SilentProcessor ("host"), state (*this, nullptr, "PARAMS", makeLayout()) {}

    static juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "MODE", 1 }, "Mode", juce::StringArray { "Low", "Mid", "High" }, 1));
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "LEVEL", 1 }, "Level", 0.0f, 1.0f, 0.25f));
        return layout;
    }

    juce::AudioProcessorValueTreeState state;
};
} // namespace OMBRIX::Testing
