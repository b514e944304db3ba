/*
    The fixed vocabularies through which the prompt parser and the mode-cue
    detector read a prompt: which phrases name a sound type, which move which
    of the fourteen sound descriptors, which are rewritten to a canonical
    wording, which genre tags imply a sound type, which words are instruments,
    which negate, which intensify, and which words a misspelt word may be
    corrected to.

    Every phrase is lower-case ASCII letters, digits and single spaces, so it
    compares directly with a text normalisePromptText made. The tables are
    constant data of the program, in an order that is part of their meaning;
    the two derived tables (the synonym list sorted for rewriting and the
    fuzzy vocabulary) are built once, on first use, under C++'s thread-safe
    initialisation of function statics, and live until the program ends.

    Read-only after construction; any thread.
*/
#pragma once

#include "intent/prompt/IntentEnumerations.h"

#include <array>
#include <vector>

namespace ombrix::intent
{
/** A phrase that adds its weight to a sound type's score when the prompt holds it. */
struct SoundTypeLexiconEntry
{
    SoundType soundType;
    const char* phrase;
    float weight;
};

/** The fourteen sound descriptors in the order of a descriptor entry's deltas (not the order a PromptIntent
    stores its targets in: values always move by name). */
enum class PromptDescriptor : int
{
    brightness,
    movement,
    bassEnergy,
    noisiness,
    aggression,
    warmth,
    width,
    wetness,
    pluckiness,
    sustain,
    analog,
    digital,
    metallic,
    formant
};

constexpr int kNumPromptDescriptors = 14;

/** A phrase that moves descriptors and adds tags when the prompt holds it. */
struct DescriptorLexiconEntry
{
    const char* phrase;
    const char* tag;                                 ///< added to the descriptors; always present
    const char* genreTag;                            ///< added to the genre context; null when the entry has none
    const char* fxTag;                               ///< added to the FX descriptors; null when none
    const char* performanceTag;                      ///< added to the performance descriptors; null when none
    std::array<float, kNumPromptDescriptors> deltas; ///< by PromptDescriptor, scaled by the phrase's intensity
};

/** A phrase and the canonical phrase it is rewritten to. */
struct PhraseSynonym
{
    const char* phrase;
    const char* canonical;
};

/** A genre's descriptor tag and the sound type a prompt of that genre alone defaults to. */
struct GenreSoundTypeBias
{
    const char* tag;
    SoundType soundType;
};

/** A word that scales the descriptor phrase standing directly after it. */
struct IntensityModifier
{
    const char* modifier;
    float multiplier;
};

/** The 157 sound-type phrases, grouped by sound type. */
const std::vector<SoundTypeLexiconEntry>& soundTypeLexicon();

/** The 25 further sound-type phrases, scored after soundTypeLexicon. */
const std::vector<SoundTypeLexiconEntry>& extraSoundTypeLexicon();

/** The 431 descriptor phrases, in the order they are applied (each application clamps). */
const std::vector<DescriptorLexiconEntry>& descriptorLexicon();

/** The 384 synonym pairs in their stored order. */
const std::vector<PhraseSynonym>& phraseSynonyms();

/** phraseSynonyms by the length of the phrase, longest first, stored order kept among equal lengths: the order
    in which they are applied. */
const std::vector<PhraseSynonym>& sortedPhraseSynonyms();

/** The 31 genre tags consulted, in order, when no sound-type phrase occurs. */
const std::vector<GenreSoundTypeBias>& genreSoundTypeBias();

/** The 35 instrument words of the mode-cue detector. */
const juce::StringArray& instrumentWords();

/** The 13 negating prefixes, each with its trailing space ("no ", "turn off "). */
const juce::StringArray& negationPrefixes();

/** The 27 intensity modifiers in the order they are tested; the first that stands before a phrase decides. */
const std::vector<IntensityModifier>& intensityModifiers();

/** The 18 effect words that the fuzzy vocabulary always holds. */
const juce::StringArray& effectWords();

/** The 421 words a misspelt word may be corrected to, repeats kept: the single-word phrases of at least 3
    characters of the two sound-type tables and the descriptor table, in table order, then the effect words. */
const juce::StringArray& fuzzyVocabulary();
} // namespace ombrix::intent
