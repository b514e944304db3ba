/*
    The smallest processor that owns a PARAMS_V2 tree state, for the preset
    manager's tests that need no TarnwickAudioProcessor: the manager then
    skips the steps that need one (authority, undo, FX engine).
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include "support/SilentProcessor.h"

namespace OMBRIX::Testing
{
inline juce::AudioProcessorValueTreeState::ParameterLayout masterOnlyLayout()
{
    return { std::make_unique<juce::AudioParameterFloat> ("MASTER", "Master", 0.0f, 1.0f, 0.5f) };
}

class TreeOwner : public SilentProcessor
{
public:
    explicit TreeOwner (juce::AudioProcessorValueTreeState::ParameterLayout layout = masterOnlyLayout())
        : SilentProcessor ("TreeOwner", true), state (*this, nullptr, "PARAMS_V2", std::move (layout))
    {
    }

    juce::AudioProcessorValueTreeState state;
};
} // namespace OMBRIX::Testing
