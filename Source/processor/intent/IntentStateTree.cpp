/*
 * Finds and rewrites parameter values inside state trees, fingerprints or compares whole trees,
 * and traces a global FX id back to its module type. Reading and writing follow the same path
 * (root property, then descendant node, then that node's value property), so a value written is
 * the one the next read finds. The hashes all end in hashText, while writeIdenticalXml reaches the
 * same verdict on equality by walking both trees, so its rules must stay in step with what the XML
 * contains.
 */
#include "processor/intent/IntentStateTree.h"

#include "engine/fx/FxLaneParamMaps.h"
#include "platform/JsonWriter.h"

#include <juce_cryptography/juce_cryptography.h>

#include <array>
#include <cstring>

namespace ombrix::intent
{
namespace
{
const juce::Identifier kIdProperty { "id" };
const juce::Identifier kUpperIdProperty { "ID" };
const juce::Identifier kValueProperty { "value" };
const juce::Identifier kUpperValueProperty { "Value" };

// The three tests are alternatives: a node whose "id" differs can still match by "ID" or by its
// type name.
bool nodeMatches (const juce::ValueTree& node, const juce::String& parameterId)
{
    if (const auto* id = node.getPropertyPointer (kIdProperty))
        if (id->toString() == parameterId)
            return true;

    if (const auto* id = node.getPropertyPointer (kUpperIdProperty))
        if (id->toString() == parameterId)
            return true;

    return node.getType().toString() == parameterId;
}

// Each child's whole subtree is searched before its next sibling. If the first child holds a
// nested match and the second child matches itself, the nested one is returned.
juce::ValueTree findBelow (const juce::ValueTree& tree, const juce::String& parameterId)
{
    for (const auto& child : tree)
    {
        if (nodeMatches (child, parameterId))
            return child;

        if (auto found = findBelow (child, parameterId); found.isValid())
            return found;
    }

    return {};
}

// The property of the node that holds its value: "value", else "Value"; null when it has neither.
const juce::Identifier* valuePropertyOf (const juce::ValueTree& node)
{
    if (node.hasProperty (kValueProperty))
        return &kValueProperty;

    if (node.hasProperty (kUpperValueProperty))
        return &kUpperValueProperty;

    return nullptr;
}
} // namespace

juce::ValueTree findNodeById (const juce::ValueTree& tree, const juce::String& parameterId)
{
    if (! tree.isValid())
        return {};

    return findBelow (tree, parameterId);
}

std::optional<float> readParameterFromState (const juce::ValueTree& tree, const juce::String& parameterId)
{
    // The empty id is refused before an Identifier is made from it, because JUCE doesn't allow an
    // empty Identifier.
    if (! tree.isValid() || parameterId.isEmpty())
        return std::nullopt;

    // The cast also takes numbers held as text, as in a tree read from XML: "0.5" reads as 0.5.
    if (const auto* own = tree.getPropertyPointer (juce::Identifier (parameterId)))
        return (float) *own;

    const auto node = findNodeById (tree, parameterId);

    if (! node.isValid())
        return std::nullopt;

    // Only the first matching node counts; if it has no value property, the search doesn't go on
    // to a later node with the same id.
    if (const auto* property = valuePropertyOf (node))
        return (float) node.getProperty (*property);

    return std::nullopt;
}

bool writeParameterToState (juce::ValueTree& tree, const juce::String& parameterId, float value)
{
    if (! tree.isValid() || parameterId.isEmpty())
        return false;

    const juce::Identifier name (parameterId);

    if (tree.hasProperty (name))
    {
        tree.setProperty (name, (double) value, nullptr);
        return true;
    }

    // A ValueTree is a handle to shared data, so setting a property on this node changes the
    // caller's tree.
    auto node = findNodeById (tree, parameterId);

    if (! node.isValid())
        return false;

    if (const auto* property = valuePropertyOf (node))
    {
        node.setProperty (*property, (double) value, nullptr);
        return true;
    }

    // No value property is created here, unlike in setChildParameterValue, so a false result means
    // the tree is unchanged.
    return false;
}

//==============================================================================
juce::String hashText (const juce::String& text)
{
    // juce::SHA256 of a String hashes its UTF-8 bytes.
    return "sha256:" + juce::SHA256 (text.toUTF8()).toHexString();
}

juce::String hashJsonValue (const juce::var& value)
{
    return hashText (OMBRIX::Platform::toSingleLineJson (value));
}

juce::String computeIntentStateHash (const juce::ValueTree& tree)
{
    // The two fallback words lack the "sha256:" prefix and so can't equal a real hash, but two
    // invalid trees do compare as equal.
    if (! tree.isValid())
        return "invalid";

    const auto xml = tree.createXml();

    if (xml == nullptr)
        return "unserializable";

    return hashText (xml->toString());
}

namespace
{
// The text the XML gives a property: binary data as base64 under a prefixed name, anything else as its
// string. Two values of one kind that are bit for bit equal give the same text, so only the rest are written.
bool writeSameAttribute (const juce::var& a, const juce::var& b)
{
    const auto* blockA = a.getBinaryData();
    const auto* blockB = b.getBinaryData();
    if (blockA != nullptr || blockB != nullptr)
        return blockA != nullptr && blockB != nullptr && *blockA == *blockB;

    // Comparing bits spares the costly number formatting in the common case. Differing bits prove
    // nothing yet, as two doubles may still print alike, so those go on to the text comparison.
    if (a.isDouble() && b.isDouble())
    {
        const auto x = (double) a, y = (double) b;
        if (std::memcmp (&x, &y, sizeof (double)) == 0)
            return true;
    }

    return a.toString() == b.toString();
}
} // namespace

bool writeIdenticalXml (const juce::ValueTree& a, const juce::ValueTree& b)
{
    if (! a.isValid() || ! b.isValid())
        return a.isValid() == b.isValid();

    // Equal counts, checked first, let the loops below use one index for both trees.
    if (a.getType() != b.getType() || a.getNumProperties() != b.getNumProperties() || a.getNumChildren() != b.getNumChildren())
        return false;

    for (int i = 0; i < a.getNumProperties(); ++i)
    {
        // Names are compared by position, so the same properties in another order count as
        // different. Once the names agree, both property pointers are non-null.
        const auto name = a.getPropertyName (i);
        if (name != b.getPropertyName (i) || ! writeSameAttribute (*a.getPropertyPointer (name), *b.getPropertyPointer (name)))
            return false;
    }

    for (int i = 0; i < a.getNumChildren(); ++i)
        if (! writeIdenticalXml (a.getChild (i), b.getChild (i)))
            return false;

    return true;
}

//==============================================================================
std::optional<FxGlobalParameterBinding> fxModuleForGlobalParameter (const juce::String& parameterId)
{
    // The types with global parameters, in the order they are searched (the six-band EQ has none).
    static const std::array<juce::String, 10> types { "Distortion", "EQ", "Delay", "Reverb", "Chorus",
                                                      "Phaser", "Parallax", "Fracture", "Prism", "Dynamics" };

    // The reverse of the walk in addVavavovuzLaneValues, which goes from a type's map to the
    // global ids. The first hit wins, so the array's order would decide between two maps holding
    // the same id.
    for (const auto& type : types)
        for (const auto& pair : Vavavovuz::fxModuleParameterMap (type))
            if (pair.globalId == parameterId)
                return FxGlobalParameterBinding { type, pair.suffix };

    return std::nullopt;
}
} // namespace ombrix::intent
