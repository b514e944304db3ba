/*
    SolidFiller: the software renderer's solid-colour filler for ARGB
    pixels (its per-pixel blends, its scaling of a run's colour by one more
    than the level, and its replacing of runs that come out opaque), with
    each run blended four pixels at a time (SSE2) in the renderer's integer
    arithmetic, so the pixels are exactly those of its own fill. It takes
    any table that iterates as an edge table does. Message thread only.
*/
#pragma once

#include "ui/rendering/PixelBlend.h"

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
class SolidFiller
{
public:
    /** Fills into dest (ARGB, four bytes a pixel) with the colour. */
    SolidFiller (const juce::Image::BitmapData& dest, juce::PixelARGB colour) noexcept : data (dest), colour (colour) {}

    void setEdgeTableYPos (int y) noexcept { line = reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (y)); }
    void handleEdgeTablePixel (int x, int level) const noexcept { line[x].blend (colour, (juce::uint32) level); }
    void handleEdgeTablePixelFull (int x) const noexcept { line[x].blend (colour); }
    void handleEdgeTableLine (int x, int width, int level) const noexcept
    {
        auto p = colour;
        p.multiplyAlpha (level);
        layRun (x, width, p);
    }
    void handleEdgeTableLineFull (int x, int width) const noexcept { layRun (x, width, colour); }

private:
    void layRun (int x, int width, juce::PixelARGB p) const noexcept
    {
        auto* dest = line + x;
        const auto opaque = p.getAlpha() >= 0xff;
        int i = 0;
#if JUCE_USE_SSE_INTRINSICS
        const auto src = _mm_set1_epi32 ((int) p.getNativeARGB());
        if (opaque)
            for (; i + 4 <= width; i += 4)
                _mm_storeu_si128 (reinterpret_cast<__m128i*> (dest + i), src);
        else
            for (; i + 4 <= width; i += 4)
            {
                const auto to = reinterpret_cast<__m128i*> (dest + i);
                _mm_storeu_si128 (to, blendFourPixels (_mm_loadu_si128 (to), src, 256));
            }
#endif
        for (; i < width; ++i)
            if (opaque)
                dest[i].set (p);
            else
                dest[i].blend (p);
    }

    const juce::Image::BitmapData& data;
    juce::PixelARGB* line = nullptr;
    const juce::PixelARGB colour;
};
} // namespace OMBRIX::UI
