// The records of an MSEG shape as the processor publishes them: breakpoints
// and the shape code of each segment between two breakpoints.
#pragma once

namespace OMBRIX::Envelopes
{
/** One MSEG breakpoint. */
struct ModPoint
{
    double t = 0.0; ///< position on the shape's time axis (seconds in Envelope mode)
    double l = 0.0; ///< level, normally 0..1
    float c = 0.0f; ///< point tension -1..1 (flattens or steepens the Custom Curve tangent)
};

/** Shape code of one MSEG segment (one per gap between points); codes outside 0..16 play as customCurve. */
enum class SegmentShape : int
{
    customCurve = 0,
    linear = 1,
    sine = 2,
    triangle = 3,
    square = 4,
    rampUp = 5,
    rampDown = 6,
    expUp = 7,
    expDown = 8,
    logUp = 9,
    logDown = 10,
    bounce = 11,
    stair = 12,
    sampleAndHold = 13,
    sampleAndGlide = 14,
    chaos = 15,
    holdStart = 16 ///< no menu entry: the segment holds its start level
};
} // namespace OMBRIX::Envelopes
