// Logarithm, exponential and sine in lane form over the kernels' vector
// types (one, four or eight lanes): the exponent from the float's bits and
// short series of the rest, for code that takes them for many values at
// once. Every lane runs the same operations, so each width gives the same
// result bit for bit. The worst errors against the library over the ranges
// below are measured by the tests.
#pragma once

#include "engine/dsp/KernelVectors.h"

namespace OMBRIX::Oscillators::Kernels
{
namespace
{
template <class V>
OMBRIX_KERNEL_INLINE V floorOfPhase (V x) noexcept
{
    const auto truncated = V::fromInts (x.truncate());
    return truncated - (V::set (1.0f) & V::lessThan (x, truncated));
}

// log2 x for a positive normal float x: the exponent, plus the log of
// the mantissa taken into sqrt 0.5..sqrt 2 by 2 atanh ((m - 1) / (m + 1)).
template <class V>
OMBRIX_KERNEL_INLINE V log2OfPositive (V x) noexcept
{
    const auto bits = x.bits();
    auto exponent = V::fromInts (V::subInts (V::shiftRightInts (bits, 23), V::setInts (127)));
    auto mantissa = V::fromBits (V::orInts (V::andInts (bits, V::setInts (0x007fffff)), V::setInts (0x3f800000)));
    const auto high = V::greaterThan (mantissa, V::set (1.41421356f));
    mantissa = V::select (high, mantissa * V::set (0.5f), mantissa);
    exponent = V::select (high, exponent + V::set (1.0f), exponent);
    const auto one = V::set (1.0f);
    const auto t = (mantissa - one) / (mantissa + one);
    const auto t2 = t * t;
    const auto t4 = t2 * t2;
    const auto series = (one + t2 * V::set (1.0f / 3.0f)) + t4 * ((V::set (1.0f / 5.0f) + t2 * V::set (1.0f / 7.0f)) + t4 * V::set (1.0f / 9.0f));
    // 2 t series / ln 2
    return exponent + t * series * V::set (2.88539008f);
}

// 2^y for y in -126..0: 2^n from the exponent bits, 2^f for f in -0.5..0.5
// by the exponential series to the seventh power; below 2^-126, 0.
template <class V>
OMBRIX_KERNEL_INLINE V exp2OfNegative (V y) noexcept
{
    const auto n = floorOfPhase (y + V::set (0.5f));
    const auto f = (y - n) * V::set (0.693147181f);
    const auto f2 = f * f;
    const auto f4 = f2 * f2;
    const auto a = V::set (1.0f) + f;
    const auto b = V::set (0.5f) + f * V::set (1.0f / 6.0f);
    const auto c = V::set (1.0f / 24.0f) + f * V::set (1.0f / 120.0f);
    const auto d = V::set (1.0f / 720.0f) + f * V::set (1.0f / 5040.0f);
    const auto p = (a + f2 * b) + f4 * (c + f2 * d);
    const auto inRange = V::greaterOrEqual (n, V::set (-126.0f));
    const auto scale = V::fromBits (V::shiftLeftInts (V::addInts (V::nativeMax (n, V::set (-126.0f)).truncate(), 127), 23));
    return (p * scale) & inRange;
}

// sin (2 pi t) for t in cycles, by the oscillators' reflected polynomial (error below 1e-7).
template <class V>
OMBRIX_KERNEL_INLINE V sineOfCycles (V cycles) noexcept
{
    const auto half = V::set (0.5f);
    const auto t = cycles - floorOfPhase (cycles);
    auto x = half - t;
    x = V::select (V::greaterThan (x, V::set (0.25f)), half - x, V::select (V::lessThan (x, V::set (-0.25f)), V::set (-0.5f) - x, x));
    const auto a = x * V::set (6.2831855f);
    const auto a2 = a * a;
    auto p = V::set (-2.5052108e-8f);
    p = p * a2 + V::set (2.7557319e-6f);
    p = p * a2 + V::set (-1.9841270e-4f);
    p = p * a2 + V::set (8.3333333e-3f);
    p = p * a2 + V::set (-1.6666667e-1f);
    p = p * a2 + V::set (1.0f);
    return a * p;
}
} // namespace
} // namespace OMBRIX::Oscillators::Kernels
