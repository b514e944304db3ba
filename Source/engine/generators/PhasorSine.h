/*
    Sine partials without a sine call per sample: a unit phasor rotated by a
    fixed angle each sample, re-anchored on the exact angle every few hundred
    samples so rounding never accumulates. Additive generators with many
    partials spend most of their time here.
*/
#pragma once

#include <algorithm>
#include <cmath>

namespace OMBRIX::Generators
{
/** Samples between two re-anchorings of the phasor. */
constexpr int kPhasorAnchorInterval = 256;

/** Adds amplitude * sin(startAngle + t * stepAngle) to out[t] for t = 0 .. n-1 (angles in radians). */
inline void addPhasorSine (float* out, int n, double startAngle, double stepAngle, float amplitude) noexcept
{
    const auto stepCos = std::cos (stepAngle);
    const auto stepSin = std::sin (stepAngle);

    for (int start = 0; start < n; start += kPhasorAnchorInterval)
    {
        const auto anchor = startAngle + (double) start * stepAngle;
        auto c = std::cos (anchor);
        auto s = std::sin (anchor);
        const auto end = std::min (n, start + kPhasorAnchorInterval);

        for (int t = start; t < end; ++t)
        {
            out[t] += amplitude * (float) s;
            const auto nextC = c * stepCos - s * stepSin;
            s = s * stepCos + c * stepSin;
            c = nextC;
        }
    }
}
} // namespace OMBRIX::Generators
