// The widest opaque band of a kept picture: every pixel in it is opaque,
// it spans the rows about the middle that a convex shape leaves opaque, and
// a picture with a clear middle has none; the bands beside it take more of
// what is opaque and never a pixel twice.
#include "ui/common/OpaqueBand.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace OMBRIX::UI;

// The image starts fully clear, so whatever draw leaves untouched has alpha 0. Its size, 60 by 40,
// is the one the cases' areas are written for.
juce::Image pictureOf (const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, 60, 40, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

/** Every pixel of the bands is opaque and no two bands share one; returns the pixels they cover. */
int expectOnlyOpaque (const juce::Image& image, const juce::RectangleList<int>& bands)
{
    // Counts each covered pixel once, however many bands hold it, so overlapping bands cannot make
    // the coverage look larger.
    int covered = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            int holding = 0;
            for (const auto& band : bands)
                holding += band.contains (x, y) ? 1 : 0;
            EXPECT_LE (holding, 1) << x << ", " << y;
            if (holding == 0)
                continue;
            ++covered;
            // EXPECT and not ASSERT, because GoogleTest's fatal checks return without a value and
            // this function has to return its count.
            EXPECT_EQ (image.getPixelAt (x, y).getAlpha(), 255) << x << ", " << y;
        }
    return covered;
}

TEST (OpaqueBand, HoldsOnlyOpaquePixelsAndAsManyRowsAsTheShapeAllows)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::Graphics&)> draw;
        juce::Rectangle<int> area, expected; ///< expected empty: no band
    };
    // A band reaches equally far above and below the middle row. For the area 0 to 40 that is row
    // 20, with 19 rows on each side: rows 1 to 39, so row 0 is left out. The block in rows 8 to 32
    // has 12 on each side and is taken whole. The area from 10 to 30 gives rows 11 to 29.
    const Case cases[] = {
        { "opaque everywhere", [] (juce::Graphics& g)
          { g.fillAll (juce::Colours::red); },
          { 0, 0, 60, 40 },
          { 0, 1, 60, 39 } },
        { "an opaque block inside a translucent ground", [] (juce::Graphics& g)
          {
              // The ground is visible but not opaque; a test for any alpha above 0 would stretch
              // the band over the whole picture.
              g.fillAll (juce::Colours::black.withAlpha (0.5f));
              g.setColour (juce::Colours::green);
              g.fillRect (10, 8, 40, 25);
          },
          { 0, 0, 60, 40 },
          { 10, 8, 40, 25 } },
        { "the block cut by the area asked", [] (juce::Graphics& g)
          {
              g.setColour (juce::Colours::green);
              g.fillRect (10, 8, 40, 25);
          },
          { 20, 10, 20, 20 },
          { 20, 11, 20, 19 } },
        { "a clear middle", [] (juce::Graphics& g)
          {
              g.setColour (juce::Colours::blue);
              g.fillRect (0, 0, 60, 40);
              // Painting with a transparent colour would normally leave the blue as it is. Passing
              // true to fillRect replaces the pixels instead, which clears columns 28 to 32 of
              // rows 18 to 22, the middle (30, 20) among them.
              g.getInternalContext().setFill (juce::Colours::transparentBlack);
              g.getInternalContext().fillRect ({ 28, 18, 5, 5 }, true);
          },
          { 0, 0, 60, 40 },
          {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = pictureOf (c.draw);
        const auto band = widestOpaqueBand (image, c.area);
        EXPECT_EQ (band, c.expected);
        // With no band the rectangle is empty and these loops do not run, so the comparison above
        // is the whole check for the clear middle.
        for (int y = band.getY(); y < band.getBottom(); ++y)
            for (int x = band.getX(); x < band.getRight(); ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 255) << x << ", " << y;
    }

    // A smoothed disc: every pixel of the band is opaque, and it holds more than half of the disc.
    const auto disc = pictureOf ([] (juce::Graphics& g)
                                 {
                                     g.setColour (juce::Colours::white);
                                     g.fillEllipse (10.3f, 0.6f, 38.0f, 38.0f); });
    const auto band = widestOpaqueBand (disc, disc.getBounds());
    for (int y = band.getY(); y < band.getBottom(); ++y)
        for (int x = band.getX(); x < band.getRight(); ++x)
            ASSERT_EQ (disc.getPixelAt (x, y).getAlpha(), 255) << x << ", " << y;
    // In whole numbers the bound is 361 * 3 / 2 = 541 pixels, against about 1134 for the disc. The
    // largest square inside it, some 26.9 on a side, holds about 722, which leaves room for the
    // smoothed edge.
    EXPECT_GT (band.getWidth() * band.getHeight(), 19 * 19 * 3 / 2);
}

TEST (OpaqueBand, FurtherBandsTakeWhatTheWidestLeavesAndShareNoPixel)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::Graphics&)> draw;
        juce::Rectangle<int> area;
        int bandsWhenOpaque; ///< how many bands an opaque picture gives, whatever more are asked for
    };
    // A count of -1 marks a shape with sloping sides, where asking for more bands must gain pixels
    // each time. A positive count is a limit that is reached early and then stays.
    const Case cases[] = {
        { "a smoothed flat-topped hexagon over the box of a hexagon inside it, as the prism's frame", [] (juce::Graphics& g)
          {
              juce::Path p;
              // Turned by 30 degrees, the polygon has corners at its left and right, at x = 6.2
              // and 54.2, and flat edges at top and bottom that reach just past the picture.
              p.addPolygon ({ 30.2f, 20.3f }, 6, 24.0f, juce::MathConstants<float>::pi / 6.0f);
              g.setColour (juce::Colours::white);
              g.fillPath (p);
          },
          { 7, 2, 46, 36 },
          -1 },
        { "a shield narrowing to a point", [] (juce::Graphics& g)
          {
              juce::Path p;
              p.addTriangle (4.5f, 1.5f, 56.5f, 1.5f, 30.0f, 39.5f);
              g.fillAll (juce::Colours::black.withAlpha (0.3f));
              g.setColour (juce::Colours::orange);
              g.fillPath (p);
          },
          { 0, 0, 60, 40 },
          -1 },
        { "opaque everywhere", [] (juce::Graphics& g)
          { g.fillAll (juce::Colours::red); },
          { 0, 0, 60, 40 },
          2 }, // the middle band leaves the top row
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = pictureOf (c.draw);
        int previous = 0;
        // The counts must rise, since each coverage is compared with that of the smaller count
        // before it.
        for (const auto count : { 1, 3, 7 })
        {
            SCOPED_TRACE (count);
            const auto bands = opaqueBands (image, c.area, count);
            // Also guards the call to front() below, which needs at least one band.
            ASSERT_FALSE (bands.empty());
            EXPECT_LE ((int) bands.size(), count);
            EXPECT_EQ (bands.front(), widestOpaqueBand (image, c.area));
            juce::RectangleList<int> list;
            for (const auto& band : bands)
            {
                EXPECT_TRUE (c.area.contains (band)) << band.toString();
                // RectangleList's plain add would cut overlaps away, and bands sharing a pixel
                // would then pass unseen.
                list.addWithoutMerging (band);
            }
            const auto covered = expectOnlyOpaque (image, list);
            // Equal coverage is allowed for the opaque picture: the middle band holds 60 * 39 =
            // 2340 pixels and the top row 60 more, so all 2400 are taken with three bands asked
            // for and seven can add nothing.
            EXPECT_GE (covered, previous);
            if (c.bandsWhenOpaque < 0 && count > 1)
            {
                EXPECT_GT (covered, previous) << "the bands beside the widest take more";
            }
            if (c.bandsWhenOpaque > 0 && count > 1)
            {
                EXPECT_EQ ((int) bands.size(), c.bandsWhenOpaque);
            }
            previous = covered;
        }
    }
    // Half-transparent all over, so there is no widest band to start from, and the list must be
    // empty although three are asked for.
    const auto clearMiddle = pictureOf ([] (juce::Graphics& g)
                                        { g.fillAll (juce::Colours::white.withAlpha (0.5f)); });
    EXPECT_TRUE (opaqueBands (clearMiddle, clearMiddle.getBounds(), 3).empty());
}
} // namespace
