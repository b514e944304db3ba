/*
    The small guards that keep values which are not finite (NaN or infinite)
    out of the sound and the drawing: a value or its fallback, a value or 0,
    a value clamped to a range or its fallback, a value clamped to 0..1
    (with the infinities as 0, or as the ends they point to).
    A plain std::clamp or juce::jlimit hands a NaN straight back, so every
    layer uses these one definitions instead. Pure functions, safe on the
    audio thread.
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

/** The value itself when it is finite, otherwise 0. */
inline float finiteOrZero (float value) noexcept
{
    return finiteOr (value, 0.0f);
}

/** The value clamped to low..high when it is finite, otherwise the fallback (as given, not clamped). */
inline float clampedOr (float value, float low, float high, float fallback) noexcept
{
    return std::isfinite (value) ? std::clamp (value, low, high) : fallback;
}

/** The value clamped to 0..1; NaN and both infinities give 0. */
inline float clampUnit (float value) noexcept
{
    return clampedOr (value, 0.0f, 1.0f, 0.0f);
}

/** The value clamped to 0..1; NaN and both infinities give 0. */
inline double clampUnit (double value) noexcept
{
    return std::isfinite (value) ? std::clamp (value, 0.0, 1.0) : 0.0;
}

/** The value clamped to 0..1, where an infinity is taken as the end it points to (-inf gives 0,
    +inf gives 1), for quantities whose overflow still says which way they went; NaN gives 0. */
inline float clampUnitSaturating (float value) noexcept
{
    return std::isnan (value) ? 0.0f : std::clamp (value, 0.0f, 1.0f);
}
} // namespace OMBRIX::Math
