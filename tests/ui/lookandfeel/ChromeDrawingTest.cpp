// The chrome helpers: chamfer cuts, the button's energy and how a disabled
// button fades, and panels too small for their insets.
#include "ui/lookandfeel/ChromeDrawing.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

std::vector<juce::Point<float>> corners (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back (it.x1, it.y1);
    return points;
}

TEST (ChromeDrawing, TheChamferIsTheSmallestOfItsThreeLimits)
{
    struct Case
    {
        juce::Rectangle<float> bounds;
        float limit, cut;
    };
    const Case cases[] {
        { { 0, 0, 100, 20 }, 4.0f, 4.0f }, // the limit
        { { 0, 0, 10, 40 }, 4.0f, 2.5f },  // a quarter of the width
        { { 0, 0, 100, 6 }, 4.0f, 2.7f },  // 0.45 of the height
        { { 5, 7, 100, 20 }, 4.0f, 4.0f }, // anywhere
    };
    for (const auto& c : cases)
    {
        const auto points = corners (makeChamferedRectPath (c.bounds, c.limit));
        ASSERT_EQ (points.size(), 8u);
        EXPECT_NEAR (points[0].x, c.bounds.getX() + c.cut, 1.0e-5f);
        EXPECT_EQ (points[0].y, c.bounds.getY());
        EXPECT_NEAR (points[2].y, c.bounds.getY() + c.cut, 1.0e-5f);
        EXPECT_EQ (points[2].x, c.bounds.getRight());
        EXPECT_NEAR (points[7].y, c.bounds.getY() + c.cut, 1.0e-5f);
        EXPECT_EQ (makeChamferedRectPath (c.bounds, c.limit).getBounds(), c.bounds);
    }

    // No cut: a plain rectangle whose corners each appear twice.
    const auto plain = corners (makeChamferedRectPath ({ 0, 0, 50, 20 }, 0.0f));
    ASSERT_EQ (plain.size(), 8u);
    EXPECT_EQ (plain[7], plain[0]) << "the top left, closing";
    EXPECT_EQ (plain[1], plain[2]);
    EXPECT_EQ (plain[3], plain[4]);
    EXPECT_EQ (plain[5], plain[6]);
}

TEST (ChromeDrawing, ButtonEnergyAndTheDisabledFade)
{
    EXPECT_FLOAT_EQ (chromeButtonEnergy (true, true, false), 0.83f);
    EXPECT_FLOAT_EQ (chromeButtonEnergy (false, true, true), 0.73f);
    EXPECT_FLOAT_EQ (chromeButtonEnergy (false, false, false), 0.0f);
    EXPECT_FLOAT_EQ (chromeButtonEnergy (true, true, true), 1.28f);

    // A disabled button draws every element at 0.34 of its alpha: the drop shadow's strip
    // below the face (alone there) shows it, and so does the accent underline.
    const auto drawn = [] (bool enabled)
    {
        juce::Image image (juce::Image::ARGB, 80, 32, true);
        juce::Graphics g (image);
        drawChamferedChromeButton (g, { 0, 0, 80, 28 }, juce::Colour (0xff00ff00), false, true, true, enabled, 4.0f);
        return image;
    };
    const auto lit = drawn (true), dim = drawn (false);
    const auto shadowLit = (float) lit.getPixelAt (40, 29).getAlpha(), shadowDim = (float) dim.getPixelAt (40, 29).getAlpha();
    EXPECT_NEAR (shadowLit, 0.54f * 0.55f * 255.0f, 2.0f) << "the shadow reaches 1.55 px below the face";
    EXPECT_NEAR (shadowDim / shadowLit, 0.34f, 0.02f);
    EXPECT_GT (lit.getPixelAt (40, 26).getGreen(), dim.getPixelAt (40, 26).getGreen() + 10) << "the underline fades too";

    juce::Image image (juce::Image::ARGB, 8, 8, true);
    juce::Graphics g (image);
    drawChromePanel (g, { 1, 1, 3, 3 }, juce::Colours::cyan, true, 6.0f); // every inset larger than the panel
    drawChamferedChromeButton (g, { 1, 1, 0, 0 }, juce::Colours::cyan, true, false, false, true, 4.0f);
}
} // namespace
