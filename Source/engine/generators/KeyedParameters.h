/*
    The parameter tables of generators whose parameters have keys ("bto.grit",
    "aion.worldType"): described, looked up by key, limited (and rounded
    where marked) and handed out as snapshots from one constant table, and
    snapshots applied by key first. Shared by the table-caching organisms.
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <array>
#include <cmath>

namespace OMBRIX::Generators
{
/** One row of a keyed parameter table. */
struct KeyedParameterSpec
{
    int id;
    const char* key;
    const char* label;
    float min;
    float max;
    float defaultValue;
    bool rounded; ///< stored as a whole number (halves away from zero)
};

/** The id of the row whose key equals the name exactly, or -1. */
template <size_t N>
int keyedParameterId (const std::array<KeyedParameterSpec, N>& specs, const juce::String& name) noexcept
{
    for (const auto& spec : specs)
        if (name == spec.key)
            return spec.id;
    return -1;
}

/** A value limited to the row's range (a NaN gives the maximum), rounded where the row says. */
inline float clampKeyedValue (const KeyedParameterSpec& spec, float value) noexcept
{
    const auto v = value < spec.min ? spec.min : (value < spec.max ? value : spec.max);
    return spec.rounded ? std::round (v) : v;
}

template <size_t N>
std::vector<ParamInfo> describeKeyedParameters (const std::array<KeyedParameterSpec, N>& specs)
{
    std::vector<ParamInfo> params;
    params.reserve (N);
    for (const auto& spec : specs)
        params.push_back ({ spec.id, spec.key, spec.label, spec.min, spec.max, spec.defaultValue });
    return params;
}

/** Snapshots of the values in table order, each named by its key. */
template <size_t N>
std::vector<ParameterSnapshot> keyedSnapshots (const std::array<KeyedParameterSpec, N>& specs, const std::array<float, N>& values)
{
    std::vector<ParameterSnapshot> snapshots;
    snapshots.reserve (N);
    for (size_t i = 0; i < N; ++i)
        snapshots.push_back ({ specs[i].id, specs[i].key, values[i], kCurrentSnapshotKind });
    return snapshots;
}

/** The table's defaults, in table order. */
template <size_t N>
std::array<float, N> keyedDefaults (const std::array<KeyedParameterSpec, N>& specs) noexcept
{
    std::array<float, N> values {};
    for (size_t i = 0; i < N; ++i)
        values[i] = specs[i].defaultValue;
    return values;
}

/** Applies snapshots in order: a named one by its key alone (an unknown key is skipped, its id
    unused), an unnamed one by its id. */
inline void applyKeyedSnapshots (IGenerator& generator, const std::vector<ParameterSnapshot>& snapshots)
{
    for (const auto& snapshot : snapshots)
    {
        if (snapshot.namePath.isNotEmpty())
            generator.setParameter (snapshot.namePath, snapshot.value);
        else
            generator.setParameter (snapshot.id, snapshot.value);
    }
}
} // namespace OMBRIX::Generators
