// Analog drift of the unison voices: every voice's pitch wanders slowly around
// a small static offset, with part of the wander common to all voices.
//
// The wander is value noise in time: each voice (and the shared component)
// glides along a smoothstep from one random target to the next, a new target
// arriving 0.8 + 5.2 × drift times per second. Because the targets are placed
// in seconds, not in samples, the depth (up to ±20 × drift cents, plus a
// static offset of up to ±6 × drift cents) and the rate are the same at every
// internal rate. The wander is evaluated every 32 samples and the resulting
// frequency factors are ramped linearly in between, so the per-sample cost is
// one counter step.
#pragma once

#include "engine/oscillators/OscillatorConstants.h"

#include <array>
#include <cstdint>
#include <limits>

namespace OMBRIX::Oscillators
{
class UnisonDrift
{
public:
    /** Seeds every voice's wander from the note's base seed (never 0) and restarts the control clock. */
    void start (uint32_t baseSeed) noexcept;

    /** Sets the drift amount 0..1 (non-finite counts as 0). */
    void setAmount (float amount) noexcept;

    /** True when drift is above its off threshold. */
    bool isActive() const noexcept { return active; }

    /** Advances one sample at the given internal rate in Hz. Returns true when this sample began a
        new control interval (the per-sample steps changed). Only the first `voices` voices (all by
        default) move on at a control point; the others hold their wander until they sound again. */
    bool advance (double sampleRate, int voices = kMaxUnisonVoices) noexcept
    {
        if (! active || ! (sampleRate > 0.0))
            return false;

        if (samplesUntilControl > 0)
        {
            --samplesUntilControl;
            ++stepsTaken;
            return false;
        }

        beginControlInterval (sampleRate, voices);
        return true;
    }

    /** How many more samples advance can take at this rate before it reaches a control point (INT_MAX
        when drift is off or the rate is not above 0: it never will). */
    int samplesBeforeControl (double sampleRate) const noexcept
    {
        return active && sampleRate > 0.0 ? samplesUntilControl : std::numeric_limits<int>::max();
    }

    /** Advances count samples that stay inside the present control interval (count at most
        samplesBeforeControl): the same as count calls of advance. */
    void advanceInsideInterval (int count, double sampleRate) noexcept
    {
        if (active && sampleRate > 0.0)
        {
            samplesUntilControl -= count;
            stepsTaken += count;
        }
    }

    /** Whether advance moves the wander at this rate. */
    bool isStepping (double sampleRate) const noexcept { return active && sampleRate > 0.0; }

    /** Samples advanced since the start of the present control interval, as a count. */
    int getStepCount() const noexcept { return stepsTaken; }

    /** Frequency factor minus 1 of voice i for the present sample (0 when drift is off). */
    float getRatioOffset (int voice) const noexcept;

    /** The factors minus 1 at the start of the present control interval (16, SIMD aligned); the
        present sample's are these plus getOffsetSteps() × getStepsTaken(). */
    const float* getIntervalStartOffsets() const noexcept { return startOffsets.data(); }

    /** Per-sample change of each voice's factor over the present control interval (16, SIMD aligned). */
    const float* getOffsetSteps() const noexcept { return offsetSteps.data(); }

    /** Samples advanced since the start of the present control interval. */
    float getStepsTaken() const noexcept { return (float) stepsTaken; }

    /** Drift of voice i in cents at the last control point (for tests and displays). */
    float getControlCents (int voice) const noexcept;

    /** New wander targets per second for a drift amount 0..1. */
    static float wanderRateHz (float amount) noexcept;

    /** Share 0..1 of the wander common to all voices for a drift amount 0..1. */
    static float sharedShare (float amount) noexcept;

private:
    struct Wander
    {
        uint32_t state = 1;
        float from = 0.0f;
        float to = 0.0f;
        float position = 0.0f;

        void seed (uint32_t seedValue) noexcept;
        void advance (float step) noexcept;
        float value() const noexcept;
    };

    void updateControlPoint (double sampleRate, int voices) noexcept;
    void beginControlInterval (double sampleRate, int voices) noexcept;

    Wander shared;
    std::array<Wander, kMaxUnisonVoices> wanders {};
    std::array<float, kMaxUnisonVoices> staticOffsets {}; // bipolar, scaled by 6 × drift cents
    std::array<float, kMaxUnisonVoices> controlCents {};
    // The factors are ramped as offsets from 1: a step of a few parts per
    // billion would vanish in the rounding of a float near 1. The ramp is
    // kept as its start and step, so a sample advances a counter, not every
    // voice.
    alignas (16) std::array<float, kMaxUnisonVoices> startOffsets {};
    alignas (16) std::array<float, kMaxUnisonVoices> offsetSteps {};
    float amount = 0.0f;
    bool active = false;
    int samplesUntilControl = 0;
    int stepsTaken = 0;
};
} // namespace OMBRIX::Oscillators
