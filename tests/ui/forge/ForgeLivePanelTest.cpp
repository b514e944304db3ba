// The Diver Uror panel as drawn at its design size (backdrop, cards, the
// two oscillators' accent bars), laid from an image while the views over it
// move, and OPEN MATRIX, which reaches the page's request only once the
// editor has set one.
#include "ui/forge/ForgeLivePanel.h"

#include "ui/forge/ForgePanel.h"

#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "support/ParameterHost.h"
#include "support/SteppedActivityClock.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

TEST (ForgeLivePanel, TheDesignSizeDrawsItsBackdropCardsAndAccentBars)
{
    GuiHarness gui;
    ParameterHost host;
    SteppedActivityClock activity;
    ForgeLivePanel panel { ForgePageSources { host.state, activity.clock } };
    panel.setSize (1072, 612);
    gui.show (panel);
    const auto image = GuiHarness::snapshot (panel);
    GuiHarness::save (image, "forge-du.png");

    EXPECT_FLOAT_EQ (panel.getUiScale(), 1.0f);
    EXPECT_EQ (panel.getOpenMatrixButton().getBounds(), juce::Rectangle<int> (951, 566, 100, 30));
    EXPECT_TRUE (pixelIs (image, 2, 300, juce::Colour (0xff07090c))) << "backdrop left of column A";
    EXPECT_TRUE (pixelIs (image, 200, 150, juce::Colour (0xff0b0e12))) << "column A's card";
    EXPECT_TRUE (pixelIs (image, 7, 300, juce::Colour (0xff2fc8e2))) << "A's bar on its left edge";
    EXPECT_TRUE (pixelIs (image, 1064, 300, juce::Colour (0xffe8963a))) << "B's bar on its right edge";
    EXPECT_TRUE (pixelIs (image, 536, 300, juce::Colour (0xff07090c))) << "the gap between the columns";
    EXPECT_TRUE (pixelIs (image, 940, 600, juce::Colour (0xff0b0e12))) << "the strip's card, between the orbs and OPEN MATRIX";
}

TEST (ForgeLivePanel, TheCardsAreLaidFromAnImageWithTheirOwnPixelsUntilTheLayoutMovesAndCoverThePanel)
{
    ParameterHost host;
    SteppedActivityClock activity;
    ForgeLivePanel panel { ForgePageSources { host.state, activity.clock } };
    panel.setSize (1072, 612);
    const auto paintPanel = [&panel]
    {
        juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
        juce::Graphics g (image);
        panel.paint (g);
        return image;
    };

    // Every frame of an atlas over the cards repaints them: the first paints draw, the later lay the image.
    const auto drawn = paintPanel();
    EXPECT_FALSE (panel.getCardsLayer().lastPaintWasBlit());
    paintPanel();
    const auto laid = paintPanel();
    EXPECT_TRUE (panel.getCardsLayer().lastPaintWasBlit());
    const auto difference = compareImages (drawn, laid);
    EXPECT_EQ (difference.differing, 0) << difference.describe();

    // The panel tells the page beneath that it covers its bounds, so the page is not painted under
    // the atlases' frames: every pixel it paints, drawn or laid, is opaque.
    EXPECT_TRUE (panel.isOpaque());
    for (const auto* image : { &drawn, &laid })
    {
        int clear = 0;
        for (int y = 0; y < image->getHeight(); ++y)
            for (int x = 0; x < image->getWidth(); ++x)
                clear += image->getPixelAt (x, y).getAlpha() < 255 ? 1 : 0;
        EXPECT_EQ (clear, 0) << (image == &drawn ? "drawn" : "laid");
    }

    panel.setSize (900, 560);
    const auto resized = paintPanel();
    EXPECT_FALSE (panel.getCardsLayer().lastPaintWasBlit()) << "a new layout draws its cards again";
    EXPECT_EQ (resized.getPixelAt (2, 300), juce::Colour (0xff07090c));
}

TEST (ForgeLivePanel, OpenMatrixReachesThePageRequestOnceSet)
{
    GuiHarness gui;
    ParameterHost host;
    SteppedActivityClock activity;
    ForgePanel page { ForgePageSources { host.state, activity.clock } };
    page.setSize (1072, 652);
    page.setForgeLiveView (true);
    gui.show (page);

    auto& button = page.getForgeLivePanel()->getOpenMatrixButton();
    ASSERT_TRUE (button.isShowing());
    gui.click (button, { 50.0f, 15.0f }); // nothing set: nothing happens

    int opened = 0;
    page.onOpenMatrix = [&opened]
    { ++opened; };
    gui.click (button, { 50.0f, 15.0f });
    EXPECT_EQ (opened, 1);
}
} // namespace
