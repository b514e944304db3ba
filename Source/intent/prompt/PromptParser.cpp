#include "intent/prompt/PromptParser.h"

#include "intent/prompt/PromptText.h"

#include <algorithm>
#include <unordered_set>

namespace ombrix::intent
{
namespace
{
// A phrase as it is searched for: with the space before and after that make it whole words.
std::string wholeWords (std::string_view phrase)
{
    std::string key;
    key.reserve (phrase.size() + 2);
    key += ' ';
    key += phrase;
    key += ' ';
    return key;
}

bool holds (const std::string& text, const std::string& key)
{
    return text.find (key) != std::string::npos;
}

// The lexicons as search keys, made once.
struct SearchTables
{
    std::vector<std::string> soundTypeKeys;
    std::vector<std::string> extraSoundTypeKeys;
    std::vector<std::string> descriptorKeys;
    std::vector<std::pair<std::string, std::string>> synonymKeys; ///< sorted, as applied
    std::vector<std::string> modifierKeys;                        ///< " no", " very", ...: what precedes a phrase key
    std::vector<std::string> negationPrefixes;                    ///< "no ", "turn off ", ...
    std::vector<std::string> vocabulary;
    std::unordered_set<std::string> vocabularyWords;
    std::unordered_set<std::string> uncorrectedWords;
};

const SearchTables& searchTables()
{
    static const auto tables = []
    {
        SearchTables t;

        for (const auto& entry : soundTypeLexicon())
            t.soundTypeKeys.push_back (wholeWords (entry.phrase));

        for (const auto& entry : extraSoundTypeLexicon())
            t.extraSoundTypeKeys.push_back (wholeWords (entry.phrase));

        for (const auto& entry : descriptorLexicon())
            t.descriptorKeys.push_back (wholeWords (entry.phrase));

        for (const auto& pair : sortedPhraseSynonyms())
            t.synonymKeys.emplace_back (wholeWords (pair.phrase), wholeWords (pair.canonical));

        for (const auto& modifier : intensityModifiers())
            t.modifierKeys.push_back (std::string (" ") + modifier.modifier);

        for (const auto& prefix : negationPrefixes())
            t.negationPrefixes.push_back (prefix.toStdString());

        for (const auto& word : fuzzyVocabulary())
            t.vocabulary.push_back (word.toStdString());

        t.vocabularyWords.insert (t.vocabulary.begin(), t.vocabulary.end());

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

// Adds a text to a list: trimmed, ignored when empty or already there (exact comparison).
void addTo (juce::StringArray& list, const juce::String& text)
{
    const auto trimmed = text.trim();

    if (trimmed.isNotEmpty() && ! list.contains (trimmed))
        list.add (trimmed);
}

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

// The multiplier of the modifier before any occurrence of the phrase key, modifiers in testing order.
float intensityBefore (const std::string& text, const std::string& phraseKey)
{
    std::vector<size_t> occurrences;

    for (auto at = text.find (phraseKey); at != std::string::npos; at = text.find (phraseKey, at + 1))
        occurrences.push_back (at);

    const auto& modifiers = intensityModifiers();
    const auto& keys = searchTables().modifierKeys;

    for (size_t m = 0; m < keys.size(); ++m)
        for (const auto at : occurrences)
            if (at >= keys[m].size() && text.compare (at - keys[m].size(), keys[m].size(), keys[m]) == 0)
                return modifiers[m].multiplier;

    return 1.0f;
}

std::string trimmedPhrase (const std::string& phrase)
{
    auto normal = normalisePromptAscii (juce::String (phrase));
    const auto first = normal.find_first_not_of (' ');

    if (first == std::string::npos)
        return {};

    return normal.substr (first, normal.find_last_not_of (' ') - first + 1);
}

// The one vocabulary word closest to the token, or empty when none is within the limit or two are as close.
std::string closestVocabularyWord (const std::string& token, const std::vector<std::string>& vocabulary)
{
    const auto limit = token.size() < 8 ? 1 : 2;
    auto bestDistance = limit + 1;
    const std::string* best = nullptr;
    auto unique = false;

    for (const auto& entry : vocabulary)
    {
        const auto lengthDifference = (int) entry.size() - (int) token.size();

        if (lengthDifference > limit || lengthDifference < -limit)
            continue;

        const auto distance = boundedEditDistance (token, entry, limit);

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

Suppressions suppressionsOf (const std::string& canonical)
{
    Suppressions s;
    s.delay = isPhraseNegated (canonical, "delay") || isPhraseNegated (canonical, "echo");
    s.reverb = isPhraseNegated (canonical, "reverb") || isPhraseNegated (canonical, "space");
    s.chorus = isPhraseNegated (canonical, "chorus") || isPhraseNegated (canonical, "ensemble");
    s.phaser = isPhraseNegated (canonical, "phaser");
    s.arp = isPhraseNegated (canonical, "arp");
    s.wet = isPhraseNegated (canonical, "wet");
    s.fx = isPhraseNegated (canonical, "effects") || isPhraseNegated (canonical, "fx");

    if (s.fx)
        s.delay = s.reverb = s.chorus = s.phaser = s.wet = true;

    return s;
}

// True when a suppression rules the descriptor entry out.
bool isSuppressed (const DescriptorLexiconEntry& entry, const Suppressions& s)
{
    const auto is = [] (const char* text, const char* word)
    { return text != nullptr && std::string_view (text) == word; };

    if (s.delay && (is (entry.fxTag, "delay") || is (entry.tag, "delay") || is (entry.tag, "echo")))
        return true;

    if (s.reverb && (is (entry.fxTag, "reverb") || is (entry.tag, "reverb") || is (entry.tag, "space")))
        return true;

    if (s.chorus && (is (entry.fxTag, "chorus") || is (entry.tag, "chorus") || is (entry.tag, "ensemble") || is (entry.tag, "chorused")))
        return true;

    return s.wet && is (entry.tag, "wet");
}

void scoreSoundTypes (std::array<float, kNumSoundTypes>& scores, const std::vector<SoundTypeLexiconEntry>& table,
                      const std::vector<std::string>& keys, const std::string& canonical, const std::string& corrected)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (holds (canonical, keys[i]) || holds (corrected, keys[i]))
            scores[(size_t) table[i].soundType] += table[i].weight;
}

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
        if (scores[(size_t) type] > best)
        {
            best = scores[(size_t) type];
            chosen = type;
        }
    }

    return best > 0.0f ? chosen : fallbackSoundType (parsed);
}

void applyLimits (ParsedPrompt& parsed, const Suppressions& s, bool dryRoom)
{
    if (s.delay || dryRoom)
    {
        parsed.wetness = std::min (parsed.wetness, dryRoom ? 0.08f : 0.12f);
        addTo (parsed.fxDescriptors, "no-delay");
        addTo (parsed.descriptors, dryRoom ? "dry upfront" : "dry delay-limited");
    }

    if (s.reverb || dryRoom)
    {
        parsed.wetness = std::min (parsed.wetness, 0.1f);
        addTo (parsed.fxDescriptors, s.reverb ? "no-reverb" : "no-space");

        if (s.reverb)
            addTo (parsed.fxDescriptors, "no-space");

        addTo (parsed.descriptors, dryRoom ? "dry close" : "dry");
    }
    else if (s.wet)
    {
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

void settlePolyphony (ParsedPrompt& parsed)
{
    const auto type = parsed.soundType;
    const auto polyphonic = type == SoundType::Pad || type == SoundType::Keys || type == SoundType::Drone || type == SoundType::Texture;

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

    return formant;
}

float ParsedPrompt::value (PromptDescriptor descriptor) const noexcept
{
    return const_cast<ParsedPrompt&> (*this).value (descriptor);
}

bool containsPhrase (const std::string& text, const std::string& phrase)
{
    const auto trimmed = trimmedPhrase (phrase);
    return ! trimmed.empty() && holds (text, wholeWords (trimmed));
}

bool isPhraseNegated (const std::string& text, const std::string& word)
{
    for (const auto& prefix : searchTables().negationPrefixes)
        if (containsPhrase (text, prefix + word))
            return true;

    return false;
}

float intensityMultiplier (const std::string& text, const std::string& phrase)
{
    const auto trimmed = trimmedPhrase (phrase);
    return trimmed.empty() ? 1.0f : intensityBefore (text, wholeWords (trimmed));
}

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

    if (b.size() + 1 > stackColumns)
    {
        heapRows.resize (2 * (b.size() + 1));
        previous = heapRows.data();
        current = previous + b.size() + 1;
    }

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

        if (rowMinimum > limit)
            return tooFar;

        std::swap (previous, current);
    }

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

    for (auto& token : tokens)
    {
        if (token.size() < 5 || tables.vocabularyWords.count (token) > 0 || tables.uncorrectedWords.count (token) > 0)
            continue;

        if (auto word = closestVocabularyWord (token, tables.vocabulary); ! word.empty())
        {
            token = std::move (word);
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

std::string applyPhraseSynonyms (const std::string& text)
{
    auto rewritten = text;

    for (const auto& [phrase, canonical] : searchTables().synonymKeys)
    {
        auto at = rewritten.find (phrase);

        if (at == std::string::npos)
            continue;

        // Each match, both its spaces included, becomes the canonical phrase with its spaces; the search goes on
        // after the inserted text, so a directly repeated word keeps its form.
        std::string next;
        next.reserve (rewritten.size() + canonical.size());
        size_t from = 0;

        for (; at != std::string::npos; at = rewritten.find (phrase, from))
        {
            next.append (rewritten, from, at - from);
            next += canonical;
            from = at + phrase.size();
        }

        next.append (rewritten, from, std::string::npos);
        rewritten = std::move (next);
    }

    return rewritten;
}

void applyDescriptorEntry (ParsedPrompt& parsed, const DescriptorLexiconEntry& entry, float multiplier)
{
    for (int d = 0; d < kNumPromptDescriptors; ++d)
    {
        auto& value = parsed.value ((PromptDescriptor) d);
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

    if (trimPromptText (text).isEmpty())
    {
        parsed.descriptors.add ("safe default");
        return parsed;
    }

    const auto& tables = searchTables();
    const auto corrected = correctFuzzyTokens (normalisePromptAscii (text));
    const auto canonical = applyPhraseSynonyms (corrected);

    std::array<float, kNumSoundTypes> scores {};
    scoreSoundTypes (scores, soundTypeLexicon(), tables.soundTypeKeys, canonical, corrected);
    scoreSoundTypes (scores, extraSoundTypeLexicon(), tables.extraSoundTypeKeys, canonical, corrected);

    const auto suppressed = suppressionsOf (canonical);

    if (suppressed.delay)
        addTo (parsed.canonicalIntents, "suppress.delay");
    if (suppressed.reverb)
        addTo (parsed.canonicalIntents, "suppress.reverb");
    if (suppressed.chorus)
        addTo (parsed.canonicalIntents, "suppress.chorus");
    if (isPhraseNegated (canonical, "ensemble"))
        addTo (parsed.canonicalIntents, "suppress.ensemble");
    if (suppressed.phaser)
        addTo (parsed.canonicalIntents, "suppress.phaser");
    if (suppressed.arp)
        addTo (parsed.canonicalIntents, "remove.arp");
    if (suppressed.fx)
        addTo (parsed.canonicalIntents, "suppress.fx");
    else if (suppressed.wet)
        addTo (parsed.canonicalIntents, "suppress.wet");

    // "close" asks for a near, dry sound unless it qualifies an effect ("close echo").
    const auto has = [&canonical] (const char* phrase)
    { return holds (canonical, wholeWords (phrase)); };
    const auto close = has ("close") && ! has ("close echo") && ! has ("close delay") && ! has ("close space") && ! has ("close reverb");
    const auto dryRoom = has ("minimal") || has ("upfront") || has ("intimate") || close;
    const auto dryWord = has ("dry") || has ("dryer") || has ("drier");

    if (dryRoom || dryWord)
        for (const auto* intent : { "suppress.delay", "suppress.reverb", "suppress.space", "suppress.wet" })
            addTo (parsed.canonicalIntents, intent);

    const auto& lexicon = descriptorLexicon();

    for (size_t i = 0; i < lexicon.size(); ++i)
    {
        const auto& key = tables.descriptorKeys[i];
        const auto* foundIn = holds (canonical, key) ? &canonical : holds (corrected, key) ? &corrected
                                                                                           : nullptr;

        if (foundIn == nullptr || isSuppressed (lexicon[i], suppressed))
            continue;

        if (const auto multiplier = intensityBefore (*foundIn, key); multiplier > 0.0f)
            applyDescriptorEntry (parsed, lexicon[i], multiplier);
    }

    applyLimits (parsed, suppressed, dryRoom);
    parsed.soundType = chooseSoundType (scores, parsed);

    if (parsed.soundType == SoundType::Riser)
    {
        parsed.fallbackNotes.add ("Riser is routed through the safe FX recipe class in Phase 2C.");
        parsed.movement = std::max (parsed.movement, 0.72f);
        parsed.wetness = std::max (parsed.wetness, 0.32f);
    }

    if (has ("chord") || has ("poly chord"))
    {
        if (parsed.soundType == SoundType::Texture)
        {
            parsed.soundType = SoundType::Keys;
            parsed.fallbackNotes.add ("Chord request routed to Keys recipe class for this APVTS-only prototype.");
        }

        parsed.polyphony = Polyphony::Chordal;
        addTo (parsed.performanceDescriptors, "chordal");
        addTo (parsed.descriptors, "chordal");
    }

    settlePolyphony (parsed);

    if (parsed.descriptors.isEmpty())
        parsed.descriptors.add ("generated");

    return parsed;
}
} // namespace ombrix::intent
