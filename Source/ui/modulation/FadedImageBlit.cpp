/*
 * Blends an ARGB image onto the software renderer's canvas at the fill colour's alpha.
 * drawImageAtWithOpacity hands unsuitable cases to other draws, clips the image's area into an
 * edge table and iterates it with FadedFill, whose callbacks receive coverage levels and blend the
 * matching source pixels. setEdgeTableYPos must choose a row before a pixel or run callback, as
 * those read the row pointers it sets.
 */
#include "ui/modulation/FadedImageBlit.h"

#include "ui/rendering/ImageBlit.h"
#include "ui/rendering/PixelBlend.h"
#include "ui/rendering/SoftwareRendererAccess.h"

namespace OMBRIX::UI
{
namespace
{
using Regions = juce::RenderingHelpers::ClipRegions<RendererState>;

/** The renderer's untransformed image fill (ImageFill) at an opacity below full: the same levels
    for the same edge-table callbacks, its runs four pixels at a time. */
class FadedFill
{
public:
    // Storing alpha + 1 lets a shift by 8 scale the coverage: at alpha 128, level 255 gives (255 *
    // 129) >> 8 = 128. The bitmaps are held by reference and must outlive the fill.
    FadedFill (const juce::Image::BitmapData& dest, const juce::Image::BitmapData& src, int alpha, int x, int y) noexcept
        : destData (dest), srcData (src), extraAlpha (alpha + 1), xOffset (x), yOffset (y)
    {
    }

    void setEdgeTableYPos (int y) noexcept
    {
        destLine = reinterpret_cast<juce::PixelARGB*> (destData.getLinePointer (y));
        srcLine = reinterpret_cast<const juce::PixelARGB*> (srcData.getLinePointer (y - yOffset));
    }

    void handleEdgeTablePixel (int x, int level) const noexcept
    {
        destLine[x].blend (srcLine[x - xOffset], (juce::uint32) ((level * extraAlpha) >> 8));
    }

    void handleEdgeTablePixelFull (int x) const noexcept { destLine[x].blend (srcLine[x - xOffset], (juce::uint32) extraAlpha); }

    void handleEdgeTableLine (int x, int width, int level) const noexcept { blendRun (x, width, (level * extraAlpha) >> 8); }

    void handleEdgeTableLineFull (int x, int width) const noexcept { blendRun (x, width, extraAlpha); }

    void handleEdgeTableRectangle (int x, int y, int width, int height, int level) noexcept
    {
        while (--height >= 0)
        {
            setEdgeTableYPos (y++);
            handleEdgeTableLine (x, width, level);
        }
    }

    void handleEdgeTableRectangleFull (int x, int y, int width, int height) noexcept
    {
        while (--height >= 0)
        {
            setEdgeTableYPos (y++);
            handleEdgeTableLineFull (x, width);
        }
    }

private:
    /** A run at one level; from 0xfe up the renderer lays the run whole, as at full opacity. */
    void blendRun (int x, int width, int level) const noexcept
    {
        auto* dest = destLine + x;
        const auto* src = srcLine + (x - xOffset);
        // The threshold is on the combined level, so an alpha of 253 already reaches it on a fully
        // covered run: 253 + 1 = 0xfe.
        const auto full = level >= 0xfe;
        int i = 0;
#if JUCE_USE_SSE_INTRINSICS
        // A run of 10 pixels takes two steps here and leaves two pixels to the loop below. Loads
        // and stores are the unaligned kind because a run can start at any pixel.
        for (; i + 4 <= width; i += 4)
        {
            const auto d = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (dest + i));
            const auto s = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (src + i));
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (dest + i), blendFourPixels (d, s, full ? 256 : level));
        }
#endif
        for (; i < width; ++i)
            if (full)
                dest[i].blend (src[i]);
            else
                dest[i].blend (src[i], (juce::uint32) level);
    }

    const juce::Image::BitmapData& destData;
    const juce::Image::BitmapData& srcData;
    const int extraAlpha, xOffset, yOffset;
    juce::PixelARGB* destLine = nullptr;
    const juce::PixelARGB* srcLine = nullptr;
};
} // namespace

void drawImageAtWithOpacity (juce::Graphics& g, const juce::Image& image, int x, int y)
{
    auto* state = softwareRendererStateOf (g);
    // The fill below handles only a plain offset, a colour fill and ARGB on both sides; the
    // renderer draws the rest.
    if (state == nullptr || state->clip == nullptr || ! state->transform.isOnlyTranslated || ! state->fillType.isColour()
        || ! image.isValid() || image.getFormat() != juce::Image::ARGB || state->image.getFormat() != juce::Image::ARGB)
        return g.drawImageAt (image, x, y);

    const auto alpha = (int) state->fillType.colour.getAlpha();
    if (alpha == 0xff)
        return drawImageAtExactly (g, image, x, y);
    if (alpha == 0)
        return;

    // Cutting to the canvas keeps rows and columns inside its bitmap, while the origin stays uncut
    // so the source lines up: at origin.x = -5 the area starts at 0 and reads source column 0 -
    // (-5) = 5.
    const auto origin = juce::Point<int> (x, y) + state->transform.offset;
    const auto area = juce::Rectangle<int> (origin.x, origin.y, image.getWidth(), image.getHeight()).getIntersection (state->image.getBounds());
    if (area.isEmpty())
        return;

    // The region the renderer lays an image through: its area, clipped as the renderer clips it.
    const auto clipped = state->clip->applyClipTo (Regions::Base::Ptr (new Regions::EdgeTableRegion (area)));
    // A null clip result makes the cast null as well, and nothing is drawn.
    const auto* region = dynamic_cast<const Regions::EdgeTableRegion*> (clipped.get());
    if (region == nullptr)
        return;

    const juce::Image::BitmapData dest (state->image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);
    FadedFill fill (dest, src, alpha, origin.x, origin.y);
    region->edgeTable.iterate (fill);
}
} // namespace OMBRIX::UI
