/*
 * Moves values between the lane parameters, the state tree and the engine's chain.
 * captureModuleStates builds one node per module and replaces the saved tree. The way back starts
 * in rebuildFxChainFromState, which derives requests from the state, lets the engine replace its
 * chain, and hands over to restoreModuleStatesAfterLoad for values and active instances. That
 * restore ends with a capture, so the tree again describes the live modules and their ids.
 * applyModuleStateToLane needs only the parameters; the other functions that take a context return
 * at once without an engine.
 */
#include "processor/fx/VavavovuzModuleStates.h"

#include "engine/EngineConstants.h"
#include "engine/fx/FxLaneParamMaps.h"
#include "processor/fx/FxLegacyParameters.h"
#include "engine/fx/FxModuleTypes.h"
#include "processor/fx/FxParameterAccess.h"
#include "processor/fx/OeqLaneState.h"
#include "engine/OeqParamSpecs.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/VavavovuzState.h"

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
const juce::Identifier kModuleStatesType ("VavavovuzModuleStates");
const juce::Identifier kModuleStateType ("ModuleState");
const juce::Identifier kLaneParamsMarker ("__r22_loaded_had_lane_params");

const char* const kProbeLaneIds[] = { "vavavovuz_0_dist_drive", "vavavovuz_1_eq_low_gain", "vavavovuz_2_delay_time",
                                      "vavavovuz_3_reverb_size", "vavavovuz_4_chorus_rate", "vavavovuz_5_phaser_rate",
                                      "vavavovuz_6_parallax_width" };

juce::Identifier activeOrdinalKey (const char* typeName)
{
    return juce::Identifier ("activeOrdinal_" + juce::String (typeName));
}

juce::String instanceIdOfLane (const juce::ValueTree& state, int lane)
{
    for (const auto& slot : state.getChildWithName ("VavavovuzChain"))
        if (slot.hasType ("Slot") && slot.getProperty ("type").toString() == "OmbrixEQ"
            && (int) slot.getProperty ("namespaceLane", -1) == lane)
            return slot.getProperty ("oeqInstanceId").toString();

    return {};
}

juce::ValueTree captureOeqModuleState (juce::AudioProcessorValueTreeState& parameters, const VavavovuzChainSlot& slot)
{
    // The previous node is looked up by lane, not by module id, so it is still found after a
    // rebuild has given the module a new id, which is then written over the old one.
    const auto previous = findOeqModuleStateForLane (parameters.state, slot.lane);
    auto node = previous.isValid() ? previous.createCopy() : juce::ValueTree (kModuleStateType);
    const auto instanceId = instanceIdOfLane (parameters.state, slot.lane);

    node.setProperty ("id", slot.id, nullptr);
    node.setProperty ("type", slot.type, nullptr);
    node.setProperty ("namespaceLane", slot.lane, nullptr);

    if (instanceId.isNotEmpty())
        node.setProperty ("oeqInstanceId", instanceId, nullptr);

    if (slot.lane >= 0 && slot.lane < kNumFxLanes)
    {
        for (const auto& spec : kOeqParamSpecs)
        {
            if (const auto* parameter = parameters.getParameter (makeOeqLaneParamId (slot.lane, spec.key)))
                node.setProperty (juce::Identifier (spec.globalKey), parameterPlainValue (*parameter), nullptr);
        }
    }

    return node;
}

/** Ordinal of the module with the id among the chain's modules of the type, or -1. */
int ordinalOf (const VavavovuzEngine& engine, const juce::String& typeName, const juce::String& moduleId)
{
    if (moduleId.isEmpty())
        return -1;

    // In a chain of delay, EQ, delay, the second delay has ordinal 1: modules of other types are
    // passed over without counting.
    for (int i = 0, ordinal = 0; i < engine.getNumModules(); ++i)
    {
        const auto& slot = engine.getSlot (i);

        if (slot.type != typeName)
            continue;

        if (slot.id == moduleId)
            return ordinal;

        ++ordinal;
    }

    return -1;
}

/** Id of the module at the ordinal among the chain's modules of the type, or empty. */
juce::String moduleAtOrdinal (const VavavovuzEngine& engine, const juce::String& typeName, int wanted)
{
    // The type test comes first in the condition, so ordinal advances only on modules of that
    // type. A wanted of -1 ends the loop at once, and one past the last match also gives an empty
    // id.
    for (int i = 0, ordinal = 0; i < engine.getNumModules() && wanted >= 0; ++i)
        if (engine.getSlot (i).type == typeName && ordinal++ == wanted)
            return engine.getSlot (i).id;

    return {};
}

// The marker property decides when the state carries it; otherwise a single hit among the probed
// lane ids is enough.
bool loadedStateHadLaneParams (const juce::ValueTree& state)
{
    auto probe = false;

    for (const auto* id : kProbeLaneIds)
        if ((probe = treeContainsParamId (state, id)))
            break;

    return state.hasProperty (kLaneParamsMarker) ? (bool) state.getProperty (kLaneParamsMarker) : probe;
}
} // namespace

void captureModuleStates (const ModuleStateContext& context)
{
    if (context.engine == nullptr)
        return;

    auto& parameters = context.parameters;
    const auto& engine = *context.engine;
    juce::ValueTree moduleStates (kModuleStatesType);
    moduleStates.setProperty ("version", 1, nullptr);

    // No module is skipped, so child i describes the module at position i.
    // restoreModuleStatesAfterLoad relies on this when it matches by position.
    for (int i = 0; i < engine.getNumModules(); ++i)
    {
        const auto& slot = engine.getSlot (i);

        if (slot.type == "OmbrixEQ")
        {
            moduleStates.appendChild (captureOeqModuleState (parameters, slot), nullptr);
            continue;
        }

        juce::ValueTree node (kModuleStateType);
        node.setProperty ("id", slot.id, nullptr);
        node.setProperty ("type", slot.type, nullptr);
        writeModuleStateValues (parameters, slot.type, slot.lane, node);
        moduleStates.appendChild (node, nullptr);
    }

    // The active instance is saved as an ordinal because a rebuilt chain can have new ids, while
    // "second delay" still means the same module.
    for (const auto* type : kFxModuleTypeNames)
        moduleStates.setProperty (activeOrdinalKey (type), ordinalOf (engine, type, engine.getActiveModuleId (type)), nullptr);

    replaceChildOfType (parameters.state, moduleStates);
}

void activateModuleInstance (const ModuleStateContext& context, const juce::String& moduleId, const juce::String& typeName)
{
    if (context.engine == nullptr || moduleId.isEmpty() || typeName.isEmpty())
        return;

    // The second capture is the one that records the new active ordinal. Each capture replaces the
    // whole tree, so the node read below must be fetched after it; one fetched earlier would no
    // longer belong to the state.
    captureModuleStates (context);
    context.engine->setActiveModule (typeName, moduleId);
    captureModuleStates (context);

    if (typeName == "OmbrixEQ")
        return;

    auto& parameters = context.parameters;
    const auto moduleState = parameters.state.getChildWithName (kModuleStatesType).getChildWithProperty ("id", moduleId);

    if (! moduleState.hasType (kModuleStateType))
        return;

    for (const auto& id : globalParamIdsOfType (typeName))
    {
        const juce::Identifier key (id);

        if (moduleState.hasProperty (key) && parameters.getParameter (id) != nullptr)
            setParameterPlainValue (parameters, id, (float) (double) moduleState.getProperty (key));
    }
}

void applyModuleStateToLane (const ModuleStateContext& context, const juce::String& typeName, int lane,
                             const juce::ValueTree& moduleState)
{
    if (lane < 0 || lane >= kNumFxLanes)
        return;

    // The map ties each global key in the ModuleState to a lane suffix, from which the lane's own
    // parameter id is made. A key that the node lacks leaves its lane parameter as it is.
    for (const auto& pair : fxModuleParameterMap (typeName))
    {
        const juce::Identifier key (pair.globalId);

        if (! moduleState.hasProperty (key))
            continue;

        const auto laneId = makeLaneParamId (lane, typeName, pair.suffix);

        if (laneId.isNotEmpty() && context.parameters.getParameter (laneId) != nullptr)
            setParameterPlainValue (context.parameters, laneId, (float) (double) moduleState.getProperty (key));
    }
}

void restoreModuleStatesAfterLoad (const ModuleStateContext& context)
{
    if (context.engine == nullptr)
        return;

    auto& engine = *context.engine;
    const auto moduleStates = context.parameters.state.getChildWithName (kModuleStatesType);

    if (! moduleStates.isValid())
        return;

    // Lane parameters that came with the loaded state already hold its values, so the saved
    // ModuleStates are applied only when it had none.
    if (! loadedStateHadLaneParams (context.parameters.state) && engine.getNumModules() > 0)
    {
        auto applied = false;

        for (int position = 0; position < engine.getNumModules(); ++position)
        {
            // Copies: applying values can reach listeners that edit the chain.
            const auto slot = engine.getSlot (position);

            if (slot.id.isEmpty() || slot.type.isEmpty())
                continue;

            // A node at the same position counts only if its type matches too. If position 1 is
            // now a delay but child 1 describes a reverb, or there is no child 1, the search by id
            // below takes over.
            auto moduleState = position < moduleStates.getNumChildren() ? moduleStates.getChild (position) : juce::ValueTree();

            if (! moduleState.hasType (kModuleStateType) || moduleState.getProperty ("type").toString() != slot.type)
            {
                moduleState = {};

                for (const auto& child : moduleStates)
                    if (child.hasType (kModuleStateType) && child.getProperty ("id").toString() == slot.id)
                    {
                        moduleState = child;
                        break;
                    }
            }

            if (moduleState.isValid())
            {
                applyModuleStateToLane (context, slot.type, slot.lane, moduleState);
                applied = true;
            }
        }

        // Called once after all modules, so the receiver sees the finished set of values, and only
        // if at least one ModuleState was found.
        if (applied && context.afterLaneValuesApplied)
            context.afterLaneValuesApplied();
    }

    for (const auto* type : kFxModuleTypeNames)
    {
        const auto ordinal = (int) moduleStates.getProperty (activeOrdinalKey (type), -1);
        engine.setActiveModule (type, moduleAtOrdinal (engine, type, ordinal));
    }

    captureModuleStates (context);
}

std::vector<VavavovuzChainRequest> chainRequestsOf (const juce::ValueTree& state)
{
    const auto chain = state.getChildWithName ("VavavovuzChain");
    std::vector<VavavovuzChainRequest> requests;

    // A chain tree without Slots yields no requests and so an empty chain; the legacy chain stands
    // in only when the tree itself is absent.
    if (chain.isValid())
    {
        for (const auto& slot : chain)
            if (slot.hasType ("Slot") && slot.getProperty ("type").toString().isNotEmpty())
                requests.push_back ({ slot.getProperty ("type").toString(), (int) slot.getProperty ("namespaceLane", -1),
                                      (int) slot.getProperty ("bypass", 0) != 0 });
    }
    else
    {
        for (const auto& slot : makeLegacyVavavovuzChainState())
            requests.push_back ({ slot.getProperty ("type").toString(), (int) slot.getProperty ("namespaceLane"), false });
    }

    return requests;
}

void rebuildFxChainFromState (const ModuleStateContext& context)
{
    if (context.engine == nullptr)
        return;

    context.engine->replaceChain (chainRequestsOf (context.parameters.state));
    restoreModuleStatesAfterLoad (context);
}
} // namespace Vavavovuz
