/*
    RadialIndex: the renderer's radial gradient lookup for four pixels at
    once (SSE2): the entry at the distance's root times the scale, rounded
    to nearest with ties to even as roundToInt rounds, or the last entry at
    or beyond the outer point.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#if JUCE_USE_SSE_INTRINSICS
#include <emmintrin.h>

#include <cmath>

namespace OMBRIX::UI
{
/** The entries for the squared distances in d01 (pixels 0, 1) and d23 (2, 3), written to index. A
    float root finds each to within a millionth of the index, which decides the rounding unless the
    scaled distance lies that close to a half: those few take the renderer's double root. A distance
    that is not a number takes the last entry. */
inline void radialEntries (__m128d d01, __m128d d23, double invScale, double maxDist, int last, int (&index)[4]) noexcept
{
    const auto scaleFloat = _mm_set1_ps ((float) invScale);
    const auto nearHalf = _mm_set1_ps (0.5f - 1.0e-6f * (float) (last + 1) - 1.0e-5f);
    const auto scaled = _mm_mul_ps (_mm_sqrt_ps (_mm_movelh_ps (_mm_cvtpd_ps (d01), _mm_cvtpd_ps (d23))), scaleFloat);
    const auto rounded = _mm_cvtps_epi32 (scaled);
    const auto fromHalf = _mm_andnot_ps (_mm_set1_ps (-0.0f), _mm_sub_ps (scaled, _mm_cvtepi32_ps (rounded)));
    const auto outer = _mm_set1_pd (maxDist);
    const auto beyond = _mm_unpacklo_epi64 (_mm_shuffle_epi32 (_mm_castpd_si128 (_mm_cmpnlt_pd (d01, outer)), _MM_SHUFFLE (2, 0, 2, 0)),
                                            _mm_shuffle_epi32 (_mm_castpd_si128 (_mm_cmpnlt_pd (d23, outer)), _MM_SHUFFLE (2, 0, 2, 0)));
    alignas (16) int entries[4];
    _mm_store_si128 (reinterpret_cast<__m128i*> (entries), _mm_or_si128 (_mm_andnot_si128 (beyond, rounded), _mm_and_si128 (beyond, _mm_set1_epi32 (last))));
    if (const auto close = _mm_movemask_ps (_mm_andnot_ps (_mm_castsi128_ps (beyond), _mm_cmpgt_ps (fromHalf, nearHalf))))
    {
        alignas (16) double distance[4];
        _mm_store_pd (distance, d01);
        _mm_store_pd (distance + 2, d23);
        for (int k = 0; k < 4; ++k)
            if ((close >> k) & 1)
                entries[k] = juce::roundToInt (std::sqrt (distance[k]) * invScale);
    }
    for (int k = 0; k < 4; ++k)
        index[k] = juce::jlimit (0, last, entries[k]);
}
} // namespace OMBRIX::UI
#endif
