// The Forge pad: the position the pointer gives, the callbacks of a click
// and a drag, the Ctrl-click flash, the puck's colours from the corners, and
// the pad's opacity, which holds exactly while its paint covers every pixel.
#include "ui/visualisers/XY_PadComponent.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// Pointer input goes through GuiHarness to a shown 200 x 100 pad, and the tests read what comes
// back: the pad's position, its flash, its puck and the counters its callbacks raise. PadRig joins
// these, and each test that needs input builds a rig of its own, so counts start at zero. The
// colour and opacity tests need no window: they set a bare pad up and read its puck, or paint it
// into an image.
struct PadRig
{
    PadRig()
    {
        pad.setSize (200, 100);
        pad.onPositionChanged = [this]
        { ++positionChanges; };
        pad.onDragEnd = [this]
        { ++dragEnds; };
        pad.onModifierClick = [this] (const juce::ModifierKeys&)
        { ++modifierClicks; };
        gui.show (pad);
    }

    // Declared before the pad, so it is destroyed after it.
    GuiHarness gui;
    XY_PadComponent pad;
    int positionChanges = 0, dragEnds = 0, modifierClicks = 0;
};

TEST (XY_PadComponent, ThePuckCentreFollowsThePointerAndAClickWithoutAMoveEndsNoDrag)
{
    PadRig rig;
    struct Case
    {
        juce::Point<float> at;
        float x, y;
    };
    // The 50-pixel puck's centre can travel from 25 to 175 across and from 25 to 75 down, so (100,
    // 50) gives 75 / 150 and 25 / 50, both 0.5. The last point lies outside that travel: (5, 95)
    // would give -0.13 and 1.4 and is held at 0 and 1.
    const Case cases[] = { { { 25, 25 }, 0.0f, 0.0f }, { { 175, 75 }, 1.0f, 1.0f }, { { 100, 50 }, 0.5f, 0.5f }, { { 5, 95 }, 0.0f, 1.0f } };
    for (const auto& c : cases)
    {
        rig.gui.click (rig.pad, c.at);
        EXPECT_FLOAT_EQ (rig.pad.getPositionX(), c.x) << c.at.toString();
        EXPECT_FLOAT_EQ (rig.pad.getPositionY(), c.y) << c.at.toString();
    }
    EXPECT_EQ (rig.pad.getPuck().getBounds(), juce::Rectangle<int> (0, 50, 50, 50)) << "50 x 50 at (0, 1)";

    // The cases above ended at (0, 1), so the next click at the same point changes nothing, and
    // the counts must start afresh to show it.
    rig.positionChanges = rig.dragEnds = 0;
    rig.gui.click (rig.pad, { 5, 95 });
    EXPECT_EQ (rig.positionChanges, 1) << "every update reports";
    EXPECT_EQ (rig.dragEnds, 0) << "the position did not change";

    // Ends at (150 - 25) / 150 = 0.83 across and (60 - 25) / 50 = 0.7 down, away from the last
    // position, so this time an end is reported.
    rig.gui.drag (rig.pad, { 100, 50 }, { 150, 60 });
    EXPECT_EQ (rig.dragEnds, 1);
}

TEST (XY_PadComponent, ACtrlClickFlashesAnOrangeFrameForThirteenTicksAndLeavesThePuck)
{
    PadRig rig;
    // Keeps the puck away from (180, 20), where a plain click would send it to (1, 0). The change
    // counter is not reset afterwards, so the zero expected below also says that setPosition
    // reports nothing.
    rig.pad.setPosition (0.25f, 0.75f);
    const auto puck = rig.pad.getPuck().getBounds();

    rig.gui.click (rig.pad, { 180, 20 }, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (rig.modifierClicks, 1);
    EXPECT_EQ (rig.positionChanges, 0);
    EXPECT_EQ (rig.pad.getPuck().getBounds(), puck);
    EXPECT_FLOAT_EQ (rig.pad.getFlashLevel(), 1.0f);

    // On the left edge at mid-height, where the frame is drawn and the puck, which starts further
    // right, does not reach.
    const auto frame = GuiHarness::snapshot (rig.pad).getPixelAt (1, 50);
    EXPECT_GT (frame.getRed(), 200);
    EXPECT_GT (frame.getRed(), frame.getBlue() + 100) << "orange";

    int ticks = 0;
    // The cap ends the loop if the flash never dies, and the count below then fails instead of the
    // test hanging.
    while (rig.pad.isFlashing() && ticks < 100)
    {
        // Called by hand, so the count does not hang on real time.
        rig.pad.timerCallback();
        ++ticks;
    }
    EXPECT_EQ (ticks, 13);
    EXPECT_EQ (rig.pad.getFlashLevel(), 0.0f);

    rig.pad.onModifierClick = nullptr;
    rig.gui.click (rig.pad, { 180, 20 }, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    EXPECT_FALSE (rig.pad.isFlashing()) << "no action, no flash";
    EXPECT_EQ (rig.pad.getPuck().getBounds(), puck);
}

TEST (XY_PadComponent, ThePuckTakesTheBlendOfTheCornersAndItsComplement)
{
    XY_PadComponent pad;
    pad.setCornerColours (juce::Colours::red, juce::Colour (0xff00ff00), juce::Colours::blue, juce::Colours::white);
    pad.setPosition (0.5f, 0.5f);
    // Blended in pairs, then between the pairs, because each step rounds to whole colour levels
    // and the comparison is exact.
    const auto blend = juce::Colours::red.interpolatedWith (juce::Colour (0xff00ff00), 0.5f)
                           .interpolatedWith (juce::Colours::blue.interpolatedWith (juce::Colours::white, 0.5f), 0.5f);
    EXPECT_EQ (pad.getPuck().getFirstColour(), blend);
    // The wrap keeps the hue within 0..1: 0.7 + 0.5 = 1.2 becomes 0.2.
    const auto complement = juce::Colour::fromHSV (std::fmod (blend.getHue() + 0.5f, 1.0f), blend.getSaturation(), blend.getBrightness(), 1.0f);
    EXPECT_EQ (pad.getPuck().getSecondColour(), complement);

    pad.setPosition (0.0f, 0.0f);
    EXPECT_EQ (pad.getPuck().getFirstColour(), juce::Colours::red) << "the top-left corner alone";
    EXPECT_EQ (pad.getPuck().getSecondColour(), juce::Colour (0xff00ffff)) << "red turned half round";
    EXPECT_FALSE (pad.getPuck().areShapeParametersActive()) << "an unthemed pad does not restyle the puck";
}
TEST (XY_PadComponent, IsOpaqueExactlyWhileItsPaintCoversEveryPixel)
{
    struct Case
    {
        const char* name;
        bool themed;
        juce::Colour field, fieldDeep, windowBackground;
        bool opaque;
    };
    const juce::Colour solid (0xff202428), clear (0x80202428);
    // Each opaque case makes translucent a colour its own mode does not paint with: the window
    // background when themed, the two field colours when plain. A pad that judged by the wrong
    // colours would fail there.
    const Case cases[] = {
        { "themed", true, solid, solid, clear, true },
        { "themed, its top colour translucent", true, clear, solid, solid, false },
        { "themed, its deep colour translucent", true, solid, clear, solid, false },
        { "plain", false, clear, clear, solid, true },
        { "plain over a translucent window background", false, solid, solid, clear, false },
    };
    // One pad serves all the cases, so its opacity must also go off and come back on as the
    // palette changes.
    XY_PadComponent pad;
    pad.setSize (120, 80);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SkinPalette skin;
        skin.graph.background = c.field;
        skin.graph.backgroundDeep = c.fieldDeep;
        ForgePagePalette forge;
        forge.surface.tone = c.themed ? 1 : 0;
        pad.setColour (juce::ResizableWindow::backgroundColourId, c.windowBackground);
        pad.applyPalette (skin, forge);
        EXPECT_EQ (pad.isOpaque(), c.opaque);

        // Starts fully transparent, so a pixel the paint misses keeps an alpha below 255.
        juce::Image picture (juce::Image::ARGB, pad.getWidth(), pad.getHeight(), true);
        {
            // The block ends this context before the pixels are read.
            juce::Graphics g (picture);
            pad.paint (g);
        }
        int seeThrough = 0;
        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                seeThrough += picture.getPixelAt (x, y).getAlpha() < 255 ? 1 : 0;
        // Fails both ways: when an opaque pad leaves a pixel uncovered, and when a pad that covers
        // everything does not claim to be opaque.
        EXPECT_EQ (seeThrough == 0, c.opaque) << seeThrough << " pixels let the page through";
    }
}
} // namespace
