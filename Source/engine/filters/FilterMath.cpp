// Shared numeric helpers of the filter models.
#include "engine/filters/FilterMath.h"

#include "engine/filters/FilterConstants.h"

#include <cmath>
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

bool isValidMagnitudeQuery (double frequencyHz, double sampleRate) noexcept
{
    return std::isfinite (frequencyHz) && std::isfinite (sampleRate) && sampleRate > 0.0;
}

} // namespace OMBRIXFilters
