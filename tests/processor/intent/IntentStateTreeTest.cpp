// Reading and writing parameters in a detached state tree, the state hash
// that proves an exact restore, the text and JSON hashes, and the module a
// global FX parameter stands for.
#include <gtest/gtest.h>

#include "processor/intent/IntentStateTree.h"

#include <cmath>
#include <functional>

using namespace ombrix::intent;

namespace
{
// The property names can be chosen because lookups accept "value" or "Value" and "id" or "ID".
juce::ValueTree paramNode (const char* id, double value, const char* valueName = "value", const char* idName = "id")
{
    juce::ValueTree node ("PARAM");
    node.setProperty (idName, id, nullptr);
    node.setProperty (valueName, value, nullptr);
    return node;
}
} // namespace

TEST (IntentStateTree, ParametersAreFoundAsRootPropertiesOrNodesInTheirOrder)
{
    juce::ValueTree tree ("PARAMS_V2");
    // The same id is present twice with different values, so the result shows which place is asked
    // first.
    tree.setProperty ("ATTACK", 0.25, nullptr);
    tree.appendChild (paramNode ("ATTACK", 0.75), nullptr);

    // A node named by its type, below another child.
    juce::ValueTree group ("GROUP");
    // This node has no id property at all; its type is its name, and it lies two levels down.
    juce::ValueTree named ("DECAY");
    named.setProperty ("value", 0.5, nullptr);
    group.appendChild (named, nullptr);
    tree.appendChild (group, nullptr);

    // Both value properties: "value" is the one; "ID" when there is no "id".
    auto both = paramNode ("SUSTAIN", 0.1);
    // The second value differs, so a read or write that picks the wrong property is noticed.
    both.setProperty ("Value", 0.9, nullptr);
    tree.appendChild (both, nullptr);
    tree.appendChild (paramNode ("RELEASE", 0.3, "Value", "ID"), nullptr);
    // The id can be found here, but there is no value to go with it. As the fifth child it also
    // leaves RELEASE at index 3, which is used below.
    tree.appendChild (juce::ValueTree ("NOVALUE").setProperty ("id", "GLIDE_TIME", nullptr), nullptr);

    // The read returns an optional, and an empty one is unequal to any number, so these lines also
    // prove that something was found.
    EXPECT_EQ (readParameterFromState (tree, "ATTACK"), 0.25f) << "the tree's own property first";
    EXPECT_EQ (readParameterFromState (tree, "DECAY"), 0.5f);
    EXPECT_EQ (readParameterFromState (tree, "SUSTAIN"), 0.1f);
    EXPECT_EQ (readParameterFromState (tree, "RELEASE"), 0.3f);
    EXPECT_FALSE (readParameterFromState (tree, "GLIDE_TIME").has_value()) << "a node without a value";
    EXPECT_FALSE (readParameterFromState (tree, "attack").has_value()) << "ids compare exactly";
    EXPECT_FALSE (readParameterFromState ({}, "ATTACK").has_value());
    // The root's type would match by name, as DECAY does, but the search looks below the root.
    EXPECT_FALSE (findNodeById (tree, "PARAMS_V2").isValid()) << "the tree itself is never a match";
    // Comparing two ValueTree objects asks whether they refer to the same node, so this shows that
    // the node itself is returned and not a copy of it.
    EXPECT_EQ (findNodeById (tree, "DECAY"), named);

    // Writing follows the same order as reading: the root property takes the value and the child
    // with the same id keeps its 0.75.
    EXPECT_TRUE (writeParameterToState (tree, "ATTACK", 0.5f));
    EXPECT_EQ ((double) tree["ATTACK"], 0.5);
    EXPECT_EQ ((double) tree.getChild (0)["value"], 0.75) << "the node behind the own property is left alone";
    EXPECT_TRUE (writeParameterToState (tree, "SUSTAIN", 0.2f));
    // "both" is a handle on the node inside the tree, so a write made through the tree is visible
    // here.
    EXPECT_FLOAT_EQ ((float) (double) both["value"], 0.2f);
    EXPECT_EQ ((double) both["Value"], 0.9);
    EXPECT_TRUE (writeParameterToState (tree, "RELEASE", 0.4f));
    EXPECT_FLOAT_EQ ((float) (double) tree.getChild (3)["Value"], 0.4f);
    // A write needs a place that already holds a value. A node without one, an unknown id and an
    // invalid tree all return false.
    EXPECT_FALSE (writeParameterToState (tree, "GLIDE_TIME", 1.0f));
    EXPECT_FALSE (writeParameterToState (tree, "MISSING", 1.0f));
    juce::ValueTree invalid;
    EXPECT_FALSE (writeParameterToState (invalid, "ATTACK", 1.0f));
}

TEST (IntentStateTree, TheStateHashIsTheShaOfTheXmlAndEqualTreesHashEqual)
{
    juce::ValueTree tree ("PARAMS_V2");
    tree.appendChild (paramNode ("ATTACK", 0.75), nullptr);
    tree.setProperty ("uiPresetName", juce::String::fromUTF8 ("Caf\xc3\xa9"), nullptr);

    const auto hash = computeIntentStateHash (tree);
    EXPECT_TRUE (hash.startsWith ("sha256:"));
    // Seven characters of prefix and two hex digits for each of the 32 bytes.
    EXPECT_EQ (hash.length(), 7 + 64);
    EXPECT_TRUE (hash.substring (7).containsOnly ("0123456789abcdef"));
    EXPECT_EQ (hash, hashText (tree.createXml()->toString())) << "JUCE's default text format";
    // The line endings are part of the hashed text, so another text format would give another hash
    // for the same tree.
    EXPECT_TRUE (tree.createXml()->toString().contains ("\r\n"));

    EXPECT_EQ (computeIntentStateHash (tree.createCopy()), hash) << "a deep copy hashes equal";
    // An invalid tree gives this fixed word and no hash, so two invalid trees compare as equal.
    EXPECT_EQ (computeIntentStateHash ({}), "invalid");

    auto changed = tree.createCopy();
    // A change in the seventh decimal is still written out in the XML, so it must change the hash.
    changed.getChild (0).setProperty ("value", 0.7500001, nullptr);
    EXPECT_NE (computeIntentStateHash (changed), hash);
}

TEST (IntentStateTree, TreesWriteIdenticalXmlExactlyWhenTheyHashEqual)
{
    juce::ValueTree base ("PARAMS_V2");
    base.setProperty ("uiPresetName", "Pad", nullptr);
    base.appendChild (paramNode ("ATTACK", 0.1), nullptr);
    base.appendChild (paramNode ("RELEASE", 2.5), nullptr);
    juce::MemoryBlock blob ("abc", 3);
    base.getOrCreateChildWithName ("Sample", nullptr).setProperty ("data", blob, nullptr);

    // Each edit works on a deep copy, so base stays as it is for the rows that follow.
    const auto edited = [&base] (std::function<void (juce::ValueTree&)> edit)
    {
        auto copy = base.createCopy();
        edit (copy);
        return copy;
    };
    // Returns an edit that sets the value of the first child, the ATTACK node.
    const auto setFirst = [] (const juce::var& value)
    {
        return [value] (juce::ValueTree& t)
        { t.getChild (0).setProperty ("value", value, nullptr); };
    };

    struct Row
    {
        const char* what;
        juce::ValueTree a, b;
        bool identical;
    };
    // What counts is the text a tree writes, not its values. One bit more on 0.1 is lost in the
    // text, and the string "0.1" reads like the number, so both rows are identical. An int 1 for a
    // double 1.0, or -0.0 for 0.0, is equal as a number but written differently, so those rows are
    // not.
    const Row rows[] = {
        { "a deep copy", base, base.createCopy(), true },
        { "a value by one bit", base, edited (setFirst (std::nextafter (0.1, 1.0))), true },
        { "a value written alike as text", base, edited (setFirst ("0.1")), true },
        { "a value", base, edited (setFirst (0.2)), false },
        { "an int for a double", edited (setFirst (1.0)), edited (setFirst (1)), false },
        { "a negative zero", edited (setFirst (0.0)), edited (setFirst (-0.0)), false },
        { "the binary data", base, edited ([] (juce::ValueTree& t)
                                           { t.getChildWithName ("Sample").setProperty ("data", juce::MemoryBlock ("abd", 3), nullptr); }),
          false },
        { "a property moved", base, edited ([] (juce::ValueTree& t)
                                            {
                                                // Taking the id out and putting it back moves it
                                                // behind the value. The contents are the same, but
                                                // the attributes are written in another order.
                                                t.getChild (0).removeProperty ("id", nullptr);
                                                t.getChild (0).setProperty ("id", "ATTACK", nullptr); }),
          false },
        { "the children's order", base, edited ([] (juce::ValueTree& t)
                                                { t.moveChild (0, 1, nullptr); }),
          false },
        { "a child more", base, edited ([] (juce::ValueTree& t)
                                        { t.appendChild (juce::ValueTree ("Extra"), nullptr); }),
          false },
        { "a type", base, edited ([] (juce::ValueTree& t)
                                  {
                                      // The type of a ValueTree is fixed, so a new node with the
                                      // same properties takes the old one's place. Sample was the
                                      // last child, so appending keeps the position and the type
                                      // is the sole difference.
                                      juce::ValueTree renamed ("Samples");
                                      renamed.copyPropertiesFrom (t.getChild (2), nullptr);
                                      t.removeChild (2, nullptr);
                                      t.appendChild (renamed, nullptr); }),
          false },
        { "two invalid trees", {}, {}, true },
        { "one invalid tree", base, {}, false },
    };

    for (const auto& row : rows)
    {
        // Whatever the text makes of a difference, the comparison agrees with the hash.
        EXPECT_EQ (computeIntentStateHash (row.a) == computeIntentStateHash (row.b), row.identical) << row.what;
        // Both directions are tried, because the answer must not depend on which tree comes first.
        EXPECT_EQ (writeIdenticalXml (row.a, row.b), row.identical) << row.what;
        EXPECT_EQ (writeIdenticalXml (row.b, row.a), row.identical) << row.what;
    }
}

TEST (IntentStateTree, TextAndJsonHashes)
{
    // The SHA-256 of "abc" is known.
    EXPECT_EQ (hashText ("abc"), "sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    // The UTF-8 bytes are hashed, and the JSON is the system's own: UTF-8 kept, -0.0 and 0.0 alike.
    const auto planWithDepth = [] (double depth)
    {
        auto* plan = new juce::DynamicObject();
        plan->setProperty ("name", juce::String::fromUTF8 ("\xc3\xa9"));
        plan->setProperty ("depth", depth);
        // The var takes shared ownership of the object, so nothing has to delete it.
        return juce::var (plan);
    };

    // Here a negative zero is the same as zero, unlike in the state hash, where the two give
    // different text.
    EXPECT_EQ (hashJsonValue (planWithDepth (-0.0)), hashJsonValue (planWithDepth (0.0)));
    // The expected text fixes the layout of the hashed JSON: properties in the order they were
    // set, a space after each colon and comma, and no line breaks.
    EXPECT_EQ (hashJsonValue (planWithDepth (0.0)), hashText (juce::String::fromUTF8 ("{\"name\": \"\xc3\xa9\", \"depth\": 0.0}")));
}

TEST (IntentStateTree, AGlobalFxParameterNamesItsModuleAndLaneSuffix)
{
    const auto drive = fxModuleForGlobalParameter ("DIST_DRIVE");
    ASSERT_TRUE (drive.has_value());
    EXPECT_EQ (drive->moduleType, "Distortion");
    // The suffix is the part after the module's prefix, in lower case, as lane parameter ids such
    // as vavavovuz_2_delay_mix spell it.
    EXPECT_EQ (drive->laneSuffix, "drive");

    const auto delayMix = fxModuleForGlobalParameter ("DELAY_MIX");
    ASSERT_TRUE (delayMix.has_value());
    EXPECT_EQ (delayMix->moduleType, "Delay");

    // An id that belongs to no module gives an empty optional, and so does a known id in the wrong
    // case.
    EXPECT_FALSE (fxModuleForGlobalParameter ("ATTACK").has_value());
    EXPECT_FALSE (fxModuleForGlobalParameter ("dist_drive").has_value());
}
