/*
    What a Prism core panel uses of the processor: its parameters and state
    tree, the Mutate and DNA Flux jobs, the oscillator display frames with
    the lock that guards them, and Diver Uror's live material.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

class DisplayPublisher;
class OscillatorTables;
class TableMutation;
class TarnwickAudioProcessor;

namespace obfl
{
class RdnaCoordinator;
class RdnaPreviewService;
} // namespace obfl

namespace OMBRIX::UI
{
struct PrismCoreSources
{
    TarnwickAudioProcessor& processor; ///< only the key of the Note DNA binding
    juce::AudioProcessorValueTreeState& parameters;
    TableMutation& mutation;
    OscillatorTables& tables;
    const DisplayPublisher& display;
    const obfl::RdnaCoordinator& diverUror;
    std::function<obfl::RdnaPreviewService&()> diverUrorPreviews; ///< made on first use, with its thread
};
} // namespace OMBRIX::UI
