// The drawn part of a kept image: it holds every pixel that is not all zero
// and no rectangle overlaps another, close runs join, rows with the same runs
// stack into one rectangle, and an image that is not ARGB counts as drawn
// all over.
#include "ui/rendering/DrawnArea.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

/** Every pixel that is not all zero lies in the area, and no two of its rectangles overlap. */
void expectHoldsEveryDrawnPixel (const juce::Image& image, const juce::RectangleList<int>& drawn, juce::Rectangle<int> within)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = within.getY(); y < within.getBottom(); ++y)
        for (int x = within.getX(); x < within.getRight(); ++x)
        {
            if (reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y))->getNativeARGB() != 0)
            {
                ASSERT_TRUE (drawn.containsPoint ({ x, y })) << x << ", " << y;
            }
        }
    for (int i = 0; i < drawn.getNumRectangles(); ++i)
    {
        EXPECT_TRUE (within.contains (drawn.getRectangle (i))) << drawn.getRectangle (i).toString();
        for (int j = i + 1; j < drawn.getNumRectangles(); ++j)
            EXPECT_FALSE (drawn.getRectangle (i).intersects (drawn.getRectangle (j)));
    }
}

TEST (DrawnArea, HoldsEveryDrawnPixelInFewRectanglesAndLeavesTheClearRest)
{
    // A frame of 1 px round a clear inside, a title of short runs, and a pixel whose colour is clear
    // but not zero (it would change what it is blended over).
    juce::Image image (juce::Image::ARGB, 200, 120, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.drawRect (10, 20, 180, 90, 1);
        g.setFont (12.0f);
        g.drawText ("OSCILLATORS", 20, 4, 120, 14, juce::Justification::left);
    }
    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
        reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (150, 60))->setARGB (0, 9, 0, 0);
    }

    for (const auto within : { image.getBounds(), juce::Rectangle<int> (5, 15, 120, 60), juce::Rectangle<int> (-20, -10, 300, 50) })
    {
        SCOPED_TRACE (within.toString());
        const auto drawn = drawnArea (image, within);
        expectHoldsEveryDrawnPixel (image, drawn, within.getIntersection (image.getBounds()));
    }

    const auto drawn = drawnArea (image, image.getBounds());
    EXPECT_FALSE (drawn.intersectsRectangle ({ 12, 22, 80, 30 })) << "the frame's clear inside";
    EXPECT_FALSE (drawn.intersectsRectangle ({ 120, 62, 60, 40 }));
    EXPECT_TRUE (drawn.containsPoint ({ 150, 60 })) << "a clear colour that is not zero";
    // The frame's sides stack row on row: its 88 middle rows are two rectangles, not 176.
    juce::RectangleList<int> middleRows (drawn);
    middleRows.clipTo (juce::Rectangle<int> (0, 21, 200, 88).getIntersection ({ 0, 61, 200, 48 }));
    EXPECT_EQ (middleRows.getNumRectangles(), 2) << "the two sides below the pixel at row 60";
}

TEST (DrawnArea, ClosePixelsOfARowAreOneRunAndFarOnesTwo)
{
    const struct
    {
        int secondX;
        int runs;
    } cases[] = { { 11, 1 }, { 19, 1 }, { 20, 2 }, { 40, 2 } }; // 8 clear pixels between join, 9 do not
    for (const auto& c : cases)
    {
        juce::Image image (juce::Image::ARGB, 64, 4, true);
        image.setPixelAt (10, 1, juce::Colours::red);
        image.setPixelAt (c.secondX, 1, juce::Colours::red);
        const auto drawn = drawnArea (image, image.getBounds());
        EXPECT_EQ (drawn.getNumRectangles(), c.runs) << "second pixel at " << c.secondX;
        EXPECT_EQ (drawn.getBounds(), juce::Rectangle<int> (10, 1, c.secondX - 9, 1));
    }
}

TEST (DrawnArea, AClearImageHoldsNothingAndAnOpaqueFormatEverything)
{
    const juce::Image clear (juce::Image::ARGB, 30, 20, true);
    EXPECT_TRUE (drawnArea (clear, clear.getBounds()).isEmpty());
    const juce::Image rgb (juce::Image::RGB, 30, 20, true);
    EXPECT_EQ (drawnArea (rgb, { 5, 5, 40, 10 }).getBounds(), juce::Rectangle<int> (5, 5, 25, 10));
    EXPECT_TRUE (drawnArea (clear, { 40, 0, 10, 10 }).isEmpty()) << "outside the image";
}
} // namespace
