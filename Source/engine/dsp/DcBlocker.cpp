#include "engine/dsp/DcBlocker.h"

#include <emmintrin.h>

#include <algorithm>

namespace OMBRIX::DSP
{
namespace
{
struct Lanes
{
    __m128d pole, previousInput, output;
};

// Loads the left and right samples at i into the two lanes, as doubles; a sample that is not a
// number (x - x is 0 only for a finite x) counts as silence.
__m128d loadPair (const float* left, const float* right, int i) noexcept
{
    const auto pair = _mm_cvtps_pd (_mm_unpacklo_ps (_mm_load_ss (left + i), _mm_load_ss (right + i)));
    return _mm_and_pd (pair, _mm_cmpeq_pd (_mm_sub_pd (pair, pair), _mm_setzero_pd()));
}

void storePair (__m128d output, float* left, float* right, int i) noexcept
{
    const auto narrowed = _mm_cvtpd_ps (output);
    _mm_store_ss (left + i, narrowed);
    _mm_store_ss (right + i, _mm_shuffle_ps (narrowed, narrowed, 1));
}
} // namespace

void DcBlocker::processPair (DcBlocker& left, DcBlocker& right, float* leftSamples, float* rightSamples,
                             int numSamples) noexcept
{
    // Each channel's recursion waits on its previous output; in the two lanes
    // of one register both wait once per sample instead of one after the other.
    // An output below the snap is rare while there is sound, so each run of
    // samples is first taken without it, which keeps the compare off the
    // recursion, and taken again with it only when some output fell below.
    constexpr int kRun = 16;
    const auto snap = _mm_set1_pd (kSnap);
    const auto magnitudeBits = _mm_castsi128_pd (_mm_set1_epi64x (0x7fffffffffffffffLL));
    Lanes lanes { _mm_set_pd (right.pole, left.pole), _mm_set_pd (right.previousInput, left.previousInput),
                  _mm_set_pd (right.output, left.output) };
    __m128d outputs[kRun];

    for (int start = 0; start < numSamples; start += kRun)
    {
        const auto n = std::min (kRun, numSamples - start);
        auto previousInput = lanes.previousInput, output = lanes.output;
        auto smallest = _mm_set1_pd (1.0);

        for (int i = 0; i < n; ++i)
        {
            const auto x = loadPair (leftSamples, rightSamples, start + i);
            output = _mm_add_pd (_mm_sub_pd (x, previousInput), _mm_mul_pd (lanes.pole, output));
            previousInput = x;
            smallest = _mm_min_pd (smallest, _mm_and_pd (output, magnitudeBits));
            outputs[i] = output;
        }

        // Not below the snap, and no output that is not a number (which fails the compare as it would the snap's).
        if (_mm_movemask_pd (_mm_cmpge_pd (smallest, snap)) == 3)
        {
            for (int i = 0; i < n; ++i)
                storePair (outputs[i], leftSamples, rightSamples, start + i);

            lanes.previousInput = previousInput;
            lanes.output = output;
            continue;
        }

        for (int i = 0; i < n; ++i)
        {
            const auto x = loadPair (leftSamples, rightSamples, start + i);
            const auto y = _mm_add_pd (_mm_sub_pd (x, lanes.previousInput), _mm_mul_pd (lanes.pole, lanes.output));
            lanes.previousInput = x;
            lanes.output = _mm_andnot_pd (_mm_cmplt_pd (_mm_and_pd (y, magnitudeBits), snap), y);
            storePair (lanes.output, leftSamples, rightSamples, start + i);
        }
    }

    _mm_storel_pd (&left.previousInput, lanes.previousInput);
    _mm_storeh_pd (&right.previousInput, lanes.previousInput);
    _mm_storel_pd (&left.output, lanes.output);
    _mm_storeh_pd (&right.output, lanes.output);
}
} // namespace OMBRIX::DSP
