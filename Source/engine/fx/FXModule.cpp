/*
 * Resolves modulated values for the effect modules and counts their quiet samples, which decides
 * when a module falls asleep.
 */
#include "engine/fx/FXModule.h"

#include "platform/NumericHelpers.h"
#include "engine/modulation/ModulationValueMapping.h"

#include <cmath>

using namespace OMBRIX::Modulation;

namespace Vavavovuz
{
float FXModule::resolve (float base, float offset, const juce::NormalisableRange<float>& range) noexcept
{
    return applyBipolarModulation (OMBRIX::Math::finiteOr (base, range.start), OMBRIX::Math::finiteOr (offset, 0.0f), range);
}

float FXModule::skewPlacingMiddleAt (float start, float end, float midpoint) noexcept
{
    // Solves p^skew = 0.5 for the midpoint's proportion p: over 0..100 with midpoint 25, p is 0.25
    // and the skew 0.5. The midpoint must lie strictly between start and end.
    return std::log (0.5f) / std::log ((midpoint - start) / (end - start));
}

void FXModule::noteSilence (bool inputWasSilent, bool outputWasSilent, int numSamples) noexcept
{
    if (! inputWasSilent || ! outputWasSilent)
    {
        quietSamples = 0;
        return;
    }

    quietSamples += numSamples;
    const auto hold = (juce::int64) getLongestDelaySamples() + (juce::int64) std::ceil (kMinimumQuietSeconds * sampleRate);
    // At 48000 Hz without a delay the hold is 4800 samples; exactly 4800 quiet samples still leave
    // the module awake.
    asleep = quietSamples > hold;
}
} // namespace Vavavovuz
