#include "ui/rendering/GradientPathFill.h"

#include "ui/rendering/CoverageRows.h"
#include "ui/rendering/PixelBlend.h"
#include "ui/rendering/RadialIndex.h"
#include "ui/rendering/SoftwareRendererAccess.h"

#include <optional>
#include <type_traits>

namespace OMBRIX::UI
{
namespace
{
namespace Iterators = juce::RenderingHelpers::GradientPixelIterators;

/** The renderer's gradient filler for ARGB pixels, with its runs blended four pixels at a time;
    Along is the renderer's own stepping through the gradient (linear, radial or transformed radial). */
template <typename Along>
struct GradientFiller : Along
{
    GradientFiller (const juce::Image::BitmapData& dest, const juce::ColourGradient& gradient, const juce::AffineTransform& transform,
                    const juce::PixelARGB* colours, int numColours)
        : Along (gradient, transform, colours, numColours - 1), data (dest), inverse (transform.inverted())
    {
    }

    void setEdgeTableYPos (int y) noexcept
    {
        line = reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (y));
        Along::setY (y);
        // The transformed radial stepping's own row terms, in its own types and order.
        if constexpr (std::is_same_v<Along, Iterators::TransformedRadial>)
        {
            const auto floatY = (float) y;
            rowX = inverse.mat01 * floatY + inverse.mat02 - Along::gx1;
            rowY = inverse.mat11 * floatY + inverse.mat12 - Along::gy1;
        }
    }
    void handleEdgeTablePixel (int x, int level) const noexcept { line[x].blend (Along::getPixel (x), (juce::uint32) level); }
    void handleEdgeTablePixelFull (int x) const noexcept { line[x].blend (Along::getPixel (x)); }
    void handleEdgeTableLine (int x, int width, int level) const noexcept { blendRun (x, width, level < 0xff ? level : 256); }
    void handleEdgeTableLineFull (int x, int width) const noexcept { blendRun (x, width, 256); }

private:
    /** Each pixel blended with the gradient's colour there, scaled by level unless it is 256 (as
        the renderer's blend with an extra alpha scales it: (level × c) >> 8). */
    void blendRun (int x, int width, int level) const noexcept
    {
        auto* dest = line + x;
        int i = 0;
#if JUCE_USE_SSE_INTRINSICS
        for (; i + 4 <= width; i += 4)
        {
            const auto d = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (dest + i));
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (dest + i), blendFourPixels (d, fourColours (x + i), level));
        }
#endif
        for (; i < width; ++i)
        {
            if (level < 256)
                dest[i].blend (Along::getPixel (x + i), (juce::uint32) level);
            else
                dest[i].blend (Along::getPixel (x + i));
        }
    }

#if JUCE_USE_SSE_INTRINSICS
    /** The gradient's colours at x to x + 3. A radial gradient's distances are taken two at a time
        in double, each as the renderer takes it. */
    __m128i fourColours (int x) const noexcept
    {
        if constexpr (std::is_same_v<Along, Iterators::Linear>)
        {
            return _mm_set_epi32 ((int) Along::getPixel (x + 3).getNativeARGB(), (int) Along::getPixel (x + 2).getNativeARGB(),
                                  (int) Along::getPixel (x + 1).getNativeARGB(), (int) Along::getPixel (x).getNativeARGB());
        }
        else
        {
            const auto from01 = _mm_set_pd ((double) (x + 1), (double) x), from23 = _mm_set_pd ((double) (x + 3), (double) (x + 2));
            const auto distance = [this] (__m128d px)
            {
                if constexpr (std::is_same_v<Along, Iterators::Radial>)
                {
                    const auto dx = _mm_sub_pd (px, _mm_set1_pd (Along::gx1));
                    return _mm_add_pd (_mm_mul_pd (dx, dx), _mm_set1_pd (Along::dy));
                }
                else
                {
                    const auto dx = _mm_add_pd (_mm_mul_pd (_mm_set1_pd ((double) inverse.mat00), px), _mm_set1_pd (rowX));
                    const auto dy = _mm_add_pd (_mm_mul_pd (_mm_set1_pd ((double) inverse.mat10), px), _mm_set1_pd (rowY));
                    return _mm_add_pd (_mm_mul_pd (dx, dx), _mm_mul_pd (dy, dy));
                }
            };
            int index[4];
            radialEntries (distance (from01), distance (from23), Along::invScale, Along::maxDist, Along::numEntries, index);
            juce::uint32 c[4];
            for (int k = 0; k < 4; ++k)
                c[k] = Along::lookupTable[index[k]].getNativeARGB();
            return _mm_set_epi32 ((int) c[3], (int) c[2], (int) c[1], (int) c[0]);
        }
    }
#endif

    const juce::Image::BitmapData& data;
    juce::PixelARGB* line = nullptr;
    const juce::AffineTransform inverse;
    double rowX = 0.0, rowY = 0.0;
};

template <typename Along, typename Table>
void fillTable (const Table& table, const juce::Image::BitmapData& data, const juce::ColourGradient& gradient, const juce::AffineTransform& transform,
                const juce::PixelARGB* colours, int numColours)
{
    GradientFiller<Along> filler (data, gradient, transform, colours, numColours);
    table.iterate (filler);
}

/** Fills the table with the state's gradient, as the renderer fills a shape's edge table with it. */
template <typename Table>
void fillWithGradient (const RendererState& state, const juce::Image::BitmapData& data, const Table& table)
{
    // The gradient as the renderer prepares it for a shape: its opacity, the context's transform
    // and the half-pixel offset to pixel centres, folded into the end points when that is a move.
    auto gradient = *state.fillType.gradient;
    gradient.multiplyOpacity (state.fillType.getOpacity());
    auto transform = state.transform.getTransformWith (state.fillType.transform).translated (-0.5f, -0.5f);
    const auto moveOnly = transform.isOnlyTranslation();
    if (moveOnly)
    {
        gradient.point1.applyTransform (transform);
        gradient.point2.applyTransform (transform);
        transform = {};
    }
    juce::HeapBlock<juce::PixelARGB> colours;
    const int numColours = gradient.createLookupTable (transform, colours);
    // The renderer's choice of stepping: a radial gradient under anything but a move is transformed.
    if (! gradient.isRadial)
        fillTable<Iterators::Linear> (table, data, gradient, transform, colours, numColours);
    else if (moveOnly)
        fillTable<Iterators::Radial> (table, data, gradient, transform, colours, numColours);
    else
        fillTable<Iterators::TransformedRadial> (table, data, gradient, transform, colours, numColours);
}

bool isFourByteArgb (const juce::Image::BitmapData& data) noexcept
{
    return data.pixelFormat == juce::Image::ARGB && data.pixelStride == (int) sizeof (juce::PixelARGB);
}
} // namespace

void fillPathWithGradient (juce::Graphics& g, const juce::Path& path)
{
    auto* state = softwareRendererStateOf (g);
    if (state == nullptr || state->clip == nullptr || ! state->fillType.isGradient())
        return g.fillPath (path);
    const juce::Image::BitmapData data (state->image, juce::Image::BitmapData::readWrite);
    if (! isFourByteArgb (data))
        return g.fillPath (path);
    std::optional<juce::EdgeTable> table;
    if (! buildClippedEdgeTable (*state, path, table))
        return g.fillPath (path);
    if (table)
        fillWithGradient (*state, data, *table);
}

bool fillEdgeTableWithGradient (RendererState& state, const juce::EdgeTable& table)
{
    if (! state.fillType.isGradient())
        return false;
    const juce::Image::BitmapData data (state.image, juce::Image::BitmapData::readWrite);
    if (! isFourByteArgb (data))
        return false;
    fillWithGradient (state, data, table);
    return true;
}

void fillCoverageWithGradient (juce::Graphics& g, const juce::Image& coverage, juce::Point<int> origin)
{
    // Along a run of one level the gradient's filler blends each pixel as it blends one alone, so
    // the coverage laid as the renderer lays an image's alpha gives the pixels of the shape's fill.
    auto* state = softwareRendererStateOf (g);
    juce::Point<int> at;
    juce::Rectangle<int> clip;
    if (state == nullptr || ! state->fillType.isGradient() || coverage.getFormat() != juce::Image::SingleChannel
        || ! translatedRectangleClip (*state, origin, at, clip))
        return g.drawImageAt (coverage, origin.x, origin.y, true);
    const juce::Image::BitmapData data (state->image, juce::Image::BitmapData::readWrite);
    if (! isFourByteArgb (data))
        return g.drawImageAt (coverage, origin.x, origin.y, true);
    const juce::Image::BitmapData levels (coverage, juce::Image::BitmapData::readOnly);
    fillWithGradient (*state, data, CoverageRows (levels, at, clip));
}

void fillRoundedRectangleWithGradient (juce::Graphics& g, juce::Rectangle<float> r, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (r, corner);
    fillPathWithGradient (g, p);
}
} // namespace OMBRIX::UI
