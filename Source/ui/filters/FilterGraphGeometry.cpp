/*
 * Maps frequencies and levels to plot pixels and back, and turns a row of y values into a smooth
 * path. The mappings to pixels limit their input first, so out-of-range or non-finite values land
 * on the edge of their range. Curve lookups and paths both rely on points evenly spaced in log
 * frequency, which lets them work with a fractional point index instead of Hz.
 */
#include "ui/filters/FilterGraphGeometry.h"

#include <cmath>

namespace OMBRIX::UI
{
namespace
{
const float kDecadesSpan = std::log (1000.0f);

// NaN and infinities become 20 Hz, so the logarithms that use the result get a positive, finite
// argument.
float clampHz (float hz) noexcept
{
    return juce::jlimit (FilterGraphGeometry::kLowestHz, FilterGraphGeometry::kHighestHz, std::isfinite (hz) ? hz : FilterGraphGeometry::kLowestHz);
}

// The end slope of a monotone cubic from its two neighbouring differences.
float endSlope (float d0, float d1) noexcept
{
    // With d0 = 1 and d1 = 5 this gives -1, against the direction of the first interval, so the
    // slope becomes 0. With d0 = 1 and d1 = -4 it gives 3.5, which is cut to 3.
    auto m = (3.0f * d0 - d1) * 0.5f;

    if (m * d0 <= 0.0f)
        m = 0.0f;
    else if (d0 * d1 < 0.0f && std::abs (m) > std::abs (3.0f * d0))
        m = 3.0f * d0;

    return m;
}
} // namespace

// The floor of 1 px keeps plotW above zero, since xToFrequency divides by it.
FilterGraphGeometry::FilterGraphGeometry (int width, int height) noexcept
    : plotW ((float) juce::jmax (width - 73, 1)),
      plotH ((float) juce::jmax (height - 50, 1))
{
}

float FilterGraphGeometry::frequencyToX (float hz) const noexcept
{
    return kLeft + std::log (clampHz (hz) / kLowestHz) / kDecadesSpan * plotW;
}

float FilterGraphGeometry::xToFrequency (float x) const noexcept
{
    const auto t = juce::jlimit (0.0f, 1.0f, (x - kLeft) / plotW);
    return kLowestHz * std::pow (1000.0f, t);
}

float FilterGraphGeometry::levelToY (float db) const noexcept
{
    const auto d = juce::jlimit (-60.0f, 24.0f, std::isfinite (db) ? db : -60.0f);
    // 0 dB lies 24/84 of the way down; analyserLevelToY starts from that line.
    return kTop + plotH * (24.0f - d) / 84.0f;
}

float FilterGraphGeometry::analyserLevelToY (float db) const noexcept
{
    const auto d = juce::jlimit (-90.0f, 0.0f, std::isfinite (db) ? db : -90.0f);
    const auto zero = levelToY (0.0f);
    return zero + (getBottom() - zero) * (-d) / 90.0f;
}

float FilterGraphGeometry::pointFrequency (int k, int n, float topHz) noexcept
{
    return kLowestHz * std::pow (topHz / kLowestHz, (float) k / (float) juce::jmax (n - 1, 1));
}

float FilterGraphGeometry::curveLevelAt (const float* levels, int n, float topHz, float hz) const noexcept
{
    // The floor on topHz keeps span above zero for the division in the next step.
    const auto span = std::log (juce::jmax (topHz, kLowestHz * 1.001f) / kLowestHz);
    const auto p = juce::jlimit (0.0f, 1.0f, std::log (clampHz (hz) / kLowestHz) / span) * (float) (n - 1);
    const auto i = juce::jmin ((int) p, n - 1);
    const auto j = juce::jmin (i + 1, n - 1);
    const auto fraction = p - (float) i;
    // Interpolation is done in dB and mapped afterwards, so levels holds dB here, while
    // buildSmoothPath takes y values.
    return levelToY (levels[i] + fraction * (levels[j] - levels[i]));
}

juce::Path FilterGraphGeometry::buildSmoothPath (const float* ys, int n, float topHz, float step) const
{
    juce::Path path;

    if (n < 2)
        return path;

    const auto x0 = frequencyToX (pointFrequency (0, n, topHz));
    const auto x1 = frequencyToX (pointFrequency (n - 1, n, topHz));
    const auto interval = (x1 - x0) / (float) (n - 1);
    auto xOf = [x0, interval] (float index)
    { return x0 + index * interval; };

    auto difference = [ys] (int j)
    { return ys[j + 1] - ys[j]; };

    auto slopeAt = [&] (int j)
    {
        if (j == 0)
            return n > 2 ? endSlope (difference (0), difference (1)) : difference (0);
        if (j == n - 1)
            return n > 2 ? endSlope (difference (n - 2), difference (n - 3)) : difference (n - 2);

        const auto before = difference (j - 1);
        const auto after = difference (j);
        // The harmonic mean leans towards the flatter side: differences 1 and 3 give 1.5. A change
        // of direction or a flat side gives 0, which also keeps the divisor from being zero.
        return before * after <= 0.0f ? 0.0f : 2.0f * before * after / (before + after);
    };

    // An interval of 4 px with a step of 1.5 gives 3 lines; six is the limit for any interval.
    const auto subSteps = juce::jlimit (1, 6, (int) std::ceil (interval / juce::jmax (step, 0.75f)));
    path.startNewSubPath (xOf (0.0f), ys[0]);
    auto slope = slopeAt (0);

    for (int j = 0; j < n - 1; ++j)
    {
        const auto nextSlope = slopeAt (j + 1);
        const auto a = ys[j];
        const auto b = ys[j + 1];
        const auto low = juce::jmin (a, b);
        const auto high = juce::jmax (a, b);

        for (int i = 1; i <= subSteps; ++i)
        {
            const auto t = (float) i / (float) subSteps;
            const auto t2 = t * t;
            const auto t3 = t2 * t;
            const auto value = (2.0f * t3 - 3.0f * t2 + 1.0f) * a + (t3 - 2.0f * t2 + t) * slope
                               + (-2.0f * t3 + 3.0f * t2) * b + (t3 - t2) * nextSlope;
            path.lineTo (xOf ((float) j + t), juce::jlimit (low, high, value));
        }

        // Both intervals at a point use the same slope, so the curve has no corner there.
        slope = nextSlope;
    }

    return path;
}
} // namespace OMBRIX::UI
