/*
    One of the eight global LFOs shared by all voices, and the ring through
    which it shows the LFO displays the shape that actually played.

    `LFO` is the audio thread's running state: a phase 0..1 that runs free
    (or once from 0 to 1 in envelope mode), six shapes, and a held random
    value for the sample-and-hold shapes, which SampleAndGlide approaches
    linearly over 0.05 s. The sine is the oscillators' polynomial (within
    3e-7 of the library's), which a block of samples takes four at a time.
    lfoShapeAt is the periodic shapes' one formula: the LFO plays it and
    the LFO panel draws it, so the picture is the sound.

    `LfoTelemetryRing` keeps, per LFO, 256 phase buckets; entry b describes
    the LFO while its phase was in bucket b. Each entry carries its own
    sequence count (odd while the audio thread writes it), so a reader copies
    an entry and keeps the copy only when the count was even and unchanged
    before and after; the audio thread never waits. cycleCount tells the
    current cycle's entries from older ones.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace OMBRIX::Modulation
{
/** The value of a periodic shape (sine, saw, square, triangle) at a phase 0..1, as the LFO plays it:
    -1..1 bipolar, 0..1 unipolar, where the unipolar saw is the phase itself. The random shapes, whose
    values are drawn rather than computed, and unknown numbers read 0 bipolar (0.5 unipolar). */
float lfoShapeAt (int shape, float phase, bool bipolar) noexcept;

class LFO
{
public:
    /** The shapes, numbered as the LFO shape choices ("Sine", "Saw", "Square", "Triangle", "S&H", "S&G"). */
    enum class Shape
    {
        Sine = 0,
        Saw = 1,
        Square = 2,
        Triangle = 3,
        SampleAndHold = 4,
        SampleAndGlide = 5
    };

    LFO();

    /** Takes the sample rate of the processing setup and resets the glide ramp to 0.05 s at it; the phase is kept. */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Restarts at phase 0 with the glide at 0 at once; the held value stays. */
    void trigger() noexcept;

    /** Advances by one sample and returns the output: -1..1 bipolar, 0..1 unipolar. */
    float process() noexcept;

    /** Writes the outputs of numSamples calls of process() into out, the same values: the plain
        shapes one loop over the block's phases each, the sine's polynomial four samples at a time. */
    void processBlock (float* out, int numSamples) noexcept;

    /** True when processBlock's outputs are the shapes of its phases alone (a plain cycle of a
        periodic shape): the phases may then be stepped elsewhere and handed to shapePhases. */
    bool shapesItsPhases() const noexcept
    {
        return isPlainCycle() && shape >= (int) Shape::Sine && shape <= (int) Shape::Triangle;
    }

    /** Turns the phases of numSamples process() steps, in place, into their outputs as processBlock
        works them out, for a periodic shape (sine, saw, square, triangle); the phase is left as it is. */
    void shapePhases (float* phasesInOut, int numSamples) const noexcept;

    /** Advances by numSamples exactly as that many calls of process() do, without working out the output. */
    void skip (int numSamples) noexcept;

    /** True when nothing but the phase moves from sample to sample: the LFO runs free and its shape
        draws no random value at a wrap. */
    bool isPlainCycle() const noexcept
    {
        return ! isEnvelopeMode && shape != (int) Shape::SampleAndHold && shape != (int) Shape::SampleAndGlide;
    }

    /** What the phase advances by per sample, as process() works it out. */
    float getPhaseIncrement() const noexcept { return (float) ((double) rate / sampleRate); }

    /** Reseeds the sample-and-hold source, so that a render repeats; each LFO starts from a random seed. */
    void setRandomSeed (juce::int64 seed) noexcept { random.setSeed (seed); }

    void setShape (int newShape) noexcept { shape = newShape; }
    int getShape() const noexcept { return shape; }
    /** Rate in Hz. */
    void setRate (float newRateHz) noexcept { rate = newRateHz; }
    float getRate() const noexcept { return rate; }
    /** Phase 0..1. */
    float getPhase() const noexcept { return phase; }
    void setPhase (float newPhase) noexcept { phase = newPhase; }
    double getSampleRate() const noexcept { return sampleRate; }

    /** Length of the SampleAndGlide ramp, in seconds. */
    static constexpr double kGlideSeconds = 0.05;

    bool isBipolar = true;
    bool isEnvelopeMode = false;

private:
    void advancePhase() noexcept
    {
        const auto increment = getPhaseIncrement();

        if (isEnvelopeMode)
        {
            // One shot: the phase stops at 1 and the shape holds its end value.
            if (phase < 1.0f)
                phase += increment;

            phase = juce::jmin (phase, 1.0f);
        }
        else
        {
            phase += increment;

            if (phase >= 1.0f)
            {
                phase -= 1.0f;

                if (shape == (int) Shape::SampleAndHold || shape == (int) Shape::SampleAndGlide)
                    drawHeldValue();
            }
        }
    }

    /** advancePhase for numSamples of a plain cycle (isPlainCycle), calling each (i, phase) after sample i's step. */
    template <typename Each>
    void advancePlainCycle (int numSamples, Each&& each) noexcept;
    void drawHeldValue() noexcept;

    juce::Random random;
    double sampleRate = 44100.0;
    float rate = 1.0f;
    int shape = (int) Shape::Sine;
    float phase = 0.0f;
    float shValue = 0.0f;
    juce::LinearSmoothedValue<float> smoothedShValue;
};

/** What one LFO published for its display, bucket by phase. */
struct LfoTelemetryRing
{
    /** Number of phase buckets. */
    static constexpr int kNumEntries = 256;

    struct Entry
    {
        std::atomic<std::uint32_t> sequence { 0 }; ///< odd while being written
        std::atomic<std::uint32_t> cycle { 0 };    ///< cycleCount when written
        std::atomic<float> phase { 0.0f };
        std::atomic<float> value { 0.0f };
    };

    std::array<Entry, kNumEntries> entries;
    std::atomic<std::uint32_t> cycleCount { 1 }; ///< raised at a wrap and at a change of shape, polarity or mode
    std::atomic<float> lastPhase { 0.0f };
    std::atomic<float> lastValue { 0.0f };
    std::atomic<std::int32_t> shape { 0 };
    std::atomic<std::int32_t> bipolar { 1 };
    std::atomic<std::int32_t> envelope { 0 };
};

/** The configuration an LFO last ran with, so a change can open a new display cycle. */
struct LfoChangeMemory
{
    int lastShape = 0;
    bool lastBipolar = false;
    bool lastEnvelopeMode = false;
    bool valid = false;
};
} // namespace OMBRIX::Modulation
