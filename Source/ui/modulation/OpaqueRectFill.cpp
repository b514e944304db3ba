/*
 * Fills a rectangle by writing the colour straight into the software renderer's image, row by row
 * within the clip. When the renderer state, clip, colour or pixel format doesn't allow that, it
 * falls back to fillRect().
 */
#include "ui/modulation/OpaqueRectFill.h"

#include "ui/rendering/SoftwareRendererAccess.h"

#if JUCE_USE_SSE_INTRINSICS
#include <emmintrin.h>
#endif

namespace OMBRIX::UI
{
namespace
{
void setRow (juce::uint32* pixels, int width, juce::uint32 value) noexcept
{
    int i = 0;
#if JUCE_USE_SSE_INTRINSICS
    const auto four = _mm_set1_epi32 ((int) value);
    // The store is unaligned, since a row may start at any pixel. A width of 10 takes two blocks
    // of four, and the loop below writes the last two.
    for (; i + 4 <= width; i += 4)
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (pixels + i), four);
#endif
    for (; i < width; ++i)
        pixels[i] = value;
}
} // namespace

void fillOpaqueRectangle (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour)
{
    // Set first because the fallback fills draw with the current colour.
    g.setColour (colour);
    auto* state = softwareRendererStateOf (g);
    const auto* clip = state != nullptr ? deviceClipRectangles (*state) : nullptr;
    if (clip == nullptr || ! colour.isOpaque())
        return g.fillRect (area);
    const juce::Image::BitmapData data (state->image, juce::Image::BitmapData::readWrite);
    if (data.pixelFormat != juce::Image::ARGB || data.pixelStride != (int) sizeof (juce::PixelARGB))
        return g.fillRect (area);

    const auto device = state->transform.translated (area);
    const auto value = colour.getPixelARGB().getNativeARGB();
    for (const auto& r : *clip)
    {
        // Without overlap the part is empty and the loop writes nothing.
        const auto part = r.getIntersection (device);
        for (int y = part.getY(); y < part.getBottom(); ++y)
            setRow (reinterpret_cast<juce::uint32*> (data.getPixelPointer (part.getX(), y)), part.getWidth(), value);
    }
}
} // namespace OMBRIX::UI
