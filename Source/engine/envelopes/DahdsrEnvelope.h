// The per-voice delay, attack, hold, decay, sustain, release envelope: a
// linear attack ramp shaped by a power curve, a hold at full level, then an
// exponential decay towards sustain and an exponential release towards 0.
//
// The voice publishes a new parameter set once per block into the record that
// is not in use and switches with one pointer store, so the set in use is
// never half-written. Non-finite inputs take their defaults, and a level that
// turns non-finite ends the envelope, so no voice can hang in release.
#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

namespace OMBRIX::Envelopes
{
/** The inputs of a DAHDSR envelope and the per-sample values derived from them. */
struct DahdsrParameters
{
    float delay = 0.0f;   ///< seconds before the attack starts
    float attack = 0.01f; ///< seconds of the ramp from 0 to 1
    float hold = 0.0f;    ///< seconds at full level after the attack
    float decay = 0.1f;   ///< seconds for the fall to sustain (to e^-5 of the distance)
    float sustain = 1.0f; ///< level 0..1 held while the note is held
    float release = 0.1f; ///< seconds for the fall to 0 after note-off (to e^-5)
    float curve = 0.0f;   ///< attack shape -1..1: +1 fast rise, 0 straight, -1 slow start

    int64_t delaySamples = 0;        ///< derived: delay in samples
    int64_t holdSamples = 0;         ///< derived: hold in samples
    float attackIncrement = 0.0f;    ///< derived: ramp step per sample
    float attackExponent = 1.0f;     ///< derived: power applied to the ramp
    float decayCoefficient = 0.0f;   ///< derived: per-sample factor of the decay
    float releaseCoefficient = 0.0f; ///< derived: per-sample factor of the release
};

class DahdsrEnvelope
{
public:
    /** Stages of the envelope. */
    enum Stage
    {
        idle = 0,
        delayStage = 1,
        attackStage = 2,
        holdStage = 3,
        decayStage = 4,
        sustainStage = 5,
        releaseStage = 6
    };

    DahdsrEnvelope();

    //==============================================================================
    /** Clamps the inputs of a record in place and fills its derived fields at the present sample rate. */
    void setParameters (DahdsrParameters& parameters) const noexcept;

    /** Publishes a new parameter set: writes the spare record, derives it and makes it the active one. */
    void publishParameters (const DahdsrParameters& inputs) noexcept;

    /** The parameter set in use. */
    const DahdsrParameters& getActiveParameters() const noexcept { return *activeParameters; }

    /** Sets the sample rate in Hz (non-positive or non-finite counts as 44100) and returns to idle. */
    void prepare (double sampleRate) noexcept;

    /** Changes the sample rate in Hz (as prepare) while keeping the stage, the level and the time
        already spent in the stage: the derived values are recomputed for the new rate. */
    void changeSampleRate (double sampleRate) noexcept;

    //==============================================================================
    /** Starts the envelope from level 0 at the delay stage. */
    void noteOn() noexcept;

    /** Starts the release from the present output; an idle envelope stays idle. */
    void noteOff() noexcept;

    /** Advances one sample; returns the output level 0..1. */
    float getNextSample() noexcept;

    /** Writes the next numSamples outputs: the same as that many getNextSample calls, filled at once
        while the envelope holds its sustain or is idle. */
    void renderBlock (float* output, int numSamples) noexcept;

    /** Advances numSamples samples whose outputs nobody reads: the same as that many getNextSample
        calls, at once while the envelope holds its sustain or is idle. */
    void advance (int numSamples) noexcept;

    /** While holdsSteady(): advances numSamples samples and returns the one output all of them have,
        as renderBlock would write it numSamples times. */
    float advanceSteady (int numSamples) noexcept;

    /** The output for the present level without advancing, 0..1. */
    float currentValue() const noexcept;

    /** True when not idle. */
    bool isActive() const noexcept { return stage != idle; }

    /** The present stage. */
    int getStage() const noexcept { return stage; }

    /** getNextSample calls since the last note-on (read for display from any thread). */
    int64_t getElapsedSamples() const noexcept { return elapsedSamples.load (std::memory_order_relaxed); }

    /** Sample rate in Hz. */
    double getSampleRate() const noexcept { return sampleRate; }

    /** True while the outputs are a constant that needs no per-sample step (idle, or a finite sustain);
        it stays true until the next note-on, note-off or parameter set. */
    bool holdsSteady() const noexcept;

private:
    float shapedOutput (float rawLevel, const DahdsrParameters& parameters) const noexcept;
    /** One step of the stages without the sample count. */
    float stepSample() noexcept;

    double sampleRate = 44100.0;
    int stage = idle;
    float level = 0.0f;
    int64_t stageCounter = 0;
    std::atomic<int64_t> elapsedSamples { 0 };
    DahdsrParameters records[2];
    const DahdsrParameters* activeParameters = &records[0];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DahdsrEnvelope)
};
} // namespace OMBRIX::Envelopes
