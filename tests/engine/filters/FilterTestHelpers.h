// Helpers shared by the filter tests: test signals, a direct DFT probe and the
// analog-prototype responses that bilinear designs reproduce exactly when the
// frequency axis is prewarped, so closed-form magnitudes can be checked against
// formulas that do not share code with the models.
#pragma once

#include "engine/filters/BaseFilter.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace FilterTestHelpers
{

/** Prewarped normalised analog frequency of f for a design centred on fc. */
inline double prewarped (double f, double fc, double sampleRate)
{
    const auto pi = juce::MathConstants<double>::pi;
    return std::tan (pi * f / sampleRate) / std::tan (pi * fc / sampleRate);
}

inline double lowPassMagnitude (double f, double fc, double q, double sampleRate)
{
    const auto w = prewarped (f, fc, sampleRate);
    return 1.0 / std::abs (std::complex<double> (1.0 - w * w, w / q));
}

inline double highPassMagnitude (double f, double fc, double q, double sampleRate)
{
    const auto w = prewarped (f, fc, sampleRate);
    return w * w / std::abs (std::complex<double> (1.0 - w * w, w / q));
}

/** Band-pass with 0 dB at its centre. */
inline double bandPassMagnitude (double f, double fc, double q, double sampleRate)
{
    const auto w = prewarped (f, fc, sampleRate);
    return (w / q) / std::abs (std::complex<double> (1.0 - w * w, w / q));
}

/** Band-pass with 0 dB at its centre, as a complex response (phase and all). */
inline std::complex<double> bandPassResponse (double f, double fc, double q, double sampleRate)
{
    const auto w = prewarped (f, fc, sampleRate);
    return std::complex<double> (0.0, w / q) / std::complex<double> (1.0 - w * w, w / q);
}

inline double notchMagnitude (double f, double fc, double q, double sampleRate)
{
    const auto w = prewarped (f, fc, sampleRate);
    return std::abs (1.0 - w * w) / std::abs (std::complex<double> (1.0 - w * w, w / q));
}

/** Peaking filter with a linear gain at its centre. */
inline double peakMagnitude (double f, double fc, double q, double gain, double sampleRate)
{
    const auto w = prewarped (f, fc, sampleRate);
    const auto a = std::sqrt (gain);
    return std::abs (std::complex<double> (1.0 - w * w, w * a / q))
           / std::abs (std::complex<double> (1.0 - w * w, w / (a * q)));
}

/** Magnitude of a signal's DFT at one frequency. */
inline double dftMagnitude (const std::vector<float>& signal, double frequencyHz, double sampleRate)
{
    std::complex<double> sum;

    for (size_t n = 0; n < signal.size(); ++n)
        sum += (double) signal[n] * std::polar (1.0, -juce::MathConstants<double>::twoPi * frequencyHz * (double) n / sampleRate);

    return std::abs (sum);
}

/** The largest absolute sample of a signal. */
inline float peakAbsolute (const std::vector<float>& signal)
{
    float peak = 0.0f;

    for (const auto sample : signal)
        peak = std::max (peak, std::abs (sample));

    return peak;
}

/** Deterministic white noise in -amplitude..amplitude. */
inline std::vector<float> makeNoise (size_t length, float amplitude, juce::int64 seed)
{
    juce::Random random (seed);
    std::vector<float> noise (length);

    for (auto& sample : noise)
        sample = amplitude * (2.0f * random.nextFloat() - 1.0f);

    return noise;
}

/** Runs a mono signal through a model in blocks, copied to every channel, and
    returns channel 0 of the output. */
inline std::vector<float> processSignal (OMBRIXFilters::BaseFilter& model,
                                         const std::vector<float>& input,
                                         int numChannels,
                                         int blockSize)
{
    std::vector<float> output (input.size());
    juce::AudioBuffer<float> buffer (numChannels, blockSize);

    for (size_t start = 0; start < input.size(); start += (size_t) blockSize)
    {
        const auto length = (int) std::min ((size_t) blockSize, input.size() - start);

        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = 0; i < length; ++i)
                buffer.setSample (channel, i, input[start + (size_t) i]);

        juce::dsp::AudioBlock<float> block (buffer);
        auto part = block.getSubBlock (0, (size_t) length);
        model.process (part);

        for (int i = 0; i < length; ++i)
            output[start + (size_t) i] = buffer.getSample (0, i);
    }

    return output;
}

} // namespace FilterTestHelpers
