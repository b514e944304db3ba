// Delta oscillator; see DeltaOscillator.h.
#include "engine/oscillators/DeltaOscillator.h"

#include "engine/oscillators/OscillatorMath.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Oscillators
{
namespace
{
constexpr double maxHoldSeconds = 0.05;
constexpr float maxPhaseInputCycles = 100.0f;

// Padé approximant of tanh, accurate over the few units the feedback reaches.
float rationalTanh (float s) noexcept
{
    const auto s2 = s * s;
    return s * (((s2 + 378.0f) * s2 + 17325.0f) * s2 + 135135.0f)
           / (((28.0f * s2 + 3150.0f) * s2 + 62370.0f) * s2 + 135135.0f);
}
} // namespace

void DeltaOscillator::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate > 0.0 && std::isfinite (newSampleRate) ? newSampleRate : 44100.0;
    reset();
}

void DeltaOscillator::reset() noexcept
{
    phase = 0.0f;
    lastOutput = 0.0f;
    previousOutput = 0.0f;
    triangleState = 0.0f;
    heldValue = 0.0f;
    holdCounter = 0;
}

void DeltaOscillator::setWaveform (int code) noexcept
{
    code = std::clamp (code, 0, 5);

    // The integrator's state means something to the triangle alone; changes between other waves,
    // or setting the same wave again, leave it untouched.
    if (code != waveform && (code == 1 || waveform == 1))
        triangleState = 0.0f;

    waveform = code;
}

float DeltaOscillator::render (float frequency, float feedback, float phaseInput) noexcept
{
    const auto depth = std::clamp (finiteOr (feedback, 0.0f), 0.0f, 1.0f);
    const auto rate = (float) sampleRate;
    const auto hz = std::clamp (finiteOr (frequency, 0.0f), 0.0f, kMaxPhaseIncrement * rate);
    // Phase step in cycles per sample: 441 Hz at a rate of 44100 gives 0.01.
    const auto dt = std::clamp (hz / rate, 0.0f, kMaxPhaseIncrement);

    if (waveform == 4 || waveform == 5)
    {
        // After a reset the counter is 0, so the first call draws a value at once.
        if (--holdCounter <= 0)
        {
            heldValue = noise.next (waveform == 5);
            const auto maxHold = (int) (maxHoldSeconds * sampleRate);
            // At 44100 Hz maxHold is 2205, so depth 0.5 holds each value for 1 + 551 = 552
            // samples, and depth 0 draws a new one every sample.
            holdCounter = 1 + (int) ((float) maxHold * depth * depth);
        }

        lastOutput = heldValue;
        return heldValue;
    }

    // Averaging two outputs damps the sample-to-sample flipping that strong feedback can cause.
    const auto averaged = (lastOutput + previousOutput) * 0.5f;
    previousOutput = lastOutput;
    const auto bend = 2.0f * depth * rationalTanh (averaged);
    // Phase input and bend move only the read point t; the stored phase advances by dt alone, so
    // modulation never builds up in the pitch.
    const auto t = wrapPhase (phase + std::clamp (finiteOr (phaseInput, 0.0f), -maxPhaseInputCycles, maxPhaseInputCycles) + bend);
    float y = 0.0f;

    switch (waveform)
    {
        case 0:
            y = std::sin (kTwoPi * t);
            break;

        case 1:
        {
            const auto square = polyBlep (t, dt) + (t < 0.5f ? 1.0f : -1.0f) - polyBlep (wrapPhase (t + 0.5f), dt);
            // A leaky integral of the square, scaled by dt so its height does not depend on pitch.
            // Unbent, it peaks near 0.245, which the factor 4 below brings to about 0.98.
            triangleState = square * dt + (1.0f - dt) * triangleState;

            if (std::abs (triangleState) < 1.0e-15f)
                triangleState = 0.0f; // no denormals while the integrator settles

            y = std::clamp (4.0f * triangleState, -1.0f, 1.0f);
            break;
        }

        case 2:
            y = 2.0f * t - 1.0f - polyBlep (t, dt);
            break;

        case 3:
            // The first correction smooths the rise at t = 0; the second, shifted half a cycle,
            // smooths the fall at t = 0.5.
            y = polyBlep (t, dt) + (t < 0.5f ? 1.0f : -1.0f) - polyBlep (wrapPhase (t + 0.5f), dt);
            break;

        default:
            break;
    }

    // A non-finite output would return through lastOutput and spoil the following samples' bend.
    if (! std::isfinite (y))
        y = 0.0f;

    lastOutput = y;
    phase = wrapPhase (phase + dt);
    return y;
}
} // namespace OMBRIX::Oscillators
