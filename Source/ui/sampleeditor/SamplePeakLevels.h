/*
    The peak levels of a decoded sample: per-bucket minima and maxima of both
    channels at six resolutions (256 to 8192 buckets, never more buckets than
    samples), and the zero crossings near a position. Pure functions over a
    sample, run on a worker by the peak cache.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace OMBRIX::Sampling
{
struct SampleAsset;
}

namespace OMBRIX::UI
{
/** Minimum and maximum of channel 0, then of channel 1 (channel 0 again for a mono sample). */
struct PeakBucket
{
    float min0 = 0.0f, max0 = 0.0f, min1 = 0.0f, max1 = 0.0f;
};

struct PeakLevel
{
    int bucketCount = 0;
    std::vector<PeakBucket> buckets;
};

/** The bucket counts the levels aim for, coarsest first. */
inline constexpr std::array<int, 6> kPeakLevelTargets { 256, 512, 1024, 2048, 4096, 8192 };

/** True when the sample can be drawn: 1 or 2 channels, a length above 0 that its buffer holds. */
bool isDrawableSample (const Sampling::SampleAsset* sample) noexcept;

/** The six levels of a drawable sample (none for any other). Bucket i of C covers the samples from
    floor(i N / C) to floor((i + 1) N / C); values that are not numbers are skipped, and a bucket with
    nothing else reads as zeros. shouldStop is asked now and then; when it says yes the build ends
    with no levels. */
std::vector<PeakLevel> buildPeakLevels (const Sampling::SampleAsset& sample, const std::function<bool()>& shouldStop);

/** The zero crossing nearest position (clamped into the sample) within tolerance samples, found by
    scanning only that stretch of the data: index k crosses when the value (channel 0, or the mean of
    both channels) at k - 1 and at k lie on either side of zero or touch it. Of a crossing at or after
    the position and one before it, the one before wins only when strictly nearer. With none in reach
    the clamped position. A sample with no crossing at all counts index 0 as its only one (hasCrossings
    false). */
std::int64_t findZeroCrossingNear (const Sampling::SampleAsset& sample, std::int64_t position, int tolerance, bool hasCrossings);

/** The views' range rule: start clamped to 0..0.995, end to start + 0.005..1. Stores them in
    viewStart and viewEnd and returns true, unless both moved by less than 1e-5. */
bool takeViewRange (float& viewStart, float& viewEnd, float start, float end) noexcept;

/** Whether any index of the sample crosses zero. */
bool sampleHasZeroCrossing (const Sampling::SampleAsset& sample);
} // namespace OMBRIX::UI
