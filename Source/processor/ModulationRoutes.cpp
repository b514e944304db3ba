/*
    The processor's side of the 32 modulation route slots: clearing a route,
    and the path by which every change of a slot parameter reaches the route
    entries the audio thread reads.

    A route lives in six automatable parameters per slot (and, for FX-lane
    destinations, in state properties), so it is saved, automated and undone
    like any other parameter. updateModulationSlotFromParameter may run on the
    host's automation thread or on the audio thread itself: it only compares
    ids and writes one field through the registry's busy count and version,
    never allocating and never blocking.
*/
#include "processor/TarnwickAudioProcessor.h"

#include <cmath>

namespace
{
// Choice values are rounded to the nearest integer, ties to even.
float roundedChoice (float value) noexcept
{
    return std::nearbyint (value);
}

void setNormalisedNotifyingHost (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float value)
{
    if (auto* parameter = parameters.getParameter (id))
        parameter->setValueNotifyingHost (value);
}
} // namespace

bool TarnwickAudioProcessor::updateModulationSlotFromParameter (const juce::String& parameterId, float newValue) noexcept
{
    using Field = FxLaneRegistry::RouteField;

    for (int slot = 0; slot < kNumModulationSlots; ++slot)
    {
        const auto& ids = modulationSlotIds.slots[(size_t) slot];

        if (parameterId == ids.source)
            fxLaneRegistry.setRouteField (slot, Field::src, roundedChoice (newValue));
        else if (parameterId == ids.destination)
            fxLaneRegistry.setRouteField (slot, Field::dst, roundedChoice (newValue));
        else if (parameterId == ids.grainDestination)
            fxLaneRegistry.setRouteField (slot, Field::grainDst, roundedChoice (newValue));
        else if (parameterId == ids.oeqDestination)
            fxLaneRegistry.setRouteField (slot, Field::oeqDst, roundedChoice (newValue));
        else if (parameterId == ids.depth)
            fxLaneRegistry.setRouteField (slot, Field::depth, newValue);
        else if (parameterId == ids.flDestination)
            fxLaneRegistry.setRouteField (slot, Field::flDst, roundedChoice (newValue));
        else
            continue;

        return true;
    }

    return false;
}

void TarnwickAudioProcessor::clearModulationRoute (int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= kNumModulationSlots)
        return;

    const auto& ids = modulationSlotIds.slots[(size_t) slotIndex];
    const auto prefix = "MOD" + juce::String (slotIndex + 1);

    for (const auto* id : { &ids.grainDestination, &ids.oeqDestination, &ids.flDestination })
        setNormalisedNotifyingHost (parameters, *id, 0.0f);

    clearModRouteLaneBinding (slotIndex);

    // The depth's normalised 0 is -1, its default: a cleared route is told
    // apart from a new one, whose depth starts at 0.
    for (const auto* id : { &ids.source, &ids.destination, &ids.depth })
        setNormalisedNotifyingHost (parameters, *id, 0.0f);

    parameters.state.removeProperty (modulationSlotIds.laneKeys[(size_t) slotIndex], nullptr);
    parameters.state.removeProperty (prefix + "_PARAM_ID", nullptr);
    parameters.state.removeProperty (prefix + "_DISPLAY", nullptr);
    sendChangeMessage();
}

void TarnwickAudioProcessor::clearModRouteLaneBinding (int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= kNumModulationSlots)
        return;

    parameters.state.removeProperty (modulationSlotIds.oeqInstanceKeys[(size_t) slotIndex], nullptr);
    syncModRouteLaneBinding (slotIndex);
}

void TarnwickAudioProcessor::syncModRouteLaneBinding (int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= kNumModulationSlots)
        return;

    const auto lane = (int) parameters.state.getProperty (modulationSlotIds.laneKeys[(size_t) slotIndex], -1);
    fxLaneRegistry.setRouteField (slotIndex, FxLaneRegistry::RouteField::lane,
                                  (float) (lane >= 0 && lane < kNumFxLanes ? lane : -1));
}
