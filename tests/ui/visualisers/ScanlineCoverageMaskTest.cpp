// Filling through the coverage mask lays the pixels the software renderer
// lays when it fills or strokes the same path: many-turned wave rings at
// several rotations, a path with crossings clamped at the area's sides,
// an even-odd star, a clip smaller than the path, and a context offset as
// a child component's is.
#include "ui/visualisers/ScanlineCoverageMask.h"

#include "support/AllocationGuard.h"
#include "ui/visualisers/VisualiserFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing::Visualisers;

juce::Path stroked (const juce::Path& path, float width)
{
    juce::Path out;
    juce::PathStrokeType (width).createStrokedPath (out, path);
    return out;
}

/** A 300 × 300 picture on a dark ground with the shape laid by `lay`. */
juce::Image picture (const std::function<void (juce::Graphics&)>& lay)
{
    juce::Image image (juce::Image::ARGB, 300, 300, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff101418));
    g.setColour (juce::Colour (0x90e0f0ff));
    lay (g);
    return image;
}

struct Difference
{
    int worst = 0;     ///< levels, over the four channels
    int beyondOne = 0; ///< pixels off by more than one level
};

Difference compare (const juce::Image& a, const juce::Image& b)
{
    Difference d;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const auto off = juce::jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                         std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()));
            d.worst = juce::jmax (d.worst, off);
            d.beyondOne += off > 1 ? 1 : 0;
        }
    return d;
}

juce::Path evenOddStar()
{
    juce::Path star;
    star.addStar ({ 150.0f, 150.0f }, 7, 30.0f, 120.0f, 0.2f);
    star.addEllipse (90.0f, 90.0f, 120.0f, 120.0f);
    star.setUsingNonZeroWinding (false);
    return star;
}

TEST (ScanlineCoverageMask, LaysThePixelsTheRendererLays)
{
    juce::AudioBuffer<float> square (1, 256);
    for (int i = 0; i < 256; ++i)
        square.setSample (0, i, i < 128 ? 1.0f : -1.0f);
    juce::Path pastTheSides;
    pastTheSides.addRectangle (-40.5f, 20.25f, 380.0f, 7.5f);
    pastTheSides.addTriangle (-30.0f, 100.0f, 330.0f, 140.0f, 150.0f, 290.7f);

    const struct
    {
        const char* name;
        juce::Path path;
    } shapes[] = {
        { "sine ring stroke", stroked (ringPath (waveRadii (sineFrame()), 0.0f), 1.0f) },
        { "turned saw ring stroke", stroked (ringPath (waveRadii (morphFrame (0)), 0.37f), 1.0f) },
        { "half morphed ring stroke", stroked (ringPath (waveRadii (morphFrame (16), 1.0f, 110.0f), 2.9f), 1.0f) },
        { "square ring stroke", stroked (ringPath (waveRadii (square), -1.3f), 1.0f) },
        { "noise ring stroke", stroked (ringPath (waveRadii (noiseFrame()), 1.0f), 1.0f) },
        { "noise ring itself", ringPath (waveRadii (noiseFrame()), 0.2f) },
        { "wide stroke", stroked (ringPath (waveRadii (sineFrame()), 0.6f), 3.5f) },
        { "crossings past the sides", pastTheSides },
        { "even-odd star", evenOddStar() },
    };
    for (const auto& shape : shapes)
    {
        SCOPED_TRACE (shape.name);
        const auto direct = picture ([&] (juce::Graphics& g)
                                     { g.fillPath (shape.path); });
        ScanlineCoverageMask mask;
        const auto masked = picture ([&] (juce::Graphics& g)
                                     { mask.fill (g, shape.path, { 0, 0, 300, 300 }); });
        const auto d = compare (direct, masked);
        EXPECT_LE (d.worst, 1);
        EXPECT_EQ (d.beyondOne, 0);
    }
}

TEST (ScanlineCoverageMask, KeepsToItsAreaAndTheContextsOrigin)
{
    const auto ring = stroked (ringPath (waveRadii (noiseFrame()), 0.8f), 1.0f);
    ScanlineCoverageMask mask;

    // An area smaller than the path, as a clip is: the renderer clips its
    // crossings at the sides just so.
    const juce::Rectangle<int> window (40, 70, 190, 120);
    const auto clipped = picture ([&] (juce::Graphics& g)
                                  { g.reduceClipRegion (window); g.fillPath (ring); });
    const auto windowed = picture ([&] (juce::Graphics& g)
                                   { mask.fill (g, ring, window); });
    EXPECT_LE (compare (clipped, windowed).worst, 1);

    // A child's context is offset by its position.
    const auto offset = picture ([&] (juce::Graphics& g)
                                 { g.setOrigin (7, 11); g.fillPath (ring); });
    const auto offsetMask = picture ([&] (juce::Graphics& g)
                                     { g.setOrigin (7, 11); mask.fill (g, ring, { -7, -11, 300, 300 }); });
    const auto d = compare (offset, offsetMask);
    EXPECT_LE (d.worst, 2);
    EXPECT_LE (d.beyondOne, 3);

    mask.render (ring, {});
    EXPECT_FALSE (mask.getImage().isValid());
}
TEST (ScanlineCoverageMask, AMovingRingReusesItsBuffers)
{
    // A ring animates by turning and changing its wave: once the buffers
    // have held the larger of two rings, neither asks for memory again; only
    // the renderer's path iterator takes its one small block per render.
    ScanlineCoverageMask mask;
    const auto first = stroked (ringPath (waveRadii (morphFrame (3)), 0.1f), 1.0f);
    const auto second = stroked (ringPath (waveRadii (morphFrame (20)), 1.4f), 1.0f);
    mask.render (first, { 0, 0, 300, 300 });
    mask.render (second, { 0, 0, 300, 300 });
    for (const auto* path : { &first, &second })
    {
        const OMBRIX::Testing::ScopedAllocationCounter allocations;
        mask.render (*path, { 0, 0, 300, 300 });
        EXPECT_LE (allocations.count(), 1);
    }
}
} // namespace
