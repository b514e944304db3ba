// Envelope and key tracking laws of the filter cutoff.
#include "engine/filters/FilterCutoffLaws.h"

#include "engine/filters/FilterConstants.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace OMBRIXFilters
{

float applyCutoffEnvelope (float cutoffHz, float envelopeValue, float amount, bool useLinearLaw) noexcept
{
    if (useLinearLaw)
        return juce::jlimit (kMinCutoffHz, kMaxCutoffHz, cutoffHz + envelopeValue * amount);

    const auto clamped = juce::jlimit (kMinCutoffHz, kMaxCutoffHz, cutoffHz);

    // An envelope that does not move the cutoff leaves it where it is: the
    // logarithm and the exponential below return it exactly (their error in
    // double lies far inside half a float step), so they are skipped.
    if (amount == 0.0f || envelopeValue == 0.0f)
        return clamped;

    const auto logMin = std::log ((double) kMinCutoffHz);
    const auto logSpan = std::log ((double) kMaxCutoffHz) - logMin;
    const auto p = (std::log ((double) clamped) - logMin) / logSpan;
    const auto q = juce::jlimit (-1.0, 1.0, (double) amount / 10000.0) * 0.35 * (double) envelopeValue + p;
    return (float) std::exp (logSpan * juce::jlimit (0.0, 1.0, q) + logMin);
}

float keyTrackFactor (float noteNumber, float keytrack) noexcept
{
    const auto octaves = juce::jlimit (-20.0f, 20.0f, (noteNumber - 60.0f) / 12.0f * (keytrack - 1.0f));
    return std::exp2 (octaves);
}

} // namespace OMBRIXFilters
