/*
 * Narrows the preset records in two steps: the general filter handles what toPresetFilter carries
 * over, then the source adds its own condition. Pack and Favorites keep the filter's order, while
 * Recents is reordered by the load history.
 */
#include "ui/presetbrowser/BrowserSourceRows.h"

#include <algorithm>

namespace ombrix
{
namespace
{
template <typename Keep>
void keepOnly (std::vector<PresetInfo>& rows, Keep keep)
{
    rows.erase (std::remove_if (rows.begin(), rows.end(), [&keep] (const PresetInfo& row)
                                { return ! keep (row); }),
                rows.end());
}

// The history keeps states and names, not files: a row is recent when its name was loaded lately.
std::vector<PresetInfo> newestLoadedFirst (const std::vector<PresetInfo>& rows, const PresetHistory& history)
{
    // The newest entry is last, so the history is read backwards. A file is added once, at its
    // latest load: A, B, A gives A, B. Different files sharing a name are all listed, and names
    // without a matching row are skipped.
    std::vector<PresetInfo> recent;
    for (auto entry = history.entries.rbegin(); entry != history.entries.rend(); ++entry)
        for (const auto& row : rows)
            if (row.name == entry->presetName
                && std::none_of (recent.begin(), recent.end(), [&row] (const PresetInfo& r)
                                 { return r.file == row.file; }))
                recent.push_back (row);
    return recent;
}
} // namespace

std::vector<PresetInfo> rowsForLibrarySource (const std::vector<PresetInfo>& records, const PresetHistory& history,
                                              const BrowserQuery& query)
{
    auto rows = filterPresets (records, toPresetFilter (query));
    switch (query.source)
    {
        case PresetSourceType::Pack:
            // An empty key means no pack was chosen, so the rows of all packs stay.
            if (query.packKey.isNotEmpty())
                keepOnly (rows, [&query] (const PresetInfo& row)
                          { return row.packId == query.packKey; });
            break;
        case PresetSourceType::Favorites:
            keepOnly (rows, [] (const PresetInfo& row)
                      { return row.favorite; });
            break;
        case PresetSourceType::Recents:
            // Load order replaces the query's sort, which then decides only between rows of the
            // same name.
            return newestLoadedFirst (rows, history);
        case PresetSourceType::Factory:
        case PresetSourceType::User:
        case PresetSourceType::OnlineCatalog:
        case PresetSourceType::Installed:
            break;
    }
    return rows;
}
} // namespace ombrix
