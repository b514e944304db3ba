/*
 * Writes an image straight into the software renderer's pixels, one clip rectangle and one row at
 * a time, or hands the whole call to g.drawImageAt. Every check comes before the first pixel is
 * written, so a fallback never draws over a half-laid image.
 */
#include "ui/rendering/ImageBlit.h"

#include "ui/rendering/PixelBlend.h"
#include "ui/rendering/SoftwareRendererAccess.h"

namespace OMBRIX::UI
{
namespace
{
/** One row of source pixels laid over the destination's, each as PixelARGB::blend lays it: a group
    of four opaque pixels replaces what is under it, four clear ones leave it. */
void blendRow (juce::PixelARGB* dest, const juce::PixelARGB* src, int width) noexcept
{
    int i = 0;
#if JUCE_USE_SSE_INTRINSICS
    const auto alphaMask = _mm_set1_epi32 ((int) 0xff000000);
    for (; i + 4 <= width; i += 4)
    {
        const auto s = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (src + i));
        // Whole pixels are compared with zero, not their alpha alone: a group with zero alpha but
        // some colour still reaches the blend.
        if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (s, _mm_setzero_si128())) == 0xffff)
            continue;
        if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (_mm_and_si128 (s, alphaMask), alphaMask)) == 0xffff)
        {
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (dest + i), s);
            continue;
        }
        const auto d = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (dest + i));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (dest + i), blendFourPixels (d, s, 256));
    }
#endif
    // Takes what the groups of four leave: at width 10 they stop at i = 8 and two pixels remain.
    // Without SSE2 it takes the whole row.
    for (; i < width; ++i)
        dest[i].blend (src[i]);
}
} // namespace

void drawImageAtExactly (juce::Graphics& g, const juce::Image& image, int x, int y)
{
    auto* state = softwareRendererStateOf (g);
    const auto* clip = state == nullptr ? nullptr : deviceClipRectangles (*state);
    // A null state gives a null clip, so testing clip first guards each use of state after it.
    if (clip == nullptr || ! state->fillType.isColour() || state->fillType.colour.getAlpha() != 0xff
        || ! image.isValid() || image.getFormat() != juce::Image::ARGB)
        return g.drawImageAt (image, x, y);
    const juce::Image::BitmapData dest (state->image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);
    // Rows are read as packed four-byte pixels, so any other stride would misplace them.
    if (dest.pixelFormat != juce::Image::ARGB || dest.pixelStride != 4 || src.pixelStride != 4)
        return g.drawImageAt (image, x, y);

    const auto origin = juce::Point<int> (x, y) + state->transform.offset;
    // Cutting to the target's bounds keeps every row inside its memory. With origin.x = -3 and a
    // width of 10, the area spans columns 0 to 6 and reading starts at source column 0 - (-3) = 3.
    const auto area = juce::Rectangle<int> (origin.x, origin.y, image.getWidth(), image.getHeight()).getIntersection (state->image.getBounds());
    // The list's rectangles never overlap, so a translucent pixel is blended only once.
    for (const auto& r : *clip)
    {
        const auto part = r.getIntersection (area);
        for (int row = part.getY(); row < part.getBottom(); ++row)
            blendRow (reinterpret_cast<juce::PixelARGB*> (dest.getPixelPointer (part.getX(), row)),
                      reinterpret_cast<const juce::PixelARGB*> (src.getPixelPointer (part.getX() - origin.x, row - origin.y)), part.getWidth());
    }
}
} // namespace OMBRIX::UI
