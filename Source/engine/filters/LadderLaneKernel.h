// The LP24 ladder's lane kernel, a template over the vector type (four lanes
// in SSE, eight in AVX), included by the units that build it for one
// instruction set. It is JUCE's LPF24 ladder operation for operation (see
// SimdLadderFilter.h): the operations run per lane in the same order in either
// width, so every lane gives the samples its filter gives alone.
//
// Everything here has internal linkage and uses nothing from other headers
// but the vector types: a unit built with -mavx2 must not hand the linker an
// inline function that baseline code could end up calling.
#pragma once

#include "engine/filters/LadderLanes.h"
#include "engine/dsp/KernelVectors.h"

namespace OMBRIXFilters::LadderKernels
{
namespace
{
using OMBRIX::Oscillators::Kernels::F4;
#if defined(__AVX2__)
using OMBRIX::Oscillators::Kernels::F8;
#endif

constexpr float kSaturationMin = -5.0f;
constexpr float kSaturationMax = 5.0f;

/** The table read: the input clamped to the table's range, scaled to an index, the two neighbouring points interpolated. */
template <typename V>
OMBRIX_KERNEL_INLINE V saturate (V x, const float* table, V scaler, V offset, V low, V high) noexcept
{
    const auto index = scaler * V::nativeMin (V::nativeMax (x, low), high) + offset;
    const auto whole = index.truncate();
    const auto fraction = index - V::fromInts (whole);

    if constexpr (V::width == 4)
    {
        // Each lane loads its two points as one pair: (below, above) of lanes 0 and 1, then of 2 and 3.
        alignas (16) int32_t at[4];
        _mm_store_si128 (reinterpret_cast<__m128i*> (at), whole);
        const auto pairAt = [table] (int32_t i)
        { return _mm_castpd_ps (_mm_load_sd (reinterpret_cast<const double*> (table + i))); };
        const auto pairs01 = _mm_movelh_ps (pairAt (at[0]), pairAt (at[1]));
        const auto pairs23 = _mm_movelh_ps (pairAt (at[2]), pairAt (at[3]));
        const V below { _mm_shuffle_ps (pairs01, pairs23, _MM_SHUFFLE (2, 0, 2, 0)) };
        const V above { _mm_shuffle_ps (pairs01, pairs23, _MM_SHUFFLE (3, 1, 3, 1)) };
        return below + fraction * (above - below);
    }
#if defined(__AVX2__)
    else
    {
        // The same pair loads for both halves: on the processors measured
        // they cost less than two gathers. The indices leave the register two
        // at a time through general registers: a store and the loads back
        // from it held up the feedback path longer.
        const auto low = _mm256_castsi256_si128 (whole), high = _mm256_extracti128_si256 (whole, 1);
        const auto q0 = (uint64_t) _mm_cvtsi128_si64 (low), q1 = (uint64_t) _mm_extract_epi64 (low, 1);
        const auto q2 = (uint64_t) _mm_cvtsi128_si64 (high), q3 = (uint64_t) _mm_extract_epi64 (high, 1);
        const auto pairAt = [table] (uint64_t i)
        { return _mm_castpd_ps (_mm_load_sd (reinterpret_cast<const double*> (table + (int32_t) (uint32_t) i))); };
        const auto pairs01 = _mm_movelh_ps (pairAt (q0), pairAt (q0 >> 32));
        const auto pairs23 = _mm_movelh_ps (pairAt (q1), pairAt (q1 >> 32));
        const auto pairs45 = _mm_movelh_ps (pairAt (q2), pairAt (q2 >> 32));
        const auto pairs67 = _mm_movelh_ps (pairAt (q3), pairAt (q3 >> 32));
        const V below { _mm256_set_m128 (_mm_shuffle_ps (pairs45, pairs67, _MM_SHUFFLE (2, 0, 2, 0)),
                                         _mm_shuffle_ps (pairs01, pairs23, _MM_SHUFFLE (2, 0, 2, 0))) };
        const V above { _mm256_set_m128 (_mm_shuffle_ps (pairs45, pairs67, _MM_SHUFFLE (3, 1, 3, 1)),
                                         _mm_shuffle_ps (pairs01, pairs23, _MM_SHUFFLE (3, 1, 3, 1))) };
        return below + fraction * (above - below);
    }
#endif
}

/** Sample n of each lane's channel. */
template <typename V>
OMBRIX_KERNEL_INLINE V loadColumn (float* const* channels, size_t n) noexcept
{
    if constexpr (V::width == 4)
        return { _mm_setr_ps (channels[0][n], channels[1][n], channels[2][n], channels[3][n]) };
#if defined(__AVX2__)
    else
        return { _mm256_setr_ps (channels[0][n], channels[1][n], channels[2][n], channels[3][n],
                                 channels[4][n], channels[5][n], channels[6][n], channels[7][n]) };
#endif
}

template <typename V>
OMBRIX_KERNEL_INLINE void storeColumn (V values, float* const* channels, size_t n) noexcept
{
    if constexpr (V::width == 4)
    {
        _mm_store_ss (channels[0] + n, values.v);
        _mm_store_ss (channels[1] + n, _mm_shuffle_ps (values.v, values.v, _MM_SHUFFLE (1, 1, 1, 1)));
        _mm_store_ss (channels[2] + n, _mm_shuffle_ps (values.v, values.v, _MM_SHUFFLE (2, 2, 2, 2)));
        _mm_store_ss (channels[3] + n, _mm_shuffle_ps (values.v, values.v, _MM_SHUFFLE (3, 3, 3, 3)));
    }
    else
    {
        alignas (32) float lanes[V::width];
        values.store (lanes);

        for (int i = 0; i < V::width; ++i)
            channels[i][n] = lanes[i];
    }
}

#if defined(__AVX2__)
/** The square of a register's lanes by its width of samples turned over: rows[i] holds lane i's
    samples in order and comes back holding each lane's sample i. Only data moves. */
OMBRIX_KERNEL_INLINE void transposeSquare (F8 (&rows)[8]) noexcept
{
    const auto t0 = _mm256_unpacklo_ps (rows[0].v, rows[1].v), t1 = _mm256_unpackhi_ps (rows[0].v, rows[1].v);
    const auto t2 = _mm256_unpacklo_ps (rows[2].v, rows[3].v), t3 = _mm256_unpackhi_ps (rows[2].v, rows[3].v);
    const auto t4 = _mm256_unpacklo_ps (rows[4].v, rows[5].v), t5 = _mm256_unpackhi_ps (rows[4].v, rows[5].v);
    const auto t6 = _mm256_unpacklo_ps (rows[6].v, rows[7].v), t7 = _mm256_unpackhi_ps (rows[6].v, rows[7].v);
    const auto s0 = _mm256_shuffle_ps (t0, t2, _MM_SHUFFLE (1, 0, 1, 0)), s1 = _mm256_shuffle_ps (t0, t2, _MM_SHUFFLE (3, 2, 3, 2));
    const auto s2 = _mm256_shuffle_ps (t1, t3, _MM_SHUFFLE (1, 0, 1, 0)), s3 = _mm256_shuffle_ps (t1, t3, _MM_SHUFFLE (3, 2, 3, 2));
    const auto s4 = _mm256_shuffle_ps (t4, t6, _MM_SHUFFLE (1, 0, 1, 0)), s5 = _mm256_shuffle_ps (t4, t6, _MM_SHUFFLE (3, 2, 3, 2));
    const auto s6 = _mm256_shuffle_ps (t5, t7, _MM_SHUFFLE (1, 0, 1, 0)), s7 = _mm256_shuffle_ps (t5, t7, _MM_SHUFFLE (3, 2, 3, 2));
    rows[0].v = _mm256_permute2f128_ps (s0, s4, 0x20);
    rows[1].v = _mm256_permute2f128_ps (s1, s5, 0x20);
    rows[2].v = _mm256_permute2f128_ps (s2, s6, 0x20);
    rows[3].v = _mm256_permute2f128_ps (s3, s7, 0x20);
    rows[4].v = _mm256_permute2f128_ps (s0, s4, 0x31);
    rows[5].v = _mm256_permute2f128_ps (s1, s5, 0x31);
    rows[6].v = _mm256_permute2f128_ps (s2, s6, 0x31);
    rows[7].v = _mm256_permute2f128_ps (s3, s7, 0x31);
}
#endif

/** The glides of a run's ladders, two per ladder (cutoff and resonance):
    each steps once per sample as the ladder's own process steps it, here
    side by side in the lanes. A glide at rest holds its target and adds a
    step of 0, and on the sample a glide lands it takes its target. The
    glides' values and steps live in the lanes until the run ends. Shared
    says that every lane steps one set of glides (a chord that one
    modulation moves alike): every register would hold the same values, so
    the first register alone steps them and stands for the others. */
template <typename V, int Registers, bool Shared>
class LaneGlides
{
public:
    static constexpr int width = V::width;
    static constexpr int padded = Registers * width;
    static constexpr int kept = Shared ? 1 : Registers; ///< the registers that step the glides

    /** The glides as the ladders left them, and the segments' targets laid out in lane order. */
    LaneGlides (LadderLanes& lanesToRun, const int (&filterOfLane)[padded]) noexcept
        : lanes (lanesToRun), filterOf (filterOfLane), ramps { lanesToRun.cutoffTransform, lanesToRun.scaledResonance }
    {
        loadRamps();
        ramping = anyRamping();
        resonanceRamping = anyRamping (1);
        landing = nextLanding (0);
        layOutTargets();
        retargetSample = lanes.numRetargets > 0 ? lanes.retargetAt[0] : lanes.numSamples;
    }

    /** Whether sample n starts a segment after the first; there the glides take the segment's targets. */
    OMBRIX_KERNEL_INLINE bool retargetsAt (size_t n) noexcept
    {
        if (n != retargetSample)
            return false;

        retargetAll (nextRetarget);
        ++nextRetarget;
        retargetSample = nextRetarget < lanes.numRetargets ? lanes.retargetAt[nextRetarget] : lanes.numSamples;
        return true;
    }

    /** Whether any glide still moves. */
    OMBRIX_KERNEL_INLINE bool moving() const noexcept { return ramping; }

    /** Sample n's step of every glide; on the sample the next glide lands,
        the glides that land take their targets. True when the resonance
        glides' values may have moved: while every one of them rests, each
        steps by 0 from a value of at least 0.1 (JUCE's scaled resonance),
        which leaves it as it is, so that step is left out. */
    OMBRIX_KERNEL_INLINE bool stepAt (size_t n) noexcept
    {
        const auto resonanceMoves = resonanceRamping;

        for (int r = 0; r < kept; ++r)
            value[0][r] = value[0][r] + step[0][r];

        if (resonanceMoves)
            for (int r = 0; r < kept; ++r)
                value[1][r] = value[1][r] + step[1][r];

        if (n == landing)
            land (n);

        return resonanceMoves;
    }

    /** Register r's cutoff glide (JUCE's cutoff transform) and resonance glide (its scaled resonance), r < kept. */
    OMBRIX_KERNEL_INLINE V cutoffTransform (int r) const noexcept { return value[0][r]; }
    OMBRIX_KERNEL_INLINE V scaledResonance (int r) const noexcept { return value[1][r]; }

    /** At the end of the run the glides still moving take their lanes' values and steps. */
    void settle() noexcept
    {
        countOn (lanes.numSamples);
        eachLane (false, [] (LadderLanes::Ramp& ramp, float v, float s)
                  {
                      if (ramp.countdown > 0)
                      {
                          ramp.current = v;
                          ramp.step = s;
                      } });
    }

private:
    void loadRamps() noexcept
    {
        for (int which = 0; which < 2; ++which)
        {
            for (int r = 0; r < kept; ++r)
            {
                alignas (32) float values[width], steps[width];

                for (int i = 0; i < width; ++i)
                {
                    const auto& ramp = ramps[which][filterOf[r * width + i]];
                    values[i] = ramp.countdown > 0 ? ramp.current : ramp.target;
                    steps[i] = ramp.countdown > 0 ? ramp.step : 0.0f;
                }

                value[which][r] = V::load (values);
                step[which][r] = V::load (steps);
            }
        }
    }

    /** The sample on which the next glide lands, counting from the given one (past the block when none does). */
    size_t nextLanding (size_t from) const noexcept
    {
        auto next = lanes.numSamples;

        for (int which = 0; which < 2; ++which)
            for (int f = 0; f < lanes.numFilters; ++f)
                if (const auto countdown = ramps[which][f].countdown; countdown > 0 && from + (size_t) countdown - 1 < next)
                    next = from + (size_t) countdown - 1;

        return next;
    }

    /** Whether any glide still moves; from = 1 asks of the resonance glides alone. */
    bool anyRamping (int from = 0) const noexcept
    {
        for (int which = from; which < 2; ++which)
            for (int f = 0; f < lanes.numFilters; ++f)
                if (ramps[which][f].countdown > 0)
                    return true;

        return false;
    }

    /** The segments' targets and the glides' steps in lane order, laid out
        before the run so that each segment start loads them whole, and each
        lane's glide target. Lanes that all step one set of glides (a chord
        that one modulation moves alike) take each target as one value for
        every lane at the segment start, so theirs are not laid out. */
    void layOutTargets() noexcept
    {
        for (int j = 0; j < lanes.numRetargets && ! Shared; ++j)
        {
            for (int i = 0; i < padded; ++i)
            {
                laneTargets[j][0][i] = lanes.cutoffTargets[j][filterOf[i]];
                laneTargets[j][1][i] = lanes.resonanceTargets[j][filterOf[i]];
            }
        }

        for (int i = 0; i < padded; ++i)
        {
            const auto steps = lanes.stepsToTarget[filterOf[i]];
            laneSteps[i] = steps > 0 ? (float) steps : 1.0f;
            laneJumps[i] = steps > 0 ? 0.0f : 1.0f;
        }

        for (int which = 0; which < 2; ++which)
        {
            for (int r = 0; r < kept; ++r)
            {
                alignas (32) float targets[width];

                for (int i = 0; i < width; ++i)
                    targets[i] = ramps[which][filterOf[r * width + i]].target;

                held[which][r] = V::load (targets);
            }
        }
    }

    /** The glides still moving count on to sample `upTo`. */
    void countOn (size_t upTo) noexcept
    {
        for (int which = 0; which < 2; ++which)
            for (int f = 0; f < lanes.numFilters; ++f)
                if (auto& ramp = ramps[which][f]; ramp.countdown > 0)
                    ramp.countdown -= (int) (upTo - countedFrom);

        countedFrom = upTo;
    }

    /** A segment start: each glide whose target changes heads for its new one
        as the ladder's own smoother heads for it (over the ladder's steps, or
        at once where it has none), the steps worked out in the lanes. Each
        glide counts on to the segment start, takes its target and tells
        whether it moves and where it lands in one pass over the glides, where
        a pass each cost more than the lanes' work at every segment of a
        moving cutoff. */
    void retargetAll (int segment) noexcept
    {
        const auto at = lanes.retargetAt[segment];
        const auto elapsed = (int) (at - countedFrom);
        countedFrom = at;
        const float* const targets[2] = { lanes.cutoffTargets[segment], lanes.resonanceTargets[segment] };
        auto anyMoves = false, resonanceMoves = false;
        auto next = lanes.numSamples;

        for (int which = 0; which < 2; ++which)
        {
            for (int r = 0; r < kept; ++r)
            {
                const auto target = Shared ? V::set (targets[which][0]) : V::load (laneTargets[segment][which] + r * width);
                const auto same = V::greaterOrEqual (target, held[which][r]) & V::greaterOrEqual (held[which][r], target);
                const auto jump = V::greaterThan (V::load (laneJumps + r * width), V::zero());
                const auto glide = (target - value[which][r]) / V::load (laneSteps + r * width);
                value[which][r] = V::select (same, value[which][r], V::select (jump, target, value[which][r]));
                step[which][r] = V::select (same, step[which][r], V::select (jump, V::zero(), glide));
                held[which][r] = target;
            }

            for (int f = 0; f < lanes.numFilters; ++f)
            {
                auto& ramp = ramps[which][f];
                const auto target = targets[which][f];

                if (ramp.countdown > 0)
                    ramp.countdown -= elapsed;

                if (target != ramp.target)
                {
                    ramp.target = target;
                    ramp.countdown = lanes.stepsToTarget[f] > 0 ? lanes.stepsToTarget[f] : 0;

                    if (ramp.countdown == 0)
                        ramp.current = target;
                }

                if (ramp.countdown > 0)
                {
                    anyMoves = true;
                    resonanceMoves = resonanceMoves || which == 1;
                    const auto lands = at + (size_t) ramp.countdown - 1;
                    next = lands < next ? lands : next;
                }
            }
        }

        ramping = anyMoves;
        resonanceRamping = resonanceMoves;
        landing = next;
    }

    /** Sample n lands the next glide: the glides count on past it, and the lanes of those that landed take their target. */
    void land (size_t n) noexcept
    {
        ramping = false;
        resonanceRamping = false;

        for (int which = 0; which < 2; ++which)
        {
            for (int f = 0; f < lanes.numFilters; ++f)
            {
                auto& ramp = ramps[which][f];

                if (ramp.countdown > 0)
                {
                    ramp.countdown -= (int) (n + 1 - countedFrom);

                    if (ramp.countdown == 0)
                        ramp.current = ramp.target;

                    ramping = ramping || ramp.countdown > 0;
                    resonanceRamping = resonanceRamping || (which == 1 && ramp.countdown > 0);
                }
            }
        }

        countedFrom = n + 1;
        landing = nextLanding (countedFrom);

        eachLane (true, [] (const LadderLanes::Ramp& ramp, float& v, float& s)
                  {
                      if (ramp.countdown == 0)
                      {
                          v = ramp.target;
                          s = 0.0f;
                      } });
    }

    /** Each glide's lanes as plain values and steps: visit (ramp, value, step)
        may change them, and they go back into the lanes when reload is set. */
    template <typename Visit>
    void eachLane (bool reload, Visit&& visit) noexcept
    {
        for (int which = 0; which < 2; ++which)
        {
            for (int r = 0; r < kept; ++r)
            {
                alignas (32) float values[width], steps[width];
                value[which][r].store (values);
                step[which][r].store (steps);

                for (int i = 0; i < width; ++i)
                    visit (ramps[which][filterOf[r * width + i]], values[i], steps[i]);

                if (reload)
                {
                    value[which][r] = V::load (values);
                    step[which][r] = V::load (steps);
                }
            }
        }
    }

    LadderLanes& lanes;
    const int (&filterOf)[padded];
    LadderLanes::Ramp* const ramps[2];
    V value[2][kept], step[2][kept];
    V held[2][kept]; // each lane's glide target
    bool ramping = false;
    bool resonanceRamping = false; // whether any resonance glide moves
    size_t landing = 0;
    size_t countedFrom = 0; // the sample the glides' countdowns count from
    int nextRetarget = 0;
    size_t retargetSample = 0; // the sample the next segment starts on (past the block when none does)
    alignas (32) float laneTargets[LadderLanes::kMaxRetargets][2][padded];
    alignas (32) float laneSteps[padded], laneJumps[padded];
};

/** In eight lanes the samples go in and out a square at a time: each lane's
    next eight samples, from sample n on, are loaded whole and turned over into
    one register per sample. */
template <typename V, int Registers>
OMBRIX_KERNEL_INLINE void turnInputsOver (float* const* samples, size_t n, float (&inputs)[V::width][Registers * V::width]) noexcept
{
    for (int r = 0; r < Registers; ++r)
    {
        V rows[V::width];

        for (int i = 0; i < V::width; ++i)
            rows[i] = V::load (samples[r * V::width + i] + n);

        transposeSquare (rows);

        for (int i = 0; i < V::width; ++i)
            rows[i].store (inputs[i] + r * V::width);
    }
}

/** The square of outputs turned back and stored whole from sample first on. */
template <typename V, int Registers>
OMBRIX_KERNEL_INLINE void turnOutputsBack (const float (&outputs)[V::width][Registers * V::width], float* const* samples, size_t first) noexcept
{
    for (int r = 0; r < Registers; ++r)
    {
        V rows[V::width];

        for (int i = 0; i < V::width; ++i)
            rows[i] = V::load (outputs[i] + r * V::width);

        transposeSquare (rows);

        // A lane past the last repeats it and stores what it stores.
        for (int i = 0; i < V::width; ++i)
            rows[i].store (samples[r * V::width + i] + first);
    }
}

/** Runs lanes.count lanes in Registers registers of V; ScalesInput scales each lane's input by its
    ladder's gain of the segment first. SharedGlides: every lane steps one set of glides (one
    ladder, or ladders that glide alike), so the registers share one set of coefficients and input
    gains, worked out once. */
template <typename V, int Registers, bool ScalesInput, bool SharedGlides>
void runLanesOf (LadderLanes& lanes) noexcept
{
    constexpr int width = V::width;
    constexpr int padded = Registers * width;
    constexpr int setCount = SharedGlides ? 1 : Registers; // the sets of coefficients and input gains
    constexpr int numStates = LadderLanes::kNumStates;
    const auto numSamples = lanes.numSamples;

    const auto scaler = V::set (lanes.tableScaler);
    const auto offset = V::set (lanes.tableOffset);
    const auto low = V::set (kSaturationMin);
    const auto high = V::set (kSaturationMax);
    const auto* table = lanes.saturationTable;
    const auto driveIn = V::set (lanes.drive);
    const auto driveFeedback = V::set (lanes.drive2);
    const auto gainIn = V::set (lanes.gain);
    const auto gainFeedback = V::set (lanes.gain2);
    const auto compensation = V::set (lanes.comp);
    V weights[numStates];

    for (int k = 0; k < numStates; ++k)
        weights[k] = V::set (lanes.outputWeights[k]);

    // The registers' lanes; those past the last lane repeat it, computing and
    // writing what it does. The last lane is never below lane 0, even for a
    // count of 0 the callers never pass: that keeps every index provably in
    // bounds, which GCC's array-bounds check at -O3 insists on.
    const auto lastLane = lanes.count > 1 ? lanes.count - 1 : 0;
    const auto laneOf = [&] (int i)
    { return i < lanes.count ? i : lastLane; };
    float* samples[padded];
    int filterOf[padded];
    alignas (32) float scratch[padded];
    V s[Registers][numStates];

    for (int i = 0; i < padded; ++i)
    {
        const auto l = laneOf (i);
        samples[i] = lanes.samples[l];
        filterOf[i] = lanes.filter[l];
    }

    for (int k = 0; k < numStates; ++k)
    {
        for (int i = 0; i < padded; ++i)
            scratch[i] = lanes.state[k][laneOf (i)];

        for (int r = 0; r < Registers; ++r)
            s[r][k] = V::load (scratch + r * width);
    }

    LaneGlides<V, Registers, SharedGlides> glides (lanes, filterOf);

    // Each set's coefficients and its lanes' input gain of the segment in play.
    struct Coefficients
    {
        V a1, b0, b1, feedback, inputGain;
    };

    Coefficients sets[setCount];
    const auto minusOne = V::set (-1.0f);
    const auto one = V::set (1.0f);
    const auto b0Scale = V::set (0.76923076923f);
    const auto b1Scale = V::set (0.23076923076f);
    const auto feedbackScale = V::set (-4.0f);

    for (auto& set : sets)
        set.a1 = set.b0 = set.b1 = set.feedback = set.inputGain = V::zero();

    auto gainSegment = 0;
    const auto takeInputGains = [&] (int segment) noexcept
    {
        if constexpr (SharedGlides)
        {
            sets[0].inputGain = V::set (lanes.inputGain[segment][0]);
            return;
        }

        for (int r = 0; r < setCount; ++r)
        {
            alignas (32) float gains[width];

            for (int i = 0; i < width; ++i)
                gains[i] = lanes.inputGain[segment][filterOf[r * width + i]];

            sets[r].inputGain = V::load (gains);
        }
    };

    if constexpr (ScalesInput)
        takeInputGains (0);

    // In eight lanes the samples go in and out a square at a time (see
    // turnInputsOver), where a lane-by-lane gather and scatter of every sample
    // cost more than the ladder's sums. The last samples of a run shorter than
    // a square go one at a time, as every sample does in four lanes, where the
    // turning over cost more than it saved.
    constexpr auto squares = width == 8;
    alignas (32) float inputs[width][padded], outputs[width][padded];
    const auto squareEnd = squares ? numSamples - numSamples % (size_t) width : 0;

    for (size_t n = 0; n < numSamples; ++n)
    {
        const auto inSquare = n < squareEnd;
        const auto k = n % (size_t) width;

        if constexpr (squares)
            if (inSquare && k == 0)
                turnInputsOver<V, Registers> (samples, n, inputs);

        // A segment start: the glides take the segment's targets, as a new
        // run of each ladder would after its settings changed.
        const auto retargets = glides.retargetsAt (n);
        const auto segmentStarts = retargets || n == 0;

        if constexpr (ScalesInput)
            if (retargets)
                takeInputGains (++gainSegment);

        // The coefficients as JUCE derives them, from the glides' values after
        // their step; while every glide rests they hold, and the feedback
        // holds while the resonance glides rest.
        if (glides.moving() || segmentStarts)
        {
            auto resonanceMoved = segmentStarts;

            if (glides.moving())
                resonanceMoved = glides.stepAt (n) || resonanceMoved;

            for (int r = 0; r < setCount; ++r)
            {
                const auto g = glides.cutoffTransform (r) * minusOne + one;
                sets[r].a1 = glides.cutoffTransform (r);
                sets[r].b0 = g * b0Scale;
                sets[r].b1 = g * b1Scale;
            }

            if (resonanceMoved)
                for (int r = 0; r < setCount; ++r)
                    sets[r].feedback = glides.scaledResonance (r) * feedbackScale;
        }

        for (int r = 0; r < Registers; ++r)
        {
            const auto& set = sets[SharedGlides ? 0 : r];
            auto* state = s[r];
            const auto input = inSquare ? V::load (inputs[k] + r * width) : loadColumn<V> (samples + r * width, n);
            const auto x = ScalesInput ? set.inputGain * input : input;
            const auto dx = gainIn * saturate (driveIn * x, table, scaler, offset, low, high);
            const auto fed = gainFeedback * saturate (driveFeedback * state[4], table, scaler, offset, low, high);
            const auto a = dx + set.feedback * (fed - dx * compensation);
            const auto b = (set.b1 * state[0] + set.a1 * state[1]) + set.b0 * a;
            const auto c = (set.b1 * state[1] + set.a1 * state[2]) + set.b0 * b;
            const auto d = (set.b1 * state[2] + set.a1 * state[3]) + set.b0 * c;
            const auto e = (set.b1 * state[3] + set.a1 * state[4]) + set.b0 * d;
            state[0] = a;
            state[1] = b;
            state[2] = c;
            state[3] = d;
            state[4] = e;

            auto out = a * weights[0];
            out = out + b * weights[1];
            out = out + c * weights[2];
            out = out + d * weights[3];
            out = out + e * weights[4];

            if (inSquare)
                out.store (outputs[k] + r * width);
            else
                storeColumn (out, samples + r * width, n);
        }

        if constexpr (squares)
            if (inSquare && k + 1 == (size_t) width)
                turnOutputsBack<V, Registers> (outputs, samples, n + 1 - (size_t) width);
    }

    glides.settle();

    // Whether a lane wrote a sample that is not finite, read from its memories
    // at the end, at no cost per sample. Every output weighs all five stages
    // (0 times a NaN or an infinity is NaN), so such an output has a stage
    // that is not finite. Each stage after the first takes the one before it
    // and itself times its coefficient every sample, so a stage that is not
    // finite stays so and makes the next one so; the first stage, rebuilt each
    // sample from clamped table reads, makes the second one so on that sample.
    for (int r = 0; r < Registers; ++r)
    {
        auto nonFinite = V::zero();

        for (int k = 0; k < numStates; ++k)
            nonFinite = nonFinite | V::nonFinite (s[r][k]);

        const auto marked = V::bits (nonFinite);

        for (int i = 0; i < width && r * width + i < lanes.count; ++i)
            lanes.nonFinite[r * width + i] = ((marked >> i) & 1) != 0;
    }

    for (int k = 0; k < numStates; ++k)
    {
        for (int r = 0; r < Registers; ++r)
            s[r][k].store (scratch + r * width);

        for (int i = 0; i < lanes.count; ++i)
            lanes.state[k][i] = scratch[i];
    }
}

/** Runs lanes.count lanes in Registers registers of V. */
template <typename V, int Registers>
void runLanes (LadderLanes& lanes) noexcept
{
    const auto shared = lanes.numFilters == 1;

    if (lanes.scalesInput)
        shared ? runLanesOf<V, Registers, true, true> (lanes) : runLanesOf<V, Registers, true, false> (lanes);
    else
        shared ? runLanesOf<V, Registers, false, true> (lanes) : runLanesOf<V, Registers, false, false> (lanes);
}
} // namespace
} // namespace OMBRIXFilters::LadderKernels
