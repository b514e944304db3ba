// The grain's side-by-side render over the kernels' vector types: four
// samples to an SSE register in the baseline and eight to an AVX register in
// the AVX2 form (GrainRun.h). Each lane does for its sample what the
// sample-by-sample render does, operation for operation, so every width
// gives the same samples. What differs between the widths is only how the
// lanes' frames, taps and window points reach the registers.
#pragma once

#include "engine/oscillators/GrainRun.h"
#include "engine/dsp/KernelCubic.h"
#include "engine/dsp/KernelVectors.h"

namespace OMBRIX::Oscillators::Kernels
{
namespace
{
constexpr int32_t kGrainLaneIndex[8] = { 0, 1, 2, 3, 4, 5, 6, 7 };

// The positions of the register's samples step one after another from p0, as the per-sample render's
// do; their frames and fractions then come two at a time (truncation, as the cast, for positions that
// are not negative). Returns the position after the register's last sample.
OMBRIX_KERNEL_INLINE double stepLanes (double p0, double increment, int32_t* frame, F4& fraction) noexcept
{
    const auto p1 = p0 + increment;
    const auto p2 = p1 + increment;
    const auto p3 = p2 + increment;
    const auto low = _mm_set_pd (p1, p0), high = _mm_set_pd (p3, p2);
    const auto iLow = _mm_cvttpd_epi32 (low), iHigh = _mm_cvttpd_epi32 (high);
    const auto fLow = _mm_cvtpd_ps (_mm_sub_pd (low, _mm_cvtepi32_pd (iLow)));
    const auto fHigh = _mm_cvtpd_ps (_mm_sub_pd (high, _mm_cvtepi32_pd (iHigh)));
    _mm_storeu_si128 (reinterpret_cast<__m128i*> (frame), _mm_unpacklo_epi64 (iLow, iHigh));
    fraction = { _mm_movelh_ps (fLow, fHigh) };
    return p3 + increment;
}

// Each lane's table point at its index and the one after it, read as one pair.
OMBRIX_KERNEL_INLINE __m128 pairsAt (const float* table, const int32_t* at, int first, int second) noexcept
{
    const auto low = _mm_castpd_ps (_mm_load_sd (reinterpret_cast<const double*> (table + at[first])));
    return _mm_loadh_pi (low, reinterpret_cast<const __m64*> (table + at[second]));
}

OMBRIX_KERNEL_INLINE void loadPoints (const float* table, const int32_t* at, int, F4& point, F4& next) noexcept
{
    const auto a = pairsAt (table, at, 0, 1), b = pairsAt (table, at, 2, 3);
    point = { _mm_shuffle_ps (a, b, _MM_SHUFFLE (2, 0, 2, 0)) };
    next = { _mm_shuffle_ps (a, b, _MM_SHUFFLE (3, 1, 3, 1)) };
}

#if defined(__AVX2__)
OMBRIX_KERNEL_INLINE double stepLanes (double p0, double increment, int32_t* frame, F8& fraction) noexcept
{
    const auto p1 = p0 + increment;
    const auto p2 = p1 + increment;
    const auto p3 = p2 + increment;
    const auto p4 = p3 + increment;
    const auto p5 = p4 + increment;
    const auto p6 = p5 + increment;
    const auto p7 = p6 + increment;
    const auto low = _mm256_setr_pd (p0, p1, p2, p3), high = _mm256_setr_pd (p4, p5, p6, p7);
    const auto iLow = _mm256_cvttpd_epi32 (low), iHigh = _mm256_cvttpd_epi32 (high);
    const auto fLow = _mm256_cvtpd_ps (_mm256_sub_pd (low, _mm256_cvtepi32_pd (iLow)));
    const auto fHigh = _mm256_cvtpd_ps (_mm256_sub_pd (high, _mm256_cvtepi32_pd (iHigh)));
    _mm256_storeu_si256 (reinterpret_cast<__m256i*> (frame), _mm256_set_m128i (iHigh, iLow));
    fraction = { _mm256_set_m128 (fHigh, fLow) };
    return p7 + increment;
}

// Where the eight lanes' points and the ones after them lie within eight points from the first lane's
// (a window of a grain longer than a few thousand samples), one load and two permutes give the same
// points as eight pair loads; `lastFirst` is the last index eight points can be read from.
OMBRIX_KERNEL_INLINE void loadPoints (const float* table, const int32_t* at, int lastFirst, F8& point, F8& next) noexcept
{
    const auto first = at[0];

    if (at[7] >= first && at[7] - first <= 6 && first <= lastFirst)
    {
        const auto near = _mm256_loadu_ps (table + first);
        const auto offset = _mm256_sub_epi32 (_mm256_load_si256 (reinterpret_cast<const __m256i*> (at)), _mm256_set1_epi32 (first));
        point = { _mm256_permutevar8x32_ps (near, offset) };
        next = { _mm256_permutevar8x32_ps (near, _mm256_add_epi32 (offset, _mm256_set1_epi32 (1))) };
        return;
    }

    const auto a = _mm256_set_m128 (pairsAt (table, at, 4, 5), pairsAt (table, at, 0, 1));
    const auto b = _mm256_set_m128 (pairsAt (table, at, 6, 7), pairsAt (table, at, 2, 3));
    point = { _mm256_shuffle_ps (a, b, _MM_SHUFFLE (2, 0, 2, 0)) };
    next = { _mm256_shuffle_ps (a, b, _MM_SHUFFLE (3, 1, 3, 1)) };
}

/** Where the lanes of each half of the register read: the half's lowest frame, and each lane's frame
    counted from its half's lowest. */
struct NearTaps
{
    int lowFirst, highFirst;
    __m256i offset;
};

// A grain at up to the source's rate (and often a little faster) moves at most three frames over a half's
// four lanes, either way, so each tap of a half's lanes lies among the four frames from the half's lowest
// one on, less one: two loads of four frames and a permute within each half then give all eight lanes a tap
// in place of eight loads and a transpose. `lastFirst` is the highest lowest frame whose seven frames from
// the one before it lie inside the source.
OMBRIX_KERNEL_INLINE bool tapsLieNear (const int32_t* frame, int lastFirst, NearTaps& near) noexcept
{
    const auto low = frame[0] < frame[3] ? frame[0] : frame[3];
    const auto high = frame[4] < frame[7] ? frame[4] : frame[7];

    // 1..lastFirst told by one unsigned comparison a half.
    const auto span = (uint32_t) lastFirst - 1u;

    if (lastFirst < 1 || (uint32_t) low - 1u > span || (uint32_t) high - 1u > span)
        return false;

    const auto frames = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (frame));
    const auto lowest = _mm256_min_epi32 (_mm256_shuffle_epi32 (frames, 0x00), _mm256_shuffle_epi32 (frames, 0xFF));
    const auto offset = _mm256_sub_epi32 (frames, lowest);
    const auto within = _mm256_cmpeq_epi32 (_mm256_min_epu32 (offset, _mm256_set1_epi32 (3)), offset);
    near = { low, high, offset };
    return _mm256_movemask_epi8 (within) == -1;
}

// The lanes' four taps of one channel: each tap of the two halves from two loads of four frames and one
// permute within the halves, each the same float the four-each loads give.
OMBRIX_KERNEL_INLINE void loadNearTaps (const float* data, const NearTaps& near, F8 (&points)[4]) noexcept
{
    const auto low = data + near.lowFirst - 1, high = data + near.highFirst - 1;
    const auto tap = [low, high, &near] (int k)
    {
        const auto pair = _mm256_insertf128_ps (_mm256_castps128_ps256 (_mm_loadu_ps (low + k)), _mm_loadu_ps (high + k), 1);
        return F8 { _mm256_permutevar_ps (pair, near.offset) };
    };
    points[0] = tap (0);
    points[1] = tap (1);
    points[2] = tap (2);
    points[3] = tap (3);
}
#endif

/** The four taps of both channels at the lanes' frames; `lastFirst` bounds the lowest frame of a near read
    (tapsLieNear), which only the AVX2 form makes. */
OMBRIX_KERNEL_INLINE void loadStereoTaps (const float* left, const float* right, const int32_t* frame, int, F4 (&tapsLeft)[4],
                                          F4 (&tapsRight)[4]) noexcept
{
    loadFourEach (left, frame, -1, tapsLeft);
    loadFourEach (right, frame, -1, tapsRight);
}

OMBRIX_KERNEL_INLINE void loadMonoTaps (const float* data, const int32_t* frame, int, F4 (&taps)[4]) noexcept
{
    loadFourEach (data, frame, -1, taps);
}

#if defined(__AVX2__)
OMBRIX_KERNEL_INLINE void loadStereoTaps (const float* left, const float* right, const int32_t* frame, int lastFirst,
                                          F8 (&tapsLeft)[4], F8 (&tapsRight)[4]) noexcept
{
    NearTaps near;

    if (tapsLieNear (frame, lastFirst, near))
    {
        loadNearTaps (left, near, tapsLeft);
        loadNearTaps (right, near, tapsRight);
        return;
    }

    loadFourEach (left, frame, -1, tapsLeft);
    loadFourEach (right, frame, -1, tapsRight);
}

OMBRIX_KERNEL_INLINE void loadMonoTaps (const float* data, const int32_t* frame, int lastFirst, F8 (&taps)[4]) noexcept
{
    NearTaps near;

    if (tapsLieNear (frame, lastFirst, near))
        loadNearTaps (data, near, taps);
    else
        loadFourEach (data, frame, -1, taps);
}
#endif

/** Whether every lane of both registers is finite: x - x is 0 for a finite x and NaN otherwise, and one
    comparison of the two differences for order asks it of both at once. */
OMBRIX_KERNEL_INLINE bool bothFinite (F4 a, F4 b) noexcept
{
    return _mm_movemask_ps (_mm_cmpord_ps (_mm_sub_ps (a.v, a.v), _mm_sub_ps (b.v, b.v))) == 0xf;
}

#if defined(__AVX2__)
OMBRIX_KERNEL_INLINE bool bothFinite (F8 a, F8 b) noexcept
{
    const auto unordered = _mm256_cmp_ps (_mm256_sub_ps (a.v, a.v), _mm256_sub_ps (b.v, b.v), _CMP_UNORD_Q);
    return _mm256_testz_ps (unordered, unordered) != 0;
}
#endif

/** The cubic reads of one channel at the lanes' frames and fractions. */
template <class V>
OMBRIX_KERNEL_INLINE V readCubicLanes (const float* data, const int32_t* frame, V fraction) noexcept
{
    V taps[4];
    loadFourEach (data, frame, -1, taps);
    return cubic (fraction, taps[0], taps[1], taps[2], taps[3]);
}

/** The cubic reads of one channel at the lanes' frames and fractions; false when a result is not finite. */
template <class V>
OMBRIX_KERNEL_INLINE bool readLanes (const float* data, const int32_t* frame, V fraction, V& out) noexcept
{
    out = readCubicLanes (data, frame, fraction);
    return V::bits (V::finite (out)) == V::allBits;
}

/** The window at the grain's next samples, `remaining` being the first one's, read from its table of
    `points` points after the first as readGrainWindow does. */
template <class V>
OMBRIX_KERNEL_INLINE V windowLanes (const float* table, int remaining, float length, float points) noexcept
{
    const auto left = V::fromInts (V::subInts (V::setInts (remaining), V::loadInts (kGrainLaneIndex)));
    const auto phase = V::nativeMin (V::nativeMax (V::set (1.0f) - left / V::set (length), V::zero()), V::set (1.0f));
    const auto x = phase * V::set (points);
    const auto index = x.truncate();
    alignas (32) int32_t at[V::width];
    V::storeInts (at, index);
    V point, next;
    loadPoints (table, at, (int) points - 6, point, next);
    return point + (next - point) * (x - V::fromInts (index));
}

/** The window at each age 0..length - 1 of a grain of `length` samples, a register at a time, as windowLanes
    reads it from its table of `points` points after the first; returns the ages laid out, a multiple of the
    register's width (the rest are the caller's). */
template <class V>
int layOutWindowRampOf (const float* table, int length, float points, float* ramp) noexcept
{
    auto age = 0;

    for (; age + V::width <= length; age += V::width)
        windowLanes<V> (table, length - age, (float) length, points).store (ramp + age);

    return age;
}

/** Adds the grain's samples, edge times window given, to the outputs. */
template <class V>
OMBRIX_KERNEL_INLINE void addLanes (V edgeTimesWindow, float amplitude, float gainLeft, float gainRight, V sL, V sR, float* left,
                                    float* right) noexcept
{
    const auto gain = edgeTimesWindow * V::set (amplitude);
    (V::load (left) + gain * sL * V::set (gainLeft)).store (left);
    (V::load (right) + gain * sR * V::set (gainRight)).store (right);
}

/** What a grain's registers read and how they are weighed: the run's fields in locals, as the outputs are
    floats and every store to them could otherwise change a float field for all the compiler knows. */
struct GrainLanes
{
    const float* sourceLeft;
    const float* sourceRight; // the same pointer as sourceLeft for a mono source
    int frames;               // readable frames of the source
    const float* window;
    float length, amplitude, gainLeft, gainRight, windowPoints;
    const float* rampEnd; // one past the end of the window ramp of the grain's length and shape; null: none
};

/** Adds one register of the grain's samples at the lanes' frames and fractions, `remaining` being the
    first one's; false, with nothing added, when a read is not finite. */
template <class V>
OMBRIX_KERNEL_INLINE bool addRegister (const GrainLanes& g, const int32_t* frame, V fraction, int remaining, float* left,
                                       float* right) noexcept
{
    V sL, sR;
    const auto lastFirst = g.frames - 6;

    // Both channels' reads are asked whether they are finite at once, with one test of the lanes.
    if (g.sourceRight != g.sourceLeft)
    {
        V left[4], right[4];
        loadStereoTaps (g.sourceLeft, g.sourceRight, frame, lastFirst, left, right);
        sL = cubic (fraction, left[0], left[1], left[2], left[3]);
        sR = cubic (fraction, right[0], right[1], right[2], right[3]);

        if (! bothFinite (sL, sR))
            return false;
    }
    else
    {
        V taps[4];
        loadMonoTaps (g.sourceLeft, frame, lastFirst, taps);
        sL = sR = cubic (fraction, taps[0], taps[1], taps[2], taps[3]);

        if (! bothFinite (sL, sL))
            return false;
    }

    // The ramp holds the window by age, so the sample with `remaining` to go reads it `remaining` before its end.
    const auto window = g.rampEnd != nullptr ? V::load (g.rampEnd - remaining) : windowLanes<V> (g.window, remaining, g.length, g.windowPoints);
    addLanes (window, g.amplitude, g.gainLeft, g.gainRight, sL, sR, left, right);
    return true;
}

/** The run's samples a register at a time, as GrainRun.h describes; stops before a register with a
    read that is not finite or when fewer samples than a register's are left. */
template <class V>
int renderGrainRunOf (GrainRunArgs& run) noexcept
{
    constexpr int w = V::width;
    const GrainLanes lanes { run.sourceLeft, run.sourceRight, run.frames, run.window, run.length,
                             run.amplitude, run.gainLeft, run.gainRight, run.windowPoints, nullptr };
    const auto outLeft = run.outLeft, outRight = run.outRight;
    const auto count = run.count;
    const auto increment = run.increment;
    auto position = run.position;
    auto remaining = run.remaining;
    auto done = 0;

    for (; done + w <= count; done += w)
    {
        alignas (32) int32_t frame[w];
        V fraction;
        const auto next = stepLanes (position, increment, frame, fraction);

        if (! addRegister (lanes, frame, fraction, remaining, outLeft + done, outRight + done))
            break;

        remaining -= w;
        position = next;
    }

    run.position = position;
    run.remaining = remaining;
    return done;
}

/** Whether the grain's next n samples from `position` may run without the per-sample checks: every
    read well inside the source, no end of the grain, and no leaving of the region and no edge fade,
    as the grain either ends before the region's edge or the run stops more than a fade's travel short
    of it. The bounds keep a frame's margin, far more than the rounding the positions gather over a
    grain, so every sample the per-sample checks would pass, with an edge gain of exactly 1. */
OMBRIX_KERNEL_INLINE bool runFits (double position, double increment, int remaining, double regionStart, double regionEnd, int frames,
                                   double fadeSamples, int n) noexcept
{
    const auto step = increment < 0.0 ? -increment : increment;
    const auto stepUsable = increment != 0.0 && increment - increment == 0.0;

    if (remaining - 1 < n || n < 4 || ! stepUsable || frames < 8 || ! (position - position == 0.0))
        return false;

    const auto travel = (double) n * step;
    const auto toEnd = (double) (remaining - 1) * step;
    const auto beforeFade = travel + step * fadeSamples;
    const auto reach = toEnd < beforeFade ? toEnd : beforeFade;
    const auto top = (double) (frames - 4);

    if (increment > 0.0)
        return position >= 2.0 && position >= regionStart && position + travel <= top && position + reach <= regionEnd - 1.0;

    return position - travel >= 2.0 && position <= top && position <= regionEnd && position - reach >= regionStart + 1.0;
}

/** Samples the grain may run from its present state, as far as runFits allows one run: the least of the
    bounds runFits sets, each solved for the run's length and then checked by runFits itself; 0 when no
    run of four fits. As the positions step on, each bound keeps its frame's margin, so the rest of the
    count stays a run that every per-sample check would pass. */
OMBRIX_KERNEL_INLINE int samplesThatRun (const GrainSlot& slot, int frames, double fadeSamples) noexcept
{
    const auto position = slot.position, increment = slot.increment;

    if (! runFits (position, increment, slot.remaining, slot.regionStart, slot.regionEnd, frames, fadeSamples, 4))
        return 0;

    const auto step = increment < 0.0 ? -increment : increment;
    const auto toEnd = (double) (slot.remaining - 1) * step;
    const auto top = (double) (frames - 4);
    auto most = (double) (slot.remaining - 1);

    // The source's end (or start) and, where the grain would reach the region's edge, the fade's travel.
    const auto room = increment > 0.0 ? top - position : position - 2.0;
    const auto clear = increment > 0.0 ? slot.regionEnd - 1.0 - position : position - (slot.regionStart + 1.0);
    most = most < room / step ? most : room / step;

    if (toEnd > clear)
        most = most < (clear - step * fadeSamples) / step ? most : (clear - step * fadeSamples) / step;

    auto n = most >= 4.0 ? (int) most : 0;

    while (n >= 4 && ! runFits (position, increment, slot.remaining, slot.regionStart, slot.regionEnd, frames, fadeSamples, n))
        n = n > 64 ? n - n / 64 : n - 1;

    return n >= 4 ? n : 0;
}

/** The run of a batch's grain: its lanes' constants from the slot. */
OMBRIX_KERNEL_INLINE GrainLanes lanesOf (const GrainBatch& batch, const GrainSlot& slot) noexcept
{
    const auto window = slot.window >= 0 && slot.window < batch.windowCount ? slot.window : 0;
    const auto ramped = batch.rampLength > 0 && slot.length == batch.rampLength && window == batch.rampWindow;
    return { batch.sourceLeft,
             batch.sourceRight,
             batch.frames,
             batch.windows[window],
             (float) (slot.length > 1 ? slot.length : 1),
             slot.amplitude,
             slot.gainLeft,
             slot.gainRight,
             batch.windowPoints,
             ramped ? batch.windowRamp + batch.rampLength : nullptr };
}

/** Samples of a batch whose positions are stepped ahead of their reads: few enough that a group's steps and
    the source lines they ask for are still at hand in the first-level cache when its reads come. */
constexpr int kStepsAhead = 256;

/** The batch, slot by slot from `first`, as GrainRun.h describes. Each grain's positions step one after
    another, a chain of additions no register may start before; so the steps of as many grains as
    kStepsAhead holds come first, short chains side by side, asking for the source lines their reads will
    need, and then their reads, windows and sums one grain after another in slot order, which no longer
    wait on the chains. A stretch longer than kStepsAhead runs grain by grain. */
template <class V>
GrainBatchStop renderGrainBatchOf (GrainBatch& batch, int first) noexcept
{
    constexpr int w = V::width;
    const auto length = batch.length;

    if (length > kStepsAhead)
    {
        for (int k = first; k < batch.count; ++k)
        {
            auto& slot = batch.slots[k];

            if (! slot.active)
                continue;

            if (! runFits (slot.position, slot.increment, slot.remaining, slot.regionStart, slot.regionEnd, batch.frames,
                           batch.fadeSamples, length))
                return { k, 0 };

            const auto lanes = lanesOf (batch, slot);
            GrainRunArgs run { lanes.sourceLeft, lanes.sourceRight, batch.frames, lanes.window, batch.outLeft, batch.outRight,
                               length, slot.position, slot.increment, slot.remaining, lanes.length,
                               lanes.amplitude, lanes.gainLeft, lanes.gainRight, lanes.windowPoints };
            const auto done = renderGrainRunOf<V> (run);
            slot.position = run.position;
            slot.remaining = run.remaining;
            slot.age += done;
            slot.runsFor = 0;

            // A whole run ends a frame or more inside the region, so the grain sounds on.
            if (done < length)
                return { k, done };
        }

        return { batch.count, 0 };
    }

    alignas (32) int32_t frames[kStepsAhead];
    alignas (32) float fractions[kStepsAhead];
    double ends[kStepsAhead / 8]; // each stepped grain's position after the stretch
    int stepped[kStepsAhead / 8]; // the slots stepped ahead; a stretch holds whole registers of eight

    for (int k = first; k < batch.count;)
    {
        auto count = 0, used = 0, unfit = -1, next = k;

        for (; next < batch.count && used + length <= kStepsAhead; ++next)
        {
            const auto& slot = batch.slots[next];

            if (! slot.active)
                continue;

            if (slot.runsFor < length)
            {
                auto& known = batch.slots[next].runsFor;
                known = samplesThatRun (slot, batch.frames, batch.fadeSamples);

                if (known < length)
                {
                    unfit = next;
                    break;
                }
            }

            auto position = slot.position;

            for (int r = used; r < used + length; r += w)
            {
                V fraction;
                position = stepLanes (position, slot.increment, frames + r, fraction);
                fraction.store (fractions + r);

                // A grain moves into source frames no other grain read lately, so each register asks for
                // the line of its last lane's taps while the other grains step and before any read waits on it.
                _mm_prefetch (reinterpret_cast<const char*> (batch.sourceLeft + frames[r + w - 1] + 2), _MM_HINT_T0);
                _mm_prefetch (reinterpret_cast<const char*> (batch.sourceRight + frames[r + w - 1] + 2), _MM_HINT_T0);
            }

            ends[count] = position;
            stepped[count++] = next;
            used += length;
        }

        for (int m = 0; m < count; ++m)
        {
            auto& slot = batch.slots[stepped[m]];
            const auto lanes = lanesOf (batch, slot);
            const auto base = m * length;
            auto remaining = slot.remaining;
            auto done = 0;

            for (; done < length; done += w)
            {
                if (! addRegister (lanes, frames + base + done, V::load (fractions + base + done), remaining, batch.outLeft + done,
                                   batch.outRight + done))
                    break;

                remaining -= w;
            }

            if (done == length)
            {
                slot.position = ends[m];
            }
            else
            {
                // A read that is not finite stopped the run: the position after the samples rendered, stepped
                // again one addition at a time as the steps ahead made it.
                for (int n = 0; n < done; ++n)
                    slot.position += slot.increment;
            }

            slot.remaining = remaining;
            slot.age += done;
            slot.runsFor -= done;

            // A whole run ends a frame or more inside the region, so the grain sounds on.
            if (done < length)
                return { stepped[m], done };
        }

        if (unfit >= 0)
            return { unfit, 0 };

        k = next;
    }

    return { batch.count, 0 };
}
} // namespace
} // namespace OMBRIX::Oscillators::Kernels
