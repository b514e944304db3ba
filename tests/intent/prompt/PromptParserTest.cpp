// The prompt parser on the worked prompts: sound-type scoring and its ties,
// negations and the suppressions they set, intensity words, the dry and
// close cues, the riser and chord rules, the genre fallback, and the steps
// before them (fuzzy correction, synonym rewriting, the phrase tests).
#include <gtest/gtest.h>

#include "intent/prompt/PromptParser.h"

#include <functional>

using namespace ombrix::intent;

namespace
{
using Strings = juce::StringArray;

// Pairs a prompt with its own checks, since each case cares about different fields of the reading;
// fields a case leaves out are not pinned down by it.
struct ParseCase
{
    const char* prompt;
    std::function<void (const ParsedPrompt&)> expect;
};

// Compares with a freshly constructed ParsedPrompt, so the defaults are not repeated here and may
// change without breaking the check. Equality is exact because a blank prompt must not move a
// value at all.
void expectUntouchedValues (const ParsedPrompt& p)
{
    const ParsedPrompt fresh;
    for (int d = 0; d < kNumPromptDescriptors; ++d)
        EXPECT_EQ (p.value ((PromptDescriptor) d), fresh.value ((PromptDescriptor) d)) << "descriptor " << d;
}
} // namespace

TEST (PromptParser, TheWorkedPromptsReadAsTheyShould)
{
    // List checks compare whole StringArrays, so the order of the entries counts as well as their
    // content. In the case that mentions bright twice, the phrase moves brightness once: 0.5 + 0.4
    // x 0.32 = 0.628, where two moves would give 0.756.
    const std::vector<ParseCase> cases {
        { "   ", [] (const ParsedPrompt& p)
          {
              EXPECT_EQ (p.soundType, SoundType::Texture);
              // Mono is particular to the blank prompt. Punctuation alone also leaves no words,
              // yet the next case reads as Poly and is tagged "generated" instead of "safe
              // default".
              EXPECT_EQ (p.polyphony, Polyphony::Mono);
              EXPECT_EQ (p.descriptors, Strings ({ "safe default" }));
              EXPECT_TRUE (p.fxDescriptors.isEmpty() && p.canonicalIntents.isEmpty() && p.fallbackNotes.isEmpty());
              expectUntouchedValues (p);
          } },
        { "!!!", [] (const ParsedPrompt& p)
          {
              EXPECT_EQ (p.soundType, SoundType::Texture);
              EXPECT_EQ (p.polyphony, Polyphony::Poly) << "texture is a polyphonic type";
              EXPECT_EQ (p.descriptors, Strings ({ "generated" }));
          } },
        { "dark pad", [] (const ParsedPrompt& p)
          {
              EXPECT_EQ (p.soundType, SoundType::Pad); // pad 1.0 and dark pad 1.15
              EXPECT_EQ (p.polyphony, Polyphony::Poly);
              EXPECT_EQ (p.descriptors, Strings ({ "dark_drone_pad", "dark" }));
              // Two phrases match here: dark takes 0.3 from the starting 0.5, and dark pad
              // accounts for the other 0.11.
              EXPECT_NEAR (p.brightness, 0.09f, 1.0e-6f);
          } },
        { "bass pad", [] (const ParsedPrompt& p)
          {
              EXPECT_EQ (p.soundType, SoundType::Bass) << "a tie at 1.0: bass comes first";
              EXPECT_EQ (p.polyphony, Polyphony::Mono);
          } },
        { "no reverb", [] (const ParsedPrompt& p)
          {
              EXPECT_EQ (p.canonicalIntents, Strings ({ "suppress.reverb" }));
              // The negated phrase leaves no "reverb" tag of its own, and wetness falls instead of
              // gaining the 0.2 that reverb normally adds.
              EXPECT_EQ (p.fxDescriptors, Strings ({ "no-reverb", "no-space" }));
              EXPECT_EQ (p.descriptors, Strings ({ "dry" }));
              EXPECT_FLOAT_EQ (p.wetness, 0.1f);
              EXPECT_EQ (p.soundType, SoundType::Texture);
          } },
        { "turn off fx", [] (const ParsedPrompt& p)
          {
              EXPECT_EQ (p.canonicalIntents, Strings ({ "suppress.delay", "suppress.reverb", "suppress.chorus", "suppress.phaser", "suppress.fx" }));
              EXPECT_EQ (p.fxDescriptors, Strings ({ "no-delay", "no-reverb", "no-space", "no-chorus", "no-phaser" }));
              EXPECT_EQ (p.descriptors, Strings ({ "dry delay-limited", "dry", "chorus-suppressed", "phaser-suppressed", "fx-suppressed" }));
              EXPECT_FLOAT_EQ (p.width, 0.42f);
              EXPECT_FLOAT_EQ (p.wetness, 0.1f);
              // The negation removes the effects but not the score of the word, which is still
              // present once "turn off fx" has become "remove fx".
              EXPECT_EQ (p.soundType, SoundType::Fx) << "the word fx scores 1.0 for fx";
          } },
        { "not too bright and a bit bright", [] (const ParsedPrompt& p)
          { EXPECT_NEAR (p.brightness, 0.5f + 0.4f * 0.32f, 1.0e-6f); } },
        { "very bright", [] (const ParsedPrompt& p)
          { EXPECT_EQ (p.brightness, 1.0f) << "0.5 + 1.6 x 0.32, clamped"; } },
        { "not bright", [] (const ParsedPrompt& p)
          {
              // A multiplier of 0 cancels the 0.32 move and the tag too, so the descriptors fall
              // back to "generated" as if no phrase had matched.
              EXPECT_EQ (p.brightness, 0.5f);
              EXPECT_EQ (p.descriptors, Strings ({ "generated" }));
          } },
        { "intimate", [] (const ParsedPrompt& p)
          {
              // This cue suppresses effects without any negating word. Unlike "no reverb", it
              // lists suppress.reverb here but adds no "no-reverb" tag to the effect list below.
              EXPECT_EQ (p.canonicalIntents, Strings ({ "suppress.delay", "suppress.reverb", "suppress.space", "suppress.wet" }));
              EXPECT_EQ (p.descriptors, Strings ({ "intimate", "dry upfront", "dry close" }));
              EXPECT_EQ (p.fxDescriptors, Strings ({ "dry", "no-delay", "no-space" }));
              EXPECT_EQ (p.performanceDescriptors, Strings ({ "close" }));
              EXPECT_FLOAT_EQ (p.wetness, 0.08f);
          } },
        { "chord texture", [] (const ParsedPrompt& p)
          {
              EXPECT_EQ (p.soundType, SoundType::Keys) << "texture 1.0 beats keys 0.65, then the chord rule";
              EXPECT_EQ (p.polyphony, Polyphony::Chordal);
              EXPECT_EQ (p.fallbackNotes, Strings ({ "Chord request routed to Keys recipe class for this APVTS-only prototype." }));
          } },
        { "chord bass", [] (const ParsedPrompt& p)
          {
              // Bass at 1.0 beats the 0.65 that chord gives to keys. Here the chord rule keeps the
              // type, where it turned texture into keys, and changes only the polyphony from the
              // usual Mono of a bass.
              EXPECT_EQ (p.soundType, SoundType::Bass);
              EXPECT_EQ (p.polyphony, Polyphony::Chordal) << "chordal is among the performance descriptors";
          } },
        { "riser", [] (const ParsedPrompt& p)
          {
              // The reading keeps Riser as its type; the routing through the FX class shows up
              // only in the note.
              EXPECT_EQ (p.soundType, SoundType::Riser);
              EXPECT_EQ (p.fallbackNotes, Strings ({ "Riser is routed through the safe FX recipe class in Phase 2C." }));
              EXPECT_FLOAT_EQ (p.movement, 0.72f);
              EXPECT_FLOAT_EQ (p.wetness, 0.32f);
          } },
        { "fat fat", [] (const ParsedPrompt& p)
          { EXPECT_EQ (p.descriptors, Strings ({ "thick" })) << "read as thick fat"; } },
        { "future garage", [] (const ParsedPrompt& p)
          {
              // Texture is also what a prompt without any clue gets, so the note is what proves
              // that the genre table was consulted.
              EXPECT_EQ (p.soundType, SoundType::Texture);
              EXPECT_EQ (p.fallbackNotes, Strings ({ "Genre-only prompt: SoundType defaulted from genre bias (D4)." }));
          } },
        { "trap", [] (const ParsedPrompt& p)
          {
              // The genre table gives trap a bass, which differs from the plain Texture fallback.
              EXPECT_EQ (p.soundType, SoundType::Bass);
              EXPECT_EQ (p.genreContext, Strings ({ "trap" }));
              EXPECT_EQ (p.fallbackNotes.size(), 1);
          } },
        // "effects" stays itself (it is one edit from "effect"), so the negation is read and the effects go.
        { "no effects", [] (const ParsedPrompt& p)
          {
              EXPECT_EQ (p.canonicalIntents, Strings ({ "suppress.delay", "suppress.reverb", "suppress.chorus", "suppress.phaser", "suppress.fx" }));
              EXPECT_TRUE (p.descriptors.contains ("fx-suppressed"));
              // "turn off fx" yields Fx, but "effects" is no sound phrase. Corrected to "effect"
              // it would score 0.85 for fx and change this type.
              EXPECT_EQ (p.soundType, SoundType::Texture);
          } },
        { "turn off effects", [] (const ParsedPrompt& p)
          { EXPECT_TRUE (p.canonicalIntents.contains ("suppress.fx")); } },
        { "without ensemble", [] (const ParsedPrompt& p)
          {
              EXPECT_EQ (p.canonicalIntents, Strings ({ "suppress.chorus", "suppress.ensemble" }));
              EXPECT_FLOAT_EQ (p.width, 0.42f);
          } },
        { "no arp, mono lead", [] (const ParsedPrompt& p)
          {
              EXPECT_TRUE (p.canonicalIntents.contains ("remove.arp"));
              // The negation reaches arp alone: mono, later in the same prompt, still adds its
              // tag, ahead of the one for the removal.
              EXPECT_EQ (p.performanceDescriptors, Strings ({ "mono", "remove-arp" }));
              EXPECT_EQ (p.polyphony, Polyphony::Mono);
          } },
    };

    for (const auto& c : cases)
    {
        // The checks run inside lambdas, so without this trace a failure would not name the prompt
        // it belongs to.
        SCOPED_TRACE (c.prompt);
        c.expect (parsePromptText (c.prompt));
    }
}

TEST (PromptParser, MisspeltWordsAreCorrectedOnlyToOneClosestWord)
{
    // Texts are in normalised form, with a space on both ends. Correction can lose meaning:
    // "brighter" is a cue for varying the current sound and "bright" is not, which is why the mode
    // cues are read without it.
    const std::vector<std::pair<std::string, std::string>> cases {
        { " brighter ", " bright " },
        { " leads ", " lead " },
        { " analogue ", " analog " },
        { " metalic ", " metallic " },
        { " agressive ", " aggressive " },
        { " dark ", " dark " },                       // four letters or fewer: never
        { " without effects ", " without effects " }, // negations and the effect nouns stay
        { " xqzvw ", " xqzvw " },                     // nothing within one edit
        { " delay ", " delay " },                     // a vocabulary word itself
    };

    for (const auto& [text, corrected] : cases)
        EXPECT_EQ (correctFuzzyTokens (text), corrected) << text;

    // Two substitutions (k to s, e to i) and an added g make 3, exactly at the limit and so still
    // a true distance.
    EXPECT_EQ (boundedEditDistance ("kitten", "sitting", 3), 3);
    // The result 3 only means "more than 2" here; a caller has to compare it with the limit before
    // using it as a distance.
    EXPECT_EQ (boundedEditDistance ("kitten", "sitting", 2), 3) << "limit + 1 once it must exceed the limit";
    EXPECT_EQ (boundedEditDistance ("pad", "padded", 2), 3) << "lengths too far apart";
    EXPECT_EQ (boundedEditDistance ("", "", 1), 0);
}

TEST (PromptParser, SynonymsRewriteWholeWordsLongestFirst)
{
    EXPECT_EQ (applyPhraseSynonyms (" neuro "), " neuro bass ");
    // "talking bass" becomes "neuro bass", then the later pair neuro -> neuro bass matches inside
    // that result and adds a second bass. With the shorter pair first, only one bass would remain.
    EXPECT_EQ (applyPhraseSynonyms (" talking bass "), " neuro bass bass ") << "rewritten, then the shorter pair again";
    // The neighbours share a single space. Once the first match has used it, the second "fat" has
    // no space before it and stays.
    EXPECT_EQ (applyPhraseSynonyms (" fat fat "), " thick fat ");
    // The result begins with "remove", itself one of the negating prefixes, so the negation
    // survives the rewriting.
    EXPECT_EQ (applyPhraseSynonyms (" turn off fx "), " remove fx ");
    EXPECT_EQ (applyPhraseSynonyms (" fatter "), " thick ");
    EXPECT_EQ (applyPhraseSynonyms (" fathom "), " fathom ") << "whole words only";
}

TEST (PromptParser, PhraseNegationAndIntensityTestsReadWholeWords)
{
    EXPECT_TRUE (containsPhrase (" dark pad ", "Pad"));
    EXPECT_FALSE (containsPhrase (" dark pad ", "pa"));
    // A phrase without a single word in it must count as absent, not as found everywhere.
    EXPECT_FALSE (containsPhrase (" dark pad ", " ! "));

    EXPECT_TRUE (isPhraseNegated (" turn off delay ", "delay"));
    EXPECT_TRUE (isPhraseNegated (" please strip reverb now ", "reverb"));
    // Only a negation in front of the phrase counts.
    EXPECT_FALSE (isPhraseNegated (" delay no ", "delay"));

    // " not too bright " also contains "too bright", so 0.4 has to be tried before 1.3. " abright
    // " shows that 1.0 means no modifier was found, not that the phrase is present.
    const std::vector<std::pair<std::string, float>> cases {
        { " without bright ", 0.0f }, { " so bright ", 1.6f }, { " not too bright ", 0.4f }, { " too bright ", 1.3f }, { " a touch bright ", 0.4f }, { " bright ", 1.0f }, { " abright ", 1.0f }, { " very dark and not bright ", 0.0f }, // the first modifier in testing order decides
    };

    for (const auto& [text, multiplier] : cases)
        EXPECT_FLOAT_EQ (intensityMultiplier (text, "bright"), multiplier) << text;
}
