/*
 * Each public modulateOeq function supplies a range and hands over to one of two helpers. The
 * logarithmic helper maps the value to a position 0..1, moves it there and maps it back, while the
 * linear one receives the position from its caller. Both leave early for an amount of zero,
 * because the round trip through the normalised domain could change the last bits of the value. No
 * state is kept between calls.
 */
#include "engine/fx/OeqBandModulation.h"

#include "engine/AudibleBand.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::DSP
{
namespace
{
/** The value clamped into lo..hi, not finite giving lo: what an unmodulated value becomes. */
float clampIntoRange (float value, float lo, float hi) noexcept
{
    // Tested for finiteness first, because NaN fails the comparison with lo and would come out of
    // std::min unchanged. Positive infinity therefore gives lo, not hi.
    if (! std::isfinite (value) || value < lo)
        return lo;

    return std::min (value, hi);
}

bool isUnmodulated (float amount) noexcept
{
    return ! std::isfinite (amount) || std::clamp (amount, -1.0f, 1.0f) == 0.0f;
}

float modulateLogarithmic (float value, float amount, float lo, float hi) noexcept
{
    if (isUnmodulated (amount))
        return clampIntoRange (value, lo, hi);

    // For example 200 Hz in 20..20000 sits at 1/3; an amount of 0.5 moves it to 2/3, which maps
    // back to 2000 Hz.
    return logDenormalise (modulateNormalised (logNormalise (value, lo, hi), std::clamp (amount, -1.0f, 1.0f)), lo, hi);
}

/** Linear ranges: normalised = (value - lo) * scale, as the range's own formula writes it. */
float modulateLinear (float value, float amount, float lo, float hi, float normalised) noexcept
{
    if (isUnmodulated (amount))
        return clampIntoRange (value, lo, hi);

    const auto m = modulateNormalised (normalised, std::clamp (amount, -1.0f, 1.0f));

    if (! std::isfinite (m) || m < 0.0f)
        return lo;

    // For example a gain of 0 dB sits at 0.5 in -24..24; an amount of 0.5 gives 0.75, which is 12
    // dB.
    return std::min (m, 1.0f) * (hi - lo) + lo;
}
} // namespace

float modulateNormalised (float value, float amount) noexcept
{
    const auto v = (! std::isfinite (value) || value < 0.0f) ? 0.0f : std::min (value, 1.0f);
    const auto a = ! std::isfinite (amount) ? 0.0f : (amount < -1.0f ? -1.0f : std::min (amount, 1.0f));
    // A positive amount covers that share of the distance to 1, a negative one that share of the
    // distance to 0: 0.25 becomes 0.625 at +0.5 and 0.125 at -0.5.
    return a >= 0.0f ? v + a * (1.0f - v) : v + a * v;
}

float logNormalise (float x, float lo, float hi) noexcept
{
    if (! std::isfinite (x) || ! std::isfinite (lo) || ! std::isfinite (hi) || lo <= 0.0f || lo >= hi)
        return 0.0f;

    return std::log (std::clamp (x, lo, hi) / lo) / std::log (hi / lo);
}

float logDenormalise (float v, float lo, float hi) noexcept
{
    if (! std::isfinite (lo) || ! std::isfinite (hi) || lo <= 0.0f || lo >= hi)
        return lo;

    if (! std::isfinite (v) || v < 0.0f)
        return lo;

    return lo * std::pow (hi / lo, std::min (v, 1.0f));
}

float modulateOeqFrequency (float hz, float amount) noexcept
{
    return modulateLogarithmic (hz, amount, OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz);
}

float modulateOeqQ (float q, float amount) noexcept
{
    return modulateLogarithmic (q, amount, 0.1f, 18.0f);
}

float modulateOeqGain (float db, float amount) noexcept
{
    return modulateLinear (db, amount, -24.0f, 24.0f, (clampIntoRange (db, -24.0f, 24.0f) + 24.0f) / 48.0f);
}

float modulateOeqDynThreshold (float db, float amount) noexcept
{
    return modulateLinear (db, amount, -60.0f, 0.0f, (clampIntoRange (db, -60.0f, 0.0f) + 60.0f) / 60.0f);
}

float modulateOeqDynAmount (float value, float amount) noexcept
{
    return modulateLinear (value, amount, -1.0f, 1.0f, (clampIntoRange (value, -1.0f, 1.0f) + 1.0f) * 0.5f);
}
} // namespace OMBRIX::DSP
