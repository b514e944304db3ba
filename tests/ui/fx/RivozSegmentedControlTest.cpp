// The Rivoz segmented control as the dynamics panel uses it: clicks report values (the 1 px border
// belongs to the end segments), disabled segments take no clicks and show no hover, the accents follow
// the texts, the compact look reads "MB", and unchanged state repaints nothing.
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "ui/fx/RivozSegmentedControl.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;
using Segment = RivozSegmentedControl::Segment;

/** Counts its paints, so a test sees whether a change asked for one. */
class CountingControl : public RivozSegmentedControl
{
public:
    // Counts first, then draws as the base class does. Direct calls to paint() count as well as
    // those made by the message loop, so the repaint test takes differences instead of totals.
    void paint (juce::Graphics& g) override
    {
        ++paints;
        RivozSegmentedControl::paint (g);
    }
    int paints = 0;
};

// Here each value equals its index, so a test that must tell the two apart needs other segments or
// a check on the text.
std::vector<Segment> modeSegments()
{
    return { { "CLEAN", 0, true }, { "PUNCH", 1, true }, { "GLUE", 2, true }, { "UP/DN MB", 3, true }, { "LIMIT", 4, true } };
}

class RivozSegmentedControlTest : public ::testing::Test
{
protected:
    // Runs before each test on a fresh fixture, so a changed selection, style or segment list does
    // not carry over into the next one.
    void SetUp() override
    {
        control.setSize (202, 22); // five cells of 40 px after the 1 px border
        control.setSegments (modeSegments());
        control.setOnSelect ([this] (int v)
                             { reported.push_back (v); });
    }

    GuiHarness gui;
    CountingControl control;
    std::vector<int> reported;
};

TEST_F (RivozSegmentedControlTest, HitTestGivesTheBorderToTheEndSegments)
{
    // With a 1 px border and 40 px cells, segment i covers x from 1 + 40i to 40 + 40i: x = 40 is
    // the last pixel of segment 0 and x = 41 the first of segment 1. The border pixels 0 and 201
    // go to the nearest segment, while 202 is already outside the control, as is y = 22.
    const struct
    {
        juce::Point<int> point;
        int index;
    } cases[] = { { { 0, 5 }, 0 }, { { 1, 5 }, 0 }, { { 40, 5 }, 0 }, { { 41, 5 }, 1 }, { { 200, 5 }, 4 }, { { 201, 5 }, 4 }, { { 202, 5 }, -1 }, { { -1, 5 }, -1 }, { { 10, 22 }, -1 }, { { 10, -1 }, -1 } };
    for (const auto& c : cases)
        EXPECT_EQ (control.getSegmentIndexAt (c.point), c.index) << c.point.toString();

    EXPECT_EQ (control.getSegmentBounds (1), juce::Rectangle<float> (41.0f, 1.0f, 40.0f, 20.0f));
    // Indexes outside the list give an empty rectangle, so a caller may pass on the -1 of a missed
    // hit test.
    EXPECT_TRUE (control.getSegmentBounds (5).isEmpty());
    EXPECT_TRUE (control.getSegmentBounds (-1).isEmpty());

    control.setSegments ({});
    EXPECT_EQ (control.getSegmentIndexAt ({ 10, 5 }), -1) << "no segments, no hit";
    control.setSegments (modeSegments());
    // The two border pixels use up the whole width, leaving cells 0 px wide; the hit test has to
    // give up before it works out an index from them.
    control.setSize (2, 22);
    EXPECT_EQ (control.getSegmentIndexAt ({ 1, 5 }), -1) << "no room inside the border";
}

TEST_F (RivozSegmentedControlTest, ClicksReportTheSegmentValueButNeverSelect)
{
    gui.show (control);
    gui.click (control, { 0.0f, 10.0f });
    gui.click (control, { 201.0f, 10.0f });
    gui.click (control, { 100.0f, 10.0f });
    // x = 0 and x = 201 are border pixels that count for the end segments, and x = 100 falls in
    // segment 2, which spans 81 to 120. The callback delivers values in click order.
    EXPECT_EQ (reported, (std::vector<int> { 0, 4, 2 }));
    EXPECT_EQ (control.getSelectedValue(), 0) << "the owner selects";

    // Three cells share 200 px, about 66.7 px each, so x = 20 is in the first, disabled one and x
    // = 100 in the second.
    control.setSegments ({ { "FULL", 0, false }, { "2-BAND", 1, true }, { "3-BAND", 2, true } });
    reported.clear();
    gui.mouseMove (control, { 20.0f, 10.0f });
    // The hovered index follows the mouse onto a disabled segment too; what is held back there is
    // the click, and in the next test the hover drawing.
    EXPECT_EQ (control.getHoveredIndex(), 0);
    gui.click (control, { 20.0f, 10.0f });
    EXPECT_TRUE (reported.empty()) << "a disabled segment takes no click";

    // An empty std::function throws when called, so the control has to test for one before it
    // reports.
    control.setOnSelect ({});
    gui.click (control, { 100.0f, 10.0f }); // no callback: nothing, and no crash
    gui.mouseMove (control, { 300.0f, 300.0f });
}

TEST_F (RivozSegmentedControlTest, HoverLightsOnlyEnabledSegments)
{
    control.setSegments ({ { "FULL", 0, false }, { "2-BAND", 1, true }, { "3-BAND", 2, true } });
    // Selecting the third segment keeps the selection's own fill away from the first two, whose
    // fill counts are compared.
    control.setSelectedValue (2);
    // Paints straight into a recorder and counts the fills inside one segment. A hover cell shows
    // up as an additional fill, so the test does not depend on the colours used.
    const auto hoverFillsOver = [this] (int index)
    {
        juce::Image image (juce::Image::ARGB, control.getWidth(), control.getHeight(), true);
        GraphicsRecorder recorder (image);
        juce::Graphics g (recorder);
        control.paint (g);
        return recorder.fillsWithin (control.getSegmentBounds (index)).size();
    };
    const auto plain = hoverFillsOver (0);
    gui.show (control);
    gui.mouseMove (control, { 20.0f, 10.0f });
    EXPECT_EQ (hoverFillsOver (0), plain) << "no hover cell on the disabled segment";
    // Read while the mouse is still over the first segment, so it is the second segment's count
    // without hover.
    const auto plainSecond = hoverFillsOver (1);
    gui.mouseMove (control, { 100.0f, 10.0f });
    EXPECT_GT (hoverFillsOver (1), plainSecond) << "an enabled one lights";
}

TEST_F (RivozSegmentedControlTest, AccentsFollowTheTextThenTheUpDownValue)
{
    // The last rows fix the order of the rules. "LIMIT" with value 3 takes the up/down accent, so
    // the value is tested before that text, yet "GLUE" with value 3 keeps its own, so that text
    // comes before the value. The match is case sensitive: "limit" falls back to the accent that
    // "CLEAN" and "3-BAND" also get.
    const struct
    {
        Segment segment;
        juce::uint32 accent;
    } cases[] = { { { "CLEAN", 0, true }, 0xff35e7ff }, { { "PUNCH", 1, true }, 0xffff3bbd }, { { "GLUE", 2, true }, 0xffffb03a }, { { "UP/DN MB", 3, true }, 0xffa66bff }, { { "LIMIT", 4, true }, 0xffff4a3a }, { { "3-BAND", 2, true }, 0xff35e7ff }, { { "LIMIT", 3, true }, 0xffa66bff }, { { "GLUE", 3, true }, 0xffffb03a }, { { "limit", 4, true }, 0xff35e7ff } };
    for (const auto& c : cases)
        EXPECT_EQ (RivozSegmentedControl::accentColourFor (c.segment).getARGB(), c.accent) << c.segment.text << " " << c.segment.value;
}

TEST_F (RivozSegmentedControlTest, CompactLookReadsMbForTheUpDownSegment)
{
    // Returns whether "MB" and whether "UP/DN" was drawn. "MB" is found in both looks, so the
    // second flag is the one that tells them apart.
    const auto drawnTexts = [this] (bool compact)
    {
        control.setCompact (compact);
        juce::Image image (juce::Image::ARGB, control.getWidth(), control.getHeight(), true);
        GraphicsRecorder recorder (image);
        juce::Graphics g (recorder);
        control.paint (g);
        return std::make_pair (recorder.drewText ("MB"), recorder.drewText ("UP/DN"));
    };
    EXPECT_EQ (drawnTexts (false), std::make_pair (true, true));
    EXPECT_EQ (drawnTexts (true), std::make_pair (true, false));
}

TEST_F (RivozSegmentedControlTest, UnchangedStateRepaintsNothing)
{
    gui.show (control);
    // Lets the paint caused by showing the control happen now, so it is not counted against the
    // first change.
    GuiHarness::pump (60);
    // repaint() merely marks the component dirty and the paint follows from the message loop, so
    // the loop has to run between the change and the second reading.
    const auto paintsAfter = [this] (const std::function<void()>& change)
    {
        const int before = control.paints;
        change();
        GuiHarness::pump (60);
        return control.paints - before;
    };
    RivozSegmentedControl::Style style;
    style.useCustomColours = true;
    style.outline = juce::Colours::red;
    EXPECT_GT (paintsAfter ([&]
                            { control.setSelectedValue (3); }),
               0);
    EXPECT_EQ (paintsAfter ([&]
                            { control.setSelectedValue (3); }),
               0);
    EXPECT_GT (paintsAfter ([&]
                            { control.setStyle (style); }),
               0);
    // The same style is passed again, so the control must compare the contents and not treat each
    // call as a change.
    EXPECT_EQ (paintsAfter ([&]
                            { control.setStyle (style); }),
               0);
    // A new control is not compact, so this sets the state it already has.
    EXPECT_EQ (paintsAfter ([&]
                            { control.setCompact (false); }),
               0);
    auto oneDisabled = modeSegments();
    // Text and values stay the same, so the comparison of segment lists must include the enabled
    // flag, or the segment would go on looking enabled.
    oneDisabled[4].enabled = false;
    EXPECT_GT (paintsAfter ([&]
                            { control.setSegments (oneDisabled); }),
               0);
    EXPECT_EQ (paintsAfter ([&]
                            { control.setSegments (oneDisabled); }),
               0);
    EXPECT_GT (paintsAfter ([&]
                            { control.setSegments (modeSegments()); }),
               0);
}

TEST_F (RivozSegmentedControlTest, TinyControlsDrawNothingAndEmptyOnesOnlyTheShell)
{
    const auto fillsOf = [this] (int w, int h)
    {
        control.setSize (w, h);
        // The image is kept at least 1 px each way, because JUCE cannot create one without area.
        juce::Image image (juce::Image::ARGB, juce::jmax (w, 1), juce::jmax (h, 1), true);
        GraphicsRecorder recorder (image);
        juce::Graphics g (recorder);
        control.paint (g);
        return recorder.getFills().size();
    };
    // At 1 px wide or high there is no room for the border on both sides, so even the shell is
    // left out.
    EXPECT_EQ (fillsOf (1, 22), 0u);
    EXPECT_EQ (fillsOf (202, 1), 0u);
    // Measured before the segments are removed, as the count for the full drawing that the shell
    // alone must stay below.
    const auto withSegments = fillsOf (202, 22);
    control.setSegments ({});
    const auto shellOnly = fillsOf (202, 22);
    EXPECT_GT (shellOnly, 0u) << "the shell is drawn";
    EXPECT_LT (shellOnly, withSegments) << "and nothing else";
}
} // namespace
