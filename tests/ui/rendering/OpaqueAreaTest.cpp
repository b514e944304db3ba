// The opaque part of a kept image: every pixel of its rectangles has full
// alpha and no rectangle overlaps another; a rounded box gives one
// rectangle that holds nearly all of it, its corners trimmed away; a
// translucent ground, a run too narrow or too few rows to be worth a lay
// of its own, and an image that is not ARGB give none.
#include "ui/rendering/OpaqueArea.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace OMBRIX::UI;

/** A pane's look: a ground of alpha 251 and what is drawn on it. */
juce::Image onTranslucentGround (const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, 240, 160, true);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xfb182028));
    g.fillRoundedRectangle (0.5f, 0.5f, 239.0f, 159.0f, 12.0f);
    draw (g);
    return image;
}

long fullAlphaPixels (const juce::Image& image, juce::Rectangle<int> within)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    long count = 0;
    for (int y = within.getY(); y < within.getBottom(); ++y)
        for (int x = within.getX(); x < within.getRight(); ++x)
            count += pixels.getPixelColour (x, y).getAlpha() == 255 ? 1 : 0;
    return count;
}

void expectOnlyFullAlphaApart (const juce::Image& image, const juce::RectangleList<int>& opaque)
{
    for (int i = 0; i < opaque.getNumRectangles(); ++i)
    {
        const auto r = opaque.getRectangle (i);
        EXPECT_EQ (fullAlphaPixels (image, r), (long) r.getWidth() * r.getHeight()) << r.toString();
        for (int j = i + 1; j < opaque.getNumRectangles(); ++j)
            EXPECT_FALSE (r.intersects (opaque.getRectangle (j))) << r.toString() << " and " << opaque.getRectangle (j).toString();
    }
}

long areaOf (const juce::RectangleList<int>& list)
{
    long area = 0;
    for (const auto& r : list)
        area += (long) r.getWidth() * r.getHeight();
    return area;
}

TEST (OpaqueArea, RoundedBoxesGiveARectangleEachHoldingNearlyAllTheirFullAlpha)
{
    // Two wells of full alpha side by side on the translucent ground, as a pane's boxes, one with an
    // edge stroked over it; a box with a button of full alpha on it, which is one opaque part with it.
    const juce::Rectangle<float> left (12.0f, 20.0f, 100.0f, 60.0f), right (124.0f, 20.0f, 100.0f, 60.0f);
    const struct
    {
        const char* name;
        std::function<void (juce::Graphics&)> draw;
        int rectangles;
    } cases[] {
        { "two boxes", [&] (juce::Graphics& g)
          {
              g.setColour (juce::Colour (0xff0a0c10));
              g.fillRoundedRectangle (left, 7.0f);
              g.fillRoundedRectangle (right, 7.0f);
              g.setColour (juce::Colour (0x60ffffff));
              g.drawRoundedRectangle (right.reduced (0.5f), 7.0f, 0.8f);
          },
          2 },
        { "a button on a box", [] (juce::Graphics& g)
          {
              g.setColour (juce::Colour (0xff0a0c10));
              g.fillRoundedRectangle (20.0f, 30.0f, 200.0f, 70.0f, 7.0f);
              g.setColour (juce::Colour (0xff404850));
              g.fillRoundedRectangle (140.0f, 45.0f, 70.0f, 30.0f, 5.0f);
          },
          1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = onTranslucentGround (c.draw);
        const auto opaque = opaqueArea (image, image.getBounds());
        expectOnlyFullAlphaApart (image, opaque);
        EXPECT_EQ (opaque.getNumRectangles(), c.rectangles);
        EXPECT_GT (areaOf (opaque), fullAlphaPixels (image, image.getBounds()) * 9 / 10);
    }

    // Within a part of the image: the rectangles lie inside it.
    const auto image = onTranslucentGround (cases[0].draw);
    const juce::Rectangle<int> within (40, 30, 120, 30);
    const auto opaque = opaqueArea (image, within);
    expectOnlyFullAlphaApart (image, opaque);
    EXPECT_EQ (opaque.getBounds().getUnion (within), within);
    EXPECT_GT (areaOf (opaque), 0);
}

TEST (OpaqueArea, NothingTooSmallToLayApartAndNothingOutsideAnArgbImage)
{
    const struct
    {
        const char* name;
        std::function<void (juce::Graphics&)> draw;
    } cases[] {
        { "the ground alone", [] (juce::Graphics&) {} },
        { "a line of three rows", [] (juce::Graphics& g)
          {
              g.setColour (juce::Colours::white);
              g.fillRect (20, 40, 180, 3);
          } },
        { "a column narrower than a lay is worth", [] (juce::Graphics& g)
          {
              g.setColour (juce::Colours::white);
              g.fillRect (20, 20, 20, 100);
          } },
        { "a translucent box over the ground", [] (juce::Graphics& g)
          {
              g.setColour (juce::Colour (0x80000000));
              g.fillRect (20, 20, 150, 100);
          } },
    };
    for (const auto& c : cases)
    {
        const auto image = onTranslucentGround (c.draw);
        EXPECT_TRUE (opaqueArea (image, image.getBounds()).isEmpty()) << c.name;
    }

    juce::Image rgb (juce::Image::RGB, 100, 60, true);
    EXPECT_TRUE (opaqueArea (rgb, rgb.getBounds()).isEmpty()) << "an RGB image is laid whole already";
}
} // namespace
