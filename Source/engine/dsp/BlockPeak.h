/*
    The peak of an audio block: the largest magnitude over its channels, by
    which the FX chain and its modules tell silence (below -120 dBFS) from
    sound. A sample that is not a number counts as the loudest there is, so
    it is never taken for silence.
*/
#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace OMBRIX::DSP
{
/** The largest magnitude over the block's channels; the largest float when a sample is not finite. */
inline float peakOf (const juce::dsp::AudioBlock<const float>& block) noexcept
{
    auto peak = 0.0f;

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax (block.getChannelPointer (channel), (int) block.getNumSamples());
        peak = std::max ({ peak, -range.getStart(), range.getEnd() });
    }

    return std::isfinite (peak) ? peak : std::numeric_limits<float>::max();
}
} // namespace OMBRIX::DSP
