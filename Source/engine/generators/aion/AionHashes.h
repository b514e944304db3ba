/*
    The hash and noise family behind every random-looking value of the AION
    engine, and its small curves. All integer arithmetic is unsigned 32-bit
    with wrap-around; everything is a pure function, so equal parameters give
    equal tables.
*/
#pragma once

#include "engine/generators/GeneratorMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace OMBRIX::Generators::Aion
{
/** Uniform in [0, 1) from the high 24 bits of a hashed word. */
inline float unit (uint32_t hashed) noexcept { return unitFromHighBits (hashed); }

/** Uniform in [-1, 1) from a hashed word. */
inline float signedUnit (uint32_t hashed) noexcept { return 2.0f * unit (hashed) - 1.0f; }

/** The index terms A(i) and B(i) (negative indices wrap). */
inline uint32_t termA (int i) noexcept { return lowbias32 ((uint32_t) i + 0x9E3779B9u); }
inline uint32_t termB (int i) noexcept { return lowbias32 ((uint32_t) i + 0x85EBCA6Bu); }

inline float c01 (float v) noexcept { return std::clamp (v, 0.0f, 1.0f); }

/** Smoothstep of a value the caller has limited to [0, 1]. */
inline float ss (float t) noexcept { return t * t * (3.0f - 2.0f * t); }

/** Smoothstep of x across a..b. */
inline float smoothRamp (float a, float b, float x) noexcept
{
    return ss (c01 ((x - a) / std::max (b - a, 0.000001f)));
}

/** A lattice value in [-1, 1) of a seeded, salted grid. */
inline float latticeHash (uint32_t seed, int ix, int iy, int salt) noexcept
{
    return signedUnit (lowbias32 (seed ^ termA (ix) ^ termB (iy) ^ ((uint32_t) salt * 0x1F123BB5u + 0xA53A9B7Bu)));
}

/** Smoothstep-interpolated value noise over a lattice whose values come from the function given. */
template <typename Lattice>
float interpolateLattice (float x, float y, Lattice lattice) noexcept
{
    const auto fx0 = std::floor (x);
    const auto fy0 = std::floor (y);
    const auto ix = (int) fx0;
    const auto iy = (int) fy0;
    const auto fx = ss (x - fx0);
    const auto fy = ss (y - fy0);
    const auto a = lattice (ix, iy);
    const auto top = a + (lattice (ix + 1, iy) - a) * fx;
    const auto c = lattice (ix, iy + 1);
    const auto bottom = c + (lattice (ix + 1, iy + 1) - c) * fx;
    return top + (bottom - top) * fy;
}

/** Value noise over latticeHash with this seed and salt. */
inline float valueNoise2D (uint32_t seed, float x, float y, int salt) noexcept
{
    return interpolateLattice (x, y, [=] (int ix, int iy)
                               { return latticeHash (seed, ix, iy, salt); });
}

/** The genome's lattice value at (ix, iy) for a salt. */
inline float fieldLattice (uint32_t genomeSeed, int ix, int iy, uint32_t salt) noexcept
{
    return signedUnit (lowbias32 (termA (ix) ^ termB (iy) ^ genomeSeed ^ salt));
}

/** Value noise over the genome's lattice. */
inline float fieldNoise (uint32_t genomeSeed, float x, float y, uint32_t salt) noexcept
{
    return interpolateLattice (x, y, [=] (int ix, int iy)
                               { return fieldLattice (genomeSeed, ix, iy, salt); });
}

/** The log-spaced cell 0..255 of spectral bin k (0..1024). */
int logBinIndex (int k) noexcept;
} // namespace OMBRIX::Generators::Aion
