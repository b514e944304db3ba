// The virtual-analog run kernel as a template over the lane vector type;
// included only by the baseline and the AVX2 translation units. The
// waveforms are those of the oscillator's four-lane form (PolyBLEP and
// PolyBLAMP residuals, the reflected sine polynomial), operation for
// operation, and the lanes are summed as the four-lane form sums them: the
// registers lane by lane in order, then (l0 + l2) + (l1 + l3). See VaBlockRun.h.
#pragma once

#include "engine/dsp/KernelTranscendentals.h"
#include "engine/dsp/KernelVectors.h"
#include "engine/oscillators/VaBlockRun.h"

namespace OMBRIX::Oscillators::Kernels
{
namespace
{
constexpr float kVaMaxPhaseIncrement = 0.499f;
constexpr float kVaTwoPi = 6.2831855f;

// The four-lane form's helpers, with its exact operations: selects add the
// masked halves, min and max are the processor's (second operand on ties).
template <class V>
OMBRIX_KERNEL_INLINE V addSelect (V mask, V a, V b) noexcept
{
    return (a & mask) + V::andNot (mask, b);
}

template <class V>
OMBRIX_KERNEL_INLINE V fractionOf (V x) noexcept
{
    return x - floorOfPhase (x);
}

template <class V>
OMBRIX_KERNEL_INLINE V blep (V t, V dt, V inverseDt) noexcept
{
    const auto one = V::set (1.0f);
    const auto x1 = t * inverseDt;
    const auto rising = (x1 + x1) - x1 * x1 - one;
    const auto x2 = (t - one) * inverseDt;
    const auto falling = x2 * x2 + (x2 + x2) + one;
    return (rising & V::lessThan (t, dt)) + (falling & V::greaterThan (t, one - dt));
}

template <class V>
OMBRIX_KERNEL_INLINE V blamp (V t, V dt, V inverseDt) noexcept
{
    const auto one = V::set (1.0f);
    const auto third = V::set (0.33333334f);
    const auto x1 = t * inverseDt - one;
    const auto rising = V::zero() - x1 * x1 * x1 * third;
    const auto x2 = (t - one) * inverseDt + one;
    const auto falling = x2 * x2 * x2 * third;
    return (rising & V::lessThan (t, dt)) + (falling & V::greaterThan (t, one - dt));
}

template <class V>
OMBRIX_KERNEL_INLINE V sineOf (V t) noexcept
{
    const auto half = V::set (0.5f);
    auto x = half - t;
    const auto upper = V::greaterThan (x, V::set (0.25f));
    const auto lower = V::lessThan (x, V::set (-0.25f));
    x = addSelect (upper, half - x, addSelect (lower, V::set (-0.5f) - x, x));
    const auto a = x * V::set (kVaTwoPi);
    const auto a2 = a * a;
    auto p = V::set (-2.5052108e-8f);
    p = p * a2 + V::set (2.7557319e-6f);
    p = p * a2 + V::set (-1.9841270e-4f);
    p = p * a2 + V::set (8.3333333e-3f);
    p = p * a2 + V::set (-1.6666667e-1f);
    p = p * a2 + V::set (1.0f);
    return a * p;
}

template <class V, int Waveform, bool Forward>
OMBRIX_KERNEL_INLINE V waveOf (V phase, V dt, V inverseStep, V width, V shift) noexcept
{
    const auto one = V::set (1.0f);
    const auto t = Forward ? phase : fractionOf (phase + shift);
    const auto stepSize = Forward ? dt : V::abs (dt);

    if constexpr (Waveform == 0)
    {
        return (t + t) - one - blep (t, stepSize, inverseStep);
    }
    else if constexpr (Waveform == 1)
    {
        const auto level = addSelect (V::greaterThan (width, t), one, V::set (-1.0f));
        return blep (t, stepSize, inverseStep) + level - blep (fractionOf (t - width + one), stepSize, inverseStep);
    }
    else if constexpr (Waveform == 2)
    {
        return sineOf (t);
    }
    else if constexpr (Waveform == 3)
    {
        const auto half = V::set (0.5f);
        const auto opposite = fractionOf (t + half);
        const auto corner = V::set (8.0f) * stepSize;
        const auto linear = one - V::set (4.0f) * V::abs (t - half);
        return corner * blamp (t, stepSize, inverseStep) + linear - corner * blamp (opposite, stepSize, inverseStep);
    }
    else
    {
        return V::zero();
    }
}

// Adds the lanes of products into a four-lane accumulator in the order of
// the four-lane form's registers; an eight-lane register holds two of them.
template <class V>
OMBRIX_KERNEL_INLINE __m128 accumulate (__m128 sum, V products, bool upperHalf) noexcept
{
    if constexpr (V::width == 8)
    {
        sum = _mm_add_ps (sum, _mm256_castps256_ps128 (products.v));
        return upperHalf ? _mm_add_ps (sum, _mm256_extractf128_ps (products.v, 1)) : sum;
    }
    else
    {
        return _mm_add_ps (sum, products.v);
    }
}

// (l0 + l2) + (l1 + l3): the four-lane form's horizontal sum.
OMBRIX_KERNEL_INLINE float horizontalSum (__m128 a) noexcept
{
    auto sum = _mm_add_ps (_mm_shuffle_ps (a, a, 0x4e), a);
    sum = _mm_add_ps (sum, _mm_shuffle_ps (sum, sum, 0xb1));
    return _mm_cvtss_f32 (sum);
}

#if defined(__AVX2__)
// The eight-lane form keeps the left accumulator in the lower half of one
// register and the right one in the upper half: each step adds both at once,
// and the horizontal sums of both halves run together, with the additions of
// accumulate and horizontalSum in the same order in each half.
OMBRIX_KERNEL_INLINE __m256 accumulateStereo (__m256 sums, __m256 left, __m256 right, bool upperHalf) noexcept
{
    sums = _mm256_add_ps (sums, _mm256_permute2f128_ps (left, right, 0x20));
    return upperHalf ? _mm256_add_ps (sums, _mm256_permute2f128_ps (left, right, 0x31)) : sums;
}

OMBRIX_KERNEL_INLINE void horizontalSums (__m256 a, float& left, float& right) noexcept
{
    auto sum = _mm256_add_ps (_mm256_shuffle_ps (a, a, 0x4e), a);
    sum = _mm256_add_ps (sum, _mm256_shuffle_ps (sum, sum, 0xb1));
    left = _mm256_cvtss_f32 (sum);
    right = _mm_cvtss_f32 (_mm256_extractf128_ps (sum, 1));
}
#endif

template <class V, int Waveform, int Registers, bool Forward>
void renderVaRunOf (VaBlockRun& run) noexcept
{
    constexpr int w = V::width;
    constexpr int quads = w / 4;                                  // four-lane registers per vector
    constexpr int count = (Registers + quads - 1) / quads;        // vectors in use
    constexpr bool lastIsHalf = quads == 2 && Registers % 2 == 1; // the last vector's upper half holds no lanes

    const auto one = V::set (1.0f);
    const auto shift = V::set (run.phaseShift);
    const auto width = V::set (run.pulseWidth);
    const auto maxStep = V::set (kVaMaxPhaseIncrement);
    const auto minStep = Forward ? V::zero() : V::zero() - maxStep;

    V phase[count], step[count], change[count], inverse[count], gainLeft[count], gainRight[count];

    for (int r = 0; r < count; ++r)
    {
        // Rounding can leave a phase at exactly 1 after a backward step; it reads as 0.
        phase[r] = V::load (run.phases + r * w);
        phase[r] = Forward ? fractionOf (phase[r]) : phase[r];
        step[r] = V::load (run.steps + r * w);
        change[r] = V::load (run.stepChanges + r * w);
        inverse[r] = V::load (run.inverseStepSizes + r * w);
        gainLeft[r] = V::load (run.gainsLeft + r * w);
        gainRight[r] = V::load (run.gainsRight + r * w);
    }

    auto firstAdvanced = V::zero();

    for (int i = 0; i < run.numSamples; ++i)
    {
        if (i > 0 || run.firstAddsChange)
            for (int r = 0; r < count; ++r)
                step[r] = step[r] + change[r];

        auto left = _mm_setzero_ps(), right = _mm_setzero_ps();
#if defined(__AVX2__)
        [[maybe_unused]] auto stereo = _mm256_setzero_ps();
#endif

        for (int r = 0; r < count; ++r)
        {
            const auto dt = V::nativeMin (V::nativeMax (step[r], minStep), maxStep);
            const auto y = waveOf<V, Waveform, Forward> (phase[r], dt, inverse[r], width, shift);
            const auto advanced = phase[r] + dt;

            // Forward, a sum lies in 0..1.5: subtracting 1 past 1 is the floor.
            if constexpr (Forward)
                phase[r] = advanced - (one & V::greaterOrEqual (advanced, one));
            else
                phase[r] = advanced - floorOfPhase (advanced);

            if (r == 0)
                firstAdvanced = advanced;

            const auto upper = ! (lastIsHalf && r == count - 1);
#if defined(__AVX2__)
            if constexpr (w == 8)
            {
                stereo = accumulateStereo (stereo, (y * gainLeft[r]).v, (y * gainRight[r]).v, upper);
                continue;
            }
#endif
            left = accumulate (left, y * gainLeft[r], upper);
            right = accumulate (right, y * gainRight[r], upper);
        }

        float sumLeft, sumRight;
#if defined(__AVX2__)
        if constexpr (w == 8)
            horizontalSums (stereo, sumLeft, sumRight);
        else
#endif
        {
            sumLeft = horizontalSum (left);
            sumRight = horizontalSum (right);
        }

        const auto finite = sumLeft - sumLeft == 0.0f && sumRight - sumRight == 0.0f;
        run.outLeft[i] = finite ? sumLeft : 0.0f;
        run.outRight[i] = finite ? sumRight : 0.0f;
    }

    alignas (32) float first[w];
    firstAdvanced.store (first);
    run.firstLaneWrapped = first[0] >= 1.0f;

    // Lanes past the registers in use keep their state.
    for (int r = 0; r < count; ++r)
    {
        if constexpr (lastIsHalf)
        {
            if (r == count - 1)
            {
                _mm_storeu_ps (run.phases + r * w, _mm256_castps256_ps128 (phase[r].v));
                _mm_storeu_ps (run.steps + r * w, _mm256_castps256_ps128 (step[r].v));
                continue;
            }
        }

        phase[r].store (run.phases + r * w);
        step[r].store (run.steps + r * w);
    }
}

template <class V, int Waveform, bool Forward>
void renderVaRunOfWaveform (VaBlockRun& run) noexcept
{
    switch (run.registers)
    {
        case 1: renderVaRunOf<V, Waveform, 1, Forward> (run); break;
        case 2: renderVaRunOf<V, Waveform, 2, Forward> (run); break;
        case 3: renderVaRunOf<V, Waveform, 3, Forward> (run); break;
        default: renderVaRunOf<V, Waveform, 4, Forward> (run); break;
    }
}

template <class V, bool Forward>
void renderVaRunForward (VaBlockRun& run) noexcept
{
    switch (run.waveform)
    {
        case 0: renderVaRunOfWaveform<V, 0, Forward> (run); break;
        case 1: renderVaRunOfWaveform<V, 1, Forward> (run); break;
        case 2: renderVaRunOfWaveform<V, 2, Forward> (run); break;
        case 3: renderVaRunOfWaveform<V, 3, Forward> (run); break;
        default: renderVaRunOfWaveform<V, -1, Forward> (run); break;
    }
}

template <class V>
void renderVaRun (VaBlockRun& run) noexcept
{
    if (run.forward)
        renderVaRunForward<V, true> (run);
    else
        renderVaRunForward<V, false> (run);
}
} // namespace
} // namespace OMBRIX::Oscillators::Kernels
