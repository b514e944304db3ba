/*
    What an oscillator panel uses of the processor: the Note DNA key its
    controls bind to, the generated-wavetable assignments the bay clears,
    the wavetable selection, the oscillators' samples and the display
    telemetry its tick reads, the wavetable catalogue and the Forge recipes
    its menus list, and the Diver Uror coordinator and preview service its
    LIVE controls and terrain use.
*/
#pragma once

#include <functional>

class DisplayPublisher;
struct EngineSettings;
class ForgeHandover;
class GeneratedWavetables;
class OscillatorSamples;
class OscillatorTables;
class TableMutation;
class TarnwickAudioProcessor;
class WavetableSelection;

namespace obfl
{
class RdnaCoordinator;
class RdnaPreviewService;
} // namespace obfl

namespace juce
{
class ChangeBroadcaster;
}

namespace OMBRIX::UI
{
struct OscillatorPanelSources
{
    TarnwickAudioProcessor& processor; ///< only the key of the Note DNA bindings
    GeneratedWavetables& generatedWavetables;
    WavetableSelection& wavetableSelection;
    OscillatorSamples& samples;
    const DisplayPublisher& display;
    OscillatorTables& tables;
    const TableMutation& mutation; ///< whether a Mutate table is still being built
    ForgeHandover& forge;
    juce::ChangeBroadcaster& changes; ///< the processor's broadcast of a new catalogue, library or sound
    const EngineSettings& settings;   ///< the published output level the visual feed smooths
    obfl::RdnaCoordinator& diverUror;
    std::function<obfl::RdnaPreviewService&()> diverUrorPreviews; ///< made on first use, with its thread
};
} // namespace OMBRIX::UI
