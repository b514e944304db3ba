/*
    OeqRamp: the six-band EQ's linear glide of one control value, in double
    precision, advanced once per control tick of 16 samples. The EQ ramps
    frequency and Q as logarithms, so those glide exponentially.
*/
#pragma once

#include <algorithm>
#include <cmath>

namespace OMBRIX::DSP
{
struct OeqRamp
{
    double current = 0.0;
    double target = 0.0;
    double step = 0.0; ///< change per sample
    int remaining = 0; ///< samples until the target

    /** Glides to x over n samples; nothing when x is not finite or already the target (within 1e-12). */
    void setTarget (double x, int n) noexcept
    {
        if (! std::isfinite (x) || std::abs (target - x) <= 1.0e-12)
            return;

        target = x;
        remaining = std::max (n, 0);

        if (n > 0)
        {
            step = (x - current) / n;
        }
        else
        {
            current = x;
            step = 0.0;
        }
    }

    /** Moves one control tick of at most tickSamples ahead; lands exactly on the target at the end. */
    void advance (int tickSamples) noexcept
    {
        if (remaining <= 0)
            return;

        const auto wasRemaining = remaining;
        const auto k = std::min (remaining, tickSamples);
        remaining -= k;
        current += k * step;

        if (wasRemaining <= tickSamples)
        {
            current = target;
            step = 0.0;
        }
    }

    /** Sits at x with nothing left to glide. */
    void settle (double x) noexcept
    {
        current = target = x;
        step = 0.0;
        remaining = 0;
    }
};
} // namespace OMBRIX::DSP
