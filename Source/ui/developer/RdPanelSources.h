/*
    What the R&D page uses: the parameters and their state tree, the
    display frames and telemetry the processor publishes, the engine
    settings whose output level the visual feeds smooth, the Mutate jobs,
    a maker of atlas sources, and the editor's Note DNA service, the key
    the SEMI knobs write their locks through. The editor's child factory
    fills it.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace OMBRIX::Processor
{
class DisplayPublisher;
}
namespace OMBRIX
{
struct EngineSettings;
}
namespace OMBRIX::Processor
{
class TableMutation;
}
namespace OMBRIX::Processor
{
class WavetableAtlasSource;
}

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

struct RdPanelSources
{
    NoteDnaInteractionService* noteDna; ///< null leaves the SEMI knobs plain
    juce::AudioProcessorValueTreeState& parameters;
    const OMBRIX::Processor::DisplayPublisher& display;
    const OMBRIX::EngineSettings& settings;
    OMBRIX::Processor::TableMutation& mutation;
    /** A new source of the atlas's previews, display frames and live positions. */
    std::function<std::unique_ptr<OMBRIX::Processor::WavetableAtlasSource>()> makeAtlasSource;
};
} // namespace OMBRIX::UI
