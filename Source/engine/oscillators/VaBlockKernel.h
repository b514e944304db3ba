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

// The lanes' sums of each sample, as the four-lane form takes them: each
// four-lane register's products are added lane by lane in register order,
// then the four lanes as (l0 + l2) + (l1 + l3). A sample's register sums
// (left lanes first, then right) are kept raw, without the 0 the sums start
// from: 0 + ((a + b) + c) is ((0 + a) + b) + c bit for bit, so that 0 is
// added once to the finished sums.
constexpr int kVaQuadSums = 8;

// Adds a vector of products (one or two four-lane registers of them) to a sample's register sums;
// `first` starts the sums with them.
template <class V>
OMBRIX_KERNEL_INLINE __m128 accumulate (__m128 sum, V products, bool upperHalf, bool first) noexcept
{
    if constexpr (V::width == 8)
    {
        const auto low = _mm256_castps256_ps128 (products.v);
        sum = first ? low : _mm_add_ps (sum, low);
        return upperHalf ? _mm_add_ps (sum, _mm256_extractf128_ps (products.v, 1)) : sum;
    }
    else
    {
        return first ? products.v : _mm_add_ps (sum, products.v);
    }
}

#if defined(__AVX2__)
// The eight-lane form keeps the left sums in the lower half of one register
// and the right ones in the upper half, so each step adds both at once.
OMBRIX_KERNEL_INLINE __m256 accumulateStereo (__m256 sums, __m256 left, __m256 right, bool upperHalf, bool first) noexcept
{
    const auto low = _mm256_permute2f128_ps (left, right, 0x20);
    sums = first ? low : _mm256_add_ps (sums, low);
    return upperHalf ? _mm256_add_ps (sums, _mm256_permute2f128_ps (left, right, 0x31)) : sums;
}
#endif

// The totals of four samples' register sums a, b, c, d (one channel): (l0 + l2) + (l1 + l3) of each,
// plus the 0 the sums start from.
OMBRIX_KERNEL_INLINE __m128 totalsOfFour (__m128 a, __m128 b, __m128 c, __m128 d) noexcept
{
    const auto ab = _mm_add_ps (_mm_shuffle_ps (a, b, _MM_SHUFFLE (1, 0, 1, 0)), _mm_shuffle_ps (a, b, _MM_SHUFFLE (3, 2, 3, 2)));
    const auto cd = _mm_add_ps (_mm_shuffle_ps (c, d, _MM_SHUFFLE (1, 0, 1, 0)), _mm_shuffle_ps (c, d, _MM_SHUFFLE (3, 2, 3, 2)));
    const auto totals = _mm_add_ps (_mm_shuffle_ps (ab, cd, _MM_SHUFFLE (2, 0, 2, 0)), _mm_shuffle_ps (ab, cd, _MM_SHUFFLE (3, 1, 3, 1)));
    return _mm_add_ps (_mm_setzero_ps(), totals);
}

// (l0 + l2) + (l1 + l3), plus the 0 the sums start from.
OMBRIX_KERNEL_INLINE float totalOfOne (__m128 a) noexcept
{
    auto sum = _mm_add_ps (_mm_shuffle_ps (a, a, 0x4e), a);
    sum = _mm_add_ps (sum, _mm_shuffle_ps (sum, sum, 0xb1));
    return 0.0f + _mm_cvtss_f32 (sum);
}

#if defined(__AVX2__)
// The first sum steps of two samples' totals, both channels at once: (l0 + l2, l1 + l3) of each.
OMBRIX_KERNEL_INLINE __m256 pairSumsOfTwo (const float* a, const float* b) noexcept
{
    const auto x = _mm256_load_ps (a), y = _mm256_load_ps (b);
    return _mm256_add_ps (_mm256_shuffle_ps (x, y, _MM_SHUFFLE (1, 0, 1, 0)), _mm256_shuffle_ps (x, y, _MM_SHUFFLE (3, 2, 3, 2)));
}

// The totals of four samples from their pair sums, left in the lower half and right in the upper, plus
// the 0 the sums start from, cleared in both channels of a sample where either is not finite.
OMBRIX_KERNEL_INLINE __m256 finiteTotalsOfFour (__m256 ab, __m256 cd) noexcept
{
    const auto totals = _mm256_add_ps (_mm256_shuffle_ps (ab, cd, _MM_SHUFFLE (2, 0, 2, 0)), _mm256_shuffle_ps (ab, cd, _MM_SHUFFLE (3, 1, 3, 1)));
    const auto sums = _mm256_add_ps (_mm256_setzero_ps(), totals);
    const auto finite = _mm256_cmp_ps (_mm256_sub_ps (sums, sums), _mm256_setzero_ps(), _CMP_EQ_OQ);
    return _mm256_and_ps (sums, _mm256_and_ps (finite, _mm256_permute2f128_ps (finite, finite, 0x01)));
}
#endif

// Writes the outputs of n samples from their register sums: both channels' totals, or 0 in both where
// either is not finite.
OMBRIX_KERNEL_INLINE void writeTotals (const float (*sums)[kVaQuadSums], int n, float* outLeft, float* outRight) noexcept
{
    auto i = 0;

#if defined(__AVX2__)
    // Eight samples at a time, the four-lane steps below run on both channels in one register.
    for (; i + 8 <= n; i += 8)
    {
        const auto ab = pairSumsOfTwo (sums[i], sums[i + 1]), cd = pairSumsOfTwo (sums[i + 2], sums[i + 3]);
        const auto ef = pairSumsOfTwo (sums[i + 4], sums[i + 5]), gh = pairSumsOfTwo (sums[i + 6], sums[i + 7]);
        const auto first = finiteTotalsOfFour (ab, cd), second = finiteTotalsOfFour (ef, gh);
        _mm_storeu_ps (outLeft + i, _mm256_castps256_ps128 (first));
        _mm_storeu_ps (outRight + i, _mm256_extractf128_ps (first, 1));
        _mm_storeu_ps (outLeft + i + 4, _mm256_castps256_ps128 (second));
        _mm_storeu_ps (outRight + i + 4, _mm256_extractf128_ps (second, 1));
    }
#endif

    for (; i + 4 <= n; i += 4)
    {
        const auto left = totalsOfFour (_mm_load_ps (sums[i]), _mm_load_ps (sums[i + 1]), _mm_load_ps (sums[i + 2]), _mm_load_ps (sums[i + 3]));
        const auto right = totalsOfFour (_mm_load_ps (sums[i] + 4), _mm_load_ps (sums[i + 1] + 4), _mm_load_ps (sums[i + 2] + 4),
                                         _mm_load_ps (sums[i + 3] + 4));
        const auto finite = _mm_and_ps (_mm_cmpeq_ps (_mm_sub_ps (left, left), _mm_setzero_ps()),
                                        _mm_cmpeq_ps (_mm_sub_ps (right, right), _mm_setzero_ps()));
        _mm_storeu_ps (outLeft + i, _mm_and_ps (left, finite));
        _mm_storeu_ps (outRight + i, _mm_and_ps (right, finite));
    }

    for (; i < n; ++i)
    {
        const auto left = totalOfOne (_mm_load_ps (sums[i])), right = totalOfOne (_mm_load_ps (sums[i] + 4));
        const auto finite = left - left == 0.0f && right - right == 0.0f;
        outLeft[i] = finite ? left : 0.0f;
        outRight[i] = finite ? right : 0.0f;
    }
}

// Samples of a group that one check shows clear of the saws' wraps.
constexpr int kVaClearGroup = 8;

// Whether a sample skips the saw's residual, as a type, so that each form is compiled on its own.
template <bool Skip>
struct ResidualSkip
{
    static constexpr bool value = Skip;
};

// True when no lane of the register comes within one step of its wrap during the next kVaClearGroup
// samples, so the saw's PolyBLEP residual is exactly 0 at all of them: each phase is at least the
// largest step it can take (steps move by their change each sample) and stays below one minus that
// step with a margin far above the rounding the phases gather.
template <class V>
OMBRIX_KERNEL_INLINE bool clearOfWraps (V phase, V step, V change, int lanes) noexcept
{
    const auto largest = (V::abs (step) + V::set ((float) (kVaClearGroup + 1)) * V::abs (change)) * V::set (1.0001f);
    const auto low = V::greaterOrEqual (phase, largest);
    const auto high = V::lessOrEqual (phase + V::set ((float) (kVaClearGroup + 1)) * largest, V::set (1.0f - 1.0e-5f));
    return (V::bits (low & high) & lanes) == lanes;
}

template <class V, int Waveform, int Registers, bool Forward>
void renderVaRunOf (VaBlockRun& run) noexcept
{
    constexpr int w = V::width;
    constexpr int quads = w / 4;                                  // four-lane registers per vector
    constexpr int count = (Registers + quads - 1) / quads;        // vectors in use
    constexpr bool lastIsHalf = quads == 2 && Registers % 2 == 1; // the last vector's upper half holds no lanes
    // A forward saw between its wraps is the plain ramp: groups of samples shown clear of every wrap skip
    // the residual, which would be exactly 0 there.
    constexpr bool canSkipResidual = Waveform == 0 && Forward;
    constexpr int chunk = 64;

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
    alignas (32) float sums[chunk][kVaQuadSums];

#if defined(__AVX2__)
    // The first vector's gains as (left 0..3, right 4..7) and (left 4..7, right 0..3): its products with
    // the samples and with their halves swapped add up to the first register sums of both channels.
    [[maybe_unused]] __m256 gainsStraight {}, gainsCrossed {};

    if constexpr (w == 8)
    {
        gainsStraight = _mm256_blend_ps (gainLeft[0].v, gainRight[0].v, 0xf0);
        gainsCrossed = _mm256_permute2f128_ps (gainLeft[0].v, gainRight[0].v, 0x21);
    }
#endif

    // One sample: the steps move, each register renders and advances, and its products join the sums.
    const auto renderSample = [&] (int i, float* sampleSums, auto clear) noexcept
    {
        constexpr bool skipResidual = decltype (clear)::value;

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
            const auto y = skipResidual ? (phase[r] + phase[r]) - one : waveOf<V, Waveform, Forward> (phase[r], dt, inverse[r], width, shift);
            const auto advanced = phase[r] + dt;

            // Forward, a sum lies in 0..1.5: subtracting 1 past 1 is the floor. A clear group never wraps.
            if constexpr (skipResidual)
                phase[r] = advanced;
            else if constexpr (Forward)
                phase[r] = advanced - (one & V::greaterOrEqual (advanced, one));
            else
                phase[r] = advanced - floorOfPhase (advanced);

            if (r == 0)
                firstAdvanced = advanced;

            const auto upper = ! (lastIsHalf && r == count - 1);
#if defined(__AVX2__)
            if constexpr (w == 8)
            {
                // The first vector's sums are a + b of each lane pair, which the crossed gains give in the
                // order b + a in the right channel: the same sum.
                if (r == 0 && upper)
                {
                    const auto swapped = _mm256_permute2f128_ps (y.v, y.v, 0x01);
                    stereo = _mm256_add_ps (_mm256_mul_ps (y.v, gainsStraight), _mm256_mul_ps (swapped, gainsCrossed));
                    continue;
                }

                stereo = accumulateStereo (stereo, (y * gainLeft[r]).v, (y * gainRight[r]).v, upper, r == 0);
                continue;
            }
#endif
            left = accumulate (left, y * gainLeft[r], upper, r == 0);
            right = accumulate (right, y * gainRight[r], upper, r == 0);
        }

#if defined(__AVX2__)
        if constexpr (w == 8)
        {
            _mm256_store_ps (sampleSums, stereo);
            return;
        }
#endif
        _mm_store_ps (sampleSums, left);
        _mm_store_ps (sampleSums + 4, right);
    };

    for (int start = 0; start < run.numSamples; start += chunk)
    {
        const auto length = run.numSamples - start < chunk ? run.numSamples - start : chunk;

        for (int g = 0; g < length; g += kVaClearGroup)
        {
            const auto end = g + kVaClearGroup < length ? g + kVaClearGroup : length;
            auto clear = false;

            if constexpr (canSkipResidual)
            {
                clear = end - g == kVaClearGroup;

                for (int r = 0; r < count && clear; ++r)
                    clear = clearOfWraps (phase[r], step[r], change[r], lastIsHalf && r == count - 1 ? 0xf : V::allBits);
            }

            if (clear)
                for (int i = g; i < end; ++i)
                    renderSample (start + i, sums[i], ResidualSkip<true> {});
            else
                for (int i = g; i < end; ++i)
                    renderSample (start + i, sums[i], ResidualSkip<false> {});
        }

        writeTotals (sums, length, run.outLeft + start, run.outRight + start);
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
