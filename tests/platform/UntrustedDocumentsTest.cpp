// Outside documents that JUCE's trusting parsers would expand or recurse
// through without end are refused before parsing, saying why; ordinary ones
// parse as JUCE parses them.
#include <gtest/gtest.h>

#include "platform/UntrustedDocuments.h"

#include <cmath>

using OMBRIX::Platform::kMaxUntrustedNesting;
using OMBRIX::Platform::parseUntrustedJson;
using OMBRIX::Platform::parseUntrustedXml;

namespace
{
// Each start tag carries "/>" inside a quoted value, so a depth count that ignores quotes would
// take the element for self-closing and never see the nesting. Depth 2 gives two such start tags
// followed by two end tags.
juce::String nestedXml (int depth)
{
    return juce::String::repeatedString ("<a x=\"/>\">", depth) + juce::String::repeatedString ("</a>", depth);
}

// Depth 3 gives "[[[]]]", which is well-formed at any depth of one or more, so a refusal can only
// come from the nesting limit.
juce::String nestedJson (int depth)
{
    return juce::String::repeatedString ("[", depth) + juce::String::repeatedString ("]", depth);
}
} // namespace

TEST (UntrustedDocuments, XmlWithADocumentTypeOrEntitiesIsRefused)
{
    // Each text is paired with the exact reason expected. The first holds both a document type and
    // entities and is reported for the document type, which comes first; the second shows that the
    // keyword is matched in lower case too.
    const struct
    {
        const char* text;
        const char* why;
    } refused[] = {
        { "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;\">]><PARAMS_V2 a=\"&lol2;\"/>",
          "it declares a document type." },
        { "<!doctype PARAMS_V2><PARAMS_V2/>", "it declares a document type." },
        { "<PARAMS_V2><!ENTITY x \"y\"></PARAMS_V2>", "it declares an entity." },
        { "<PARAMS_V2><!ATTLIST x y CDATA #IMPLIED></PARAMS_V2>", "it holds a markup declaration." },
        { "<PARAMS_V2><!-- never closed", "it is not well-formed XML." },
        { "<PARAMS_V2><P></PARAMS_V2>", "it is not well-formed XML." },
    };

    for (const auto& c : refused)
    {
        juce::String why;
        // The reason is an optional output, so each text is parsed once without it and once with
        // it; the refusal must be the same.
        EXPECT_EQ (parseUntrustedXml (c.text), nullptr) << c.text;
        EXPECT_EQ (parseUntrustedXml (c.text, &why), nullptr) << c.text;
        EXPECT_EQ (why, c.why) << c.text;
    }
}

TEST (UntrustedDocuments, XmlNestingIsBounded)
{
    // The limit itself is still allowed, and one level more is refused. The message below spells
    // the limit out as 256, so the constant and that text have to stay in step.
    EXPECT_NE (parseUntrustedXml (nestedXml (kMaxUntrustedNesting)), nullptr);
    juce::String why;
    EXPECT_EQ (parseUntrustedXml (nestedXml (kMaxUntrustedNesting + 1), &why), nullptr);
    EXPECT_EQ (why, "it nests deeper than 256 levels.");

    // Comments, CDATA, self-closing elements and quoted '>' do not count as nesting.
    const auto plain = parseUntrustedXml ("<?xml version=\"1.0\"?><R><!-- <x> --><P id=\"a>b\"/><![CDATA[<y>]]><P id='c'/></R>");
    ASSERT_NE (plain, nullptr);
    ASSERT_NE (plain->getChildByName ("P"), nullptr);
    // The lookup returns the first P, whose value must come through whole, with the '>' neither
    // ending the tag nor getting lost.
    EXPECT_EQ (plain->getChildByName ("P")->getStringAttribute ("id"), "a>b");
}

TEST (UntrustedDocuments, JsonNestingIsBoundedAndBracketsInStringsDoNotCount)
{
    juce::var result;
    EXPECT_TRUE (parseUntrustedJson (nestedJson (kMaxUntrustedNesting), result).wasOk());
    EXPECT_TRUE (parseUntrustedJson (nestedJson (kMaxUntrustedNesting + 1), result).failed());
    // The variable still held the array from the successful parse above, so a void value shows
    // that a failed parse clears the old result.
    EXPECT_TRUE (result.isVoid());

    // A thousand brackets would break the limit if those inside strings counted. The value of "b"
    // is single-quoted and holds an escaped quote followed by a brace: if the escape were missed,
    // the string would end early and the brace would count as an opening one.
    const auto brackets = "{\"a\": \"" + juce::String::repeatedString ("[", 1000) + "\", \"b\": '\\'{'}";
    ASSERT_TRUE (parseUntrustedJson (brackets, result).wasOk());
    EXPECT_EQ (result.getProperty ("b", {}).toString(), "'{");

    EXPECT_TRUE (parseUntrustedJson ("{\"a\": ", result).failed());
}

TEST (UntrustedDocuments, JsonNumbersThatAreNotFiniteReadAsNull)
{
    juce::var result;
    // 1e999 is beyond the range of a double and would become infinity. The document is still
    // accepted, and only the values that overflow are replaced, inside lists as well.
    ASSERT_TRUE (parseUntrustedJson ("{\"rating\": 1e999, \"list\": [-1e999, 2.5], \"ok\": 3}", result).wasOk());
    // The fallback of 0 tells the cases apart: a missing property would return 0, so void means
    // the property is there and holds null.
    EXPECT_TRUE (result.getProperty ("rating", 0).isVoid());
    EXPECT_TRUE (result["list"][0].isVoid());
    EXPECT_EQ ((double) result["list"][1], 2.5);
    EXPECT_EQ ((int) result.getProperty ("ok", 0), 3);

    // JUCE itself already refuses the words.
    EXPECT_TRUE (parseUntrustedJson ("{\"rating\": nan}", result).failed());
    EXPECT_TRUE (parseUntrustedJson ("{\"rating\": inf}", result).failed());
}
