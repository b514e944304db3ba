/*
 * Tells whether an incoming tree differs from the live one in nothing but parameter values, and
 * copies such values over without replacing the tree. differsOnlyInParameterValues walks both
 * child lists in step, allowing a difference only in the value of "PARAM" children and comparing
 * the others in full depth. writeDifferingParameterValues then pairs the children by position and
 * changes the live tree in place.
 */
#include "processor/state/ParameterValueChange.h"

namespace ombrix
{
namespace
{
const juce::Identifier kParamType { "PARAM" };
const juce::Identifier kIdProperty { "id" };
const juce::Identifier kValueProperty { "value" };

// Two values a save writes alike. A tree read back from a saved state holds its numbers as the text they
// were saved as, while the live one holds them as numbers, which compare unequal wherever the text rounds.
bool storedAlike (const juce::var& a, const juce::var& b) { return a == b || (! a.isBinaryData() && ! b.isBinaryData() && a.toString() == b.toString()); }

bool samePropertiesStoredAlike (const juce::ValueTree& a, const juce::ValueTree& b)
{
    if (a.getNumProperties() != b.getNumProperties())
        return false;

    // With equal counts, finding each of a's names in b proves that both hold the same names, in
    // whatever order.
    for (int i = 0; i < a.getNumProperties(); ++i)
    {
        const auto name = a.getPropertyName (i);
        const auto* other = b.getPropertyPointer (name);

        if (other == nullptr || ! storedAlike (a.getProperty (name), *other))
            return false;
    }

    return true;
}

bool treesStoredAlike (const juce::ValueTree& a, const juce::ValueTree& b)
{
    if (a.getType() != b.getType() || a.getNumChildren() != b.getNumChildren() || ! samePropertiesStoredAlike (a, b))
        return false;

    // Children are compared position by position, so the same children in another order count as a
    // difference.
    for (int i = 0; i < a.getNumChildren(); ++i)
        if (! treesStoredAlike (a.getChild (i), b.getChild (i)))
            return false;

    return true;
}

bool samePropertiesApartFromValue (const juce::ValueTree& a, const juce::ValueTree& b)
{
    if (a.getNumProperties() != b.getNumProperties())
        return false;

    for (int i = 0; i < a.getNumProperties(); ++i)
    {
        const auto name = a.getPropertyName (i);

        if (name != kValueProperty && (! b.hasProperty (name) || a.getProperty (name) != b.getProperty (name)))
            return false;
    }

    return true;
}
} // namespace

bool differsOnlyInParameterValues (const juce::ValueTree& live, const juce::ValueTree& incoming, const juce::Identifier& setAside)
{
    if (! live.isValid() || ! incoming.isValid() || live.getType() != incoming.getType() || ! samePropertiesStoredAlike (live, incoming))
        return false;

    // Gives the first position at or after from whose child is not of the set-aside type, or the
    // child count when there is none. An invalid identifier sets nothing aside.
    const auto next = [&setAside] (const juce::ValueTree& tree, int from)
    {
        while (from < tree.getNumChildren() && setAside.isValid() && tree.getChild (from).hasType (setAside))
            ++from;
        return from;
    };

    // The two positions advance separately: if live starts with one set-aside child and incoming
    // has none, live's child 1 is paired with incoming's child 0.
    auto i = next (live, 0), j = next (incoming, 0);
    for (; i < live.getNumChildren() && j < incoming.getNumChildren(); i = next (live, i + 1), j = next (incoming, j + 1))
    {
        const auto a = live.getChild (i);
        const auto b = incoming.getChild (j);

        if (a.getType() != b.getType())
            return false;

        if (a.hasType (kParamType))
        {
            if (a.getNumChildren() != 0 || b.getNumChildren() != 0 || ! samePropertiesApartFromValue (a, b))
                return false;
        }
        else if (! treesStoredAlike (a, b))
        {
            return false;
        }
    }

    // Both walks must have reached their end; a child left over on one side is a structural
    // difference.
    return i == live.getNumChildren() && j == incoming.getNumChildren();
}

int writeDifferingParameterValues (juce::ValueTree& live, const juce::ValueTree& incoming)
{
    auto written = 0;

    for (int i = 0; i < live.getNumChildren() && i < incoming.getNumChildren(); ++i)
    {
        auto child = live.getChild (i);
        const auto wanted = incoming.getChild (i);

        // The id check keeps a value from landing on another parameter when the two lists do not
        // line up; such a pair is passed over.
        if (! child.hasType (kParamType) || child.getProperty (kIdProperty) != wanted.getProperty (kIdProperty))
            continue;

        if (child.getProperty (kValueProperty) != wanted.getProperty (kValueProperty))
        {
            // child is a handle to the same node the live tree holds, so this changes the live
            // tree itself. The null undo manager keeps the write out of any undo history.
            child.setProperty (kValueProperty, wanted.getProperty (kValueProperty), nullptr);
            ++written;
        }
    }

    return written;
}
} // namespace ombrix
