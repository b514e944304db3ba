/*
 * Creates, finds and checks the FX chain's nodes in the parameter state tree. A ValueTree is a
 * shared handle, so the nodes handed back from an existing state are the live ones, and editing
 * them edits the state. The EQ checks rest on the instance id that ties a Slot to its ModuleState:
 * findOeqInstanceState demands one consistent pair, while isOeqInstanceIdInUse is content with a
 * single trace of the id. A missing lane reads as -1, which matches no valid lane.
 */
#include "processor/fx/VavavovuzState.h"

#include "engine/EngineConstants.h"

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
const juce::Identifier chainType ("VavavovuzChain");
const juce::Identifier uiType ("VavavovuzUI");
const juce::Identifier moduleStatesType ("VavavovuzModuleStates");
const juce::Identifier slotType ("Slot");
const juce::Identifier moduleStateType ("ModuleState");
const juce::Identifier versionProperty ("version");
const juce::Identifier focusedIndexProperty ("focusedIndex");
const juce::Identifier typeProperty ("type");
const juce::Identifier laneProperty ("namespaceLane");
const juce::Identifier instanceIdProperty ("oeqInstanceId");
constexpr int kStateVersion = 1;

bool isOeqNodeOf (const juce::ValueTree& node, const juce::Identifier& nodeType, const juce::String& instanceId)
{
    return node.hasType (nodeType) && node.getProperty (typeProperty).toString() == "OmbrixEQ"
           && node.getProperty (instanceIdProperty).toString() == instanceId;
}

bool anyChildCarries (const juce::ValueTree& tree, const juce::String& instanceId)
{
    for (const auto& child : tree)
        if (child.getProperty (instanceIdProperty).toString() == instanceId)
            return true;

    return false;
}
} // namespace

juce::ValueTree makeDefaultVavavovuzChainState()
{
    juce::ValueTree chain (chainType);
    chain.setProperty (versionProperty, kStateVersion, nullptr);
    return chain;
}

juce::ValueTree makeDefaultVavavovuzUiState()
{
    juce::ValueTree ui (uiType);
    ui.setProperty (versionProperty, kStateVersion, nullptr);
    ui.setProperty (focusedIndexProperty, -1, nullptr);
    return ui;
}

void replaceChildOfType (juce::ValueTree& parent, const juce::ValueTree& child)
{
    // Runs backwards because removing a child shifts the later ones down; a forward loop would
    // step over the child that moved into the gap.
    for (int i = parent.getNumChildren(); --i >= 0;)
        if (parent.getChild (i).hasType (child.getType()))
            parent.removeChild (i, nullptr);

    parent.appendChild (child, nullptr);
}

void ensureVavavovuzStateChildren (juce::ValueTree& state)
{
    if (! state.getChildWithName (chainType).isValid())
        replaceChildOfType (state, makeDefaultVavavovuzChainState());

    if (! state.getChildWithName (uiType).isValid())
        replaceChildOfType (state, makeDefaultVavavovuzUiState());
}

juce::ValueTree getOrCreateStateChild (juce::ValueTree parent, const juce::Identifier& type)
{
    if (! parent.isValid())
        return {};

    auto child = parent.getChildWithName (type);

    if (child.isValid())
        return child;

    child = juce::ValueTree (type);
    child.setProperty (versionProperty, kStateVersion, nullptr);
    parent.appendChild (child, nullptr);
    return child;
}

int countChainSlots (const juce::ValueTree& chain)
{
    auto count = 0;

    for (const auto& child : chain)
        if (child.hasType (slotType))
            ++count;

    return count;
}

bool isChainLaneOccupied (const juce::ValueTree& state, int lane, const juce::String& exceptedInstanceId)
{
    // An invalid lane reports as occupied, so a caller looking for a free lane needs no range
    // check of its own.
    if (lane < 0 || lane >= kNumFxLanes)
        return true;

    for (const auto& slot : state.getChildWithName (chainType))
    {
        if (! slot.hasType (slotType) || (int) slot.getProperty (laneProperty, -1) != lane)
            continue;

        // The test for an empty id matters: an EQ Slot without an instance id reads as empty text,
        // would equal an empty excepted id, and its lane would then look free.
        if (exceptedInstanceId.isNotEmpty() && isOeqNodeOf (slot, slotType, exceptedInstanceId))
            continue;

        return true;
    }

    return false;
}

bool findOeqInstanceState (const juce::ValueTree& state, const juce::String& instanceId, OeqInstanceStateRef& ref)
{
    ref = {};

    const auto chain = state.getChildWithName (chainType);
    const auto moduleStates = state.getChildWithName (moduleStatesType);

    if (instanceId.isEmpty() || ! chain.isValid() || ! moduleStates.isValid())
        return false;

    OeqInstanceStateRef found;
    int slotMatches = 0, stateMatches = 0, slotLane = -1, stateLane = -1;

    // Both loops run to the end instead of stopping at the first match, because a second match has
    // to make the search fail.
    for (int i = 0; i < chain.getNumChildren(); ++i)
    {
        const auto child = chain.getChild (i);

        if (isOeqNodeOf (child, slotType, instanceId))
        {
            ++slotMatches;
            found.slot = child;
            found.slotIndex = i;
            slotLane = (int) child.getProperty (laneProperty, -1);
        }
    }

    for (int i = 0; i < moduleStates.getNumChildren(); ++i)
    {
        const auto child = moduleStates.getChild (i);

        if (isOeqNodeOf (child, moduleStateType, instanceId))
        {
            ++stateMatches;
            found.moduleState = child;
            found.moduleStateIndex = i;
            stateLane = (int) child.getProperty (laneProperty, -1);
        }
    }

    // Comparing the lanes alone is not enough, since two nodes without a lane would agree on -1. A
    // Slot on lane 3 with a ModuleState on lane 3 passes; with one on lane 2 it fails, and ref
    // keeps the reset made at the top.
    if (slotMatches != 1 || stateMatches != 1 || slotLane < 0 || slotLane >= kNumFxLanes || stateLane != slotLane)
        return false;

    found.lane = slotLane;
    ref = found;
    return true;
}

bool isOeqInstanceIdInUse (const juce::ValueTree& state, const juce::String& instanceId)
{
    if (! state.isValid() || instanceId.isEmpty())
        return false;

    // Node type and lane are ignored here, so an id left on only one side, or on an incomplete
    // node, still counts as taken. An absent tree has no children and adds nothing.
    return anyChildCarries (state.getChildWithName (chainType), instanceId)
           || anyChildCarries (state.getChildWithName (moduleStatesType), instanceId);
}
} // namespace Vavavovuz
