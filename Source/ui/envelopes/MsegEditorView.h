/*
    The time axis of the envelope editor's MSEG faces: the visible window
    (centre and seconds per pixel), the automatic fit, the mapping between
    times, levels and pixels, and the time grid points snap to.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::Envelopes
{
struct MsegEditorView
{
    double viewCentre = 0.5;        ///< time at the horizontal centre, seconds
    double secondsPerPixel = 0.002; ///< zoom
    float viewLength = 1.0f;        ///< time span an automatic fit shows, seconds
    float tailLength = 0.0f;        ///< release tail drawn after the last point, seconds
    bool autoFit = true, fitOnResize = true, userZoomed = false, includeTail = false;

    bool snapEnabled = false;
    float snapBeats = 0.25f; ///< tempo grid division, beats
    bool tempoSync = false;
    double bpm = 120.0;
    int loopSnapDivisions = 16; ///< grid of a looping shape, divisions of its length

    /** Seconds at the left edge of a view width pixels wide. */
    double viewStart (int width) const noexcept;

    double timeToX (double t, int width) const noexcept;
    double screenXToTime (float x, int width) const noexcept;
    static float levelToY (double level, int height) noexcept;
    static double screenYToLevel (float y, int height) noexcept;

    /** Shows the fit span (viewLength, else the shape length; plus the tail when it is included) with
        time 0 on the left edge. */
    void fit (double lastPointTime, int width) noexcept;

    /** The nearest grid time of t (never below 0). A looping shape always snaps to its divisions of its
        length; otherwise only with snapping on or force, to the tempo grid or a readable time step. */
    double snapTime (double t, bool force, bool bypass, bool loopMode, double lastPointTime, int width) const noexcept;

    /** The first readable step of 1 ms .. 120 s that is at least a tenth of the span. */
    static double niceGridStep (double span) noexcept;
};
} // namespace OMBRIX::Envelopes
