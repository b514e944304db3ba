/*
    The pure functions that move an EQ band value by a bipolar modulation
    amount -1..1: toward the top of the value's range for a positive amount,
    toward the bottom for a negative one, in proportion to the distance left.
    Frequency and Q move in the logarithmic domain, gain, dynamics threshold
    and dynamics amount linearly. The EQ module's control update, the
    modulation display of the knobs and the EQ panel share them, so the three
    always agree. An amount of 0 (or one that is not finite) only clamps the
    value into its range, so an unmodulated value comes back bit-identical.

    All single precision, allocation-free and safe on the audio thread; a
    value that is not finite counts as the bottom of its range.
*/
#pragma once

namespace OMBRIX::DSP
{
/** A normalised value (0..1; not finite or negative counts as 0) moved by an amount (clamped to -1..1,
    not finite counts as 0): +1 gives 1, -1 gives 0. */
float modulateNormalised (float value, float amount) noexcept;

/** Position 0..1 of x in the logarithmic range lo..hi; 0 for a range that is not finite or not positive
    and rising. */
float logNormalise (float x, float lo, float hi) noexcept;

/** The value at position v (0..1) of the logarithmic range lo..hi; lo for a bad range or a bad v. */
float logDenormalise (float v, float lo, float hi) noexcept;

/** Band frequency in Hz (20..20000, logarithmic) moved by the amount. */
float modulateOeqFrequency (float hz, float amount) noexcept;

/** Band Q (0.1..18, logarithmic) moved by the amount. */
float modulateOeqQ (float q, float amount) noexcept;

/** Band gain in dB (-24..24) moved by the amount. */
float modulateOeqGain (float db, float amount) noexcept;

/** Dynamics threshold in dBFS (-60..0) moved by the amount. */
float modulateOeqDynThreshold (float db, float amount) noexcept;

/** Dynamics amount (-1..1) moved by the amount. */
float modulateOeqDynAmount (float value, float amount) noexcept;
} // namespace OMBRIX::DSP
