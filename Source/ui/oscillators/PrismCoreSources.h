/*
    What a Prism core panel uses of the processor: its parameters and state
    tree, the Mutate and DNA Flux jobs, and the oscillator display frames
    with the lock that guards them.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class DisplayPublisher;
class OscillatorTables;
class TableMutation;
class TarnwickAudioProcessor;

namespace OMBRIX::UI
{
struct PrismCoreSources
{
    TarnwickAudioProcessor& processor; ///< only the key of the Note DNA binding
    juce::AudioProcessorValueTreeState& parameters;
    TableMutation& mutation;
    OscillatorTables& tables;
    const DisplayPublisher& display;
};
} // namespace OMBRIX::UI
