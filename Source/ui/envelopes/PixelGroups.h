/*
    Sixteen RGB pixels (48 bytes) as four groups of four, for the curve
    layers' blend in both its forms. The bytes are read and written whole:
    writing one group of four over the first bytes of the next, and then
    reading that one, would stall each read until the write before it is
    done.

    Everything here has internal linkage (an unnamed namespace): a unit
    built with -mavx2 must not hand the linker an inline function that a
    baseline unit could end up calling.
*/
#pragma once

#include <immintrin.h>

#include <cstdint>

namespace OMBRIX::Envelopes
{
namespace
{
/** The four groups of the sixteen pixels at bytes, each in the low twelve bytes of its register. */
__attribute__ ((target ("ssse3"))) inline void readPixelGroups (const uint8_t* bytes, __m128i groups[4]) noexcept
{
    const auto* at = reinterpret_cast<const __m128i*> (bytes);
    const auto first = _mm_loadu_si128 (at), second = _mm_loadu_si128 (at + 1), third = _mm_loadu_si128 (at + 2);
    groups[0] = first;
    groups[1] = _mm_alignr_epi8 (second, first, 12);
    groups[2] = _mm_alignr_epi8 (third, second, 8);
    groups[3] = _mm_srli_si128 (third, 4);
}

/** Writes four groups (twelve bytes each, the rest of each register clear) back as the 48 bytes at bytes. */
__attribute__ ((target ("ssse3"))) inline void writePixelGroups (uint8_t* bytes, const __m128i groups[4]) noexcept
{
    auto* at = reinterpret_cast<__m128i*> (bytes);
    _mm_storeu_si128 (at, _mm_or_si128 (groups[0], _mm_slli_si128 (groups[1], 12)));
    _mm_storeu_si128 (at + 1, _mm_or_si128 (_mm_srli_si128 (groups[1], 4), _mm_slli_si128 (groups[2], 8)));
    _mm_storeu_si128 (at + 2, _mm_or_si128 (_mm_srli_si128 (groups[2], 8), _mm_slli_si128 (groups[3], 4)));
}
} // namespace
} // namespace OMBRIX::Envelopes
