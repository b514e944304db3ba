/*
 * Maps times and levels to pixels and back through the window given by viewCentre and
 * secondsPerPixel. fit sets both of these, so the mappings and the zoom-dependent snap grid follow
 * it.
 */
#include "ui/envelopes/MsegEditorView.h"

#include <array>
#include <cmath>

namespace OMBRIX::Envelopes
{
namespace
{
double widthOf (int width) noexcept
{
    // At least 1, so that fit can divide by the width of a view not yet laid out.
    return (double) juce::jmax (width, 1);
}
} // namespace

double MsegEditorView::viewStart (int width) const noexcept
{
    return viewCentre - widthOf (width) * secondsPerPixel / 2.0;
}

double MsegEditorView::timeToX (double t, int width) const noexcept
{
    // Not clamped, unlike screenXToTime: times outside the window give x outside the view.
    return (t - viewStart (width)) / secondsPerPixel;
}

double MsegEditorView::screenXToTime (float x, int width) const noexcept
{
    return viewStart (width) + juce::jlimit (0.0, (double) juce::jmax (width, 0), (double) x) * secondsPerPixel;
}

float MsegEditorView::levelToY (double level, int height) noexcept
{
    const auto h = (double) height;
    // Level 0 lies at the bottom and level 1 at y = 6. At height 106, level 0.5 gives y = 56.
    return (float) (h + (6.0 - h) * juce::jlimit (0.0, 1.0, level));
}

double MsegEditorView::screenYToLevel (float y, int height) noexcept
{
    const auto h = (double) height;

    if (h == 6.0)
        return 0.0;

    return juce::jlimit (0.0, 1.0, (juce::jlimit (0.0, juce::jmax (h, 0.0), (double) y) - h) / (6.0 - h));
}

void MsegEditorView::fit (double lastPointTime, int width) noexcept
{
    auto span = viewLength > 0.0f ? (double) viewLength : lastPointTime;

    // Catches NaN as well as 0 and negative lengths.
    if (! (span > 0.0))
        span = 1.0;

    if (includeTail)
        span += (double) tailLength;

    // The 5 % leaves room on the right: 1 s over 525 pixels gives 0.002.
    secondsPerPixel = juce::jlimit (0.00001, 0.1, span * 1.05 / widthOf (width));
    // The tail counts for one fit only; set the flag again before the next.
    includeTail = false;
    userZoomed = false;
    viewCentre = secondsPerPixel * widthOf (width) / 2.0;
}

double MsegEditorView::snapTime (double t, bool force, bool bypass, bool loopMode, double lastPointTime, int width) const noexcept
{
    t = juce::jmax (t, 0.0);

    // bypass wins over force and over looping.
    if (bypass || (! loopMode && ! snapEnabled && ! force))
        return t;

    double step = 0.0;

    if (loopMode)
    {
        if (loopSnapDivisions <= 0)
            return t;

        // A 2 s shape with 16 divisions has a step of 0.125, so 0.3 snaps to 0.25.
        step = (lastPointTime > 1.0e-6 ? lastPointTime : 1.0) / loopSnapDivisions;
    }
    else if (tempoSync && bpm > 0.0)
    {
        step = 60.0 / bpm * (double) snapBeats;
    }
    else
    {
        step = niceGridStep (widthOf (width) * secondsPerPixel);
    }

    return step > 0.0 ? std::round (t / step) * step : t;
}

double MsegEditorView::niceGridStep (double span) noexcept
{
    constexpr std::array<double, 17> steps { 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 30.0, 60.0, 120.0 };

    // A span of 1.05 asks for at least 0.105 and gets 0.2; spans above 1200 s get the last step,
    // 120.
    for (const auto step : steps)
        if (step >= span / 10.0)
            return step;

    return steps.back();
}
} // namespace OMBRIX::Envelopes
