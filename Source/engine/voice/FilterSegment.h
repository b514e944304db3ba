/*
    FilterSegment: what the filter pass needs of one 16-sample segment of a
    block, captured while the segment was rendered: where it lies in the
    voice's scratch buffer and the filter values at its end.
*/
#pragma once

#include <cstddef>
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
    // The ten values lie side by side, so one compare of their bytes takes them all at once.
    constexpr auto first = offsetof (FilterSegment, cutoff1);
    constexpr auto end = offsetof (FilterSegment, phaseSweep2) + sizeof (float);
    static_assert (end - first == 10 * sizeof (float), "the filter values are ten floats side by side");
    const auto* bytesOfA = reinterpret_cast<const unsigned char*> (&a) + first;
    const auto* bytesOfB = reinterpret_cast<const unsigned char*> (&b) + first;
    return std::memcmp (bytesOfA, bytesOfB, end - first) == 0;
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
