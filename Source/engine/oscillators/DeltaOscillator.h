// The voice's Delta oscillator: a dedicated modulator for the phase inputs of
// oscillators A and B. Its tonal waves bend their own read phase with a tanh
// of the averaged last two outputs (self-feedback); its noise waves use the
// feedback amount as a sample-and-hold time of up to 50 ms.
#pragma once

#include "engine/oscillators/DeltaNoiseSource.h"

namespace OMBRIX::Oscillators
{
/** `DELTA_WAVE` codes. */
enum class DeltaWave
{
    sine = 0,
    triangle = 1,
    saw = 2,
    square = 3,
    whiteNoise = 4,
    pinkNoise = 5
};

class DeltaOscillator
{
public:
    /** Sets the internal rate in Hz (non-positive or non-finite counts as 44100) and clears the running state. */
    void prepare (double sampleRate) noexcept;

    /** Sync reset: clears phase, feedback, integrator and held noise; rate and wave stay. */
    void reset() noexcept;

    /** Wave code, clamped to 0..5; switching to or from "Triangle" restarts its integrator. */
    void setWaveform (int code) noexcept;

    /** Wave code in use, 0..5. */
    int getWaveform() const noexcept { return waveform; }

    /** Renders one sample: frequency in Hz, feedback 0..1, phase input in cycles. */
    float render (float frequency, float feedback, float phaseInput) noexcept;

    /** Phase in cycles, 0..1. */
    float getPhase() const noexcept { return phase; }

    /** The noise source (tests reseed it). */
    DeltaNoiseSource& getNoiseSource() noexcept { return noise; }

private:
    double sampleRate = 44100.0;
    float phase = 0.0f;
    float lastOutput = 0.0f;
    float previousOutput = 0.0f;
    float triangleState = 0.0f;
    float heldValue = 0.0f;
    int holdCounter = 0;
    int waveform = 0;
    DeltaNoiseSource noise;
};
} // namespace OMBRIX::Oscillators
