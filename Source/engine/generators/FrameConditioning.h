/*
    The final stages that several generators share: removing a frame's mean
    (summed in double precision) and the two norm-mode level laws of the
    additive engines (mode below 0.5 only attenuates, by at most 5x, towards
    a peak of 0.988; mode 0.5 or more only limits a peak above 0.99).
*/
#pragma once

#include <algorithm>
#include <cmath>

namespace OMBRIX::Generators
{
/** Subtracts the mean of the n samples (summed in double precision) from each of them. */
inline void removeMean (float* samples, int n) noexcept
{
    if (n < 1)
        return;

    double total = 0.0;
    for (int i = 0; i < n; ++i)
        total += samples[i];

    const auto mean = (float) (total / n);
    for (int i = 0; i < n; ++i)
        samples[i] -= mean;
}

/** Scales the frame by the level law of the given norm mode. */
inline void applyNormModeLevel (float* samples, int n, float normMode) noexcept
{
    float peak = 0.0f;
    for (int i = 0; i < n; ++i)
        peak = std::max (peak, std::abs (samples[i]));

    const auto g = 0.988f / peak;
    float gain = 1.0f;

    if (normMode < 0.5f)
    {
        if (peak > 0.000001f)
            gain = std::clamp (g, 0.2f, 1.0f);
    }
    else if (peak > 0.99f)
    {
        gain = std::min (g, 1.0f);
    }

    for (int i = 0; i < n; ++i)
        samples[i] *= gain;
}
} // namespace OMBRIX::Generators
