/*
 * Maps positions to cutoffs in place, whole groups of lanes first and then any remainder through a
 * padded copy, so both take the same arithmetic.
 */
#include "engine/modulation/CutoffLanes.h"

#include "engine/dsp/KernelTranscendentals.h"

#include <algorithm>
#include <limits>

namespace OMBRIX::Modulation
{
namespace
{
using Lanes = OMBRIX::Oscillators::Kernels::F4;

Lanes cutoffHzOf (Lanes positions) noexcept
{
    using namespace OMBRIX::Oscillators::Kernels;

    // n^(1/0.45) as 2^(log2 n / 0.45): n <= 1 keeps the exponent at or below 0.
    const auto one = Lanes::set (1.0f);
    // A NaN position has to leave this minimum as 1 to end at 20000 Hz; carried further, it would
    // fail the next comparison and give 20 Hz.
    const auto x = Lanes::nativeMin (positions, one);
    const auto usable = Lanes::greaterOrEqual (x, Lanes::set (std::numeric_limits<float>::min()));
    // Unusable lanes take the logarithm of 1, and the mask then zeroes their power, leaving 20 Hz.
    // Position 0.5 gives 2^(-1 / 0.45), about 0.214, so roughly 4300 Hz.
    const auto power = exp2OfNegative (log2OfPositive (Lanes::select (usable, x, one)) * Lanes::set (1.0f / 0.45f)) & usable;
    return Lanes::nativeMin (Lanes::nativeMax (Lanes::set (20.0f) + Lanes::set (19980.0f) * power, Lanes::set (20.0f)),
                             Lanes::set (20000.0f));
}
} // namespace

void normalisedToCutoffHzLanes (float* positions, int count) noexcept
{
    constexpr auto width = Lanes::width;
    auto first = 0;

    for (; first + width <= count; first += width)
        cutoffHzOf (Lanes::load (positions + first)).store (positions + first);

    if (first < count)
    {
        // Loading or storing a full group here would run past the end of positions.
        alignas (16) float lanes[width] = {};
        std::copy (positions + first, positions + count, lanes);
        cutoffHzOf (Lanes::load (lanes)).store (lanes);
        std::copy (lanes, lanes + (count - first), positions + first);
    }
}
} // namespace OMBRIX::Modulation
