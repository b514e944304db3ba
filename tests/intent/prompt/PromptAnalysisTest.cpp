// The prompt analysis: what it copies from the parse, the display labels at
// their thresholds, the redaction of addresses and long numbers, and the
// prompt hash keyed by the installation's salt.
#include <gtest/gtest.h>

#include "intent/prompt/PromptAnalysis.h"
#include "platform/JsonWriter.h"

using namespace ombrix::intent;

namespace
{
// The key is the bytes of the text without its terminating zero.
juce::MemoryBlock salt (const char* text)
{
    return juce::MemoryBlock (text, std::strlen (text));
}
} // namespace

TEST (PromptAnalysis, TheEmptyPromptYieldsTheSafeDefaultIntent)
{
    IntentConstraints eco;
    // Zero differs from the default of 1, so the check at the end proves that the constraint was
    // copied from the argument.
    eco.maxCpu = 0;
    const auto intent = analysePrompt ("", eco, salt ("installation"));

    EXPECT_EQ (intent.version, "1.0.0");
    EXPECT_EQ (intent.soundType, SoundType::Texture);
    EXPECT_EQ (intent.polyphony, Polyphony::Mono);
    EXPECT_EQ (intent.descriptors, juce::StringArray ({ "safe default" }));
    EXPECT_EQ (intent.redactedPrompt, "");
    EXPECT_EQ (intent.promptHash, hashPromptText ("", salt ("installation"))) << "the keyed hash of zero bytes";
    EXPECT_EQ (intent.descriptorLabels, juce::StringArray ({ "Tone", "Shape" }));
    EXPECT_EQ (intent.constraints.maxCpu, 0);

    // The parser's values move by name into the intent's order.
    EXPECT_EQ (intent.targets.movement, 0.0f);
    EXPECT_EQ (intent.targets.width, 0.5f);
    EXPECT_EQ (intent.targets.aggression, 0.0f);
    EXPECT_EQ (intent.targets.wetness, 0.2f);
}

TEST (PromptAnalysis, LabelsNeedTheirThresholdsExceeded)
{
    // "evolving" gives a movement of 0.38, under the limit of 0.45; "very" multiplies it by 1.6 to
    // 0.608, which brings up Motion. "Motion" takes the place of "Shape", while Drive, Width and
    // Space are added after them, as the last row shows.
    const std::vector<std::pair<const char*, juce::StringArray>> prompts {
        { "evolving", { "Tone", "Shape" } },                // movement 0.38
        { "very evolving", { "Tone", "Motion", "Width" } }, // movement 0.608, width 0.596
        { "aggressive", { "Tone", "Shape" } },              // aggression 0.34
        { "very aggressive wide wet", { "Tone", "Shape", "Drive", "Width", "Space" } },
    };

    // The empty salt leaves the hash empty, which has no bearing on the labels.
    for (const auto& [prompt, labels] : prompts)
        EXPECT_EQ (analysePrompt (prompt, {}, {}).descriptorLabels, labels) << prompt;

    // Exactly at a threshold a label stays off.
    const auto labelsFor = [] (float movement, float aggression, float width, float wetness)
    {
        // Filling the targets directly goes round the parser, whose word values would hardly land
        // exactly on a limit.
        IntentTargets targets;
        targets.movement = movement;
        targets.aggression = aggression;
        targets.width = width;
        targets.wetness = wetness;
        return descriptorLabelsFor (targets);
    };

    EXPECT_EQ (labelsFor (0.45f, 0.35f, 0.58f, 0.4f), juce::StringArray ({ "Tone", "Shape" }));
    EXPECT_EQ (labelsFor (0.4501f, 0.3501f, 0.5801f, 0.4001f), juce::StringArray ({ "Tone", "Motion", "Drive", "Width", "Space" }));
}

TEST (PromptAnalysis, RedactionReplacesAddressesAndLongNumbersAndKeepsTheSeparators)
{
    // Three digits pass and four are replaced, even when letters stand between them. An address
    // takes its whole token with it, path included, and is recognised in capitals too. Two tabs
    // become two spaces, so separators are not merged inside the text, but the ends are trimmed.
    const std::vector<std::pair<juce::String, juce::String>> cases {
        { "pad from 2024", "pad from [redacted]" },
        { "pad 123", "pad 123" },
        { "a1b2c3d4 pad", "[redacted] pad" }, // four digits anywhere in the token
        { "mail me@example.org now", "mail [redacted] now" },
        { "see www.example.org", "see [redacted]" },
        { "HTTPS://EXAMPLE.ORG/x pad", "[redacted] pad" },
        { "WWW.example.org", "[redacted]" },
        { "dark\t\tpad", "dark  pad" }, // each separator becomes one space
        { "  padded  ", "padded" },
    };

    for (const auto& [text, redacted] : cases)
        EXPECT_EQ (redactPromptText (text), redacted) << text;

    // The limit has to hold both for the function itself and for the prompt stored in the intent.
    const auto longPrompt = juce::String::repeatedString ("a", 3000);
    EXPECT_EQ (redactPromptText (longPrompt).length(), kMaxRedactedPromptCharacters);
    EXPECT_EQ (analysePrompt (longPrompt, {}, {}).redactedPrompt.length(), kMaxRedactedPromptCharacters);
}

TEST (PromptAnalysis, ThePromptHashIsKeyedByTheInstallationSalt)
{
    // RFC 4231, test case 2.
    EXPECT_EQ (hashPromptText ("what do ya want for nothing?", salt ("Jefe")),
               "sha256:5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");

    // A key longer than a block is hashed first (RFC 4231, test case 6).
    juce::MemoryBlock longKey (131);
    // A MemoryBlock made from a size alone has undefined contents, so it must be filled before it
    // is used as a key. Its 131 bytes exceed the 64-byte block of SHA-256.
    longKey.fillWith (0xaa);
    EXPECT_EQ (hashPromptText ("Test Using Larger Than Block-Size Key - Hash Key First", longKey),
               "sha256:60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");

    // An empty salt gives an empty text and not a plain digest of the prompt.
    EXPECT_TRUE (hashPromptText ("dark pad", {}).isEmpty()) << "no salt, no hash";
    EXPECT_NE (hashPromptText ("dark pad", salt ("one")), hashPromptText ("dark pad", salt ("two")));

    // The two leading spaces change the hash, while the targets and the descriptors stay equal.
    const auto plain = analysePrompt ("dark pad", {}, salt ("one"));
    const auto spaced = analysePrompt ("  dark pad", {}, salt ("one"));
    EXPECT_NE (plain.promptHash, spaced.promptHash) << "the hash covers the prompt as given";
    // Comparing the JSON text covers the whole set of targets in one check.
    EXPECT_EQ (OMBRIX::Platform::toSingleLineJson (promptIntentToJson (plain)["targets"]), OMBRIX::Platform::toSingleLineJson (promptIntentToJson (spaced)["targets"]));
    EXPECT_EQ (plain.descriptors, spaced.descriptors);
}

TEST (PromptAnalysis, AnIntentReadsBackFromItsJsonAndMissingMembersKeepTheirDefaults)
{
    // The prompt fills several parts at once, among them descriptors, a polyphony and a removal,
    // and the { 2 } sets maxCpu away from its default of 1.
    const auto intent = analysePrompt ("very bright chord bass without reverb", { 2 }, salt ("x"));
    // The intent goes through a var and not through text, so the floats can be compared for exact
    // equality.
    const auto back = promptIntentFromJson (promptIntentToJson (intent));

    EXPECT_EQ (back.soundType, intent.soundType);
    EXPECT_EQ (back.polyphony, intent.polyphony);
    EXPECT_EQ (back.targets.brightness, intent.targets.brightness);
    EXPECT_EQ (back.targets.formant, intent.targets.formant);
    EXPECT_EQ (back.descriptors, intent.descriptors);
    EXPECT_EQ (back.canonicalIntents, intent.canonicalIntents);
    EXPECT_EQ (back.descriptorLabels, intent.descriptorLabels);
    EXPECT_EQ (back.constraints.maxCpu, 2);
    EXPECT_EQ (back.promptHash, intent.promptHash);

    juce::var partial;
    // Each wrong member fails in its own way: a name that does not exist, a number for a name, a
    // text for a number, and a number among texts. The valid "metallic" beside the bad "width"
    // shows that one bad member does not spoil its neighbours.
    ASSERT_TRUE (juce::JSON::parse (R"({"soundType": "growl", "polyphony": 2, "targets": {"width": "wide", "metallic": 0.75}, "descriptors": ["dark", 3]})", partial));
    const auto read = promptIntentFromJson (partial);
    // Supplies the default to compare with, so the test need not repeat its number.
    const PromptIntent fresh;
    EXPECT_EQ (read.soundType, SoundType::Texture) << "an unknown name";
    EXPECT_EQ (read.polyphony, Polyphony::Mono) << "a number where a name belongs";
    EXPECT_EQ (read.targets.width, fresh.targets.width);
    EXPECT_EQ (read.targets.metallic, 0.75f);
    // The 3 is skipped and not turned into the text "3".
    EXPECT_EQ (read.descriptors, juce::StringArray ({ "dark" }));
    // The constraints object is missing altogether, and maxCpu keeps its default.
    EXPECT_EQ (read.constraints.maxCpu, 1);
}
