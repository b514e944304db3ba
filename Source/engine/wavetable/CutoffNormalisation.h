/*
    The cutoff law's inverse, shared by the modulation mapping and the
    wavetable side's filter display: hertz to the 0..1 position whose
    0.45-power law gives 20 + 19980 * n^(1/0.45) Hz.
*/
#pragma once

#include "engine/AudibleBand.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace OMBRIX::Wavetable
{
/** Cutoff hertz (clamped to 20..20000) to its normalised position 0..1. */
inline float cutoffHzToNormalised (float hz) noexcept
{
    const auto clamped = juce::jlimit (OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, std::isfinite (hz) ? hz : 20.0f);
    const auto linear = juce::jlimit (0.0f, 1.0f, (clamped - 20.0f) / 19980.0f);
    return juce::jlimit (0.0f, 1.0f, std::pow (linear, 0.45f));
}
} // namespace OMBRIX::Wavetable
