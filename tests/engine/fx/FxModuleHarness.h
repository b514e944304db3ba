// Shared by the FX module tests: test signals, and a runner that drives a
// module block by block the way the processor's callback does
// (applyModulation, updateParameters with the module's lane, process).
#pragma once

#include "engine/fx/FXModule.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <memory>

namespace FxTest
{
constexpr double kSampleRate = 48000.0;
constexpr int kBlockSize = 512;

/** Settings and modulation with their defaults (the settings live on the heap: they are large). */
struct Controls
{
    std::unique_ptr<OMBRIX::EngineSettings> settings = std::make_unique<OMBRIX::EngineSettings>();
    OMBRIX::ModulationOutput modulation;
};

inline juce::dsp::ProcessSpec specFor (int numChannels = 2, int blockSize = kBlockSize)
{
    return { kSampleRate, (juce::uint32) blockSize, (juce::uint32) numChannels };
}

/** Uniform noise in -amplitude..amplitude. */
inline juce::AudioBuffer<float> noise (int numChannels, int numSamples, float amplitude = 1.0f, juce::int64 seed = 1)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    juce::Random random (seed);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, amplitude * (2.0f * random.nextFloat() - 1.0f));

    return buffer;
}

/** A sine of the frequency in Hz on every channel. */
inline juce::AudioBuffer<float> sine (int numChannels, int numSamples, double frequencyHz, float amplitude = 1.0f)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequencyHz * i / kSampleRate));

    return buffer;
}

/** A single sample of 1 at the start on every channel, silence after it. */
inline juce::AudioBuffer<float> impulse (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    buffer.clear();

    for (int channel = 0; channel < numChannels; ++channel)
        buffer.setSample (channel, 0, 1.0f);

    return buffer;
}

/** Processes the buffer in place in blocks, each preceded by applyModulation and updateParameters on the lane. */
inline void run (Vavavovuz::FXModule& module, Controls& controls, juce::AudioBuffer<float>& buffer, int lane = 0,
                 int blockSize = kBlockSize)
{
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        const auto length = juce::jmin (blockSize, buffer.getNumSamples() - start);
        juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), (size_t) buffer.getNumChannels(),
                                            (size_t) start, (size_t) length);
        module.applyModulation (controls.modulation);
        controls.settings->currentFxLane = lane;
        module.updateParameters (*controls.settings);
        controls.settings->currentFxLane = -1;
        module.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
}

inline bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;

    return true;
}

inline bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        if (std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}

/** RMS of one channel over a range of samples. */
inline double rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    double sum = 0.0;

    for (int i = start; i < start + length; ++i)
        sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);

    return std::sqrt (sum / length);
}
} // namespace FxTest
