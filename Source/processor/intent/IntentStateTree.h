/*
    What every intent transaction reads of a parameter-state tree that is not
    the live one (a candidate, a seed, a kept snapshot): finding a
    parameter's node, reading and writing its value, the module a global FX
    parameter belongs to, and the content hashes that prove an exact restore
    and that the intent data log shares.

    A parameter's value lives either as a property of the tree itself named
    by the parameter id (the form of the INIT seed built from defaults) or
    as the "value" (else "Value") property of a descendant that carries the
    id in its "id" (else "ID") property or as its type name (the PARAM
    children of a stored state).

    Pure functions of their arguments; the trees are the caller's, and a
    live tree may be passed only on the message thread.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace ombrix::intent
{
/** The descendant whose "id", else "ID", property or else type name equals the id (exact), found depth first
    in child order, each node before its children; the tree itself is never tested. Invalid when none. */
juce::ValueTree findNodeById (const juce::ValueTree& tree, const juce::String& parameterId);

/** The tree's own property named by the id, else the "value" (else "Value") of the node findNodeById gives;
    none for an invalid tree, no node, or a node with neither property. */
std::optional<float> readParameterFromState (const juce::ValueTree& tree, const juce::String& parameterId);

/** Sets, as a double, the property readParameterFromState would read; false (nothing written) when the tree
    is invalid, no node matches or the node has neither value property. */
bool writeParameterToState (juce::ValueTree& tree, const juce::String& parameterId, float value);

/** "sha256:" and the 64 lower-case hexadecimal digits of the SHA-256 of the text's UTF-8 bytes. */
juce::String hashText (const juce::String& text);

/** hashText of the value's single-line JSON with at most 15 decimal places, as the system's own writer lays
    it out (UTF-8 kept, -0.0 written as 0.0); objects must be DynamicObjects. */
juce::String hashJsonValue (const juce::var& value);

/** hashText of the tree's XML in JUCE's default text format (declaration, 60-column wrap, "\r\n"); "invalid"
    for an invalid tree, "unserializable" when the tree gives no XML. Equal trees hash equal. */
juce::String computeIntentStateHash (const juce::ValueTree& tree);

/** True exactly when the two trees would write the same XML, and so have the same computeIntentStateHash,
    without writing or hashing either: the same types, properties in the same order with the same texts, and
    children alike in order. Two invalid trees agree. For comparing sounds often, at a fraction of a hash. */
bool writeIdenticalXml (const juce::ValueTree& a, const juce::ValueTree& b);

/** The module type and lane suffix a global FX parameter id stands for in a module's lane. */
struct FxGlobalParameterBinding
{
    juce::String moduleType; ///< one of the ten module types that have global parameters
    juce::String laneSuffix; ///< the last word of the module's lane parameter ids
};

/** The first module type, in the order Distortion, EQ, Delay, Reverb, Chorus, Phaser, Parallax, Fracture,
    Prism, Dynamics, whose parameter map holds the global id; none for any other id. Any thread. */
std::optional<FxGlobalParameterBinding> fxModuleForGlobalParameter (const juce::String& parameterId);
} // namespace ombrix::intent
