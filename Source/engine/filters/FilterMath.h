// Small numeric helpers that every filter model shares: sanitising control
// values, keeping cutoffs below Nyquist and checking blocks for non-finite
// samples.
#pragma once

#include "engine/filters/FilterConstants.h"
#include "platform/NumericHelpers.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace OMBRIXFilters
{

using OMBRIX::Math::clampedOr;
using OMBRIX::Math::finiteOr;

/** Highest usable cutoff in Hz at a sample rate: the lower of 20 kHz and
    0.45 × sampleRate. */
float maxCutoffHzFor (double sampleRate) noexcept;

/** A cutoff in Hz limited to 20 Hz .. maxCutoffHzFor (sampleRate). */
float limitCutoffHz (float cutoffHz, double sampleRate) noexcept;

/** A cutoff control in Hz: fallback when not finite, else clamped to 20..20000 Hz. Inline: the
    ladders take it for every segment of every voice while a route moves the cutoff. */
inline float sanitiseCutoffHz (float cutoffHz, float fallback) noexcept
{
    if (! std::isfinite (cutoffHz))
        return fallback;

    return juce::jlimit (kMinCutoffHz, kMaxCutoffHz, cutoffHz);
}

/** True when every sample of the block is finite. */
bool blockIsFinite (const juce::dsp::AudioBlock<float>& block) noexcept;

/** Replaces every NaN or infinite sample of the block by 0; true when any was replaced. */
bool replaceNonFinite (juce::dsp::AudioBlock<float>& block) noexcept;

/** Calls processChunk (block) on consecutive pieces of at most chunkSize
    samples, so a model whose working buffers hold chunkSize samples never
    re-sizes them on the audio thread. Does nothing when chunkSize is 0. */
template <typename ChunkProcessor>
void processInChunks (juce::dsp::AudioBlock<float>& block, size_t chunkSize, ChunkProcessor&& processChunk)
{
    if (chunkSize == 0)
        return;

    for (size_t start = 0; start < block.getNumSamples(); start += chunkSize)
    {
        auto chunk = block.getSubBlock (start, juce::jmin (chunkSize, block.getNumSamples() - start));
        processChunk (chunk);
    }
}

/** True when a magnitude query can be answered: finite frequency and a finite,
    positive sample rate. */
bool isValidMagnitudeQuery (double frequencyHz, double sampleRate) noexcept;

} // namespace OMBRIXFilters
