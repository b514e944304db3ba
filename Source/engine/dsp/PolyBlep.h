// The polynomial band-limiting residuals: PolyBLEP for a step and PolyBLAMP
// for a corner (an integrated step), each subtracted or added around the
// discontinuity of a naive waveform. The oscillators and the factory table
// formulas both use them. Pure functions, safe on the audio thread.
#pragma once

namespace OMBRIX::DSP
{
/** Step residual at phase t (cycles, 0..1) for a positive step dt (cycles per sample). */
inline float polyBlep (float t, float dt) noexcept
{
    if (! (dt > 0.0f))
        return 0.0f;

    if (t < dt)
    {
        const auto x = t / dt;
        return 2.0f * x - x * x - 1.0f;
    }

    if (t > 1.0f - dt)
    {
        const auto x = (t - 1.0f) / dt;
        return x * x + 2.0f * x + 1.0f;
    }

    return 0.0f;
}

/** Corner (integrated step) residual at phase t for a positive step dt. */
inline float polyBlamp (float t, float dt) noexcept
{
    constexpr float oneThird = 0.33333334f;

    if (! (dt > 0.0f))
        return 0.0f;

    if (t < dt)
    {
        const auto x = t / dt - 1.0f;
        return -x * x * x * oneThird;
    }

    if (t > 1.0f - dt)
    {
        const auto x = (t - 1.0f) / dt + 1.0f;
        return x * x * x * oneThird;
    }

    return 0.0f;
}
} // namespace OMBRIX::DSP
