#include "ui/fx/ParallaxFieldHazeFill.h"

#include "ui/rendering/SoftwareRendererAccess.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#if JUCE_USE_SSE_INTRINSICS
#include <emmintrin.h>
#endif

namespace Vavavovuz
{
namespace
{
/** A stretch of one row that an ellipse's fill blends one source pixel over. */
struct Span
{
    int y = 0, x = 0, width = 0;
    juce::PixelARGB source;
};

/** Records what the renderer's solid-colour filler would blend where, with its own scaling of the
    colour by the coverage: a pixel of partial coverage scales by the level, a run by the level
    plus one. */
struct SpanRecorder
{
    SpanRecorder (juce::PixelARGB colour, std::vector<Span>& into) noexcept : source (colour), spans (into) {}

    void setEdgeTableYPos (int row) noexcept { y = row; }
    void handleEdgeTablePixel (int x, int level) { add (x, 1, scaledByLevel (level)); }
    void handleEdgeTablePixelFull (int x) { add (x, 1, source); }
    void handleEdgeTableLine (int x, int width, int level)
    {
        auto p = source;
        p.multiplyAlpha (level);
        add (x, width, p);
    }
    void handleEdgeTableLineFull (int x, int width) { add (x, width, source); }

private:
    juce::PixelARGB scaledByLevel (int level) const noexcept
    {
        const auto extra = (juce::uint32) level;
        const auto rb = juce::maskPixelComponents (extra * source.getEvenBytes());
        const auto ag = juce::maskPixelComponents (extra * source.getOddBytes());
        return { (juce::uint8) (ag >> 16), (juce::uint8) (rb >> 16), (juce::uint8) ag, (juce::uint8) rb };
    }

    void add (int x, int width, juce::PixelARGB p)
    {
        // A source of no alpha is premultiplied to nothing and leaves the pixel as it was.
        if (p.getNativeARGB() != 0)
            spans.push_back ({ y, x, width, p });
    }

    juce::PixelARGB source;
    std::vector<Span>& spans;
    int y = 0;
};

constexpr int kMaxLayers = 8;

/** The buffers of the pass, grown to the largest stack seen and then reused. */
struct Scratch
{
    std::vector<Span> spans[kMaxLayers];
};

Scratch& scratch()
{
    thread_local Scratch s;
    return s;
}

#if JUCE_USE_SSE_INTRINSICS
/** Two pixels, as 16-bit channels, blended under a source whose 16-bit channels are s and whose
    256 − alpha fills inverse: each channel becomes min (255, s + (d × inverse) >> 8), as the
    renderer's blend computes it. */
inline __m128i blendPair (__m128i d, __m128i s, __m128i inverse) noexcept
{
    return _mm_min_epi16 (_mm_add_epi16 (s, _mm_srli_epi16 (_mm_mullo_epi16 (d, inverse), 8)), _mm_set1_epi16 (255));
}
#endif

/** Blends the sources, in turn, over each of width ARGB pixels. */
void blendRun (juce::PixelARGB* dest, const juce::PixelARGB* sources, int layers, int width) noexcept
{
#if JUCE_USE_SSE_INTRINSICS
    const auto zero = _mm_setzero_si128();
    __m128i s[kMaxLayers], inverse[kMaxLayers];
    for (int k = 0; k < layers; ++k)
    {
        const auto one = _mm_unpacklo_epi8 (_mm_cvtsi32_si128 ((int) sources[k].getNativeARGB()), zero);
        s[k] = _mm_unpacklo_epi64 (one, one);
        const auto alpha = _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (s[k], 0xff), 0xff);
        inverse[k] = _mm_sub_epi16 (_mm_set1_epi16 (256), alpha);
    }
    int i = 0;
    for (; i + 4 <= width; i += 4)
    {
        const auto d = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (dest + i));
        auto lo = _mm_unpacklo_epi8 (d, zero), hi = _mm_unpackhi_epi8 (d, zero);
        for (int k = 0; k < layers; ++k)
        {
            lo = blendPair (lo, s[k], inverse[k]);
            hi = blendPair (hi, s[k], inverse[k]);
        }
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (dest + i), _mm_packus_epi16 (lo, hi));
    }
    // The last few (and the many single edge pixels) one at a time, in the low half.
    for (; i < width; ++i)
    {
        juce::uint32 native;
        std::memcpy (&native, static_cast<const void*> (dest + i), sizeof (native));
        auto d = _mm_unpacklo_epi8 (_mm_cvtsi32_si128 ((int) native), zero);
        for (int k = 0; k < layers; ++k)
            d = blendPair (d, s[k], inverse[k]);
        native = (juce::uint32) _mm_cvtsi128_si32 (_mm_packus_epi16 (d, zero));
        std::memcpy (static_cast<void*> (dest + i), &native, sizeof (native));
    }
#else
    for (int i = 0; i < width; ++i)
    {
        auto p = dest[i];
        for (int k = 0; k < layers; ++k)
            p.blend (sources[k]);
        dest[i] = p;
    }
#endif
}

/** The same over RGB pixels, with the renderer's own blend. */
void blendRun (juce::PixelRGB* dest, const juce::PixelARGB* sources, int layers, int width) noexcept
{
    for (int i = 0; i < width; ++i)
    {
        auto p = dest[i];
        for (int k = 0; k < layers; ++k)
            p.blend (sources[k]);
        dest[i] = p;
    }
}

void fillOneByOne (juce::Graphics& g, const HazeEllipse* ellipses, int count)
{
    for (int i = 0; i < count; ++i)
    {
        g.setColour (ellipses[i].colour);
        g.fillEllipse (ellipses[i].area);
    }
}

/** The spans of one ellipse's fill under the state's transform and clip, as the renderer's path
    fill lays them; false if the clip is of a kind this does not know. */
bool recordEllipse (const OMBRIX::UI::RendererState& state, const HazeEllipse& ellipse, std::vector<Span>& spans)
{
    spans.clear();
    juce::Path path;
    path.addEllipse (ellipse.area);
    std::optional<juce::EdgeTable> table;
    if (! OMBRIX::UI::buildClippedEdgeTable (state, path, table))
        return false;
    if (table)
    {
        SpanRecorder recorder (ellipse.colour.getPixelARGB(), spans);
        table->iterate (recorder);
    }
    return true;
}

/** Sweeps each row from stretch to stretch over which every layer blends one source (or none),
    and blends those sources over the stretch in the layers' order. */
template <typename Pixel>
void blendLayers (const juce::Image::BitmapData& data, const std::vector<Span>* spans, int layers)
{
    int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    for (int k = 0; k < layers; ++k)
        if (! spans[k].empty())
        {
            top = std::min (top, spans[k].front().y);
            bottom = std::max (bottom, spans[k].back().y + 1);
        }

    size_t next[kMaxLayers] = {};
    juce::PixelARGB sources[kMaxLayers];
    for (int y = top; y < bottom; ++y)
    {
        // Each layer's spans of this row, as [first, end) into its list.
        size_t first[kMaxLayers], end[kMaxLayers];
        int x = std::numeric_limits<int>::max(), right = std::numeric_limits<int>::min();
        for (int k = 0; k < layers; ++k)
        {
            first[k] = next[k];
            auto& i = next[k];
            while (i < spans[k].size() && spans[k][i].y == y)
                ++i;
            end[k] = i;
            if (first[k] < end[k])
            {
                x = std::min (x, spans[k][first[k]].x);
                right = std::max (right, spans[k][end[k] - 1].x + spans[k][end[k] - 1].width);
            }
        }
        auto* line = data.getLinePointer (y);
        while (x < right)
        {
            int stop = right, active = 0;
            for (int k = 0; k < layers; ++k)
            {
                auto& i = first[k];
                while (i < end[k] && spans[k][i].x + spans[k][i].width <= x)
                    ++i;
                if (i == end[k])
                    continue;
                const auto& s = spans[k][i];
                if (s.x <= x)
                {
                    sources[active++] = s.source;
                    stop = std::min (stop, s.x + s.width);
                }
                else
                {
                    stop = std::min (stop, s.x);
                }
            }
            if (active > 0)
                blendRun (reinterpret_cast<Pixel*> (line + x * data.pixelStride), sources, active, stop - x);
            x = stop;
        }
    }
}
} // namespace

void fillHazeEllipses (juce::Graphics& g, const HazeEllipse* ellipses, int count)
{
    auto* rendererState = OMBRIX::UI::softwareRendererStateOf (g);
    if (rendererState == nullptr || count <= 0)
        return fillOneByOne (g, ellipses, count);
    auto& state = *rendererState;
    if (state.clip == nullptr)
        return g.setColour (ellipses[count - 1].colour);

    const juce::Image::BitmapData data (state.image, juce::Image::BitmapData::readWrite);
    const bool argb = data.pixelFormat == juce::Image::ARGB && data.pixelStride == (int) sizeof (juce::PixelARGB);
    const bool rgb = data.pixelFormat == juce::Image::RGB && data.pixelStride == (int) sizeof (juce::PixelRGB);
    if (! argb && ! rgb)
        return fillOneByOne (g, ellipses, count);

    auto& s = scratch();
    for (int start = 0; start < count; start += kMaxLayers)
    {
        const int layers = std::min (kMaxLayers, count - start);
        for (int k = 0; k < layers; ++k)
            if (! recordEllipse (state, ellipses[start + k], s.spans[k]))
                return fillOneByOne (g, ellipses + start, count - start);
        if (argb)
            blendLayers<juce::PixelARGB> (data, s.spans, layers);
        else
            blendLayers<juce::PixelRGB> (data, s.spans, layers);
    }
    g.setColour (ellipses[count - 1].colour);
}
} // namespace Vavavovuz
