// The wavetable run kernel as a template over the lane vector type; included
// only by the baseline and the AVX2 translation units, which instantiate it
// with four and eight lanes (a single voice has its own scalar form,
// WavetableRunSingle.cpp). Every step mirrors the oscillator's
// per-sample render (WavetableOscillator::render, effectiveReadFrequency and
// the voice read of WavetableReaders) operation for operation; see
// WavetableRun.h.
#pragma once

#include "engine/oscillators/KernelVectors.h"
#include "engine/oscillators/PhaseWarpLanes.h"
#include "engine/oscillators/WavetableRun.h"

namespace OMBRIX::Oscillators::Kernels
{
namespace
{
constexpr float kRunMaxPhaseIncrement = 0.499f;

// 0.5 (2 y0 + (y1 - y-1) t + (2 y-1 - 5 y0 + 4 y1 - y2) t² + (3 y0 - y-1 - 3 y1 + y2) t³), in the scalar order.
template <class V>
OMBRIX_KERNEL_INLINE V cubic (V t, V ym1, V y0, V y1, V y2) noexcept
{
    const auto two = V::set (2.0f), three = V::set (3.0f), four = V::set (4.0f), five = V::set (5.0f);
    const auto a = two * y0;
    const auto b = (y1 - ym1) * t;
    const auto c = (two * ym1 - five * y0 + four * y1 - y2) * t * t;
    const auto d = (three * y0 - ym1 - three * y1 + y2) * t * t * t;
    return V::set (0.5f) * (a + b + c + d);
}

template <class V>
OMBRIX_KERNEL_INLINE V finiteOrZero (V x) noexcept
{
    return x & V::finite (x);
}

// A sum of phases moved by less than a cycle, back into 0..1 (0 for anything else).
template <class V>
OMBRIX_KERNEL_INLINE V wrapOnce (V p) noexcept
{
    const auto one = V::set (1.0f), zero = V::zero();
    p = V::select (V::greaterOrEqual (p, one), p - one, V::select (V::lessThan (p, zero), p + one, p));
    return p & (V::lessThan (p, one) & V::greaterOrEqual (p, zero));
}

// One read of one level (or of the plain frames) for the lanes of a
// register: each lane's two frames at its phase, then the morph between them.
// Shared: every lane of the register reads the same two frames.
template <class V, bool Cubic>
OMBRIX_KERNEL_INLINE V readLevel (const float* const* firstFrames, const float* const* secondFrames, const float* lengths,
                                  const int32_t* masks, V phase, V morphFraction, bool shared) noexcept
{
    constexpr int w = V::width;
    const auto y = V::load (lengths) * phase;
    const auto whole = y.truncate();
    const auto fraction = y - V::fromInts (whole);
    const auto mask = V::loadInts (masks);
    const auto at1 = V::andInts (whole, mask);
    const auto at2 = V::andInts (V::addInts (whole, 1), mask);

    if (shared)
    {
        const auto* first = firstFrames[0];
        const auto* second = secondFrames[0];

        if constexpr (Cubic)
        {
            const auto at0 = V::andInts (V::addInts (whole, -1), mask);
            const auto at3 = V::andInts (V::addInts (whole, 2), mask);
            const auto a = cubic (fraction, V::gatherAt (first, at0), V::gatherAt (first, at1), V::gatherAt (first, at2), V::gatherAt (first, at3));
            const auto b = cubic (fraction, V::gatherAt (second, at0), V::gatherAt (second, at1), V::gatherAt (second, at2), V::gatherAt (second, at3));
            return finiteOrZero (a + (b - a) * morphFraction);
        }
        else
        {
            const auto a0 = V::gatherAt (first, at1);
            const auto b0 = V::gatherAt (second, at1);
            const auto a = a0 + (V::gatherAt (first, at2) - a0) * fraction;
            const auto b = b0 + (V::gatherAt (second, at2) - b0) * fraction;
            return finiteOrZero (a + (b - a) * morphFraction);
        }
    }

    alignas (32) int32_t at[4][w];
    V::storeInts (at[1], at1);
    V::storeInts (at[2], at2);

    if constexpr (Cubic)
    {
        V::storeInts (at[0], V::andInts (V::addInts (whole, -1), mask));
        V::storeInts (at[3], V::andInts (V::addInts (whole, 2), mask));
        const auto a = cubic (fraction, V::gather (firstFrames, at[0]), V::gather (firstFrames, at[1]),
                              V::gather (firstFrames, at[2]), V::gather (firstFrames, at[3]));
        const auto b = cubic (fraction, V::gather (secondFrames, at[0]), V::gather (secondFrames, at[1]),
                              V::gather (secondFrames, at[2]), V::gather (secondFrames, at[3]));
        return finiteOrZero (a + (b - a) * morphFraction);
    }
    else
    {
        const auto a0 = V::gather (firstFrames, at[1]);
        const auto b0 = V::gather (secondFrames, at[1]);
        const auto a = a0 + (V::gather (firstFrames, at[2]) - a0) * fraction;
        const auto b = b0 + (V::gather (secondFrames, at[2]) - b0) * fraction;
        return finiteOrZero (a + (b - a) * morphFraction);
    }
}

// Whether every lane of register group g reads the same two frames.
template <class V>
OMBRIX_KERNEL_INLINE bool sharesFrames (const float* const (*frames)[kWavetableRunLanes], int o) noexcept
{
    for (int lane = 1; lane < V::width; ++lane)
        if (frames[0][o + lane] != frames[0][o] || frames[1][o + lane] != frames[1][o])
            return false;

    return true;
}

// The band-limited read of one table for the lanes of register group g, with each lane's crossfade.
template <class V, bool Cubic, bool Crossfades>
OMBRIX_KERNEL_INLINE V readTable (const WavetableRunPlan& plan, int o, V phase, const float* fades, bool sharedPrimary,
                                  bool sharedSecondary) noexcept
{
    if (plan.silent)
        return V::zero();

    const auto morph = V::set (plan.morphFraction);
    auto y = readLevel<V, Cubic> (plan.primary[0] + o, plan.primary[1] + o, plan.primaryLength + o, plan.primaryMask + o, phase, morph,
                                  sharedPrimary);

    if (Crossfades && plan.anyCrossfade)
    {
        const auto crossfade = V::load (plan.crossfades + o);

        if (V::bits (crossfade) != 0)
        {
            const auto other = readLevel<V, Cubic> (plan.secondary[0] + o, plan.secondary[1] + o, plan.secondaryLength + o,
                                                    plan.secondaryMask + o, phase, morph, sharedSecondary);
            y = V::select (crossfade, finiteOrZero (y + (other - y) * V::load (fades + o)), y);
        }
    }

    return y;
}

template <class V, bool Cubic, bool Crossfades>
int renderRunOf (WavetableRunArgs& args) noexcept
{
    constexpr int w = V::width;
    const auto lanes = args.lanes;
    const auto numSamples = args.numSamples;
    const auto groups = (lanes + w - 1) / w;
    const auto laneBits = (1 << lanes) - 1;
    const auto stepsAdvance = args.stepsAdvance;
    const auto firstStep = args.firstStep;
    const auto* firstDelta = args.firstDelta;
    const auto* detunedLanes = args.detuned;
    const auto* startOffsets = args.startOffsets;
    const auto* offsetSteps = args.offsetSteps;
    const auto rateInDouble = args.rateInDouble;
    const auto warp = args.warp;
    const auto fluxWeight = V::set (args.fluxWeight);
    auto* phases = args.phases;
    const auto* gainsLeft = args.gainsLeft;
    const auto* gainsRight = args.gainsRight;
    auto* outLeft = args.outLeft;
    auto* outRight = args.outRight;
    const auto zero = V::zero(), one = V::set (1.0f);
    const auto rate = V::set (args.rate);
    const auto halfRate = V::set (args.halfRate);
    const auto bandwidth = V::set (args.bandwidth);
    const auto maxRead = V::set (args.maxReadFrequency);
    const auto maxStep = V::set (kRunMaxPhaseIncrement);
    const auto minStep = V::set (-kRunMaxPhaseIncrement);
    const auto shift = V::set (args.phaseShift);
    const auto* plan = args.plan;
    const auto* fluxPlan = args.fluxPlan;

    // Registers whose lanes all read the same frames read them from one base.
    bool shared[4][kWavetableRunLanes / w] {};

    for (int g = 0; g < groups; ++g)
    {
        shared[0][g] = sharesFrames<V> (plan->primary, g * w);
        shared[1][g] = sharesFrames<V> (plan->secondary, g * w);
        shared[2][g] = fluxPlan != nullptr && sharesFrames<V> (fluxPlan->primary, g * w);
        shared[3][g] = fluxPlan != nullptr && sharesFrames<V> (fluxPlan->secondary, g * w);
    }

    alignas (32) float headroom[kWavetableRunLanes], increments[kWavetableRunLanes];
    alignas (32) float fades[kWavetableRunLanes], fluxFades[kWavetableRunLanes], values[kWavetableRunLanes];

    for (int s = 0; s < numSamples; ++s)
    {
        // What follows from the lanes' frequencies changes only with the
        // drift; without it, from the second sample on (the first may carry
        // a phase-input change) it is the same every sample.
        const auto frequenciesMove = s == 0 || stepsAdvance || (s == 1 && firstDelta != nullptr);

        if (frequenciesMove)
        {
            const auto steps = V::set ((float) (firstStep + (stepsAdvance ? s : 0)));
            auto outside = 0;

            for (int g = 0; g < groups; ++g)
            {
                const auto o = g * w;

                // The lane's frequency, its read frequency and its harmonic headroom.
                const auto detuned = V::load (detunedLanes + o);
                const auto frequency = detuned + detuned * (V::load (startOffsets + o) + V::load (offsetSteps + o) * steps);
                const auto step = frequency / rate;
                const auto delta = s == 0 && firstDelta != nullptr ? V::load (firstDelta + o) : zero;
                auto speed = V::abs (delta + step) * rate;
                speed = speed & V::finite (speed);
                const auto played = V::abs (frequency) & V::finite (frequency);
                auto read = V::max (speed, played) * bandwidth;
                read = V::select (V::nonFinite (read) | V::lessThan (read, one), one, V::min (read, maxRead));
                const auto h = V::max (halfRate / V::abs (read), one);
                h.store (headroom + o);

                auto inside = V::greaterOrEqual (h, V::load (plan->lowHeadroom + o)) & V::lessOrEqual (h, V::load (plan->highHeadroom + o));
                V::min (V::max ((h - V::load (plan->fadeStart + o)) / V::load (plan->fadeSpan + o), zero), one).store (fades + o);

                if (fluxPlan != nullptr)
                {
                    inside = inside & V::greaterOrEqual (h, V::load (fluxPlan->lowHeadroom + o)) & V::lessOrEqual (h, V::load (fluxPlan->highHeadroom + o));
                    V::min (V::max ((h - V::load (fluxPlan->fadeStart + o)) / V::load (fluxPlan->fadeSpan + o), zero), one).store (fluxFades + o);
                }

                outside |= (V::bits (inside) ^ V::allBits) << o;

                // The phase step, divided in double precision as the scalar step is.
                auto increment = V::divideInDouble (frequency & V::finite (frequency), rateInDouble);
                increment = increment & V::finite (increment);
                V::min (V::max (increment, minStep), maxStep).store (increments + o);
            }

            if ((outside & laneBits) != 0)
            {
                for (int lane = 0; lane < kWavetableRunLanes; ++lane)
                    args.headroom[lane] = headroom[lane];

                return s;
            }
        }

        uint32_t wrappedLanes = 0;

        for (int g = 0; g < groups; ++g)
        {
            const auto o = g * w;
            const auto phase = V::load (phases + o);
            const auto readPhase = warpLanes (wrapOnce (shift + phase), warp);
            auto y = readTable<V, Cubic, Crossfades> (*plan, o, readPhase, fades, shared[0][g], shared[1][g]);

            if (fluxPlan != nullptr)
                y = y + (readTable<V, Cubic, Crossfades> (*fluxPlan, o, readPhase, fluxFades, shared[2][g], shared[3][g]) - y) * fluxWeight;

            y.store (values + o);

            const auto advanced = phase + V::load (increments + o);
            wrappedLanes |= (uint32_t) V::bits (V::greaterOrEqual (advanced, one)) << o;
            wrapOnce (advanced).store (phases + o);
        }

        args.wrappedLanes = wrappedLanes;

        // The voices are summed one after another, as the scalar render sums them.
        auto left = 0.0f, right = 0.0f;

        for (int lane = 0; lane < lanes; ++lane)
        {
            left += values[lane] * gainsLeft[lane];
            right += values[lane] * gainsRight[lane];
        }

        const auto finite = left - left == 0.0f && right - right == 0.0f;
        outLeft[s] = finite ? left : 0.0f;
        outRight[s] = finite ? right : 0.0f;
    }

    return numSamples;
}

template <class V>
int renderRun (WavetableRunArgs& args) noexcept
{
    const auto crossfades = args.plan->anyCrossfade || (args.fluxPlan != nullptr && args.fluxPlan->anyCrossfade);

    if (args.quality == 1)
        return crossfades ? renderRunOf<V, true, true> (args) : renderRunOf<V, true, false> (args);

    return crossfades ? renderRunOf<V, false, true> (args) : renderRunOf<V, false, false> (args);
}
} // namespace
} // namespace OMBRIX::Oscillators::Kernels
