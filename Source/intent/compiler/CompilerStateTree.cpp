/*
 * Answers parameter reads from a state tree by key lookup, and translates modulation aliases and
 * destination numbers through one constant table. Construction walks the tree once and files each
 * descendant under its keys; read() tries the root's own property first and only then goes through
 * findNode() to the index. append() changes tree and index together, so a node added by other
 * means stays invisible to findNode(). The destination functions are linear scans that touch
 * neither tree nor index.
 */
#include "intent/compiler/CompilerStateTree.h"

namespace ombrix::intent
{
namespace
{
const juce::Identifier kIdProperty { "id" };
const juce::Identifier kUpperIdProperty { "ID" };
const juce::Identifier kValueProperty { "value" };
const juce::Identifier kUpperValueProperty { "Value" };

// An empty moduleType marks an instrument row and must be an empty string, not null, because
// findDestination reads its first character. Dropping a row without lowering the size of 32 would
// leave a zero-filled row with null pointers.
const std::array<SemanticDestination, 32> kDestinations { {
    { "Cutoff1", 8, "FILTER1_CUTOFF", "" },
    { "Resonance1", 9, "FILTER1_RESONANCE", "" },
    { "Filter1Drive", 10, "FILTER1_DRIVE", "" },
    { "Cutoff2", 11, "FILTER2_CUTOFF", "" },
    { "Resonance2", 12, "FILTER2_RESONANCE", "" },
    { "Filter2Drive", 13, "FILTER2_DRIVE", "" },
    { "FilterBalance", 14, "FILTER_BALANCE", "" },
    { "Osc1Fine", 5, "OSC1_FINE", "" },
    { "Osc2Fine", 6, "OSC2_FINE", "" },
    { "OscMix", 15, "MIX", "" },
    { "SubLevel", 19, "SUB_LEVEL", "" },
    { "NoiseLevel", 20, "NOISE_LEVEL", "" },
    { "Osc1Level", 21, "OSC1_LEVEL", "" },
    { "Osc2Level", 22, "OSC2_LEVEL", "" },
    { "WT1Position", 33, "OSC1_WT_POSITION", "" },
    { "WT2Position", 34, "OSC2_WT_POSITION", "" },
    { "Unison1Detune", 23, "OSC1_UNISON_DETUNE", "" },
    { "Unison2Detune", 25, "OSC2_UNISON_DETUNE", "" },
    { "Unison1Spread", 24, "OSC1_UNISON_SPREAD", "" },
    { "Unison2Spread", 26, "OSC2_UNISON_SPREAD", "" },
    { "Warp1Amount", 37, "OSC1_WARP_AMOUNT", "" },
    { "Warp2Amount", 38, "OSC2_WARP_AMOUNT", "" },
    { "LFO1_Rate", 57, "LFO1_RATE", "" },
    { "LFO2_Rate", 58, "LFO2_RATE", "" },
    { "LFO3_Rate", 59, "LFO3_RATE", "" },
    { "LFO4_Rate", 60, "LFO4_RATE", "" },
    { "DistDrive", 41, "DIST_DRIVE", "Distortion" },
    { "DistMix", 42, "DIST_MIX", "Distortion" },
    { "DelayMix", 50, "DELAY_MIX", "Delay" },
    { "DelayFeedback", 49, "DELAY_FEEDBACK", "Delay" },
    { "ReverbMix", 66, "REVERB_MIX", "Reverb" },
    { "ReverbWidth", 131, "REVERB_WIDTH", "Reverb" },
} };

// With fxOnly set, a row counts only if it names a module type: 41 finds DistDrive either way,
// while 8 finds Cutoff1 without the flag and nullptr with it.
const SemanticDestination* findDestination (int destination, bool fxOnly)
{
    for (const auto& row : kDestinations)
        if (row.destination == destination && (! fxOnly || row.moduleType[0] != 0))
            return &row;

    return nullptr;
}
} // namespace

std::atomic<int> IndexedStateTree::walks { 0 };

//==============================================================================
IndexedStateTree::IndexedStateTree (juce::ValueTree treeToIndex) : tree (std::move (treeToIndex))
{
    if (! tree.isValid())
        return;

    ++walks;

    // Pre-order, children in index order, so the first node to claim a key is the one findNodeById finds.
    for (const auto& child : tree)
        indexNode (child);
}

// The node claims its keys before its children do. The root is not passed here, so its own type
// and id are not keys.
void IndexedStateTree::indexNode (const juce::ValueTree& node)
{
    if (const auto* id = node.getPropertyPointer (kIdProperty))
        indexKey (id->toString(), node);

    if (const auto* id = node.getPropertyPointer (kUpperIdProperty))
        indexKey (id->toString(), node);

    indexKey (node.getType().toString(), node);

    for (const auto& child : node)
        indexNode (child);
}

void IndexedStateTree::indexKey (const juce::String& key, const juce::ValueTree& node)
{
    nodesById.emplace (key, node); // keeps an earlier node's claim
}

juce::ValueTree IndexedStateTree::findNode (const juce::String& parameterId) const
{
    if (const auto found = nodesById.find (parameterId); found != nodesById.end())
        return found->second;

    return {};
}

std::optional<float> IndexedStateTree::read (const juce::String& parameterId) const
{
    if (! tree.isValid() || parameterId.isEmpty())
        return std::nullopt;

    // The root's property wins over a descendant of the same id. The empty-id check has to stay
    // ahead of this line, since a juce::Identifier may not be built from an empty string.
    if (const auto* own = tree.getPropertyPointer (juce::Identifier (parameterId)))
        return (float) *own;

    const auto node = findNode (parameterId);

    if (! node.isValid())
        return std::nullopt;

    // Only the first matching node is consulted: if it has neither spelling of the property the
    // result is none, even when a later node with the same id holds a value.
    if (const auto* value = node.getPropertyPointer (kValueProperty))
        return (float) *value;

    if (const auto* value = node.getPropertyPointer (kUpperValueProperty))
        return (float) *value;

    return std::nullopt;
}

void IndexedStateTree::append (juce::ValueTree child)
{
    if (! tree.isValid())
        return;

    // The new child comes last in pre-order, so indexing it now gives the same first matches as a
    // fresh walk: a key held by an earlier node stays with that node.
    tree.appendChild (child, nullptr);
    indexNode (child);
}

//==============================================================================
const std::array<SemanticDestination, 32>& semanticDestinations()
{
    return kDestinations;
}

std::optional<int> destinationForAlias (const juce::String& alias)
{
    const auto trimmed = alias.trim();

    if (trimmed.isEmpty())
        return std::nullopt;

    for (const auto& row : kDestinations)
        if (trimmed == row.alias)
            return row.destination;

    return std::nullopt;
}

juce::String parameterIdForDestination (int destination)
{
    if (const auto* row = findDestination (destination, false))
        return row->parameterId;

    return {};
}

juce::String fxParameterIdForDestination (int destination)
{
    if (const auto* row = findDestination (destination, true))
        return row->parameterId;

    return {};
}

bool isFxDestination (int destination)
{
    return findDestination (destination, true) != nullptr;
}

juce::String fxModuleTypeForDestination (int destination)
{
    if (const auto* row = findDestination (destination, true))
        return row->moduleType;

    return {};
}
} // namespace ombrix::intent
