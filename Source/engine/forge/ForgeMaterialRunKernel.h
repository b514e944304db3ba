// The Forge parent material run kernel as a template over the lane vector
// type; included only by the baseline and the AVX2 translation units. See
// ForgeMaterialRun.h. Each lane is one sample: its four points of a table are
// loaded side by side and transposed, so a register holds one point of
// consecutive samples, and every step after that is the one-sample read's
// step in its order.
#pragma once

#include "engine/dsp/KernelVectors.h"
#include "engine/forge/ForgeMaterialRun.h"

namespace obdna::forge::Kernels
{
namespace
{
using OMBRIX::Oscillators::Kernels::F4;
using OMBRIX::Oscillators::Kernels::loadFourEach;
#if defined(__AVX2__)
using OMBRIX::Oscillators::Kernels::F8;
#endif

// The Catmull-Rom read of one table times its gain:
// p1 + 0.5 t ((p2 - p0) + t ((((2 p0 - 5 p1) + 4 p2) - p3) + t ((3 (p1 - p2) + p3) - p0))).
template <class F>
OMBRIX_KERNEL_INLINE F tableRead (const float* table, const std::int32_t* first, F t, float gain) noexcept
{
    F p[4];
    loadFourEach (table, first, 0, p);
    const auto inner = ((F::set (3.0f) * (p[1] - p[2])) + p[3]) - p[0];
    const auto middle = (((F::set (2.0f) * p[0]) - (F::set (5.0f) * p[1])) + (F::set (4.0f) * p[2])) - p[3];
    const auto outer = (p[2] - p[0]) + t * (middle + t * inner);
    const auto value = p[1] + (F::set (0.5f) * t) * outer;
    return value * F::set (gain);
}

// min (i, last) of each lane, as a compare and a select where the baseline has no integer minimum.
OMBRIX_KERNEL_INLINE __m128i atMost (__m128i i, int last) noexcept
{
    const auto bound = _mm_set1_epi32 (last);
    const auto beyond = _mm_cmpgt_epi32 (i, bound);
    return _mm_or_si128 (_mm_and_si128 (beyond, bound), _mm_andnot_si128 (beyond, i));
}

#if defined(__AVX2__)
OMBRIX_KERNEL_INLINE __m256i atMost (__m256i i, int last) noexcept
{
    return _mm256_min_epi32 (i, _mm256_set1_epi32 (last));
}
#endif

// Where F::width samples read one level's table: the first of their four points and their fractions.
template <class F>
struct LevelReads
{
    alignas (32) std::int32_t found[F::width];
    const std::int32_t* first;
    F t;

    // As given for the run.
    OMBRIX_KERNEL_INLINE void take (const std::int32_t* runFirst, const float* runT, int i) noexcept
    {
        first = runFirst + i;
        t = F::load (runT + i);
    }

    // From read phases in 0..1 in a level of n samples, where truncation floors the scaled phase.
    OMBRIX_KERNEL_INLINE void find (F phase, int n) noexcept
    {
        const auto scaled = F::set ((float) n) * phase;
        const auto whole = atMost (scaled.truncate(), n - 1);
        F::storeInts (found, whole);
        first = found;
        t = scaled - F::fromInts (whole);
    }
};

// What F::width samples read of every material: their points in both levels, the level blend and the frame blend.
template <class F>
struct LaneReads
{
    LevelReads<F> a, b;
    F weight, u;

    OMBRIX_KERNEL_INLINE LaneReads (const ForgeMaterialRun& run, int i) noexcept
    {
        if (run.readPhase != nullptr)
        {
            const auto phase = F::load (run.readPhase + i);
            a.find (phase, run.aLength);
            weight = F::set (run.weight[0]);
            u = F::set (run.u[0]);

            // At one blend throughout, a level taken whole leaves the narrower one unread.
            if (run.weight[0] >= 1.0f)
            {
                b.first = a.first;
                b.t = a.t;
            }
            else
                b.find (phase, run.bLength);
        }
        else
        {
            a.take (run.aFirst, run.aT, i);
            b.take (run.bFirst, run.bT, i);
            weight = F::load (run.weight + i);
            u = F::load (run.u + i);
        }
    }
};

// One material's values at the samples: the levels blended by weight, the frames by u.
template <class F>
OMBRIX_KERNEL_INLINE F materialValues (const LaneReads<F>& reads, const ForgeRunTables& spot) noexcept
{
    const auto weight = reads.weight;
    const auto whole = F::greaterOrEqual (weight, F::set (1.0f));
    const auto blend = [whole, weight] (F main, F narrower)
    { return F::select (whole, main, narrower + (main - narrower) * weight); };

    auto v = tableRead<F> (spot.tables[0], reads.a.first, reads.a.t, spot.gains[0]);
    auto next = tableRead<F> (spot.tables[2], reads.a.first, reads.a.t, spot.gains[2]);

    // The narrower level is not read where every sample takes its level whole.
    if (F::bits (whole) != F::allBits)
    {
        v = blend (v, tableRead<F> (spot.tables[1], reads.b.first, reads.b.t, spot.gains[1]));
        next = blend (next, tableRead<F> (spot.tables[3], reads.b.first, reads.b.t, spot.gains[3]));
    }

    return F::select (F::lessOrEqual (reads.u, F::zero()), v, v + (next - v) * reads.u);
}

template <class F>
OMBRIX_KERNEL_INLINE void readSamples (const ForgeMaterialRun& run, int i) noexcept
{
    const LaneReads<F> reads (run, i);
    auto v = materialValues<F> (reads, *run.current);

    if (run.fading != nullptr)
    {
        const auto old = materialValues<F> (reads, *run.fading);
        v = old + (v - old) * F::load (run.fade + i);
    }

    if (run.flux != nullptr)
    {
        const auto k = F::load (run.fluxMix + i);
        auto x = materialValues<F> (reads, *run.flux);

        if (run.fluxFading != nullptr)
        {
            const auto old = materialValues<F> (reads, *run.fluxFading);
            x = old + (x - old) * F::load (run.fluxFade + i);
        }

        v = F::select (F::greaterThan (k, F::zero()), v + (x - v) * k, v);
    }

    (v & F::fromBits (F::loadInts (reinterpret_cast<const std::int32_t*> (run.audible + i)))).store (run.output + i);
}

// The run, F::width samples at a time and four at a time for what is left.
template <class F>
OMBRIX_KERNEL_INLINE void readRun (const ForgeMaterialRun& run) noexcept
{
    auto i = 0;

    for (; i + F::width <= run.numSamples; i += F::width)
        readSamples<F> (run, i);

    for (; i + 4 <= run.numSamples; i += 4)
        readSamples<F4> (run, i);
}
} // namespace
} // namespace obdna::forge::Kernels
