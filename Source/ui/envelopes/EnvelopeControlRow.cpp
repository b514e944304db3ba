/*
 * Shares a shortfall of row width among the entries in proportion to how far each can shrink, then
 * clips whatever still does not fit at the right-hand end.
 */
#include "ui/envelopes/EnvelopeControlRow.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::UI
{
std::vector<int> fitRowWidths (const std::vector<RowEntry>& entries, int available, int gap)
{
    std::vector<int> widths;

    if (entries.empty())
        return widths;

    auto wanted = gap * ((int) entries.size() - 1);
    auto slack = 0;

    for (const auto& entry : entries)
    {
        wanted += entry.preferred;
        slack += std::max (entry.preferred - entry.minimum, 0);
    }

    // Entries 100 (minimum 60) and 50 (minimum 40) with gap 10 want 160: in 130 the excess is 30
    // of slack 50, so they give up 24 and 6.
    const auto excess = std::min (std::max (wanted - available, 0), slack);
    auto left = available;

    for (const auto& entry : entries)
    {
        auto width = entry.preferred;

        if (excess > 0 && slack > 0)
        {
            const auto share = (int) std::lround ((double) excess * std::max (entry.preferred - entry.minimum, 0) / slack);
            width = std::max (entry.preferred - share, entry.minimum);
        }

        width = std::clamp (width, 0, std::max (left, 0));
        widths.push_back (width);
        left -= width + gap;
    }

    return widths;
}
} // namespace OMBRIX::UI
