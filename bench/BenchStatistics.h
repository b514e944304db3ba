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
} // namespace OMBRIX::Bench
