// The Delta oscillator's noise: white noise from a JUCE Random, or pink noise
// from the same white source through a six-pole filter bank (Paul Kellet's
// refined pink filter) with a slow DC tracker subtracted.
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Oscillators
{
class DeltaNoiseSource
{
public:
    /** Next noise value in about -1..1; pink when asked, white otherwise. */
    float next (bool pink) noexcept;

    /** Reseeds the white source (tests use it for repeatable noise). */
    void setSeed (juce::int64 seed) noexcept { random.setSeed (seed); }

private:
    juce::Random random;
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, b3 = 0.0f, b4 = 0.0f, b5 = 0.0f;
    float dc = 0.0f;
};
} // namespace OMBRIX::Oscillators
