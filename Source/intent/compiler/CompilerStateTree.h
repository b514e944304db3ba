/*
    How every stage of the patch compiler reads a parameter-state tree that
    is not the live one (the seed, the candidate it writes, the compiled
    state validation inspects), and the semantic destination allowlist: the
    32 aliases by which plans name modulation destinations, with each one's
    destination number (what a MODn_DST parameter holds for it), parameter
    id and, for the six effect destinations, the module type that owns it.

    The reading rules are the intent transactions' own (IntentStateTree.h):
    a parameter is the root's property of that name, else the "value" (else
    "Value") of the first descendant, pre-order, whose "id", "ID" or type
    equals the id. One search over a full seed (2219 nodes) costs about a
    fifth of a millisecond and a compile reads hundreds of ids, so a compile
    reads through an IndexedStateTree: one pre-order walk gives an id -> node
    index with the same first-match answers, and the write gate keeps it up
    to date when it appends a node.

    Free functions and a value type; none of them changes a tree except the
    appends the gate makes through IndexedStateTree. Any thread, on trees the
    caller owns.
*/
#pragma once

#include "processor/intent/IntentStateTree.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>
#include <optional>
#include <unordered_map>

namespace ombrix::intent
{
//==============================================================================
// Reading a tree

/** A state tree with an id -> node index built in one pre-order walk. The index answers as findNodeById does
    as long as the tree changes only by value writes and by append(). Copies share the tree (a ValueTree is a
    reference) but own their index. */
class IndexedStateTree
{
public:
    IndexedStateTree() = default;

    /** Indexes the tree (one walk); an invalid tree gives an empty index. */
    explicit IndexedStateTree (juce::ValueTree tree);

    const juce::ValueTree& getTree() const noexcept { return tree; }
    bool isValid() const noexcept { return tree.isValid(); }

    /** The node findNodeById would give; invalid when none. */
    juce::ValueTree findNode (const juce::String& parameterId) const;

    /** readParameterFromState of the tree, through the index. */
    std::optional<float> read (const juce::String& parameterId) const;

    /** Appends a child at the end of the root and indexes it (its own keys only; it has no children). */
    void append (juce::ValueTree child);

    /** The number of full walks made by every IndexedStateTree so far, so a test can count a compile's. */
    static int fullWalkCount() noexcept { return walks.load(); }

private:
    void indexNode (const juce::ValueTree& node);
    void indexKey (const juce::String& key, const juce::ValueTree& node);

    juce::ValueTree tree;
    std::unordered_map<juce::String, juce::ValueTree> nodesById;

    static std::atomic<int> walks;
};

//==============================================================================
// The semantic destination allowlist

/** Destination 0 is no destination everywhere in the compiler. */
constexpr int kNoDestination = 0;

/** One row of the allowlist. */
struct SemanticDestination
{
    const char* alias; ///< case-sensitive
    int destination;   ///< the number a MODn_DST parameter holds for it
    const char* parameterId;
    const char* moduleType; ///< "Distortion", "Delay" or "Reverb" for the effect rows; empty otherwise
};

/** The 32 rows in lookup order: 26 instrument destinations, then the six effect ones. */
const std::array<SemanticDestination, 32>& semanticDestinations();

/** The destination of the alias with surrounding white space trimmed, compared exactly; none when unknown. */
std::optional<int> destinationForAlias (const juce::String& alias);

/** The parameter id of an allowlisted destination (instrument or effect); empty for any other number. */
juce::String parameterIdForDestination (int destination);

/** The parameter id of an effect destination (41, 42, 49, 50, 66, 131); empty otherwise. */
juce::String fxParameterIdForDestination (int destination);

/** True for the six effect destinations. */
bool isFxDestination (int destination);

/** "Distortion", "Delay" or "Reverb" for an effect destination; empty for every other number. */
juce::String fxModuleTypeForDestination (int destination);
} // namespace ombrix::intent
