// Frame measuring and conditioning routines; see FrameConditioning.h.
#include "engine/wavetable/FrameConditioning.h"

#include "engine/AudibleBand.h"

#include "engine/wavetable/WavetableConstants.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Wavetable
{
namespace
{
// At or below this RMS a frame counts as silent for the crest factor, which avoids a division by
// zero or by almost nothing.
constexpr float smallestRms = 0.00000001f;
// The spacing of floats just above 1, used as the floor for divisors in conditionFrame.
constexpr float floatEpsilon = 0.00000011920929f;

// Sums in blocks of four so the compiler can keep four accumulators in flight.
void accumulate (const float* x, int n, double& sum, double& sumOfSquares, float& peak) noexcept
{
    double s[4] = {}, q[4] = {};
    float p[4] = {};
    int i = 0;

    for (; i + 4 <= n; i += 4)
    {
        for (int k = 0; k < 4; ++k)
        {
            const auto v = x[i + k];
            s[k] += v;
            // The cast comes first, so the product is formed in double and squares of small
            // samples keep their precision.
            q[k] += (double) v * v;
            p[k] = std::max (p[k], std::abs (v));
        }
    }

    // The one to three samples left over go into the first accumulator: with n = 10 the blocks
    // cover 0 to 7 and this loop takes 8 and 9.
    for (; i < n; ++i)
    {
        s[0] += x[i];
        q[0] += (double) x[i] * x[i];
        p[0] = std::max (p[0], std::abs (x[i]));
    }

    sum = (s[0] + s[1]) + (s[2] + s[3]);
    sumOfSquares = (q[0] + q[1]) + (q[2] + q[3]);
    peak = std::max (std::max (p[0], p[1]), std::max (p[2], p[3]));
}

void scale (float* x, int n, float gain) noexcept
{
    for (int i = 0; i < n; ++i)
        x[i] *= gain;
}

float peakOf (const float* x, int n) noexcept
{
    auto peak = 0.0f;

    for (int i = 0; i < n; ++i)
        peak = std::max (peak, std::abs (x[i]));

    return peak;
}
} // namespace

//==============================================================================
FrameLevels measureFrameLevels (const float* samples, int numSamples) noexcept
{
    FrameLevels levels;

    if (samples == nullptr || numSamples <= 0)
        return levels;

    double sum = 0.0, sumOfSquares = 0.0;
    accumulate (samples, numSamples, sum, sumOfSquares, levels.peak);
    levels.mean = (float) (sum / numSamples);
    levels.rms = (float) std::sqrt (sumOfSquares / numSamples);
    // For a full-scale sine this is 1 / 0.7071, about 1.414.
    levels.crestFactor = levels.rms > smallestRms ? levels.peak / levels.rms : 0.0f;
    return levels;
}

float frameRms (const float* samples, int numSamples) noexcept
{
    return measureFrameLevels (samples, numSamples).rms;
}

void removeDcOffset (float* samples, int numSamples) noexcept
{
    if (samples == nullptr || numSamples <= 0)
        return;

    double sum = 0.0;

    for (int i = 0; i < numSamples; ++i)
        sum += samples[i];

    const auto mean = (float) (sum / numSamples);

    // A mean below the threshold is left alone, so a frame that is already centred is not
    // rewritten.
    if (std::abs (mean) >= 0.000001f)
        for (int i = 0; i < numSamples; ++i)
            samples[i] -= mean;
}

//==============================================================================
FrameLevels conditionFrame2048 (float* samples, const ConditionFrame2048Options& options) noexcept
{
    constexpr int n = kWavetableFrameSize;

    if (samples == nullptr)
        return {};

    if (options.mode == 0)
        return measureFrameLevels (samples, n);

    // The offset goes first because it would count towards the RMS and make the gain below too
    // small.
    if (options.removeDc)
        removeDcOffset (samples, n);

    if (options.normaliseRms)
    {
        const auto r = frameRms (samples, n);

        // Near-silent frames keep their level instead of having their noise raised. The cap can
        // leave a frame short of the target: an RMS of 0.01 with target 0.22 asks for a gain of
        // 22, gets 8 and ends at 0.08.
        if (r >= 0.001f && options.targetRms > 0.0f)
            scale (samples, n, std::clamp (options.targetRms / r, 0.0f, 8.0f));
    }

    auto clipped = false;
    const auto k = options.softClipKnee;

    // A knee of exactly 1 would divide by zero in the curve below, hence the strict bounds.
    if (options.softClip && k > 0.0f && k < 1.0f)
    {
        for (int i = 0; i < n; ++i)
        {
            const auto magnitude = std::abs (samples[i]);

            if (magnitude > k)
            {
                // The curve meets the straight part at the knee with the same slope and flattens
                // towards 1, so there is no step. With a knee of 0.8, a sample of 1.2 gives 0.8 +
                // 0.2 * tanh (2), about 0.993; copysign restores the sign.
                samples[i] = std::copysign (k + (1.0f - k) * std::tanh ((magnitude - k) / (1.0f - k)), samples[i]);
                clipped = true;
            }
        }
    }

    auto levels = measureFrameLevels (samples, n);
    // Set after measuring, because measureFrameLevels returns a fresh record with the flag false.
    levels.softClipped = clipped;
    return levels;
}

FrameLevels conditionFrame (float* samples, int numSamples, const FrameConditioningOptions& options, float* smoothedGain) noexcept
{
    if (samples == nullptr || numSamples <= 0)
        return {};

    if (options.removeDc)
        removeDcOffset (samples, numSamples);

    const auto r = frameRms (samples, numSamples);
    auto gain = 1.0f;

    if (options.normaliseRms && options.targetRms > 0.0f && r >= options.minRmsForGain)
    {
        // The floor matters when minRmsForGain is 0 and the frame is silent, as r would then be 0.
        const auto wanted = options.targetRms / std::max (r, floatEpsilon);
        // The two limits are sorted because std::clamp is undefined when the lower one exceeds the
        // upper. With quality 1, an RMS of 0.09 wants a gain of 2 and gets 1.6.
        gain = std::clamp (wanted, std::min (options.minGain, options.maxGain), std::max (options.minGain, options.maxGain));
    }

    // The caller must initialise the carried gain, since it is read before it is written. It moves
    // even when no RMS gain was chosen, so quiet frames pull it towards 1. From 1.0 towards 1.6
    // with smoothing 0.15 it becomes 1.09, and that is what the frame gets.
    if (smoothedGain != nullptr)
    {
        *smoothedGain += (gain - *smoothedGain) * std::clamp (options.gainSmoothing, 0.0f, 1.0f);
        gain = *smoothedGain;
    }

    if (std::abs (gain - 1.0f) > 0.000001f)
        scale (samples, numSamples, gain);

    // Measured after the gain, which may have raised the peak. The ceiling scales the whole frame,
    // so its shape is kept, and the reduction is not fed back into the carried gain: a peak of
    // 1.225 under a ceiling of 0.98 is scaled by 0.8.
    const auto peak = peakOf (samples, numSamples);

    if (options.peakCeiling > 0.0f && options.peakCeiling < peak && peak > floatEpsilon)
        scale (samples, numSamples, options.peakCeiling / peak);

    return measureFrameLevels (samples, numSamples);
}

FrameConditioningOptions standardConditioningOptions (int quality) noexcept
{
    FrameConditioningOptions options;
    options.gainSmoothing = 0.15f;
    options.peakCeiling = 0.98f;
    options.minRmsForGain = 0.001f;

    if (quality == 0)
    {
        // removeDc and normaliseRms stay false here, so with these options conditionFrame chooses
        // a gain of 1 and only the carried gain and the peak ceiling can change the samples.
        options.targetRms = 0.22f;
    }
    else if (quality == 1)
    {
        options.removeDc = options.normaliseRms = true;
        options.targetRms = 0.18f;
        options.minGain = 0.6f;
        options.maxGain = 1.6f;
    }
    else
    {
        // The same steps as quality 1 with a higher target and a wider gain window, so frames of
        // uneven loudness end closer together.
        options.removeDc = options.normaliseRms = true;
        options.targetRms = 0.22f;
        options.minGain = 0.35f;
        options.maxGain = 2.5f;
    }

    return options;
}

//==============================================================================
float cutoffHzToNormalised (float frequencyHz) noexcept
{
    // NaN is replaced first because std::clamp would pass it through.
    const auto f = std::clamp (std::isnan (frequencyHz) ? 20.0f : frequencyHz, OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz);
    const auto b = std::clamp ((f - 20.0f) / 19980.0f, 0.0f, 1.0f);
    // The exponent below 1 gives low frequencies more of the range: 1000 Hz is about 0.049 on the
    // linear scale and about 0.26 here.
    return std::clamp (std::pow (b, 0.45f), 0.0f, 1.0f);
}
} // namespace OMBRIX::Wavetable
