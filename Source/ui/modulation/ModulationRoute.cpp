/*
 * Decodes one modulation slot into a ModulationRoute: readModulationSlot() gathers the raw
 * parameter indices and state properties, and the constructor picks one kind and derives the flags
 * from it. An EQ target counts only when resolveOeqBinding() finds its instance in the slot's
 * lane. The result is a snapshot and doesn't follow later changes.
 */
#include "ui/modulation/ModulationRoute.h"

#include "engine/EngineConstants.h"
#include "processor/fx/VavavovuzState.h"

using namespace OMBRIX;

namespace OMBRIX::UI
{
namespace
{
constexpr int kNumOeqDestinations = 30;
constexpr int kNumForgeLiveDestinations = 48;

int choiceIndexOf (const juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId)
{
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (parameterId)))
        return choice->getIndex();

    // Index 0 stands for no choice here, so a missing parameter reads like an unset one.
    return 0;
}
} // namespace

ModulationRoute::ModulationRoute (const juce::ValueTree& state, int sourceId, int destinationId, int grain, int oeq,
                                  int laneIndex, const juce::String& instanceId, int forgeLive)
    : source (sourceId),
      destination (destinationId),
      grainDestination (grain),
      oeqDestination (oeq),
      forgeLiveDestination (forgeLive),
      lane (laneIndex),
      oeqInstanceId (instanceId)
{
    // Half a binding counts too: a number without an id, or an id without a number, ends as
    // OeqUnresolved when nothing else is set.
    hasOeqBinding = oeqDestination != 0 || oeqInstanceId.isNotEmpty();
    oeqResolved = oeqDestination >= 1 && oeqDestination <= kNumOeqDestinations
                  && resolveOeqBinding (state, oeqInstanceId, lane);

    // The order is the priority when several targets are set. An EQ number 8 whose instance can't
    // be found falls through, so a fixed destination 12 set beside it wins.
    if (grainDestination > 0)
        kind = Kind::Grain;
    else if (oeqResolved)
        kind = Kind::Oeq;
    else if (forgeLiveDestination >= 1 && forgeLiveDestination <= kNumForgeLiveDestinations)
        kind = Kind::ForgeLive;
    else if (destination > 0)
        kind = Kind::Destination;
    else if (hasOeqBinding)
        kind = Kind::OeqUnresolved;

    isEmpty = source == 0 && destination == 0 && grainDestination == 0 && oeqDestination == 0
              && forgeLiveDestination == 0 && oeqInstanceId.isEmpty();
    isActive = ! isEmpty && source > 0 && kind != Kind::None && kind != Kind::OeqUnresolved;
    // Source 3 with no target has kind None and is incomplete; so is a target with source 0.
    isIncomplete = ! isEmpty && ! isActive;
}

ModulationRoute readModulationSlot (const juce::AudioProcessorValueTreeState& parameters, int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= kNumModulationSlots)
        return {};

    const auto prefix = "MOD" + juce::String (slotIndex + 1);
    const auto& state = parameters.state;
    return { state,
             choiceIndexOf (parameters, prefix + "_SRC"),
             choiceIndexOf (parameters, prefix + "_DST"),
             choiceIndexOf (parameters, prefix + "_GRAIN_DST"),
             choiceIndexOf (parameters, prefix + "_OEQ_DST"),
             static_cast<int> (state.getProperty (prefix + "_LANE", -1)),
             state.getProperty (prefix + "_OEQ_INSTANCE_ID").toString(),
             choiceIndexOf (parameters, prefix + "_FL_DST") };
}

bool resolveOeqBinding (const juce::ValueTree& state, const juce::String& instanceId, int lane)
{
    if (instanceId.isEmpty() || lane < 0 || lane >= kNumFxLanes)
        return false;

    Vavavovuz::OeqInstanceStateRef ref;
    return Vavavovuz::findOeqInstanceState (state, instanceId, ref) && ref.lane == lane;
}
} // namespace OMBRIX::UI
