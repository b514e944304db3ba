/*
 * Provides the steps that turn a region of a sample into a looping frame. A sample is mixed to
 * mono, a region is chosen, and a period is searched for in it, optionally guided by the detected
 * root note. A cycle can then start at a rising zero crossing, be resampled to the frame length
 * and be conditioned. The functions share no state and pass on plain vectors, regions and periods.
 * Region bounds are half-open, and the period search indexes the signal without checking them, so
 * they must fit the signal passed with them.
 */
#include "engine/wavetable/SampleConversionSignal.h"

#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OMBRIX::Conversion
{
namespace
{
// The rate range the pitch search and the cache header accept, in Hz.
constexpr double kLowestRate = 8000.0;
constexpr double kHighestRate = 384000.0;

// The pitch search looks at most at this many samples in the middle of its range.
constexpr int kLongestSearchWindow = 4096;

// Above this window length the search compares every second sample.
constexpr int kSparseSearchWindow = 2048;

long long roundHalfAway (double value) noexcept { return std::llround (value); }
} // namespace

float peakOf (const float* samples, size_t count) noexcept
{
    float peak = 0.0f;

    for (size_t i = 0; i < count; ++i)
        peak = std::max (peak, std::abs (Math::finiteOrZero (samples[i])));

    return peak;
}

std::vector<float> mixSampleToMono (const OMBRIX::Sampling::SampleAsset& sample, int monoMix)
{
    const auto& buffer = sample.buffer;
    // The smaller of the two lengths wins, so a stated length beyond the buffer can't cause a read
    // past its end.
    const auto count = std::min<std::int64_t> (buffer.getNumSamples(), sample.lengthSamples);

    if (count < 1)
        return {};

    std::vector<float> mono ((size_t) count, 0.0f);

    if (buffer.getNumChannels() < 1)
        return mono;

    const auto* left = buffer.getReadPointer (0);
    // With a single channel, right aliases left, so Right gives channel 0, Side gives silence and
    // no mode reads a missing channel.
    const auto* right = sample.numChannels >= 2 && buffer.getNumChannels() >= 2 ? buffer.getReadPointer (1) : left;

    for (size_t i = 0; i < mono.size(); ++i)
    {
        const auto l = Math::finiteOrZero (left[i]);
        const auto r = Math::finiteOrZero (right[i]);

        switch (monoMix)
        {
            case Left: mono[i] = l; break;
            case Right: mono[i] = r; break;
            case Side: mono[i] = (l - r) * 0.5f; break;
            default: mono[i] = sample.numChannels > 1 ? (l + r) * 0.5f : l; break;
        }
    }

    return mono;
}

void subtractCycleMean (std::vector<float>& samples)
{
    if (samples.empty())
        return;

    // Summing in double keeps rounding error small over long signals. The sum and the subtraction
    // sanitise alike, so a NaN counts as 0 in both.
    double sum = 0.0;

    for (const auto s : samples)
        sum += Math::finiteOrZero (s);

    const auto mean = (float) (sum / (double) samples.size());

    for (auto& s : samples)
        s = Math::finiteOrZero (s) - mean;
}

float catmullRomSample (const std::vector<float>& v, double x) noexcept
{
    if (v.empty())
        return 0.0f;

    const auto last = (int) v.size() - 1;
    // Limiting x before the cast matters, because converting a NaN or an out-of-range double to
    // int is undefined.
    x = std::isfinite (x) ? std::clamp (x, 0.0, (double) last) : 0.0;
    const auto i = (int) std::floor (x);
    const auto t = x - (double) i;
    const auto at = [&v, last] (int index)
    { return (double) Math::finiteOrZero (v[(size_t) std::clamp (index, 0, last)]); };

    // Four neighbours shape the curve from p1 to p2; at t = 0 the result is exactly p1. Indices
    // past either end repeat the end sample, so this never wraps round a cycle.
    const auto p0 = at (i - 1), p1 = at (i), p2 = at (i + 1), p3 = at (i + 2);
    const auto value = 0.5 * (2.0 * p1 + (p2 - p0) * t + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t * t + (3.0 * p1 - p0 - 3.0 * p2 + p3) * t * t * t);
    return std::isfinite (value) ? (float) value : 0.0f;
}

std::vector<float> resampleCycle (const std::vector<float>& signal, double start, double length, int count)
{
    if (count < 1)
        return {};

    std::vector<float> out ((size_t) count, 0.0f);

    // Written as a negated comparison so that a NaN length also returns zeros.
    if (signal.empty() || ! (length > 0.0))
        return out;

    // Dividing by count rather than count - 1 leaves out the end point, which is the first sample
    // of the next cycle. Start 10, length 100 and count 4 read at 10, 35, 60 and 85; reading 110
    // as well would double a sample at the loop.
    for (int k = 0; k < count; ++k)
        out[(size_t) k] = catmullRomSample (signal, start + ((double) k / (double) count) * length);

    return out;
}

double rootNotePeriodSamples (const OMBRIX::Sampling::SampleAsset& sample) noexcept
{
    if (! sample.rootDetected || sample.detectedRootNote <= 0)
        return 0.0;

    // Equal temperament with A4 (note 69) at 440 Hz. Note 57 is 220 Hz, so at 44100 Hz the period
    // is about 200.5 samples.
    const auto hz = 440.0 * std::pow (2.0, ((double) sample.detectedRootNote - 69.0) / 12.0);
    return sample.sampleRate / hz;
}

PeriodEstimate estimatePeriodAmdf (const std::vector<float>& x, SampleRegion region, double sampleRate, double hint)
{
    const int lo = region.lo;
    const int hi = region.hi;
    const int length = region.length();

    if (length < 32)
        return {};

    const auto rate = std::isfinite (sampleRate) ? std::clamp (sampleRate, kLowestRate, kHighestRate) : kLowestRate;
    // The lag range without a hint covers roughly 4000 Hz down to 20 Hz. At 44100 Hz that is lags
    // 11 to 2205, with the upper end cut to the region's length when that is shorter.
    const auto granularity = (int) std::floor (rate / 4000.0);
    int smallest = granularity > 1 ? std::min (std::max (length / 2, 2), granularity) : 2;
    const auto rateCeiling = (int) std::ceil (rate / 20.0);
    int largest = rateCeiling < smallest + 1 ? smallest + 1 : std::min (std::max (smallest + 1, length - 2), rateCeiling);

    if (hint > 0.0 && std::isfinite (hint))
    {
        // A usable hint replaces the range with one octave either way: a hint of 100 searches lags
        // 50 to 200. The limits keep smallest below largest even when the region is short.
        const auto halfHint = (int) std::floor (hint * 0.5);
        smallest = halfHint > 1 ? std::min (halfHint, largest - 1) : 2;
        const auto doubleHint = (int) std::ceil (hint * 2.0);
        largest = doubleHint >= smallest + 1 ? std::min (std::max (smallest + 1, length - 2), doubleHint) : smallest + 1;
    }

    const auto window = std::min (length / 2, kLongestSearchWindow);
    // Centres the window in the region. For lo = 0 and length 10000 the window is 4096 and starts
    // at 2952, away from the attack and the tail.
    auto start = lo + length / 2 - window / 2;
    start = std::max (lo, std::min (start, hi - 2));
    const auto end = std::min (hi, start + window);
    // Cutting the largest lag to the window leaves at least two samples that have a partner one
    // lag later.
    largest = std::min (largest, (end - start) - 2);

    if (largest <= smallest)
        return {};

    const int step = window > kSparseSearchWindow ? 2 : 1;
    double bestMean = std::numeric_limits<double>::infinity();
    double worstMean = 0.0;
    int bestLag = 0;

    for (int lag = smallest; lag <= largest; ++lag)
    {
        double sum = 0.0;
        int terms = 0;

        // Both samples of a pair stay inside the window, so longer lags compare fewer pairs. That
        // is why lags are ranked by their mean difference and not by their sum.
        for (int j = start; j + lag < end; j += step)
        {
            sum += std::abs ((double) x[(size_t) j] - (double) x[(size_t) (j + lag)]);
            ++terms;
        }

        if (terms == 0)
            continue;

        const auto mean = sum / (double) terms;

        // The strict comparison keeps the shortest of equally good lags. An exactly periodic
        // signal matches equally well at 100, 200 and 300, and 100 is kept.
        if (mean < bestMean)
        {
            bestMean = mean;
            bestLag = lag;
        }

        worstMean = std::max (worstMean, mean);
    }

    // A silent or constant signal differs from itself at no lag, so it has no period; returning
    // here also avoids dividing by zero below.
    if (! std::isfinite (bestMean) || worstMean <= 1.0e-12)
        return {};

    // Confidence is how far the best lag drops below the worst: means of 0.02 and 0.5 give 0.96,
    // while nearly equal means give a value near 0.
    return { (double) bestLag, (float) std::clamp ((worstMean - bestMean) / worstMean, 0.0, 1.0) };
}

int findNearestRisingZeroCrossing (const std::vector<float>& x, int target, double period, SampleRegion region)
{
    const int lo = region.lo;
    const int hi = region.hi;
    // The search reaches one period either side of target, at least 8 samples, but no more than
    // half the region (or 4 if that is larger). A period of 100 in a region of 120 gives a radius
    // of 60.
    const auto radius = (int) std::min<long long> (std::max (region.length() / 2, 4),
                                                   roundHalfAway (std::max (std::isfinite (period) ? period : 0.0, 8.0)));
    const auto limit = [lo, hi] (int i)
    { return std::max (lo + 1, std::min (i, hi - 1)); };
    const auto from = limit (std::max (target - radius, lo + 1));
    const auto to = limit (std::min (target + radius, hi - 1));

    auto best = std::max (lo, std::min (target, hi - 1));
    auto bestDistance = std::numeric_limits<long long>::max();

    for (int i = from; i <= to && i < (int) x.size(); ++i)
    {
        if (i < 1 || ! (x[(size_t) i - 1] <= 0.0f && x[(size_t) i] > 0.0f))
            continue;

        const auto distance = std::llabs ((long long) i - (long long) target);

        // On a tie the earlier crossing stays, since the scan runs upwards and only a smaller
        // distance replaces it.
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = i;
        }
    }

    return best;
}

void conditionCycle (std::vector<float>& frame, int edgeFadeSamples)
{
    for (auto& s : frame)
        s = Math::finiteOrZero (s);

    subtractCycleMean (frame);

    const auto n = (int) frame.size();
    // A quarter of the frame at most, so the head and tail fades can't overlap. A 2048-sample
    // frame with 16 fade samples uses all 16.
    const auto fade = std::min (edgeFadeSamples, n / 4);

    if (edgeFadeSamples >= 0 && fade > 0 && n > 1)
    {
        // Both ends are pulled towards their common value with a raised-cosine weight, so the frame's
        // seam (last sample to first) has no step.
        const auto centre = (frame.front() + frame.back()) * 0.5f;

        for (int i = 0; i < fade; ++i)
        {
            // The weight grows inwards and reaches 1 at the last faded sample, so the fade meets
            // the untouched samples without a jump.
            const auto w = (float) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * (double) (i + 1) / (double) fade));
            auto& head = frame[(size_t) i];
            auto& tail = frame[(size_t) (n - 1 - i)];
            head = (head - centre) * w + centre;
            tail = (tail - centre) * w + centre;
        }
    }

    // The fade changes the sum of the frame, so the mean has to be removed a second time.
    subtractCycleMean (frame);
}

SampleRegion conversionRegion (int n, float regionStart, float regionEnd) noexcept
{
    using OMBRIX::Math::clampUnit;
    const auto last = (double) std::max (n - 1, 0);
    const auto a = (int) std::floor ((double) clampUnit (regionStart) * last);
    // The extra 1 makes the end exclusive. For n = 1000, bounds 0.25 and 0.5 give 249 and 501, and
    // bounds 0 and 1 give the whole [0, 1000).
    const auto b = (int) std::ceil ((double) clampUnit (regionEnd) * last) + 1;

    SampleRegion region { std::clamp (std::min (a, b), 0, std::max (n, 0)), std::clamp (std::max (a, b), 0, std::max (n, 0)) };

    // Widens an empty selection to one sample; with n = 0 it stays empty.
    if (region.lo >= region.hi)
        region.hi = std::min (region.lo + 1, n);

    return region;
}

juce::String makeDisplayNameStem (const juce::String& name)
{
    const auto dot = name.lastIndexOfChar ('.');
    // Only the last extension goes: "kick.v2.wav" becomes "kick.v2". A name like ".wav" leaves
    // nothing, so it is returned whole.
    const auto stem = (dot >= 0 ? name.substring (0, dot) : name).trim();
    return stem.isNotEmpty() ? stem : name.trim();
}
} // namespace OMBRIX::Conversion
