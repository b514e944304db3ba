/*
    The rows a local source of the preset library shows for a browser
    query: the library filter over the index's records, narrowed to the
    chosen pack for a pack entry, to the favourites for Favorites, and for
    Recents to the presets the manager loaded lately, newest first. The
    installed Community presets are listed by the overlay from its own
    cache.
*/
#pragma once

#include "processor/state/PresetHistory.h"
#include "ui/presetbrowser/BrowserQuery.h"

#include <vector>

namespace ombrix
{
std::vector<PresetInfo> rowsForLibrarySource (const std::vector<PresetInfo>& records, const PresetHistory& history,
                                              const BrowserQuery& query);
} // namespace ombrix
