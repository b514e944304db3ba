// An image laid at an opacity through our own blend: byte for byte what the
// renderer's drawImageAt gives, at opacities that take each of its paths,
// under a whole clip, a list of rectangles with holes and gaps in a row, and
// a curved clip, at an offset partly off the canvas.
#include "ui/modulation/FadedImageBlit.h"

#include "support/DrawingContexts.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::reduceToRectanglesWithHoles;

juce::Image noise (int width, int height, int seed)
{
    // Premultiplied pixels of every kind: clear, opaque and in between.
    juce::Random random (seed);
    juce::Image image (juce::Image::ARGB, width, height, true);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto kind = random.nextInt (4);
            const auto alpha = kind == 0 ? 0 : (kind == 1 ? 255 : random.nextInt (256));
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256), (juce::uint8) alpha));
        }
    return image;
}

enum class Clip
{
    whole,
    rectanglesWithHoles,
    curved
};

juce::Image laid (const juce::Image& image, juce::uint8 opacity, Clip clip, bool ours)
{
    auto canvas = noise (96, 64, 7);
    juce::Graphics g (canvas);
    g.setOrigin ({ 3, -2 });
    if (clip == Clip::rectanglesWithHoles)
    {
        reduceToRectanglesWithHoles (g);
    }
    else if (clip == Clip::curved)
    {
        juce::Path ellipse;
        ellipse.addEllipse (5.5f, 3.25f, 70.0f, 50.0f);
        g.reduceClipRegion (ellipse);
    }
    g.setColour (juce::Colours::black.withAlpha (opacity));
    if (ours)
        drawImageAtWithOpacity (g, image, 11, 7);
    else
        g.drawImageAt (image, 11, 7);
    return canvas;
}
} // namespace

TEST (FadedImageBlit, LaysTheRenderersPixelsAtEveryOpacityAndClip)
{
    const auto image = noise (90, 61, 3); // runs over the canvas's right and bottom edges
    for (const int opacity : { 0, 1, 77, 184, 253, 254, 255 })
        for (const auto clip : { Clip::whole, Clip::rectanglesWithHoles, Clip::curved })
        {
            const auto expected = laid (image, (juce::uint8) opacity, clip, false);
            const auto actual = laid (image, (juce::uint8) opacity, clip, true);
            int differing = 0;
            for (int y = 0; y < expected.getHeight(); ++y)
                for (int x = 0; x < expected.getWidth(); ++x)
                    differing += expected.getPixelAt (x, y) != actual.getPixelAt (x, y) ? 1 : 0;
            EXPECT_EQ (differing, 0) << "opacity " << opacity << ", clip " << (int) clip;
        }
}
