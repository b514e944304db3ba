// The wavetable run kernel as a template over the lane vector type; included
// only by the baseline and the AVX2 translation units, which instantiate it
// with four and eight lanes (a single voice has its own scalar form,
// WavetableRunSingle.cpp). Every step mirrors the oscillator's
// per-sample render (WavetableOscillator::render, effectiveReadFrequency and
// the voice read of WavetableReaders) operation for operation; see
// WavetableRun.h.
//
// What the kernel does not repeat per sample:
// - The check that every lane stays inside its plan. A lane's headroom is a
//   monotonic function of its frequency, and across a run of the drift's ramp
//   the frequency moves one way, so the headroom of the run's ends bounds
//   every sample's. Only a run whose ends leave a plan is checked sample by
//   sample, to find where it stops.
// - The headroom itself, unless a lane crossfades two levels (the fade needs
//   it on every sample).
// - The per-lane frame pointers: a plan gives every lane's frames as offsets
//   from one base, so a register of lanes reads with one gather whichever
//   levels its lanes read; and away from a frame's ends, where a lane's
//   samples lie side by side, each lane loads them at once and a
//   transposition turns them into registers of lanes.
// - The wrap at a frame's ends, on the short levels: their guarded copies
//   hold the points around the ends, so every read there loads at once (on
//   a 64-sample level a third of the registers of eight lanes would
//   otherwise have a lane at an end).
// - The blend of each lane's two frames at the morph, where the morph holds
//   from call to call: the plan keeps each level's blend as a guarded copy,
//   which a read loads once where it would load both frames.
// - The sum over lanes one sample at a time: the lanes' values of a few
//   samples are turned into the samples of each lane and summed side by side,
//   still lane after lane as the scalar render sums them.
#pragma once

#include "engine/dsp/KernelCubic.h"
#include "engine/dsp/KernelVectors.h"
#include "engine/oscillators/PhaseWarpLanes.h"
#include "engine/oscillators/WavetableRun.h"

namespace OMBRIX::Oscillators::Kernels
{
namespace
{
constexpr float kRunMaxPhaseIncrement = 0.499f;

// A register's lanes whose second frames do not all lie the same distance after their first.
constexpr int32_t kNoFrameDistance = -2147483647 - 1;

// Beyond this frequency (Hz) the headroom's rounding could overflow, and the
// run's ends no longer bound its samples.
constexpr float kRunMonotonicFrequencyLimit = 1.0e30f;

// The same spline as a sum of the four points by weights of t, in the order of
// cubicInterpolateByWeights: the DNA Flux reads, two tables at one phase, take
// this form, so one set of weights serves all their reads.
template <class V>
struct CubicWeights
{
    V w0, w1, w2, w3;
};

template <class V>
OMBRIX_KERNEL_INLINE CubicWeights<V> cubicWeightsOf (V t) noexcept
{
    const auto half = V::set (0.5f), three = V::set (3.0f);
    const auto t2 = t * t;
    const auto t3 = t2 * t;
    return { half * (((t2 + t2) - t) - t3), half * ((V::set (2.0f) - V::set (5.0f) * t2) + three * t3),
             half * ((t + V::set (4.0f) * t2) - three * t3), half * (t3 - t2) };
}

template <class V>
OMBRIX_KERNEL_INLINE V cubicByWeights (const CubicWeights<V>& w, V ym1, V y0, V y1, V y2) noexcept
{
    return (w.w0 * ym1 + w.w1 * y0) + (w.w2 * y1 + w.w3 * y2);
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

//==============================================================================
// Lane-wise sums of integers, and the transposition of a square of lanes.
OMBRIX_KERNEL_INLINE __m128i addIntLanes (__m128i a, __m128i b) noexcept { return _mm_add_epi32 (a, b); }

OMBRIX_KERNEL_INLINE void transposeSquare (F4* rows) noexcept
{
    _MM_TRANSPOSE4_PS (rows[0].v, rows[1].v, rows[2].v, rows[3].v);
}

// (float) ((double) a × b) per lane: the product in double precision.
OMBRIX_KERNEL_INLINE F4 productInDouble (F4 a, double b) noexcept
{
    const auto d = _mm_set1_pd (b);
    const auto low = _mm_cvtpd_ps (_mm_mul_pd (_mm_cvtps_pd (a.v), d));
    const auto high = _mm_cvtpd_ps (_mm_mul_pd (_mm_cvtps_pd (_mm_movehl_ps (a.v, a.v)), d));
    return { _mm_movelh_ps (low, high) };
}

// Whether b - a is n in every lane.
OMBRIX_KERNEL_INLINE bool allApart (__m128i a, __m128i b, int n) noexcept
{
    return _mm_movemask_epi8 (_mm_cmpeq_epi32 (_mm_sub_epi32 (b, a), _mm_set1_epi32 (n))) == 0xffff;
}

// The four samples from base[at[lane] + shift] on of each lane, as four registers of lanes.
OMBRIX_KERNEL_INLINE void loadFours (const float* base, const int32_t* starts, int32_t shift, F4* points) noexcept
{
#pragma GCC unroll 8
    for (int lane = 0; lane < 4; ++lane)
        points[lane].v = _mm_loadu_ps (base + (starts[lane] + shift));

    transposeSquare (points);
}

// Lanes l and l + 1's two samples from base[starts[lane] + shift] on, in one register.
OMBRIX_KERNEL_INLINE __m128 loadTwoPairs (const float* base, const int32_t* starts, int l, int32_t shift) noexcept
{
    const auto low = _mm_load_sd (reinterpret_cast<const double*> (base + (starts[l] + shift)));
    return _mm_castpd_ps (_mm_loadh_pd (low, reinterpret_cast<const double*> (base + (starts[l + 1] + shift))));
}

// The two samples from base[at[lane] + shift] on of each lane, as two registers of lanes.
OMBRIX_KERNEL_INLINE void loadPairs (const float* base, const int32_t* starts, int32_t shift, F4* points) noexcept
{
    const auto a = loadTwoPairs (base, starts, 0, shift), b = loadTwoPairs (base, starts, 2, shift);
    points[0].v = _mm_shuffle_ps (a, b, _MM_SHUFFLE (2, 0, 2, 0));
    points[1].v = _mm_shuffle_ps (a, b, _MM_SHUFFLE (3, 1, 3, 1));
}

#if defined(__AVX2__)
OMBRIX_KERNEL_INLINE __m256i addIntLanes (__m256i a, __m256i b) noexcept
{
    return _mm256_add_epi32 (a, b);
}

OMBRIX_KERNEL_INLINE void transposeSquare (F8* rows) noexcept
{
    __m256 t[8], u[8];

#pragma GCC unroll 8
    for (int i = 0; i < 4; ++i)
    {
        t[2 * i] = _mm256_unpacklo_ps (rows[2 * i].v, rows[2 * i + 1].v);
        t[2 * i + 1] = _mm256_unpackhi_ps (rows[2 * i].v, rows[2 * i + 1].v);
    }

#pragma GCC unroll 8
    for (int i = 0; i < 2; ++i)
    {
        u[4 * i] = _mm256_shuffle_ps (t[4 * i], t[4 * i + 2], _MM_SHUFFLE (1, 0, 1, 0));
        u[4 * i + 1] = _mm256_shuffle_ps (t[4 * i], t[4 * i + 2], _MM_SHUFFLE (3, 2, 3, 2));
        u[4 * i + 2] = _mm256_shuffle_ps (t[4 * i + 1], t[4 * i + 3], _MM_SHUFFLE (1, 0, 1, 0));
        u[4 * i + 3] = _mm256_shuffle_ps (t[4 * i + 1], t[4 * i + 3], _MM_SHUFFLE (3, 2, 3, 2));
    }

#pragma GCC unroll 8
    for (int i = 0; i < 4; ++i)
    {
        rows[i].v = _mm256_permute2f128_ps (u[i], u[i + 4], 0x20);
        rows[i + 4].v = _mm256_permute2f128_ps (u[i], u[i + 4], 0x31);
    }
}

OMBRIX_KERNEL_INLINE F8 productInDouble (F8 a, double b) noexcept
{
    const auto d = _mm256_set1_pd (b);
    const auto low = _mm256_cvtpd_ps (_mm256_mul_pd (_mm256_cvtps_pd (_mm256_castps256_ps128 (a.v)), d));
    const auto high = _mm256_cvtpd_ps (_mm256_mul_pd (_mm256_cvtps_pd (_mm256_extractf128_ps (a.v, 1)), d));
    return { _mm256_insertf128_ps (_mm256_castps128_ps256 (low), high, 1) };
}

OMBRIX_KERNEL_INLINE bool allApart (__m256i a, __m256i b, int n) noexcept
{
    return _mm256_movemask_epi8 (_mm256_cmpeq_epi32 (_mm256_sub_epi32 (b, a), _mm256_set1_epi32 (n))) == -1;
}

OMBRIX_KERNEL_INLINE void loadFours (const float* base, const int32_t* starts, int32_t shift, F8* points) noexcept
{
    __m256 rows[4];

// Lanes i and i + 4 share a register, so that one transposition within each half gives lanes 0..7 in order.
#pragma GCC unroll 8
    for (int lane = 0; lane < 4; ++lane)
        rows[lane] = _mm256_insertf128_ps (_mm256_castps128_ps256 (_mm_loadu_ps (base + (starts[lane] + shift))),
                                           _mm_loadu_ps (base + (starts[lane + 4] + shift)), 1);

    const auto t0 = _mm256_unpacklo_ps (rows[0], rows[1]);
    const auto t1 = _mm256_unpackhi_ps (rows[0], rows[1]);
    const auto t2 = _mm256_unpacklo_ps (rows[2], rows[3]);
    const auto t3 = _mm256_unpackhi_ps (rows[2], rows[3]);
    points[0].v = _mm256_shuffle_ps (t0, t2, _MM_SHUFFLE (1, 0, 1, 0));
    points[1].v = _mm256_shuffle_ps (t0, t2, _MM_SHUFFLE (3, 2, 3, 2));
    points[2].v = _mm256_shuffle_ps (t1, t3, _MM_SHUFFLE (1, 0, 1, 0));
    points[3].v = _mm256_shuffle_ps (t1, t3, _MM_SHUFFLE (3, 2, 3, 2));
}

OMBRIX_KERNEL_INLINE void loadPairs (const float* base, const int32_t* starts, int32_t shift, F8* points) noexcept
{
    const auto a = _mm256_insertf128_ps (_mm256_castps128_ps256 (loadTwoPairs (base, starts, 0, shift)), loadTwoPairs (base, starts, 4, shift), 1);
    const auto b = _mm256_insertf128_ps (_mm256_castps128_ps256 (loadTwoPairs (base, starts, 2, shift)), loadTwoPairs (base, starts, 6, shift), 1);
    points[0].v = _mm256_shuffle_ps (a, b, _MM_SHUFFLE (2, 0, 2, 0));
    points[1].v = _mm256_shuffle_ps (a, b, _MM_SHUFFLE (3, 1, 3, 1));
}
#endif

// Each lane's points from base[starts[lane] + shift] on: four for the cubic, two for the line.
template <bool Cubic, class V>
OMBRIX_KERNEL_INLINE void loadPoints (const float* base, const int32_t* starts, int32_t shift, V* points) noexcept
{
    if constexpr (Cubic)
        loadFours (base, starts, shift, points);
    else
        loadPairs (base, starts, shift, points);
}

// Both frames' points from `at` on: through the first frame's starts and
// a shift where every lane's second frame lies frameDistance after its first
// (as the frames of one level do), else through starts of their own.
template <bool Cubic, class V, class IntNative>
OMBRIX_KERNEL_INLINE void loadFrames (const float* base, IntNative first, IntNative second, IntNative at, int32_t frameDistance, V* a,
                                      V* b) noexcept
{
    alignas (32) int32_t starts[V::width];
    V::storeInts (starts, addIntLanes (first, at));
    loadPoints<Cubic> (base, starts, 0, a);

    if (frameDistance != kNoFrameDistance)
    {
        loadPoints<Cubic> (base, starts, frameDistance, b);
        return;
    }

    V::storeInts (starts, addIntLanes (second, at));
    loadPoints<Cubic> (base, starts, 0, b);
}

// Each lane's points blended between its two frames at the morph, in a.
template <int N, class V>
OMBRIX_KERNEL_INLINE void blendPoints (V* a, const V* b, V morphFraction) noexcept
{
#pragma GCC unroll 4
    for (int i = 0; i < N; ++i)
        a[i] = a[i] + (b[i] - a[i]) * morphFraction;
}

//==============================================================================
// How the lanes of one register read one level: how far after each lane's first frame its second lies,
// in the table and in its guarded copy (kNoFrameDistance where the lanes differ), and whether every
// lane's frames have a guarded copy.
struct RegisterRead
{
    int32_t frameDistance;
    int32_t guardedDistance;
    bool guarded;
    bool blended; // guarded, and the copy holds the frames' blend at the morph: one read, no blend
};

// Where the lanes of a register read frames of their lengths at a phase: the
// sample before the point and the point's fraction past it, with the cubic's
// weights at that fraction where the reads take the weighted form.
template <class V>
struct ReadPosition
{
    typename V::IntNative whole;
    V fraction;
    CubicWeights<V> weights;
};

template <class V, bool ByWeights>
OMBRIX_KERNEL_INLINE ReadPosition<V> positionOf (const float* lengths, V phase) noexcept
{
    const auto y = V::load (lengths) * phase;
    ReadPosition<V> position {};
    position.whole = y.truncate();
    position.fraction = y - V::fromInts (position.whole);

    if constexpr (ByWeights)
        position.weights = cubicWeightsOf (position.fraction);

    return position;
}

// The read over each lane's points p (ym1, y0, y1, y2 for the cubic; y0, y1 for the line) at its position.
template <bool Cubic, bool ByWeights, class V>
OMBRIX_KERNEL_INLINE V readOver (const ReadPosition<V>& position, const V* p) noexcept
{
    if constexpr (! Cubic)
        return finiteOrZero (p[0] + (p[1] - p[0]) * position.fraction);
    else if constexpr (ByWeights)
        return finiteOrZero (cubicByWeights (position.weights, p[0], p[1], p[2], p[3]));
    else
        return finiteOrZero (cubic (position.fraction, p[0], p[1], p[2], p[3]));
}

// One read of one level (or of the plain frames) for the lanes of a
// register: each point the read takes is the blend of the lane's two frames
// at the morph, then the spline (or the line) runs over those points. The
// frames are the guarded copies where every lane has one (where the plan
// keeps the level's blended frame ready, a single copy that already holds
// the blend), else the plan's offsets from its base where they fit, else the
// lanes' own pointers.
template <class V, bool Cubic, bool ByWeights>
OMBRIX_KERNEL_INLINE V readLevel (const float* base, const int32_t* firstOffsets, const int32_t* secondOffsets, const RegisterRead& reads,
                                  const float* guardedBase, const int32_t* guardedFirst, const int32_t* guardedSecond,
                                  const float* const* firstFrames, const float* const* secondFrames, const int32_t* masks,
                                  ReadPosition<V> position, V morphFraction, bool offsetsFit) noexcept
{
    constexpr int w = V::width;
    constexpr int n = Cubic ? 4 : 2;
    const auto whole = position.whole;

    // The read phase lies in 0..1, so whole lies in 0..length, and the guarded frame's samples from
    // whole on are the points the wrapped read takes: they always lie side by side.
    if (reads.guarded)
    {
        const auto first = V::loadInts (guardedFirst);
        const auto at = Cubic ? whole : V::addInts (whole, 1);
        V a[n], b[n];

        if (reads.blended)
        {
            alignas (32) int32_t starts[w];
            V::storeInts (starts, addIntLanes (first, at));
            loadPoints<Cubic> (guardedBase, starts, 0, a);
            return readOver<Cubic, ByWeights> (position, a);
        }

        loadFrames<Cubic> (guardedBase, first, V::loadInts (guardedSecond), at, reads.guardedDistance, a, b);
        blendPoints<n> (a, b, morphFraction);
        return readOver<Cubic, ByWeights> (position, a);
    }

    const auto frameDistance = reads.frameDistance;
    const auto mask = V::loadInts (masks);
    const auto at1 = V::andInts (whole, mask);
    const auto at2 = V::andInts (V::addInts (whole, 1), mask);

    if (offsetsFit)
    {
        const auto first = V::loadInts (firstOffsets);
        const auto second = V::loadInts (secondOffsets);
        const auto read = [base] (auto frame, auto at)
        { return V::gatherAt (base, addIntLanes (frame, at)); };
        V a[n], b[n];

        if constexpr (Cubic)
        {
            const auto at0 = V::andInts (V::addInts (whole, -1), mask);
            const auto at3 = V::andInts (V::addInts (whole, 2), mask);

            // Away from the ends of the frames each lane's four samples lie side by side.
            if (allApart (at0, at3, 3))
            {
                loadFrames<Cubic> (base, first, second, at0, frameDistance, a, b);
                blendPoints<n> (a, b, morphFraction);
                return readOver<Cubic, ByWeights> (position, a);
            }

            const typename V::IntNative ats[4] { at0, at1, at2, at3 };

            for (int i = 0; i < 4; ++i)
            {
                a[i] = read (first, ats[i]);
                b[i] = read (second, ats[i]);
            }
        }
        else
        {
            // Away from the frames' last sample each lane's two samples lie side by side.
            if (allApart (at1, at2, 1))
            {
                loadFrames<Cubic> (base, first, second, at1, frameDistance, a, b);
                blendPoints<n> (a, b, morphFraction);
                return readOver<Cubic, ByWeights> (position, a);
            }

            a[0] = read (first, at1);
            b[0] = read (second, at1);
            a[1] = read (first, at2);
            b[1] = read (second, at2);
        }

        blendPoints<n> (a, b, morphFraction);
        return readOver<Cubic, ByWeights> (position, a);
    }

    alignas (32) int32_t at[4][w];
    V::storeInts (at[1], at1);
    V::storeInts (at[2], at2);
    V a[n], b[n];

    if constexpr (Cubic)
    {
        V::storeInts (at[0], V::andInts (V::addInts (whole, -1), mask));
        V::storeInts (at[3], V::andInts (V::addInts (whole, 2), mask));

        for (int i = 0; i < 4; ++i)
        {
            a[i] = V::gather (firstFrames, at[i]);
            b[i] = V::gather (secondFrames, at[i]);
        }
    }
    else
    {
        for (int i = 0; i < 2; ++i)
        {
            a[i] = V::gather (firstFrames, at[i + 1]);
            b[i] = V::gather (secondFrames, at[i + 1]);
        }
    }

    blendPoints<n> (a, b, morphFraction);
    return readOver<Cubic, ByWeights> (position, a);
}

// The band-limited read of one table for the lanes of the register at lane o, with each lane's crossfade;
// primary is where the lanes read their primary frames at the phase, and secondary, where not null, where
// they read their secondary frames.
template <class V, bool Cubic, bool Crossfades, bool ByWeights>
OMBRIX_KERNEL_INLINE V readTable (const WavetableRunPlan& plan, int o, V phase, ReadPosition<V> primary, const ReadPosition<V>* secondary,
                                  const float* fades, const RegisterRead* reads) noexcept
{
    if (plan.silent)
        return V::zero();

    const auto morph = V::set (plan.morphFraction);
    auto y = readLevel<V, Cubic, ByWeights> (plan.base, plan.primaryOffset[0] + o, plan.primaryOffset[1] + o, reads[0], plan.guardedBase,
                                             plan.guardedPrimaryOffset[0] + o, plan.guardedPrimaryOffset[1] + o, plan.primary[0] + o,
                                             plan.primary[1] + o, plan.primaryMask + o, primary, morph, plan.offsetsFit);

    if (Crossfades && plan.anyCrossfade)
    {
        const auto crossfade = V::load (plan.crossfades + o);

        if (V::bits (crossfade) != 0)
        {
            const auto other = readLevel<V, Cubic, ByWeights> (plan.base, plan.secondaryOffset[0] + o, plan.secondaryOffset[1] + o, reads[1],
                                                               plan.guardedBase, plan.guardedSecondaryOffset[0] + o, plan.guardedSecondaryOffset[1] + o,
                                                               plan.secondary[0] + o, plan.secondary[1] + o, plan.secondaryMask + o,
                                                               secondary != nullptr ? *secondary : positionOf<V, ByWeights> (plan.secondaryLength + o, phase), morph,
                                                               plan.offsetsFit);
            y = V::select (crossfade, finiteOrZero (y + (other - y) * V::load (fades + o)), y);
        }
    }

    return y;
}

// How far after its first frame every lane of the register at lane o reads its second, if all the same.
template <class V>
int32_t frameDistanceOf (const int32_t (*offsets)[kWavetableRunLanes], int o) noexcept
{
    const auto distance = offsets[1][o] - offsets[0][o];

    for (int lane = 1; lane < V::width; ++lane)
        if (offsets[1][o + lane] - offsets[0][o + lane] != distance)
            return kNoFrameDistance;

    return distance;
}

//==============================================================================
// The lanes' frequency on a sample that has taken `steps` steps of the drift's ramp.
template <class V>
OMBRIX_KERNEL_INLINE V laneFrequency (const WavetableRunArgs& args, int o, V steps) noexcept
{
    const auto detuned = V::load (args.detuned + o);
    return detuned + detuned * (V::load (args.startOffsets + o) + V::load (args.offsetSteps + o) * steps);
}

// The lanes' harmonic headroom at a frequency whose phase step is step (frequency / rate), the phase
// input having moved by delta.
template <class V>
OMBRIX_KERNEL_INLINE V laneHeadroom (const WavetableRunArgs& args, V frequency, V step, V delta) noexcept
{
    const auto rate = V::set (args.rate);
    auto speed = V::abs (delta + step) * rate;
    speed = speed & V::finite (speed);
    const auto played = V::abs (frequency) & V::finite (frequency);
    const auto one = V::set (1.0f);
    auto read = V::max (speed, played) * V::set (args.bandwidth);
    read = V::select (V::nonFinite (read) | V::lessThan (read, one), one, V::min (read, V::set (args.maxReadFrequency)));
    return V::max (V::set (args.halfRate) / V::abs (read), one);
}

template <class V>
OMBRIX_KERNEL_INLINE V laneHeadroom (const WavetableRunArgs& args, V frequency, V delta) noexcept
{
    return laneHeadroom (args, frequency, frequency / V::set (args.rate), delta);
}

template <class V>
OMBRIX_KERNEL_INLINE V insidePlan (const WavetableRunPlan& plan, int o, V h) noexcept
{
    return V::greaterOrEqual (h, V::load (plan.lowHeadroom + o)) & V::lessOrEqual (h, V::load (plan.highHeadroom + o));
}

template <class V>
OMBRIX_KERNEL_INLINE V fadeOf (const WavetableRunPlan& plan, int o, V h) noexcept
{
    return V::min (V::max ((h - V::load (plan.fadeStart + o)) / V::load (plan.fadeSpan + o), V::zero()), V::set (1.0f));
}

template <class V>
OMBRIX_KERNEL_INLINE V stepsOf (const WavetableRunArgs& args, int s) noexcept
{
    return V::set ((float) (args.firstStep + (args.stepsAdvance ? s : 0)));
}

// Whether every voice's headroom on sample s lies inside its plans; the headroom values are stored.
template <class V>
bool insideOnSample (const WavetableRunArgs& args, int s, float* headroom) noexcept
{
    constexpr int w = V::width;
    const auto groups = (args.lanes + w - 1) / w;
    const auto steps = stepsOf<V> (args, s);
    auto outside = 0;

    for (int g = 0; g < groups; ++g)
    {
        const auto o = g * w;
        const auto delta = s == 0 && args.firstDelta != nullptr ? V::load (args.firstDelta + o) : V::zero();
        const auto h = laneHeadroom (args, laneFrequency (args, o, steps), delta);
        h.store (headroom + o);
        auto inside = insidePlan (*args.plan, o, h);

        if (args.fluxPlan != nullptr)
            inside = inside & insidePlan (*args.fluxPlan, o, h);

        outside |= (V::bits (inside) ^ V::allBits) << o;
    }

    return (outside & ((1 << args.lanes) - 1)) == 0;
}

// Whether the drift's ramp keeps every voice inside its plans from sample a to sample b: both ends are
// inside, and each lane's frequency keeps one sign and a size whose headroom is monotonic between them.
template <class V>
bool rampStaysInside (const WavetableRunArgs& args, int a, int b) noexcept
{
    constexpr int w = V::width;
    const auto groups = (args.lanes + w - 1) / w;
    const auto limit = V::set (kRunMonotonicFrequencyLimit), zero = V::zero();
    auto outside = 0;

    for (int g = 0; g < groups; ++g)
    {
        const auto o = g * w;
        const auto first = laneFrequency (args, o, stepsOf<V> (args, a));
        const auto last = laneFrequency (args, o, stepsOf<V> (args, b));
        const auto positive = V::greaterThan (first, zero) & V::greaterThan (last, zero);
        const auto negative = V::lessThan (first, zero) & V::lessThan (last, zero);
        auto inside = (positive | negative) & V::lessThan (V::abs (first), limit) & V::lessThan (V::abs (last), limit);

        const V ends[2] { first, last };

        for (const auto& frequency : ends)
        {
            const auto h = laneHeadroom (args, frequency, zero);
            inside = inside & insidePlan (*args.plan, o, h);

            if (args.fluxPlan != nullptr)
                inside = inside & insidePlan (*args.fluxPlan, o, h);
        }

        outside |= (V::bits (inside) ^ V::allBits) << o;
    }

    return (outside & ((1 << args.lanes) - 1)) == 0;
}

// How many samples of the run every voice's plans hold for; where that is
// fewer than the run, headroom holds the lanes' values on the first sample
// outside.
template <class V>
int samplesInsidePlans (const WavetableRunArgs& args, float* headroom) noexcept
{
    const auto numSamples = args.numSamples;

    // Without a phase-input change the first sample is one more step of the ramp.
    if (args.firstDelta == nullptr && args.stepsAdvance && numSamples > 1 && rampStaysInside<V> (args, 0, numSamples - 1))
        return numSamples;

    if (! insideOnSample<V> (args, 0, headroom))
        return 0;

    if (numSamples == 1)
        return 1;

    // Without the drift the frequencies hold; the second sample differs
    // from the first only by the phase input's change.
    if (! args.stepsAdvance)
        return args.firstDelta == nullptr || insideOnSample<V> (args, 1, headroom) ? numSamples : 1;

    if (rampStaysInside<V> (args, 1, numSamples - 1))
        return numSamples;

    for (int s = 1; s < numSamples; ++s)
        if (! insideOnSample<V> (args, s, headroom))
            return s;

    return numSamples;
}

//==============================================================================
// The voices' sum of up to one register's width of samples, whose lane values
// are rows of `values` (kWavetableRunLanes apart): lane after lane, as the
// scalar render sums them, with the samples side by side.
template <class V>
OMBRIX_KERNEL_INLINE void sumLanes (const float* values, int count, const WavetableRunArgs& args, float* outLeft, float* outRight) noexcept
{
    constexpr int w = V::width;
    const auto lanes = args.lanes;
    auto left = V::zero(), right = V::zero();

    for (int o = 0; o < lanes; o += w)
    {
        V rows[w];

#pragma GCC unroll 8
        for (int r = 0; r < w; ++r)
            rows[r] = V::load (values + r * kWavetableRunLanes + o);

        transposeSquare (rows);

        if (o + w <= lanes)
        {
#pragma GCC unroll 8
            for (int i = 0; i < w; ++i)
            {
                left = left + rows[i] * V::set (args.gainsLeft[o + i]);
                right = right + rows[i] * V::set (args.gainsRight[o + i]);
            }
        }
        else
        {
            for (int i = 0; o + i < lanes; ++i)
            {
                left = left + rows[i] * V::set (args.gainsLeft[o + i]);
                right = right + rows[i] * V::set (args.gainsRight[o + i]);
            }
        }
    }

    const auto finite = V::finite (left) & V::finite (right);
    left = left & finite;
    right = right & finite;

    if (count == w)
    {
        left.store (outLeft);
        right.store (outRight);
        return;
    }

    alignas (32) float l[w], r[w];
    left.store (l);
    right.store (r);

    for (int i = 0; i < count; ++i)
    {
        outLeft[i] = l[i];
        outRight[i] = r[i];
    }
}

//==============================================================================
// What the lanes' phase steps and the registers' reads are worked out from, loaded once per run.
template <class V>
struct RunInputs
{
    const WavetableRunPlan* plan;
    const WavetableRunPlan* fluxPlan; // null without DNA Flux
    const float* firstDelta;
    // The phase step is the frequency over the rate, worked out in double
    // precision and rounded to float. The rate is a float, and a quotient of
    // two floats lies at least 2^-49 of its size away from any point where
    // float rounding changes (a float's 24 bits times the rate's 24 bits
    // cannot make a halfway point's 25), while the product by the rate's
    // reciprocal in double is within 2^-52 of the quotient: so both round to
    // the same float, and the kernel multiplies.
    double reciprocalRate;
    V zero, maxStep, minStep;
};

// How each register of a run reads, worked out once per run.
template <class V>
struct RunRegisters
{
    static constexpr int registers = kWavetableRunLanes / V::width;

    // Per register, for the table and the DNA Flux table, how the primary and the secondary reads take their frames.
    RegisterRead reads[2][registers][2];

    // The registers whose lanes read frames of the same lengths in the table and the DNA Flux table.
    struct SameLengths
    {
        bool primary, secondary;
    };

    SameLengths sameFluxLengths[registers] {};

    // The registers with a lane that crossfades, in the table and in the DNA Flux table.
    bool fadesPlan[registers] {}, fadesFlux[registers] {};
};

// The rows of a chunk of a run: per lane the phase steps and fades in force, and per sample where each
// lane reads, with its fades, and the value read there.
template <class V>
struct RunChunk
{
    alignas (32) float increments[kWavetableRunLanes] {}, fades[kWavetableRunLanes] {}, fluxFades[kWavetableRunLanes] {};
    // A chunk writes the rows of its samples before it reads them; only the
    // sum reads whole registers of rows, so values starts out silent.
    alignas (32) float readPhases[V::width][kWavetableRunLanes], sampleFades[V::width][kWavetableRunLanes];
    alignas (32) float sampleFluxFades[V::width][kWavetableRunLanes], values[V::width][kWavetableRunLanes] {};
};

template <class V, bool Crossfades, bool Flux>
OMBRIX_KERNEL_INLINE void readRegistersOf (const RunInputs<V>& in, int groups, RunRegisters<V>& registers) noexcept
{
    constexpr int w = V::width;
    constexpr uint32_t registerLanes = (1u << w) - 1;
    const auto* plan = in.plan;
    const WavetableRunPlan* fluxPlan = Flux ? in.fluxPlan : nullptr;

    for (int g = 0; g < groups; ++g)
    {
        const auto o = g * w;

        for (int t = 0; t < 2; ++t)
        {
            const auto* p = t == 0 ? plan : fluxPlan;

            if (p == nullptr)
            {
                registers.reads[t][g][0] = registers.reads[t][g][1] = { kNoFrameDistance, kNoFrameDistance, false, false };
                continue;
            }

            const auto guardedPrimary = ((p->guardedPrimaryLanes >> o) & registerLanes) == registerLanes;
            const auto guardedSecondary = ((p->guardedSecondaryLanes >> o) & registerLanes) == registerLanes;
            registers.reads[t][g][0] = { frameDistanceOf<V> (p->primaryOffset, o), frameDistanceOf<V> (p->guardedPrimaryOffset, o),
                                         guardedPrimary, guardedPrimary && p->blended };
            registers.reads[t][g][1] = { frameDistanceOf<V> (p->secondaryOffset, o), frameDistanceOf<V> (p->guardedSecondaryOffset, o),
                                         guardedSecondary, guardedSecondary && p->blended };
        }
    }

    for (int g = 0; g < groups && fluxPlan != nullptr; ++g)
    {
        auto& same = registers.sameFluxLengths[g];
        same = { true, true };

        for (int lane = g * w; lane < (g + 1) * w; ++lane)
        {
            same.primary = same.primary && plan->primaryLength[lane] == fluxPlan->primaryLength[lane];
            same.secondary = same.secondary && plan->secondaryLength[lane] == fluxPlan->secondaryLength[lane];
        }
    }

    for (int g = 0; g < groups && Crossfades; ++g)
    {
        registers.fadesPlan[g] = plan->anyCrossfade && V::bits (V::load (plan->crossfades + g * w)) != 0;

        if constexpr (Flux)
            registers.fadesFlux[g] = fluxPlan->anyCrossfade && V::bits (V::load (fluxPlan->crossfades + g * w)) != 0;
    }
}

// The lanes' phase steps on sample s, and their fades where a register crossfades.
template <class V, bool Crossfades, bool Flux>
OMBRIX_KERNEL_INLINE void laneStepsAndFades (const WavetableRunArgs& args, const RunInputs<V>& in, const RunRegisters<V>& registers, int groups, int s,
                                             RunChunk<V>& chunk) noexcept
{
    constexpr int w = V::width;
    const auto steps = stepsOf<V> (args, s);
    const auto reciprocalRate = in.reciprocalRate;
    const auto* firstDelta = in.firstDelta;
    const auto* plan = in.plan;
    const WavetableRunPlan* fluxPlan = Flux ? in.fluxPlan : nullptr;
    const auto zero = in.zero, minStep = in.minStep, maxStep = in.maxStep;

    for (int g = 0; g < groups; ++g)
    {
        const auto o = g * w;
        const auto frequency = laneFrequency (args, o, steps);
        // The phase step, the scalar step's quotient in double precision (infinite or NaN
        // where the frequency is, as the quotient is).
        const auto step = productInDouble (frequency, reciprocalRate);

        // Only a register with a crossfading lane reads its fades.
        if (Crossfades && (registers.fadesPlan[g] || registers.fadesFlux[g]))
        {
            const auto delta = s == 0 && firstDelta != nullptr ? V::load (firstDelta + o) : zero;
            const auto h = laneHeadroom (args, frequency, step, delta);

            if (registers.fadesPlan[g])
                fadeOf (*plan, o, h).store (chunk.fades + o);

            if constexpr (Flux)
                if (registers.fadesFlux[g])
                    fadeOf (*fluxPlan, o, h).store (chunk.fluxFades + o);
        }

        auto increment = step & V::finite (frequency);
        increment = increment & V::finite (increment);
        V::min (V::max (increment, minStep), maxStep).store (chunk.increments + o);
    }
}

// The chunk's two loops stay in this body: as helpers of their own, even inlined, they cost a run of
// 16-sample blocks of linear reads about 3%.
template <class V, bool Cubic, bool Crossfades, bool Flux>
int renderRunOf (WavetableRunArgs& args) noexcept
{
    constexpr int w = V::width;
    const auto groups = (args.lanes + w - 1) / w;
    const RunInputs<V> in { args.plan,
                            Flux ? args.fluxPlan : nullptr,
                            args.firstDelta,
                            1.0 / args.rateInDouble,
                            V::zero(),
                            V::set (kRunMaxPhaseIncrement),
                            V::set (-kRunMaxPhaseIncrement) };
    const auto stepsAdvance = args.stepsAdvance;
    const auto* firstDelta = args.firstDelta;
    const auto warp = args.warp;
    const auto fluxWeight = V::set (args.fluxWeight);
    auto* phases = args.phases;
    const auto one = V::set (1.0f);
    const auto shift = V::set (args.phaseShift);
    const auto* plan = args.plan;
    const auto* fluxPlan = Flux ? args.fluxPlan : nullptr;

    alignas (32) float headroom[kWavetableRunLanes] {};
    const auto held = samplesInsidePlans<V> (args, headroom);

    RunRegisters<V> registers;
    readRegistersOf<V, Crossfades, Flux> (in, groups, registers);

    // The run goes in chunks of a register's width of samples: first the
    // chunk's phases, one sample after another, and where each sample reads;
    // then the reads, which no longer wait for each other; then the sum.
    RunChunk<V> chunk;

    for (int first = 0; first < held; first += w)
    {
        const auto count = held - first < w ? held - first : w;
        uint32_t wrappedLanes = 0;

        for (int k = 0; k < count; ++k)
        {
            const auto s = first + k;

            // What follows from the lanes' frequencies changes only with the
            // drift; without it, from the second sample on (the first may
            // carry a phase-input change) it is the same every sample.
            const auto frequenciesMove = s == 0 || stepsAdvance || (s == 1 && firstDelta != nullptr);

            if (frequenciesMove)
                laneStepsAndFades<V, Crossfades, Flux> (args, in, registers, groups, s, chunk);

            wrappedLanes = 0;

            for (int g = 0; g < groups; ++g)
            {
                const auto o = g * w;
                const auto phase = V::load (phases + o);
                wrapOnce (shift + phase).store (chunk.readPhases[k] + o);

                if (Crossfades)
                {
                    V::load (chunk.fades + o).store (chunk.sampleFades[k] + o);

                    if (fluxPlan != nullptr)
                        V::load (chunk.fluxFades + o).store (chunk.sampleFluxFades[k] + o);
                }

                const auto advanced = phase + V::load (chunk.increments + o);
                wrappedLanes |= (uint32_t) V::bits (V::greaterOrEqual (advanced, one)) << o;
                wrapOnce (advanced).store (phases + o);
            }
        }

        args.wrappedLanes = wrappedLanes;
        warpRows<V> (chunk.readPhases, count, groups, warp);

        for (int k = 0; k < count; ++k)
        {
            for (int g = 0; g < groups; ++g)
            {
                const auto o = g * w;
                const auto readPhase = V::load (chunk.readPhases[k] + o);

                if constexpr (! Flux)
                {
                    const auto primary = positionOf<V, false> (plan->primaryLength + o, readPhase);
                    readTable<V, Cubic, Crossfades, false> (*plan, o, readPhase, primary, nullptr, chunk.sampleFades[k], registers.reads[0][g])
                        .store (chunk.values[k] + o);
                }
                else
                {
                    // Where both tables' frames have the same lengths, both reads take the same positions; both
                    // take the cubic's weighted form, whose weights they then share.
                    const auto& same = registers.sameFluxLengths[g];
                    const auto primary = positionOf<V, Cubic> (plan->primaryLength + o, readPhase);
                    const auto fluxPrimary = same.primary ? primary : positionOf<V, Cubic> (fluxPlan->primaryLength + o, readPhase);
                    const auto sharedSecondary = Crossfades && same.secondary ? positionOf<V, Cubic> (plan->secondaryLength + o, readPhase) : primary;
                    const auto* secondary = Crossfades && same.secondary ? &sharedSecondary : nullptr;
                    const auto y = readTable<V, Cubic, Crossfades, Cubic> (*plan, o, readPhase, primary, secondary, chunk.sampleFades[k],
                                                                           registers.reads[0][g]);
                    const auto flux = readTable<V, Cubic, Crossfades, Cubic> (*fluxPlan, o, readPhase, fluxPrimary, secondary,
                                                                              chunk.sampleFluxFades[k], registers.reads[1][g]);
                    (y + (flux - y) * fluxWeight).store (chunk.values[k] + o);
                }
            }
        }

        sumLanes<V> (chunk.values[0], count, args, args.outLeft + first, args.outRight + first);
    }

    if (held < args.numSamples)
        for (int lane = 0; lane < kWavetableRunLanes; ++lane)
            args.headroom[lane] = headroom[lane];

    return held;
}

template <class V, bool Cubic, bool Crossfades>
int renderRunWithFluxOrNot (WavetableRunArgs& args) noexcept
{
    return args.fluxPlan != nullptr ? renderRunOf<V, Cubic, Crossfades, true> (args) : renderRunOf<V, Cubic, Crossfades, false> (args);
}

template <class V>
int renderRun (WavetableRunArgs& args) noexcept
{
    const auto crossfades = args.plan->anyCrossfade || (args.fluxPlan != nullptr && args.fluxPlan->anyCrossfade);

    if (args.quality == 1)
        return crossfades ? renderRunWithFluxOrNot<V, true, true> (args) : renderRunWithFluxOrNot<V, true, false> (args);

    return crossfades ? renderRunWithFluxOrNot<V, false, true> (args) : renderRunWithFluxOrNot<V, false, false> (args);
}
} // namespace
} // namespace OMBRIX::Oscillators::Kernels
