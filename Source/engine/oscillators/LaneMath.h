// Four-lane forms of the oscillator kernels' maths, built on JUCE's SIMD
// register (SSE2 on x86-64), so the unison lanes of an oscillator render
// together. Every branch of the scalar forms becomes a mask select.
#pragma once

#include "engine/oscillators/OscillatorConstants.h"

#include <juce_dsp/juce_dsp.h>

namespace OMBRIX::Oscillators::LaneMath
{
using Lane = juce::dsp::SIMDRegister<float>;
using LaneMask = Lane::vMaskType;

/** a where the mask is set, b elsewhere. */
inline Lane select (LaneMask mask, Lane a, Lane b) noexcept
{
    return (a & mask) + (b & ~mask);
}

/** floor for values well inside the 32-bit integer range (phases and phase sums). */
inline Lane floorLane (Lane x) noexcept
{
    const auto truncated = Lane::truncate (x);
    return truncated - (Lane::expand (1.0f) & Lane::lessThan (x, truncated));
}

/** Fractional part in 0..1 of values well inside the 32-bit integer range. */
inline Lane fracLane (Lane x) noexcept
{
    return x - floorLane (x);
}

/** Step residual at phase t for a positive step dt, with 1/dt given. */
inline Lane polyBlep (Lane t, Lane dt, Lane inverseDt) noexcept
{
    const auto one = Lane::expand (1.0f);
    const auto x1 = t * inverseDt;
    const auto rising = (x1 + x1) - x1 * x1 - one;
    const auto x2 = (t - one) * inverseDt;
    const auto falling = x2 * x2 + (x2 + x2) + one;
    return (rising & Lane::lessThan (t, dt)) + (falling & Lane::greaterThan (t, one - dt));
}

/** Corner residual at phase t for a positive step dt, with 1/dt given. */
inline Lane polyBlamp (Lane t, Lane dt, Lane inverseDt) noexcept
{
    const auto one = Lane::expand (1.0f);
    const auto third = Lane::expand (0.33333334f);
    const auto x1 = t * inverseDt - one;
    const auto rising = Lane::expand (0.0f) - x1 * x1 * x1 * third;
    const auto x2 = (t - one) * inverseDt + one;
    const auto falling = x2 * x2 * x2 * third;
    return (rising & Lane::lessThan (t, dt)) + (falling & Lane::greaterThan (t, one - dt));
}

/** Lane-wise a / b (JUCE's register has no divide). */
inline Lane divide (Lane a, Lane b) noexcept
{
#if JUCE_USE_SIMD && defined(__SSE2__)
    return Lane::fromNative (_mm_div_ps (a.value, b.value));
#else
    for (size_t i = 0; i < Lane::size(); ++i)
        a.set (i, a.get (i) / b.get (i));

    return a;
#endif
}

/** 1/dt for positive steps; a zero step gives a large finite value whose residuals are masked out. */
inline Lane inverseStep (Lane dt) noexcept
{
    return divide (Lane::expand (1.0f), Lane::max (dt, Lane::expand (1.0e-12f)));
}
} // namespace OMBRIX::Oscillators::LaneMath
