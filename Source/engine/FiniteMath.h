/*
    The small guards that keep values which are not finite (NaN or infinite)
    out of the sound: a value or its fallback, a value clamped to a range or
    its fallback, a value clamped to 0..1. Every engine area uses these one
    definitions. Pure functions, safe on the audio thread.
*/
#pragma once

#include <algorithm>
#include <cmath>

namespace OMBRIX::Math
{
/** The value itself when it is finite, otherwise the fallback. */
inline float finiteOr (float value, float fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}

/** The value itself when it is finite, otherwise the fallback. */
inline double finiteOr (double value, double fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}

/** The value clamped to low..high when it is finite, otherwise the fallback (as given, not clamped). */
inline float clampedOr (float value, float low, float high, float fallback) noexcept
{
    return std::isfinite (value) ? std::clamp (value, low, high) : fallback;
}

/** The value clamped to 0..1; a value that is not finite gives 0. */
inline float clampUnit (float value) noexcept
{
    return clampedOr (value, 0.0f, 1.0f, 0.0f);
}
} // namespace OMBRIX::Math
