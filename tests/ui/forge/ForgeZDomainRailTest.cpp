// The Z-domain rail on the desktop: its layout and look at 452 x 32 (saved as
// forge-rail.png), and its mouse handling - brackets, Shift fine drag, the
// Alt-dragged window, the preview scrub, LINK WT and the double-click reset -
// as the callbacks and gestures it reports.
#include "ui/forge/ForgeZDomainRail.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using Gesture = ForgeZDomainRail::ChangeGesture;

struct RailRig
{
    RailRig()
    {
        rail.setSize (452, 32);
        rail.onRangeChanged = [this] (float start, float end, Gesture gesture)
        {
            ranges.push_back (gesture);
            lastStart = start;
            lastEnd = end;
        };
        rail.onPreviewChanged = [this] (float, Gesture gesture)
        { previews.push_back (gesture); };
        rail.onLinkChanged = [this] (bool on)
        { links.push_back (on); };
        gui.show (rail);
    }

    juce::Point<float> at (float value) const { return { rail.xForValue (value), 16.0f }; }
    int count (Gesture gesture) const { return (int) std::count (ranges.begin(), ranges.end(), gesture); }

    GuiHarness gui;
    ForgeZDomainRail rail;
    std::vector<Gesture> ranges, previews;
    std::vector<bool> links;
    float lastStart = -1.0f, lastEnd = -1.0f;
};

TEST (ForgeZDomainRail, ANewRailShowsTheWholeRangeTheDiamondInTheMiddleAndLinkLit)
{
    RailRig rig;
    auto& rail = rig.rail;
    EXPECT_EQ (rail.getLabelArea(), juce::Rectangle<float> (2, 1, 72, 30));
    EXPECT_EQ (rail.getRailArea(), juce::Rectangle<float> (125, 6, 197, 20));
    EXPECT_EQ (rail.getLinkButtonArea(), juce::Rectangle<float> (378, 1, 72, 30));
    EXPECT_FLOAT_EQ (rail.xForValue (rail.getRangeStart() + (rail.getRangeEnd() - rail.getRangeStart()) * rail.getPreviewPosition()), 223.5f);
    EXPECT_EQ (ForgeZDomainRail::formatZPercent (rail.getRangeStart()), "0%");
    EXPECT_EQ (ForgeZDomainRail::formatZPercent (rail.getRangeEnd()), "100%");
    EXPECT_EQ (ForgeZDomainRail::formatZPercent (0.125f), "12%") << "ties go to even";
    EXPECT_TRUE (rail.isLinkEnabled());

    const auto lit = GuiHarness::snapshot (rail);
    GuiHarness::save (lit, "forge-rail.png");
    // The diamond's face (the cursor orange) beside its dark centre, and the lit lamp.
    EXPECT_TRUE (pixelIs (lit, 223, 11, juce::Colour (0xffd05c00), 40));
    EXPECT_TRUE (pixelIs (lit, 442, 16, juce::Colour (0xffd05c00), 40));

    rig.gui.click (rail, { 400.0f, 16.0f });
    EXPECT_FALSE (rail.isLinkEnabled());
    EXPECT_EQ (rig.links, (std::vector<bool> { false }));
    EXPECT_FALSE (pixelIs (GuiHarness::snapshot (rail), 442, 16, juce::Colour (0xffd05c00), 40)) << "the lamp goes out";
    EXPECT_TRUE (rig.ranges.empty() && rig.previews.empty()) << "a LINK click drags nothing";

    // Too small to draw: nothing painted, but the mouse still answers.
    rail.setSize (100, 32);
    const auto blank = GuiHarness::snapshot (rail);
    EXPECT_EQ (blank.getPixelAt (50, 16).getAlpha(), 0);
}

TEST (ForgeZDomainRail, BracketAndWindowDrags)
{
    struct Case
    {
        const char* what;
        float start, end; // the range before
        float from, to;   // pointer values on the rail
        juce::ModifierKeys mods;
        float wantStart, wantEnd;
    };
    const auto left = juce::ModifierKeys::leftButtonModifier;
    const Case cases[] = {
        { "the start bracket to 30%", 0.0f, 1.0f, 0.0f, 0.3f, juce::ModifierKeys (left), 0.3f, 1.0f },
        { "the start bracket stops at the end", 0.0f, 0.5f, 0.0f, 0.9f, juce::ModifierKeys (left), 0.5f, 0.5f },
        { "the end bracket stops at the start", 0.5f, 1.0f, 1.0f, 0.1f, juce::ModifierKeys (left), 0.5f, 0.5f },
        { "Shift moves a bracket a fifth as far", 0.0f, 1.0f, 0.0f, 0.5f, juce::ModifierKeys (left | juce::ModifierKeys::shiftModifier), 0.1f, 1.0f },
        { "Alt moves the window and keeps its width up to 1", 0.2f, 0.4f, 0.3f, 0.95f, juce::ModifierKeys (left | juce::ModifierKeys::altModifier), 0.8f, 1.0f },
        { "Alt moves the window and keeps its width down to 0", 0.2f, 0.4f, 0.3f, 0.05f, juce::ModifierKeys (left | juce::ModifierKeys::altModifier), 0.0f, 0.2f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        RailRig rig;
        rig.rail.setRange (c.start, c.end);
        rig.gui.drag (rig.rail, rig.at (c.from), rig.at (c.to), 8, c.mods);
        EXPECT_NEAR (rig.rail.getRangeStart(), c.wantStart, 0.01f);
        EXPECT_NEAR (rig.rail.getRangeEnd(), c.wantEnd, 0.01f);
        EXPECT_EQ (rig.count (Gesture::rangeDrag), 8) << "one per drag event";
        EXPECT_EQ (rig.count (Gesture::commit), 1);
        EXPECT_EQ (rig.ranges.back(), Gesture::commit);
        EXPECT_FLOAT_EQ (rig.lastStart, rig.rail.getRangeStart());
        EXPECT_TRUE (rig.previews.empty());
    }
}

TEST (ForgeZDomainRail, ClicksScrubsAndResets)
{
    RailRig rig;
    auto& rail = rig.rail;

    // A bracket clicked without moving commits nothing.
    rig.gui.click (rail, rig.at (0.0f));
    EXPECT_TRUE (rig.ranges.empty());

    // A preview scrub: begin with the old position, drags, end.
    rig.gui.drag (rail, rig.at (0.25f), rig.at (0.75f), 4);
    ASSERT_GE (rig.previews.size(), 3u);
    EXPECT_EQ (rig.previews.front(), Gesture::begin);
    EXPECT_EQ (rig.previews.back(), Gesture::end);
    EXPECT_NEAR (rail.getPreviewPosition(), 0.75f, 0.01f);
    EXPECT_TRUE (rig.ranges.empty());

    // A zero-width range puts every press at 0.5.
    rail.setRange (0.4f, 0.4f);
    rig.gui.click (rail, rig.at (0.9f));
    EXPECT_FLOAT_EQ (rail.getPreviewPosition(), 0.5f);

    // A double-click resets to 0..1 and commits; one on LINK WT does not.
    rig.ranges.clear();
    rig.gui.doubleClick (rail, { 400.0f, 16.0f });
    EXPECT_TRUE (rig.ranges.empty());
    rig.gui.doubleClick (rail, rig.at (0.6f));
    EXPECT_EQ (rig.ranges, (std::vector<Gesture> { Gesture::commit }));
    EXPECT_FLOAT_EQ (rail.getRangeStart(), 0.0f);
    EXPECT_FLOAT_EQ (rail.getRangeEnd(), 1.0f);

    // setPreviewPosition: silent without notification, one drag with it, none for no change.
    rig.previews.clear();
    rail.setPreviewPosition (0.2f, juce::dontSendNotification);
    rail.setPreviewPosition (0.3f, juce::sendNotification);
    rail.setPreviewPosition (0.3f + 1.0e-7f, juce::sendNotification);
    EXPECT_EQ (rig.previews, (std::vector<Gesture> { Gesture::drag }));
}
} // namespace
