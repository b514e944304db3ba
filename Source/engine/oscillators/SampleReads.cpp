/*
 * Repeats the inline cubic read with every index and frame checked.
 */
#include "engine/oscillators/SampleReads.h"

using namespace OMBRIX::Wavetable;

namespace OMBRIX::Oscillators
{
float readSampleCubicCarefully (const float* data, int frames, int i, float f) noexcept
{
    const auto at = [data, frames] (int k)
    {
        const auto s = data[std::clamp (k, 0, frames - 1)];
        return std::isfinite (s) ? s : 0.0f;
    };

    // Finite but huge frames can still overflow inside the cubic, so the result is tested too.
    const auto v = cubicInterpolate (f, at (i - 1), at (i), at (i + 1), at (i + 2));
    return std::isfinite (v) ? v : 0.0f;
}
} // namespace OMBRIX::Oscillators
