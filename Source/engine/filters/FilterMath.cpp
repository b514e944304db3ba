// Shared numeric helpers of the filter models.
#include "engine/filters/FilterMath.h"

#include "engine/filters/FilterConstants.h"

#include <cmath>
#include <complex>

namespace OMBRIXFilters
{

float maxCutoffHzFor (double sampleRate) noexcept
{
    return juce::jmin (kMaxCutoffHz, (float) (kMaxCutoffFractionOfSampleRate * sampleRate));
}

float limitCutoffHz (float cutoffHz, double sampleRate) noexcept
{
    return juce::jlimit (kMinCutoffHz, juce::jmax (kMinCutoffHz, maxCutoffHzFor (sampleRate)), cutoffHz);
}

float sanitiseCutoffHz (float cutoffHz, float fallback) noexcept
{
    if (! std::isfinite (cutoffHz))
        return fallback;

    return juce::jlimit (kMinCutoffHz, kMaxCutoffHz, cutoffHz);
}

bool blockIsFinite (const juce::dsp::AudioBlock<float>& block) noexcept
{
    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        const auto* samples = block.getChannelPointer (channel);

        for (size_t i = 0; i < block.getNumSamples(); ++i)
            if (! std::isfinite (samples[i]))
                return false;
    }

    return true;
}

bool replaceNonFinite (juce::dsp::AudioBlock<float>& block) noexcept
{
    bool replaced = false;

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);

        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            if (! std::isfinite (samples[i]))
            {
                samples[i] = 0.0f;
                replaced = true;
            }
        }
    }

    return replaced;
}

double biquadMagnitudeAt (const std::array<float, 6>& coefficients, double frequencyHz, double sampleRate) noexcept
{
    // Normalise by a0 in single precision, as JUCE's coefficient objects store
    // them, then evaluate H(e^jw) in double precision.
    const auto a0 = coefficients[3];

    if (a0 == 0.0f)
        return 1.0;

    const auto b0 = (double) (coefficients[0] / a0);
    const auto b1 = (double) (coefficients[1] / a0);
    const auto b2 = (double) (coefficients[2] / a0);
    const auto a1 = (double) (coefficients[4] / a0);
    const auto a2 = (double) (coefficients[5] / a0);

    const auto w = juce::MathConstants<double>::twoPi * frequencyHz / sampleRate;
    const std::complex<double> z1 = std::polar (1.0, -w);
    const auto z2 = z1 * z1;

    const auto numerator = b0 + b1 * z1 + b2 * z2;
    const auto denominator = 1.0 + a1 * z1 + a2 * z2;
    return std::abs (numerator / denominator);
}

bool isValidMagnitudeQuery (double frequencyHz, double sampleRate) noexcept
{
    return std::isfinite (frequencyHz) && std::isfinite (sampleRate) && sampleRate > 0.0;
}

} // namespace OMBRIXFilters
