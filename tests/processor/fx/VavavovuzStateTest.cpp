// The FX chain's state children: a state without them gets the defaults, a
// state that has them keeps them, and replacing a child removes every older
// child of its type.
#include <gtest/gtest.h>

#include "processor/fx/VavavovuzState.h"

TEST (VavavovuzState, EnsureAddsOnlyTheMissingDefaults)
{
    juce::ValueTree state ("PARAMS_V2");
    // This chain differs from a default one by its Slot. It is compared as a node below, so
    // swapping it for a new chain would be noticed.
    juce::ValueTree ownChain ("VavavovuzChain");
    ownChain.setProperty ("version", 1, nullptr);
    ownChain.appendChild (juce::ValueTree ("Slot"), nullptr);
    state.appendChild (ownChain, nullptr);

    Vavavovuz::ensureVavavovuzStateChildren (state);

    // ValueTree equality asks whether both handles refer to the same node, not whether the
    // contents match. An equal-looking copy would fail here.
    EXPECT_EQ (state.getChildWithName ("VavavovuzChain"), ownChain);
    const auto ui = state.getChildWithName ("VavavovuzUI");
    ASSERT_TRUE (ui.isValid());
    EXPECT_EQ ((int) ui["version"], 1);
    EXPECT_EQ ((int) ui["focusedIndex"], -1);
    EXPECT_EQ (ui.getNumChildren(), 0);
}

TEST (VavavovuzState, ReplaceChildOfTypeLeavesOneChildLast)
{
    juce::ValueTree state ("PARAMS_V2");
    // One old child stands before the PARAM and one after it, so removing just the first match
    // would leave three children instead of two.
    state.appendChild (juce::ValueTree ("VavavovuzUI"), nullptr);
    state.appendChild (juce::ValueTree ("PARAM"), nullptr);
    state.appendChild (juce::ValueTree ("VavavovuzUI"), nullptr);
    const auto ui = Vavavovuz::makeDefaultVavavovuzUiState();

    Vavavovuz::replaceChildOfType (state, ui);

    ASSERT_EQ (state.getNumChildren(), 2);
    // The new child is appended after the removal: PARAM moves up to index 0 and the replacement
    // takes index 1.
    EXPECT_EQ (state.getChild (1), ui);

    // An existing child comes back unchanged, without a version added.
    auto states = juce::ValueTree ("VavavovuzModuleStates");
    // Added without a version on purpose: if the call below filled in defaults on an existing
    // child, the property would show up on this same node.
    state.appendChild (states, nullptr);
    EXPECT_EQ (Vavavovuz::getOrCreateStateChild (state, "VavavovuzModuleStates"), states);
    EXPECT_FALSE (states.hasProperty ("version"));
    // No chain exists yet, so this call creates one, and a created child does get version 1.
    EXPECT_EQ ((int) Vavavovuz::getOrCreateStateChild (state, "VavavovuzChain")["version"], 1);
    // An invalid parent cannot hold a child, so the result is an invalid tree and not a detached
    // new node.
    EXPECT_FALSE (Vavavovuz::getOrCreateStateChild (juce::ValueTree(), "VavavovuzChain").isValid());
}

namespace
{
// Builds either a Slot or a ModuleState, because the two are matched through the same instance id
// and lane properties.
juce::ValueTree eqNode (const char* nodeType, int lane, const juce::String& instanceId)
{
    juce::ValueTree node (nodeType);
    node.setProperty ("type", "OmbrixEQ", nullptr);
    node.setProperty ("namespaceLane", lane, nullptr);
    node.setProperty ("oeqInstanceId", instanceId, nullptr);
    return node;
}

/** A state whose chain and module states hold the given nodes. */
juce::ValueTree stateOf (std::initializer_list<juce::ValueTree> slots, std::initializer_list<juce::ValueTree> moduleStates)
{
    // The nodes are attached, not copied, and a ValueTree node has one parent at a time. Each call
    // therefore needs nodes that are not already in another tree.
    juce::ValueTree state ("PARAMS_V2"), chain ("VavavovuzChain"), states ("VavavovuzModuleStates");

    for (const auto& s : slots)
        chain.appendChild (s, nullptr);

    for (const auto& m : moduleStates)
        states.appendChild (m, nullptr);

    state.appendChild (chain, nullptr);
    state.appendChild (states, nullptr);
    return state;
}
} // namespace

TEST (VavavovuzState, LaneOccupancy)
{
    // A lane outside 0 to 7 reports as occupied even without a chain, so a caller looking for a
    // free lane rejects it with the same test.
    EXPECT_TRUE (Vavavovuz::isChainLaneOccupied (juce::ValueTree ("PARAMS_V2"), 8, {}));
    EXPECT_TRUE (Vavavovuz::isChainLaneOccupied (juce::ValueTree ("PARAMS_V2"), -1, {}));
    EXPECT_FALSE (Vavavovuz::isChainLaneOccupied (juce::ValueTree ("PARAMS_V2"), 3, {}));

    juce::ValueTree distortion ("Slot");
    distortion.setProperty ("type", "Distortion", nullptr);
    distortion.setProperty ("namespaceLane", 5, nullptr);
    const auto state = stateOf ({ eqNode ("Slot", 2, "x"), distortion }, {});

    // The last argument names an instance to leave out of the search: "x" does not block its own
    // lane 2. The distortion has no instance id, so it blocks lane 5 even then.
    EXPECT_FALSE (Vavavovuz::isChainLaneOccupied (state, 2, "x"));
    EXPECT_TRUE (Vavavovuz::isChainLaneOccupied (state, 2, {}));
    EXPECT_TRUE (Vavavovuz::isChainLaneOccupied (state, 5, "x"));
    EXPECT_FALSE (Vavavovuz::isChainLaneOccupied (state, 6, {}));
}

TEST (VavavovuzState, FindingAnInstanceNeedsOneSlotAndOneModuleStateOnOneLane)
{
    // One ref is reused throughout. It holds the good result when the first bad state is searched,
    // so the checks in the loop prove that a failed search resets each field.
    Vavavovuz::OeqInstanceStateRef ref;
    const auto good = stateOf ({ juce::ValueTree ("Slot"), eqNode ("Slot", 2, "x") }, { eqNode ("ModuleState", 2, "x") });
    ASSERT_TRUE (Vavavovuz::findOeqInstanceState (good, "x", ref));
    // Indexes count children within their own parent. The plain Slot in front puts the EQ at 1 in
    // the chain while its module state is at 0.
    EXPECT_EQ (ref.slotIndex, 1);
    EXPECT_EQ (ref.moduleStateIndex, 0);
    EXPECT_EQ (ref.lane, 2);

    // In order: two Slots share the id, the ModuleState is absent, both nodes agree on the invalid
    // lane -1, and the two nodes disagree on the lane (2 against 4).
    const juce::ValueTree bad[] = {
        stateOf ({ eqNode ("Slot", 2, "x"), eqNode ("Slot", 3, "x") }, { eqNode ("ModuleState", 2, "x") }),
        stateOf ({ eqNode ("Slot", 2, "x") }, {}),
        stateOf ({ eqNode ("Slot", -1, "x") }, { eqNode ("ModuleState", -1, "x") }),
        stateOf ({ eqNode ("Slot", 2, "x") }, { eqNode ("ModuleState", 4, "x") }),
    };

    for (const auto& state : bad)
    {
        EXPECT_FALSE (Vavavovuz::findOeqInstanceState (state, "x", ref));
        EXPECT_FALSE (ref.slot.isValid());
        EXPECT_FALSE (ref.moduleState.isValid());
        EXPECT_EQ (ref.slotIndex, -1);
        EXPECT_EQ (ref.moduleStateIndex, -1);
        EXPECT_EQ (ref.lane, -1);
    }

    EXPECT_FALSE (Vavavovuz::findOeqInstanceState (good, "", ref));
}

TEST (VavavovuzState, AnInstanceIdIsInUseWhereverAChildCarriesIt)
{
    // The type of the child does not matter for an id in use: a Note in the chain blocks "y" just
    // as a ModuleState blocks "z".
    juce::ValueTree note ("Note");
    note.setProperty ("oeqInstanceId", "y", nullptr);
    const auto state = stateOf ({ note }, { eqNode ("ModuleState", 1, "z") });

    EXPECT_TRUE (Vavavovuz::isOeqInstanceIdInUse (state, "y"));
    EXPECT_TRUE (Vavavovuz::isOeqInstanceIdInUse (state, "z"));
    EXPECT_FALSE (Vavavovuz::isOeqInstanceIdInUse (state, "w"));
    EXPECT_FALSE (Vavavovuz::isOeqInstanceIdInUse (state, ""));
    // The Note is in the chain but is not a Slot, so the count stays 0.
    EXPECT_EQ (Vavavovuz::countChainSlots (state.getChildWithName ("VavavovuzChain")), 0);
}
