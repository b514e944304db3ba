/*
    What a Prism core panel uses: the editor's Note DNA service, the
    parameters and state tree, the Mutate and DNA Flux jobs, the oscillator
    display frames with the lock that guards them, and Diver Uror's live
    material. The editor's child factory fills it.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace OMBRIX::Processor
{
class DisplayPublisher;
}
namespace OMBRIX::Processor
{
class OscillatorTables;
}
namespace OMBRIX::Processor
{
class TableMutation;
}

namespace obfl
{
class RdnaCoordinator;
class RdnaPreviewService;
} // namespace obfl

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

struct PrismCoreSources
{
    NoteDnaInteractionService* noteDna; ///< the editor's Note DNA service; null for none
    juce::AudioProcessorValueTreeState& parameters;
    OMBRIX::Processor::TableMutation& mutation;
    OMBRIX::Processor::OscillatorTables& tables;
    const OMBRIX::Processor::DisplayPublisher& display;
    const obfl::RdnaCoordinator& diverUror;
    std::function<obfl::RdnaPreviewService&()> diverUrorPreviews; ///< made on first use, with its thread
};
} // namespace OMBRIX::UI
