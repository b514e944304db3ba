/*
 * Writes grain, EQ and Diver Uror routes into modulation slots and takes EQ and Diver Uror targets
 * out again. A slot is spread over two stores that share one key scheme: the choice and depth
 * parameters, and text and lane properties in the parameter state tree. Grain and Diver Uror
 * publications fill a free slot directly, while EQ publication goes through assignOeqTarget, which
 * can also retarget a slot already in use and binds it to an EQ instance. Both removal functions
 * meet in removeSlotTarget, which decides whether the slot survives. Switching the source on has
 * to stay the last parameter write of a publication.
 */
#include "ui/modulation/RoutePublication.h"

#include "engine/EngineConstants.h"
#include "processor/forge/RdnaCoordinator.h"
#include "engine/forge/RealtimeDnaEngineCatalog.h"
#include "processor/fx/OeqInstanceState.h"
#include "processor/modulation/SlotParameterWrite.h"
#include "ui/modulation/ModulationRoute.h"

using namespace OMBRIX;

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
constexpr int kNumForgeLiveDestinations = 48;
// Destination ids are 1-based and run through side 0 first: 1..24 belong to side 0 and 25..48 to
// side 1. The total above has to remain a multiple of this for the side division in
// publishForgeLiveRoute to hold.
constexpr int kForgeLiveDestinationsPerSide = 24;

// The parameters of one slot, looked up together. The pointers are not owned, and each is null
// when the parameter does not exist or, for the choices, has another type.
struct SlotParameters
{
    juce::AudioParameterChoice* source = nullptr;
    juce::AudioParameterChoice* destination = nullptr;
    juce::AudioParameterChoice* grain = nullptr;
    juce::AudioParameterChoice* oeq = nullptr;
    juce::AudioParameterChoice* forgeLive = nullptr;
    juce::RangedAudioParameter* depth = nullptr;

    /** All but the Diver Uror destination, which a grain or EQ route reads as 0 when it is missing. */
    bool isComplete() const { return source && destination && grain && oeq && depth; }
};

// Slot indices are 0-based but keys are 1-based: slot 0 with "_SRC" gives "MOD1_SRC". The same
// scheme names parameters and state properties, so changing it would cut the link to both.
juce::String keyOf (int slotIndex, const char* suffix)
{
    return "MOD" + juce::String (slotIndex + 1) + suffix;
}

SlotParameters slotParameters (juce::AudioProcessorValueTreeState& parameters, int slotIndex)
{
    // The cast turns both a missing parameter and one of another type into null, so callers test a
    // pointer or isComplete() before using it.
    const auto choice = [&] (const char* suffix)
    { return dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (keyOf (slotIndex, suffix))); };

    SlotParameters slot;
    slot.source = choice ("_SRC");
    slot.destination = choice ("_DST");
    slot.grain = choice ("_GRAIN_DST");
    slot.oeq = choice ("_OEQ_DST");
    slot.forgeLive = choice ("_FL_DST");
    slot.depth = parameters.getParameter (keyOf (slotIndex, "_DEPTH"));
    return slot;
}

bool isValidSlot (int slotIndex)
{
    return slotIndex >= 0 && slotIndex < kNumModulationSlots;
}

/** The first slot with no source and no target; a Diver Uror publication also needs its Diver Uror choice. */
int firstFreeSlot (juce::AudioProcessorValueTreeState& parameters, bool needsForgeLive = false)
{
    for (int slotIndex = 0; slotIndex < kNumModulationSlots; ++slotIndex)
    {
        const auto slot = slotParameters (parameters, slotIndex);

        // The Diver Uror publication dereferences this choice without a test of its own, so a slot
        // lacking it must not be returned.
        if (needsForgeLive && slot.forgeLive == nullptr)
            continue;

        // isComplete() has to come first because the following terms dereference the pointers.
        // Depth and texts are not looked at, so leftovers there do not keep a slot occupied;
        // publishers therefore overwrite them.
        if (slot.isComplete() && slot.source->getIndex() == 0 && slot.destination->getIndex() == 0
            && slot.grain->getIndex() == 0 && slot.oeq->getIndex() == 0
            && (slot.forgeLive == nullptr || slot.forgeLive->getIndex() == 0))
            return slotIndex;
    }

    return -1;
}

// Entry 0 is the empty choice and is refused, though it counts in the size: a list of 31 entries
// accepts 1..30.
bool isChoiceIndex (const juce::AudioParameterChoice& choice, int index)
{
    return index >= 1 && index < choice.choices.size();
}

// An empty text removes the property, so a text from the slot's earlier use cannot remain beside
// the new route. The null argument means that no UndoManager records the change here.
void setOrRemove (juce::ValueTree& state, const juce::String& key, const juce::String& text)
{
    if (text.isNotEmpty())
        state.setProperty (key, text, nullptr);
    else
        state.removeProperty (key, nullptr);
}

// The EQ instance id is not among these texts; the EQ paths deal with the binding through
// clearModRouteLaneBinding.
void removeSlotTexts (juce::ValueTree& state, int slotIndex)
{
    for (const char* suffix : { "_LANE", "_PARAM_ID", "_DISPLAY" })
        state.removeProperty (keyOf (slotIndex, suffix), nullptr);
}

// Selects the target to clear, and with it which three other choices decide whether the slot stays
// a route.
enum class RemovedTarget
{
    oeq,
    forgeLive
};

/** Takes an EQ or Diver Uror target out of a slot. A slot that keeps another target stays a route of that kind
    and loses only the texts that named the removed target (an EQ lane parameter id or an "Ombrix EQ" display; a
    Diver Uror parameter id or a "Diver Uror" display); any other slot is freed. */
void removeSlotTarget (const RouteWriteTarget& processor, int slotIndex, RemovedTarget removed)
{
    if (! isValidSlot (slotIndex))
        return;

    auto& parameters = processor.parameters;
    // A ValueTree is a handle to shared data, so writing through this copy changes the live
    // parameter state.
    auto state = parameters.state;
    const auto slot = slotParameters (parameters, slotIndex);
    const auto holds = [] (const juce::AudioParameterChoice* choice)
    { return choice != nullptr && choice->getIndex() != 0; };
    const auto isOeq = removed == RemovedTarget::oeq;
    // The removed target's own choice is not consulted. With the EQ removed, a slot at grain 3 is
    // kept, while one whose destination, grain and Diver Uror choices are all 0 is freed, even if
    // it held no EQ target to begin with. A missing parameter counts as not holding anything.
    const auto keepsAnotherTarget = holds (slot.destination) || holds (slot.grain) || holds (isOeq ? slot.forgeLive : slot.oeq);
    const ModulationRoutes::RouteEdit edit (processor.routes, "Remove Modulation Route");

    // A slot that is freed loses its source first, so the voices never play it half cleared.
    if (! keepsAnotherTarget)
        writeSlotParameter (parameters, keyOf (slotIndex, "_SRC"), 0.0f);

    // The EQ branch also releases the lane binding, which a Diver Uror target does not have.
    if (isOeq)
        clearSlotOeqDestination (processor, slotIndex);
    else
        clearSlotForgeLiveDestination (parameters, slotIndex);

    if (keepsAnotherTarget)
    {
        // The texts may describe the target that stays, so each is checked separately and removed
        // only if its content marks it as the removed target's.
        const auto parameterId = state.getProperty (keyOf (slotIndex, "_PARAM_ID")).toString();
        const auto display = state.getProperty (keyOf (slotIndex, "_DISPLAY")).toString();

        if (isOeq ? parameterId.contains ("_oeq_") : parameterId.startsWith ("FL_"))
            state.removeProperty (keyOf (slotIndex, "_PARAM_ID"), nullptr);

        if (display.startsWithIgnoreCase (isOeq ? "OMBRIX EQ" : "DIVER UROR"))
            state.removeProperty (keyOf (slotIndex, "_DISPLAY"), nullptr);
    }
    else
    {
        // The source is already 0 at this point, so the depth and texts are cleared on a route
        // that is off.
        writeSlotParameter (parameters, keyOf (slotIndex, "_DEPTH"), 0.0f);
        removeSlotTexts (state, slotIndex);
    }

    processor.notifier.sendChangeMessage();
}
} // namespace

int publishGrainRoute (const RouteWriteTarget& processor, int source, int grainDestination,
                       const juce::String& parameterId, const juce::String& display)
{
    auto& parameters = processor.parameters;
    const auto slotIndex = firstFreeSlot (parameters);

    if (slotIndex < 0)
        return -1;

    // firstFreeSlot returns only complete slots, so the source, destination, grain, EQ and depth
    // pointers can be dereferenced below without tests.
    const auto slot = slotParameters (parameters, slotIndex);
    auto state = parameters.state;
    const ModulationRoutes::RouteEdit edit (processor.routes, "Add Modulation Route");
    writeSlotChoice (*slot.source, 0);
    writeSlotParameter (*slot.depth, 0.5f);
    // The lane is written as -1, the value for no lane, so that a lane left by an earlier route is
    // not taken for this one's.
    state.setProperty (keyOf (slotIndex, "_LANE"), -1, nullptr);
    setOrRemove (state, keyOf (slotIndex, "_PARAM_ID"), parameterId);
    setOrRemove (state, keyOf (slotIndex, "_DISPLAY"), display);
    writeSlotChoice (*slot.destination, 0);
    writeSlotChoice (*slot.grain, grainDestination);
    writeSlotChoice (*slot.source, source);
    processor.notifier.sendChangeMessage();
    return slotIndex;
}

int publishOeqRoute (const RouteWriteTarget& processor, int source, int oeqDestination, const juce::String& instanceId,
                     const juce::String& parameterId, const juce::String& display)
{
    auto& parameters = processor.parameters;
    OeqTarget target;

    // Resolving before a slot is chosen means an unknown instance or band changes nothing.
    // assignOeqTarget resolves again for itself; the result here supplies the lane for the final
    // comparison.
    if (instanceId.isEmpty() || ! resolveOeqTarget (parameters.state, instanceId, oeqDestination, target))
        return -1;

    const auto slotIndex = firstFreeSlot (parameters);

    if (slotIndex < 0)
        return -1;

    const auto slot = slotParameters (parameters, slotIndex);

    // assignOeqTarget never sees the new source, so its range has to be checked here, ahead of the
    // first write.
    if (! isChoiceIndex (*slot.source, source) || ! isChoiceIndex (*slot.oeq, oeqDestination))
        return -1;

    const ModulationRoutes::RouteEdit edit (processor.routes, "Add Modulation Route");
    writeSlotChoice (*slot.source, 0);
    writeSlotParameter (*slot.depth, 0.5f);

    // A failed assignment already leaves the source at 0 and no target, so only the depth written
    // above is left to reset.
    if (! assignOeqTarget (processor, slotIndex, oeqDestination, instanceId, parameterId, display))
    {
        writeSlotParameter (*slot.depth, 0.0f);
        return -1;
    }

    writeSlotChoice (*slot.source, source);
    // The finished slot is read back through the ordinary slot reader. Success is reported only if
    // that reader sees an active EQ route with the requested destination, lane and instance, not
    // merely because the writes ran.
    const auto route = readModulationSlot (parameters, slotIndex);

    if (route.isActive && route.kind == ModulationRoute::Kind::Oeq && route.oeqDestination == oeqDestination
        && route.lane == target.lane && route.oeqInstanceId == instanceId)
    {
        processor.notifier.sendChangeMessage();
        return slotIndex;
    }

    // The rollback switches the source off before the binding goes, the reverse of the order in
    // which the route was built.
    writeSlotChoice (*slot.source, 0);
    clearSlotOeqBinding (processor, slotIndex);
    writeSlotParameter (*slot.depth, 0.0f);
    processor.notifier.sendChangeMessage();
    return -1;
}

bool assignOeqTarget (const RouteWriteTarget& processor, int slotIndex, int oeqDestination,
                      const juce::String& instanceId, const juce::String& parameterId, const juce::String& display)
{
    auto& parameters = processor.parameters;
    OeqTarget target;

    if (! isValidSlot (slotIndex) || ! resolveOeqTarget (parameters.state, instanceId, oeqDestination, target))
        return false;

    const auto slot = slotParameters (parameters, slotIndex);

    if (slot.source == nullptr || slot.destination == nullptr || slot.grain == nullptr || slot.oeq == nullptr
        || ! isChoiceIndex (*slot.oeq, oeqDestination))
        return false;

    const ModulationRoutes::RouteEdit edit (processor.routes, "Edit Modulation Route");
    // Remembered so that a route already in use resumes with its own source after being
    // retargeted. Under publishOeqRoute it is 0, so the slot stays silent until that function sets
    // the source.
    const auto previousSource = slot.source->getIndex();
    writeSlotChoice (*slot.source, 0);
    writeSlotChoice (*slot.destination, 0);
    writeSlotChoice (*slot.grain, 0);

    if (slot.forgeLive != nullptr)
        writeSlotChoice (*slot.forgeLive, 0);

    // The old choice and binding are cleared before the new choice is written, so the previous
    // instance is not paired with the new destination, even when the band number stays the same.
    writeSlotChoice (*slot.oeq, 0);
    processor.routes.clearModRouteLaneBinding (slotIndex);
    writeSlotChoice (*slot.oeq, oeqDestination);

    const auto state = parameters.state;
    // The chain stops at the first failure: state first, then the binding, then a check that
    // choice, lane and instance id really hold what was asked for. An absent lane reads as -1.
    const auto bound = writeOeqRouteState (state, slotIndex, instanceId, oeqDestination, parameterId, display)
                       && processor.routes.bindModRouteToLaneTarget (slotIndex, instanceId)
                       && slot.oeq->getIndex() == oeqDestination
                       && (int) state.getProperty (keyOf (slotIndex, "_LANE"), -1) == target.lane
                       && state.getProperty (keyOf (slotIndex, "_OEQ_INSTANCE_ID")).toString() == instanceId;

    if (! bound)
    {
        // The previous source is not restored on this path, since the old target has already been
        // cleared and the source would drive nothing.
        clearSlotOeqBinding (processor, slotIndex);
        processor.notifier.sendChangeMessage();
        return false;
    }

    if (previousSource > 0)
        writeSlotChoice (*slot.source, previousSource);

    processor.notifier.sendChangeMessage();
    return true;
}

bool writeOeqRouteState (juce::ValueTree state, int slotIndex, const juce::String& instanceId, int oeqDestination,
                         const juce::String& parameterIdOverride, const juce::String& displayOverride,
                         OeqTarget* resolved)
{
    OeqTarget target;

    // The order matters: setModRouteOeqTarget runs only once the tree, slot and target have
    // passed, and the texts are written only if it succeeds. On false the caller's resolved target
    // is left untouched.
    if (! state.isValid() || ! isValidSlot (slotIndex)
        || ! resolveOeqTarget (state, instanceId, oeqDestination, target)
        || ! Vavavovuz::setModRouteOeqTarget (state, slotIndex, instanceId))
        return false;

    setOrRemove (state, keyOf (slotIndex, "_PARAM_ID"),
                 parameterIdOverride.isNotEmpty() ? parameterIdOverride : target.paramId);
    setOrRemove (state, keyOf (slotIndex, "_DISPLAY"), displayOverride.isNotEmpty() ? displayOverride : target.display);

    if (resolved != nullptr)
        *resolved = target;

    return true;
}

int publishForgeLiveRoute (const RouteWriteTarget& processor, int source, int forgeLiveDestination,
                           const juce::String& parameterId, const juce::String& display)
{
    if (forgeLiveDestination < 1 || forgeLiveDestination > kNumForgeLiveDestinations || processor.diverUror == nullptr)
        return -1;

    auto& parameters = processor.parameters;
    auto state = parameters.state;
    // Subtracting 1 first keeps the last id of a side on that side: 24 gives 23 / 24 = 0 and 25
    // gives 24 / 24 = 1.
    const auto side = (forgeLiveDestination - 1) / kForgeLiveDestinationsPerSide;

    if (! obdna::isKnownRealtimeDnaEngineId (obfl::RdnaCoordinator::getOscRdnaEngineId (state, side)))
        return -1;

    // Passing true guarantees that the slot's Diver Uror choice exists, which the write further
    // down relies on.
    const auto slotIndex = firstFreeSlot (parameters, true);

    if (slotIndex < 0)
        return -1;

    const auto slot = slotParameters (parameters, slotIndex);

    if (! isChoiceIndex (*slot.source, source))
        return -1;

    const ModulationRoutes::RouteEdit edit (processor.routes, "Add Modulation Route");
    writeSlotChoice (*slot.source, 0);
    writeSlotParameter (*slot.depth, 0.5f);
    state.setProperty (keyOf (slotIndex, "_LANE"), -1, nullptr);
    setOrRemove (state, keyOf (slotIndex, "_PARAM_ID"), parameterId);
    setOrRemove (state, keyOf (slotIndex, "_DISPLAY"), display);
    // The other target choices need no write, because a free slot already has them at 0.
    writeSlotChoice (*slot.forgeLive, forgeLiveDestination);
    writeSlotChoice (*slot.source, source);
    processor.notifier.sendChangeMessage();
    return slotIndex;
}

int slotForgeLiveDestination (const juce::AudioProcessorValueTreeState& parameters, int slotIndex)
{
    const auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (keyOf (slotIndex, "_FL_DST")));
    return choice != nullptr ? choice->getIndex() : 0;
}

void clearSlotForgeLiveDestination (juce::AudioProcessorValueTreeState& parameters, int slotIndex)
{
    writeSlotParameter (parameters, keyOf (slotIndex, "_FL_DST"), 0.0f);
}

void clearModulationSlot (const RouteWriteTarget& processor, int slotIndex)
{
    removeSlotTarget (processor, slotIndex, RemovedTarget::forgeLive);
}

void clearSlotGrainDestination (const RouteWriteTarget& processor, int slotIndex)
{
    // No change message is sent from here, so a caller that needs listeners told has to send it.
    if (isValidSlot (slotIndex))
        writeSlotParameter (processor.parameters, keyOf (slotIndex, "_GRAIN_DST"), 0.0f);
}

void clearSlotOeqDestination (const RouteWriteTarget& processor, int slotIndex)
{
    if (! isValidSlot (slotIndex))
        return;

    // This sends no change message either; removeSlotTarget and assignOeqTarget send theirs after
    // the cleanup is complete.
    writeSlotParameter (processor.parameters, keyOf (slotIndex, "_OEQ_DST"), 0.0f);
    processor.routes.clearModRouteLaneBinding (slotIndex);
}

void clearSlotOeqBinding (const RouteWriteTarget& processor, int slotIndex)
{
    if (! isValidSlot (slotIndex))
        return;

    // Destination and binding go first, so the texts are removed from a slot that no longer
    // addresses a band.
    clearSlotOeqDestination (processor, slotIndex);
    auto state = processor.parameters.state;
    removeSlotTexts (state, slotIndex);
}

void clearOeqModulationSlot (const RouteWriteTarget& processor, int slotIndex)
{
    removeSlotTarget (processor, slotIndex, RemovedTarget::oeq);
}
} // namespace OMBRIX::UI
