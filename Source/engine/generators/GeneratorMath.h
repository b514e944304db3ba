/*
    Small numeric helpers the frame generators share: the lowbias32 integer
    hash and the two ways of turning a hashed word into a uniform value,
    rounding in the two senses the generators need, and clamps; and the
    xorshift32 step that the oscillators' and the factory tables' seeded
    sources take from here too. All are pure, so generators stay
    deterministic functions of their parameters.
*/
#pragma once

#include "engine/dsp/NonFinite.h"
#include "engine/generators/GeneratorConstants.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace OMBRIX::Generators
{
/** The lowbias32 integer hash (wrapping 32-bit arithmetic). */
inline uint32_t lowbias32 (uint32_t x) noexcept
{
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

/** One xorshift32 step; returns the new state. */
inline uint32_t xorshift32 (uint32_t& state) noexcept
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

/** A value in [0, 1) from the low 24 bits of the hash of v. */
inline float hashUnitLowBits (uint32_t v) noexcept
{
    return (float) (lowbias32 (v) & 0xFFFFFFu) * (1.0f / 16777216.0f);
}

/** A value in [0, 1) from the high 24 bits of an already hashed word. */
inline float unitFromHighBits (uint32_t hashedWord) noexcept
{
    return (float) (hashedWord >> 8) * (1.0f / 16777216.0f);
}

/** Nearest whole number, ties to even, through the double-precision magic-number trick. */
inline int roundHalfEven (float x) noexcept
{
    const double shifted = (double) x + 6755399441055744.0;
    uint64_t bits;
    std::memcpy (&bits, &shifted, sizeof (bits));
    return (int) (int32_t) (uint32_t) bits;
}

/** x - floor(x). */
inline float frac (float x) noexcept
{
    return x - std::floor (x);
}

/** The unsigned 32-bit pattern of a float. */
inline uint32_t floatBits (float x) noexcept
{
    uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    return bits;
}

/** x truncated toward zero and limited to lo..hi; a NaN gives lo. */
inline int truncateClamped (float x, int lo, int hi) noexcept
{
    if (! (x > (float) lo))
        return lo;

    if (! (x < (float) hi))
        return hi;

    return std::clamp ((int) x, lo, hi);
}

/** The nearest whole number (halves away from zero) limited to lo..hi; a NaN gives lo. */
inline int roundClamped (float x, int lo, int hi) noexcept
{
    if (! (x > (float) lo))
        return lo;

    if (! (x < (float) hi))
        return hi;

    return std::clamp ((int) std::lround (x), lo, hi);
}

/** An angle brought into [-pi, pi] by whole turns; a non-finite angle is returned as it is.
    Angles of many turns are first reduced by an exact remainder, so the cost stays small. */
inline float wrapToPi (float a) noexcept
{
    if (! std::isfinite (a))
        return a;

    if (std::abs (a) > 4.0f * kTwoPi)
        a = std::remainder (a, kTwoPi);

    while (a > kPi)
        a -= kTwoPi;
    while (a < -kPi)
        a += kTwoPi;
    return a;
}

/** Every NaN or infinite sample becomes 0, so no stage hands a non-finite value on. */
using DSP::zeroNonFinite;
} // namespace OMBRIX::Generators
