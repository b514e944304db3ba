/*
    The FX chain's children of the parameter state tree: "VavavovuzChain"
    (the modules in chain order), "VavavovuzUI" (the FX page's cards) and
    "VavavovuzModuleStates" (every module's parameter values and the active
    instance of each type, as of the last capture). They are saved with the
    host state and presets, so every tree carries a version.

    Values are written typed but come back as text after a save and load, so
    every reader converts and falls back to a fixed default. These are the
    small operations that create, find and check the trees' nodes; all run on
    the message thread and none goes through an undo manager.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace Vavavovuz
{
/** Where an EQ instance's Slot and ModuleState sit, filled by findOeqInstanceState. */
struct OeqInstanceStateRef
{
    juce::ValueTree slot;        ///< invalid when not found
    juce::ValueTree moduleState; ///< invalid when not found
    int slotIndex = -1;          ///< child index in "VavavovuzChain"
    int moduleStateIndex = -1;   ///< child index in "VavavovuzModuleStates"
    int lane = -1;               ///< the instance's lane 0..7
};

/** A "VavavovuzChain" with version 1 and no Slot. */
juce::ValueTree makeDefaultVavavovuzChainState();

/** A "VavavovuzUI" with version 1, focusedIndex -1 and no Card. */
juce::ValueTree makeDefaultVavavovuzUiState();

/** Removes every child of the new child's type from the parent, then appends the new child. */
void replaceChildOfType (juce::ValueTree& parent, const juce::ValueTree& child);

/** Adds the default chain and UI trees to the state when it lacks them. */
void ensureVavavovuzStateChildren (juce::ValueTree& state);

/** The parent's first child of the type, or a new one (version 1) appended to it; invalid for an invalid parent. */
juce::ValueTree getOrCreateStateChild (juce::ValueTree parent, const juce::Identifier& type);

/** Number of "Slot" children of a chain tree; 0 for an invalid tree. */
int countChainSlots (const juce::ValueTree& chain);

/** True when the lane may not be given to an EQ instance: a lane outside 0..7, or a Slot on it other than
    the EQ instance with the excepted id (which may be empty). */
bool isChainLaneOccupied (const juce::ValueTree& state, int lane, const juce::String& exceptedInstanceId);

/** Finds the EQ instance's Slot and ModuleState; true only when each is there exactly once, on one lane 0..7.
    On false the ref is reset. */
bool findOeqInstanceState (const juce::ValueTree& state, const juce::String& instanceId, OeqInstanceStateRef& ref);

/** True when any child of the chain or module-state trees carries the instance id. */
bool isOeqInstanceIdInUse (const juce::ValueTree& state, const juce::String& instanceId);
} // namespace Vavavovuz
