#include "engine/modulation/GlobalLfo.h"

#include "engine/dsp/KernelTranscendentals.h"
#include "engine/modulation/LfoSines.h"
#include "platform/SimdKernels.h"

#include <cmath>

namespace OMBRIX::Modulation
{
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

float lfoShapeAt (int shape, float phase, bool bipolar) noexcept
{
    auto value = 0.0f;

    switch (shape)
    {
        case (int) LFO::Shape::Sine: value = sineOfCycles (phase); break;
        case (int) LFO::Shape::Saw: value = 2.0f * phase - 1.0f; break;
        case (int) LFO::Shape::Square: value = phase < 0.5f ? 1.0f : -1.0f; break;
        case (int) LFO::Shape::Triangle: value = 1.0f - 4.0f * std::abs (phase - 0.5f); break;
        default: break;
    }

    if (bipolar)
        return value;

    return shape == (int) LFO::Shape::Saw ? phase : 0.5f * value + 0.5f;
}

LFO::LFO()
{
    random.setSeedRandomly();
    smoothedShValue.reset (sampleRate, kGlideSeconds);
    smoothedShValue.setCurrentAndTargetValue (0.0f);
}

void LFO::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    smoothedShValue.reset ((int) std::floor (kGlideSeconds * sampleRate));
    smoothedShValue.setCurrentAndTargetValue (smoothedShValue.getTargetValue());
}

void LFO::trigger() noexcept
{
    phase = 0.0f;
    smoothedShValue.setCurrentAndTargetValue (0.0f);
}

float LFO::process() noexcept
{
    advancePhase();

    if (shape != (int) Shape::SampleAndHold && shape != (int) Shape::SampleAndGlide)
        return lfoShapeAt (shape, phase, isBipolar);

    const auto value = shape == (int) Shape::SampleAndHold ? shValue : smoothedShValue.getNextValue();
    return isBipolar ? value : 0.5f * value + 0.5f;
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
        p += increment;

        if (p >= 1.0f)
            p -= 1.0f;

        each (i, p);
    }

    phase = p;
}

void LFO::processBlock (float* out, int numSamples) noexcept
{
    if (shape != (int) Shape::Sine && shape != (int) Shape::Saw && shape != (int) Shape::Square
        && shape != (int) Shape::Triangle)
    {
        for (int i = 0; i < numSamples; ++i)
            out[i] = process();

        return;
    }

    // The phases one after another, then their shapes: the sine's polynomial
    // four lanes at a time, the other shapes through lfoShapeAt, so every
    // value is process()'s.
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

    shapePhases (out, numSamples);
}

void LFO::shapePhases (float* out, int numSamples) const noexcept
{
    if (shape != (int) Shape::Sine)
    {
        for (int i = 0; i < numSamples; ++i)
            out[i] = lfoShapeAt (shape, out[i], isBipolar);

        return;
    }

    // Eight at a time where the processor has AVX2, the rest four at a time; a unipolar LFO's
    // sines are taken to 0..1 in the same pass, where a pass of its own over the block cost
    // more than the sines themselves.
    const auto unipolar = ! isBipolar;
    const auto half = Lanes::set (0.5f);
    auto i = OMBRIX::Simd::activeKernels() == OMBRIX::Simd::KernelSet::avx2 ? sinesOfCyclesAvx2 (out, numSamples, unipolar) : 0;

    for (; i + Lanes::width <= numSamples; i += Lanes::width)
    {
        const auto sines = OMBRIX::Oscillators::Kernels::sineOfCycles (Lanes::load (out + i));
        (unipolar ? half * sines + half : sines).store (out + i);
    }

    for (; i < numSamples; ++i)
        out[i] = lfoShapeAt ((int) Shape::Sine, out[i], isBipolar);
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

void LFO::drawHeldValue() noexcept
{
    shValue = 2.0f * random.nextFloat() - 1.0f;

    if (shape == (int) Shape::SampleAndGlide)
        smoothedShValue.setTargetValue (shValue);
}
} // namespace OMBRIX::Modulation
