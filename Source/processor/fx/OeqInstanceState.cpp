/*
 * Keeps an EQ instance's three traces in a state tree in step: its Slot in the chain, its
 * ModuleState, and the MOD<n> properties of the routes aimed at it. The instance id links them; it
 * is made here at random and checked against the tree before use. Trees come in by value, but a
 * ValueTree is a handle to shared data, so the edits reach the caller's tree. Remove and move look
 * the instance up first and change nothing when that fails.
 */
#include "processor/fx/OeqInstanceState.h"

#include "engine/EngineConstants.h"
#include "processor/fx/VavavovuzState.h"

#include <cstdint>
#include <random>

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
constexpr int kIdAttempts = 64;

// Route numbers in the keys start at 1: route 3 with "_LANE" gives MOD3_LANE.
juce::Identifier routeKey (int routeNumber, const char* suffix)
{
    return juce::Identifier ("MOD" + juce::String (routeNumber) + suffix);
}
} // namespace

juce::String makeOeqInstanceId()
{
    // The system's entropy source: 122 random bits, as a version-4 UUID has.
    std::random_device entropy;
    juce::uint8 bytes[16];

    for (size_t i = 0; i < 16; i += 4)
    {
        // Each draw supplies 32 bits, stored low byte first: 0x11223344 becomes 44 33 22 11, and
        // four draws fill the 16 bytes.
        const auto word = (std::uint32_t) entropy();

        for (size_t b = 0; b < 4; ++b)
            bytes[i + b] = (juce::uint8) (word >> (8 * b));
    }

    // The version and variant bits are fixed by the UUID layout: byte 6 gets 4 as its high digit
    // (0xab becomes 0x4b) and byte 8 gets binary 10 as its top bits (0xff becomes 0xbf).
    bytes[6] = (juce::uint8) ((bytes[6] & 0x0f) | 0x40);
    bytes[8] = (juce::uint8) ((bytes[8] & 0x3f) | 0x80);
    return juce::String::toHexString (bytes, 16, 0).toLowerCase();
}

bool isOeqRouteLabel (const juce::String& parameterId, const juce::String& displayText)
{
    return parameterId.contains ("_oeq_") || displayText.startsWith ("OMBRIX EQ");
}

juce::String addOeqInstanceState (juce::ValueTree state, int position, int lane)
{
    if (! state.isValid() || lane < 0 || lane >= kNumFxLanes || isChainLaneOccupied (state, lane, {}))
        return {};

    auto chain = getOrCreateStateChild (state, "VavavovuzChain");
    auto moduleStates = getOrCreateStateChild (state, "VavavovuzModuleStates");

    if (! chain.isValid() || ! moduleStates.isValid() || countChainSlots (chain) >= kNumFxLanes)
        return {};

    juce::String id;

    // The bounded search makes a failure end in an empty id instead of a loop without end.
    for (int attempt = 0; attempt < kIdAttempts && id.isEmpty(); ++attempt)
    {
        const auto candidate = makeOeqInstanceId();

        if (candidate.isNotEmpty() && ! isOeqInstanceIdInUse (state, candidate))
            id = candidate;
    }

    if (id.isEmpty())
        return {};

    // Slot and ModuleState must carry the same lane and instance id, because
    // findOeqModuleStateForLane pairs them by both.
    juce::ValueTree slot ("Slot");
    slot.setProperty ("type", "OmbrixEQ", nullptr);
    slot.setProperty ("id", juce::String(), nullptr);
    slot.setProperty ("bypass", 0, nullptr);
    slot.setProperty ("namespaceLane", lane, nullptr);
    slot.setProperty ("oeqInstanceId", id, nullptr);

    juce::ValueTree moduleState ("ModuleState");
    moduleState.setProperty ("type", "OmbrixEQ", nullptr);
    moduleState.setProperty ("id", juce::String(), nullptr);
    moduleState.setProperty ("namespaceLane", lane, nullptr);
    moduleState.setProperty ("oeqInstanceId", id, nullptr);

    // The upper bound is the child count, so a new Slot may go behind the last one: with 3
    // children, position 9 becomes 3. A negative position becomes 0; unclamped, addChild would
    // take it as "append".
    chain.addChild (slot, juce::jlimit (0, chain.getNumChildren(), position), nullptr);
    moduleStates.appendChild (moduleState, nullptr);
    return id;
}

bool setModRouteOeqTarget (juce::ValueTree state, int routeIndex, const juce::String& instanceId)
{
    OeqInstanceStateRef ref;

    if (! state.isValid() || routeIndex < 0 || routeIndex >= kNumModulationSlots
        || ! findOeqInstanceState (state, instanceId, ref))
        return false;

    // The index counts from 0 and the keys from 1, so index 0 writes MOD1_OEQ_INSTANCE_ID and
    // MOD1_LANE.
    state.setProperty (routeKey (routeIndex + 1, "_OEQ_INSTANCE_ID"), instanceId, nullptr);
    state.setProperty (routeKey (routeIndex + 1, "_LANE"), ref.lane, nullptr);
    return true;
}

int clearModRoutesForOeqInstance (juce::ValueTree state, const juce::String& instanceId)
{
    // An empty id has to stop here: a route without the instance key reads as an empty string too,
    // so it would match and could lose its label.
    if (! state.isValid() || instanceId.isEmpty())
        return 0;

    auto count = 0;

    for (int n = 1; n <= kNumModulationSlots; ++n)
    {
        if (state.getProperty (routeKey (n, "_OEQ_INSTANCE_ID")).toString() != instanceId)
            continue;

        state.removeProperty (routeKey (n, "_OEQ_INSTANCE_ID"), nullptr);

        // Labels go only when they name an EQ target; a route whose label names something else
        // keeps it.
        if (isOeqRouteLabel (state.getProperty (routeKey (n, "_PARAM_ID")).toString(),
                             state.getProperty (routeKey (n, "_DISPLAY")).toString()))
        {
            state.removeProperty (routeKey (n, "_PARAM_ID"), nullptr);
            state.removeProperty (routeKey (n, "_DISPLAY"), nullptr);
        }

        ++count;
    }

    return count;
}

bool removeOeqInstanceState (juce::ValueTree state, const juce::String& instanceId, int* clearedRoutes)
{
    OeqInstanceStateRef ref;

    if (! findOeqInstanceState (state, instanceId, ref))
        return false;

    auto chain = state.getChildWithName ("VavavovuzChain");
    auto moduleStates = state.getChildWithName ("VavavovuzModuleStates");
    // Clearing routes touches properties of the root alone, and the two nodes have different
    // parents, so both indices found above still hold for the removals.
    const auto cleared = clearModRoutesForOeqInstance (state, instanceId);
    chain.removeChild (ref.slotIndex, nullptr);
    moduleStates.removeChild (ref.moduleStateIndex, nullptr);

    if (clearedRoutes != nullptr)
        *clearedRoutes = cleared;

    return true;
}

bool moveOeqInstanceState (juce::ValueTree state, const juce::String& instanceId, int position, int newLane,
                           int* repointedRoutes)
{
    OeqInstanceStateRef ref;

    if (! findOeqInstanceState (state, instanceId, ref) || newLane < 0 || newLane >= kNumFxLanes
        || isChainLaneOccupied (state, newLane, instanceId))
        return false;

    auto chain = state.getChildWithName ("VavavovuzChain");
    ref.slot.setProperty ("namespaceLane", newLane, nullptr);
    ref.moduleState.setProperty ("namespaceLane", newLane, nullptr);

    // The Slot is already in the chain, so the last valid position is the count less one: with 4
    // children, position 9 becomes 3.
    const auto target = juce::jlimit (0, chain.getNumChildren() - 1, position);

    if (target != ref.slotIndex)
        chain.moveChild (ref.slotIndex, target, nullptr);

    auto count = 0;

    // Routes store the lane beside the instance id, so they need rewriting just when the lane
    // changes; a pure reorder reports 0 routes.
    if (newLane != ref.lane)
    {
        for (int n = 1; n <= kNumModulationSlots; ++n)
        {
            if (state.getProperty (routeKey (n, "_OEQ_INSTANCE_ID")).toString() == instanceId)
            {
                state.setProperty (routeKey (n, "_LANE"), newLane, nullptr);
                ++count;
            }
        }
    }

    if (repointedRoutes != nullptr)
        *repointedRoutes = count;

    return true;
}
} // namespace Vavavovuz
