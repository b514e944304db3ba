// AION frames: inverse transforms, crest repair, alignment, levelling and projection.
#include "engine/generators/aion/AionFrames.h"

#include "engine/generators/FrameSpectrumTransform.h"
#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/aion/AionHashes.h"
#include "engine/generators/aion/AionWorldCurves.h"

#include <numeric>

namespace OMBRIX::Generators::Aion
{
namespace
{
// A frame holds 2048 samples, a power of two, so multiplying by this reciprocal is as exact as
// dividing.
constexpr float kInverseFrameSize = 1.0f / (float) kFrameSamples;

float sumOfSquares (const FrameSamples& x) noexcept
{
    float sum = 0.0f;
    for (const auto s : x)
        sum += s * s;
    return sum;
}

/** Sum of a[n] * b[(n + shift) mod 2048] for a shift in 0..2047, in two straight runs. */
float laggedDot (const FrameSamples& a, const FrameSamples& b, int shift) noexcept
{
    // With shift 100 the first run pairs a[0..1947] with b[100..2047] and the second pairs
    // a[1948..2047] with b[0..99], so neither loop needs a modulo.
    const auto split = (size_t) (kFrameSamples - shift);
    float sum = 0.0f;
    for (size_t n = 0; n < split; ++n)
        sum += a[n] * b[n + (size_t) shift];
    for (size_t n = split; n < (size_t) kFrameSamples; ++n)
        sum += a[n] * b[n - split];
    return sum;
}

// C++ keeps the sign of the dividend in %, so a lag of -8 stays -8 until the frame length is
// added; the result is 2040.
int wrappedShift (int lag) noexcept
{
    return ((lag % kFrameSamples) + kFrameSamples) % kFrameSamples;
}

void scaleFrame (FrameSamples& x, float gain) noexcept
{
    for (auto& s : x)
        s *= gain;
}
} // namespace

void synthesiseFrame (const AionState& st, int z, FrameSamples& destination)
{
    auto& transform = FrameSpectrumTransform::forThisThread();
    auto* spectrum = transform.clearedSpectrum();
    const auto& magnitudes = st.magnitudes[(size_t) z];
    const auto& phases = st.phases[(size_t) z];

    // Bins 0 and 1024 are left at zero, so the frame has no DC or Nyquist part. Values are
    // interleaved as real, imaginary.
    for (size_t k = 1; k < (size_t) kBins - 1; ++k)
    {
        spectrum[2 * k] = magnitudes[k] * std::cos (phases[k]);
        spectrum[2 * k + 1] = magnitudes[k] * std::sin (phases[k]);
    }

    transform.inverseInto (destination.data());
}

void removeDc (FrameSamples& frame) noexcept
{
    float sum = 0.0f;
    for (auto& s : frame)
    {
        // This must precede the sum: a single NaN would make the mean NaN and spread to the whole
        // frame.
        if (! std::isfinite (s))
            s = 0.0f;
        sum += s;
    }

    const auto mean = sum * kInverseFrameSize;
    for (auto& s : frame)
        s -= mean;
}

float frameRms (const FrameSamples& frame) noexcept
{
    return std::sqrt (sumOfSquares (frame) * kInverseFrameSize);
}

float framePeak (const FrameSamples& frame) noexcept
{
    float peak = 0.0f;
    for (const auto s : frame)
        peak = std::max (peak, std::abs (s));
    return peak;
}

// The floor under the RMS gives a silent frame a crest factor of 0 instead of 0 / 0.
float crestFactor (const FrameSamples& frame) noexcept
{
    return framePeak (frame) / std::max (frameRms (frame), 0.00000001f);
}

float crestTarget (const AionState& st) noexcept
{
    return std::clamp (st.in.EI * 0.18f + st.row.crestBase - st.in.PS * 0.22f - st.in.PT * 0.08f, 4.3f, 7.8f);
}

// Frame z must already be synthesised, since its measured crest decides whether anything happens.
// Magnitudes stay as they are; the phases are changed in place and the frame is rebuilt from them.
void repairCrest (AionState& st, int z)
{
    const auto T = crestTarget (st);
    const auto zi = (size_t) z;
    const auto progress = (float) z / 63.0f;
    const auto lawOfShift = st.in.phaseLaw == 0 || st.in.phaseLaw == 3;
    auto& frame = st.frames[zi];
    auto& phases = st.phases[zi];

    for (int pass = 0; pass < 2; ++pass)
    {
        const auto c = crestFactor (frame);
        if (! std::isfinite (c) || T >= c)
            return;

        // The strength grows with the relative overshoot: a target of 5 and a crest of 7 give 0.4,
        // scaled by PS but by no less than 0.2.
        const auto m = c01 ((c - T) / std::max (T, 1.0f)) * std::max (st.in.PS, 0.2f);

        for (int k = 1; k < kBins - 1; ++k)
        {
            const auto kf = (float) k;
            // This is 1 up to bin 8 and falls to 0 at bin 42, so LA shields the low bins from
            // dispersion.
            const auto lowKeep = 1.0f - ss (c01 ((kf - 8.0f) / 34.0f));
            const auto hold = st.in.LA * lowKeep;
            if (hold > 0.92f)
                continue;

            // Zero up to bin 18 and full from bin 256, which leaves the phases of bins 1 to 18
            // unchanged.
            const auto B = ss (c01 ((kf - 18.0f) / 238.0f));
            const auto W = (1.0f - st.phaseCoupling * st.worldEnvelope[(size_t) k] * B * (1.0f - lowKeep) * 0.45f) * (1.0f - hold * 0.75f) * B * m;

            // Disperse toward golden-angle phases (2.3999631 is the golden angle in radians).
            auto C = wrapToPi (kf * 2.3999631f + progress * 1.618034f + st.genomeBias[1] * 0.73f);
            // A phase proportional to the bin number is a plain time shift, here at most 7.68
            // samples either way at the first and last frame. The target is moved 35% of the way
            // towards it.
            if (lawOfShift)
                C += 0.35f * wrapToPi (-kTwoPi * 0.0075f * kf * (progress - 0.5f) - C);

            const auto phi = phases[(size_t) k];
            // Wrapping the difference takes the shorter way round the circle, and one pass covers
            // at most 42% of it.
            auto next = phi + std::clamp (W, 0.0f, 0.42f) * wrapToPi (C - phi);
            if (lawOfShift)
                next *= 1.0f - W * 0.18f;
            phases[(size_t) k] = next;
        }

        // The second pass measures this rebuilt frame, so it stops early if the first was enough.
        synthesiseFrame (st, z, frame);
        removeDc (frame);
    }
}

void fallbackFrame (const AionState& st, FrameSamples& frame, int z)
{
    const auto a = (std::sin ((float) z / 63.0f * kTwoPi) * 0.1f + 0.9f) * (st.in.GR * 0.45f + 0.55f);
    const auto g = st.in.BT;
    // BT from 0 to 1 gives 16 to 40 harmonics, while the slope below falls from 1.53 to 1.18. At
    // 0.5 that is 28 harmonics with a slope of 1.355.
    const auto harmonics = (int) std::clamp (std::lround (g * 24.0f + 16.0f), 8L, 48L);
    const auto slope = (1.0f - g) * 0.35f + 1.18f;

    auto& transform = FrameSpectrumTransform::forThisThread();
    auto* spectrum = transform.clearedSpectrum();
    for (int n = 1; n <= harmonics; ++n)
        spectrum[2 * n] = a / std::pow ((float) n, slope);

    transform.inverseInto (frame.data());
    removeDc (frame);

    const auto peak = framePeak (frame);
    if (peak > 0.0f)
    {
        scaleFrame (frame, 0.7f / peak);
        removeDc (frame);
    }
}

float circularCorrelation (const FrameSamples& a, const FrameSamples& b, int lag) noexcept
{
    return laggedDot (a, b, wrappedShift (lag)) / std::max (std::sqrt (sumOfSquares (a) * sumOfSquares (b)), 0.00000001f);
}

// The sample at shift moves to index 0, so rotating b by a lag makes its correlation at lag 0
// equal to the one found at that lag.
void rotateFrame (FrameSamples& frame, int shift) noexcept
{
    std::rotate (frame.begin(), frame.begin() + wrappedShift (shift), frame.end());
}

// Frame 0 is the reference. Frames must be handled in ascending order, because each is matched to
// a predecessor that has already been rotated and perhaps blended.
void alignFrames (AionState& st) noexcept
{
    const auto ZC = st.in.ZC;
    const auto jitter = worldJitter (st.in.world);
    // ZC from 0 to 1 widens the search from 8 to 72 samples either way; 0.5 gives 40.
    const auto maxShift = (int) std::clamp (std::lround (ZC * 64.0f + 8.0f), 4L, 96L);
    const auto threshold = std::max (ZC * 0.34f + 0.02f - jitter * 1.8f, 0.02f);

    for (size_t z = 1; z < (size_t) kFrames; ++z)
    {
        const auto& previous = st.frames[z - 1];
        auto& current = st.frames[z];

        // The norms do not depend on the lag (nor change when the frame is rotated).
        const auto norm = std::max (std::sqrt (sumOfSquares (previous) * sumOfSquares (current)), 0.00000001f);
        // Lag 0 is scored separately because an odd maxShift visits only odd lags. The strict
        // comparison below also leaves the frame unmoved on a tie.
        auto best = laggedDot (previous, current, 0) / norm;
        int bestLag = 0;
        for (int lag = -maxShift; lag <= maxShift; lag += 2)
        {
            const auto r = laggedDot (previous, current, wrappedShift (lag)) / norm;
            if (r > best)
            {
                best = r;
                bestLag = lag;
            }
        }

        if (bestLag != 0)
            rotateFrame (current, bestLag);

        if (ZC > 0.65f)
        {
            const auto r = laggedDot (previous, current, 0) / norm;
            if (r < threshold)
            {
                // With ZC at 1 and no jitter the threshold is 0.36: a correlation of 0 pulls the
                // frame about 8% towards its predecessor, and one of -1 reaches the 14% cap.
                const auto pull = std::clamp ((0.22f - std::min (jitter, 0.12f)) * (threshold - r) * ZC, 0.0f, 0.14f);
                for (size_t n = 0; n < (size_t) kFrameSamples; ++n)
                    current[n] += (previous[n] - current[n]) * pull;
            }
        }

        removeDc (current);
    }
}

// The entries of rmsPerFrame must be filled beforehand; they set the targets, while the gain uses
// the RMS measured from the frame itself.
void levelFrames (AionState& st)
{
    const auto NM = st.in.NM, ZC = st.in.ZC;

    // NaN has no place in an ordering, so it must be replaced before the sort.
    for (auto& rms : st.rmsPerFrame)
        if (! std::isfinite (rms) || rms < 0.0000001f)
            rms = 0.0000001f;

    // A copy is sorted because the targets below still need the values in frame order.
    auto sorted = st.rmsPerFrame;
    std::sort (sorted.begin(), sorted.end());
    const auto median = (sorted[31] + sorted[32]) / 2.0f;

    std::array<float, kFrames> t {};
    for (int z = 0; z < kFrames; ++z)
    {
        const auto g = (std::sin (((float) z / 63.0f * 0.72f + 0.13f) * kTwoPi) * 0.1f + 0.93f + st.genomeBias[0] * 0.04f) * 0.185f;
        const auto r = 0.185f / std::max (median, 0.00000001f) * st.rmsPerFrame[(size_t) z];
        // NM at 0 gives every frame 0.185. At 1 the target is 65% the frame's own limited level
        // and 35% the slow curve g: a frame twice as loud as the median is limited from 0.37 to
        // 0.26, and with g at 0.172 gets 0.229.
        t[(size_t) z] = ((std::clamp (r, 0.075f, 0.26f) - g) * 0.65f + g - 0.185f) * NM + 0.185f;
    }

    auto at = [&t] (int z)
    { return t[(size_t) std::clamp (z, 0, kFrames - 1)]; };
    // The five weights add up to 5.9, so a constant level passes unchanged. Past either end the
    // edge frame is repeated, and ZC sets how much smoothing is applied.
    for (int z = 0; z < kFrames; ++z)
        st.targetRmsPerFrame[(size_t) z] = at (z) + ((3.0f * at (z) + 0.45f * at (z - 2) + at (z - 1) + at (z + 1) + 0.45f * at (z + 2)) / 5.8999996f - at (z)) * ZC;

    for (int z = 0; z < kFrames; ++z)
    {
        auto& frame = st.frames[(size_t) z];
        const auto r = frameRms (frame);
        if (! std::isfinite (r) || r < 0.0000001f)
        {
            fallbackFrame (st, frame, z);
        }
        else
        {
            scaleFrame (frame, st.targetRmsPerFrame[(size_t) z] / r);
            removeDc (frame);
        }
    }
}

void projectFrames (AionState& st)
{
    const auto T = crestTarget (st);
    // The ceiling is 0.972 for PS up to 0.2 and falls to 0.88 at 1.
    const auto ceiling = 0.995f - std::max (st.in.PS, 0.2f) * 0.11500001f;

    auto broken = [] (const FrameSamples& frame, float highestPeak)
    {
        const auto rms = frameRms (frame);
        const auto peak = framePeak (frame);
        // The negated comparison also rejects a NaN peak, which a plain peak <= 0 would let
        // through.
        return ! std::isfinite (rms) || rms < 0.00001f || ! (peak > 0.0f) || ! std::isfinite (peak) || peak > highestPeak;
    };

    for (int z = 0; z < kFrames; ++z)
    {
        auto& frame = st.frames[(size_t) z];
        removeDc (frame);
        // An infinite limit switches off the peak test here, since loud frames are still to be
        // clipped below.
        if (broken (frame, std::numeric_limits<float>::infinity()))
            fallbackFrame (st, frame, z);

        // A soft ceiling, then crest taming of frames far above the target.
        if (framePeak (frame) > ceiling)
        {
            const auto divisor = std::max (ceiling, 0.000001f);
            // With a ceiling of 0.88 a sample of 1.2 becomes about 0.77. Quieter samples are bent
            // less.
            for (auto& s : frame)
                s = std::tanh (s / divisor) * ceiling;
            removeDc (frame);
        }

        const auto c = framePeak (frame) / std::max (frameRms (frame), 0.00000001f);
        if (std::isfinite (c) && c > T * 1.28f)
        {
            // A crest above 1.28 times the target puts T / c below 0.79, so the clamp yields 0.82:
            // the frame keeps 82% of itself and takes 18% of its tanh curve.
            const auto o = std::clamp (T / std::max (c, 1.0f), 0.82f, 1.0f);
            for (auto& s : frame)
                s = std::tanh (0.85f * s) * (1.0f - o) + o * s;
            removeDc (frame);
        }

        if (broken (frame, 1.25f))
            fallbackFrame (st, frame, z);
    }

    // No frame is more than 1.38 times louder or 0.72 times quieter (in RMS) than its predecessor.
    if (st.in.ZC > 0.65f)
        for (size_t z = 1; z < (size_t) kFrames; ++z)
        {
            // The predecessor has already been corrected, so a limited step carries forward. A
            // frame twice as loud gets a gain of 1.38 / 2 = 0.69.
            const auto e = frameRms (st.frames[z - 1]);
            const auto f = frameRms (st.frames[z]);
            if (! (e > 0.00001f && f > 0.00001f))
                continue;

            const auto q = f / e;
            const auto g = std::clamp (q, 0.72f, 1.38f) / std::max (q, 0.000001f);
            if (std::abs (g - 1.0f) > 0.001f)
            {
                scaleFrame (st.frames[z], g);
                removeDc (st.frames[z]);
            }
        }
}
} // namespace OMBRIX::Generators::Aion
