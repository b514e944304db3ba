// The compiler's one way of reading a detached state tree: the root's
// property first, "value" before "Value", a pre-order search, through an
// index that answers as the search does on the full layout and costs one
// walk; and the 32 semantic destinations.
#include <gtest/gtest.h>

#include "intent/compiler/CompilerStateTree.h"
#include "CompilerSeeds.h"

using namespace ombrix::intent;

namespace
{
// Builds a childless node. The values are juce::var, so a test can store a number or a text, as
// the "0.6" case needs.
juce::ValueTree node (const char* type, std::initializer_list<std::pair<const char*, juce::var>> properties)
{
    juce::ValueTree tree (type);

    for (const auto& [name, value] : properties)
        tree.setProperty (name, value, nullptr);

    return tree;
}

// Reads the id by direct search and through a fresh index, and expects equal answers. Every lookup
// in the next test therefore checks both ways of reading, missing values included.
std::optional<float> readBoth (const juce::ValueTree& tree, const char* id)
{
    const auto direct = readParameterFromState (tree, id);
    const auto indexed = IndexedStateTree (tree).read (id);
    EXPECT_EQ (direct, indexed) << id << ": the index answers as the search does";
    return indexed;
}
} // namespace

// The tree sets up one conflict per id, so each expected value tells which of two places won.
TEST (CompilerStateTree, ReadsTheRootFirstThenValueBeforeValueInPreOrder)
{
    juce::ValueTree root ("PARAMS_V2");
    // The root's own 0.25 must win over the 0.75 of the PARAM child with the same id.
    root.setProperty ("BOTH", 0.25, nullptr);
    root.appendChild (node ("PARAM", { { "id", "BOTH" }, { "value", 0.75 } }), nullptr);
    root.appendChild (node ("PARAM", { { "id", "CASES" }, { "value", 0.1 }, { "Value", 0.9 } }), nullptr);
    root.appendChild (node ("PARAM", { { "id", "UPPER" }, { "Value", "0.6" } }), nullptr);
    // The first match settles the lookup. This node has no value, so the answer is empty and the
    // 0.3 of the next EMPTY node is never reached.
    root.appendChild (node ("PARAM", { { "id", "EMPTY" } }), nullptr);
    root.appendChild (node ("PARAM", { { "id", "EMPTY" }, { "value", 0.3 } }), nullptr);

    // An "ID" on a later child loses to an "id" on a grandchild inside an earlier child.
    auto group = node ("GROUP", {});
    // Pre-order goes down into the group before it moves on to the group's next sibling, so 0.2 is
    // met before 0.8.
    group.appendChild (node ("PARAM", { { "id", "DEEP" }, { "value", 0.2 } }), nullptr);
    root.appendChild (group, nullptr);
    root.appendChild (node ("PARAM", { { "ID", "DEEP" }, { "value", 0.8 } }), nullptr);
    // This node has no id property and is found by its type name instead.
    root.appendChild (node ("TYPED", { { "value", 0.4 } }), nullptr);

    EXPECT_EQ (readBoth (root, "BOTH"), 0.25f);
    EXPECT_EQ (readBoth (root, "CASES"), 0.1f);
    EXPECT_EQ (readBoth (root, "UPPER"), 0.6f);
    EXPECT_EQ (readBoth (root, "EMPTY"), std::nullopt) << "a node with neither property hides a later one";
    EXPECT_EQ (readBoth (root, "DEEP"), 0.2f);
    EXPECT_EQ (readBoth (root, "TYPED"), 0.4f);
    EXPECT_EQ (readBoth (root, "MISSING"), std::nullopt);
    EXPECT_EQ (readBoth (root, "PARAMS_V2"), std::nullopt) << "the root is never a match";
    EXPECT_EQ (readBoth (juce::ValueTree ("PARAMS_V2"), "BOTH"), std::nullopt);
    // An invalid tree reads as holding nothing, just like an empty one.
    EXPECT_EQ (readBoth (juce::ValueTree(), "BOTH"), std::nullopt);
}

// Holds the index to the plain search over the full layout and counts the walks, so a change that
// quietly walks the tree again for each lookup fails here.
TEST (CompilerStateTree, TheIndexFindsEveryLayoutNodeAsTheSearchDoesInOneWalk)
{
    const auto seed = OMBRIX::Testing::makeLayoutSeed();
    ASSERT_EQ (seed.getNumChildren(), 2219);

    // The counter is shared by all indexes and keeps running through other tests, so only the
    // difference is meaningful.
    const auto walksBefore = IndexedStateTree::fullWalkCount();
    IndexedStateTree indexed (seed);
    EXPECT_EQ (IndexedStateTree::fullWalkCount(), walksBefore + 1);

    for (const auto& child : seed)
    {
        const auto id = child["id"].toString();
        // An ASSERT, so a broken index stops at the first id instead of reporting up to 2219
        // failures.
        ASSERT_EQ (indexed.findNode (id), findNodeById (seed, id)) << id;
        ASSERT_EQ (indexed.read (id), readParameterFromState (seed, id)) << id;
    }

    // An appended node is found without another walk, and an earlier claim keeps its id.
    indexed.append (node ("PARAM", { { "id", "NEW_ONE" }, { "value", 3.0 } }));
    indexed.append (node ("PARAM", { { "id", "MIX" }, { "value", 0.9 } }));
    EXPECT_EQ (indexed.read ("NEW_ONE"), 3.0f);
    // The layout already has a MIX, so the appended 0.9 must not replace its value.
    EXPECT_EQ (indexed.read ("MIX"), readParameterFromState (seed, "MIX"));
    EXPECT_EQ (IndexedStateTree::fullWalkCount(), walksBefore + 1);
}

// Checks single rows of the destination table first, then the rules that each of its rows must
// keep.
TEST (CompilerStateTree, SemanticDestinationsResolveByExactAliasAndNumber)
{
    ASSERT_EQ (semanticDestinations().size(), 32u);

    struct Case
    {
        const char* alias;
        std::optional<int> destination;
    };

    // Outer spaces are ignored but letter case counts: " Cutoff1 " gives 8 and "cutoff1" gives
    // nothing.
    for (const auto& [alias, destination] : { Case { " Cutoff1 ", 8 }, Case { "cutoff1", std::nullopt }, Case { "ReverbWidth", 131 },
                                              Case { "LFO4_Rate", 60 }, Case { "", std::nullopt }, Case { "OscMix", 15 } })
        EXPECT_EQ (destinationForAlias (alias), destination) << "'" << alias << "'";

    EXPECT_EQ (parameterIdForDestination (131), "REVERB_WIDTH");
    EXPECT_EQ (parameterIdForDestination (8), "FILTER1_CUTOFF");
    // A number without a row gives an empty id, so callers must check for that before using it as
    // a parameter id.
    EXPECT_EQ (parameterIdForDestination (7), "");
    EXPECT_EQ (parameterIdForDestination (0), "");
    EXPECT_EQ (fxParameterIdForDestination (8), "") << "an instrument destination is no effect";
    EXPECT_EQ (fxParameterIdForDestination (49), "DELAY_FEEDBACK");

    int effects = 0;

    for (const auto& row : semanticDestinations())
    {
        const auto isFx = isFxDestination (row.destination);
        effects += isFx ? 1 : 0;
        // Only effect rows name a module type, so that field and isFxDestination() must agree on
        // every row.
        EXPECT_EQ (isFx, juce::String (row.moduleType).isNotEmpty()) << row.alias;
        EXPECT_EQ (fxModuleTypeForDestination (row.destination), row.moduleType) << row.alias;
        // A repeated alias would resolve to its first row and make a later row with another
        // destination unreachable by name.
        EXPECT_EQ (destinationForAlias (row.alias), row.destination) << "each alias is its own first row";
    }

    EXPECT_EQ (effects, 6);
    EXPECT_EQ (fxModuleTypeForDestination (41), "Distortion");
    EXPECT_EQ (fxModuleTypeForDestination (66), "Reverb");
    EXPECT_EQ (fxModuleTypeForDestination (15), "");
}
