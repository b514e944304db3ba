/*
 * Reduces audio to minima and maxima per bucket and searches it for zero crossings. A build fills
 * buckets that start out empty, merges them into coarser levels and only then turns those still
 * empty into zeros. findZeroCrossingNear relies on the caller passing the result of
 * sampleHasZeroCrossing for the same sample. The public functions that read audio first check
 * isDrawableSample, which the index arithmetic of the helpers depends on.
 */
#include "ui/sampleeditor/SamplePeakLevels.h"

#include "engine/samples/SampleAsset.h"

#include <cmath>
#include <limits>

namespace OMBRIX::UI
{
namespace
{
constexpr float kEmpty = std::numeric_limits<float>::max();
// How many samples a build reads between two questions whether to stop.
constexpr std::int64_t kStopCheckSamples = 1 << 16;

// Minimum above maximum marks a bucket without values; the first number folded in replaces both.
PeakBucket emptyBucket()
{
    return { kEmpty, -kEmpty, kEmpty, -kEmpty };
}

void fold (float& lo, float& hi, float v) noexcept
{
    if (std::isnan (v))
        return;
    lo = juce::jmin (lo, v);
    hi = juce::jmax (hi, v);
}

// An empty bucket leaves the other one unchanged, which is why settle must wait until after
// merging: zeros merged with 0.2..0.5 would give 0..0.5.
PeakBucket merged (const PeakBucket& a, const PeakBucket& b) noexcept
{
    return { juce::jmin (a.min0, b.min0), juce::jmax (a.max0, b.max0), juce::jmin (a.min1, b.min1), juce::jmax (a.max1, b.max1) };
}

void settle (PeakLevel& level)
{
    for (auto& b : level.buckets)
        if (b.min0 == kEmpty)
            b = {};
}

float crossingValue (const Sampling::SampleAsset& s, std::int64_t k) noexcept
{
    const auto& buffer = s.buffer;
    // The cast loses nothing, since isDrawableSample ties the length to the buffer's int sample
    // count.
    const auto i = (int) k;
    if (buffer.getNumChannels() > 1)
        return (buffer.getSample (0, i) + buffer.getSample (1, i)) * 0.5f;
    return buffer.getSample (0, i);
}

// Needs k of at least 1. Touching zero is enough, so digital silence crosses at every index.
bool crossesAt (const Sampling::SampleAsset& s, std::int64_t k) noexcept
{
    const auto prev = crossingValue (s, k - 1), cur = crossingValue (s, k);
    return (prev <= 0.0f && cur >= 0.0f) || (prev >= 0.0f && cur <= 0.0f);
}
} // namespace

bool isDrawableSample (const Sampling::SampleAsset* s) noexcept
{
    return s != nullptr && (s->numChannels == 1 || s->numChannels == 2) && s->lengthSamples > 0
           && s->lengthSamples == (std::int64_t) s->buffer.getNumSamples() && s->buffer.getNumChannels() > 0;
}

std::vector<PeakLevel> buildPeakLevels (const Sampling::SampleAsset& sample, const std::function<bool()>& shouldStop)
{
    if (! isDrawableSample (&sample))
        return {};

    const auto n = sample.lengthSamples;
    const auto channels = juce::jlimit (1, 2, sample.buffer.getNumChannels());
    const float* left = sample.buffer.getReadPointer (0);
    const float* right = sample.buffer.getReadPointer (channels > 1 ? 1 : 0);

    // The bucket edges floor(i N / C) of C buckets are every other edge of 2C buckets, so once every
    // level holds its full count each coarser level is its finer neighbour merged in pairs: one pass
    // over the audio builds all six.
    const auto scan = [&] (int count, PeakLevel& level) -> bool
    {
        level.bucketCount = count;
        level.buckets.assign ((size_t) count, emptyBucket());
        std::int64_t sinceCheck = 0;
        for (int i = 0; i < count; ++i)
        {
            // The product is taken in 64 bits: with 8192 buckets it would overflow an int from
            // roughly 262,000 samples on. The end is at least first + 1, so each bucket reads a
            // sample, and never beyond n.
            const auto first = (std::int64_t) i * n / count;
            const auto last = juce::jmin (n, juce::jmax (first + 1, (std::int64_t) (i + 1) * n / count));
            auto& b = level.buckets[(size_t) i];
            for (auto k = first; k < last; ++k)
            {
                fold (b.min0, b.max0, left[k]);
                fold (b.min1, b.max1, right[k]);
            }
            sinceCheck += last - first;
            if (sinceCheck >= kStopCheckSamples)
            {
                sinceCheck = 0;
                if (shouldStop && shouldStop())
                    return false;
            }
        }
        return true;
    };

    std::vector<PeakLevel> levels (kPeakLevelTargets.size());
    // From 8192 samples on, the finest bucket count is reached in full and the coarser levels can
    // be halved from it. Shorter samples have capped counts that do not halve, so each level is
    // scanned: 1000 samples give 256, 512 and then four levels of 1000.
    if (n >= kPeakLevelTargets.back())
    {
        if (! scan (kPeakLevelTargets.back(), levels.back()))
            return {};
        // Runs from fine to coarse, as each level reads the one after it: bucket 3 joins the finer
        // buckets 6 and 7. The signed index lets the loop end below 0.
        for (auto j = (int) levels.size() - 2; j >= 0; --j)
        {
            const auto& finer = levels[(size_t) j + 1];
            auto& level = levels[(size_t) j];
            level.bucketCount = kPeakLevelTargets[(size_t) j];
            level.buckets.resize ((size_t) level.bucketCount);
            for (int i = 0; i < level.bucketCount; ++i)
                level.buckets[(size_t) i] = merged (finer.buckets[(size_t) (2 * i)], finer.buckets[(size_t) (2 * i + 1)]);
        }
    }
    else
    {
        for (size_t j = 0; j < levels.size(); ++j)
            if (! scan ((int) juce::jmin ((std::int64_t) kPeakLevelTargets[j], n), levels[j]))
                return {};
    }
    for (auto& level : levels)
        settle (level);
    return levels;
}

bool takeViewRange (float& viewStart, float& viewEnd, float start, float end) noexcept
{
    start = juce::jlimit (0.0f, 0.995f, start);
    // A range of 0.4..0.4 widens to 0.4..0.405. The start's limit of 0.995 leaves room for this
    // below 1.
    end = end < start + 0.005f ? start + 0.005f : juce::jmin (end, 1.0f);
    // Compared with the stored range, which a refused move leaves alone, so a series of tiny moves
    // in one direction takes effect once it adds up.
    if (std::abs (start - viewStart) < 1.0e-5f && std::abs (end - viewEnd) < 1.0e-5f)
        return false;
    viewStart = start;
    viewEnd = end;
    return true;
}

bool sampleHasZeroCrossing (const Sampling::SampleAsset& sample)
{
    if (! isDrawableSample (&sample))
        return false;
    // Starts at 1 because a crossing needs a previous value. Without any crossing this reads the
    // whole sample.
    for (std::int64_t k = 1; k < sample.lengthSamples; ++k)
        if (crossesAt (sample, k))
            return true;
    return false;
}

std::int64_t findZeroCrossingNear (const Sampling::SampleAsset& sample, std::int64_t position, int tolerance, bool hasCrossings)
{
    if (! isDrawableSample (&sample))
        return position;
    const auto n = sample.lengthSamples;
    const auto p = juce::jlimit ((std::int64_t) 0, n - 1, position);
    const auto t = (std::int64_t) juce::jmax (tolerance, 1);

    if (! hasCrossings)
        return p <= t ? 0 : p;

    std::int64_t after = -1, before = -1;
    // Each search walks away from the position and stops at its first hit, the nearest on that
    // side. From 100, crossings at 98 and 103 give 98; at 97 and 103 they tie and give 103.
    for (auto k = juce::jmax ((std::int64_t) 1, p); k <= juce::jmin (n - 1, p + t); ++k)
        if (crossesAt (sample, k))
        {
            after = k;
            break;
        }
    for (auto k = juce::jmin (p - 1, n - 1); k >= juce::jmax ((std::int64_t) 1, p - t); --k)
        if (crossesAt (sample, k))
        {
            before = k;
            break;
        }

    auto best = after;
    if (before >= 0 && (best < 0 || p - before < best - p))
        best = before;
    return best >= 0 ? best : p;
}
} // namespace OMBRIX::UI
