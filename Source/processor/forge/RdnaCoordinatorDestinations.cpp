// What the panels and the modulation editor ask the coordinator about an
// oscillator's engine: its control values from the parameters, the description of
// each of its 24 bound controls, the names of the 48 Diver Uror modulation
// destinations and which sources may drive them.
#include "processor/forge/RdnaCoordinator.h"
#include "engine/OscillatorNumbering.h"

#include "engine/forge/RealtimeDnaEngineCatalog.h"

namespace obfl
{
namespace
{
// Answers questions about an oscillator's engine by looking up, on each call, the engine id in its
// SLOT and that id's catalog descriptor, so the answers follow the tree and nothing is cached.
// Destinations count from 1 and run through oscillator 0's bound controls before oscillator 1's. A
// missing slot, an unknown engine or a control the engine lacks gives a null spec, which the
// naming turns into an "(unused)" label.
const obdna::RdnaEngineDescriptor* descriptorOf (const juce::ValueTree& state, int oscillatorIndex)
{
    return obdna::getRealtimeDnaEngineDescriptor (RdnaCoordinator::getOscRdnaEngineId (state, oscillatorIndex));
}
} // namespace

bool isPerVoiceModulationSource (int source) noexcept
{
    switch (source)
    {
        case 5:  // Amp Env
        case 6:  // Filter Env
        case 7:  // Mod Env 1
        case 8:  // Mod Env 2
        case 13: // Velocity
        case 14: // Note
        case 15: // Arp Pos
        case 24: // Delta Mod
            return true;
        default:
            return false;
    }
}

obdna::RdnaControlValues RdnaCoordinator::getOscControlValues (const juce::ValueTree& state, int oscillatorIndex) const
{
    return controlValuesOf (getOscRdnaEngineId (state, oscillatorIndex), oscillatorIndex);
}

const obdna::RdnaControlSpec* RdnaCoordinator::getForgeLiveControlSpec (const juce::ValueTree& state, int oscillatorIndex, int index) const
{
    if (oscillatorIndex < 0 || oscillatorIndex > 1 || index < 0 || index >= kRdnaBoundControls)
        return nullptr;

    const auto* descriptor = descriptorOf (state, oscillatorIndex);

    // An engine may have fewer controls than there are bound parameters; the surplus indices have
    // no spec. The returned pointer refers into the descriptor, so the caller must not delete it.
    if (descriptor == nullptr || (int) descriptor->controls.size() < index + 1)
        return nullptr;

    return &descriptor->controls[(size_t) index];
}

juce::String RdnaCoordinator::forgeLiveDestinationName (const juce::ValueTree& state, int destination) const
{
    if (destination < 1 || destination > kRdnaModulationDestinations)
        return {};

    // With 24 controls per oscillator, destination 30 gives k = 29, so oscillator index 1 and
    // control index 5, which is named P06 when unused.
    const auto k = destination - 1;
    const auto oscillatorIndex = k / kRdnaBoundControls;
    const auto index = k % kRdnaBoundControls;
    const auto prefix = juce::String ("DIVER UROR ") + OMBRIX::oscillatorLetter (OMBRIX::oscillatorAt ((size_t) oscillatorIndex)) + " / ";

    if (const auto* spec = getForgeLiveControlSpec (state, oscillatorIndex, index))
        return prefix + spec->label;

    return prefix + "P" + juce::String (index + 1).paddedLeft ('0', 2) + " (unused)";
}

bool RdnaCoordinator::isForgeLiveDestinationModulatable (const juce::ValueTree& state, int destination, int source) const
{
    // Sources up to 25 that are not per-voice pass at once, before the destination or engine is
    // looked at. Per-voice sources, and any number above 25, must pass the checks below.
    if (source <= 25 && ! isPerVoiceModulationSource (source))
        return true;

    if (destination < 1 || destination > kRdnaModulationDestinations)
        return false;

    const auto oscillatorIndex = (destination - 1) / kRdnaBoundControls;
    const auto index = (destination - 1) % kRdnaBoundControls;
    const auto* descriptor = descriptorOf (state, oscillatorIndex);

    // Per-voice sources need an engine that supports them and a control that exists, so unused
    // destinations refuse them.
    if (descriptor == nullptr || ! descriptor->perVoiceModulation || index >= (int) descriptor->controls.size())
        return false;

    const auto kind = descriptor->controls[(size_t) index].kind;
    // A native voice engine accepts them on every control except structural ones; other engines
    // accept them only on render-time controls.
    return descriptor->kind == obdna::kRdnaNativeVoiceEngine ? kind != obdna::kRdnaStructuralControl
                                                             : kind == obdna::kRdnaRenderTimeControl;
}
} // namespace obfl
