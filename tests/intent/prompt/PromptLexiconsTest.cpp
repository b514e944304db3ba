// The prompt lexicons checked by their counts, their forms and their
// derived tables (the sizes, every phrase already in normal form, the ranges
// the descriptor deltas span, the synonym order and the fuzzy vocabulary),
// and row by row against what each row says it does, written out apart in
// PromptWordRows.h: every descriptor phrase's tags and the effect, genre and
// performance it names, the moves of the telling rows, every sound phrase's
// type and weight, every synonym, genre default and intensity multiplier.
#include <gtest/gtest.h>

#include "intent/prompt/PromptLexicons.h"
#include "intent/prompt/PromptText.h"
#include "intent/prompt/PromptWordRows.h"

#include <map>
#include <set>
#include <tuple>
#include <vector>

using namespace ombrix::intent;

namespace
{
// Normalising puts one space on either side, so "sub" is in normal form when the result is " sub
// ". A phrase that normalising would alter in any other way fails. Null and empty phrases are
// turned away before the text is read.
bool isNormalPhrase (const char* phrase)
{
    return phrase != nullptr && *phrase != 0 && normalisePromptText (phrase) == " " + juce::String (phrase) + " ";
}

// Takes the column as a pointer to member, so one loop serves the genre, effect and performance
// tags. A null pointer in the column means that the row has no such tag.
int countTagged (const char* DescriptorLexiconEntry::*column)
{
    int count = 0;

    for (const auto& entry : descriptorLexicon())
        if (entry.*column != nullptr)
            ++count;

    return count;
}

/** The items of a list the rows write as "a, b, c" (over several lines). */
juce::StringArray listed (const char* text)
{
    // Line breaks become spaces first, so an item may be followed by a new line. The tokeniser
    // gets no quote characters, which leaves quotes in the items; the negation prefixes rely on
    // that. Trimming and dropping empties makes a trailing comma harmless.
    juce::StringArray items;
    items.addTokens (juce::String (text).replaceCharacter ('\n', ' '), ",", {});
    items.trim();
    items.removeEmptyStrings();
    return items;
}

/** The groups of "name: a, b; other: c" or "a -> b; c -> d", each name or left side with what follows it. */
std::vector<std::pair<juce::String, juce::String>> grouped (const char* text, const char* separator)
{
    // The text is cut at the semicolons and each group at the first separator, so "sub ->
    // clean_sub" gives the pair (sub, clean_sub). A blank group, such as the one after a final
    // semicolon, is left out.
    juce::StringArray groups;
    groups.addTokens (juce::String (text).replaceCharacter ('\n', ' '), ";", {});
    std::vector<std::pair<juce::String, juce::String>> pairs;
    for (const auto& g : groups)
        if (g.trim().isNotEmpty())
            pairs.emplace_back (g.upToFirstOccurrenceOf (separator, false, false).trim(), g.fromFirstOccurrenceOf (separator, false, false).trim());
    return pairs;
}

/** The cells of each line of a " | " table. */
std::vector<juce::StringArray> rowsOf (const char* text)
{
    // Empty cells are kept, unlike in listed, because callers address the cells by position. An
    // empty line yields no cells and is skipped.
    std::vector<juce::StringArray> rows;
    for (const auto& line : juce::StringArray::fromLines (text))
    {
        juce::StringArray cells;
        cells.addTokens (line, "|", {});
        cells.trim();
        if (! cells.isEmpty())
            rows.push_back (cells);
    }
    return rows;
}

/** phrase -> the tag its column gives it, from "tag: phrase, phrase; ..."; a phrase listed twice fails. */
std::map<juce::String, juce::String> columnByPhrase (const char* text)
{
    // emplace reports false when the phrase is already there, and the first tag is kept. EXPECT is
    // used because the ASSERT macros return without a value and cannot stand in a function that
    // returns a map.
    std::map<juce::String, juce::String> byPhrase;
    for (const auto& [tag, phrases] : grouped (text, ":"))
        for (const auto& phrase : listed (phrases.toRawUTF8()))
            EXPECT_TRUE (byPhrase.emplace (phrase, tag).second) << phrase << " is listed under two tags";
    return byPhrase;
}

// Writes a missing tag as the same "(none)" that expectedIn uses for a phrase its column does not
// list, so that absence on both sides compares equal and no String is built from a null pointer.
juce::String orNone (const char* text)
{
    return text != nullptr ? juce::String (text) : juce::String ("(none)");
}
} // namespace

TEST (PromptLexicons, TheTablesHaveTheirSizesAndEveryPhraseIsInNormalForm)
{
    // The plain sizes come first: a row added or lost shows up here before the comparisons by row.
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
        // A type seen for the first time starts at zero through operator[].
        ++perType[entry.soundType];
    }
    // The eleven counts add up to the 157 rows checked above. Comparing the whole maps also fails
    // for a type that has rows but no expected count.
    const std::map<SoundType, int> expectedPerType { { SoundType::Bass, 18 }, { SoundType::Lead, 26 }, { SoundType::Pad, 23 }, { SoundType::Pluck, 23 }, { SoundType::Keys, 20 }, { SoundType::Arp, 10 }, { SoundType::Drone, 7 }, { SoundType::Fx, 9 }, { SoundType::Riser, 8 }, { SoundType::Texture, 8 }, { SoundType::Stab, 5 } };
    EXPECT_EQ (perType, expectedPerType);

    // The set holds std::string so that phrases are compared by their text; with plain pointers
    // two equal phrases could pass as different.
    std::set<std::string> phrases;
    for (const auto& entry : descriptorLexicon())
    {
        EXPECT_TRUE (isNormalPhrase (entry.phrase)) << entry.phrase;
        EXPECT_TRUE (phrases.insert (entry.phrase).second) << "listed twice: " << entry.phrase;
        // The main tag is required in each row, unlike the genre, effect and performance tags,
        // which may be null.
        ASSERT_NE (entry.tag, nullptr);
    }

    // Both sides are checked, as the canonical phrase is itself text that stands in for prompt
    // words.
    for (const auto& pair : phraseSynonyms())
        EXPECT_TRUE (isNormalPhrase (pair.phrase) && isNormalPhrase (pair.canonical)) << pair.phrase;

    for (const auto& entry : extraSoundTypeLexicon())
        EXPECT_TRUE (isNormalPhrase (entry.phrase)) << entry.phrase;
}

TEST (PromptLexicons, DescriptorTagsAreThePhraseExceptFortyAndTheColumnsHaveTheirCounts)
{
    // The usual tag is the phrase with underscores for spaces: "glitch hop" gives glitch_hop and
    // is no exception. "sub" with clean_sub is one, and so is "slow movement", whose tag keeps its
    // space.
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
    // The phrases are unique, as the test before checks, so no row overwrites another here.
    for (const auto& entry : descriptorLexicon())
        byPhrase[entry.phrase] = &entry;

    // The first three rows show the tag forms: a tag of its own, one that keeps the space and one
    // with the underscore. "hovering" fills the three optional columns, while "dark" has no genre
    // and must hold a null pointer, not an empty text.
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

    // The index d is the position in each row's deltas, so the spans above have to stay in that
    // order. A low of 0 means that no row lowers that descriptor.
    for (size_t d = 0; d < spans.size(); ++d)
    {
        // The start values lie outside the spans expected above, so the first row replaces both of
        // them.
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
    // These families are found by position, so the order of the table is part of what is tested.
    // The first twelve rows share one bass move.
    for (size_t i = 0; i < 12; ++i) // sub .. industrial bass
        EXPECT_FLOAT_EQ (lexicon[i].deltas[(size_t) PromptDescriptor::bassEnergy], 0.25f) << lexicon[i].phrase;

    // The six plucks share their pluckiness exactly, while the sustain may differ from row to row
    // between -0.14 and -0.08.
    for (size_t i = 32; i < 38; ++i) // psy pluck .. sitar pluck
    {
        EXPECT_FLOAT_EQ (lexicon[i].deltas[(size_t) PromptDescriptor::pluckiness], 0.2f) << lexicon[i].phrase;
        EXPECT_LE (lexicon[i].deltas[(size_t) PromptDescriptor::sustain], -0.08f) << lexicon[i].phrase;
        EXPECT_GE (lexicon[i].deltas[(size_t) PromptDescriptor::sustain], -0.14f) << lexicon[i].phrase;
    }
    // Names the last row of both ranges. A row inserted further up would shift the positions, and
    // these checks then point to the shift and not to a wrong delta.
    EXPECT_STREQ (lexicon[11].phrase, "industrial bass");
    EXPECT_STREQ (lexicon[37].phrase, "sitar pluck");
}

TEST (PromptLexicons, SynonymsApplyLongestFirstAndTheFuzzyVocabularyKeepsItsRepeats)
{
    const auto& sorted = sortedPhraseSynonyms();
    // Stops the test on a wrong size, because the positions below are counted from the end with
    // unsigned numbers.
    ASSERT_EQ (sorted.size(), 384u);
    // Both phrases are 21 characters long, so the order among equals is fixed here as well.
    EXPECT_STREQ (sorted[0].phrase, "electric guitar clean");
    EXPECT_STREQ (sorted[1].phrase, "guitar lead distorted");

    // These are three letters long, the shortest in the table, and their order is again one among
    // equals.
    juce::StringArray lastNine;
    for (size_t i = sorted.size() - 9; i < sorted.size(); ++i)
        lastNine.add (sorted[i].phrase);
    EXPECT_EQ (lastNine, juce::StringArray ({ "fat", "big", "icy", "dmt", "sax", "zap", "hit", "aah", "sad" }));

    // Neighbours may be equal in length but must not grow. Were a shorter phrase applied first, it
    // could rewrite part of a longer phrase that contains it, and the longer one would no longer
    // be found.
    for (size_t i = 1; i < sorted.size(); ++i)
        ASSERT_GE (std::strlen (sorted[i - 1].phrase), std::strlen (sorted[i].phrase));

    const auto& vocabulary = fuzzyVocabulary();
    // The size counts repeats, so it is larger than the number of different words.
    EXPECT_EQ (vocabulary.size(), 421);
    EXPECT_TRUE (vocabulary.contains ("sub"));
    EXPECT_TRUE (vocabulary.contains ("808"));

    // Counts how often a word is listed. The loop also shows that entries are single words of
    // three characters or more; "808" qualifies, since digits are allowed.
    std::map<juce::String, int> occurrences;
    for (const auto& word : vocabulary)
    {
        EXPECT_FALSE (word.containsChar (' ')) << word;
        EXPECT_GE (word.length(), 3) << word;
        ++occurrences[word];
    }

    // Adds one for a word that is repeated, however often: a word listed three times still counts
    // once, so 51 is a number of words and not of surplus entries.
    int repeated = 0;
    for (const auto& [word, count] : occurrences)
        repeated += count > 1 ? 1 : 0;

    EXPECT_EQ (repeated, 51);
    // Names some of the repeated words, so that removing duplicates from the vocabulary fails with
    // a readable message and not just with a changed count.
    for (const auto* word : { "delay", "reverb", "chorus", "space", "piano", "organ", "guitar", "violin" })
        EXPECT_GT (occurrences[word], 1) << word;
}

TEST (PromptLexicons, EveryDescriptorPhraseAddsTheTagsAndMovesItsRowsName)
{
    using namespace OMBRIX::Testing::PromptWordRows;
    // The list is written in the order of the table, since the loop below pairs the two by index.
    const auto phrases = listed (kDescriptorPhrases);
    const auto& lexicon = descriptorLexicon();
    // The sizes must agree before the loop, which reads phrases at the index of a lexicon row.
    ASSERT_EQ (phrases.size(), (int) lexicon.size());

    // Holds the tags that cannot be derived from their phrase; a phrase missing here gets the
    // derived one.
    std::map<juce::String, juce::String> tagOf;
    for (const auto& [phrase, tag] : grouped (kDescriptorTagExceptions, "->"))
        tagOf[phrase] = tag;
    // Building a column also fails when a phrase stands under two tags, so the lookups below have
    // one answer per phrase.
    const auto genreOf = columnByPhrase (kGenreTagColumn);
    const auto fxOf = columnByPhrase (kFxTagColumn);
    const auto performanceOf = columnByPhrase (kPerformanceTagColumn);
    // Uses find, so that asking for an unlisted phrase does not add it to the column.
    const auto expectedIn = [] (const std::map<juce::String, juce::String>& column, const juce::String& phrase)
    {
        const auto found = column.find (phrase);
        return found != column.end() ? found->second : juce::String ("(none)");
    };

    // The checks run in both directions: here a row must carry what the columns say, and the loop
    // after it makes sure that the columns name no phrase the table lacks.
    for (size_t i = 0; i < lexicon.size(); ++i)
    {
        const auto& entry = lexicon[i];
        const juce::String phrase (entry.phrase);
        EXPECT_EQ (phrase, phrases[(int) i]) << "row " << i;
        // For example "sub" is found among the exceptions and expects clean_sub, while "glitch
        // hop" is not and expects glitch_hop.
        const auto tag = tagOf.count (phrase) != 0 ? tagOf[phrase] : phrase.replaceCharacter (' ', '_');
        EXPECT_EQ (juce::String (entry.tag), tag) << phrase;
        EXPECT_EQ (orNone (entry.genreTag), expectedIn (genreOf, phrase)) << phrase << ": its genre";
        EXPECT_EQ (orNone (entry.fxTag), expectedIn (fxOf, phrase)) << phrase << ": the effect it asks for";
        EXPECT_EQ (orNone (entry.performanceTag), expectedIn (performanceOf, phrase)) << phrase << ": its performance";
    }
    // Every phrase a column names is in the table (a misspelt one would leave its row without its tag).
    for (const auto* column : { &genreOf, &fxOf, &performanceOf })
        for (const auto& [phrase, tag] : *column)
            EXPECT_TRUE (phrases.contains (phrase)) << phrase << " (" << tag << ") is no descriptor phrase";

    std::map<juce::String, const DescriptorLexiconEntry*> byPhrase;
    for (const auto& entry : lexicon)
        byPhrase[entry.phrase] = &entry;
    // A line holds the phrase and then one number per descriptor, in the order of the deltas.
    for (const auto& row : rowsOf (kTellingDeltas))
    {
        // A line with a cell too few or too many would compare numbers with the wrong descriptor,
        // so the test stops there.
        ASSERT_EQ (row.size(), 1 + kNumPromptDescriptors) << row.joinIntoString (" | ");
        // operator[] gives a null pointer for a phrase that is not in the table, and the ASSERT
        // after it stops before the pointer is used.
        const auto* entry = byPhrase[row[0]];
        ASSERT_NE (entry, nullptr) << row[0];
        // Cell 0 is the phrase, so descriptor d stands in cell d + 1.
        for (int d = 0; d < kNumPromptDescriptors; ++d)
            EXPECT_FLOAT_EQ (entry->deltas[(size_t) d], row[d + 1].getFloatValue()) << row[0] << ", descriptor " << d;
    }
}

TEST (PromptLexicons, EverySoundPhraseScoresItsOwnSoundTypeByItsOwnWeight)
{
    using namespace OMBRIX::Testing::PromptWordRows;
    std::vector<std::tuple<juce::String, juce::String, float>> expected;
    // A line is a sound type followed by its phrases, each with a weight as its last word. Phrases
    // may contain spaces, so the item is cut at its last one: "a b 1.5" gives the phrase "a b" and
    // the weight 1.5. The expanded list has to follow the table's order, as the rows are compared
    // by index.
    for (const auto& row : rowsOf (kSoundTypePhrases))
        for (const auto& item : listed (row[1].toRawUTF8()))
            expected.emplace_back (item.upToLastOccurrenceOf (" ", false, false), row[0], item.fromLastOccurrenceOf (" ", false, false).getFloatValue());
    const auto& table = soundTypeLexicon();
    ASSERT_EQ (expected.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& [phrase, type, weight] = expected[i];
        EXPECT_EQ (juce::String (table[i].phrase), phrase) << "row " << i;
        // The type is compared through its text, so the rows must use the names soundTypeName
        // returns, such as "bass" or "fx".
        EXPECT_EQ (soundTypeName (table[i].soundType), type) << phrase;
        EXPECT_FLOAT_EQ (table[i].weight, weight) << phrase;
    }

    // This table has one phrase to a line, as phrase, type and weight, so its cells need no
    // further splitting.
    const auto extraRows = rowsOf (kExtraSoundTypePhrases);
    const auto& extra = extraSoundTypeLexicon();
    ASSERT_EQ (extraRows.size(), extra.size());
    for (size_t i = 0; i < extra.size(); ++i)
    {
        EXPECT_EQ (juce::String (extra[i].phrase), extraRows[i][0]) << "row " << i;
        EXPECT_EQ (soundTypeName (extra[i].soundType), extraRows[i][1]) << extraRows[i][0];
        EXPECT_FLOAT_EQ (extra[i].weight, extraRows[i][2].getFloatValue()) << extraRows[i][0];
    }

    // The genre rows hold a tag and the sound type it leans to, with no weight to compare.
    const auto biasRows = rowsOf (kGenreSoundTypeBias);
    const auto& bias = genreSoundTypeBias();
    ASSERT_EQ (biasRows.size(), bias.size());
    for (size_t i = 0; i < bias.size(); ++i)
    {
        EXPECT_EQ (juce::String (bias[i].tag), biasRows[i][0]) << "row " << i;
        EXPECT_EQ (soundTypeName (bias[i].soundType), biasRows[i][1]) << biasRows[i][0];
    }
}

TEST (PromptLexicons, EverySynonymModifierAndWordListHoldsWhatItsRowSays)
{
    using namespace OMBRIX::Testing::PromptWordRows;
    const auto pairs = grouped (kPhraseSynonyms, "->");
    const auto& synonyms = phraseSynonyms();
    // With unequal sizes the indexed reads below would run past the shorter list, so the test ends
    // here instead.
    ASSERT_EQ (pairs.size(), synonyms.size());
    for (size_t i = 0; i < synonyms.size(); ++i)
    {
        EXPECT_EQ (juce::String (synonyms[i].phrase), pairs[i].first) << "pair " << i;
        EXPECT_EQ (juce::String (synonyms[i].canonical), pairs[i].second) << synonyms[i].phrase;
    }

    // The rows are grouped the other way round: the multiplier comes first, then the words that
    // share it. The row "none of these" stands for a prompt without such a word and must not
    // become a modifier itself.
    std::map<juce::String, float> multiplierOf;
    for (const auto& row : rowsOf (kIntensityModifiers))
        if (row[1] != "none of these")
            for (const auto& word : listed (row[1].toRawUTF8()))
                multiplierOf[word] = row[0].getFloatValue();
    // A word in the rows that the table lacks changes the size, and a modifier without a row is
    // caught in the loop.
    ASSERT_EQ (multiplierOf.size(), intensityModifiers().size());
    for (const auto& modifier : intensityModifiers())
    {
        // Asks with count first, because operator[] would add a missing word with a multiplier of
        // 0 and hide the real cause of the failure.
        ASSERT_EQ (multiplierOf.count (modifier.modifier), 1u) << modifier.modifier;
        EXPECT_FLOAT_EQ (modifier.multiplier, multiplierOf[modifier.modifier]) << modifier.modifier;
    }

    // Lists compare item by item, so a changed order fails as well as a changed word.
    EXPECT_EQ (instrumentWords(), listed (kInstrumentWords));
    EXPECT_EQ (effectWords(), listed (kEffectWords));
    juce::StringArray prefixes;
    // The prefixes are written in quotes, which keeps spaces at their ends from being trimmed by
    // listed; the quotes come off here, after the split. The loop variable is a copy, so the list
    // itself stays as it was.
    for (auto quoted : listed (kNegationPrefixes))
        prefixes.add (quoted.unquoted());
    EXPECT_EQ (negationPrefixes(), prefixes);
}
