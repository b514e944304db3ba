/*
    The module states of the FX chain and the rebuild of the chain from the
    state tree.

    A capture writes "VavavovuzModuleStates" from the engine's live chain:
    one ModuleState per module with the plain values of its lane parameters
    (an EQ's starts from its previous ModuleState, so properties the capture
    does not write survive), and per type the ordinal of its active instance.
    A rebuild empties the engine, adds the modules of "VavavovuzChain" (or of
    the six-module legacy chain) in order with their bypass, and restores the
    saved values and active instances. Module ids are never carried over, so
    saved ModuleStates find their modules by position first, then by id.

    Message thread. Values go through setParameterPlainValue, so the host sees
    none of these writes as edits.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

class VavavovuzEngine;

namespace Vavavovuz
{
/** What the module-state operations work on. */
struct ModuleStateContext
{
    juce::AudioProcessorValueTreeState& parameters;
    VavavovuzEngine* engine = nullptr;                 ///< nothing happens without one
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

/** Empties the engine and refills it from "VavavovuzChain" (the legacy chain when there is none), then
    restoreModuleStatesAfterLoad. */
void rebuildFxChainFromState (const ModuleStateContext& context);
} // namespace Vavavovuz
