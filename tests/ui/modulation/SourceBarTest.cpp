// The source bar: the row of sixteen orbs between caption and "+ ROUTE",
// its layout at the page's size and at small sizes, its themed plate, and a
// button that runs only the owner's handler.
#include "ui/modulation/SourceBar.h"

#include "engine/modulation/ModulationSourceTable.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/SkinPaletteNames.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** A bar under a themed look, as the page holds it. */
struct BarWindow : juce::Component
{
    // The bar's handler captures this window and only counts presses. The counter is declared
    // after the bar, which is fine because the handler touches it on a press and not while the bar
    // is built.
    BarWindow (TarnwickAudioProcessor& processor, ThemeID theme, int width, int height)
        : look (theme), bar (nullptr, processor.parameters, [this]
                             { ++addRoutePresses; })
    {
        // The look is set on the window, not on the bar: a JUCE component without a look of its
        // own takes its parent's, so the bar finds the theme once it is added below.
        setLookAndFeel (&look);
        setSize (width, height);
        bar.setBounds (getLocalBounds());
        addAndMakeVisible (bar);
    }
    // The look is a member and is destroyed before the Component base, so the window must let go
    // of it first. JUCE asserts when a look dies while a component still uses it.
    ~BarWindow() override { setLookAndFeel (nullptr); }

    CustomLookAndFeel look;
    SourceBar bar;
    int addRoutePresses = 0;
};

class SourceBars : public ::testing::Test
{
protected:
    TarnwickAudioProcessor processor;
    GuiHarness gui;
};
} // namespace

// Pins the page layout in pixels. An orb 44 high in a bar of 70 starts at (70 - 44) / 2 = 13, and
// the button, 40 high, at (70 - 40) / 2 = 15. A change to the layout has to change these numbers
// too.
TEST_F (SourceBars, AtThePageSizeSixteenOrbsOf44PixelsSitBetweenCaptionAndButton)
{
    BarWindow window (processor, ThemeID::black, 1000, 70);
    const auto& orbs = window.bar.getOrbs();
    const juce::StringArray labels { "1", "2", "3", "4", "A", "F", "M1", "M2", "5", "6", "7", "8", "V", "N", "ARP", "MW" };
    ASSERT_EQ (orbs.size(), 16);

    for (int i = 0; i < orbs.size(); ++i)
    {
        EXPECT_EQ (orbs[i]->getShortLabel(), labels[i]);
        EXPECT_EQ (orbs[i]->getWidth(), 44) << i;
        EXPECT_EQ (orbs[i]->getHeight(), 44) << i;
        EXPECT_EQ (orbs[i]->getY(), 13) << i;
        EXPECT_TRUE (orbs[i]->isVisible());
        EXPECT_EQ (orbs[i]->getParentComponent(), &window.bar);
        if (i > 0)
        {
            // Neighbours may touch but not overlap. Sixteen orbs take 16 * 44 = 704 of the 896 -
            // 118 = 778 pixels between the first orb and the button, which leaves 74 for the gaps.
            EXPECT_GE (orbs[i]->getX(), orbs[i - 1]->getRight()) << i;
        }
    }
    EXPECT_EQ (orbs[0]->getBounds(), juce::Rectangle<int> (118, 13, 44, 44));
    EXPECT_EQ (orbs[0]->getColour(), juce::Colour (0xffff4500));
    EXPECT_EQ (orbs[15]->getColour(), juce::Colour (0xff00aeef));
    // findOrb takes a source index, not a place in the row: source 25 is the last orb, at place
    // 15, while 16 is a source that has no orb and gives null.
    EXPECT_EQ (window.bar.findOrb (25), orbs[15]);
    EXPECT_EQ (window.bar.findOrb (16), nullptr);
    EXPECT_LT (orbs[15]->getRight(), 896);

    auto& button = window.bar.getAddRouteButton();
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (896, 15, 92, 40));
    EXPECT_EQ (button.getButtonText(), "+ ROUTE");
    EXPECT_EQ (button.getTooltip(), "Add a new modulation route");

    gui.show (window);
    GuiHarness::save (GuiHarness::snapshot (window), "source-bar.png");
}

TEST_F (SourceBars, SmallBarsShrinkTheirOrbsAndButtonDownToNothing)
{
    // For one bar size, the button's expected bounds and the range the orb widths must lie in.
    // Smallest and largest are separate because the orbs in a narrow bar may differ by a pixel.
    struct Case
    {
        int width, height;
        juce::Rectangle<int> button;
        int smallestOrb, largestOrb;
    };
    // The button's height is the bar's less 4 pixels above and below: 40 - 8 = 32, and 8 - 8 = 0.
    // No size may go negative.
    const Case cases[] {
        { 300, 40, { 240, 4, 50, 32 }, 6, 7 },
        { 60, 40, { 48, 4, 10, 32 }, 0, 0 }, // no room left for the orbs
        { 300, 8, { 240, 4, 50, 0 }, 0, 0 }, // too low for button and orbs
    };

    for (const auto& c : cases)
    {
        BarWindow window (processor, ThemeID::black, c.width, c.height);
        EXPECT_EQ (window.bar.getAddRouteButton().getBounds(), c.button) << c.width << "x" << c.height;

        // The start values lie outside any expected width, so the first orb replaces both, and a
        // bar without orbs would fail the checks below.
        int smallest = 1000, largest = -1;
        for (auto* orb : window.bar.getOrbs())
        {
            EXPECT_EQ (orb->getWidth(), orb->getHeight());
            smallest = juce::jmin (smallest, orb->getWidth());
            largest = juce::jmax (largest, orb->getWidth());
        }
        EXPECT_EQ (smallest, c.smallestOrb) << c.width << "x" << c.height;
        EXPECT_EQ (largest, c.largestOrb) << c.width << "x" << c.height;
    }
}

TEST_F (SourceBars, ThePlateTakesTheDockColoursOfTheThemeAboveTheBar)
{
    for (const auto theme : { ThemeID::black, ThemeID::albino })
    {
        BarWindow window (processor, theme, 1000, 70);
        const SourceDockColours dock (window.look.getSkinPalette());
        const auto image = GuiHarness::snapshot (window);

        // Below the caption, left of the first orb: the plate alone, near the gradient's bottom.
        const auto plate = image.getPixelAt (4, 68);
        // Row 68 of 70 lies 68 / 70 = 0.97 of the way down the gradient, so the expected colour is
        // almost the bottom one. The tolerance of 3 per channel allows for rounding in the
        // renderer.
        const auto expected = dock.dockGradientTop.interpolatedWith (dock.dockGradientBottom, 68.0f / 70.0f);
        EXPECT_NEAR (plate.getRed(), expected.getRed(), 3) << (int) theme;
        EXPECT_NEAR (plate.getGreen(), expected.getGreen(), 3) << (int) theme;
        EXPECT_NEAR (plate.getBlue(), expected.getBlue(), 3) << (int) theme;
        if (theme == ThemeID::albino)
        {
            // The brightness limits show that the two themes really look different. The comparison
            // above would also pass if both palettes held the same colours.
            EXPECT_GT (plate.getBrightness(), 0.6f);
            GuiHarness::save (image, "source-bar-albino.png");
        }
        else
        {
            EXPECT_LT (plate.getBrightness(), 0.3f);
        }
    }
}

TEST_F (SourceBars, TheButtonRunsTheOwnersHandlerAndNothingElse)
{
    BarWindow window (processor, ThemeID::black, 1000, 70);
    gui.show (window);
    // The whole state is compared as XML text, so a write to any parameter or property in it would
    // show, not just one to a route.
    const auto before = processor.parameters.copyState().toXmlString();

    auto& button = window.bar.getAddRouteButton();
    gui.click (button, button.getLocalBounds().getCentre().toFloat());
    EXPECT_EQ (window.addRoutePresses, 1);
    EXPECT_EQ (processor.parameters.copyState().toXmlString(), before);
}
