/*
    What the browser lists: the top bar's chip selection as the five tag
    lists of a preset filter, its sort order as the filter's sort mode, and
    the whole browser query (source, search text, tags, sort, all-sources
    flag and the key of the chosen rail entry). The query becomes the preset
    manager's navigation filter after a load, so next and previous walk the
    list the browser shows.
*/
#pragma once

#include "processor/state/PresetInfo.h"
#include "processor/state/PresetQueries.h"

namespace ombrix
{
/** The switched-on chips as tag lists: type, genre, character, engine, freeform. */
using TagSet = PresetDescriptors;

/** The sort order: the sort menu's item id minus one (0 name ascending .. 4 rating). */
using QuerySort = PresetSortMode;

/** The browser's query; a new one lists the User source unsearched, sorted by name. */
struct BrowserQuery
{
    PresetSourceType source = PresetSourceType::User;
    juce::String searchText; ///< as typed
    TagSet tags;
    int sort = sortNameAscending; ///< a QuerySort
    bool allSources = false;      ///< set exactly for Favorites and Recents
    juce::String packKey;         ///< the chosen rail entry's key (a pack id for a pack entry)
};

/** The preset filter of a browser query: source, search text, tags, sort and the all-sources flag. */
inline PresetFilter toPresetFilter (const BrowserQuery& query)
{
    PresetFilter filter;
    filter.sourceType = query.source;
    filter.searchText = query.searchText;
    filter.tags = query.tags;
    filter.sortMode = query.sort;
    filter.allSources = query.allSources;
    return filter;
}
} // namespace ombrix
