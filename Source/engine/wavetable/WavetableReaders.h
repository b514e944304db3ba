/*
    The readers of a WavetableSet: the Catmull-Rom kernel, the sample read of
    one 2048-sample frame, the preview cycle at a morph position and the voice
    engine's band-limited read, which picks the mip level for the played pitch
    and crossfades towards the next level over half an octave above each
    level's limit. All are pure functions: they allocate nothing and take no
    lock, so the audio thread may call them.
*/
#pragma once

#include "engine/wavetable/WavetableSet.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace OMBRIX::Wavetable
{
/** Four-point Catmull-Rom spline between y0 (t = 0) and y1 (t = 1). */
inline float cubicInterpolate (float t, float yMinus1, float y0, float y1, float y2) noexcept
{
    return 0.5f * (2.0f * y0 + (y1 - yMinus1) * t + (2.0f * yMinus1 - 5.0f * y0 + 4.0f * y1 - y2) * t * t + (3.0f * y0 - yMinus1 - 3.0f * y1 + y2) * t * t * t);
}

/** The same spline as a sum of the four points by weights of t. It rounds differently from
    cubicInterpolate (by a few units in the last place), and one set of weights serves every read at
    the same t: the reads that blend two tables at one phase (DNA Flux) take this form. */
inline float cubicInterpolateByWeights (float t, float yMinus1, float y0, float y1, float y2) noexcept
{
    const auto t2 = t * t;
    const auto t3 = t2 * t;
    const auto w0 = 0.5f * (((t2 + t2) - t) - t3);
    const auto w1 = 0.5f * ((2.0f - 5.0f * t2) + 3.0f * t3);
    const auto w2 = 0.5f * ((t + 4.0f * t2) - 3.0f * t3);
    const auto w3 = 0.5f * (t3 - t2);
    return (w0 * yMinus1 + w1 * y0) + (w2 * y1 + w3 * y2);
}

/** One sample of a 2048-sample frame at a phase in cycles (0..1); quality 1 cubic, otherwise linear. */
inline float readWavetableFrameSample (const float* frame, float phase, int quality) noexcept
{
    const auto x = phase * (float) OMBRIX::kWavetableFrameSize;
    const auto c = (int) x;
    const auto u = x - (float) c;
    constexpr int mask = OMBRIX::kWavetableFrameMask;

    if (quality == 1)
        return cubicInterpolate (u, frame[(c - 1) & mask], frame[c & mask], frame[(c + 1) & mask], frame[(c + 2) & mask]);

    const auto a = frame[c & mask];
    return a + (frame[(c + 1) & mask] - a) * u;
}

/** As above on a frame held in a vector of 2048 samples. */
inline float readWavetableFrameSample (const std::vector<float>& frame, float phase, int quality) noexcept
{
    return readWavetableFrameSample (frame.data(), phase, quality);
}

/** Renders one cycle of the set at a morph position (0..1) into channel 0 of the buffer, stretched to its length. */
void interpolateWavetablePreviewFrame (const WavetableSet& set, float morph, juce::AudioBuffer<float>& out);

/** True when a level can be read safely for a set of numFrames frames. */
bool isReadableMipLevel (const WavetableMipLevel& level, size_t numFrames) noexcept;

/** The voice engine's read: phase in cycles (integer part ignored), morph 0..1, played frequency in Hz,
    sample rate in Hz, quality 1 cubic else linear; byWeights takes the cubic's weighted form. Picks and
    crossfades mip levels; non-finite results give 0. */
float readWavetableVoiceSample (const WavetableSet& set, float phase, float morph, float frequency, float sampleRate, int quality,
                                bool byWeights = false) noexcept;
} // namespace OMBRIX::Wavetable
