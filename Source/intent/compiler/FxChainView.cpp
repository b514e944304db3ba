/*
 * Reads the FX chain's slots out of a state tree and works out the value one slot ends up with
 * when a candidate is laid over its seed. A caller takes the slots from chainWithPendingInsert and
 * hands that same vector, with an index into it, to effectiveSlotParameter, which weighs the
 * slot's stored value against the seed's and the candidate's global values. The ordinal, lane and
 * parked-module lookups all feed that decision. Nothing is cached or written here, so a result
 * follows only from the trees passed in.
 */
#include "intent/compiler/FxChainView.h"

#include "engine/fx/FxLaneParamMaps.h"

#include <algorithm>
#include <cmath>

namespace ombrix::intent
{
namespace
{
const juce::Identifier chainType ("VavavovuzChain");
const juce::Identifier slotType ("Slot");
const juce::Identifier moduleStatesType ("VavavovuzModuleStates");
const juce::Identifier moduleStateType ("ModuleState");
const juce::Identifier typeProperty ("type");
const juce::Identifier idProperty ("id");
const juce::Identifier laneProperty ("namespaceLane");
const juce::Identifier bypassProperty ("bypass");

// The two levels are equal so that a mix is either parked or audible with no gap between: exactly
// 1.0e-5 is parked, anything above it is audible.
constexpr float kParkedLevel = 1.0e-5f;
constexpr float kAudibleLevel = 1.0e-5f;

// The position in this list is the lane, both for the default chain and for a pending insert:
// Delay is lane 2, Phaser lane 5. Reordering it moves modules to other lanes.
constexpr const char* kDefaultOrder[] = { "Distortion", "EQ", "Delay", "Reverb", "Chorus", "Phaser" };

int defaultLaneForType (const juce::String& type)
{
    for (int lane = 0; lane < (int) std::size (kDefaultOrder); ++lane)
        if (type == kDefaultOrder[lane])
            return lane;

    return -1;
}

juce::ValueTree childOfType (const IndexedStateTree& state, const juce::Identifier& type)
{
    return state.isValid() ? state.getTree().getChildWithName (type) : juce::ValueTree();
}

float readOr (const IndexedStateTree& state, const juce::String& id, float fallback)
{
    return state.read (id).value_or (fallback);
}

/** The slot's own lane parameter for a global id, or empty when its type does not map the id. */
juce::String laneIdFor (const ChainSlotView& slot, const juce::String& globalId)
{
    return Vavavovuz::laneParamIdForGlobal (slot.lane, slot.type, globalId);
}

bool isAnyOf (const juce::String& id, std::initializer_list<const char*> ids)
{
    return std::any_of (ids.begin(), ids.end(), [&id] (const char* each)
                        { return id == each; });
}

/** Unchanged within 1e-4, or within 1e-5 of the larger value for large values. */
bool globalUnchanged (float seedGlobal, float candidateGlobal)
{
    // The fixed tolerance rules up to a magnitude of 10, the relative one above it. At 2000 two
    // values may differ by 0.02 and still count as equal, which leaves room for float rounding in
    // large values.
    const auto larger = std::max (std::abs (seedGlobal), std::abs (candidateGlobal));
    return std::abs (seedGlobal - candidateGlobal) <= std::max (1.0e-4f, 1.0e-5f * larger);
}
} // namespace

bool ChainSlotView::isParkedFor (const juce::String& parameterId, const IndexedStateTree& state) const
{
    if (type == "Delay")
    {
        // Both values must be present: a state that lacks one of them is not taken as silenced,
        // even if the other is zero.
        const auto mix = state.read ("DELAY_MIX"), feedback = state.read ("DELAY_FEEDBACK");

        return mix.has_value() && feedback.has_value() && *mix <= kParkedLevel && *feedback <= kParkedLevel
               && isAnyOf (parameterId, { "DELAY_MIX", "DELAY_FEEDBACK", "DELAY_SPREAD", "DELAY_TONE", "DELAY_CHARACTER" });
    }

    if (type == "Reverb")
    {
        const auto mix = state.read ("REVERB_MIX"), bypassed = state.read ("REVERB_BYPASS");

        return mix.has_value() && bypassed.has_value() && *mix <= kParkedLevel && *bypassed >= 0.5f
               && isAnyOf (parameterId, { "REVERB_MIX", "REVERB_BYPASS", "REVERB_FREEZE", "REVERB_SIZE", "REVERB_WIDTH" });
    }

    return false;
}

std::vector<ChainSlotView> defaultChainSlots()
{
    std::vector<ChainSlotView> slots;

    for (int lane = 0; lane < (int) std::size (kDefaultOrder); ++lane)
        slots.push_back ({ kDefaultOrder[lane], {}, lane, false, false });

    return slots;
}

std::vector<ChainSlotView> readChainSlots (const IndexedStateTree& state)
{
    const auto chain = childOfType (state, chainType);

    if (! chain.isValid())
        return defaultChainSlots();

    std::vector<ChainSlotView> slots;

    for (const auto& child : chain)
    {
        if (! child.hasType (slotType))
            continue;

        // A Slot without a lane property reads as -1, so the range check below drops it together
        // with lanes above 7.
        const auto lane = (int) child.getProperty (laneProperty, -1);

        if (lane < 0 || lane > 7)
            continue;

        slots.push_back ({ child.getProperty (typeProperty).toString(), child.getProperty (idProperty).toString(), lane,
                           (int) child.getProperty (bypassProperty, 0) != 0, false });
    }

    return slots;
}

// The property name carries the type, as in "activeOrdinal_Delay". The -1 for a missing value
// makes slotIndexForOrdinal fall back to the first slot of the type.
int activeOrdinalForType (const IndexedStateTree& state, const juce::String& type)
{
    const auto states = childOfType (state, moduleStatesType);
    return states.isValid() ? (int) states.getProperty ("activeOrdinal_" + type, -1) : -1;
}

// Counts only slots of the same type. With Delay, Reverb, Delay, ordinal 1 gives index 2; ordinal
// 5 or -1 gives index 0, the first Delay.
int slotIndexForOrdinal (const std::vector<ChainSlotView>& slots, const ChainSlotView& slot, int ordinal)
{
    int first = -1, count = 0;

    for (int i = 0; i < (int) slots.size(); ++i)
    {
        if (slots[(size_t) i].type != slot.type)
            continue;

        if (first < 0)
            first = i;

        if (ordinal >= 0 && count == ordinal)
            return i;

        ++count;
    }

    return first;
}

// The most specific source wins: the lane parameter, then the ModuleState children, then the
// global id. A lane id that exists in the tables but has no value in the state falls through to
// the next source.
float readSlotParameter (const IndexedStateTree& state, const ChainSlotView& slot, const juce::String& globalId)
{
    if (const auto laneId = laneIdFor (slot, globalId); laneId.isNotEmpty())
        if (const auto value = state.read (laneId))
            return *value;

    if (const auto states = childOfType (state, moduleStatesType); states.isValid())
    {
        const juce::Identifier property (globalId);

        for (const auto& child : states)
        {
            if (! child.hasType (moduleStateType) || child.getProperty (typeProperty).toString() != slot.type)
                continue;

            // A slot without an id accepts any ModuleState of its type. A matching child that
            // lacks the property does not end the search, so a later one may still supply it.
            if (slot.id.isNotEmpty() && child.getProperty (idProperty).toString() != slot.id)
                continue;

            if (child.hasProperty (property))
                return (float) child.getProperty (property);
        }
    }

    return readOr (state, globalId, 0.0f);
}

// Goes straight from the lane parameter to the global one; the stored module states that
// readSlotParameter consults play no part here. With neither value present the slot counts as not
// bypassed.
bool isReverbSlotBypassed (const IndexedStateTree& state, const ChainSlotView& slot)
{
    if (slot.type != "Reverb")
        return false;

    std::optional<float> value;

    if (const auto laneId = laneIdFor (slot, "REVERB_BYPASS"); laneId.isNotEmpty())
        value = state.read (laneId);

    return value.value_or (readOr (state, "REVERB_BYPASS", 0.0f)) >= 0.5f;
}

bool isModuleAudible (const juce::String& type, const IndexedStateTree& state)
{
    if (type == "Distortion")
        return readOr (state, "DIST_MIX", 0.0f) > kAudibleLevel;

    if (type == "Delay")
        return readOr (state, "DELAY_MIX", 0.0f) > kAudibleLevel;

    if (type == "Reverb")
    {
        const auto mix = state.read ("REVERB_MIX");
        const auto bypassed = state.read ("REVERB_BYPASS");
        // A missing bypass counts as off, while a missing mix counts as silent.
        return mix.has_value() && *mix > kAudibleLevel && (! bypassed.has_value() || *bypassed < 0.5f);
    }

    return false;
}

std::vector<ChainSlotView> chainWithPendingInsert (const IndexedStateTree& seed, const IndexedStateTree& candidate,
                                                   const juce::String& type)
{
    auto slots = readChainSlots (seed);

    const auto present = std::any_of (slots.begin(), slots.end(), [&type] (const ChainSlotView& slot)
                                      { return slot.type == type; });

    // Presence is judged on the seed and audibility on the candidate. The new slot has no id and
    // goes last, so the indices of the seed's slots stay valid.
    if (! present && isModuleAudible (type, candidate))
        slots.push_back ({ type, {}, defaultLaneForType (type), false, true });

    return slots;
}

// The index must be valid for slots, which should be the seed's chain, since ordinals are looked
// up in the seed.
float effectiveSlotParameter (const IndexedStateTree& seed, const IndexedStateTree& candidate,
                              const std::vector<ChainSlotView>& slots, int index, const juce::String& parameterId)
{
    const auto& slot = slots[(size_t) index];
    const auto slotValue = slot.pendingInsert ? readOr (seed, parameterId, 0.0f) : readSlotParameter (seed, slot, parameterId);
    // The fallbacks chain so that a parameter missing from the candidate takes the seed's value
    // and therefore reads as unchanged.
    const auto seedGlobal = readOr (seed, parameterId, slotValue);
    const auto candidateGlobal = readOr (candidate, parameterId, seedGlobal);

    if (slot.pendingInsert || slot.isParkedFor (parameterId, candidate))
        return candidateGlobal;

    // Only the active instance follows the global ids, so another slot of the type keeps its own
    // value whatever the candidate sets.
    if (index != slotIndexForOrdinal (slots, slot, activeOrdinalForType (seed, slot.type)))
        return slotValue;

    // The slot may hold a value that differs from the seed's global. With 0.3 in the slot and a
    // seed global of 0.2, a candidate global of 0.2 keeps 0.3, while 0.5 replaces it.
    return globalUnchanged (seedGlobal, candidateGlobal) ? slotValue : candidateGlobal;
}
} // namespace ombrix::intent
