/*
 * Builds the default chain and UI trees, adds them to a state that lacks them, and swaps a state's
 * child of a given type for a new one. The defaults and the module-state tree both go in through
 * replaceChildOfType, so the state then holds one child of that type, placed last. Each write
 * passes a null undo manager, so none of them can be undone.
 */
#include "engine/fx/VavavovuzState.h"

#include "engine/fx/FxModuleTypes.h"
#include "engine/fx/VavavovuzEngine.h"

namespace Vavavovuz
{
namespace
{
const juce::Identifier chainType ("VavavovuzChain");
const juce::Identifier uiType ("VavavovuzUI");
const juce::Identifier moduleStatesType ("VavavovuzModuleStates");
const juce::Identifier versionProperty ("version");
const juce::Identifier focusedIndexProperty ("focusedIndex");
constexpr int kStateVersion = 1;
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
    // Counts down because a removal shifts the later children: with matches at 1 and 2, taking 2
    // out first leaves 1 in place.
    for (int i = parent.getNumChildren(); --i >= 0;)
        if (parent.getChild (i).hasType (child.getType()))
            parent.removeChild (i, nullptr);

    parent.appendChild (child, nullptr);
}

void ensureVavavovuzStateChildren (juce::ValueTree& state)
{
    // An existing chain is kept with its contents, so a second call changes nothing.
    if (! state.getChildWithName (chainType).isValid())
        replaceChildOfType (state, makeDefaultVavavovuzChainState());

    if (! state.getChildWithName (uiType).isValid())
        replaceChildOfType (state, makeDefaultVavavovuzUiState());
}

void captureModuleStates (juce::ValueTree& state, const VavavovuzEngine& engine)
{
    juce::ValueTree moduleStates (moduleStatesType);
    moduleStates.setProperty (versionProperty, kStateVersion, nullptr);

    // The modules' saved values and the active instances are not captured yet; every type reads as having none.
    juce::ignoreUnused (engine);

    for (const auto* typeName : kFxModuleTypeNames)
        moduleStates.setProperty ("activeOrdinal_" + juce::String (typeName), -1, nullptr);

    replaceChildOfType (state, moduleStates);
}
} // namespace Vavavovuz
