// The sample editor's chrome helpers: the hex texture draws nothing for an
// empty area or opacity and leaves the context as it found it, its cells
// clamp to 8..24 px, and an unlit lamp dims all but its shadow.
#include "ui/sampleeditor/SampleChrome.h"

#include "support/GraphicsRecorder.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GraphicsRecorder;

juce::Image blank()
{
    return juce::Image (juce::Image::ARGB, 64, 64, true);
}

int paintedPixels (const juce::Image& image)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    return n;
}

TEST (SampleChrome, HexMeshDrawsNothingForAnEmptyAreaOrOpacityAndKeepsTheClip)
{
    const struct
    {
        juce::Rectangle<float> area;
        float opacity;
    } cases[] = { { { 0, 0, 0, 40 }, 1.0f }, { { 0, 0, 40, 0 }, 1.0f }, { { 0, 0, 40, 40 }, 0.0f }, { { 0, 0, 40, 40 }, -1.0f } };
    for (const auto& c : cases)
    {
        auto image = blank();
        juce::Graphics g (image);
        drawHexMesh (g, c.area, c.opacity, 16);
        EXPECT_EQ (paintedPixels (image), 0) << c.area.toString() << " " << c.opacity;
    }

    // A drawn mesh stays inside its area and restores the clip for what follows.
    auto image = blank();
    juce::Graphics g (image);
    drawHexMesh (g, { 8, 8, 20, 20 }, 1.0f, 12);
    EXPECT_GT (paintedPixels (image), 0);
    EXPECT_EQ (image.getPixelAt (40, 40).getAlpha(), 0);
    EXPECT_EQ (g.getClipBounds(), image.getBounds());
}

TEST (SampleChrome, HexMeshCellsClampTo8And24)
{
    const auto meshOf = [] (float cell)
    {
        auto image = blank();
        juce::Graphics g (image);
        drawHexMesh (g, { 0, 0, 64, 64 }, 1.0f, cell);
        return image;
    };
    const auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    EXPECT_TRUE (same (meshOf (4), meshOf (8)));
    EXPECT_TRUE (same (meshOf (40), meshOf (24)));
    EXPECT_FALSE (same (meshOf (8), meshOf (24)));
}

TEST (SampleChrome, AnUnlitLampKeepsItsShadowAndDimsTheRest)
{
    const auto fillsOf = [] (bool lit)
    {
        auto image = blank();
        GraphicsRecorder recorder (image);
        juce::Graphics g (recorder);
        drawIndicatorLamp (g, { 20, 20, 10, 10 }, juce::Colour (0xff20a0e0), lit);
        return recorder.getFills();
    };
    const auto lit = fillsOf (true), unlit = fillsOf (false);
    ASSERT_EQ (lit.size(), 4u);
    ASSERT_EQ (unlit.size(), 4u);
    EXPECT_EQ (unlit[0].colour, lit[0].colour); // the shadow
    EXPECT_EQ (lit[0].colour.getAlpha(), juce::roundToInt (0.52f * 255));
    for (size_t i = 1; i < 4; ++i)
        EXPECT_NEAR (unlit[i].colour.getFloatAlpha(), lit[i].colour.getFloatAlpha() * 0.36f, 0.01f) << i;
}
} // namespace
