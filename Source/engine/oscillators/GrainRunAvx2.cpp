// The grain run with eight samples per AVX register; see GrainRun.h. Built
// with -mavx2 -mfma -ffp-contract=off and called only on processors that
// have AVX2: it includes nothing but the run's record and the kernels' lane
// spline. Every lane does what the four-wide render does for its sample,
// operation for operation, so both give the same samples.
#include "engine/oscillators/GrainRun.h"
#include "engine/oscillators/KernelCubic.h"

#include <immintrin.h>

namespace OMBRIX::Oscillators
{
namespace
{
#define OMBRIX_GRAIN_INLINE inline __attribute__ ((always_inline))

// The cubic reads of one channel at eight frames and fractions; false when a result is not finite. Each
// register holds the four frames around lane k in its low half and those around lane k + 4 in its high
// half, so the in-lane transpose leaves the four taps of all eight lanes.
OMBRIX_GRAIN_INLINE bool readEight (const float* data, const int* frame, __m256 t, __m256& out) noexcept
{
    auto r0 = _mm256_loadu2_m128 (data + frame[4] - 1, data + frame[0] - 1);
    auto r1 = _mm256_loadu2_m128 (data + frame[5] - 1, data + frame[1] - 1);
    auto r2 = _mm256_loadu2_m128 (data + frame[6] - 1, data + frame[2] - 1);
    auto r3 = _mm256_loadu2_m128 (data + frame[7] - 1, data + frame[3] - 1);
    const auto t0 = _mm256_unpacklo_ps (r0, r1), t1 = _mm256_unpacklo_ps (r2, r3);
    const auto t2 = _mm256_unpackhi_ps (r0, r1), t3 = _mm256_unpackhi_ps (r2, r3);
    r0 = _mm256_shuffle_ps (t0, t1, _MM_SHUFFLE (1, 0, 1, 0));
    r1 = _mm256_shuffle_ps (t0, t1, _MM_SHUFFLE (3, 2, 3, 2));
    r2 = _mm256_shuffle_ps (t2, t3, _MM_SHUFFLE (1, 0, 1, 0));
    r3 = _mm256_shuffle_ps (t2, t3, _MM_SHUFFLE (3, 2, 3, 2));
    out = Kernels::cubic (Kernels::F8 { t }, Kernels::F8 { r0 }, Kernels::F8 { r1 }, Kernels::F8 { r2 }, Kernels::F8 { r3 }).v;
    return _mm256_movemask_ps (_mm256_cmp_ps (_mm256_sub_ps (out, out), _mm256_setzero_ps(), _CMP_EQ_OQ)) == 0xff;
}

// The window at the grain's next eight samples, read from its table as the four-wide render does.
OMBRIX_GRAIN_INLINE __m256 windowEight (const GrainRunArgs& run) noexcept
{
    const auto remaining = _mm256_cvtepi32_ps (_mm256_sub_epi32 (_mm256_set1_epi32 (run.remaining), _mm256_setr_epi32 (0, 1, 2, 3, 4, 5, 6, 7)));
    const auto ratio = _mm256_sub_ps (_mm256_set1_ps (1.0f), _mm256_div_ps (remaining, _mm256_set1_ps (run.length)));
    const auto phase = _mm256_min_ps (_mm256_max_ps (ratio, _mm256_setzero_ps()), _mm256_set1_ps (1.0f));
    const auto x = _mm256_mul_ps (phase, _mm256_set1_ps (run.windowPoints));
    const auto index = _mm256_cvttps_epi32 (x);
    // Each lane's two table points in one load; two registers of four pairs, split into the points.
    alignas (32) int at[8];
    _mm256_store_si256 (reinterpret_cast<__m256i*> (at), index);
    const auto* table = run.window;
    const auto pairs = [table, &at] (int first, int second)
    {
        const auto low = _mm_castpd_ps (_mm_load_sd (reinterpret_cast<const double*> (table + at[first])));
        return _mm_loadh_pi (low, reinterpret_cast<const __m64*> (table + at[second]));
    };
    const auto a = _mm256_set_m128 (pairs (4, 5), pairs (0, 1));
    const auto b = _mm256_set_m128 (pairs (6, 7), pairs (2, 3));
    const auto w0 = _mm256_shuffle_ps (a, b, _MM_SHUFFLE (2, 0, 2, 0));
    const auto w1 = _mm256_shuffle_ps (a, b, _MM_SHUFFLE (3, 1, 3, 1));
    return _mm256_add_ps (w0, _mm256_mul_ps (_mm256_sub_ps (w1, w0), _mm256_sub_ps (x, _mm256_cvtepi32_ps (index))));
}
} // namespace

int renderGrainRunAvx2 (GrainRunArgs& run) noexcept
{
    const auto increment = run.increment;
    const auto amplitude = _mm256_set1_ps (run.amplitude);
    const auto gainLeft = _mm256_set1_ps (run.gainLeft), gainRight = _mm256_set1_ps (run.gainRight);
    const auto stereo = run.sourceRight != run.sourceLeft;
    auto done = 0;

    for (; done + 8 <= run.count; done += 8)
    {
        // The positions step one after another, as the per-sample render's do; their frames and fractions
        // then come four at a time (truncation, as the cast, for positions that are not negative).
        const auto p0 = run.position;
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
        alignas (32) int frame[8];
        _mm256_store_si256 (reinterpret_cast<__m256i*> (frame), _mm256_set_m128i (iHigh, iLow));
        const auto t = _mm256_set_m128 (fHigh, fLow);
        __m256 sL, sR;

        if (! readEight (run.sourceLeft, frame, t, sL))
            break;

        if (stereo)
        {
            if (! readEight (run.sourceRight, frame, t, sR))
                break;
        }
        else
        {
            sR = sL;
        }

        const auto gain = _mm256_mul_ps (windowEight (run), amplitude);
        auto* left = run.outLeft + done;
        auto* right = run.outRight + done;
        _mm256_storeu_ps (left, _mm256_add_ps (_mm256_loadu_ps (left), _mm256_mul_ps (_mm256_mul_ps (gain, sL), gainLeft)));
        _mm256_storeu_ps (right, _mm256_add_ps (_mm256_loadu_ps (right), _mm256_mul_ps (_mm256_mul_ps (gain, sR), gainRight)));
        run.remaining -= 8;
        run.position = p7 + increment;
    }

    return done;
}
} // namespace OMBRIX::Oscillators
