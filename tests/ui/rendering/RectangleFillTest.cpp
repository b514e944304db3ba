// A rectangle filled with our own fill: byte for byte what Graphics::fillRect
// gives, under a whole clip, a list of rectangles with holes and gaps, a curved
// clip, at an offset partly off the canvas, at a pixel scale, with a colour that
// is opaque (set four pixels at a time) or not (blended), and into an image
// without alpha.
#include "ui/rendering/SolidPathFill.h"

#include "support/DrawingContexts.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::reduceToRectanglesWithHoles;

enum class Clip
{
    whole,
    rectanglesWithHoles,
    curved
};

struct Case
{
    Clip clip;
    float scale;
    juce::uint32 colour;
    juce::Image::PixelFormat format;
};

juce::Image filled (const Case& c, bool ours)
{
    // A canvas of every kind of pixel, so that a run that stops short or runs over shows.
    juce::Image canvas (c.format, 96, 64, true);
    juce::Random random (11);
    for (int y = 0; y < canvas.getHeight(); ++y)
        for (int x = 0; x < canvas.getWidth(); ++x)
            canvas.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt()));

    juce::Graphics g (canvas);
    g.addTransform (juce::AffineTransform::scale (c.scale));
    g.setOrigin ({ 3, -2 });
    if (c.clip == Clip::rectanglesWithHoles)
    {
        reduceToRectanglesWithHoles (g);
    }
    else if (c.clip == Clip::curved)
    {
        juce::Path ellipse;
        ellipse.addEllipse (5.5f, 3.25f, 70.0f, 50.0f);
        g.reduceClipRegion (ellipse);
    }
    const juce::Rectangle<int> area (-5, 4, 97, 37); // off the canvas on the left and the right
    const juce::Colour colour (c.colour);
    g.setColour (colour);
    if (ours)
        fillRectangleWithColour (g, area);
    else
        g.fillRect (area);
    return canvas;
}
} // namespace

TEST (RectangleFill, SetsTheRenderersPixelsUnderEveryClipScaleAndColour)
{
    const std::initializer_list<Case> cases {
        { Clip::whole, 1.0f, 0xff1a2b3c, juce::Image::ARGB },
        { Clip::rectanglesWithHoles, 1.0f, 0xff1a2b3c, juce::Image::ARGB },
        { Clip::curved, 1.0f, 0xff1a2b3c, juce::Image::ARGB },
        { Clip::rectanglesWithHoles, 1.0f, 0xff808080, juce::Image::ARGB }, // equal bytes: the renderer's memset
        { Clip::rectanglesWithHoles, 1.5f, 0xff1a2b3c, juce::Image::ARGB }, // edges between device pixels
        { Clip::rectanglesWithHoles, 2.0f, 0xff1a2b3c, juce::Image::ARGB },
        { Clip::rectanglesWithHoles, 1.0f, 0x801a2b3c, juce::Image::ARGB }, // blended, not set
        { Clip::rectanglesWithHoles, 1.0f, 0xff1a2b3c, juce::Image::RGB },
    };
    for (const auto& c : cases)
    {
        const auto expected = filled (c, false);
        const auto actual = filled (c, true);
        int differing = 0;
        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
                differing += expected.getPixelAt (x, y) != actual.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0) << "clip " << (int) c.clip << ", scale " << c.scale << ", colour "
                                 << juce::String::toHexString ((int) c.colour) << ", format " << (int) c.format;
    }
}
