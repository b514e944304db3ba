/*
 * Turns prompt text into a ParsedPrompt in stages that each feed the next: normalise, correct
 * spelling, rewrite synonyms, match phrases, then settle the result. Two texts stay in use to the
 * end, the corrected one and the canonical one made from it, because a rewrite can remove a phrase
 * that a lexicon knows. Matched descriptor entries add to the values first, suppressions then cap
 * them, and only after that is the sound type chosen, since its fallback reads the capped values.
 * The lexicons are split into words once and shared read-only by all calls.
 */
#include "intent/prompt/PromptParser.h"

#include "intent/prompt/PromptText.h"
#include "intent/prompt/PromptWords.h"

#include <algorithm>
#include <unordered_set>

namespace ombrix::intent
{
namespace
{
using Words = std::vector<std::string_view>;

// The letters and digits a word holds, one bit each. One edit brings in at most one character the other word
// lacks, so two words within k edits differ by at most k characters each way: a test that spares the distance
// table for most of the vocabulary.
uint64_t characterSetOf (std::string_view word)
{
    // Letters take bits 0 to 25 and digits 26 to 35, and anything else shares bit 36. Repeats set
    // the same bit again, so "bass" gives three bits.
    uint64_t set = 0;

    for (const auto c : word)
        set |= uint64_t (1) << (c >= 'a' && c <= 'z' ? c - 'a' : c >= '0' && c <= '9' ? 26 + c - '0'
                                                                                      : 36);

    return set;
}

// Stops after count steps, whatever the size of the set. With binary 1011 and a count of 2 it
// clears two bits, leaves 1000 and answers false.
bool hasAtMostBits (uint64_t set, int count)
{
    for (; count > 0 && set != 0; --count)
        set &= set - 1; // clears the lowest bit

    return set == 0;
}

// The lexicons as word lists, made once; the views point into the tables' own texts.
struct SearchTables
{
    // Several of these lists run parallel to a lexicon: entry i here is the split phrase of entry
    // i there. They must be filled in the lexicon's order with nothing skipped, because the parser
    // uses one index for both.
    std::vector<Words> soundTypeWords;
    std::vector<Words> extraSoundTypeWords;
    std::vector<Words> descriptorWords;
    std::vector<std::pair<Words, Words>> synonymWords; ///< sorted, as applied
    std::vector<Words> modifierWords;                  ///< in testing order
    std::vector<std::string> negationTexts;            ///< "no", "turn off", ...
    std::vector<Words> negationWords;
    std::vector<std::string> vocabulary;
    std::vector<uint64_t> vocabularyCharacters; ///< characterSetOf each vocabulary word
    std::unordered_set<std::string> vocabularyWords;
    std::unordered_set<std::string> uncorrectedWords;
};

// Built on the first call. The language runs the initialiser of a static local once, even when
// several threads arrive together, and the tables then live to the end of the program, so views
// into them can be kept in working lists.
const SearchTables& searchTables()
{
    static const auto tables = []
    {
        SearchTables t;

        for (const auto& entry : soundTypeLexicon())
            t.soundTypeWords.push_back (splitPromptWords (entry.phrase));

        for (const auto& entry : extraSoundTypeLexicon())
            t.extraSoundTypeWords.push_back (splitPromptWords (entry.phrase));

        for (const auto& entry : descriptorLexicon())
            t.descriptorWords.push_back (splitPromptWords (entry.phrase));

        for (const auto& pair : sortedPhraseSynonyms())
            t.synonymWords.emplace_back (splitPromptWords (pair.phrase), splitPromptWords (pair.canonical));

        for (const auto& modifier : intensityModifiers())
            t.modifierWords.push_back (splitPromptWords (modifier.modifier));

        for (const auto& prefix : negationPrefixes())
            t.negationTexts.push_back (prefix.trim().toStdString());

        // A separate loop, run once negationTexts is complete: the views point into its strings,
        // and a later push_back could move those strings and leave the views dangling. Returning
        // the struct keeps them valid, since moving a vector hands over its buffer.
        for (const auto& prefix : t.negationTexts)
            t.negationWords.push_back (splitPromptWords (prefix));

        for (const auto& word : fuzzyVocabulary())
            t.vocabulary.push_back (word.toStdString());

        // The set answers whether a word is known as it stands, while the vector keeps the index
        // that vocabularyCharacters shares.
        t.vocabularyWords.insert (t.vocabulary.begin(), t.vocabulary.end());

        for (const auto& word : t.vocabulary)
            t.vocabularyCharacters.push_back (characterSetOf (word));

        // The negating words and the effect nouns the suppressions test: correcting one would change what the
        // prompt asks to remove ("effects" is one edit from the sound-type word "effect", so "no effects" would
        // otherwise keep its effects).
        t.uncorrectedWords = { "no", "without", "less", "not", "too", "remove", "turn", "off", "disable",
                               "delete", "take", "out", "kill", "cut", "strip", "delay", "echo", "reverb",
                               "space", "chorus", "ensemble", "phaser", "arp", "wet", "effects", "fx" };
        return t;
    }();
    return tables;
}

// Tests each prefix with the word appended as one phrase, so the two must be neighbours: "turn off
// delay" negates "delay", but "turn off the delay" does not through the prefix "turn off".
bool negatedIn (const PromptWordIndex& text, std::string_view word)
{
    for (const auto& prefix : searchTables().negationWords)
    {
        auto phrase = prefix;
        phrase.push_back (word);

        if (text.holds (phrase))
            return true;
    }

    return false;
}

// The multiplier of the first modifier, in testing order, before any occurrence of the phrase.
float intensityIn (const PromptWordIndex& text, const Words& phrase)
{
    // The modifiers form the outer loop, so their table order outranks the position in the text.
    // When a phrase occurs twice with different modifiers, the one listed earlier applies, even if
    // it stands at the later occurrence.
    const auto occurrences = text.occurrences (phrase);
    const auto& modifiers = intensityModifiers();
    const auto& modifierWords = searchTables().modifierWords;

    for (size_t m = 0; m < modifierWords.size(); ++m)
        for (const auto at : occurrences)
            if (text.precededBy (at, modifierWords[m]))
                return modifiers[m].multiplier;

    return 1.0f;
}

// The words of a phrase as the tests read it: normalised, so "Pad!" is the word "pad".
std::string normalisedPhrase (const std::string& phrase)
{
    return normalisePromptAscii (juce::String (phrase));
}

// The working text of a list of words: single spaces between them and one at each end.
std::string joinWords (const Words& words)
{
    // The later stages expect a space at both ends. An empty list gives two spaces, the same outer
    // pair with no word between them.
    std::string text (1, ' ');

    for (const auto& word : words)
    {
        text += word;
        text += ' ';
    }

    return words.empty() ? std::string ("  ") : text;
}

// Adds a text to a list: trimmed, ignored when empty or already there (exact comparison).
void addTo (juce::StringArray& list, const juce::String& text)
{
    const auto trimmed = text.trim();

    if (trimmed.isNotEmpty() && ! list.contains (trimmed))
        list.add (trimmed);
}

// Takes the optional tags of the lexicon entries, where null means that the entry has no such tag.
// The check comes before a juce::String is made from the pointer.
void addTo (juce::StringArray& list, const char* text)
{
    if (text != nullptr)
        addTo (list, juce::String (text));
}

bool holdsIgnoringCase (const juce::StringArray& list, const char* text)
{
    for (const auto& entry : list)
        if (equalsIgnoringPromptCase (entry, text))
            return true;

    return false;
}

// The one vocabulary word closest to the token, or empty when none is within the limit or two are as close.
std::string closestVocabularyWord (const std::string& token, const SearchTables& tables)
{
    // The limit grows with the length: a word of 7 characters may differ by one edit, a word of 8
    // by two. Starting bestDistance one above the limit means that only a word within the limit
    // can become the best.
    const auto limit = token.size() < 8 ? 1 : 2;
    const auto characters = characterSetOf (token);
    auto bestDistance = limit + 1;
    const std::string* best = nullptr;
    auto unique = false;

    for (size_t i = 0; i < tables.vocabulary.size(); ++i)
    {
        const auto& entry = tables.vocabulary[i];
        // Cast to int before subtracting, because the sizes are unsigned and a shorter entry would
        // wrap to a huge number. Each edit changes the length by at most one, so a larger
        // difference rules the entry out at once.
        const auto lengthDifference = (int) entry.size() - (int) token.size();

        if (lengthDifference > limit || lengthDifference < -limit)
            continue;

        const auto others = tables.vocabularyCharacters[i];

        // Checked both ways, since either word may hold characters that the other lacks. "brigt"
        // against "bright" lacks only the h, one bit, so the pair goes on to the distance table.
        if (! hasAtMostBits (characters & ~others, limit) || ! hasAtMostBits (others & ~characters, limit))
            continue;

        const auto distance = boundedEditDistance (token, entry, limit);

        // A strictly closer word clears an earlier tie. With distances 2, 2 and 1 under a limit of
        // 2, the tie at 2 is dropped and the third word is returned; with 1 and 1 the result is
        // empty and the token stays as typed.
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = &entry;
            unique = true;
        }
        else if (distance == bestDistance)
        {
            unique = false; // repeated vocabulary words count separately, so a word listed twice ties with itself
        }
    }

    return bestDistance <= limit && unique ? *best : std::string();
}

// The flags of the negations the canonical text holds.
struct Suppressions
{
    bool delay = false, reverb = false, chorus = false, phaser = false, arp = false, wet = false, fx = false;
};

// Words that count as the same effect share one flag, so "no echo" sets delay and "no space" sets
// reverb.
Suppressions suppressionsOf (const PromptWordIndex& canonical)
{
    Suppressions s;
    s.delay = negatedIn (canonical, "delay") || negatedIn (canonical, "echo");
    s.reverb = negatedIn (canonical, "reverb") || negatedIn (canonical, "space");
    s.chorus = negatedIn (canonical, "chorus") || negatedIn (canonical, "ensemble");
    s.phaser = negatedIn (canonical, "phaser");
    s.arp = negatedIn (canonical, "arp");
    s.wet = negatedIn (canonical, "wet");
    s.fx = negatedIn (canonical, "effects") || negatedIn (canonical, "fx");

    // A negation of all effects switches on the single effect flags and wet, so later code need
    // not test fx for each of them. The arp flag is left alone, as an arp is not treated as an
    // effect here.
    if (s.fx)
        s.delay = s.reverb = s.chorus = s.phaser = s.wet = true;

    return s;
}

// True when a suppression rules the descriptor entry out.
bool isSuppressed (const DescriptorLexiconEntry& entry, const Suppressions& s)
{
    // Tags may be null, and a string_view must not be built from null, so the pointer is tested
    // first. The comparison is exact, including case.
    const auto is = [] (const char* text, const char* word)
    { return text != nullptr && std::string_view (text) == word; };

    // An entry can be tied to an effect by its fxTag or by its general tag, and either one is
    // enough to drop it.
    if (s.delay && (is (entry.fxTag, "delay") || is (entry.tag, "delay") || is (entry.tag, "echo")))
        return true;

    if (s.reverb && (is (entry.fxTag, "reverb") || is (entry.tag, "reverb") || is (entry.tag, "space")))
        return true;

    if (s.chorus && (is (entry.fxTag, "chorus") || is (entry.tag, "chorus") || is (entry.tag, "ensemble") || is (entry.tag, "chorused")))
        return true;

    return s.wet && is (entry.tag, "wet");
}

// An entry adds its weight once, whether one text or both hold it and however often it is
// repeated. Different entries for the same type add up, also across the two tables, since both
// calls write to the same scores.
void scoreSoundTypes (std::array<float, kNumSoundTypes>& scores, const std::vector<SoundTypeLexiconEntry>& table,
                      const std::vector<Words>& phrases, const PromptWordIndex& canonical, const PromptWordIndex& corrected)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (canonical.holds (phrases[i]) || corrected.holds (phrases[i]))
            scores[(size_t) table[i].soundType] += table[i].weight;
}

// Used when no sound-type phrase scored. The genre table is searched in its own order, not the
// prompt's, and after it the thresholds go from bass to pluck to pad. With the starting values
// (bass 0, pluckiness 0, sustain 0.5) none is passed and the result is Texture. The descriptors
// and values must be complete before this call.
SoundType fallbackSoundType (ParsedPrompt& parsed)
{
    for (const auto& bias : genreSoundTypeBias())
    {
        if (parsed.descriptors.contains (bias.tag))
        {
            parsed.fallbackNotes.add ("Genre-only prompt: SoundType defaulted from genre bias (D4).");
            return bias.soundType;
        }
    }

    if (parsed.bassEnergy > 0.35f)
        return SoundType::Bass;

    if (parsed.pluckiness > 0.3f)
        return SoundType::Pluck;

    if (parsed.sustain > 0.65f && parsed.movement > 0.12f)
        return SoundType::Pad;

    return SoundType::Texture;
}

SoundType chooseSoundType (const std::array<float, kNumSoundTypes>& scores, ParsedPrompt& parsed)
{
    // Among equal scores the earlier in this order wins.
    static constexpr std::array<SoundType, kNumSoundTypes> order { SoundType::Bass, SoundType::Pad, SoundType::Pluck,
                                                                   SoundType::Lead, SoundType::Arp, SoundType::Drone,
                                                                   SoundType::Texture, SoundType::Fx, SoundType::Riser,
                                                                   SoundType::Stab, SoundType::Keys };
    auto best = 0.0f;
    auto chosen = SoundType::Texture;

    for (const auto type : order)
    {
        // The strict comparison makes the order count: Bass and Pad both at 1.0 give Bass, because
        // Pad does not exceed it. A type with a score of 0 or less is not chosen.
        if (scores[(size_t) type] > best)
        {
            best = scores[(size_t) type];
            chosen = type;
        }
    }

    return best > 0.0f ? chosen : fallbackSoundType (parsed);
}

// The limits use min, so they lower a value and never raise it, and several can apply together
// with the lowest winning. For "no reverb" the starting wetness of 0.2 becomes 0.1; an entry that
// had raised it to 0.7 would end at 0.1 as well.
void applyLimits (ParsedPrompt& parsed, const Suppressions& s, bool dryRoom)
{
    if (s.delay || dryRoom)
    {
        // A dry-room word caps the wetness harder than a negated delay, 0.08 against 0.12, and
        // wins when both are present.
        parsed.wetness = std::min (parsed.wetness, dryRoom ? 0.08f : 0.12f);
        addTo (parsed.fxDescriptors, "no-delay");
        addTo (parsed.descriptors, dryRoom ? "dry upfront" : "dry delay-limited");
    }

    if (s.reverb || dryRoom)
    {
        parsed.wetness = std::min (parsed.wetness, 0.1f);
        // A negated reverb gives both "no-reverb" and "no-space", while a dry-room word alone
        // gives only "no-space".
        addTo (parsed.fxDescriptors, s.reverb ? "no-reverb" : "no-space");

        if (s.reverb)
            addTo (parsed.fxDescriptors, "no-space");

        addTo (parsed.descriptors, dryRoom ? "dry close" : "dry");
    }
    else if (s.wet)
    {
        // Reached only when neither a negated reverb nor a dry-room word applied, as their cap of
        // 0.1 is already below 0.18.
        parsed.wetness = std::min (parsed.wetness, 0.18f);
        addTo (parsed.fxDescriptors, "less-wet");
        addTo (parsed.descriptors, "dry");
    }

    if (s.chorus)
    {
        parsed.width = std::min (parsed.width, 0.42f);
        parsed.wetness = std::min (parsed.wetness, 0.12f);
        addTo (parsed.fxDescriptors, "no-chorus");
        addTo (parsed.descriptors, "chorus-suppressed");
    }

    if (s.phaser)
    {
        parsed.width = std::min (parsed.width, 0.42f);
        parsed.wetness = std::min (parsed.wetness, 0.12f);
        addTo (parsed.fxDescriptors, "no-phaser");
        addTo (parsed.descriptors, "phaser-suppressed");
    }

    if (s.arp)
    {
        addTo (parsed.performanceDescriptors, "remove-arp");
        addTo (parsed.descriptors, "arp-suppressed");
    }

    if (s.fx)
    {
        for (const auto* kind : { "no-delay", "no-reverb", "no-chorus", "no-phaser" })
            addTo (parsed.fxDescriptors, kind);

        addTo (parsed.descriptors, "fx-suppressed");
    }
}

// Decides in three steps, each able to override the one before: the default of the sound type,
// then the poly and chordal tags, then the mono tags. A prompt that brings in both "poly" and
// "mono" tags therefore ends as Mono.
void settlePolyphony (ParsedPrompt& parsed)
{
    const auto type = parsed.soundType;
    const auto polyphonic = type == SoundType::Pad || type == SoundType::Keys || type == SoundType::Drone || type == SoundType::Texture;

    // A Chordal value set earlier survives here only for the four polyphonic types. A lead with a
    // chord request becomes Mono at this point and is set back to Chordal below, through its
    // "chordal" performance tag.
    if (polyphonic)
        parsed.polyphony = parsed.polyphony == Polyphony::Chordal ? Polyphony::Chordal : Polyphony::Poly;
    else
        parsed.polyphony = Polyphony::Mono;

    const auto& performance = parsed.performanceDescriptors;

    if (holdsIgnoringCase (performance, "poly") || holdsIgnoringCase (performance, "chordal") || holdsIgnoringCase (performance, "wide unison"))
        parsed.polyphony = holdsIgnoringCase (performance, "chordal") ? Polyphony::Chordal : Polyphony::Poly;

    if (holdsIgnoringCase (performance, "mono") || holdsIgnoringCase (performance, "tight unison"))
        parsed.polyphony = Polyphony::Mono;
}
} // namespace

//==============================================================================
float& ParsedPrompt::value (PromptDescriptor descriptor) noexcept
{
    switch (descriptor)
    {
        case PromptDescriptor::brightness: return brightness;
        case PromptDescriptor::movement: return movement;
        case PromptDescriptor::bassEnergy: return bassEnergy;
        case PromptDescriptor::noisiness: return noisiness;
        case PromptDescriptor::aggression: return aggression;
        case PromptDescriptor::warmth: return warmth;
        case PromptDescriptor::width: return width;
        case PromptDescriptor::wetness: return wetness;
        case PromptDescriptor::pluckiness: return pluckiness;
        case PromptDescriptor::sustain: return sustain;
        case PromptDescriptor::analog: return analog;
        case PromptDescriptor::digital: return digital;
        case PromptDescriptor::metallic: return metallic;
        case PromptDescriptor::formant: break;
    }

    // Formant is returned outside the switch so that every path yields a reference, including an
    // enum value that matches no case.
    return formant;
}

float ParsedPrompt::value (PromptDescriptor descriptor) const noexcept
{
    // The other overload only picks a member and the result is returned by value, so casting the
    // const away writes nothing and the switch exists once.
    return const_cast<ParsedPrompt&> (*this).value (descriptor);
}

bool containsPhrase (const std::string& text, const std::string& phrase)
{
    const auto normal = normalisedPhrase (phrase);
    return PromptWordIndex (text).holds (splitPromptWords (normal));
}

bool isPhraseNegated (const std::string& text, const std::string& word)
{
    // Kept in a named variable because the split words are views into it and are read on later
    // lines.
    const auto normal = normalisedPhrase (word);
    const auto words = splitPromptWords (normal);
    // Only a single word can be negated; a phrase of several words, or an empty one, gives false.
    return words.size() == 1 && negatedIn (PromptWordIndex (text), words.front());
}

float intensityMultiplier (const std::string& text, const std::string& phrase)
{
    const auto normal = normalisedPhrase (phrase);
    const auto words = splitPromptWords (normal);
    return words.empty() ? 1.0f : intensityIn (PromptWordIndex (text), words);
}

// Computes the distance table row by row and keeps two rows, which is enough because a cell
// depends only on its left neighbour and the row above. It gives up when the length difference or
// a whole row shows that the limit cannot be met.
int boundedEditDistance (std::string_view a, std::string_view b, int limit)
{
    const auto tooFar = limit + 1;

    if (std::abs ((int) a.size() - (int) b.size()) > limit)
        return tooFar;

    // Two rows of the distance table; on the stack for the short words the correction compares.
    constexpr size_t stackColumns = 64;
    std::array<int, stackColumns> stackRows[2];
    std::vector<int> heapRows;
    int* previous = stackRows[0].data();
    int* current = stackRows[1].data();

    // A row needs one column more than b has characters, so 63 characters still fit on the stack
    // and 64 move both rows to one heap block, the second row starting right after the first.
    if (b.size() + 1 > stackColumns)
    {
        heapRows.resize (2 * (b.size() + 1));
        previous = heapRows.data();
        current = previous + b.size() + 1;
    }

    // Row zero: reaching the first j characters of b from an empty text takes j insertions.
    for (size_t j = 0; j <= b.size(); ++j)
        previous[j] = (int) j;

    for (size_t i = 1; i <= a.size(); ++i)
    {
        current[0] = (int) i;
        auto rowMinimum = current[0];

        for (size_t j = 1; j <= b.size(); ++j)
        {
            const auto substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min ({ previous[j] + 1, current[j - 1] + 1, substitution });
            rowMinimum = std::min (rowMinimum, current[j]);
        }

        // The smallest value of a row never falls from one row to the next, so once it is above
        // the limit the final distance must be too.
        if (rowMinimum > limit)
            return tooFar;

        std::swap (previous, current);
    }

    // After the last swap the finished row is in previous. This is the true distance and can still
    // lie above the limit, even above limit + 1, so callers should compare with the limit rather
    // than test for one exact value.
    return previous[b.size()];
}

std::string correctFuzzyTokens (const std::string& normalised)
{
    const auto& tables = searchTables();
    std::vector<std::string> tokens;
    auto replaced = false;

    // Split at every space, empty tokens kept, so the spaces at both ends survive the join.
    for (size_t start = 0;;)
    {
        const auto space = normalised.find (' ', start);
        tokens.push_back (normalised.substr (start, space == std::string::npos ? std::string::npos : space - start));

        if (space == std::string::npos)
            break;

        start = space + 1;
    }

    // A word is looked up once however often the prompt repeats it.
    std::unordered_map<std::string, std::string> corrections;

    for (auto& token : tokens)
    {
        // Short words are left alone, as one edit easily turns them into another real word. This
        // also passes over the empty tokens at both ends.
        if (token.size() < 5 || tables.vocabularyWords.count (token) > 0 || tables.uncorrectedWords.count (token) > 0)
            continue;

        auto known = corrections.find (token);

        // A failed search is stored too, as an empty string, so a repeated unknown word costs one
        // scan of the vocabulary.
        if (known == corrections.end())
            known = corrections.emplace (token, closestVocabularyWord (token, tables)).first;

        if (! known->second.empty())
        {
            token = known->second;
            replaced = true;
        }
    }

    if (! replaced)
        return normalised;

    std::string joined;
    joined.reserve (normalised.size() + 16);

    for (size_t i = 0; i < tokens.size(); ++i)
    {
        if (i > 0)
            joined += ' ';

        joined += tokens[i];
    }

    return joined;
}

// Works on views, not copies: the words point into the argument or into the shared tables, and
// both outlast the call. A count of each word lets the loop skip pairs that cannot match without
// scanning the text.
std::string applyPhraseSynonyms (const std::string& text)
{
    auto words = splitPromptWords (text);
    std::unordered_map<std::string_view, int> counts;

    for (const auto& word : words)
        ++counts[word];

    // A quick filter, not the match itself. It ignores order, distance and repeats within the
    // phrase, so it may let a pair through that the scan below then rejects, but it does not skip
    // one that would match.
    const auto present = [&counts] (const Words& phrase)
    {
        for (const auto& word : phrase)
            if (const auto found = counts.find (word); found == counts.end() || found->second <= 0)
                return false;

        return true;
    };

    for (const auto& [phrase, canonical] : searchTables().synonymWords)
    {
        if (! present (phrase))
            continue;

        // Each match becomes the canonical phrase. A match uses up the space after it, so the word that follows
        // cannot begin the next one: a directly repeated word keeps its form.
        Words rewritten;
        rewritten.reserve (words.size() + canonical.size());
        auto replaced = false;

        for (size_t i = 0; i < words.size();)
        {
            auto matches = i + phrase.size() <= words.size();

            for (size_t j = 0; matches && j < phrase.size(); ++j)
                matches = words[i + j] == phrase[j];

            if (! matches)
            {
                rewritten.push_back (words[i++]);
                continue;
            }

            rewritten.insert (rewritten.end(), canonical.begin(), canonical.end());
            i += phrase.size();
            replaced = true;

            // The counts must follow every rewrite, because later pairs are filtered by them and
            // may match words that this pair brought in.
            for (const auto& word : phrase)
                --counts[word];
            for (const auto& word : canonical)
                ++counts[word];

            // Copies the following word without testing it. For a pair turning "a" into "b", the
            // text "a a a" becomes "b a b", and the counts go from three of "a" to one, with two
            // of "b".
            if (i < words.size())
                rewritten.push_back (words[i++]);
        }

        if (replaced)
            words = std::move (rewritten);
    }

    return joinWords (words);
}

void applyDescriptorEntry (ParsedPrompt& parsed, const DescriptorLexiconEntry& entry, float multiplier)
{
    for (int d = 0; d < kNumPromptDescriptors; ++d)
    {
        auto& value = parsed.value ((PromptDescriptor) d);
        // Clamping after each entry makes the order matter. From 0.9, adding 0.3 and then taking
        // 0.2 gives 1.0 and then 0.8, while the reverse order gives 0.7 and then 1.0.
        value = std::clamp (value + multiplier * entry.deltas[(size_t) d], 0.0f, 1.0f);
    }

    addTo (parsed.descriptors, entry.tag);
    addTo (parsed.genreContext, entry.genreTag);
    addTo (parsed.fxDescriptors, entry.fxTag);
    addTo (parsed.performanceDescriptors, entry.performanceTag);
}

//==============================================================================
ParsedPrompt parsePromptText (const juce::String& prompt)
{
    ParsedPrompt parsed;
    const auto text = capPromptText (prompt);

    // A blank prompt returns the struct's starting values with one marker tag, so the genre and
    // threshold fallbacks are not run for it.
    if (trimPromptText (text).isEmpty())
    {
        parsed.descriptors.add ("safe default");
        return parsed;
    }

    const auto& tables = searchTables();
    const auto corrected = correctFuzzyTokens (normalisePromptAscii (text));
    const auto canonical = applyPhraseSynonyms (corrected);

    const PromptWordIndex canonicalWords (canonical), correctedWords (corrected);

    std::array<float, kNumSoundTypes> scores {};
    scoreSoundTypes (scores, soundTypeLexicon(), tables.soundTypeWords, canonicalWords, correctedWords);
    scoreSoundTypes (scores, extraSoundTypeLexicon(), tables.extraSoundTypeWords, canonicalWords, correctedWords);

    const auto suppressed = suppressionsOf (canonicalWords);

    if (suppressed.delay)
        addTo (parsed.canonicalIntents, "suppress.delay");
    if (suppressed.reverb)
        addTo (parsed.canonicalIntents, "suppress.reverb");
    if (suppressed.chorus)
        addTo (parsed.canonicalIntents, "suppress.chorus");
    // Asked separately because the chorus flag also covers "ensemble" and no longer tells which
    // word was negated.
    if (negatedIn (canonicalWords, "ensemble"))
        addTo (parsed.canonicalIntents, "suppress.ensemble");
    if (suppressed.phaser)
        addTo (parsed.canonicalIntents, "suppress.phaser");
    if (suppressed.arp)
        addTo (parsed.canonicalIntents, "remove.arp");
    // The fx flag has already set wet, so the else keeps "suppress.wet" for prompts that negate
    // only the word itself.
    if (suppressed.fx)
        addTo (parsed.canonicalIntents, "suppress.fx");
    else if (suppressed.wet)
        addTo (parsed.canonicalIntents, "suppress.wet");

    // "close" asks for a near, dry sound unless it qualifies an effect ("close echo").
    const auto has = [&canonicalWords] (const char* phrase)
    { return canonicalWords.holds (splitPromptWords (phrase)); };
    // One qualified use switches the word off for the whole prompt: "close pad with close echo" is
    // not read as close.
    const auto close = has ("close") && ! has ("close echo") && ! has ("close delay") && ! has ("close space") && ! has ("close reverb");
    const auto dryRoom = has ("minimal") || has ("upfront") || has ("intimate") || close;
    const auto dryWord = has ("dry") || has ("dryer") || has ("drier");

    // Both kinds of dry wording record the same intents, but only dryRoom goes on to applyLimits.
    // A plain "dry" changes the values only through a matching lexicon entry.
    if (dryRoom || dryWord)
        for (const auto* intent : { "suppress.delay", "suppress.reverb", "suppress.space", "suppress.wet" })
            addTo (parsed.canonicalIntents, intent);

    const auto& lexicon = descriptorLexicon();

    for (size_t i = 0; i < lexicon.size(); ++i)
    {
        const auto& phrase = tables.descriptorWords[i];
        // The canonical text has priority, and the corrected one catches phrases that a synonym
        // rewrite replaced. The intensity is then read from the text that held the phrase, as the
        // words before it can differ between the two.
        const auto* foundIn = canonicalWords.holds (phrase) ? &canonicalWords : correctedWords.holds (phrase) ? &correctedWords
                                                                                                              : nullptr;

        if (foundIn == nullptr || isSuppressed (lexicon[i], suppressed))
            continue;

        // A multiplier of 0, as "no" gives, skips the entry altogether. Applying it would leave
        // the values unchanged but still add its tags to the lists.
        if (const auto multiplier = intensityIn (*foundIn, phrase); multiplier > 0.0f)
            applyDescriptorEntry (parsed, lexicon[i], multiplier);
    }

    // Must follow the loop above, since an entry applied later could raise the wetness over its
    // cap again, and must come before the type is chosen, whose fallback reads the values and
    // tags.
    applyLimits (parsed, suppressed, dryRoom);
    parsed.soundType = chooseSoundType (scores, parsed);

    if (parsed.soundType == SoundType::Riser)
    {
        parsed.fallbackNotes.add ("Riser is routed through the safe FX recipe class in Phase 2C.");
        // These floors come after the limits, so a riser ends with a wetness of at least 0.32
        // whatever cap was applied.
        parsed.movement = std::max (parsed.movement, 0.72f);
        parsed.wetness = std::max (parsed.wetness, 0.32f);
    }

    if (has ("chord") || has ("poly chord"))
    {
        // Runs after the type is chosen, so it also catches a Texture that was only the fallback:
        // a prompt of just "chord" that matches no type or threshold becomes Keys.
        if (parsed.soundType == SoundType::Texture)
        {
            parsed.soundType = SoundType::Keys;
            parsed.fallbackNotes.add ("Chord request routed to Keys recipe class for this APVTS-only prototype.");
        }

        parsed.polyphony = Polyphony::Chordal;
        addTo (parsed.performanceDescriptors, "chordal");
        addTo (parsed.descriptors, "chordal");
    }

    // Last of the steps that set the polyphony, because it needs the final sound type and the
    // "chordal" tag added above.
    settlePolyphony (parsed);

    // Gives callers at least one descriptor, even when no phrase matched and no limit added a tag.
    if (parsed.descriptors.isEmpty())
        parsed.descriptors.add ("generated");

    return parsed;
}
} // namespace ombrix::intent
