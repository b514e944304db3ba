// Reverberation time of an impulse response in one octave band, measured the
// standard way: the response is band-passed, its energy is integrated
// backwards in time (Schroeder's energy decay curve), and a straight line
// fitted to that curve between -5 dB and -65 dB gives the decay rate, which
// is extrapolated to 60 dB. The wide range keeps sparse responses (a few
// echoes far apart, each a step of the curve) measurable; the integration
// starts after the direct sound, which is not part of the decay.
#pragma once

#include <juce_dsp/juce_dsp.h>

#include <vector>

namespace ReverbTest
{
/** T60 in seconds of the octave band around centreHz, summed over the buffer's channels, from the
    energy that arrives startSeconds or later; 0 when the curve has no falling part in the range. */
inline double octaveBandT60 (const juce::AudioBuffer<float>& response, double sampleRate, double centreHz,
                             double startSeconds = 0.01)
{
    const auto length = response.getNumSamples();
    const auto start = std::min ((int) (startSeconds * sampleRate), length);
    std::vector<double> energy ((size_t) length, 0.0);
    const auto coefficients = juce::dsp::IIR::Coefficients<float>::makeBandPass (sampleRate, (float) centreHz, 1.41421356f);

    for (int channel = 0; channel < response.getNumChannels(); ++channel)
    {
        juce::dsp::IIR::Filter<float> first (coefficients), second (coefficients);

        for (int i = 0; i < length; ++i)
        {
            const auto y = (double) second.processSample (first.processSample (response.getSample (channel, i)));
            energy[(size_t) i] += y * y;
        }
    }

    std::vector<double> curve ((size_t) length, 0.0);
    auto remaining = 0.0;

    for (int i = length - 1; i >= start; --i)
    {
        remaining += energy[(size_t) i];
        curve[(size_t) i] = remaining;
    }

    const auto total = remaining;

    if (total <= 0.0)
        return 0.0;

    // Least-squares line through the curve (in dB) while it lies between -5 and -65 dB.
    double n = 0, sumT = 0, sumY = 0, sumTT = 0, sumTY = 0;

    for (int i = start; i < length; ++i)
    {
        const auto level = 10.0 * std::log10 (std::max (curve[(size_t) i] / total, 1.0e-30));

        if (level > -5.0)
            continue;

        if (level < -65.0)
            break;

        const auto t = i / sampleRate;
        n += 1;
        sumT += t;
        sumY += level;
        sumTT += t * t;
        sumTY += t * level;
    }

    if (n < 2)
        return 0.0;

    const auto slope = (n * sumTY - sumT * sumY) / (n * sumTT - sumT * sumT); // dB per second
    return slope < 0.0 ? -60.0 / slope : 0.0;
}
} // namespace ReverbTest
