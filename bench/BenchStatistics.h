/*
    Statistics the benchmarks add to Google Benchmark's own. On a shared
    machine a run is only ever slowed down by its neighbours, so the
    smallest of repeated runs is the figure closest to the code's own cost.
*/
#pragma once

#include <algorithm>
#include <vector>

namespace OMBRIX::Bench
{
/** The smallest of the repeated runs' values; for ComputeStatistics ("min", ...). */
inline double smallest (const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element (values.begin(), values.end());
}

/** The value p per cent of the way up values sorted from smallest to largest (0 when there are none). */
inline double percentile (const std::vector<double>& sorted, int p)
{
    return sorted.empty() ? 0.0 : sorted[std::min (sorted.size() - 1, sorted.size() * (size_t) p / 100)];
}
} // namespace OMBRIX::Bench
