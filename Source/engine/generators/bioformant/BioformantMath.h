/*
    The hash family and small curves of the Bioformant organism. Every
    pseudo-random choice of the model comes from the lowbias32 hash H and two
    partial forms of it, so a table is a pure function of the parameters:
    F is the xor-shift step, Q the two multiply steps between them, H = F.Q.F
    and P = Q.F (H without its last step).
*/
#pragma once

#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/GeneratorMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace OMBRIX::Generators::Bioformant
{
/** The golden-ratio increment that spreads indices before hashing. */
constexpr uint32_t kGolden = 0x9e3779b9u;

/** ln(10) / 20: a level in dB times this is the natural log of its linear factor. */
constexpr float kDbToNeper = 0.11512925f;

inline uint32_t hashF (uint32_t x) noexcept { return x ^ (x >> 16); }

inline uint32_t hashQ (uint32_t x) noexcept
{
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    return x;
}

inline uint32_t hashH (uint32_t x) noexcept { return lowbias32 (x); }

inline uint32_t hashP (uint32_t x) noexcept { return hashQ (hashF (x)); }

/** Uniform in [0, 1) from the high 24 bits of H(x). */
inline float hashU (uint32_t x) noexcept { return unitFromHighBits (hashH (x)); }

/** Smoothstep of a value already limited to [0, 1]. */
inline float smooth (float t) noexcept { return t * t * (3.0f - 2.0f * t); }

/** Smoothstep of any value, limited to [0, 1] first. */
inline float smoothClamped (float t) noexcept { return smooth (std::clamp (t, 0.0f, 1.0f)); }

} // namespace OMBRIX::Generators::Bioformant
