/*
    The FX chain's children of the parameter state tree: "VavavovuzChain"
    (the modules in chain order), "VavavovuzUI" (the FX page's cards) and
    "VavavovuzModuleStates" (every module's parameter values and the active
    instance of each type, as of the last capture). They are saved with the
    host state and presets, so every tree carries a version.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

class VavavovuzEngine;

namespace Vavavovuz
{
/** A "VavavovuzChain" with version 1 and no Slot. */
juce::ValueTree makeDefaultVavavovuzChainState();

/** A "VavavovuzUI" with version 1, focusedIndex -1 and no Card. */
juce::ValueTree makeDefaultVavavovuzUiState();

/** Removes every child of the new child's type from the parent, then appends the new child. */
void replaceChildOfType (juce::ValueTree& parent, const juce::ValueTree& child);

/** Adds the default chain and UI trees to the state when it lacks them. */
void ensureVavavovuzStateChildren (juce::ValueTree& state);

/** Rebuilds "VavavovuzModuleStates" (version 1) from the engine's live chain and replaces it in the state. */
void captureModuleStates (juce::ValueTree& state, const VavavovuzEngine& engine);
} // namespace Vavavovuz
