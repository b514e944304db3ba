/*
    One second-order section of the six-band EQ: its coefficients, their
    design from the Audio EQ Cookbook formulas (R. Bristow-Johnson) for the
    seven band types, and one step of the transposed direct form II in double
    precision. The EQ module runs every band as a cascade of these; its
    analyser snapshot carries the coefficients to the panel, which draws the
    exact response from them.
*/
#pragma once

#include <cstdint>

namespace OMBRIX::DSP
{
/** One second-order section, already divided by a0:
    y = b0 x + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2]. The default is the identity. */
struct OeqBiquadCoefficients
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

/** True when all five coefficients are finite. */
bool areCoefficientsFinite (const OeqBiquadCoefficients& coefficients) noexcept;

/** Designs one section of a band type (OeqBandType) at fs Hz for a frequency in Hz, a Q and a gain in dB
    (used by Peak and the shelves, whose Q also sets their corner's steepness). A Peak or shelf of no gain
    is the identity. False, leaving the result untouched, for values that are not finite or not positive,
    an unknown type or a design that does not come out finite. */
bool designOeqSection (int32_t type, double fs, double frequencyHz, double q, double gainDb,
                       OeqBiquadCoefficients& result) noexcept;

/** The state of one section on one signal: transposed direct form II. */
struct OeqBiquadState
{
    double s1 = 0.0, s2 = 0.0;

    /** Filters one sample; an input that is not finite counts as 0. A result or state that turns
        non-finite clears the state and gives 0; states below 1e-30 in size are stored as 0. */
    float process (const OeqBiquadCoefficients& c, float input) noexcept;

    void clear() noexcept { s1 = s2 = 0.0; }
};
} // namespace OMBRIX::DSP
