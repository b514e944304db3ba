// The prompt lexicons checked by their counts, their forms and their
// derived tables, not row by row: the sizes, every phrase already in
// normal form, the tag columns, the ranges the descriptor deltas span, the
// synonym order and the fuzzy vocabulary.
#include <gtest/gtest.h>

#include "intent/prompt/PromptLexicons.h"
#include "intent/prompt/PromptText.h"

#include <map>
#include <set>

using namespace ombrix::intent;

namespace
{
bool isNormalPhrase (const char* phrase)
{
    return phrase != nullptr && *phrase != 0 && normalisePromptText (phrase) == " " + juce::String (phrase) + " ";
}

int countTagged (const char* DescriptorLexiconEntry::*column)
{
    int count = 0;

    for (const auto& entry : descriptorLexicon())
        if (entry.*column != nullptr)
            ++count;

    return count;
}
} // namespace

TEST (PromptLexicons, TheTablesHaveTheirSizesAndEveryPhraseIsInNormalForm)
{
    EXPECT_EQ (soundTypeLexicon().size(), 157u);
    EXPECT_EQ (extraSoundTypeLexicon().size(), 25u);
    EXPECT_EQ (descriptorLexicon().size(), 431u);
    EXPECT_EQ (phraseSynonyms().size(), 384u);
    EXPECT_EQ (genreSoundTypeBias().size(), 31u);
    EXPECT_EQ (instrumentWords().size(), 35);
    EXPECT_EQ (negationPrefixes().size(), 13);
    EXPECT_EQ (intensityModifiers().size(), 27u);
    EXPECT_EQ (effectWords().size(), 18);

    // Per sound type, as the table groups them.
    std::map<SoundType, int> perType;
    for (const auto& entry : soundTypeLexicon())
    {
        EXPECT_TRUE (isNormalPhrase (entry.phrase)) << entry.phrase;
        EXPECT_GT (entry.weight, 0.0f) << entry.phrase;
        ++perType[entry.soundType];
    }
    const std::map<SoundType, int> expectedPerType { { SoundType::Bass, 18 }, { SoundType::Lead, 26 }, { SoundType::Pad, 23 }, { SoundType::Pluck, 23 }, { SoundType::Keys, 20 }, { SoundType::Arp, 10 }, { SoundType::Drone, 7 }, { SoundType::Fx, 9 }, { SoundType::Riser, 8 }, { SoundType::Texture, 8 }, { SoundType::Stab, 5 } };
    EXPECT_EQ (perType, expectedPerType);

    std::set<std::string> phrases;
    for (const auto& entry : descriptorLexicon())
    {
        EXPECT_TRUE (isNormalPhrase (entry.phrase)) << entry.phrase;
        EXPECT_TRUE (phrases.insert (entry.phrase).second) << "listed twice: " << entry.phrase;
        ASSERT_NE (entry.tag, nullptr);
    }

    for (const auto& pair : phraseSynonyms())
        EXPECT_TRUE (isNormalPhrase (pair.phrase) && isNormalPhrase (pair.canonical)) << pair.phrase;

    for (const auto& entry : extraSoundTypeLexicon())
        EXPECT_TRUE (isNormalPhrase (entry.phrase)) << entry.phrase;
}

TEST (PromptLexicons, DescriptorTagsAreThePhraseExceptFortyAndTheColumnsHaveTheirCounts)
{
    int exceptions = 0;
    for (const auto& entry : descriptorLexicon())
        if (juce::String (entry.tag) != juce::String (entry.phrase).replaceCharacter (' ', '_'))
            ++exceptions;

    EXPECT_EQ (exceptions, 40);
    EXPECT_EQ (countTagged (&DescriptorLexiconEntry::genreTag), 103);
    EXPECT_EQ (countTagged (&DescriptorLexiconEntry::fxTag), 61);
    EXPECT_EQ (countTagged (&DescriptorLexiconEntry::performanceTag), 172);

    // A few rows of each column, as the tables give them.
    std::map<std::string, const DescriptorLexiconEntry*> byPhrase;
    for (const auto& entry : descriptorLexicon())
        byPhrase[entry.phrase] = &entry;

    EXPECT_STREQ (byPhrase["sub"]->tag, "clean_sub");
    EXPECT_STREQ (byPhrase["slow movement"]->tag, "slow movement");
    EXPECT_STREQ (byPhrase["glitch hop"]->tag, "glitch_hop");
    EXPECT_STREQ (byPhrase["glitch hop"]->genreTag, "glitch_hop");
    EXPECT_STREQ (byPhrase["hovering"]->genreTag, "ambient");
    EXPECT_STREQ (byPhrase["hovering"]->fxTag, "reverb");
    EXPECT_STREQ (byPhrase["hovering"]->performanceTag, "sustained");
    EXPECT_STREQ (byPhrase["intimate"]->fxTag, "dry");
    EXPECT_STREQ (byPhrase["intimate"]->performanceTag, "close");
    EXPECT_EQ (byPhrase["dark"]->genreTag, nullptr);
}

TEST (PromptLexicons, DescriptorDeltasSpanTheirRangesAndTheArchetypesShareTheirFamilyMoves)
{
    // Lowest and highest delta of each descriptor over the whole table, in the deltas' order.
    const std::array<std::pair<float, float>, kNumPromptDescriptors> spans { {
        { -0.3f, 0.32f },
        { -0.28f, 0.38f },
        { -0.1f, 0.25f },
        { -0.14f, 0.18f },
        { -0.2f, 0.34f },
        { -0.24f, 0.28f },
        { -0.35f, 0.35f },
        { -0.22f, 0.3f },
        { -0.1f, 0.34f },
        { -0.28f, 0.3f },
        { 0.0f, 0.38f },
        { -0.1f, 0.42f },
        { 0.0f, 0.48f },
        { -0.08f, 0.45f },
    } };

    for (size_t d = 0; d < spans.size(); ++d)
    {
        auto low = 1.0f, high = -1.0f;
        for (const auto& entry : descriptorLexicon())
        {
            low = std::min (low, entry.deltas[d]);
            high = std::max (high, entry.deltas[d]);
        }
        EXPECT_FLOAT_EQ (low, spans[d].first) << "descriptor " << d;
        EXPECT_FLOAT_EQ (high, spans[d].second) << "descriptor " << d;
    }

    const auto& lexicon = descriptorLexicon();
    for (size_t i = 0; i < 12; ++i) // sub .. industrial bass
        EXPECT_FLOAT_EQ (lexicon[i].deltas[(size_t) PromptDescriptor::bassEnergy], 0.25f) << lexicon[i].phrase;

    for (size_t i = 32; i < 38; ++i) // psy pluck .. sitar pluck
    {
        EXPECT_FLOAT_EQ (lexicon[i].deltas[(size_t) PromptDescriptor::pluckiness], 0.2f) << lexicon[i].phrase;
        EXPECT_LE (lexicon[i].deltas[(size_t) PromptDescriptor::sustain], -0.08f) << lexicon[i].phrase;
        EXPECT_GE (lexicon[i].deltas[(size_t) PromptDescriptor::sustain], -0.14f) << lexicon[i].phrase;
    }
    EXPECT_STREQ (lexicon[11].phrase, "industrial bass");
    EXPECT_STREQ (lexicon[37].phrase, "sitar pluck");
}

TEST (PromptLexicons, SynonymsApplyLongestFirstAndTheFuzzyVocabularyKeepsItsRepeats)
{
    const auto& sorted = sortedPhraseSynonyms();
    ASSERT_EQ (sorted.size(), 384u);
    EXPECT_STREQ (sorted[0].phrase, "electric guitar clean");
    EXPECT_STREQ (sorted[1].phrase, "guitar lead distorted");

    juce::StringArray lastNine;
    for (size_t i = sorted.size() - 9; i < sorted.size(); ++i)
        lastNine.add (sorted[i].phrase);
    EXPECT_EQ (lastNine, juce::StringArray ({ "fat", "big", "icy", "dmt", "sax", "zap", "hit", "aah", "sad" }));

    for (size_t i = 1; i < sorted.size(); ++i)
        ASSERT_GE (std::strlen (sorted[i - 1].phrase), std::strlen (sorted[i].phrase));

    const auto& vocabulary = fuzzyVocabulary();
    EXPECT_EQ (vocabulary.size(), 421);
    EXPECT_TRUE (vocabulary.contains ("sub"));
    EXPECT_TRUE (vocabulary.contains ("808"));

    std::map<juce::String, int> occurrences;
    for (const auto& word : vocabulary)
    {
        EXPECT_FALSE (word.containsChar (' ')) << word;
        EXPECT_GE (word.length(), 3) << word;
        ++occurrences[word];
    }

    int repeated = 0;
    for (const auto& [word, count] : occurrences)
        repeated += count > 1 ? 1 : 0;

    EXPECT_EQ (repeated, 51);
    for (const auto* word : { "delay", "reverb", "chorus", "space", "piano", "organ", "guitar", "violin" })
        EXPECT_GT (occurrences[word], 1) << word;
}
