// The voice's virtual-analog oscillator: up to 16 unison voices of a
// band-limited saw, pulse, sine or triangle (PolyBLEP / PolyBLAMP), laid out
// by the shared unison layout, detuned by the two-law detune and moved by the
// analog drift.
//
// The unison voices are stored structure-of-arrays and rendered four at a
// time in SIMD registers. The shared unison state (UnisonVoices) computes
// what only changes with the unison settings when they change, not per
// sample, and draws the layout's random values at note start, so a layout
// recomputed mid-note keeps its character.
#pragma once

#include "engine/oscillators/OscillatorConstants.h"
#include "engine/oscillators/UnisonVoices.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <limits>

namespace OMBRIX::Oscillators
{
/** Waveform codes of the virtual-analog and sub oscillators. */
enum class VaWaveform
{
    saw = 0,
    pulse = 1,
    sine = 2,
    triangle = 3
};

class VirtualAnalogOscillator
{
public:
    VirtualAnalogOscillator();

    //==============================================================================
    /** Note start: seeds phases, drift and the layout's random draws from the 32-bit note seed. */
    void start (uint32_t seed) noexcept;

    /** Renders one stereo sample: frequency in Hz, pulse width 0.05..0.95, phase input in cycles, internal rate in Hz. */
    void render (float frequency, float pulseWidth, float phaseInput, double sampleRate, float& outLeft, float& outRight) noexcept;

    /** Renders numSamples stereo samples with the same inputs: exactly the samples of that many render
        calls, but with the unison state held in registers, for the stretches nothing modulates. */
    void renderBlock (float frequency, float pulseWidth, float phaseInput, double sampleRate,
                      float* outLeft, float* outRight, int numSamples) noexcept;

    //==============================================================================
    /** Unison voice count, clamped to 1..16. */
    void setVoiceCount (int count) noexcept { unison.setVoiceCount (count); }

    /** Waveform code 0 saw, 1 pulse, 2 sine, 3 triangle; any other code is silent. */
    void setWaveform (int code) noexcept { waveform = code; }

    /** Detune and stereo spread, each 0..1 (non-finite counts as 0). */
    void setUnisonDetuneSpread (float detune, float spread) noexcept { unison.setDetuneSpread (detune, spread); }

    /** Blend, phase randomisation and drift (0..1 each, non-finite counts as 0) and the layout mode 0..6. */
    void setUnisonShape (float blend, float phaseRandom, float drift, int mode) noexcept { unison.setShape (blend, phaseRandom, drift, mode); }

    /** Stores all unison inputs at once; the layout is recomputed only when they change. */
    void setUnisonSettings (const UnisonSettings& settings) noexcept { unison.setSettings (settings); }

    /** The unison inputs in use (clamped). */
    const UnisonSettings& getUnisonSettings() const noexcept { return unison.getSettings(); }

    /** The current layout (recomputed first when its inputs changed). */
    const UnisonLayout& getLayout() noexcept { return unison.getLayout(); }

    /** Unison voices sounding, 1..16. */
    int getVoiceCount() const noexcept { return unison.getSettings().voices; }

    //==============================================================================
    /** True when unison voice 0 completed a cycle in the last rendered sample. */
    bool hasWrapped() const noexcept { return wrapped; }

    /** Phase of unison voice i in cycles, 0..1. */
    float getPhase (int voice) const noexcept;

    /** Hard sync: sets the phase of every sounding voice to 0. */
    void resetPhases() noexcept;

    /** Soft sync: scales the phase of every sounding voice by (1 - amount), modulo 1. */
    void scalePhases (float amount) noexcept;

private:
    void updateFrequencies (float frequency, double sampleRate) noexcept;
    void recomputeSteps (float frequency, double sampleRate) noexcept;

    template <int Waveform>
    void renderLanes (float pulseWidth, float phaseShift, float& outLeft, float& outRight) noexcept;

    void renderBlockRuns (float frequency, float pulseWidth, float phaseShift, double sampleRate,
                          float* outLeft, float* outRight, int numSamples) noexcept;

    // Structure-of-arrays state of the unison voices, aligned for SIMD loads.
    alignas (16) std::array<float, kMaxUnisonVoices> phases {};
    // Phase steps in cycles per sample, their per-sample change under drift
    // and the reciprocal of their size the band-limiting residuals divide by.
    alignas (16) std::array<float, kMaxUnisonVoices> steps {};
    alignas (16) std::array<float, kMaxUnisonVoices> stepChanges {};
    alignas (16) std::array<float, kMaxUnisonVoices> inverseStepSizes {};
    float stepFrequency = std::numeric_limits<float>::quiet_NaN(); // NaN forces a recomputation
    double stepRate = 0.0;

    UnisonVoices unison;
    int waveform = 0;
    bool wrapped = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VirtualAnalogOscillator)
};
} // namespace OMBRIX::Oscillators
