// The host state blob is written straight from the tree; its bytes must be
// those of JUCE's own path (the tree's XML elements written by
// copyXmlToBinary), since hosts compare and store them.
#include "processor/state/HostStateBlob.h"
#include "support/ProcessorFixture.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace
{
// Builds the reference bytes by JUCE's own route. createXml() gives null for an invalid tree, so
// the blob then stays empty, and an empty blob is what the writer under test has to match for that
// case.
juce::MemoryBlock throughJuce (const juce::ValueTree& tree)
{
    juce::MemoryBlock blob;

    if (auto xml = tree.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, blob);

    return blob;
}

void expectSameBytes (const juce::ValueTree& tree, const char* what)
{
    juce::MemoryBlock ours;
    // Starts the output non-empty, so a writer that appended to the block instead of replacing its
    // contents would fail, and an invalid tree must clear these five bytes.
    ours.append ("stale", 5);
    ombrix::writeHostStateBlob (tree, ours);
    const auto juces = throughJuce (tree);
    EXPECT_TRUE (ours == juces) << what << ":\n  ours " << ours.toString() << "\n  JUCE " << juces.toString();
}

// Builds a childless tree whose properties keep the order of the list. That order matters because
// it is also the order in which the attributes are written.
juce::ValueTree element (const char* type, std::initializer_list<std::pair<const char*, juce::var>> properties)
{
    juce::ValueTree tree (type);

    for (const auto& [name, value] : properties)
        tree.setProperty (name, value, nullptr);

    return tree;
}
} // namespace

TEST (HostStateBlob, WritesTheBytesJucesElementsWouldGive)
{
    juce::MemoryBlock binary;
    // The explicit length keeps the literal's terminating null out of the data.
    binary.append ("\x01\x02\xff", 3);

    auto nested = element ("ROOT", { { "version", 3 } });
    auto child = element ("CHILD", { { "a", "1" } });
    child.appendChild (element ("LEAF", {}), nullptr);
    child.appendChild (element ("LEAF", { { "b", 2.5 } }), nullptr);
    nested.appendChild (child, nullptr);
    nested.appendChild (element ("EMPTY", {}), nullptr);

    // Each entry needs its own kind of formatting or escaping. In "int64" the cast comes before
    // the shift, so 1 << 40 is computed in 64 bits and gives 1099511627776, too large for an int.
    // The non-ASCII name has UTF-8 sequences of two, three and four bytes.
    const std::pair<const char*, juce::ValueTree> cases[] = {
        { "an invalid tree", juce::ValueTree() },
        { "an element alone", element ("ALONE", {}) },
        { "numbers and flags", element ("N", { { "int", 42 }, { "negative", -7 }, { "double", 0.1 }, { "tiny", 1.0e-30 }, { "huge", 3.0e38 }, { "flag", true }, { "int64", (juce::int64) 1 << 40 } }) },
        { "every escaped character", element ("E", { { "text", "a&b\"c<d>e'f\ng\rh\ti/j\\k" } }) },
        { "text beyond ASCII", element ("U", { { "name", juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x8e\xb9")) } }) },
        { "an empty value", element ("V", { { "empty", "" } }) },
        { "nested children", nested },
        { "binary data", element ("B", { { "blob", juce::var (binary) }, { "plain", "x" } }) },
    };

    for (const auto& [what, tree] : cases)
        expectSameBytes (tree, what);
}

TEST (HostStateBlob, TwoTreesCompareAsTheirBlobsWould)
{
    juce::MemoryBlock binary;
    binary.append ("\x01\x02\xff", 3);
    // Puts the varying value in a child, so a comparison that looked only at the root would find
    // all these trees equal.
    auto withChild = [] (juce::var value)
    {
        auto tree = element ("ROOT", { { "version", 3 } });
        tree.appendChild (element ("PARAM", { { "id", "FILTER1_CUTOFF" }, { "value", value } }), nullptr);
        return tree;
    };

    // The table holds no expected results, as the blobs decide them. For example, true and 1 both
    // print as "1" and so must compare equal, while 1 and 1.0 print as "1" and "1.0" and must not.
    const struct
    {
        const char* what;
        juce::ValueTree a, b;
    } cases[] = {
        { "the same values", withChild (1234.5), withChild (1234.5) },
        { "another value", withChild (1234.5), withChild (1234.25) },
        { "an int and a double that print apart", withChild (1), withChild (1.0) },
        { "a flag and an int that print alike", withChild (true), withChild (1) },
        { "a number and its text", withChild (7), withChild ("7") },
        { "a positive and a negative zero", withChild (0.0), withChild (-0.0) },
        { "properties in another order", element ("N", { { "a", 1 }, { "b", 2 } }), element ("N", { { "b", 2 }, { "a", 1 } }) },
        { "another type", element ("N", {}), element ("M", {}) },
        { "a child more", withChild (1), [&]
          { auto t = withChild (1); t.appendChild (element ("X", {}), nullptr); return t; }() },
        { "the same binary data", element ("B", { { "blob", juce::var (binary) } }), element ("B", { { "blob", juce::var (binary) } }) },
        { "other binary data", element ("B", { { "blob", juce::var (binary) } }), element ("B", { { "blob", juce::var (juce::MemoryBlock ("xy", 2)) } }) },
        { "an invalid tree", juce::ValueTree(), element ("N", {}) },
        { "two invalid trees", juce::ValueTree(), juce::ValueTree() },
    };

    for (const auto& c : cases)
    {
        juce::MemoryBlock first, second;
        ombrix::writeHostStateBlob (c.a, first);
        ombrix::writeHostStateBlob (c.b, second);
        EXPECT_EQ (ombrix::writesSameHostStateBlob (c.a, c.b), first == second) << c.what;
        // Asks again with the trees swapped, because a walk led by the first tree alone could miss
        // a child that only the second one has.
        EXPECT_EQ (ombrix::writesSameHostStateBlob (c.b, c.a), first == second) << c.what;
    }
}

// Gives the fixture test a suite name of its own, since GoogleTest does not allow TEST and TEST_F
// to share one.
class HostStateBlobOfAProcessor : public ProcessorFixture
{
};

TEST_F (HostStateBlobOfAProcessor, AWholeStateGivesJucesBytes)
{
    setParameter ("FILTER1_CUTOFF", 1234.5f);
    setParameter ("OSC1_UNISON_VOICES", 5.0f);
    // The quotes in this JSON have to be escaped inside an XML attribute.
    processor->parameters.state.setProperty ("AMP_MSEG_JSON", R"({"points":[{"t":0,"l":0},{"t":0.5,"l":1}]})", nullptr);

    juce::MemoryBlock state;
    processor->getStateInformation (state);
    const auto xml = ombrix::readHostStateXml (state.getData(), state.getSize());
    ASSERT_NE (xml, nullptr);
    // Values read from XML attributes come back as text, so this tree holds strings where the
    // processor's own may hold numbers. Both must still print the same bytes.
    const auto tree = juce::ValueTree::fromXml (*xml);
    // Stops the test from passing on a nearly empty state.
    ASSERT_GT (tree.getNumChildren(), 1000) << "every parameter is in it";

    expectSameBytes (tree, "the processor's state");
    EXPECT_TRUE (state == throughJuce (tree)) << "the processor writes its state the same way";
}
