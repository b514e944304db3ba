/*
    The parameter tables of leaf generators: unnamed parameters addressed by
    id, described from a constant table and handed out as snapshots of the
    current kind in table order.
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <array>

namespace OMBRIX::Generators
{
/** One row of a leaf generator's parameter table. */
struct LeafParameterSpec
{
    int id;
    const char* label;
    float min;
    float max;
    float defaultValue;
};

/** The descriptions of a table, every key empty. */
template <size_t N>
std::vector<ParamInfo> describeLeafParameters (const std::array<LeafParameterSpec, N>& specs)
{
    std::vector<ParamInfo> params;
    params.reserve (N);

    for (const auto& spec : specs)
        params.push_back ({ spec.id, {}, spec.label, spec.min, spec.max, spec.defaultValue });

    return params;
}

/** Snapshots of the values (one per table row, in table order), empty name paths. */
template <size_t N>
std::vector<ParameterSnapshot> leafSnapshots (const std::array<LeafParameterSpec, N>& specs,
                                              const std::array<float, N>& values)
{
    std::vector<ParameterSnapshot> snapshots;
    snapshots.reserve (N);

    for (size_t i = 0; i < N; ++i)
        snapshots.push_back ({ specs[i].id, {}, values[i], kCurrentSnapshotKind });

    return snapshots;
}

/** The table's defaults, in table order. */
template <size_t N>
std::array<float, N> leafDefaults (const std::array<LeafParameterSpec, N>& specs)
{
    std::array<float, N> values {};

    for (size_t i = 0; i < N; ++i)
        values[i] = specs[i].defaultValue;

    return values;
}
} // namespace OMBRIX::Generators
