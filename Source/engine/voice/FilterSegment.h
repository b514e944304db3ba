/*
    FilterSegment: what the filter pass needs of one 16-sample segment of a
    block, captured while the segment was rendered: where it lies in the
    voice's scratch buffer and the filter values at its end.
*/
#pragma once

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
} // namespace OMBRIX::Voice
