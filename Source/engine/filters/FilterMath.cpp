// Shared numeric helpers of the filter models.
#include "engine/filters/FilterMath.h"

#include "engine/filters/FilterConstants.h"

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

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

namespace
{
// Whether every sample is finite, read four at a time without a branch per
// sample: a float is infinite or NaN exactly when all its exponent bits are
// set. A block of finite samples is the usual case, so this is the fast path.
bool samplesAreFinite (const float* samples, size_t numSamples) noexcept
{
    constexpr std::uint32_t exponentBits = 0x7f800000u;
    const auto exponent = _mm_set1_epi32 ((int) exponentBits);
    auto anyNonFinite = _mm_setzero_si128();
    size_t i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        const auto bits = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (samples + i));
        anyNonFinite = _mm_or_si128 (anyNonFinite, _mm_cmpeq_epi32 (_mm_and_si128 (bits, exponent), exponent));
    }

    if (_mm_movemask_epi8 (anyNonFinite) != 0)
        return false;

    for (; i < numSamples; ++i)
    {
        std::uint32_t bits;
        std::memcpy (&bits, samples + i, sizeof (bits));

        if ((bits & exponentBits) == exponentBits)
            return false;
    }

    return true;
}
} // namespace

bool blockIsFinite (const juce::dsp::AudioBlock<float>& block) noexcept
{
    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        if (! samplesAreFinite (block.getChannelPointer (channel), block.getNumSamples()))
            return false;

    return true;
}

bool replaceNonFinite (juce::dsp::AudioBlock<float>& block) noexcept
{
    bool replaced = false;

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);

        if (samplesAreFinite (samples, block.getNumSamples()))
            continue;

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
