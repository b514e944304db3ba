/*
    The prompt parser: the free text of a Zovodev prompt turned into a
    structured reading, one sound type, a polyphony, values on fourteen sound
    descriptors and six text lists (descriptor tags, genre context,
    performance and FX descriptors, fallback notes and canonical intents
    such as "suppress.reverb").

    It is rule-based and local. The prompt is normalised (PromptText.h),
    misspelt words are corrected against the fuzzy vocabulary, synonyms are
    rewritten to canonical phrases, and then whole-word phrases of the
    lexicons (PromptLexicons.h) are matched, honouring negations ("no
    reverb", "turn off delay") and intensity words ("very bright", "a bit
    darker"). Phrases are found through an index of the text's words
    (PromptWords.h) and a misspelt word is corrected once however often it
    repeats, so a parse is linear in the prompt's length, with no
    backtracking; the prompt is capped at kMaxPromptCharacters before it is
    read.

    The working texts are ASCII (words of a-z and 0-9 between single spaces,
    one space at each end), held as std::string. Pure functions of their
    arguments and the constant lexicons; any thread.
*/
#pragma once

#include "intent/prompt/PromptLexicons.h"

#include <string>
#include <string_view>

namespace ombrix::intent
{
/** What the parser read from one prompt. Every value stays within 0..1. */
struct ParsedPrompt
{
    SoundType soundType = SoundType::Texture;
    Polyphony polyphony = Polyphony::Mono;

    float brightness = 0.5f;
    float movement = 0.0f;
    float bassEnergy = 0.0f;
    float noisiness = 0.0f;
    float aggression = 0.0f;
    float warmth = 0.5f;
    float width = 0.5f;
    float wetness = 0.2f;
    float pluckiness = 0.0f;
    float sustain = 0.5f;
    float analog = 0.0f;
    float digital = 0.0f;
    float metallic = 0.0f;
    float formant = 0.0f;

    juce::StringArray descriptors;
    juce::StringArray genreContext;
    juce::StringArray performanceDescriptors;
    juce::StringArray fxDescriptors;
    juce::StringArray fallbackNotes;
    juce::StringArray canonicalIntents;

    /** The value of a descriptor by its lexicon name. */
    float& value (PromptDescriptor descriptor) noexcept;
    float value (PromptDescriptor descriptor) const noexcept;
};

/** Parses a prompt (of which only the first kMaxPromptCharacters characters are read). */
ParsedPrompt parsePromptText (const juce::String& prompt);

/** True when the working text holds the phrase (normalised and trimmed) as whole words; false for an empty
    phrase. */
bool containsPhrase (const std::string& text, const std::string& phrase);

/** True when one of the negating prefixes stands directly before the word in the working text. */
bool isPhraseNegated (const std::string& text, const std::string& word);

/** The multiplier of the first intensity modifier, in testing order, that stands directly before the phrase in
    the working text: 0 for "no", 1.6 for "very", 0.4 for "not too" and "a bit", 1.3 for "more"; 1 for none. */
float intensityMultiplier (const std::string& text, const std::string& phrase);

/** The Levenshtein distance of the texts, or limit + 1 as soon as it must exceed the limit. */
int boundedEditDistance (std::string_view a, std::string_view b, int limit);

/** The normalised text with each word of 5 or more characters that is not in the fuzzy vocabulary replaced by
    the one vocabulary word closest to it (distance 1 below 8 characters, else 2), when exactly one is closest.
    Negating words and the effect nouns the suppressions read ("without", "effects") are never corrected. */
std::string correctFuzzyTokens (const std::string& normalised);

/** The text with every whole-word phrase of the sorted synonym list rewritten to its canonical phrase, each pair
    applied to the result of the ones before. */
std::string applyPhraseSynonyms (const std::string& text);

/** Adds the entry's deltas, scaled by the multiplier, to the values (each clamped to 0..1) and its tags to the
    lists. */
void applyDescriptorEntry (ParsedPrompt& parsed, const DescriptorLexiconEntry& entry, float multiplier);
} // namespace ombrix::intent
