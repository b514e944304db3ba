// The seven phase warps in lane form, for the wavetable run kernel (four and
// eight lanes) and for applyPhaseWarp itself (one lane), so every form gives
// the same warped phase bit for bit.
//
// "Sync", "Mirror", "FM" (the rational sine), "Quantize" and "Soft Sync" are
// the warp formulas operation for operation. "Bend" (a power 1..4 of the
// phase) and "Formant Shift" (a sine) replace the library's exp, log and sin
// by polynomials: the power as 2^(k log2 x) with log2 from the exponent bits
// and an atanh series of the mantissa, 2^f from a series on -0.5..0.5, and
// the sine as the oscillators' reflected odd polynomial. The warped phase
// stays within 4e-7 cycles of the exact warp (tested). The power's two
// series are evaluated in Estrin's form (pairs of terms joined by even
// powers), whose chain of dependent operations is half as long as Horner's;
// a render through "Bend" differs from the Horner form by the rounding only
// (-116.8 dB on the golden render of sixteen unison voices).
#pragma once

#include "engine/dsp/KernelTranscendentals.h"
#include "engine/dsp/KernelVectors.h"
#include "engine/oscillators/WavetableRun.h"

#include <type_traits>

namespace OMBRIX::Oscillators::Kernels
{
namespace
{
// The soft restart S (x, b) with the constants of |amount|.
template <class V>
OMBRIX_KERNEL_INLINE V softSync (V x, const PhaseWarpConstants& w) noexcept
{
    const auto g = V::set (w.g), f = V::set (w.f), m = V::set (w.m), top = V::set (w.top);
    const auto rise = V::set (w.riseSlope) * x;
    const auto fall = V::set (w.endSlope) * (x - f) + m;
    const auto u = (x - g) / V::set (w.fallSpan);
    const auto bend = top + (m - top) * u * u * (V::set (3.0f) - V::set (2.0f) * u);
    const auto v = V::select (V::lessOrEqual (x, g), rise, V::select (V::greaterOrEqual (x, f), fall, bend));
    return x + (v - x) * V::set (w.d);
}

// The warp of mode Mode (1..7) before the wrap into 0..1.
template <int Mode, class V>
OMBRIX_KERNEL_INLINE V warpedPhaseLanes (V p, const PhaseWarpConstants& w) noexcept
{
    const auto one = V::set (1.0f);
    const auto two = V::set (2.0f);

    if constexpr (Mode == 1)
    {
        const auto k = V::set (w.k);
        const auto x = w.positive ? V::max (p, V::set (1e-9f)) : V::max (one - p, V::set (1e-9f));
        const auto power = exp2OfNegative (k * log2OfPositive (x));
        return w.positive ? power : one - power;
    }
    else if constexpr (Mode == 2)
    {
        const auto k = V::set (w.k);

        if (w.positive)
            return p * k;

        const auto x = (one - p) * k;
        return one - (x - floorOfPhase (x));
    }
    else if constexpr (Mode == 3)
    {
        const auto c = V::set (w.c);
        const auto folded = two * c - p;
        return w.positive ? V::select (V::greaterThan (p, c), folded, p) : V::select (V::lessThan (p, c), folded, p);
    }
    else if constexpr (Mode == 4)
    {
        const auto x = V::set (6.2831855f) * (p - V::set (0.5f));
        const auto y = x * x;
        const auto numerator = x * (V::set (1.151134e10f) - V::set (1.6406359e9f) * y + V::set (52785430.0f) * y * y - V::set (479249.0f) * y * y * y);
        const auto denominator = V::set (1.151134e10f) + V::set (2.779207e8f) * y + V::set (3177720.0f) * y * y + V::set (18361.0f) * y * y * y;
        return p - V::set (0.25f * w.amount) * (numerator / denominator);
    }
    else if constexpr (Mode == 5)
    {
        const auto n = V::set (w.steps);
        const auto q = w.positive ? floorOfPhase (n * p) / n : one - floorOfPhase ((one - p) * n) / n;
        return p + (q - p) * V::set (w.c);
    }
    else if constexpr (Mode == 6)
    {
        return p + V::set (0.12f * w.amount) * sineOfCycles (two * p);
    }
    else
    {
        return w.positive ? softSync (p, w) : one - softSync (one - p, w);
    }
}

// A warped phase into 0..1 (0 where it is not finite).
template <class V>
OMBRIX_KERNEL_INLINE V wrapWarped (V warped) noexcept
{
    const auto wrapped = warped - floorOfPhase (warped);
    return wrapped & (V::finite (wrapped) & V::lessThan (wrapped, V::set (1.0f)));
}

// Calls fn with the warp's mode as a compile-time constant: 0 where the warp leaves the phase as it
// is (amount 0, or a mode beyond the seven), else 1..7, and gives back what fn gives.
template <class Function>
OMBRIX_KERNEL_INLINE auto withWarpMode (const PhaseWarpConstants& w, Function&& fn) noexcept
{
    switch (w.amount == 0.0f ? 0 : w.mode)
    {
        case 1: return fn (std::integral_constant<int, 1> {});
        case 2: return fn (std::integral_constant<int, 2> {});
        case 3: return fn (std::integral_constant<int, 3> {});
        case 4: return fn (std::integral_constant<int, 4> {});
        case 5: return fn (std::integral_constant<int, 5> {});
        case 6: return fn (std::integral_constant<int, 6> {});
        case 7: return fn (std::integral_constant<int, 7> {});
        default: return fn (std::integral_constant<int, 0> {});
    }
}

// The phase through the warp of mode Mode (0: none), wrapped into 0..1 (0 where it is not finite).
template <int Mode, class V>
OMBRIX_KERNEL_INLINE V warpedAndWrapped (V p, const PhaseWarpConstants& w) noexcept
{
    if constexpr (Mode == 0)
        return wrapWarped (p);
    else
        return wrapWarped (warpedPhaseLanes<Mode> (p, w));
}

/** The warped phase in 0..1 (0 where it is not finite), as applyPhaseWarp gives it. */
template <class V>
OMBRIX_KERNEL_INLINE V warpLanes (V p, const PhaseWarpConstants& w) noexcept
{
    if (w.mode == 0)
        return p;

    return withWarpMode (w, [&] (auto mode)
                         { return warpedAndWrapped<decltype (mode)::value> (p, w); });
}

// warpLanes over the first `groups` registers of each of `count` rows of phases, in place. The mode
// is chosen once for them all, so that the warps of many phases run side by side.
template <class V>
void warpRows (float (*rows)[kWavetableRunLanes], int count, int groups, const PhaseWarpConstants& w) noexcept
{
    if (w.mode == 0)
        return;

    withWarpMode (w, [&] (auto mode)
                  {
                      for (int k = 0; k < count; ++k)
                          for (int g = 0; g < groups; ++g)
                          {
                              auto* at = rows[k] + g * V::width;
                              warpedAndWrapped<decltype (mode)::value> (V::load (at), w).store (at);
                          } });
}
} // namespace
} // namespace OMBRIX::Oscillators::Kernels
