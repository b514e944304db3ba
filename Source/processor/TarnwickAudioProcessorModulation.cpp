/*
    The processor's side of the 32 modulation route slots: writing, finding
    and clearing a route, the path by which every change of a slot parameter
    reaches the route entries the audio thread reads, and the block's
    evaluation of the matrix for the sources that are the same for every
    voice (the LFOs, the mod wheel and the macros).

    A route lives in six automatable parameters per slot (and, for FX-lane
    destinations, in state properties), so it is saved, automated and undone
    like any other parameter. updateModulationSlotFromParameter may run on the
    host's automation thread or on the audio thread itself: it only compares
    ids and writes one field through the registry's busy count and version,
    never allocating and never blocking.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/fx/VavavovuzEngine.h"
#include "engine/modulation/ModulationDestinationTable.h"
#include "processor/state/ModulationRouteMigration.h"

#include <cmath>

namespace
{
// Positions in the matrix's source values of "Mod Wheel" and "Macro 1".
constexpr size_t kModWheelSourcePosition = 15;
constexpr int kFirstMacroSourcePosition = 16;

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

//==============================================================================
int TarnwickAudioProcessor::setModulationRoute (int source, int destination, int lane,
                                                const juce::String& parameterId, const juce::String& displayText)
{
    const auto isFxLaneDestination = isFxLaneModulationDestination (destination);

    if (! isFxLaneDestination || lane > 7)
        lane = -1;

    auto routeParameterId = parameterId;
    auto routeDisplayText = displayText;

    if (isFxLaneDestination && lane >= 0 && (parameterId.isEmpty() || displayText.isEmpty()))
    {
        FxModTarget target;

        if (findModulationDestination (destination, lane, parameterId, target))
        {
            if (routeParameterId.isEmpty())
                routeParameterId = target.laneParameterId;

            if (routeDisplayText.isEmpty())
                routeDisplayText = target.displayText;
        }
    }

    for (int slot = 0; slot < kNumModulationSlots; ++slot)
    {
        const auto& ids = modulationSlotIds.slots[(size_t) slot];
        auto* src = parameters.getParameter (ids.source);
        auto* dst = parameters.getParameter (ids.destination);
        auto* depth = parameters.getParameter (ids.depth);
        auto* grainDst = parameters.getParameter (ids.grainDestination);
        auto* oeqDst = parameters.getParameter (ids.oeqDestination);
        auto* flDst = parameters.getParameter (ids.flDestination);

        if (src == nullptr || dst == nullptr || depth == nullptr || grainDst == nullptr || oeqDst == nullptr || flDst == nullptr)
            continue;

        const auto isFree = [this, &ids]
        {
            for (const auto* id : { &ids.source, &ids.destination, &ids.grainDestination, &ids.oeqDestination, &ids.flDestination })
                if (std::lround (readParameter (*id)) != 0)
                    return false;

            return true;
        };

        if (! isFree())
            continue;

        const auto prefix = "MOD" + juce::String (slot + 1);
        depth->setValueNotifyingHost (0.5f);
        parameters.state.setProperty (modulationSlotIds.laneKeys[(size_t) slot], lane, nullptr);

        if (routeParameterId.isNotEmpty())
            parameters.state.setProperty (prefix + "_PARAM_ID", routeParameterId, nullptr);
        else
            parameters.state.removeProperty (prefix + "_PARAM_ID", nullptr);

        if (routeDisplayText.isNotEmpty())
            parameters.state.setProperty (prefix + "_DISPLAY", routeDisplayText, nullptr);
        else
            parameters.state.removeProperty (prefix + "_DISPLAY", nullptr);

        const auto setChoice = [] (juce::RangedAudioParameter& parameter, int index)
        {
            const auto numChoices = juce::jmax (2, parameter.getNumSteps());
            parameter.setValueNotifyingHost ((float) juce::jlimit (0, numChoices - 1, index) / (float) (numChoices - 1));
        };

        setChoice (*src, source);
        setChoice (*dst, destination);
        sendChangeMessage();
        return slot;
    }

    return -1;
}

bool TarnwickAudioProcessor::findModulationDestination (int destination, int lane, const juce::String& parameterId,
                                                        FxModTarget& target) const
{
    if (fxEngine == nullptr)
        return false;

    const auto targets = collectFxModulationTargets (*fxEngine);
    const auto* found = ombrix::findFxModTarget (targets, destination, lane, parameterId);

    if (found == nullptr)
        return false;

    target = *found;
    return true;
}

void TarnwickAudioProcessor::buildModulationSlotIds()
{
    modulationSlotIds.build();
    rebuildModulationRouting();
}

void TarnwickAudioProcessor::rebuildModulationRouting()
{
    for (int slot = 0; slot < kNumModulationSlots; ++slot)
    {
        const auto& ids = modulationSlotIds.slots[(size_t) slot];
        const auto choice = [this] (const juce::String& id)
        { return (std::int32_t) std::lround (readParameter (id)); };

        FxLaneRegistry::RouteValues route;
        route.src = choice (ids.source);
        route.dst = choice (ids.destination);
        route.grainDst = choice (ids.grainDestination);
        route.oeqDst = choice (ids.oeqDestination);
        route.flDst = choice (ids.flDestination);
        route.depth = readParameter (ids.depth);
        route.lane = (std::int32_t) (int) parameters.state.getProperty (modulationSlotIds.laneKeys[(size_t) slot], -1);
        fxLaneRegistry.setRoute (slot, route);
    }
}

//==============================================================================
ModulationSlot TarnwickAudioProcessor::readModulationSlot (int slot) const noexcept
{
    // A route the message thread is rewriting keeps its copy of the last block,
    // so a half-written route never sounds and a busy one never drops out.
    auto copy = engineSettings.modSlots[(size_t) slot];
    FxLaneRegistry::RouteValues values;

    if (fxLaneRegistry.readRoute (slot, values))
    {
        copy.src = values.src;
        copy.dst = values.dst;
        copy.grainDst = values.grainDst;
        copy.oeqDst = values.oeqDst;
        copy.flDst = values.flDst;
        copy.depth = values.depth;
        copy.lane = values.lane;
    }

    return copy;
}

void TarnwickAudioProcessor::evaluateGlobalModulation (int sampleIndex, ModulationOutput& result) noexcept
{
    // Only the sources that are the same for every voice; the per-voice ones stay 0.
    auto& values = globalModulationSources.values;
    values.fill (0.0f);
    const auto index = juce::jmax (0, sampleIndex);

    for (int k = 0; k < kNumLfos; ++k)
        values[(size_t) k] = modulationBuffer.getSample (k, index);

    values[kModWheelSourcePosition] = modWheelSourceValue.load (std::memory_order_relaxed);

    for (int m = 0; m < kNumMacros; ++m)
        values[(size_t) (kFirstMacroSourcePosition + m)] = engineSettings.macros[(size_t) m].value;

    globalMatrixInput.grainEnabledOsc1 = false;
    globalMatrixInput.grainEnabledOsc2 = false;
    globalMatrixInput.slots = engineSettings.modSlots;
    evaluateModMatrix (globalMatrixInput, globalModulationSources, result);
}
