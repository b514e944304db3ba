#include "ui/visualisers/CoverageBlend.h"

#include "ui/rendering/RadialIndex.h"

#include <emmintrin.h>

#include <cstring>

namespace OMBRIX::UI
{
namespace
{
/** The rows and columns of the coverage that land inside dest. */
struct Overlap
{
    int left = 0, top = 0, right = 0, bottom = 0; ///< in coverage pixels
};

Overlap overlap (const juce::Image::BitmapData& dest, const juce::Image& coverage, juce::Point<int> origin) noexcept
{
    Overlap o;
    o.left = juce::jmax (0, -origin.x);
    o.top = juce::jmax (0, -origin.y);
    o.right = juce::jmin (coverage.getWidth(), dest.width - origin.x);
    o.bottom = juce::jmin (coverage.getHeight(), dest.height - origin.y);
    return o;
}

/** Each of four pixels' blend factor, in the four 16-bit lanes of its
    pixel (low: pixels 0 and 1, high: 2 and 3): the coverage, or 256 for
    full coverage, where the renderer blends the colour unscaled. */
forcedinline void factors (juce::uint32 cover, __m128i& low, __m128i& high) noexcept
{
    auto c = _mm_unpacklo_epi8 (_mm_cvtsi32_si128 ((int) cover), _mm_setzero_si128());
    c = _mm_sub_epi16 (c, _mm_cmpeq_epi16 (c, _mm_set1_epi16 (255)));
    c = _mm_unpacklo_epi16 (c, c);
    low = _mm_unpacklo_epi32 (c, c);
    high = _mm_unpackhi_epi32 (c, c);
}

/** Two pixels of PixelARGB::blend (src, factor), in 16-bit lanes. */
forcedinline __m128i blendTwo (__m128i dst, __m128i src, __m128i factor) noexcept
{
    src = _mm_srli_epi16 (_mm_mullo_epi16 (src, factor), 8);
    const auto alpha = _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (src, _MM_SHUFFLE (3, 3, 3, 3)), _MM_SHUFFLE (3, 3, 3, 3));
    const auto keep = _mm_sub_epi16 (_mm_set1_epi16 (256), alpha);
    return _mm_add_epi16 (src, _mm_srli_epi16 (_mm_mullo_epi16 (dst, keep), 8));
}

/** Four pixels of PixelARGB::blend, each with its own source and coverage;
    the sum's saturation is the renderer's clamp. */
forcedinline __m128i blendFour (__m128i dst, __m128i src, juce::uint32 cover) noexcept
{
    const auto zero = _mm_setzero_si128();
    __m128i low, high;
    factors (cover, low, high);
    return _mm_packus_epi16 (blendTwo (_mm_unpacklo_epi8 (dst, zero), _mm_unpacklo_epi8 (src, zero), low),
                             blendTwo (_mm_unpackhi_epi8 (dst, zero), _mm_unpackhi_epi8 (src, zero), high));
}

/** Blends the first `n` (1 to 4) of four pixels at `pixels`, from the source lanes. */
forcedinline void blendAt (juce::uint8* pixels, __m128i src, const juce::uint8* cover, int n) noexcept
{
    if (n == 4)
    {
        juce::uint32 c;
        std::memcpy (&c, cover, 4);
        const auto dst = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (pixels));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (pixels), blendFour (dst, src, c));
        return;
    }
    juce::uint32 c = 0;
    std::memcpy (&c, cover, (size_t) n);
    alignas (16) juce::uint8 lane[16] = {};
    std::memcpy (lane, pixels, (size_t) n * 4);
    _mm_store_si128 (reinterpret_cast<__m128i*> (lane), blendFour (_mm_load_si128 (reinterpret_cast<const __m128i*> (lane)), src, c));
    std::memcpy (pixels, lane, (size_t) n * 4);
}

forcedinline bool uncovered (const juce::uint8* cover, int n) noexcept
{
    // A whole group is read as one word: copying a variable count of bytes
    // would stall the read on the bytes' stores.
    if (n == 4)
    {
        juce::uint32 word;
        std::memcpy (&word, cover, 4);
        return word == 0;
    }
    for (int k = 0; k < n; ++k)
        if (cover[k] != 0)
            return false;
    return true;
}
} // namespace

void CoverageBlend::solid (const juce::Image::BitmapData& dest, const juce::Image& coverage, juce::Point<int> origin, juce::Colour colour)
{
    jassert (dest.pixelFormat == juce::Image::ARGB && dest.pixelStride == 4);
    if (! coverage.isValid() || colour.isTransparent())
        return;
    const auto o = overlap (dest, coverage, origin);
    const juce::Image::BitmapData mask (coverage, juce::Image::BitmapData::readOnly);
    const auto src = _mm_set1_epi32 ((int) colour.getPixelARGB().getNativeARGB());
    for (int y = o.top; y < o.bottom; ++y)
    {
        const auto* cover = mask.getLinePointer (y);
        auto* pixels = dest.getLinePointer (y + origin.y);
        for (int x = o.left; x < o.right; x += 4)
        {
            const auto n = juce::jmin (4, o.right - x);
            if (! uncovered (cover + x, n))
                blendAt (pixels + 4 * (x + origin.x), src, cover + x, n);
        }
    }
}

void CoverageBlend::radial (const juce::Image::BitmapData& dest, const juce::Image& coverage, juce::Point<int> origin, const juce::ColourGradient& gradient)
{
    jassert (dest.pixelFormat == juce::Image::ARGB && dest.pixelStride == 4 && gradient.isRadial);
    if (! coverage.isValid() || gradient.getNumColours() < 2)
        return;

    // Set up as the renderer sets up an untransformed radial fill: pixel
    // centres lie half a pixel in, so the points move half a pixel out;
    // the distance is squared in float and the rest runs in double.
    const auto p1 = gradient.point1.translated (-0.5f, -0.5f), p2 = gradient.point2.translated (-0.5f, -0.5f);
    const auto entries = juce::jlimit (1, juce::jmax (1, (gradient.getNumColours() - 1) << 8), 3 * (int) p1.getDistanceFrom (p2));
    if (table.size() < (size_t) entries)
        table.resize ((size_t) entries);
    gradient.createLookupTable (table.data(), entries);
    const auto last = entries - 1;
    const auto diff = p1 - p2;
    const double maxDist = diff.x * diff.x + diff.y * diff.y;
    const double invScale = last / std::sqrt (maxDist);
    const double gx1 = p1.x, gy1 = p1.y;

    if (! (std::isfinite (maxDist) && std::isfinite (gx1) && std::isfinite (gy1)))
        return;
    const auto o = overlap (dest, coverage, origin);
    const juce::Image::BitmapData mask (coverage, juce::Image::BitmapData::readOnly);
    for (int y = o.top; y < o.bottom; ++y)
    {
        const auto* cover = mask.getLinePointer (y);
        auto* pixels = dest.getLinePointer (y + origin.y);
        auto dy = (y + origin.y) - gy1;
        dy *= dy;
        const auto dyy = _mm_set1_pd (dy);
        for (int x = o.left; x < o.right; x += 4)
        {
            const auto n = juce::jmin (4, o.right - x);
            if (uncovered (cover + x, n))
                continue;
            const auto px = (double) (x + origin.x) - gx1;
            auto d01 = _mm_set_pd (px + 1.0, px);
            auto d23 = _mm_set_pd (px + 3.0, px + 2.0);
            d01 = _mm_add_pd (_mm_mul_pd (d01, d01), dyy);
            d23 = _mm_add_pd (_mm_mul_pd (d23, d23), dyy);
            alignas (16) int index[4];
            radialEntries (d01, d23, invScale, maxDist, last, index);
            const auto* colours = table.data();
            const auto src = _mm_set_epi32 ((int) colours[index[3]].getNativeARGB(), (int) colours[index[2]].getNativeARGB(),
                                            (int) colours[index[1]].getNativeARGB(), (int) colours[index[0]].getNativeARGB());
            blendAt (pixels + 4 * (x + origin.x), src, cover + x, n);
        }
    }
}
} // namespace OMBRIX::UI
