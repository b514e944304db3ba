// The curve layers' blend four pixels to an AVX register; see
// CurveLayerBlendKernels.h. Built with -mavx2 and called only on processors
// that have AVX2: it includes nothing but the kernel and its vector types.
#include "ui/envelopes/CurveLayerBlendKernels.h"
#include "ui/envelopes/PixelGroups.h"

#include <immintrin.h>

namespace OMBRIX::Envelopes
{
namespace
{
/** One layer's blend of four pixels held as 16-bit blue, green, red and a spare lane each: a partial
    level scales the source by level / 256 (255 counting as 256), the pixel below keeps
    (256 - source alpha) / 256 of itself, and the sum is held to 255. */
inline __m256i blendFour (__m256i under, __m256i source, __m256i level) noexcept
{
    const auto full = _mm256_add_epi16 (level, _mm256_srli_epi16 (_mm256_add_epi16 (level, _mm256_set1_epi16 (1)), 8));
    const auto s = _mm256_srli_epi16 (_mm256_mullo_epi16 (source, full), 8);
    const auto alpha = _mm256_sub_epi16 (_mm256_set1_epi16 (0x100), _mm256_shufflehi_epi16 (_mm256_shufflelo_epi16 (s, 0xff), 0xff));
    const auto sum = _mm256_add_epi16 (s, _mm256_srli_epi16 (_mm256_mullo_epi16 (under, alpha), 8));
    return _mm256_min_epi16 (sum, _mm256_set1_epi16 (0xff));
}

/** Four levels of a coverage row, as one number (none for a layer not drawn). */
inline int fourLevels (const uint8_t* row, int x) noexcept
{
    int levels = 0;

    if (row != nullptr)
        __builtin_memcpy (&levels, row + x, sizeof (levels));

    return levels;
}
} // namespace

void blendSixteensAvx2 (uint8_t* pixels, int from, int to, const uint8_t* const rows[3], const uint64_t sources[3]) noexcept
{
    const auto z = (char) -1;
    // Each half of the register takes two of the four pixels, and each pixel its own level in all four lanes.
    const auto spreadPixels = _mm256_setr_epi8 (0, z, 1, z, 2, z, z, z, 3, z, 4, z, 5, z, z, z, 6, z, 7, z, 8, z, z, z, 9, z, 10, z, 11, z, z, z);
    const auto spreadLevels = _mm256_setr_epi8 (0, z, 0, z, 0, z, 0, z, 1, z, 1, z, 1, z, 1, z, 2, z, 2, z, 2, z, 2, z, 3, z, 3, z, 3, z, 3, z);
    const auto packed = _mm_setr_epi8 (0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, z, z, z, z);
    const __m256i source[3] = { _mm256_set1_epi64x ((long long) sources[0]), _mm256_set1_epi64x ((long long) sources[1]), _mm256_set1_epi64x ((long long) sources[2]) };

    for (int x = from; x < to; x += 16)
    {
        __m128i groups[4], out[4];
        readPixelGroups (pixels + 3 * x, groups);

        for (int g = 0; g < 4; ++g)
        {
            auto lanes = _mm256_shuffle_epi8 (_mm256_broadcastsi128_si256 (groups[g]), spreadPixels);

            for (int k = 0; k < 3; ++k)
                if (const auto four = fourLevels (rows[k], x + 4 * g); four != 0)
                    lanes = blendFour (lanes, source[k], _mm256_shuffle_epi8 (_mm256_set1_epi32 (four), spreadLevels));

            out[g] = _mm_shuffle_epi8 (_mm_packus_epi16 (_mm256_castsi256_si128 (lanes), _mm256_extracti128_si256 (lanes, 1)), packed);
        }

        writePixelGroups (pixels + 3 * x, out);
    }
}
} // namespace OMBRIX::Envelopes
