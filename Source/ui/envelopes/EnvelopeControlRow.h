/*
    The widths of a row of controls that shrink together: the MSEG control
    row of the full envelope panel. Each entry has a preferred and a
    minimum width; when the row does not fit, every entry gives up a share
    of the excess in proportion to how far it can shrink.
*/
#pragma once

#include <vector>

namespace OMBRIX::UI
{
struct RowEntry
{
    int preferred = 0; ///< px
    int minimum = 0;   ///< px
};

/** The width of each entry laid out left to right with the gap between them in the available width;
    an entry never gets more than the width left for it (0 when none is). */
std::vector<int> fitRowWidths (const std::vector<RowEntry>& entries, int available, int gap);
} // namespace OMBRIX::UI
