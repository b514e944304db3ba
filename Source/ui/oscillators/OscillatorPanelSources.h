/*
    What an oscillator panel uses: the editor's Note DNA service its
    controls write through, the generated-wavetable assignments the bay
    clears, the wavetable selection, the oscillators' samples and the
    display telemetry its tick reads, the wavetable catalogue and the Forge
    recipes its menus list, the Diver Uror coordinator and preview service
    its LIVE controls and terrain use, the voices' grain telemetry and the
    atlas's source. The editor's child factory fills it.
*/
#pragma once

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
class ForgeHandover;
}
namespace OMBRIX::Processor
{
class GeneratedWavetables;
}
namespace OMBRIX::Processor
{
class OscillatorSamples;
}
namespace OMBRIX::Processor
{
class OscillatorTables;
}
namespace OMBRIX::Processor
{
class TableMutation;
}
namespace OMBRIX::Processor
{
class WavetableAtlasSource;
class WavetableSelection;
} // namespace OMBRIX::Processor

namespace obfl
{
class RdnaCoordinator;
class RdnaPreviewService;
} // namespace obfl

namespace juce
{
class ChangeBroadcaster;
}

namespace OMBRIX::Oscillators
{
struct GrainTelemetry;
}

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

struct OscillatorPanelSources
{
    NoteDnaInteractionService* noteDna; ///< the editor's Note DNA service; null for none
    OMBRIX::Processor::GeneratedWavetables& generatedWavetables;
    OMBRIX::Processor::WavetableSelection& wavetableSelection;
    OMBRIX::Processor::OscillatorSamples& samples;
    const OMBRIX::Processor::DisplayPublisher& display;
    OMBRIX::Processor::OscillatorTables& tables;
    const OMBRIX::Processor::TableMutation& mutation; ///< whether a Mutate table is still being built
    OMBRIX::Processor::ForgeHandover& forge;
    juce::ChangeBroadcaster& changes;       ///< the processor's broadcast of a new catalogue, library or sound
    const OMBRIX::EngineSettings& settings; ///< the published output level the visual feed smooths
    obfl::RdnaCoordinator& diverUror;
    std::function<obfl::RdnaPreviewService&()> diverUrorPreviews; ///< made on first use, with its thread
    /** Switches the voices' grain telemetry of an oscillator (1 or 2) on while some consumer shows it. */
    std::function<void (int oscillator, const void* consumer, bool interested)> grainInterest;
    /** The merged grain frame of an oscillator's voices; false when none published one. */
    std::function<bool (int oscillator, Oscillators::GrainTelemetry& out)> grainFrame;
    /** A new source of the atlas's previews, display frames and live positions. */
    std::function<std::unique_ptr<OMBRIX::Processor::WavetableAtlasSource>()> makeAtlasSource;
};
} // namespace OMBRIX::UI
