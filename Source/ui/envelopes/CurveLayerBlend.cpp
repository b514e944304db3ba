#include "ui/envelopes/CurveLayerBlend.h"

#include "platform/SimdKernels.h"
#include "ui/envelopes/CurveLayerBlendKernels.h"

#include <cstring>

#if defined(__SSE2__)
#include "ui/envelopes/PixelGroups.h"

#include <tmmintrin.h>
#endif

namespace OMBRIX::Envelopes
{
namespace
{
using juce::uint64;
using juce::uint8;

constexpr uint64 kLanes = 0x00ff00ff00ffull;   ///< the blue, green and red lanes of a pixel held 16 bits a channel
constexpr uint64 kCarries = 0x000100010001ull; ///< the lowest bit above each of those lanes' bytes
constexpr uint64 kLanesAndAlpha = 0x00ff00ff00ff00ffull;

/** A premultiplied colour held as blue, green, red and alpha in 16-bit lanes. */
uint64 spread (juce::PixelARGB c) noexcept
{
    return (uint64) c.getBlue() | ((uint64) c.getGreen() << 16) | ((uint64) c.getRed() << 32) | ((uint64) c.getAlpha() << 48);
}

/** One channel sum of the blend, at most 510, held to 255 as the renderer's clamp holds it. */
uint64 clampLanes (uint64 x) noexcept
{
    return (x | (((x >> 8) & kCarries) * 0xff)) & kLanes;
}

/** The renderer's blend of a premultiplied source (spread) at a coverage level onto a pixel held in
    lanes: a full level takes the source as it is, a partial one scales each of its components by
    level / 256 (255 counts as 256, which leaves the source as it is, and 0 as nothing). */
inline uint64 blendLanes (uint64 under, uint64 source, uint32_t level) noexcept
{
    const auto s = ((source * (level + ((level + 1) >> 8))) >> 8) & kLanesAndAlpha;
    const auto alpha = 0x100 - (s >> 48);
    return clampLanes ((s & kLanes) + (((under * alpha) >> 8) & kLanes));
}

/** A coverage row, or none for a layer not drawn. */
const uint8* rowOf (const LayerCoverage& c, int y) noexcept
{
    return c.levels != nullptr ? c.levels + (size_t) y * (size_t) c.stride : nullptr;
}

void blendPixels (uint8* pixels, int from, int to, const uint8* area, uint64 areaSource, const uint8* glow, uint64 glowSource, const uint8* line, uint64 lineSource) noexcept
{
    for (int x = from; x < to; ++x)
    {
        const auto a = area != nullptr ? area[x] : 0, g = glow != nullptr ? glow[x] : 0, l = line != nullptr ? line[x] : 0;

        if ((a | g | l) == 0)
            continue;

        auto* pixel = pixels + 3 * x;
        auto lanes = (uint64) pixel[0] | ((uint64) pixel[1] << 16) | ((uint64) pixel[2] << 32);
        lanes = blendLanes (lanes, areaSource, a);
        lanes = blendLanes (lanes, glowSource, g);
        lanes = blendLanes (lanes, lineSource, l);
        pixel[0] = (uint8) lanes;
        pixel[1] = (uint8) (lanes >> 16);
        pixel[2] = (uint8) (lanes >> 32);
    }
}

#if defined(__SSE2__)
/** Sixteen pixels of the picture (48 bytes) under a fully covering source: each channel c becomes
    source + c × (256 − source alpha) / 256, with the sum held to 255, as the renderer blends it. */
struct FullRun
{
    explicit FullRun (juce::PixelARGB source) noexcept
        : alpha (_mm_set1_epi16 ((short) (0x100 - source.getAlpha())))
    {
        const uint8 channels[3] = { source.getBlue(), source.getGreen(), source.getRed() };
        alignas (16) uint8 bytes[48];

        for (int i = 0; i < 48; ++i)
            bytes[i] = channels[i % 3];

        for (int k = 0; k < 3; ++k)
            pattern[k] = _mm_load_si128 (reinterpret_cast<const __m128i*> (bytes + 16 * k));
    }

    void blend (uint8* pixels) const noexcept
    {
        const auto zero = _mm_setzero_si128();

        for (int k = 0; k < 3; ++k)
        {
            auto* at = reinterpret_cast<__m128i*> (pixels + 16 * k);
            const auto under = _mm_loadu_si128 (at);
            const auto low = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (under, zero), alpha), 8);
            const auto high = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (under, zero), alpha), 8);
            _mm_storeu_si128 (at, _mm_adds_epu8 (_mm_packus_epi16 (low, high), pattern[k]));
        }
    }

    __m128i alpha;
    __m128i pattern[3];
};

/** Every byte of sixteen is the given one (a missing row counts as clear). */
bool allAre (const uint8* row, int x, int value) noexcept
{
    if (row == nullptr)
        return value == 0;

    const auto levels = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (row + x));
    return _mm_movemask_epi8 (_mm_cmpeq_epi8 (levels, _mm_set1_epi8 ((char) value))) == 0xffff;
}

/** Four levels of a coverage row, as one number (none for a layer not drawn). */
int fourLevels (const uint8* row, int x) noexcept
{
    int levels = 0;

    if (row != nullptr)
        std::memcpy (&levels, row + x, sizeof (levels));

    return levels;
}

/** One layer's blend of two pixels held as 16-bit blue, green, red and a spare lane each: the same
    arithmetic as blendLanes, two pixels at once. */
__attribute__ ((target ("ssse3"))) __m128i blendTwo (__m128i under, __m128i source, __m128i level) noexcept
{
    const auto one = _mm_set1_epi16 (1);
    const auto full = _mm_add_epi16 (level, _mm_srli_epi16 (_mm_add_epi16 (level, one), 8));
    const auto s = _mm_srli_epi16 (_mm_mullo_epi16 (source, full), 8);
    const auto alpha = _mm_sub_epi16 (_mm_set1_epi16 (0x100), _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (s, 0xff), 0xff));
    const auto sum = _mm_add_epi16 (s, _mm_srli_epi16 (_mm_mullo_epi16 (under, alpha), 8));
    return _mm_min_epi16 (sum, _mm_set1_epi16 (0xff));
}

/** Pixels from..to (sixteen at a time) under the three layers, as blendPixels lays them. */
__attribute__ ((target ("ssse3"))) void blendSixteens (uint8* pixels, int from, int to, const uint8* const rows[3], const uint64_t sources[3]) noexcept
{
    const auto zeroByte = (char) -1;
    const auto lowPixels = _mm_setr_epi8 (0, zeroByte, 1, zeroByte, 2, zeroByte, zeroByte, zeroByte, 3, zeroByte, 4, zeroByte, 5, zeroByte, zeroByte, zeroByte);
    const auto highPixels = _mm_setr_epi8 (6, zeroByte, 7, zeroByte, 8, zeroByte, zeroByte, zeroByte, 9, zeroByte, 10, zeroByte, 11, zeroByte, zeroByte, zeroByte);
    const auto lowLevels = _mm_setr_epi8 (0, zeroByte, 0, zeroByte, 0, zeroByte, 0, zeroByte, 1, zeroByte, 1, zeroByte, 1, zeroByte, 1, zeroByte);
    const auto highLevels = _mm_setr_epi8 (2, zeroByte, 2, zeroByte, 2, zeroByte, 2, zeroByte, 3, zeroByte, 3, zeroByte, 3, zeroByte, 3, zeroByte);
    const auto packed = _mm_setr_epi8 (0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, zeroByte, zeroByte, zeroByte, zeroByte);
    const __m128i source[3] = { _mm_set1_epi64x ((long long) sources[0]), _mm_set1_epi64x ((long long) sources[1]), _mm_set1_epi64x ((long long) sources[2]) };

    for (int x = from; x < to; x += 16)
    {
        __m128i groups[4], out[4];
        readPixelGroups (pixels + 3 * x, groups);

        for (int g = 0; g < 4; ++g)
        {
            auto low = _mm_shuffle_epi8 (groups[g], lowPixels);
            auto high = _mm_shuffle_epi8 (groups[g], highPixels);

            for (int k = 0; k < 3; ++k)
            {
                // A layer clear over the four pixels leaves them as they are.
                if (const auto four = fourLevels (rows[k], x + 4 * g); four != 0)
                {
                    const auto levels = _mm_cvtsi32_si128 (four);
                    low = blendTwo (low, source[k], _mm_shuffle_epi8 (levels, lowLevels));
                    high = blendTwo (high, source[k], _mm_shuffle_epi8 (levels, highLevels));
                }
            }

            out[g] = _mm_shuffle_epi8 (_mm_packus_epi16 (low, high), packed);
        }

        writePixelGroups (pixels + 3 * x, out);
    }
}

/** Asked once, before main: the features must be read first at that point. */
const bool hasSsse3 = (__builtin_cpu_init(), __builtin_cpu_supports ("ssse3"));
#endif
} // namespace

void blendCurveLayers (juce::Image picture, juce::Rectangle<int> rect, const CurveLayers& layers)
{
    // The coverages are given for rect as it is: a rect reaching outside the picture is a caller's mistake.
    jassert (picture.getBounds().contains (rect));

    if (rect.isEmpty() || ! picture.getBounds().contains (rect))
        return;

    jassert (picture.getFormat() == juce::Image::RGB);
    jassert (layers.area.levels == nullptr || std::abs (layers.areaGradient.point1.x - layers.areaGradient.point2.x) < 0.001f);

    // The gradient's colour of each row, looked up as the renderer's linear gradient fill looks it up,
    // with the half-pixel shift that fill gives it.
    auto gradient = layers.areaGradient;
    gradient.point1 -= { 0.5f, 0.5f };
    gradient.point2 -= { 0.5f, 0.5f };
    juce::HeapBlock<juce::PixelARGB> lookup;
    const auto entries = gradient.createLookupTable ({}, lookup);
    juce::RenderingHelpers::GradientPixelIterators::Linear rows (gradient, {}, lookup, entries - 1);

    const juce::Image::BitmapData out (picture, rect.getX(), rect.getY(), rect.getWidth(), rect.getHeight(), juce::Image::BitmapData::readWrite);
    jassert (out.pixelStride == 3);
    const auto glowSource = spread (layers.glowColour.getPixelARGB());
    const auto lineSource = spread (layers.lineColour.getPixelARGB());
#if defined(__SSE2__)
    const auto wide = Simd::activeKernels() == Simd::KernelSet::avx2;
#endif

    for (int y = 0; y < rect.getHeight(); ++y)
    {
        rows.setY (rect.getY() + y);
        const auto areaColour = rows.getPixel (0);
        const auto areaSource = spread (areaColour);
        auto* pixels = out.getLinePointer (y);
        const auto* area = rowOf (layers.area, y);
        const auto* glow = rowOf (layers.glow, y);
        const auto* line = rowOf (layers.line, y);
        int x = 0;

#if defined(__SSE2__)
        const uint8* const rows[3] = { area, glow, line };
        const uint64_t sources[3] = { areaSource, glowSource, lineSource };
#endif

#if defined(__SSE2__)
        const FullRun full (areaColour);

        for (; x + 16 <= rect.getWidth(); x += 16)
        {
            if (allAre (glow, x, 0) && allAre (line, x, 0))
            {
                if (allAre (area, x, 0))
                    continue;

                if (allAre (area, x, 255))
                {
                    full.blend (pixels + 3 * x);
                    continue;
                }
            }

            if (wide)
                blendSixteensAvx2 (pixels, x, x + 16, rows, sources);
            else if (hasSsse3)
                blendSixteens (pixels, x, x + 16, rows, sources);
            else
                blendPixels (pixels, x, x + 16, area, areaSource, glow, glowSource, line, lineSource);
        }
#endif

        blendPixels (pixels, x, rect.getWidth(), area, areaSource, glow, glowSource, line, lineSource);
    }
}

void fillOpaqueRect (juce::Image picture, juce::Rectangle<int> rect, juce::Colour colour)
{
    jassert (picture.getBounds().contains (rect) && colour.isOpaque());

    if (rect.isEmpty() || ! picture.getBounds().contains (rect))
        return;

    jassert (picture.getFormat() == juce::Image::RGB);
    const juce::Image::BitmapData out (picture, rect.getX(), rect.getY(), rect.getWidth(), rect.getHeight(), juce::Image::BitmapData::writeOnly);
    jassert (out.pixelStride == 3);
    const auto pixel = colour.getPixelARGB();
    auto* const first = out.getLinePointer (0);

    // The first row a pixel at a time; the others are copies of it.
    for (int x = 0; x < rect.getWidth(); ++x)
        reinterpret_cast<juce::PixelRGB*> (first + 3 * x)->set (pixel);

    for (int y = 1; y < rect.getHeight(); ++y)
        std::memcpy (out.getLinePointer (y), first, (size_t) (3 * rect.getWidth()));
}
} // namespace OMBRIX::Envelopes
