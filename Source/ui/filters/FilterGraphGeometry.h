/*
    FilterGraphGeometry: where the filter graph puts frequencies and levels.
    The plot sits 48 px from the left, 26 from the top, 25 from the right and
    24 from the bottom; frequency runs logarithmically from 20 Hz to 20 kHz,
    the response from +24 dB at the top to -60 dB at the bottom, and the
    analyser from 0 dB on the response's 0 dB line to -90 dB at the bottom.

    The measured curves and the analyser bands end at their own top frequency,
    which lies below 20 kHz at low sample rates: point k of n sits at
    20 * (top / 20)^(k / (n - 1)) Hz, so both the curve lookups and the paths
    place the points at their true frequencies.

    The paths pass through their points with a monotone cubic (PCHIP), cut
    into short lines and clamped between neighbouring points, so they never
    overshoot a peak or ring around a steep slope.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
class FilterGraphGeometry
{
public:
    static constexpr float kLeft = 48.0f;
    static constexpr float kTop = 26.0f;
    static constexpr float kLowestHz = 20.0f;
    static constexpr float kHighestHz = 20000.0f;

    FilterGraphGeometry (int width, int height) noexcept;

    juce::Rectangle<float> getPlot() const noexcept { return { kLeft, kTop, plotW, plotH }; }
    float getPlotWidth() const noexcept { return plotW; }
    float getPlotHeight() const noexcept { return plotH; }
    float getRight() const noexcept { return kLeft + plotW; }
    float getBottom() const noexcept { return kTop + plotH; }

    float frequencyToX (float hz) const noexcept;
    /** The frequency at x, clamped to the plot. */
    float xToFrequency (float x) const noexcept;
    /** +24 dB at the top, -60 at the bottom. */
    float levelToY (float db) const noexcept;
    /** 0 dB on the response's 0 dB line, -90 dB at the bottom. */
    float analyserLevelToY (float db) const noexcept;

    /** Frequency of point k of n spread logarithmically from 20 Hz to top. */
    static float pointFrequency (int k, int n, float topHz) noexcept;

    /** y of the curve (n points from 20 Hz to topHz) at hz, interpolated between neighbouring points;
        above topHz the last point holds. */
    float curveLevelAt (const float* levels, int n, float topHz, float hz) const noexcept;

    /** The monotone path through n values (already mapped to y), point k at pointFrequency (k, n, topHz);
        step is the longest sub-line in px. */
    juce::Path buildSmoothPath (const float* ys, int n, float topHz, float step) const;

private:
    float plotW, plotH;
};
} // namespace OMBRIX::UI
