/*
 * Transposes a signal by reading a circular buffer at a moving delay. step writes the input,
 * advances one phase, derives two delays half a cycle apart from it and blends the two
 * interpolated reads. prepare has to run first to size the buffer; until then step hands its input
 * back.
 */
#include "engine/fx/modules/reverb/PitchShifter.h"

#include <cmath>

namespace Vavavovuz
{
void PitchShifter::prepare (double newSampleRate, float newStartPhase)
{
    sampleRate = newSampleRate > 1.0 ? newSampleRate : 44100.0;
    maximumDelay = (float) (0.08 * sampleRate);
    minimumDelay = (float) (0.01 * sampleRate);
    size = std::max ((int) std::ceil (0.08 * sampleRate) + 2, 64);
    buffer.assign ((size_t) size, 0.0f);
    writeIndex = 0;
    startPhase = phase = newStartPhase - std::floor (newStartPhase);
    ratio.reset (sampleRate, 0.05);
    ratio.setCurrentAndTargetValue (1.0f);
}

void PitchShifter::reset() noexcept
{
    std::fill (buffer.begin(), buffer.end(), 0.0f);
    phase = startPhase;
    writeIndex = 0;
}

float PitchShifter::read (float delaySamples) const noexcept
{
    auto p = (float) writeIndex - delaySamples;

    while (p < 0.0f)
        p += (float) size;

    // Adding size to a tiny negative p can round to exactly size in float, hence this second wrap.
    while (p >= (float) size)
        p -= (float) size;

    const auto i = std::min ((int) p, size - 1);
    const auto a = buffer[(size_t) i];
    const auto b = buffer[(size_t) ((i + 1) % size)];
    return a + (b - a) * (p - (float) i);
}

float PitchShifter::step (float x) noexcept
{
    if (size <= 1)
        return x;

    buffer[(size_t) writeIndex] = x;
    writeIndex = (writeIndex + 1) % size;

    const auto r = ratio.getNextValue();
    const auto c = std::abs (1.0f - r);

    if (c < 1.0e-6f)
        return x;

    const auto window = std::max (maximumDelay - minimumDelay, 1.0f);
    // The delay moves by c samples per sample: at 48 kHz and r = 2 the 3360-sample window is
    // crossed in 70 ms.
    phase += c / window;

    if (phase >= 1.0f)
        phase -= 1.0f;

    const auto shifted = phase + 0.5f;
    const auto h = window * (shifted - std::floor (shifted));
    const auto tapA = r <= 1.0f ? read (minimumDelay + h) : read (maximumDelay - h);
    const auto tapB = r <= 1.0f ? read (minimumDelay + window * phase) : read (maximumDelay - window * phase);
    // gainB is 0 at phase 0, where tapB jumps, and 1 at phase 0.5, where tapA jumps.
    const auto gainB = 0.5f * (1.0f - std::cos (juce::MathConstants<float>::twoPi * phase));
    return gainB * tapB + (1.0f - gainB) * tapA;
}
} // namespace Vavavovuz
