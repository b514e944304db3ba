// The Harmonic Manifold run kernel as a template over the lane vector type;
// included only by the baseline and the AVX2 translation units. See
// HmePartialRun.h. Two groups of eight partials at a time (four with
// eight-lane registers) keep their phasors in registers for the whole run,
// across the ends of its control intervals, and write each sample's outputs
// to small tables; each group's table is then summed, interval by interval, four samples at a time with the lanes transposed, in the
// pairwise order of the sample-by-sample form, and the groups are added in
// order.
#pragma once

#include "engine/forge/HmePartialRun.h"
#include "engine/dsp/KernelVectors.h"

namespace hmep::Kernels
{
namespace
{
constexpr int kGroup = 8;                           // partials summed together
constexpr int kMaxRunSamples = kHmeControlInterval; // samples of an interval

// out[i] += ((c0 + c1) + (c2 + c3)) + ((c4 + c5) + (c6 + c7)) for each sample's outputs c; the first
// group of a run adds its sums to 0 in place of out, which the run has not cleared.
OMBRIX_KERNEL_INLINE void addGroupSums (const float (*outputs)[kGroup], float* out, int numSamples, bool first) noexcept
{
    auto i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        auto a0 = _mm_loadu_ps (outputs[i]), a1 = _mm_loadu_ps (outputs[i + 1]);
        auto a2 = _mm_loadu_ps (outputs[i + 2]), a3 = _mm_loadu_ps (outputs[i + 3]);
        auto b0 = _mm_loadu_ps (outputs[i] + 4), b1 = _mm_loadu_ps (outputs[i + 1] + 4);
        auto b2 = _mm_loadu_ps (outputs[i + 2] + 4), b3 = _mm_loadu_ps (outputs[i + 3] + 4);
        _MM_TRANSPOSE4_PS (a0, a1, a2, a3);
        _MM_TRANSPOSE4_PS (b0, b1, b2, b3);
        const auto low = _mm_add_ps (_mm_add_ps (a0, a1), _mm_add_ps (a2, a3));
        const auto high = _mm_add_ps (_mm_add_ps (b0, b1), _mm_add_ps (b2, b3));
        const auto before = first ? _mm_setzero_ps() : _mm_loadu_ps (out + i);
        _mm_storeu_ps (out + i, _mm_add_ps (before, _mm_add_ps (low, high)));
    }

    for (; i < numSamples; ++i)
    {
        const auto* c = outputs[i];
        out[i] = (first ? 0.0f : out[i]) + (((c[0] + c[1]) + (c[2] + c[3])) + ((c[4] + c[5]) + (c[6] + c[7])));
    }
}

#if defined(__AVX2__)
// The horizontal add of a and b as _mm256_hadd_ps gives it (each sum of neighbouring lanes, the even
// lane first), from two shuffles and one add: cheaper than the horizontal add's own steps.
OMBRIX_KERNEL_INLINE __m256 neighbourSums (__m256 a, __m256 b) noexcept
{
    return _mm256_add_ps (_mm256_shuffle_ps (a, b, _MM_SHUFFLE (2, 0, 2, 0)), _mm256_shuffle_ps (a, b, _MM_SHUFFLE (3, 1, 3, 1)));
}

// addGroupSums with eight-lane registers: eight samples at a time, the
// pairwise sums taken as sums of neighbouring lanes of the samples' outputs
// (in the same pairs and the same order), the rest as above.
OMBRIX_KERNEL_INLINE void addGroupSumsEight (const float (*outputs)[kGroup], float* out, int numSamples, bool first) noexcept
{
    auto i = 0;

    for (; i + 8 <= numSamples; i += 8)
    {
        const auto pairs01 = neighbourSums (_mm256_load_ps (outputs[i]), _mm256_load_ps (outputs[i + 1]));
        const auto pairs23 = neighbourSums (_mm256_load_ps (outputs[i + 2]), _mm256_load_ps (outputs[i + 3]));
        const auto pairs45 = neighbourSums (_mm256_load_ps (outputs[i + 4]), _mm256_load_ps (outputs[i + 5]));
        const auto pairs67 = neighbourSums (_mm256_load_ps (outputs[i + 6]), _mm256_load_ps (outputs[i + 7]));

        // Each sample's (c0 + c1) + (c2 + c3) in the low halves, (c4 + c5) + (c6 + c7) in the high ones.
        const auto quads0123 = neighbourSums (pairs01, pairs23);
        const auto quads4567 = neighbourSums (pairs45, pairs67);
        const auto sums = _mm256_add_ps (_mm256_permute2f128_ps (quads0123, quads4567, 0x20),
                                         _mm256_permute2f128_ps (quads0123, quads4567, 0x31));
        const auto before = first ? _mm256_setzero_ps() : _mm256_loadu_ps (out + i);
        _mm256_storeu_ps (out + i, _mm256_add_ps (before, sums));
    }

    addGroupSums (outputs + i, out + i, numSamples - i, first);
}
#endif

// The end of a control interval in registers (see HmePartialRun.h): ended ramps stop at an exact 0,
// and the phasors are renormalised.
template <class V>
OMBRIX_KERNEL_INLINE void endInterval (V& x, V& y, V& amplitude, V& step) noexcept
{
    const auto ended = V::lessThan (V::abs (amplitude), V::set (1.0e-7f)) & V::lessOrEqual (step, V::zero());
    amplitude = V::andNot (ended, amplitude);
    step = V::andNot (ended, step);
    const auto g = V::set (1.5f) - V::set (0.5f) * (x * x + y * y);
    x = x * g;
    y = y * g;
}

// G groups from partial `first` on, side by side: their rotations are independent chains, so one
// group's multiply waits less on its previous sample. Each group's sums are added in group order,
// interval by interval.
template <class V, int G>
OMBRIX_KERNEL_INLINE void renderGroups (const HmePartialRun& run, int first, bool firstOfRun) noexcept
{
    constexpr int registers = kGroup / V::width;
    constexpr int total = G * registers;
    constexpr int width = G * kGroup;

    // Whole groups load straight from the state; a group past the last partial goes through a copy
    // whose spare lanes hold silent, unmoving phasors.
    const auto whole = first + width <= run.partials;
    alignas (32) float x[width], y[width], amplitude[width], c[width], s[width], step[width], target[width];

    if (! whole)
    {
        for (int l = 0; l < width; ++l)
        {
            const auto p = first + l;
            const auto used = p < run.partials;
            x[l] = used ? run.x[p] : 0.0f;
            y[l] = used ? run.y[p] : 0.0f;
            amplitude[l] = used ? run.amplitude[p] : 0.0f;
            c[l] = used ? run.rotCos[p] : 1.0f;
            s[l] = used ? run.rotSin[p] : 0.0f;
            step[l] = used ? run.amplitudeStep[p] : 0.0f;
            target[l] = used ? run.target[p] : 0.0f;
        }
    }

    float* const xs = whole ? run.x + first : x;
    float* const ys = whole ? run.y + first : y;
    float* const as = whole ? run.amplitude + first : amplitude;
    const float* const cs = whole ? run.rotCos + first : c;
    const float* const ss = whole ? run.rotSin + first : s;
    float* const steps = whole ? run.amplitudeStep + first : step;
    const float* const targets = whole ? run.target + first : target;
    V vx[total], vy[total], va[total], vc[total], vs[total], vstep[total];

#pragma GCC unroll 16
    for (int r = 0; r < total; ++r)
    {
        vx[r] = V::load (xs + r * V::width);
        vy[r] = V::load (ys + r * V::width);
        va[r] = V::load (as + r * V::width);
        vc[r] = V::load (cs + r * V::width);
        vs[r] = V::load (ss + r * V::width);
        vstep[r] = V::load (steps + r * V::width);
    }

    alignas (32) float outputs[G][kMaxRunSamples][kGroup];
    const auto numSamples = run.numSamples;

    const auto firstEnd = run.intervalEnd < 1 ? 1 : (run.intervalEnd < kMaxRunSamples ? run.intervalEnd : kMaxRunSamples);

    for (int start = 0, end = firstEnd; start < numSamples; end += kMaxRunSamples)
    {
        const auto n = (end < numSamples ? end : numSamples) - start;

        for (int i = 0; i < n; ++i)
        {
#pragma GCC unroll 16
            for (int r = 0; r < total; ++r)
            {
                (vy[r] * va[r]).store (outputs[r / registers][i] + (r % registers) * V::width);
                const auto nx = vx[r] * vc[r] - vy[r] * vs[r];
                vy[r] = vx[r] * vs[r] + vy[r] * vc[r];
                vx[r] = nx;
                va[r] = va[r] + vstep[r];
            }
        }

        for (int g = 0; g < G; ++g)
        {
            const auto firstSum = firstOfRun && g == 0;
#if defined(__AVX2__)
            if constexpr (V::width == 8)
            {
                addGroupSumsEight (outputs[g], run.output + start, n, firstSum);
                continue;
            }
#endif
            addGroupSums (outputs[g], run.output + start, n, firstSum);
        }

        start += n;

        if (start < end)
            break;

#pragma GCC unroll 16
        for (int r = 0; r < total; ++r)
            endInterval (vx[r], vy[r], va[r], vstep[r]);

        if (start < numSamples)
        {
            const auto factor = V::set (1.0f / (float) kHmeControlInterval);

#pragma GCC unroll 16
            for (int r = 0; r < total; ++r)
                vstep[r] = (V::load (targets + r * V::width) - va[r]) * factor;
        }
    }

#pragma GCC unroll 16
    for (int r = 0; r < total; ++r)
    {
        vx[r].store (xs + r * V::width);
        vy[r].store (ys + r * V::width);
        va[r].store (as + r * V::width);
        vstep[r].store (steps + r * V::width);
    }

    if (! whole)
    {
        for (int l = 0; first + l < run.partials; ++l)
        {
            const auto p = first + l;
            run.x[p] = x[l];
            run.y[p] = y[l];
            run.amplitude[p] = amplitude[l];
            run.amplitudeStep[p] = step[l];
        }
    }
}

template <class V>
OMBRIX_KERNEL_INLINE void renderHmeRun (const HmePartialRun& run) noexcept
{
    if (run.partials <= 0)
    {
        for (int i = 0; i < run.numSamples; ++i)
            run.output[i] = 0.0f;

        return;
    }

    auto first = 0;

    // Eight-lane registers take four groups' chains at once; every group taken holds a sounding
    // partial, so the groups summed are those of the pairs.
    if constexpr (V::width == 8)
        for (; first + 3 * kGroup < run.partials; first += 4 * kGroup)
            renderGroups<V, 4> (run, first, first == 0);

    for (; first + kGroup < run.partials; first += 2 * kGroup)
        renderGroups<V, 2> (run, first, first == 0);

    if (first < run.partials)
        renderGroups<V, 1> (run, first, first == 0);
}
} // namespace
} // namespace hmep::Kernels
