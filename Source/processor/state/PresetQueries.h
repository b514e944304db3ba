/*
    The two read-only questions asked of the preset index: which presets
    match a browser filter, in which order (filterPresets), and which sound
    most like a given one (findSimilarPresets). Both return copies of the
    records and never change the index; they run on the message thread, the
    thread that replaces the records, and hold no lock of their own.
*/
#pragma once

#include "processor/state/PresetIndex.h"
#include "processor/state/PresetInfo.h"

#include <vector>

namespace ombrix
{
/** The order of a filter's result. */
enum PresetSortMode : int
{
    sortNameAscending = 0,  ///< "Name A-Z", ignoring letter case
    sortNameDescending = 1, ///< "Name Z-A"
    sortNewest = 2,         ///< "Newest": modifiedUtc descending
    sortMostUsed = 3,       ///< "Most used": usageCount descending
    sortRating = 4,         ///< "Rating": rating descending, then usageCount descending
    sortNameDefault = 5     ///< as sortNameAscending; any other mode keeps the index's order
};

/** What the browser lists. */
struct PresetFilter
{
    PresetSourceType sourceType = PresetSourceType::User; ///< the source to list
    juce::String searchText;                              ///< free text; empty matches everything
    PresetDescriptors tags;                               ///< required tags per list; an empty list does not restrict
    int sortMode = sortNameAscending;                     ///< a PresetSortMode
    bool allSources = false;                              ///< true: ignore sourceType
};

/** True when the query is empty or occurs in the lower-cased text. */
bool textContainsQuery (const juce::String& text, const juce::String& query);

/** True when the lower-cased query occurs in an installed preset's name, author, description, pack label or
    any single tag. */
bool matchesInstalledQueryText (const PresetInfo& entry, const juce::String& query);

/** True when every required tag, trimmed, equals (ignoring letter case) one of the entry's tags of any list. */
bool hasAllQueryTags (const PresetInfo& entry, const juce::StringArray& required);

/** The installed presets that match the filter's text and tags, sorted by its mode (its source is not
    consulted): 1 name descending, 2 newest, 3 most used, 4 rating, anything else name ascending. */
std::vector<PresetInfo> filterInstalledPresets (const std::vector<PresetInfo>& installed, const PresetFilter& filter);

/** The most records findSimilarPresets returns. */
constexpr int kMaxSimilarPresets = 200;

/** The records that match the filter, sorted by its mode (equal records in no defined order). */
std::vector<PresetInfo> filterPresets (const PresetIndex& index, const PresetFilter& filter);

/** As above, over a list of records in the index's order. */
std::vector<PresetInfo> filterPresets (const std::vector<PresetInfo>& records, const PresetFilter& filter);

/** The records that sound most like the reference, best first, at most kMaxSimilarPresets; never a record with
    the reference's file path (compared ignoring letter case). */
std::vector<PresetInfo> findSimilarPresets (const PresetIndex& index, const PresetInfo& reference);

/** As above, over a list of records. */
std::vector<PresetInfo> findSimilarPresets (const std::vector<PresetInfo>& records, const PresetInfo& reference);

/** How alike two presets sound, 0 to 100, from their tags and analysis values. */
float presetSimilarity (const PresetInfo& reference, const PresetInfo& candidate);

/** The Jaccard index of the two lists' lower-cased entries; 0 when either is empty. */
float tagSimilarity (const juce::StringArray& a, const juce::StringArray& b);

/** The Jaccard index of two lists of macro numbers; 0 when either is empty. */
float macroSimilarity (const std::vector<int>& a, const std::vector<int>& b);
} // namespace ombrix
