/*
    FilterSegment: what the filter pass needs of one 16-sample segment of a
    block, captured while the segment was rendered: where it lies in the
    voice's scratch buffer and the filter values at its end.
*/
#pragma once

#include <cstring>

namespace OMBRIX::Voice
{
struct FilterSegment
{
    int startSample = 0;           ///< first host-rate sample of the segment in the scratch buffer
    int numSamples = 0;            ///< 1..16
    float cutoff1 = 20000.0f;      ///< Hz, ramped
    float resonance1 = 0.0f;       ///< 0..1, ramped
    float drive1 = 0.0f;           ///< 0..1, ramped
    float cutoff2 = 20000.0f;      ///< Hz, ramped
    float resonance2 = 0.0f;       ///< 0..1, ramped
    float drive2 = 0.0f;           ///< 0..1, ramped
    float balance = 0.5f;          ///< 0..1, ramped
    float filterEnvelope = 0.0f;   ///< Filter envelope value of the segment
    float phaseSweep1 = 0.0f;      ///< Phase Filter 1 offset in Hz
    float phaseSweep2 = 0.0f;      ///< Phase Filter 2 offset in Hz
    float keyFrequencyHz = 440.0f; ///< sounding pitch at the end of the segment
};

/** True when two segments carry the same filter values bit for bit (a NaN or the sign of a zero
    counts), wherever they lie; the pitch is left out, as it is only known once a segment rendered. */
inline bool sameFilterControls (const FilterSegment& a, const FilterSegment& b) noexcept
{
    const auto same = [] (float x, float y)
    { return std::memcmp (&x, &y, sizeof (float)) == 0; };
    return same (a.cutoff1, b.cutoff1) && same (a.resonance1, b.resonance1) && same (a.drive1, b.drive1)
           && same (a.cutoff2, b.cutoff2) && same (a.resonance2, b.resonance2) && same (a.drive2, b.drive2)
           && same (a.balance, b.balance) && same (a.filterEnvelope, b.filterEnvelope)
           && same (a.phaseSweep1, b.phaseSweep1) && same (a.phaseSweep2, b.phaseSweep2);
}

/** True when segment b follows a in the scratch buffer and filters with the very same values, so
    that a filter pass over both at once gives what passes over each give. */
inline bool continuesSegment (const FilterSegment& a, const FilterSegment& b) noexcept
{
    return b.startSample == a.startSample + a.numSamples && sameFilterControls (a, b)
           && std::memcmp (&a.keyFrequencyHz, &b.keyFrequencyHz, sizeof (float)) == 0;
}
/** True when segment b follows a in the scratch buffer at the same filter balance: a filter pass
    whose filters take each segment's controls from its start can take both at once. */
inline bool continuesMovingSegment (const FilterSegment& a, const FilterSegment& b) noexcept
{
    return b.startSample == a.startSample + a.numSamples && std::memcmp (&a.balance, &b.balance, sizeof (float)) == 0;
}
} // namespace OMBRIX::Voice
