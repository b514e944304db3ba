/*
    PixelBlend: PixelARGB::blend for four premultiplied pixels at once
    (SSE2), in the renderer's integer arithmetic and truncations.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#if JUCE_USE_SSE_INTRINSICS
#include <emmintrin.h>

namespace OMBRIX::UI
{
/** Two pixels in 16-bit lanes: src scaled by level unless it is 256 (as the renderer's blend with an
    extra alpha scales it: (level × c) >> 8), then laid over dest. */
inline __m128i blendTwoPixels (__m128i dest, __m128i src, int level) noexcept
{
    if (level < 256)
        src = _mm_srli_epi16 (_mm_mullo_epi16 (src, _mm_set1_epi16 ((short) level)), 8);
    const auto inverse = _mm_sub_epi16 (_mm_set1_epi16 (256), _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (src, 0xff), 0xff));
    return _mm_min_epi16 (_mm_add_epi16 (src, _mm_srli_epi16 (_mm_mullo_epi16 (dest, inverse), 8)), _mm_set1_epi16 (255));
}

/** Four packed pixels of src laid over four of dest, as PixelARGB::blend lays each. */
inline __m128i blendFourPixels (__m128i dest, __m128i src, int level) noexcept
{
    const auto zero = _mm_setzero_si128();
    return _mm_packus_epi16 (blendTwoPixels (_mm_unpacklo_epi8 (dest, zero), _mm_unpacklo_epi8 (src, zero), level),
                             blendTwoPixels (_mm_unpackhi_epi8 (dest, zero), _mm_unpackhi_epi8 (src, zero), level));
}
} // namespace OMBRIX::UI
#endif
