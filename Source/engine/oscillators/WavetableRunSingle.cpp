// The wavetable run of a single voice. It does what the lane kernel does for
// one lane, operation for operation and in the same order, so both give the
// same samples bit for bit; what it leaves out is the lane form's
// bookkeeping: the run's plans stay in registers instead of being loaded for
// every sample, and the one voice needs no lane arrays, group loops or sum
// over lanes. Where the frequency's work is done (the first samples, or
// every sample while the drift moves) it runs in plain scalar arithmetic;
// while the frequency holds, it takes the voice's phases one after another
// and reads four samples side by side in an SSE register.
//
// Each lane operation has its scalar equal: a mask and a value is
// `cond ? x : 0.0f` (+0 where the mask is clear), the kernels' max and min
// are std::max and std::min (the first operand where they compare equal or
// unordered), truncation is the processor's (_mm_cvttss_si32). A phase
// warp runs the warp code itself, in its one- or four-lane form.
#include "engine/oscillators/WavetableRunKernel.h"
#include "engine/wavetable/WavetableReaders.h"
#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX::Wavetable;

namespace OMBRIX::Oscillators
{
namespace
{
using Kernels::F4;

using Math::finiteOrZero;

// A sum of phases moved by less than a cycle, back into 0..1 (0 for anything else).
OMBRIX_KERNEL_INLINE float wrapOnce (float p) noexcept
{
    p = p >= 1.0f ? p - 1.0f : (p < 0.0f ? p + 1.0f : p);
    return p < 1.0f && p >= 0.0f ? p : 0.0f;
}

OMBRIX_KERNEL_INLINE float cubic (float t, float ym1, float y0, float y1, float y2) noexcept
{
    const auto a = 2.0f * y0;
    const auto b = (y1 - ym1) * t;
    const auto c = (2.0f * ym1 - 5.0f * y0 + 4.0f * y1 - y2) * t * t;
    const auto d = (3.0f * y0 - ym1 - 3.0f * y1 + y2) * t * t * t;
    return 0.5f * (a + b + c + d);
}

OMBRIX_KERNEL_INLINE float warp (float phase, const PhaseWarpConstants& constants) noexcept
{
    float warped;
    Kernels::warpLanes (Kernels::F1::set (phase), constants).store (&warped);
    return warped;
}

// One plan's reads for the voice, held for the run.
struct SingleRead
{
    const float* first;
    const float* second;
    float length;
    int32_t mask;
    const float* fadeFirst;
    const float* fadeSecond;
    float fadeLength;
    int32_t fadeMask;
    bool crossfade;
    bool silent;
    float morph;
    float lowHeadroom, highHeadroom, fadeStart, fadeSpan;
    // Where the plan keeps the levels' blends, their guarded copies (whose sample before the start makes
    // blended[whole + j] the point j - 1 after a read's start); null where the reads blend the frames.
    const float* blended;
    const float* fadeBlended;
};

SingleRead singleReadOf (const WavetableRunPlan& plan) noexcept
{
    return { plan.primary[0][0],
             plan.primary[1][0],
             plan.primaryLength[0],
             plan.primaryMask[0],
             plan.secondary[0][0],
             plan.secondary[1][0],
             plan.secondaryLength[0],
             plan.secondaryMask[0],
             plan.anyCrossfade && std::signbit (plan.crossfades[0]),
             plan.silent,
             plan.morphFraction,
             plan.lowHeadroom[0],
             plan.highHeadroom[0],
             plan.fadeStart[0],
             plan.fadeSpan[0],
             plan.blended ? plan.primaryGuarded[0][0] : nullptr,
             plan.blended && plan.anyCrossfade ? plan.secondaryGuarded[0][0] : nullptr };
}

template <bool Cubic, bool ByWeights>
OMBRIX_KERNEL_INLINE float readFrames (const float* first, const float* second, const float* blended, float length, int32_t mask, float phase,
                                       float morph) noexcept
{
    const auto y = length * phase;
    const auto whole = _mm_cvttss_si32 (_mm_set_ss (y));
    const auto fraction = y - (float) whole;
    // The points from ym1 to y2 (the line takes y0 and y1 only), each the
    // frames' blend at the morph position, as the per-sample read takes it.
    constexpr int from = Cubic ? 0 : 1, to = Cubic ? 4 : 3;
    float p[4] {};

    for (int j = from; j < to; ++j)
    {
        if (blended != nullptr)
        {
            p[j] = blended[whole + j];
        }
        else
        {
            const auto at = (whole + j - 1) & mask;
            p[j] = first[at] + (second[at] - first[at]) * morph;
        }
    }

    if constexpr (Cubic)
        return finiteOrZero (ByWeights ? cubicInterpolateByWeights (fraction, p[0], p[1], p[2], p[3]) : cubic (fraction, p[0], p[1], p[2], p[3]));
    else
        return finiteOrZero (p[1] + (p[2] - p[1]) * fraction);
}

template <bool Cubic, bool Crossfades, bool ByWeights>
OMBRIX_KERNEL_INLINE float readTable (const SingleRead& read, float phase, float fade) noexcept
{
    if (read.silent)
        return 0.0f;

    auto y = readFrames<Cubic, ByWeights> (read.first, read.second, read.blended, read.length, read.mask, phase, read.morph);

    if (Crossfades && read.crossfade)
    {
        const auto other = readFrames<Cubic, ByWeights> (read.fadeFirst, read.fadeSecond, read.fadeBlended, read.fadeLength, read.fadeMask, phase, read.morph);
        y = finiteOrZero (y + (other - y) * fade);
    }

    return y;
}

// The same read for four samples of the voice side by side, every lane on the same two frames.
template <bool Cubic, bool ByWeights>
OMBRIX_KERNEL_INLINE F4 readFramesOfFour (const float* first, const float* second, const float* blended, float length, int32_t mask, F4 phase,
                                          F4 morph) noexcept
{
    const auto y = F4::set (length) * phase;
    Kernels::ReadPosition<F4> position {};
    position.whole = y.truncate();
    position.fraction = y - F4::fromInts (position.whole);

    if constexpr (ByWeights)
        position.weights = Kernels::cubicWeightsOf (position.fraction);

    // The points from ym1 to y2 (the line takes y0 and y1 only): from the
    // blend's guarded copy side by side, else the frames' blend of each.
    constexpr int n = Cubic ? 4 : 2;
    F4 p[n];

    if (blended != nullptr)
    {
        alignas (16) int32_t starts[4];
        F4::storeInts (starts, position.whole);
        Kernels::loadPoints<Cubic> (blended, starts, Cubic ? 0 : 1, p);
    }
    else
    {
        const auto masks = F4::setInts (mask);

        for (int j = 0; j < n; ++j)
        {
            const auto at = F4::andInts (F4::addInts (position.whole, Cubic ? j - 1 : j), masks);
            const auto a = F4::gatherAt (first, at);
            p[j] = a + (F4::gatherAt (second, at) - a) * morph;
        }
    }

    return Kernels::readOver<Cubic, ByWeights> (position, p);
}

template <bool Cubic, bool Crossfades, bool ByWeights>
OMBRIX_KERNEL_INLINE F4 readTableOfFour (const SingleRead& read, F4 phase, F4 fade) noexcept
{
    if (read.silent)
        return F4::zero();

    const auto morph = F4::set (read.morph);
    auto y = readFramesOfFour<Cubic, ByWeights> (read.first, read.second, read.blended, read.length, read.mask, phase, morph);

    if (Crossfades && read.crossfade)
    {
        const auto other = readFramesOfFour<Cubic, ByWeights> (read.fadeFirst, read.fadeSecond, read.fadeBlended, read.fadeLength, read.fadeMask, phase, morph);
        y = Kernels::finiteOrZero (y + (other - y) * fade);
    }

    return y;
}

OMBRIX_KERNEL_INLINE float fadeAt (float h, const SingleRead& read) noexcept
{
    return std::min (std::max ((h - read.fadeStart) / read.fadeSpan, 0.0f), 1.0f);
}

template <bool Cubic, bool Crossfades, bool Flux, bool Warped>
int renderSingleRunOf (WavetableRunArgs& args) noexcept
{
    const auto numSamples = args.numSamples;
    const auto stepsAdvance = args.stepsAdvance;
    const auto firstStep = args.firstStep;
    const auto* firstDelta = args.firstDelta;
    const auto detuned = args.detuned[0];
    const auto startOffset = args.startOffsets[0];
    const auto offsetStep = args.offsetSteps[0];
    const auto rateInDouble = args.rateInDouble;
    const auto& warpConstants = args.warp;
    const auto rate = args.rate;
    const auto halfRate = args.halfRate;
    const auto bandwidth = args.bandwidth;
    const auto maxRead = args.maxReadFrequency;
    const auto shift = args.phaseShift;
    const auto gainLeft = args.gainsLeft[0];
    const auto gainRight = args.gainsRight[0];
    const auto fluxWeight = args.fluxWeight;
    const auto plan = singleReadOf (*args.plan);
    const auto fluxPlan = Flux ? singleReadOf (*args.fluxPlan) : plan;
    auto* outLeft = args.outLeft;
    auto* outRight = args.outRight;

    auto phase = args.phases[0];
    auto increment = 0.0f, fade = 0.0f, fluxFade = 0.0f;
    auto wrapped = args.wrappedLanes;

    // Without the drift, what follows from the frequency holds from the
    // second sample on, or from the first when the phase input has not
    // moved (a change of 0 gives the first sample what the second gets).
    const auto moved = firstDelta != nullptr && firstDelta[0] != 0.0f;
    const auto followedSamples = stepsAdvance ? numSamples : (moved ? 2 : 1);

    for (int s = 0; s < numSamples;)
    {
        if (s < followedSamples)
        {
            const auto steps = (float) (firstStep + (stepsAdvance ? s : 0));
            const auto frequency = detuned + detuned * (startOffset + offsetStep * steps);
            const auto step = frequency / rate;
            const auto delta = s == 0 && moved ? firstDelta[0] : 0.0f;
            const auto speed = finiteOrZero (std::fabs (delta + step) * rate);
            const auto played = std::isfinite (frequency) ? std::fabs (frequency) : 0.0f;
            auto read = std::max (speed, played) * bandwidth;
            read = ! std::isfinite (read) || read < 1.0f ? 1.0f : std::min (read, maxRead);
            const auto h = std::max (halfRate / std::fabs (read), 1.0f);

            auto inside = h >= plan.lowHeadroom && h <= plan.highHeadroom;

            if (Crossfades)
                fade = fadeAt (h, plan);

            if (Flux)
            {
                inside = inside && h >= fluxPlan.lowHeadroom && h <= fluxPlan.highHeadroom;

                if (Crossfades)
                    fluxFade = fadeAt (h, fluxPlan);
            }

            if (! inside)
            {
                args.headroom[0] = h;
                args.phases[0] = phase;
                args.wrappedLanes = wrapped;
                return s;
            }

            // The phase step, divided in double precision as the scalar step is.
            const auto quotient = (float) ((double) (std::isfinite (frequency) ? frequency : 0.0f) / rateInDouble);
            increment = std::min (std::max (finiteOrZero (quotient), -Kernels::kRunMaxPhaseIncrement), Kernels::kRunMaxPhaseIncrement);
        }

        if (s + 1 >= followedSamples && s + 4 <= numSamples)
        {
            // While the frequency holds, four samples at once: their phases
            // one after another, their reads side by side.
            alignas (16) float phases[4];

            for (int k = 0; k < 4; ++k)
            {
                phases[k] = phase;
                const auto advanced = phase + increment;
                wrapped = advanced >= 1.0f ? 1u : 0u;
                phase = wrapOnce (advanced);
            }

            auto readPhase = Kernels::wrapOnce (F4::set (shift) + F4::load (phases));

            if (Warped)
                readPhase = Kernels::warpLanes (readPhase, warpConstants);

            // A DNA Flux blend reads both tables by the cubic's weights, as the lane kernels do.
            auto y = readTableOfFour<Cubic, Crossfades, Flux> (plan, readPhase, F4::set (fade));

            if (Flux)
                y = y + (readTableOfFour<Cubic, Crossfades, true> (fluxPlan, readPhase, F4::set (fluxFade)) - y) * F4::set (fluxWeight);

            const auto left = F4::zero() + y * F4::set (gainLeft);
            const auto right = F4::zero() + y * F4::set (gainRight);
            const auto finite = F4::finite (left) & F4::finite (right);
            (left & finite).store (outLeft + s);
            (right & finite).store (outRight + s);
            s += 4;
            continue;
        }

        auto readPhase = wrapOnce (shift + phase);

        if (Warped)
            readPhase = warp (readPhase, warpConstants);

        auto y = readTable<Cubic, Crossfades, Flux> (plan, readPhase, fade);

        if (Flux)
            y = y + (readTable<Cubic, Crossfades, true> (fluxPlan, readPhase, fluxFade) - y) * fluxWeight;

        const auto advanced = phase + increment;
        wrapped = advanced >= 1.0f ? 1u : 0u;
        phase = wrapOnce (advanced);

        // Summed onto 0 as the lane form sums its voices (which turns -0
        // into +0); kept when both sides are finite.
        const auto left = 0.0f + y * gainLeft;
        const auto right = 0.0f + y * gainRight;
        const auto finite = (left - left) + (right - right) == 0.0f;
        outLeft[s] = finite ? left : 0.0f;
        outRight[s] = finite ? right : 0.0f;
        ++s;
    }

    args.phases[0] = phase;
    args.wrappedLanes = wrapped;
    return numSamples;
}

template <bool Cubic, bool Crossfades, bool Flux>
int renderSingleRunWarpedOrNot (WavetableRunArgs& args) noexcept
{
    return args.warp.mode != 0 ? renderSingleRunOf<Cubic, Crossfades, Flux, true> (args) : renderSingleRunOf<Cubic, Crossfades, Flux, false> (args);
}

template <bool Cubic, bool Crossfades>
int renderSingleRunWithFluxOrNot (WavetableRunArgs& args) noexcept
{
    return args.fluxPlan != nullptr ? renderSingleRunWarpedOrNot<Cubic, Crossfades, true> (args)
                                    : renderSingleRunWarpedOrNot<Cubic, Crossfades, false> (args);
}
} // namespace

int renderWavetableRunSingle (WavetableRunArgs& args) noexcept
{
    const auto crossfades = args.plan->anyCrossfade || (args.fluxPlan != nullptr && args.fluxPlan->anyCrossfade);

    if (args.quality == 1)
        return crossfades ? renderSingleRunWithFluxOrNot<true, true> (args) : renderSingleRunWithFluxOrNot<true, false> (args);

    return crossfades ? renderSingleRunWithFluxOrNot<false, true> (args) : renderSingleRunWithFluxOrNot<false, false> (args);
}
} // namespace OMBRIX::Oscillators
