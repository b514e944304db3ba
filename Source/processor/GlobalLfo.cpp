/*
 * Steps an LFO phase through its cycle and turns it into a modulation value, per sample or per
 * block. process() advances the phase and then shapes it, while processBlock() writes the phases
 * into the output first and shapes them in place. skip() moves the same state on without producing
 * values. Call prepare() before rendering, since it gives the glide its length in samples.
 */
#include "processor/GlobalLfo.h"

#include "engine/dsp/KernelTranscendentals.h"

#include <cmath>

namespace
{
using Lanes = OMBRIX::Oscillators::Kernels::F4;
using OneLane = OMBRIX::Oscillators::Kernels::F1;

float sineOfCycles (float cycles) noexcept
{
    float value;
    OMBRIX::Oscillators::Kernels::sineOfCycles (OneLane::set (cycles)).store (&value);
    return value;
}
} // namespace

LFO::LFO()
{
    random.setSeedRandomly();
    smoothedShValue.reset (sampleRate, kGlideSeconds);
    smoothedShValue.setCurrentAndTargetValue (0.0f);
}

// The phase is left alone, so an LFO that is prepared again carries on from where it was, while an
// unfinished glide jumps to its target.
void LFO::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    smoothedShValue.reset ((int) std::floor (kGlideSeconds * sampleRate));
    smoothedShValue.setCurrentAndTargetValue (smoothedShValue.getTargetValue());
}

// The held value in shValue survives a trigger. Because process() advances before it shapes, the
// first sample afterwards lies one increment past phase 0.
void LFO::trigger() noexcept
{
    phase = 0.0f;
    smoothedShValue.setCurrentAndTargetValue (0.0f);
}

float LFO::process() noexcept
{
    advancePhase();
    const auto value = shapeValue();

    if (isBipolar)
        return value;

    // A bipolar value v maps to 0.5v + 0.5, so -1 gives 0. For the saw that would just undo 2 *
    // phase - 1, so the phase is returned directly.
    return shape == (int) Shape::Saw ? phase : 0.5f * value + 0.5f;
}

template <typename Each>
void LFO::advancePlainCycle (int numSamples, Each&& each) noexcept
{
    // The steps advancePhase takes each sample, with the increment worked out
    // once and the phase kept in a register (an output written each sample
    // could alias the settings, so the compiler would not hoist them).
    const auto increment = getPhaseIncrement();
    auto p = phase;

    for (int i = 0; i < numSamples; ++i)
    {
        // With an increment of 0.25, a phase of 0.9 reaches 1.15 and wraps to 0.15, keeping the
        // overshoot so the cycle length does not drift.
        p += increment;

        if (p >= 1.0f)
            p -= 1.0f;

        each (i, p);
    }

    phase = p;
}

void LFO::processBlock (float* out, int numSamples) noexcept
{
    // These four shapes depend on the phase alone. Any other shape goes sample by sample, because
    // the glide must step between one value and the next.
    if (shape != (int) Shape::Sine && shape != (int) Shape::Saw && shape != (int) Shape::Square
        && shape != (int) Shape::Triangle)
    {
        for (int i = 0; i < numSamples; ++i)
            out[i] = process();

        return;
    }

    // The phases one after another, then their shapes side by side: each
    // loop runs shapeValue's operations, so every value is process()'s.
    if (isPlainCycle())
    {
        advancePlainCycle (numSamples, [out] (int i, float p)
                           { out[i] = p; });
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
        {
            advancePhase();
            out[i] = phase;
        }
    }

    switch (shape)
    {
        case (int) Shape::Sine:
        {
            auto i = 0;

            for (; i + Lanes::width <= numSamples; i += Lanes::width)
                OMBRIX::Oscillators::Kernels::sineOfCycles (Lanes::load (out + i)).store (out + i);

            // The samples left over when the block is not a multiple of the lane width go through
            // the one-lane kernel.
            for (; i < numSamples; ++i)
                out[i] = sineOfCycles (out[i]);

            break;
        }
        case (int) Shape::Saw:
            // A unipolar saw is its phase.
            if (! isBipolar)
                return;

            for (int i = 0; i < numSamples; ++i)
                out[i] = 2.0f * out[i] - 1.0f;

            break;
        case (int) Shape::Square:
            for (int i = 0; i < numSamples; ++i)
                out[i] = out[i] < 0.5f ? 1.0f : -1.0f;

            break;
        default:
            for (int i = 0; i < numSamples; ++i)
                out[i] = 1.0f - 4.0f * std::abs (out[i] - 0.5f);

            break;
    }

    if (! isBipolar)
        for (int i = 0; i < numSamples; ++i)
            out[i] = 0.5f * out[i] + 0.5f;
}

void LFO::skip (int numSamples) noexcept
{
    if (isPlainCycle())
    {
        advancePlainCycle (numSamples, [] (int, float) {});
        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        advancePhase();

        // The glide moves with every sample whether or not anyone reads it.
        if (shape == (int) Shape::SampleAndGlide)
            smoothedShValue.getNextValue();
    }
}

// Maps a random number from 0..1 to -1..1, so 0.75 becomes 0.5. When gliding, that value is the
// smoother's new target instead of an immediate jump.
void LFO::drawHeldValue() noexcept
{
    shValue = 2.0f * random.nextFloat() - 1.0f;

    if (shape == (int) Shape::SampleAndGlide)
        smoothedShValue.setTargetValue (shValue);
}

// Call this once per sample: in the glide shape, reading the value also steps the smoother. The
// triangle runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5. An unknown shape gives 0, which
// process() turns into 0.5 when unipolar.
float LFO::shapeValue() noexcept
{
    switch (shape)
    {
        case (int) Shape::Sine: return sineOfCycles (phase);
        case (int) Shape::Saw: return 2.0f * phase - 1.0f;
        case (int) Shape::Square: return phase < 0.5f ? 1.0f : -1.0f;
        case (int) Shape::Triangle: return 1.0f - 4.0f * std::abs (phase - 0.5f);
        case (int) Shape::SampleAndHold: return shValue;
        case (int) Shape::SampleAndGlide: return smoothedShValue.getNextValue();
        default: return 0.0f;
    }
}
