/*
 * Snaps modulation depths and moves parameter values by a modulation amount. Each move follows the
 * same path: convert to a normalised position, push it toward one end, convert back and limit the
 * result.
 */
#include "engine/modulation/ModulationValueMapping.h"

#include "engine/AudibleBand.h"

#include "engine/wavetable/CutoffNormalisation.h"

#include <cmath>

using namespace OMBRIX::Wavetable;

namespace OMBRIX::Modulation
{
float snapModulationValue (float value) noexcept
{
    if (value < -1.0f)
        return -1.0f;
    const auto y = juce::jmin (value, 1.0f);
    if (y >= 0.98f)
        return 1.0f;
    if (y <= -0.98f)
        return -1.0f;
    if (std::abs (y) < 0.0005f)
        return 0.0f;
    return y;
}

// The exponent spreads low frequencies over more of the travel: position 0.5 gives about 4302 Hz,
// not 10010.
float normalisedToCutoffHz (float normalised) noexcept
{
    const auto x = juce::jlimit (0.0f, 1.0f, normalised);
    const auto y = x > 0.0f ? std::pow (x, 1.0f / 0.45f) : 0.0f;
    return juce::jlimit (OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, 20.0f + 19980.0f * y);
}

float modulateCutoffHz (float cutoffHz, float amount) noexcept
{
    return modulateNormalisedCutoffHz (cutoffHzToNormalised (cutoffHz), amount);
}

float modulateNormalisedCutoffHz (float normalisedCutoff, float amount) noexcept
{
    return normalisedToCutoffHz (pushNormalised (normalisedCutoff, amount));
}

// The push acts on the normalised position, so a skewed range moves unevenly in its own unit. In a
// linear range 0..10, value 4 with amount 0.5 goes from 0.4 to 0.7, giving 7; amount -0.5 gives 2.
float applyBipolarModulation (float value, float amount, const juce::NormalisableRange<float>& range) noexcept
{
    const auto clamped = juce::jlimit (range.start, range.end, value);
    const auto moved = range.convertFrom0to1 (pushNormalised (range.convertTo0to1 (clamped), amount));
    return juce::jlimit (range.start, range.end, moved);
}
} // namespace OMBRIX::Modulation
