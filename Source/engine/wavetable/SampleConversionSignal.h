/*
    The signal steps the sample-to-wavetable converters are built from: the
    mono mix of a sample, the average-magnitude-difference pitch search, the
    rising zero crossing nearest a point, Catmull-Rom resampling of one
    cycle onto a frame, and the conditioning that makes a frame loop cleanly
    (no DC, a raised-cosine seam fade at both ends).

    "Sanitised" means a value that is not finite is taken as 0
    (Math::finiteOrZero). Pure functions; they allocate and belong off the
    audio thread.
*/
#pragma once

#include "engine/samples/SampleAsset.h"
#include "engine/wavetable/SampleConversionRecords.h"
#include "platform/NumericHelpers.h"

#include <vector>

namespace OMBRIX::Conversion
{
/** The largest absolute sanitised value of the samples. */
float peakOf (const float* samples, size_t count) noexcept;
inline float peakOf (const std::vector<float>& samples) noexcept { return peakOf (samples.data(), samples.size()); }

/** The sample made mono by the MonoMix: min(buffer length, lengthSamples) values, each input sanitised;
    zeros when the buffer has no channels. */
std::vector<float> mixSampleToMono (const OMBRIX::Sampling::SampleAsset& sample, int monoMix);

/** Subtracts the mean of the (sanitised) samples from each. */
void subtractCycleMean (std::vector<float>& samples);

/** The Catmull-Rom value of v at position x (limited to 0..n-1, ends held, no wrap); 0 for an empty signal. */
float catmullRomSample (const std::vector<float>& v, double x) noexcept;

/** count values read from signal[start .. start + length) at equal steps; the end point itself is not read.
    Zeros when the signal is empty or length is not positive. */
std::vector<float> resampleCycle (const std::vector<float>& signal, double start, double length, int count);

/** The root note's period in samples when the sample's root was detected; 0 (no hint) otherwise. */
double rootNotePeriodSamples (const OMBRIX::Sampling::SampleAsset& sample) noexcept;

/** The average-magnitude-difference period search over the middle of the region (at most 4096 samples),
    narrowed around hint when it is above 0. */
PeriodEstimate estimatePeriodAmdf (const std::vector<float>& x, SampleRegion region, double sampleRate, double hint);

/** The rising zero crossing (x[i-1] <= 0 < x[i]) nearest target within a radius set by the period; target
    limited to the region when there is none. */
int findNearestRisingZeroCrossing (const std::vector<float>& x, int target, double period, SampleRegion region);

/** Sanitises the frame, removes DC, fades both ends towards their common value over
    min(edgeFadeSamples, size / 4) samples and removes DC again. */
void conditionCycle (std::vector<float>& frame, int edgeFadeSamples);

/** The region [lo, hi) of a signal of n samples that two 0..1 bounds select, in either order. */
SampleRegion conversionRegion (int n, float regionStart, float regionEnd) noexcept;

/** The name before its last "." (the whole name when none), trimmed; the whole name trimmed when that is empty. */
juce::String makeDisplayNameStem (const juce::String& name);
} // namespace OMBRIX::Conversion
