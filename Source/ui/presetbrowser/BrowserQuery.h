/*
    What the top bar hands the browser overlay for its query: the chip
    selection as the five tag lists of a preset filter, and the sort order
    as the filter's sort mode. Both are the filter's own types, so the
    overlay copies them into its query without translation.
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
} // namespace ombrix
