/*
    The seeded draws of the Mutate engine and the spectral partial tools: a
    48-bit linear congruential generator (multiplier 0x5DEECE66D, increment
    11) stepped on a caller-owned 64-bit state, and the four ways a step is
    read (32 bits, a unit value, an index below n, one bit). Because every
    draw depends only on the state it is handed, a stored seed replays the
    same mutation on any thread; there is no shared generator to race on.
*/
#pragma once

#include <algorithm>
#include <cstdint>

namespace OMBRIX::Wavetable
{
/** Steps the state (keeping its low 48 bits) and returns the 32-bit draw, state >> 16. */
inline uint32_t nextMutateDraw (uint64_t& state) noexcept
{
    state = (state * 0x5DEECE66Dull + 11ull) & ((1ull << 48) - 1ull);
    return (uint32_t) (state >> 16);
}

/** A unit draw, draw / 2^32 kept below 0.9999999. */
inline float unitFromMutateDraw (uint32_t draw) noexcept
{
    return std::min ((float) ((double) draw / 4294967296.0), 0.9999999f);
}

/** An index 0..n-1 from a draw, uniform over the draw's range. */
inline int indexFromMutateDraw (uint32_t draw, int n) noexcept
{
    return (int) (((uint64_t) draw * (uint64_t) std::max (n, 0)) >> 32);
}

/** Bit 30 of a draw. */
inline bool bitFromMutateDraw (uint32_t draw) noexcept
{
    return (draw & (1u << 30)) != 0;
}

/** One step read as a unit value in [0, 1). */
inline float nextMutateUnit (uint64_t& state) noexcept
{
    return unitFromMutateDraw (nextMutateDraw (state));
}

/** One step read as an index 0..n-1. */
inline int nextMutateIndex (uint64_t& state, int n) noexcept
{
    return indexFromMutateDraw (nextMutateDraw (state), n);
}
} // namespace OMBRIX::Wavetable
