// The normal form of prompt text, case folding that ignores the process
// locale, and the guards on text from outside: the length cap and the
// decoding of invalid UTF-8.
#include <gtest/gtest.h>

#include "intent/prompt/PromptText.h"

using namespace ombrix::intent;

namespace
{
juce::String utf8 (const char* bytes)
{
    return juce::String::fromUTF8 (bytes);
}
} // namespace

TEST (PromptText, PromptsNormaliseToWordsOfAsciiBetweenSingleSpaces)
{
    const std::vector<std::pair<juce::String, const char*>> cases {
        { "", "  " },
        { "!!! ...", "  " },
        { "  Dark,  PAD  ", " dark pad " },
        { utf8 ("\xc3\x9c"
                "ber-Bass, wide!!"),
          " ber bass wide " }, // the U with diaeresis is a separator
        { "808 sub\tbass\n", " 808 sub bass " },
        { utf8 ("caf\xc3\xa9 noir"), " caf noir " },
    };

    for (const auto& [prompt, expected] : cases)
        EXPECT_EQ (normalisePromptText (prompt), juce::String (expected)) << prompt;
}

TEST (PromptText, CaseFoldsByTheUtf8RulesWhateverTheProcessLocale)
{
    // Under a Turkish locale the C library lowers "I" to a dotless i, which would make "BRIGHT" unreadable; the
    // dotted capital I and the Kelvin sign fold to plain letters.
    EXPECT_EQ (normalisePromptText ("BRIGHT"), " bright ");
    EXPECT_EQ (normalisePromptText (utf8 ("\xc4\xb0")), " i ");
    EXPECT_EQ (normalisePromptText (utf8 ("\xe2\x84\xaa")), " k ");
    EXPECT_EQ (lowerCasePromptText ("MIXED Case"), "mixed case");
    EXPECT_TRUE (equalsIgnoringPromptCase ("HITECH", "hitech"));
    EXPECT_FALSE (equalsIgnoringPromptCase ("hitech", "hitec"));
    EXPECT_EQ (trimPromptText (utf8 ("\xe3\x80\x80 pad\t\n")), "pad") << "the ideographic space is white space too";
}

TEST (PromptText, BytesFromOutsideDecodeWithEveryInvalidSequenceReplaced)
{
    const juce::String replacement = juce::String::charToString (0xfffd);
    const std::vector<std::pair<std::string, juce::String>> cases {
        { "dark pad", "dark pad" },
        { std::string ("\xc3\xa9t\xc3\xa9", 5), utf8 ("\xc3\xa9t\xc3\xa9") },
        { std::string ("a\x80"
                       "b",
                       3),
          "a" + replacement + "b" },                                                                    // a lone continuation byte
        { std::string ("\xc0\xaf", 2), replacement + replacement },                                     // an overlong slash
        { std::string ("\xed\xa0\x80", 3), replacement + replacement + replacement },                   // a surrogate
        { std::string ("\xf4\x90\x80\x80", 4), replacement + replacement + replacement + replacement }, // above U+10FFFF
        { std::string ("x\xe2\x84", 3), "x" + replacement },                                            // cut short at the end
        { std::string ("a\0b", 3), "a" + replacement + "b" },
        { std::string ("\xf0\x9f\x8e\xb9", 4), utf8 ("\xf0\x9f\x8e\xb9") },
    };

    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ (promptTextFromUtf8 (bytes.data(), bytes.size()), expected);

    const std::string longText (5000, 'a');
    EXPECT_EQ (promptTextFromUtf8 (longText.data(), longText.size()).length(), kMaxPromptCharacters);
    EXPECT_EQ (capPromptText (juce::String::repeatedString (utf8 ("\xc3\xa9"), 3000)).length(), kMaxPromptCharacters);
}
