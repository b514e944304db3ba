/*
 * Selects, orders and scores preset records for the browser without changing the records it is
 * given. A library filter gathers pointers to the matching records, sorts those, and copies the
 * records out at the end. The similarity search scores each candidate against a reference from tag
 * overlap, macro overlap and the distance between analysis values, then keeps the best. Installed
 * presets take a separate path with looser tag matching and their own sort rules, so a change to
 * one filter does not reach the other. No state is kept between calls.
 */
#include "processor/state/PresetQueries.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace ombrix
{
namespace
{
// Size of the intersection divided by size of the union. For {1, 2, 3} and {2, 3, 4}, shared is 2
// and either is 3 + 3 - 2 = 4, giving 0.5.
template <typename Value>
float jaccard (const std::set<Value>& a, const std::set<Value>& b)
{
    // Two empty sets would otherwise divide 0 by 0 and give NaN. Past this point the union holds
    // at least one value.
    if (a.empty() || b.empty())
        return 0.0f;

    int shared = 0;
    for (const auto& value : a)
        shared += (int) b.count (value);

    const auto either = (int) (a.size() + b.size()) - shared;
    return (float) shared / (float) either;
}

// The set also merges entries that differ only in letter case, so "Bass" and "bass" in one list
// count once in the overlap.
std::set<juce::String> lowerCasedSet (const juce::StringArray& list)
{
    std::set<juce::String> set;
    for (const auto& entry : list)
        set.insert (entry.toLowerCase());
    return set;
}

// Any of the filter's tags equals any of the record's, both lower-cased.
bool listMatches (const juce::StringArray& wanted, const juce::StringArray& present)
{
    // An empty wanted list places no restriction, whereas a non-empty one fails against a record
    // that has no tags in that list.
    if (wanted.isEmpty())
        return true;

    for (const auto& w : wanted)
    {
        const auto lower = w.toLowerCase();
        for (const auto& p : present)
            if (p.toLowerCase() == lower)
                return true;
    }

    return false;
}

// Tags within one list are alternatives, but the lists must all agree: type "Bass" or "Lead" with
// genre "Techno" takes a Techno lead and drops a Techno pad. A tag counts only in its own list, so
// a freeform "Bass" does not satisfy a wanted type.
bool tagsMatch (const PresetDescriptors& wanted, const PresetDescriptors& present)
{
    return listMatches (wanted.type, present.type) && listMatches (wanted.genre, present.genre)
           && listMatches (wanted.character, present.character) && listMatches (wanted.engine, present.engine)
           && listMatches (wanted.freeform, present.freeform);
}

// String::compareIgnoreCase compares the upper-case forms of the characters;
// comparing upper-cased copies made once per record gives the same order
// without folding the letter case again at every comparison. The copies are
// JUCE's own UTF-8 encodings of their characters, whose bytes compare as the
// characters do, so the comparison is of bytes.
void sortByName (std::vector<const PresetInfo*>& list, bool ascending)
{
    std::vector<std::pair<juce::String, const PresetInfo*>> keyed;
    keyed.reserve (list.size());
    for (const auto* record : list)
        keyed.emplace_back (record->name.toUpperCase(), record);

    std::sort (keyed.begin(), keyed.end(), [ascending] (const auto& a, const auto& b)
               {
                   const auto order = std::strcmp (a.first.toRawUTF8(), b.first.toRawUTF8());
                   // Both directions compare strictly, so equal names give false either way round,
                   // as std::sort requires.
                   return ascending ? order < 0 : order > 0; });

    for (size_t i = 0; i < keyed.size(); ++i)
        list[i] = keyed[i].second;
}

// Sorts pointers rather than records, so that the records are copied once,
// into the result, and never moved about by the sort.
void sortByMode (std::vector<const PresetInfo*>& list, int mode)
{
    using Ptr = const PresetInfo*;

    switch (mode)
    {
        case sortNameAscending:
        case sortNameDefault:
            sortByName (list, true);
            break;
        case sortNameDescending:
            sortByName (list, false);
            break;
        case sortNewest:
            std::sort (list.begin(), list.end(), [] (Ptr a, Ptr b)
                       { return a->modifiedUtc > b->modifiedUtc; });
            break;
        case sortMostUsed:
            std::sort (list.begin(), list.end(), [] (Ptr a, Ptr b)
                       { return a->usageCount > b->usageCount; });
            break;
        case sortRating:
            std::sort (list.begin(), list.end(), [] (Ptr a, Ptr b)
                       {
                           // Usage decides only between equal ratings: rating 5 used twice comes
                           // before rating 4 used ninety times.
                           if (a->rating != b->rating)
                               return a->rating > b->rating;
                           return a->usageCount > b->usageCount; });
            break;
        // An unknown mode leaves the records in the order they were gathered, which is that of the
        // input list.
        default:
            break;
    }
}
} // namespace

std::vector<PresetInfo> filterPresets (const PresetIndex& index, const PresetFilter& filter)
{
    return filterPresets (index.getRecords(), filter);
}

std::vector<PresetInfo> filterPresets (const std::vector<PresetInfo>& records, const PresetFilter& filter)
{
    // These point into the caller's records, which must stay unchanged until the copies are made
    // below.
    std::vector<const PresetInfo*> taken;
    taken.reserve (records.size());

    const PresetSearchNeedle needle (filter.searchText);
    // The source comparison comes first, so records of other sources skip the text and tag work.
    for (const auto& record : records)
        if ((filter.allSources || record.sourceType == filter.sourceType) && record.matchesSearch (needle)
            && tagsMatch (filter.tags, record.descriptors))
            taken.push_back (&record);

    sortByMode (taken, filter.sortMode);

    std::vector<PresetInfo> result;
    result.reserve (taken.size());
    for (const auto* record : taken)
        result.push_back (*record);
    return result;
}

std::vector<PresetInfo> findSimilarPresets (const PresetIndex& index, const PresetInfo& reference)
{
    return findSimilarPresets (index.getRecords(), reference);
}

std::vector<PresetInfo> findSimilarPresets (const std::vector<PresetInfo>& records, const PresetInfo& reference)
{
    const auto referencePath = reference.file.getFullPathName();
    std::vector<std::pair<float, const PresetInfo*>> scored;
    scored.reserve (records.size());

    // Excludes by path rather than by identity, so the reference may be a copy or be absent from
    // the list altogether.
    for (const auto& record : records)
        if (! record.file.getFullPathName().equalsIgnoreCase (referencePath))
            scored.emplace_back (presetSimilarity (reference, record), &record);

    // Limited to the number scored, since a middle iterator beyond the end would be invalid for
    // partial_sort.
    const auto count = std::min (scored.size(), (size_t) kMaxSimilarPresets);
    // Puts only the first count entries in order, which is all that gets copied. The comparison
    // relies on presetSimilarity never returning NaN, which would break the ordering the sort
    // needs.
    std::partial_sort (scored.begin(), scored.begin() + (std::ptrdiff_t) count, scored.end(),
                       [] (const auto& a, const auto& b)
                       { return a.first > b.first; });

    std::vector<PresetInfo> result;
    result.reserve (count);
    for (size_t i = 0; i < count; ++i)
        result.push_back (*scored[i].second);
    return result;
}

float tagSimilarity (const juce::StringArray& a, const juce::StringArray& b)
{
    if (a.isEmpty() || b.isEmpty())
        return 0.0f;
    return jaccard (lowerCasedSet (a), lowerCasedSet (b));
}

float macroSimilarity (const std::vector<int>& a, const std::vector<int>& b)
{
    if (a.empty() || b.empty())
        return 0.0f;
    return jaccard (std::set<int> (a.begin(), a.end()), std::set<int> (b.begin(), b.end()));
}

// Adds weighted terms: up to 6 from tags, 1 for Forge, 0.75 from wavetable sets and macros, and 10
// from analysis, so a full match on everything scores 17.75. Freeform tags do not count. Changing
// one weight shifts its influence against all the others.
float presetSimilarity (const PresetInfo& reference, const PresetInfo& candidate)
{
    const auto& r = reference.descriptors;
    const auto& c = candidate.descriptors;
    const auto& a = reference.analysis;
    const auto& b = candidate.analysis;

    float score = 2.0f * tagSimilarity (r.type, c.type) + 1.5f * tagSimilarity (r.genre, c.genre)
                  + tagSimilarity (r.character, c.character) + 1.5f * tagSimilarity (r.engine, c.engine);

    // Use on one side only neither adds nor subtracts.
    if (a.forgeUsed && b.forgeUsed)
        score += 1.0f;

    score += 0.5f * tagSimilarity (a.wtSets, b.wtSets) + 0.25f * macroSimilarity (a.macroUsed, b.macroUsed);

    // Skipped only if both analyses are empty, because equal values have distance 0 and would earn
    // the full 10 points. With one side empty, the values it holds are still compared.
    if (! (a.isEmpty() && b.isEmpty()))
    {
        const auto square = [] (float x)
        { return x * x; };
        // Squared distance, with the modulator counts scaled down: two LFOs more on one side add
        // 0.1 * 4 = 0.4.
        const auto d2 = square (a.brightness - b.brightness) + square (a.movement - b.movement)
                        + square (a.noisiness - b.noisiness) + square (a.bassEnergy - b.bassEnergy)
                        + square (a.polyphony - b.polyphony)
                        + 0.1f * (square ((float) a.lfoCount - (float) b.lfoCount) + square ((float) a.msegCount - (float) b.msegCount));
        // Falls from 5 as the distance grows: distance 0 adds 10 to the score, 1 adds 5 and 3 adds
        // 2.5. The 1 in the divisor keeps identical analyses from dividing by zero.
        const auto closeness = 5.0f / (1.0f + std::sqrt (d2));
        score += 2.0f * closeness;
    }

    // A NaN analysis value would carry through as NaN; it scores as no match.
    if (std::isnan (score))
        return 0.0f;

    return juce::jlimit (0.0f, 100.0f, score);
}
} // namespace ombrix

//==============================================================================
namespace ombrix
{
// Only the text is lower-cased here, so the caller must pass a lower-cased query; "Pad" would not
// be found even in "Warm Pad".
bool textContainsQuery (const juce::String& text, const juce::String& query)
{
    return query.isEmpty() || text.toLowerCase().contains (query);
}

// Each field is tested separately, so a query cannot match across the end of one and the start of
// the next. An empty query succeeds at the name.
bool matchesInstalledQueryText (const PresetInfo& entry, const juce::String& query)
{
    for (const auto* text : { &entry.name, &entry.author, &entry.description, &entry.packId })
        if (textContainsQuery (*text, query))
            return true;

    for (const auto& tag : entry.descriptors.allTags())
        if (textContainsQuery (tag, query))
            return true;

    return false;
}

// Unlike tagsMatch, every required tag must be present, and the list it came from does not matter.
// No required tags means a match.
bool hasAllQueryTags (const PresetInfo& entry, const juce::StringArray& required)
{
    const auto tags = entry.descriptors.allTags();

    for (const auto& wanted : required)
    {
        const auto trimmed = wanted.trim();
        const auto found = std::any_of (tags.begin(), tags.end(), [&] (const juce::String& tag)
                                        { return tag.trim().compareIgnoreCase (trimmed) == 0; });

        if (! found)
            return false;
    }

    return true;
}

std::vector<PresetInfo> filterInstalledPresets (const std::vector<PresetInfo>& installed, const PresetFilter& filter)
{
    // Prepared once for the whole list, in the lower-cased form textContainsQuery needs.
    const auto query = filter.searchText.trim().toLowerCase();
    const auto required = filter.tags.allTags();
    std::vector<PresetInfo> kept;

    for (const auto& entry : installed)
        if (matchesInstalledQueryText (entry, query) && hasAllQueryTags (entry, required))
            kept.push_back (entry);

    const auto byName = [] (const PresetInfo& a, const PresetInfo& b)
    { return a.name.compareIgnoreCase (b.name) < 0; };

    // Here ascending order is the default branch, so unknown modes sort by name too, and equal
    // ratings are not separated by usage.
    switch (filter.sortMode)
    {
        case sortNameDescending:
            // Swapping the arguments reverses the order while keeping it strict; negating byName
            // would report equal names as less than each other.
            std::sort (kept.begin(), kept.end(), [&] (const PresetInfo& a, const PresetInfo& b)
                       { return byName (b, a); });
            break;
        case sortNewest:
            std::sort (kept.begin(), kept.end(), [] (const PresetInfo& a, const PresetInfo& b)
                       { return a.modifiedUtc > b.modifiedUtc; });
            break;
        case sortMostUsed:
            std::sort (kept.begin(), kept.end(), [] (const PresetInfo& a, const PresetInfo& b)
                       { return a.usageCount > b.usageCount; });
            break;
        case sortRating:
            std::sort (kept.begin(), kept.end(), [] (const PresetInfo& a, const PresetInfo& b)
                       { return a.rating > b.rating; });
            break;
        default:
            std::sort (kept.begin(), kept.end(), byName);
            break;
    }

    return kept;
}
} // namespace ombrix
