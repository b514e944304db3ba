/*
    FxStateTestHost: the instrument's full parameter layout in a parameter
    state of type "PARAMS_V2" beside an FX engine, without the rest of the
    processor, for tests of the FX chain's state operations.
*/
#pragma once

#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/VavavovuzModuleStates.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/SilentProcessor.h"
#include "platform/MessageThreadTicks.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::Testing
{
struct FxStateTestHost : SilentProcessor
{
    FxStateTestHost() : SilentProcessor ("fx state host"), parameters (*this, nullptr, "PARAMS_V2", OMBRIX::Processor::TarnwickAudioProcessor::createParameterLayout()) {}

    Vavavovuz::ModuleStateContext context()
    {
        return { parameters, &engine, [this]
                 { ++snapshots; } };
    }

    float plain (const juce::String& id) { return parameters.getRawParameterValue (id)->load(); }

    juce::AudioProcessorValueTreeState parameters;
    Vavavovuz::VavavovuzEngine engine;
    OMBRIX::Platform::MessageThreadTicks ticks { engine };
    int snapshots = 0;
};
} // namespace OMBRIX::Testing
