/*
    The module states of the FX chain and the rebuild of the chain from the
    state tree.

    A capture writes "VavavovuzModuleStates" from the engine's live chain:
    one ModuleState per module with the plain values of its lane parameters
    (an EQ's starts from its previous ModuleState, so properties the capture
    does not write survive), and per type the ordinal of its active instance.
    A rebuild makes the engine's chain that of "VavavovuzChain" (or the
    six-module legacy chain) with its bypasses, in one swap: a chain of the
    types already there, in their order, keeps every module with its id and
    its running state, so an undo that changes only values leaves the tails
    ringing; any other is built anew. Then the saved values and active
    instances are restored. Saved
    ids are never carried over to new modules, so saved ModuleStates find
    their modules by position first, then by id.

    Message thread. Values go through setParameterPlainValue, so the host sees
    none of these writes as edits.
*/
#pragma once

#include "engine/fx/VavavovuzChainRecords.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

namespace Vavavovuz
{
class VavavovuzEngine;
}

namespace Vavavovuz
{
/** What the module-state operations work on. */
struct ModuleStateContext
{
    juce::AudioProcessorValueTreeState& parameters;
    Vavavovuz::VavavovuzEngine* engine = nullptr;      ///< nothing happens without one
    std::function<void()> afterLaneValuesApplied = {}; ///< the processor's parameter snapshot
};

/** Replaces "VavavovuzModuleStates" in the state with a capture of the engine's chain. */
void captureModuleStates (const ModuleStateContext& context);

/** Makes the module the active instance of its type; for a type other than OmbrixEQ its saved values are
    also written to the type's global parameters. */
void activateModuleInstance (const ModuleStateContext& context, const juce::String& moduleId, const juce::String& typeName);

/** After a rebuild: applies the saved ModuleStates to the lanes when the loaded state had no lane parameters,
    restores the active instances and recaptures. Nothing without "VavavovuzModuleStates". */
void restoreModuleStatesAfterLoad (const ModuleStateContext& context);

/** Writes a ModuleState's saved values to the lane parameters of the type in that lane (0..7). */
void applyModuleStateToLane (const ModuleStateContext& context, const juce::String& typeName, int lane,
                             const juce::ValueTree& moduleState);

/** The chain a state asks for: the type, lane and bypass of each Slot of its "VavavovuzChain", or the
    legacy chain when it has none. */
std::vector<Vavavovuz::VavavovuzChainRequest> chainRequestsOf (const juce::ValueTree& state);

/** Makes the engine's chain that of "VavavovuzChain" (the legacy chain when there is none) with
    VavavovuzEngine::replaceChain, then restoreModuleStatesAfterLoad. */
void rebuildFxChainFromState (const ModuleStateContext& context);
} // namespace Vavavovuz
