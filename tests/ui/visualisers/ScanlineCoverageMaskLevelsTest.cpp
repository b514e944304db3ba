// The mask's levels, compared byte for byte with the levels the
// renderer's own edge table hands its fill for the same path and area,
// over randomised paths of each kind the views feed it: wave ring strokes,
// an envelope's stroked zigzag and its glow, even-odd stars, and areas
// that clip the path or sit off the origin.
#include "ui/visualisers/ScanlineCoverageMask.h"

#include "ui/visualisers/VisualiserFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing::Visualisers;

/** Collects an edge table's levels into an image-sized array. */
struct LevelCollector
{
    juce::Rectangle<int> area;
    std::vector<juce::uint8>& levels;
    int row = 0;

    void setEdgeTableYPos (int y) noexcept { row = y - area.getY(); }
    void handleEdgeTablePixel (int x, int alpha) noexcept { at (x) = (juce::uint8) alpha; }
    void handleEdgeTablePixelFull (int x) noexcept { at (x) = 255; }
    void handleEdgeTableLine (int x, int width, int alpha) noexcept
    {
        for (int i = 0; i < width; ++i)
            at (x + i) = (juce::uint8) alpha;
    }
    void handleEdgeTableLineFull (int x, int width) noexcept { handleEdgeTableLine (x, width, 255); }
    juce::uint8& at (int x) noexcept { return levels[(size_t) (row * area.getWidth() + x - area.getX())]; }
};

/** The table's levels, as a device lays them: at negative x the table's
    pixels divide towards zero, so an area off the origin is taken back to
    it with its path (exactly, for paths on a 1/64 pixel grid). */
std::vector<juce::uint8> rendererLevels (const juce::Path& path, juce::Rectangle<int> area)
{
    std::vector<juce::uint8> levels ((size_t) area.getWidth() * (size_t) area.getHeight(), 0);
    const auto shift = area.getPosition().toFloat();
    const juce::EdgeTable table (area.withZeroOrigin(), path, juce::AffineTransform::translation (-shift.x, -shift.y));
    LevelCollector collector { area.withZeroOrigin(), levels };
    table.iterate (collector);
    return levels;
}

struct Mismatch
{
    int pixels = 0, worst = 0;
};

Mismatch compare (ScanlineCoverageMask& mask, const juce::Path& path, juce::Rectangle<int> area)
{
    const auto expected = rendererLevels (path, area);
    mask.render (path, area);
    const juce::Image::BitmapData data (mask.getImage(), juce::Image::BitmapData::readOnly);
    Mismatch m;
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto off = std::abs ((int) data.getLinePointer (y)[x] - (int) expected[(size_t) (y * area.getWidth() + x)]);
            m.pixels += off != 0 ? 1 : 0;
            m.worst = juce::jmax (m.worst, off);
        }
    return m;
}

juce::Path stroked (const juce::Path& path, float width)
{
    juce::Path out;
    juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (out, path);
    return out;
}

float uniform (std::mt19937& random, float low, float high)
{
    return low + (high - low) * (float) (random() >> 8) * (1.0f / 16777216.0f);
}

juce::Path randomRing (std::mt19937& random)
{
    juce::AudioBuffer<float> wave (1, 256);
    const auto harmonics = 1 + (int) (random() % 12);
    for (int i = 0; i < 256; ++i)
    {
        const auto t = juce::MathConstants<float>::twoPi * (float) i / 256.0f;
        wave.setSample (0, i, std::sin (t * (float) harmonics) * 0.7f + uniform (random, -0.3f, 0.3f));
    }
    return stroked (ringPath (waveRadii (wave, uniform (random, 0.2f, 1.0f), uniform (random, 60.0f, 150.0f)), uniform (random, -3.2f, 3.2f)),
                    uniform (random, 0.6f, 3.0f));
}

/** An envelope shape across an 800 x 300 editor: a stroked line, or the wider glow about it. */
juce::Path randomZigzag (std::mt19937& random, float width)
{
    juce::Path line;
    line.startNewSubPath (0.0f, uniform (random, 10.0f, 290.0f));
    for (int i = 1; i < 64; ++i)
        line.lineTo ((float) i * 800.0f / 63.0f + uniform (random, -5.0f, 5.0f), uniform (random, 10.0f, 290.0f));
    return stroked (line, width);
}

juce::Path randomStar (std::mt19937& random)
{
    juce::Path star;
    const juce::Point<float> centre (uniform (random, 100.0f, 200.0f), uniform (random, 100.0f, 200.0f));
    star.addStar (centre, 3 + (int) (random() % 20), uniform (random, 5.0f, 60.0f), uniform (random, 70.0f, 160.0f), uniform (random, -3.0f, 3.0f));
    star.addEllipse (juce::Rectangle<float> (uniform (random, 40.0f, 160.0f), uniform (random, 40.0f, 160.0f)).withCentre (centre));
    star.addStar (centre.translated (uniform (random, -30.0f, 30.0f), 0.0f), 5, 20.0f, 90.0f, 0.4f);
    star.setUsingNonZeroWinding (false);
    return star;
}

/** The area under an envelope shape, closed along the bottom, as the
    editor fills it: on a 1/64 pixel grid, so that it moves exactly. */
juce::Path randomArea (std::mt19937& random)
{
    const auto onGrid = [] (float v)
    { return std::round (v * 64.0f) / 64.0f; };
    auto area = juce::Path();
    area.startNewSubPath (-20.0f, 300.0f);
    for (int i = 0; i < 64; ++i)
        area.lineTo (onGrid ((float) i * 840.0f / 63.0f - 20.0f), onGrid (uniform (random, -15.0f, 310.0f)));
    area.lineTo (820.0f, 300.0f);
    area.closeSubPath();
    return area;
}

TEST (ScanlineCoverageMaskLevels, EqualTheRenderersEdgeTableLevels)
{
    const struct
    {
        const char* name;
        std::function<juce::Path (std::mt19937&)> make;
        std::function<juce::Rectangle<int> (std::mt19937&)> area;
    } kinds[] = {
        { "ring stroke", randomRing, [] (std::mt19937&)
          { return juce::Rectangle<int> (0, 0, 300, 300); } },
        { "zigzag line", [] (std::mt19937& r)
          { return randomZigzag (r, 1.5f); },
          [] (std::mt19937&)
          { return juce::Rectangle<int> (0, 0, 800, 300); } },
        { "zigzag glow", [] (std::mt19937& r)
          { return randomZigzag (r, 7.0f); },
          [] (std::mt19937&)
          { return juce::Rectangle<int> (0, 0, 800, 300); } },
        { "even-odd star", randomStar, [] (std::mt19937&)
          { return juce::Rectangle<int> (0, 0, 300, 300); } },
        { "clipped area", randomArea, [] (std::mt19937& r)
          { return juce::Rectangle<int> ((int) (r() % 300), (int) (r() % 100), 80 + (int) (r() % 400), 40 + (int) (r() % 150)); } },
        { "clipped ring", randomRing, [] (std::mt19937& r)
          { return juce::Rectangle<int> ((int) (r() % 150), (int) (r() % 150), 1 + (int) (r() % 150), 1 + (int) (r() % 150)); } },
        { "offset area", randomArea, [] (std::mt19937& r)
          { return juce::Rectangle<int> (-(int) (r() % 40), -(int) (r() % 40), 860, 340); } },
    };
    std::mt19937 random (2985318306u);
    ScanlineCoverageMask mask; // reused across sizes, as the views reuse theirs
    for (const auto& kind : kinds)
        for (int trial = 0; trial < 12; ++trial)
        {
            SCOPED_TRACE (juce::String (kind.name) + " #" + juce::String (trial));
            const auto path = kind.make (random);
            const auto area = kind.area (random);
            const auto m = compare (mask, path, area);
            EXPECT_EQ (m.pixels, 0) << "worst " << m.worst;
        }
}

TEST (ScanlineCoverageMaskLevels, HoldCoincidingAndStackedEdges)
{
    // Many strokes laid exactly over one another pile dozens of crossings
    // into single pixels and windings far past one scanline; a rectangle
    // whose sides run along pixel and scanline boundaries puts crossings
    // at a pixel's first position; an open zigzag ends where it starts;
    // flat slivers take every kind of cut a line's slope gives.
    juce::Path stacked;
    for (int i = 0; i < 40; ++i)
        stacked.addPath (stroked (ringPath (waveRadii (sineFrame()), 0.0f), 1.0f));
    auto stackedEvenOdd = stacked;
    stackedEvenOdd.setUsingNonZeroWinding (false);
    juce::Path aligned;
    aligned.addRectangle (10.0f, 10.0f, 100.0f, 50.0f);
    aligned.addRectangle (10.5f, 30.25f, 0.25f, 100.0f);
    juce::Path open;
    open.startNewSubPath (20.0f, 20.0f);
    open.lineTo (280.0f, 150.0f);
    open.lineTo (20.0f, 280.0f);
    // Slivers whose long sides run from steep to nearly flat, across the
    // slopes at which the finest cut of a scanline changes and past the
    // flattest that still has a cut of its own.
    juce::Path slivers;
    auto top = 4.0f;
    for (const auto slope : { 0.99f, 1.0f, 1.99f, 2.0f, 127.5f, 254.7f, 255.0f, 255.6f, 300.0f, 4000.0f, 1.0e6f })
    {
        const auto width = juce::jmin (280.0f, 40.0f * slope), height = width / slope;
        slivers.addTriangle (10.0f, top, 10.0f + width, top + height, 10.0f, top + height);
        top += height + 1.3f;
    }

    ScanlineCoverageMask mask;
    for (const auto* path : { &stacked, &stackedEvenOdd, &aligned, &open, &slivers })
    {
        const auto m = compare (mask, *path, { 0, 0, 300, 300 });
        EXPECT_EQ (m.pixels, 0) << "worst " << m.worst;
    }
}
} // namespace
