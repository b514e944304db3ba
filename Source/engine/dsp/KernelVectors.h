// The vector types of the kernels that are compiled twice: once for the
// baseline (SSE2, four lanes) and once for AVX2 (eight lanes). A kernel is a
// template over one of these types, so both forms run the same operations in
// the same order and give the same results bit for bit.
//
// Everything here has internal linkage (an unnamed namespace): a translation
// unit built with -mavx2 must not hand the linker an inline function that a
// baseline unit could end up calling.
#pragma once

#include <immintrin.h>

#include <cstdint>

namespace OMBRIX::Oscillators::Kernels
{
namespace
{
#define OMBRIX_KERNEL_INLINE inline __attribute__ ((always_inline))

/** One float lane: the scalar form of the kernels, in the low lane of an SSE register. */
struct F1
{
    using Native = __m128;
    using IntNative = __m128i;
    static constexpr int width = 1;

    Native v;

    static OMBRIX_KERNEL_INLINE F1 load (const float* p) noexcept { return { _mm_load_ss (p) }; }
    static OMBRIX_KERNEL_INLINE F1 set (float x) noexcept { return { _mm_set_ss (x) }; }
    static OMBRIX_KERNEL_INLINE F1 zero() noexcept { return { _mm_setzero_ps() }; }
    OMBRIX_KERNEL_INLINE void store (float* p) const noexcept { _mm_store_ss (p, v); }

    friend OMBRIX_KERNEL_INLINE F1 operator+ (F1 a, F1 b) noexcept { return { _mm_add_ss (a.v, b.v) }; }
    friend OMBRIX_KERNEL_INLINE F1 operator- (F1 a, F1 b) noexcept { return { _mm_sub_ss (a.v, b.v) }; }
    friend OMBRIX_KERNEL_INLINE F1 operator* (F1 a, F1 b) noexcept { return { _mm_mul_ss (a.v, b.v) }; }
    friend OMBRIX_KERNEL_INLINE F1 operator/ (F1 a, F1 b) noexcept { return { _mm_div_ss (a.v, b.v) }; }
    friend OMBRIX_KERNEL_INLINE F1 operator& (F1 a, F1 b) noexcept { return { _mm_and_ps (a.v, b.v) }; }
    friend OMBRIX_KERNEL_INLINE F1 operator| (F1 a, F1 b) noexcept { return { _mm_or_ps (a.v, b.v) }; }

    static OMBRIX_KERNEL_INLINE F1 max (F1 a, F1 b) noexcept { return { _mm_max_ss (b.v, a.v) }; }
    static OMBRIX_KERNEL_INLINE F1 min (F1 a, F1 b) noexcept { return { _mm_min_ss (b.v, a.v) }; }
    /** The processor's min and max (the second operand on ties and NaN), as JUCE's SIMD register gives them. */
    static OMBRIX_KERNEL_INLINE F1 nativeMax (F1 a, F1 b) noexcept { return { _mm_max_ss (a.v, b.v) }; }
    static OMBRIX_KERNEL_INLINE F1 nativeMin (F1 a, F1 b) noexcept { return { _mm_min_ss (a.v, b.v) }; }
    /** ~mask & b. */
    static OMBRIX_KERNEL_INLINE F1 andNot (F1 mask, F1 b) noexcept { return { _mm_andnot_ps (mask.v, b.v) }; }
    static OMBRIX_KERNEL_INLINE F1 abs (F1 a) noexcept { return { _mm_andnot_ps (_mm_set1_ps (-0.0f), a.v) }; }

    static OMBRIX_KERNEL_INLINE F1 lessThan (F1 a, F1 b) noexcept { return { _mm_cmplt_ss (a.v, b.v) }; }
    static OMBRIX_KERNEL_INLINE F1 lessOrEqual (F1 a, F1 b) noexcept { return { _mm_cmple_ss (a.v, b.v) }; }
    static OMBRIX_KERNEL_INLINE F1 greaterOrEqual (F1 a, F1 b) noexcept { return { _mm_cmpge_ss (a.v, b.v) }; }
    static OMBRIX_KERNEL_INLINE F1 greaterThan (F1 a, F1 b) noexcept { return { _mm_cmpgt_ss (a.v, b.v) }; }
    static OMBRIX_KERNEL_INLINE F1 finite (F1 a) noexcept { return { _mm_cmpeq_ss (_mm_sub_ss (a.v, a.v), _mm_setzero_ps()) }; }
    static OMBRIX_KERNEL_INLINE F1 nonFinite (F1 a) noexcept { return { _mm_cmpneq_ss (_mm_sub_ss (a.v, a.v), _mm_setzero_ps()) }; }
    static OMBRIX_KERNEL_INLINE F1 select (F1 mask, F1 a, F1 b) noexcept { return { _mm_or_ps (_mm_and_ps (mask.v, a.v), _mm_andnot_ps (mask.v, b.v)) }; }
    static OMBRIX_KERNEL_INLINE int bits (F1 mask) noexcept { return _mm_movemask_ps (mask.v) & 1; }
    static constexpr int allBits = 0x1;

    OMBRIX_KERNEL_INLINE IntNative truncate() const noexcept { return _mm_cvttps_epi32 (v); }
    static OMBRIX_KERNEL_INLINE F1 fromInts (IntNative i) noexcept { return { _mm_cvtepi32_ps (i) }; }
    static OMBRIX_KERNEL_INLINE IntNative loadInts (const int32_t* p) noexcept { return _mm_cvtsi32_si128 (*p); }
    static OMBRIX_KERNEL_INLINE void storeInts (int32_t* p, IntNative i) noexcept { *p = _mm_cvtsi128_si32 (i); }
    static OMBRIX_KERNEL_INLINE IntNative addInts (IntNative a, int b) noexcept { return _mm_add_epi32 (a, _mm_set1_epi32 (b)); }
    static OMBRIX_KERNEL_INLINE IntNative andInts (IntNative a, IntNative b) noexcept { return _mm_and_si128 (a, b); }
    static OMBRIX_KERNEL_INLINE IntNative setInts (int32_t x) noexcept { return _mm_set1_epi32 (x); }
    static OMBRIX_KERNEL_INLINE IntNative orInts (IntNative a, IntNative b) noexcept { return _mm_or_si128 (a, b); }
    static OMBRIX_KERNEL_INLINE IntNative subInts (IntNative a, IntNative b) noexcept { return _mm_sub_epi32 (a, b); }
    static OMBRIX_KERNEL_INLINE IntNative shiftLeftInts (IntNative a, int n) noexcept { return _mm_slli_epi32 (a, n); }
    static OMBRIX_KERNEL_INLINE IntNative shiftRightInts (IntNative a, int n) noexcept { return _mm_srli_epi32 (a, n); }
    /** The bits of the lanes as integers, and back. */
    OMBRIX_KERNEL_INLINE IntNative bits() const noexcept { return _mm_castps_si128 (v); }
    static OMBRIX_KERNEL_INLINE F1 fromBits (IntNative i) noexcept { return { _mm_castsi128_ps (i) }; }

    /** Each lane's value at pointers[lane][indices[lane]]. */
    static OMBRIX_KERNEL_INLINE F1 gather (const float* const* pointers, const int32_t* indices) noexcept
    {
        return { _mm_load_ss (pointers[0] + indices[0]) };
    }

    /** Each lane's value at base[index of the lane]. */
    static OMBRIX_KERNEL_INLINE F1 gatherAt (const float* base, IntNative indices) noexcept
    {
        return { _mm_load_ss (base + _mm_cvtsi128_si32 (indices)) };
    }
};

/** Four float lanes in an SSE register. */
struct F4
{
    using Native = __m128;
    using IntNative = __m128i;
    static constexpr int width = 4;

    Native v;

    static OMBRIX_KERNEL_INLINE F4 load (const float* p) noexcept { return { _mm_loadu_ps (p) }; }
    static OMBRIX_KERNEL_INLINE F4 set (float x) noexcept { return { _mm_set1_ps (x) }; }
    static OMBRIX_KERNEL_INLINE F4 zero() noexcept { return { _mm_setzero_ps() }; }
    OMBRIX_KERNEL_INLINE void store (float* p) const noexcept { _mm_storeu_ps (p, v); }

    friend OMBRIX_KERNEL_INLINE F4 operator+ (F4 a, F4 b) noexcept { return { _mm_add_ps (a.v, b.v) }; }
    friend OMBRIX_KERNEL_INLINE F4 operator- (F4 a, F4 b) noexcept { return { _mm_sub_ps (a.v, b.v) }; }
    friend OMBRIX_KERNEL_INLINE F4 operator* (F4 a, F4 b) noexcept { return { _mm_mul_ps (a.v, b.v) }; }
    friend OMBRIX_KERNEL_INLINE F4 operator/ (F4 a, F4 b) noexcept { return { _mm_div_ps (a.v, b.v) }; }
    friend OMBRIX_KERNEL_INLINE F4 operator& (F4 a, F4 b) noexcept { return { _mm_and_ps (a.v, b.v) }; }
    friend OMBRIX_KERNEL_INLINE F4 operator| (F4 a, F4 b) noexcept { return { _mm_or_ps (a.v, b.v) }; }

    /** max and min as std::max (a, b) and std::min (a, b) give them for numbers that are not NaN. */
    static OMBRIX_KERNEL_INLINE F4 max (F4 a, F4 b) noexcept { return { _mm_max_ps (b.v, a.v) }; }
    static OMBRIX_KERNEL_INLINE F4 min (F4 a, F4 b) noexcept { return { _mm_min_ps (b.v, a.v) }; }
    /** The processor's min and max (the second operand on ties and NaN), as JUCE's SIMD register gives them. */
    static OMBRIX_KERNEL_INLINE F4 nativeMax (F4 a, F4 b) noexcept { return { _mm_max_ps (a.v, b.v) }; }
    static OMBRIX_KERNEL_INLINE F4 nativeMin (F4 a, F4 b) noexcept { return { _mm_min_ps (a.v, b.v) }; }
    /** ~mask & b. */
    static OMBRIX_KERNEL_INLINE F4 andNot (F4 mask, F4 b) noexcept { return { _mm_andnot_ps (mask.v, b.v) }; }
    static OMBRIX_KERNEL_INLINE F4 abs (F4 a) noexcept { return { _mm_andnot_ps (_mm_set1_ps (-0.0f), a.v) }; }

    // Comparisons give all-ones lanes where true.
    static OMBRIX_KERNEL_INLINE F4 lessThan (F4 a, F4 b) noexcept { return { _mm_cmplt_ps (a.v, b.v) }; }
    static OMBRIX_KERNEL_INLINE F4 lessOrEqual (F4 a, F4 b) noexcept { return { _mm_cmple_ps (a.v, b.v) }; }
    static OMBRIX_KERNEL_INLINE F4 greaterOrEqual (F4 a, F4 b) noexcept { return { _mm_cmpge_ps (a.v, b.v) }; }
    static OMBRIX_KERNEL_INLINE F4 greaterThan (F4 a, F4 b) noexcept { return { _mm_cmpgt_ps (a.v, b.v) }; }
    /** All-ones where the lane is finite (neither NaN nor infinite). */
    static OMBRIX_KERNEL_INLINE F4 finite (F4 a) noexcept { return { _mm_cmpeq_ps (_mm_sub_ps (a.v, a.v), _mm_setzero_ps()) }; }
    /** All-ones where the lane is NaN or infinite. */
    static OMBRIX_KERNEL_INLINE F4 nonFinite (F4 a) noexcept { return { _mm_cmpneq_ps (_mm_sub_ps (a.v, a.v), _mm_setzero_ps()) }; }
    /** a where the mask is set, b elsewhere. */
    static OMBRIX_KERNEL_INLINE F4 select (F4 mask, F4 a, F4 b) noexcept { return { _mm_or_ps (_mm_and_ps (mask.v, a.v), _mm_andnot_ps (mask.v, b.v)) }; }
    /** One bit per lane, set where the mask lane is set. */
    static OMBRIX_KERNEL_INLINE int bits (F4 mask) noexcept { return _mm_movemask_ps (mask.v); }
    static constexpr int allBits = 0xf;

    /** Truncation towards zero to 32-bit integers, stored; and their float values. */
    OMBRIX_KERNEL_INLINE IntNative truncate() const noexcept { return _mm_cvttps_epi32 (v); }
    static OMBRIX_KERNEL_INLINE F4 fromInts (IntNative i) noexcept { return { _mm_cvtepi32_ps (i) }; }
    static OMBRIX_KERNEL_INLINE IntNative loadInts (const int32_t* p) noexcept { return _mm_loadu_si128 (reinterpret_cast<const __m128i*> (p)); }
    static OMBRIX_KERNEL_INLINE void storeInts (int32_t* p, IntNative i) noexcept { _mm_storeu_si128 (reinterpret_cast<__m128i*> (p), i); }
    static OMBRIX_KERNEL_INLINE IntNative addInts (IntNative a, int b) noexcept { return _mm_add_epi32 (a, _mm_set1_epi32 (b)); }
    static OMBRIX_KERNEL_INLINE IntNative andInts (IntNative a, IntNative b) noexcept { return _mm_and_si128 (a, b); }
    static OMBRIX_KERNEL_INLINE IntNative setInts (int32_t x) noexcept { return _mm_set1_epi32 (x); }
    static OMBRIX_KERNEL_INLINE IntNative orInts (IntNative a, IntNative b) noexcept { return _mm_or_si128 (a, b); }
    static OMBRIX_KERNEL_INLINE IntNative subInts (IntNative a, IntNative b) noexcept { return _mm_sub_epi32 (a, b); }
    static OMBRIX_KERNEL_INLINE IntNative shiftLeftInts (IntNative a, int n) noexcept { return _mm_slli_epi32 (a, n); }
    static OMBRIX_KERNEL_INLINE IntNative shiftRightInts (IntNative a, int n) noexcept { return _mm_srli_epi32 (a, n); }
    OMBRIX_KERNEL_INLINE IntNative bits() const noexcept { return _mm_castps_si128 (v); }
    static OMBRIX_KERNEL_INLINE F4 fromBits (IntNative i) noexcept { return { _mm_castsi128_ps (i) }; }

    static OMBRIX_KERNEL_INLINE F4 gather (const float* const* pointers, const int32_t* indices) noexcept
    {
        return { _mm_setr_ps (pointers[0][indices[0]], pointers[1][indices[1]], pointers[2][indices[2]], pointers[3][indices[3]]) };
    }

    static OMBRIX_KERNEL_INLINE F4 gatherAt (const float* base, IntNative indices) noexcept
    {
        alignas (16) int32_t at[4];
        _mm_store_si128 (reinterpret_cast<__m128i*> (at), indices);
        return { _mm_setr_ps (base[at[0]], base[at[1]], base[at[2]], base[at[3]]) };
    }
};

/** Four floats from each lane's place, base + at[k] + from, turned over so that points[j] holds every
    lane's point j: the load of a four-point read. */
OMBRIX_KERNEL_INLINE void loadFourEach (const float* base, const int32_t* at, int from, F4 (&points)[4]) noexcept
{
    auto r0 = _mm_loadu_ps (base + at[0] + from), r1 = _mm_loadu_ps (base + at[1] + from);
    auto r2 = _mm_loadu_ps (base + at[2] + from), r3 = _mm_loadu_ps (base + at[3] + from);
    _MM_TRANSPOSE4_PS (r0, r1, r2, r3);
    points[0] = { r0 };
    points[1] = { r1 };
    points[2] = { r2 };
    points[3] = { r3 };
}

#if defined(__AVX2__)
/** Eight float lanes in an AVX register. */
struct F8
{
    using Native = __m256;
    using IntNative = __m256i;
    static constexpr int width = 8;

    Native v;

    static OMBRIX_KERNEL_INLINE F8 load (const float* p) noexcept { return { _mm256_loadu_ps (p) }; }
    static OMBRIX_KERNEL_INLINE F8 set (float x) noexcept { return { _mm256_set1_ps (x) }; }
    static OMBRIX_KERNEL_INLINE F8 zero() noexcept { return { _mm256_setzero_ps() }; }
    OMBRIX_KERNEL_INLINE void store (float* p) const noexcept { _mm256_storeu_ps (p, v); }

    friend OMBRIX_KERNEL_INLINE F8 operator+ (F8 a, F8 b) noexcept { return { _mm256_add_ps (a.v, b.v) }; }
    friend OMBRIX_KERNEL_INLINE F8 operator- (F8 a, F8 b) noexcept { return { _mm256_sub_ps (a.v, b.v) }; }
    friend OMBRIX_KERNEL_INLINE F8 operator* (F8 a, F8 b) noexcept { return { _mm256_mul_ps (a.v, b.v) }; }
    friend OMBRIX_KERNEL_INLINE F8 operator/ (F8 a, F8 b) noexcept { return { _mm256_div_ps (a.v, b.v) }; }
    friend OMBRIX_KERNEL_INLINE F8 operator& (F8 a, F8 b) noexcept { return { _mm256_and_ps (a.v, b.v) }; }
    friend OMBRIX_KERNEL_INLINE F8 operator| (F8 a, F8 b) noexcept { return { _mm256_or_ps (a.v, b.v) }; }

    static OMBRIX_KERNEL_INLINE F8 max (F8 a, F8 b) noexcept { return { _mm256_max_ps (b.v, a.v) }; }
    static OMBRIX_KERNEL_INLINE F8 min (F8 a, F8 b) noexcept { return { _mm256_min_ps (b.v, a.v) }; }
    /** The processor's min and max (the second operand on ties and NaN), as JUCE's SIMD register gives them. */
    static OMBRIX_KERNEL_INLINE F8 nativeMax (F8 a, F8 b) noexcept { return { _mm256_max_ps (a.v, b.v) }; }
    static OMBRIX_KERNEL_INLINE F8 nativeMin (F8 a, F8 b) noexcept { return { _mm256_min_ps (a.v, b.v) }; }
    /** ~mask & b. */
    static OMBRIX_KERNEL_INLINE F8 andNot (F8 mask, F8 b) noexcept { return { _mm256_andnot_ps (mask.v, b.v) }; }
    static OMBRIX_KERNEL_INLINE F8 abs (F8 a) noexcept { return { _mm256_andnot_ps (_mm256_set1_ps (-0.0f), a.v) }; }

    static OMBRIX_KERNEL_INLINE F8 lessThan (F8 a, F8 b) noexcept { return { _mm256_cmp_ps (a.v, b.v, _CMP_LT_OQ) }; }
    static OMBRIX_KERNEL_INLINE F8 lessOrEqual (F8 a, F8 b) noexcept { return { _mm256_cmp_ps (a.v, b.v, _CMP_LE_OQ) }; }
    static OMBRIX_KERNEL_INLINE F8 greaterOrEqual (F8 a, F8 b) noexcept { return { _mm256_cmp_ps (a.v, b.v, _CMP_GE_OQ) }; }
    static OMBRIX_KERNEL_INLINE F8 greaterThan (F8 a, F8 b) noexcept { return { _mm256_cmp_ps (a.v, b.v, _CMP_GT_OQ) }; }
    static OMBRIX_KERNEL_INLINE F8 finite (F8 a) noexcept { return { _mm256_cmp_ps (_mm256_sub_ps (a.v, a.v), _mm256_setzero_ps(), _CMP_EQ_OQ) }; }
    static OMBRIX_KERNEL_INLINE F8 nonFinite (F8 a) noexcept { return { _mm256_cmp_ps (_mm256_sub_ps (a.v, a.v), _mm256_setzero_ps(), _CMP_NEQ_UQ) }; }
    static OMBRIX_KERNEL_INLINE F8 select (F8 mask, F8 a, F8 b) noexcept { return { _mm256_blendv_ps (b.v, a.v, mask.v) }; }
    static OMBRIX_KERNEL_INLINE int bits (F8 mask) noexcept { return _mm256_movemask_ps (mask.v); }
    static constexpr int allBits = 0xff;

    OMBRIX_KERNEL_INLINE IntNative truncate() const noexcept { return _mm256_cvttps_epi32 (v); }
    static OMBRIX_KERNEL_INLINE F8 fromInts (IntNative i) noexcept { return { _mm256_cvtepi32_ps (i) }; }
    static OMBRIX_KERNEL_INLINE IntNative loadInts (const int32_t* p) noexcept { return _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (p)); }
    static OMBRIX_KERNEL_INLINE void storeInts (int32_t* p, IntNative i) noexcept { _mm256_storeu_si256 (reinterpret_cast<__m256i*> (p), i); }
    static OMBRIX_KERNEL_INLINE IntNative addInts (IntNative a, int b) noexcept { return _mm256_add_epi32 (a, _mm256_set1_epi32 (b)); }
    static OMBRIX_KERNEL_INLINE IntNative andInts (IntNative a, IntNative b) noexcept { return _mm256_and_si256 (a, b); }
    static OMBRIX_KERNEL_INLINE IntNative setInts (int32_t x) noexcept { return _mm256_set1_epi32 (x); }
    static OMBRIX_KERNEL_INLINE IntNative orInts (IntNative a, IntNative b) noexcept { return _mm256_or_si256 (a, b); }
    static OMBRIX_KERNEL_INLINE IntNative subInts (IntNative a, IntNative b) noexcept { return _mm256_sub_epi32 (a, b); }
    static OMBRIX_KERNEL_INLINE IntNative shiftLeftInts (IntNative a, int n) noexcept { return _mm256_slli_epi32 (a, n); }
    static OMBRIX_KERNEL_INLINE IntNative shiftRightInts (IntNative a, int n) noexcept { return _mm256_srli_epi32 (a, n); }
    OMBRIX_KERNEL_INLINE IntNative bits() const noexcept { return _mm256_castps_si256 (v); }
    static OMBRIX_KERNEL_INLINE F8 fromBits (IntNative i) noexcept { return { _mm256_castsi256_ps (i) }; }

    static OMBRIX_KERNEL_INLINE F8 gather (const float* const* pointers, const int32_t* indices) noexcept
    {
        // Absolute addresses: each lane's pointer plus its index, four lanes to a gather.
        const auto indexWords = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (indices));
        const auto low = _mm256_add_epi64 (_mm256_loadu_si256 (reinterpret_cast<const __m256i*> (pointers)),
                                           _mm256_slli_epi64 (_mm256_cvtepi32_epi64 (_mm256_castsi256_si128 (indexWords)), 2));
        const auto high = _mm256_add_epi64 (_mm256_loadu_si256 (reinterpret_cast<const __m256i*> (pointers + 4)),
                                            _mm256_slli_epi64 (_mm256_cvtepi32_epi64 (_mm256_extracti128_si256 (indexWords, 1)), 2));
        const auto first = _mm256_i64gather_ps (static_cast<const float*> (nullptr), low, 1);
        const auto second = _mm256_i64gather_ps (static_cast<const float*> (nullptr), high, 1);
        return { _mm256_insertf128_ps (_mm256_castps128_ps256 (first), second, 1) };
    }

    static OMBRIX_KERNEL_INLINE F8 gatherAt (const float* base, IntNative indices) noexcept
    {
        return { _mm256_i32gather_ps (base, indices, 4) };
    }
};

/** As the four-lane form for eight lanes: lanes k and k + 4 share a register, one in each half, and each
    half is turned over as the four-lane form does. */
OMBRIX_KERNEL_INLINE void loadFourEach (const float* base, const int32_t* at, int from, F8 (&points)[4]) noexcept
{
    const auto pair = [base, at, from] (int k)
    { return _mm256_insertf128_ps (_mm256_castps128_ps256 (_mm_loadu_ps (base + at[k] + from)), _mm_loadu_ps (base + at[k + 4] + from), 1); };
    const auto r0 = pair (0), r1 = pair (1), r2 = pair (2), r3 = pair (3);
    const auto low01 = _mm256_unpacklo_ps (r0, r1), low23 = _mm256_unpacklo_ps (r2, r3);
    const auto high01 = _mm256_unpackhi_ps (r0, r1), high23 = _mm256_unpackhi_ps (r2, r3);
    points[0] = { _mm256_shuffle_ps (low01, low23, _MM_SHUFFLE (1, 0, 1, 0)) };
    points[1] = { _mm256_shuffle_ps (low01, low23, _MM_SHUFFLE (3, 2, 3, 2)) };
    points[2] = { _mm256_shuffle_ps (high01, high23, _MM_SHUFFLE (1, 0, 1, 0)) };
    points[3] = { _mm256_shuffle_ps (high01, high23, _MM_SHUFFLE (3, 2, 3, 2)) };
}
#endif
} // namespace
} // namespace OMBRIX::Oscillators::Kernels
