/*
    The cutoff law (normalisedToCutoffHz) for many positions at once, four
    lanes at a time by the lane logarithm and exponential: for cutoffs that
    modulation routes move segment by segment, where the library's power,
    one call after another, costs more than the rest of a segment's mapping.
*/
#pragma once

namespace OMBRIX::Modulation
{
/** Maps count normalised positions 0..1 to hertz 20..20000 in place, within a few parts in 10^6
    of normalisedToCutoffHz; positions below the smallest normal float give 20 Hz, and
    not a number 20000 Hz (what the voice's clamp makes of it). */
void normalisedToCutoffHzLanes (float* positions, int count) noexcept;
} // namespace OMBRIX::Modulation
