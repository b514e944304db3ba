/*
 * Clears non-finite samples in place by masking blocks of four, then tests the last 0 to 3 singly;
 * n of 0 or less touches nothing.
 */
#include "engine/dsp/NonFinite.h"

#include "engine/dsp/KernelVectors.h"

#include <cmath>

namespace OMBRIX::DSP
{
void zeroNonFinite (float* samples, int n) noexcept
{
    using Oscillators::Kernels::F4;
    auto i = 0;

    for (; i + F4::width <= n; i += F4::width)
    {
        const auto x = F4::load (samples + i);
        (x & F4::finite (x)).store (samples + i);
    }

    for (; i < n; ++i)
        if (! std::isfinite (samples[i]))
            samples[i] = 0.0f;
}
} // namespace OMBRIX::DSP
