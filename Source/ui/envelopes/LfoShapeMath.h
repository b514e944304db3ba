/*
    The maths of the LFO shape display: phases wrapped into one cycle, the
    value of each periodic shape at a phase, and published values held to
    the LFO's range. NaN-safe: a value that is not finite reads as 0.
*/
#pragma once

namespace OMBRIX::UI
{
/** Shapes as the LFO parameters number them. */
enum class LfoShape
{
    sine = 0,
    saw = 1,
    square = 2,
    triangle = 3,
    sampleAndHold = 4,
    sampleAndGlide = 5
};

/** Sample-and-hold and sample-and-glide: shapes drawn from the values the LFO produced, not from a formula. */
bool isRandomLfoShape (int shape) noexcept;

/** The phase within one cycle, 0..1; exactly 1 (and a hair above) stays 1, so a finished one-shot keeps
    its whole trace. */
float wrapLfoPhase (float phase) noexcept;

/** The shape's value at the phase as the LFO plays it (lfoShapeAt), held to -1..1 when bipolar and 0..1
    otherwise; the random shapes give 0 (0.5 unipolar). */
float lfoShapeValue (int shape, float phase, bool bipolar) noexcept;

/** The published value held to -1..1 (bipolar) or 0..1. */
float clampLfoValue (float value, bool bipolar) noexcept;
} // namespace OMBRIX::UI
