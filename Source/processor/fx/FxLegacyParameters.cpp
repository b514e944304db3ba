/*
 * Moves FX values between the global parameters, the lane parameters and the module-state trees.
 * Both migration entries reset the lanes first and then copy type by type through the suffix and
 * global id pairs of fxModuleParameterMap; the one that follows a saved chain falls back to the
 * fixed legacy chain when it finds no typed Slot. The module-state writers leave the parameters
 * alone and store plain values under global ids, whichever lane they were read from.
 */
#include "processor/fx/FxLegacyParameters.h"

#include "engine/EngineConstants.h"
#include "engine/fx/FxLaneParamMaps.h"
#include "processor/fx/FxParameterAccess.h"
#include "processor/fx/VavavovuzState.h"

#include <array>

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
struct LegacySlot
{
    const char* type;
    int lane;
};

constexpr std::array<LegacySlot, 6> kLegacyChainSlots { { { "Distortion", 0 }, { "EQ", 1 }, { "Delay", 2 }, { "Reverb", 3 }, { "Chorus", 4 }, { "Phaser", 5 } } };

// Wider than the legacy chain: the last four types have no legacy slot, yet their lane values must
// not survive from the sound loaded before.
constexpr std::array<const char*, 10> kLaneResetTypes { "Distortion", "EQ", "Delay", "Reverb", "Chorus",
                                                        "Phaser", "Parallax", "Fracture", "Prism", "Dynamics" };
} // namespace

void resetAllLaneParams (juce::AudioProcessorValueTreeState& parameters)
{
    for (const auto* type : kLaneResetTypes)
    {
        for (int lane = 0; lane < kNumFxLanes; ++lane)
        {
            // getDefaultValue() is normalised while the setter takes a plain value, hence the
            // conversion through the parameter's own range.
            for (const auto& id : listLaneParamIds (type, lane))
                if (auto* parameter = parameters.getParameter (id))
                    setParameterPlainValue (parameters, id, parameter->convertFrom0to1 (parameter->getDefaultValue()));
        }
    }
}

void copyLegacyParamsToLane (juce::AudioProcessorValueTreeState& parameters, const juce::String& typeName, int lane)
{
    for (const auto& pair : fxModuleParameterMap (typeName))
    {
        const auto laneId = makeLaneParamId (lane, typeName, pair.suffix);
        const auto* global = parameters.getParameter (pair.globalId);

        // A pair without a lane id or a global parameter is passed over alone; the type's other
        // pairs are still copied.
        if (laneId.isEmpty() || global == nullptr)
            continue;

        // Clamped twice: here in normalised form against the global's range, then by the setter
        // against the lane parameter's range, which may differ.
        const auto plain = global->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, global->getValue()));
        setParameterPlainValue (parameters, laneId, plain);
    }
}

juce::ValueTree makeLegacyVavavovuzChainState()
{
    juce::ValueTree chain ("VavavovuzChain");
    chain.setProperty ("version", 1, nullptr);

    for (const auto& slot : kLegacyChainSlots)
    {
        juce::ValueTree node ("Slot");
        node.setProperty ("type", slot.type, nullptr);
        node.setProperty ("id", juce::String(), nullptr);
        node.setProperty ("bypass", 0, nullptr);
        node.setProperty ("namespaceLane", slot.lane, nullptr);
        chain.appendChild (node, nullptr);
    }

    return chain;
}

void installLegacyFxChain (juce::AudioProcessorValueTreeState& parameters)
{
    resetAllLaneParams (parameters);

    for (const auto& slot : kLegacyChainSlots)
        copyLegacyParamsToLane (parameters, slot.type, slot.lane);

    // A chain that is already there stays as it is, even when the caller came here because none of
    // its Slots had a type.
    if (! parameters.state.getChildWithName ("VavavovuzChain").isValid())
        replaceChildOfType (parameters.state, makeLegacyVavavovuzChainState());
}

void seedLaneParamsFromLegacy (juce::AudioProcessorValueTreeState& parameters)
{
    auto chain = parameters.state.getChildWithName ("VavavovuzChain");

    if (! chain.isValid())
    {
        installLegacyFxChain (parameters);
        return;
    }

    // Has to precede the loop, since a later reset would wipe the values just copied.
    resetAllLaneParams (parameters);
    std::array<bool, kNumFxLanes> taken {};
    auto seeded = false;

    for (auto slot : chain)
    {
        if (! slot.hasType ("Slot"))
            continue;

        const auto type = slot.getProperty ("type").toString();

        if (type.isEmpty())
            continue;

        auto lane = (int) slot.getProperty ("namespaceLane", -1);

        // Earlier Slots win. With saved lanes 2, 2 and 9, the first keeps 2, the second gets 0 and
        // the third, out of range, gets 1.
        if (lane < 0 || lane >= kNumFxLanes || taken[(size_t) lane])
        {
            lane = -1;

            for (int free = 0; free < kNumFxLanes && lane < 0; ++free)
                if (! taken[(size_t) free])
                    lane = free;

            // All lanes are taken, so this Slot and the ones after it keep their saved lane number
            // and no values are copied for them.
            if (lane < 0)
                break;
        }

        taken[(size_t) lane] = true;
        // The tree's Slot is a shared handle, so this writes the lane into the chain itself.
        slot.setProperty ("namespaceLane", lane, nullptr);
        copyLegacyParamsToLane (parameters, type, lane);
        seeded = true;
    }

    if (! seeded)
        installLegacyFxChain (parameters);
}

void writeModuleStateValues (juce::AudioProcessorValueTreeState& parameters, const juce::String& typeName, int lane,
                             juce::ValueTree& moduleState)
{
    moduleState.setProperty ("type", typeName, nullptr);

    if (lane < 0 || lane >= kNumFxLanes)
    {
        writeGlobalValuesToModuleState (parameters, typeName, moduleState);
        return;
    }

    for (const auto& pair : fxModuleParameterMap (typeName))
    {
        const auto laneId = makeLaneParamId (lane, typeName, pair.suffix);
        const auto* parameter = laneId.isNotEmpty() ? parameters.getParameter (laneId) : nullptr;

        // Keyed by the global id, so the saved module state does not depend on the lane it was
        // read from.
        if (parameter != nullptr)
            moduleState.setProperty (juce::Identifier (pair.globalId), parameterPlainValue (*parameter), nullptr);
    }
}

void writeGlobalValuesToModuleState (juce::AudioProcessorValueTreeState& parameters, const juce::String& typeName,
                                     juce::ValueTree& moduleState)
{
    moduleState.setProperty ("type", typeName, nullptr);

    for (const auto& id : globalParamIdsOfType (typeName))
        writeParamValueToModuleState (parameters, id, moduleState);
}

void writeParamValueToModuleState (juce::AudioProcessorValueTreeState& parameters, const juce::String& id,
                                   juce::ValueTree& moduleState)
{
    if (parameters.getParameter (id) != nullptr)
        moduleState.setProperty (juce::Identifier (id), parameterPlainValue (parameters, id), nullptr);
}
} // namespace Vavavovuz
