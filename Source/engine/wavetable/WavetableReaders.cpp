// Frame readers and the band-limited voice read; see WavetableReaders.h.
#include "engine/wavetable/WavetableReaders.h"

#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Wavetable
{
using OMBRIX::Math::clampUnit;
using OMBRIX::Math::finiteOr;

namespace
{
// This is the width of the fade between two levels as a ratio of harmonics. A level limited to 512
// harmonics fades in from 512 and stands alone from about 724.
constexpr float crossfadeBand = 1.4142135f;
// Frequencies at or below this magnitude skip the level choice, which keeps the division by the
// frequency away from zero.
constexpr float smallestFrequency = 0.00000011920929f;

// One sample of the blend of frames a and b at morph m, at the phase: each
// point the read takes is the frames' blend, a + (b - a) × m, and the read
// then runs over those points. (A run of voice lanes reads a level's blended
// frame kept ready; see WavetableRunPlanner.cpp.)
template <bool ByWeights>
forcedinline float readLevelSample (const float* a, const float* b, float m, int length, int mask, float phase, int quality) noexcept
{
    // The phase must lie in 0 <= phase < 1. As length is a power of two the product is exact, so i
    // stays within 0 to length - 1.
    const auto y = (float) length * phase;
    const auto i = (int) y;
    const auto f = y - (float) i;
    // The mask wraps the neighbours around the cycle: with a mask of 63, index -1 reads sample 63
    // and index 64 reads sample 0.
    const auto point = [a, b, m, mask] (int j)
    {
        const auto p = a[j & mask];
        return p + (b[j & mask] - p) * m;
    };

    if (quality == 1)
    {
        const auto ym1 = point (i - 1), y0 = point (i), y1 = point (i + 1), y2 = point (i + 2);
        return finiteOr (ByWeights ? cubicInterpolateByWeights (f, ym1, y0, y1, y2) : cubicInterpolate (f, ym1, y0, y1, y2), 0.0f);
    }

    const auto p0 = point (i);
    return finiteOr (p0 + (point (i + 1) - p0) * f, 0.0f);
}

// Reads one level at the phase in the two frames around the morph position.
template <bool ByWeights>
forcedinline float readLevel (const WavetableMipLevel& level, size_t numFrames, float phase, float morph, int quality) noexcept
{
    // With 64 frames and morph 0.5, x is 31.5, so frames 31 and 32 are blended half and half. At
    // morph 1, k is already the last frame and k1 is held there, so the read stays inside the
    // level.
    const auto x = (float) (numFrames - 1) * morph;
    const auto k = (size_t) x;
    const auto k1 = std::min (k + 1, numFrames - 1);
    const auto* base = level.samples.data();
    return readLevelSample<ByWeights> (base + k * (size_t) level.length, base + k1 * (size_t) level.length, x - (float) k, level.length,
                                       level.mask, phase, quality);
}

template <bool ByWeights>
float readBaseFrames (const WavetableSet& set, float phase, float morph, int quality) noexcept
{
    const auto numFrames = set.frames.size();
    const auto x = (float) (numFrames - 1) * morph;
    const auto k = (size_t) x;
    const auto k1 = std::min (k + 1, numFrames - 1);

    // Frames are separate vectors that may differ in length, and the read below masks with 2047,
    // so a frame of another size gives silence instead of an out-of-range read.
    if (set.frames[k].size() != (size_t) OMBRIX::kWavetableFrameSize
        || set.frames[k1].size() != (size_t) OMBRIX::kWavetableFrameSize)
        return 0.0f;

    // The frame read is the level read of a 2048-sample level.
    constexpr int size = OMBRIX::kWavetableFrameSize, mask = OMBRIX::kWavetableFrameMask;
    return readLevelSample<ByWeights> (set.frames[k].data(), set.frames[k1].data(), x - (float) k, size, mask, phase, quality);
}
} // namespace

//==============================================================================
void interpolateWavetablePreviewFrame (const WavetableSet& set, float morph, juce::AudioBuffer<float>& out)
{
    // Clearing comes first so that each early return leaves a silent buffer, as do channels other
    // than 0.
    out.clear();
    const auto numFrames = set.frames.size();

    if (numFrames == 0 || out.getNumChannels() < 1)
        return;

    const auto x = (float) (numFrames - 1) * clampUnit (morph);
    const auto i = (size_t) x;
    const auto t = x - (float) i;
    const auto& frameA = set.frames[i];
    const auto& frameB = set.frames[std::min (i + 1, numFrames - 1)];

    if (frameA.size() != (size_t) OMBRIX::kWavetableFrameSize || frameB.size() != (size_t) OMBRIX::kWavetableFrameSize)
        return;

    auto* dest = out.getWritePointer (0);
    const auto n = out.getNumSamples();
    constexpr int mask = OMBRIX::kWavetableFrameMask;

    for (int s = 0; s < n; ++s)
    {
        // The division by n, not n - 1, keeps p below 2048 and leaves out the repeated first
        // point. With n = 4096, sample 4095 gives p = 2047.5, which blends sample 2047 with sample
        // 0 through the mask.
        const auto p = (float) s / (float) n * (float) OMBRIX::kWavetableFrameSize;
        const auto j = (int) p;
        const auto j0 = j & mask;
        const auto j1 = (j + 1) & mask;
        const auto u = p - (float) j;
        const auto a = frameA[(size_t) j0] + (frameA[(size_t) j1] - frameA[(size_t) j0]) * u;
        const auto b = frameB[(size_t) j0] + (frameB[(size_t) j1] - frameB[(size_t) j0]) * u;
        dest[s] = a + (b - a) * t;
    }
}

bool isReadableMipLevel (const WavetableMipLevel& level, size_t numFrames) noexcept
{
    // The mask test and the power-of-two test make the masked index cover exactly one frame. The
    // size test ties the level to the set's present frame count, so the frame offsets in readLevel
    // stay within samples.
    return level.length > 0 && level.mask == level.length - 1 && (level.length & level.mask) == 0
           && level.samples.size() == (size_t) level.length * numFrames;
}

namespace
{
// The band-limited read, with the cubic in the spline's form or by weights.
template <bool ByWeights>
float readVoiceSample (const WavetableSet& set, float phase, float morph, float frequency, float sampleRate, int quality) noexcept
{
    const auto numFrames = set.frames.size();

    if (numFrames == 0)
        return 0.0f;

    // The negated test also catches NaN, which fails both comparisons. A phase of -0.25 becomes
    // 0.75, and 3.25 becomes 0.25.
    if (! (phase >= 0.0f && phase < 1.0f))
    {
        phase = std::isfinite (phase) ? phase - std::floor (phase) : 0.0f;

        // A tiny negative phase such as -1e-9 rounds to exactly 1 after the subtraction, which
        // would break the range readLevelSample relies on.
        if (phase >= 1.0f)
            phase = 0.0f;
    }

    morph = clampUnit (morph);
    const auto& levels = set.mipLevels;

    if (set.mipsBuilt && ! levels.empty() && std::isfinite (frequency) && std::isfinite (sampleRate)
        && std::abs (frequency) > smallestFrequency && sampleRate > 0.0f)
    {
        // h is how many harmonics of the played pitch fit below half the sample rate: 48000 Hz and
        // 600 Hz give 40. The magnitude lets a negative frequency pick the same level, and the
        // floor of 1 keeps the fundamental.
        const auto h = std::max (sampleRate * 0.5f / std::abs (frequency), 1.0f);
        const auto last = levels.size() - 1;
        auto i = last;

        // Limits fall from level to level, so the first that fits is the richest one that does not
        // alias. For h = 40 that is the level of 32 harmonics; if none fits, the last level stays
        // chosen.
        for (size_t k = 0; k < levels.size(); ++k)
        {
            if ((float) levels[k].harmonicLimit <= h)
            {
                i = k;
                break;
            }
        }

        // An unreadable level falls through to the base frames at the end.
        if (isReadableMipLevel (levels[i], numFrames))
        {
            const auto j = std::min (i + 1, last);

            if (j == i || ! isReadableMipLevel (levels[j], numFrames))
                return readLevel<ByWeights> (levels[i], numFrames, phase, morph, quality);

            const auto o = (float) std::max (levels[i].harmonicLimit, 1);

            // The chosen limit is normally no more than h, so this is the case of equality.
            // Reading the next level alone here matches the fade's value at t = 0, so the sound
            // does not jump.
            if (h <= o)
                return readLevel<ByWeights> (levels[j], numFrames, phase, morph, quality);

            if (h >= o * crossfadeBand)
                return readLevel<ByWeights> (levels[i], numFrames, phase, morph, quality);

            // For h = 40 and o = 32 the band ends near 45.25, so t is about 0.60: 60 percent of
            // the 32-harmonic level and 40 percent of the 16-harmonic one.
            const auto t = juce::jlimit (0.0f, 1.0f, (h - o) / (o * crossfadeBand - o));
            const auto a = readLevel<ByWeights> (levels[j], numFrames, phase, morph, quality);
            const auto b = readLevel<ByWeights> (levels[i], numFrames, phase, morph, quality);
            return finiteOr (a + (b - a) * t, 0.0f);
        }
    }

    // The full frames carry no band limit, so they serve when there are no usable levels,
    // frequency or sample rate.
    return readBaseFrames<ByWeights> (set, phase, morph, quality);
}
} // namespace

float readWavetableVoiceSample (const WavetableSet& set, float phase, float morph, float frequency, float sampleRate, int quality,
                                bool byWeights) noexcept
{
    // The cubic's form is chosen once here and is a compile-time constant in the reads below.
    return byWeights ? readVoiceSample<true> (set, phase, morph, frequency, sampleRate, quality)
                     : readVoiceSample<false> (set, phase, morph, frequency, sampleRate, quality);
}
} // namespace OMBRIX::Wavetable
