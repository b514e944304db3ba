// The widest opaque band of a kept picture: every pixel in it is opaque,
// it spans the rows about the middle that a convex shape leaves opaque, and
// a picture with a clear middle has none.
#include "ui/common/OpaqueBand.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace OMBRIX::UI;

juce::Image pictureOf (const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, 60, 40, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

TEST (OpaqueBand, HoldsOnlyOpaquePixelsAndAsManyRowsAsTheShapeAllows)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::Graphics&)> draw;
        juce::Rectangle<int> area, expected; ///< expected empty: no band
    };
    const Case cases[] = {
        { "opaque everywhere", [] (juce::Graphics& g)
          { g.fillAll (juce::Colours::red); },
          { 0, 0, 60, 40 },
          { 0, 1, 60, 39 } },
        { "an opaque block inside a translucent ground", [] (juce::Graphics& g)
          {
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
    EXPECT_GT (band.getWidth() * band.getHeight(), 19 * 19 * 3 / 2);
}
} // namespace
