// The four-point Catmull-Rom read of a sample channel that the sample player
// and the grain engine share: frames i - 1 .. i + 2 joined at a fraction,
// each index clamped to the channel, a frame that is not finite read as 0
// and a result that is not finite given as 0. Inside the channel with
// finite frames (the common case) it costs four loads and the cubic, inline.
#pragma once

#include "engine/wavetable/WavetableReaders.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Oscillators
{
/** The careful form of readSampleCubic, for reads at the channel's ends or of frames that are not finite. */
float readSampleCubicCarefully (const float* data, int frames, int i, float f) noexcept;

/** The cubic read of a channel of `frames` samples (at least 1) between frame i (f = 0) and i + 1 (f = 1). */
inline float readSampleCubic (const float* data, int frames, int i, float f) noexcept
{
    if (i >= 1 && i + 2 < frames)
    {
        // A frame that is not finite makes the result not finite, so the careful read covers it.
        const auto v = OMBRIX::Wavetable::cubicInterpolate (f, data[i - 1], data[i], data[i + 1], data[i + 2]);

        if (std::isfinite (v))
            return v;
    }

    return readSampleCubicCarefully (data, frames, i, f);
}

/** The same at a frame position x, clamped to the channel first. */
inline float readSampleCubicAt (const float* data, int frames, double x) noexcept
{
    const auto c = std::clamp (x, 0.0, (double) (frames - 1));
    const auto k = (int) c;
    return readSampleCubic (data, frames, k, (float) (c - (double) k));
}
} // namespace OMBRIX::Oscillators
