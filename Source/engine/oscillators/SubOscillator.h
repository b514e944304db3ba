// The voice's sub oscillator: one band-limited voice of the virtual-analog
// waveforms, played by the render core an octave below oscillator A. It is
// never restarted: its phase runs on across notes.
#pragma once

#include <array>
#include <cstdint>

namespace OMBRIX::Oscillators
{
class SubOscillator
{
public:
    /** Renders one sample: frequency in Hz, pulse width 0..1, phase offset in cycles, internal rate in Hz. */
    float render (float frequency, float pulseWidth, float phaseOffset, double sampleRate) noexcept;

    /** Advances the phase one sample without rendering, so a silent sub keeps its place. */
    void advance (float frequency, double sampleRate) noexcept { advance (frequency, sampleRate, 1); }

    /** Advances the phase numSamples samples at one frequency: the same as that many single advances. */
    void advance (float frequency, double sampleRate, int numSamples) noexcept;

    /** Waveform code 0 saw, 1 pulse, 2 sine, 3 triangle; any other code is silent. */
    void setWaveform (int code) noexcept { waveform = code; }

    /** Waveform code for a `SUB_WAVE` choice: "Sine" 2, "Square" 1, "Triangle" 3, anything else 2. */
    static int waveformForSubWave (int subWaveChoice) noexcept;

    /** True when the last rendered sample completed a cycle. */
    bool hasWrapped() const noexcept { return wrapped; }

    /** Phase in cycles, 0..1. */
    float getPhase() const noexcept { return phase; }

private:
    // Steps and runs the phase leaps over (see leapForward): below the
    // smallest step a float step may not be normal, above the largest a cycle
    // is too short for a leap to pay, and so is a shorter run.
    static constexpr float kSmallestLeapedStep = 1.0e-30f;
    static constexpr float kLargestLeapedStep = 1.0f / 32.0f;
    static constexpr int kShortestLeapedRun = 16;

    // Phases below this many steps from 0 are stepped one by one (see leapForward).
    static constexpr int kLeapedStepsBelow = 16;

    /** advance for a positive step of at most kLargestLeapedStep, a run of steps at a time. */
    void leapForward (float dt, int numSamples) noexcept;

    /** The step dt in units of the spacing of the phases whose float exponent bits are biasedExponent
        (dt rounded to it), or kTieIncrement where dt's part below the spacing is half of it. */
    std::int64_t incrementInRange (int biasedExponent, float dt) noexcept;

    // The increments kept for incrementsStep, of the ranges 2^-kCachedRanges .. 1 a phase passes
    // through: kUnknownIncrement where not yet worked out.
    static constexpr int kCachedRanges = 32;
    static constexpr int kFirstCachedRange = 127 - kCachedRanges;
    static constexpr std::int32_t kUnknownIncrement = -1;
    static constexpr std::int64_t kTieIncrement = -2;
    float incrementsStep = 0.0f;
    std::array<std::int32_t, kCachedRanges> increments {};

    float phase = 0.0f;
    int waveform = 2;
    bool wrapped = false;
};

/** One sample of a virtual-analog waveform (0 saw, 1 pulse, 2 sine, 3 triangle, else 0) at phase t with positive step dt and pulse width w. */
float renderVaWaveform (int waveform, float t, float dt, float pulseWidth) noexcept;
} // namespace OMBRIX::Oscillators
