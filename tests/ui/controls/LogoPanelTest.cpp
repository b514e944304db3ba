// The logo panel: rendered once at 400 x 100 and stretched, not letterboxed,
// over whatever bounds the page gives it.
#include "ui/controls/LogoPanel.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

TEST (LogoPanel, TheLogoIsSqueezedToThePanelNotLetterboxed)
{
    GuiHarness gui;
    LogoPanel logo;
    const auto& image = logo.getLogoImage();
    ASSERT_EQ (image.getWidth(), 400);
    ASSERT_EQ (image.getHeight(), 100);
    EXPECT_TRUE (pixelIs (image, 35, 52, juce::Colour (0xffff8c00), 1)) << "the emblem's triangle";
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0) << "a transparent ground";
    int wordmarkPixels = 0;
    for (int x = 75; x < 325; ++x)
        for (int y = 20; y < 80; ++y)
            wordmarkPixels += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;
    EXPECT_GT (wordmarkPixels, 500) << "the wordmark";

    logo.setSize (200, 100);
    const auto squeezed = GuiHarness::snapshot (logo);
    // Half the width, the full height: the triangle's tip (35, 30) lands at (17.5, 30).
    EXPECT_TRUE (pixelIs (squeezed, 17, 52, juce::Colour (0xffff8c00), 8));
    EXPECT_EQ (squeezed.getPixelAt (30, 52).getAlpha(), 0) << "between the squeezed emblem and the wordmark";
    // A letterbox (200 x 50 at y 25) would end the triangle at y 55.
    EXPECT_TRUE (pixelIs (squeezed, 17, 58, juce::Colour (0xffff8c00), 8)) << "the full height is kept";
}
} // namespace
