// The editor's layout arithmetic: sizes, the widths of a layout pass, the
// monitor fit, the clamping of floating panels and the default places of the
// Zovodev panels, the Korrin overlay and the browser's card.
#include <gtest/gtest.h>

#include "ui/editor/EditorLayout.h"

namespace
{
using namespace OMBRIX::UI::EditorLayout;
using Rect = juce::Rectangle<int>;

TEST (EditorLayout, WindowSizeIsTheLogicalSizeTimesTheScaleRoundedToEven)
{
    const struct
    {
        float scale;
        bool open;
        int width, height;
    } cases[] = {
        { 0.5f, false, 585, 416 },
        { 0.5f, true, 670, 416 },
        { 1.0f, true, 1340, 832 },
        { 1.0f, false, 1170, 832 },
        { 1.25f, true, 1675, 1040 },
        { 1.15f, true, 1541, 957 },
        { 2.0f, false, 2340, 1664 },
        { 2.0f, true, 2680, 1664 },
        { 1.5f, false, 1755, 1248 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (scaledLength (logicalWidth (c.open), c.scale), c.width) << c.scale << (c.open ? " open" : " closed");
        EXPECT_EQ (scaledLength (kHeight, c.scale), c.height) << c.scale;
    }
    // Halves go to the even neighbour: 5 x 0.5 = 2.5 -> 2, 7 x 0.5 = 3.5 -> 4.
    EXPECT_EQ (scaledLength (5, 0.5f), 2);
    EXPECT_EQ (scaledLength (7, 0.5f), 4);
}

TEST (EditorLayout, MetricsFollowTheMacroColumnsProgress)
{
    const struct
    {
        float progress;
        bool keyboard;
        int m, width, leftWidth, reactorWidth, macroWidth, pageHeight;
    } cases[] = {
        { 1.0f, true, 170, 1340, 1070, 100, 160, 670 },  // open
        { 0.0f, true, 0, 1170, 1070, 100, 0, 670 },      // closed
        { 0.5f, true, 85, 1255, 1070, 100, 75, 670 },    // halfway through
        { 0.05f, true, 8, 1178, 1070, 100, 0, 670 },     // the column's children are there but 0 wide
        { 1.0f, false, 170, 1340, 1070, 100, 160, 782 }, // without a keyboard the pages reach the bottom
    };
    for (const auto& c : cases)
    {
        const auto metrics = computeMetrics (c.progress, c.keyboard);
        EXPECT_EQ (metrics.m, c.m) << c.progress;
        EXPECT_EQ (metrics.width, c.width) << c.progress;
        EXPECT_EQ (metrics.leftWidth, c.leftWidth) << c.progress;
        EXPECT_EQ (metrics.reactorWidth, c.reactorWidth) << c.progress;
        EXPECT_EQ (metrics.macroWidth, c.macroWidth) << c.progress;
        EXPECT_EQ (metrics.pageArea, Rect (5, 45, 1060, c.pageHeight)) << c.progress;
    }
    // At m 85 the master strip sits at x 1160 and the macro column is 69 wide.
    const auto half = computeMetrics (0.5f, true);
    EXPECT_EQ (half.width - half.reactorWidth + 5, 1160);
    EXPECT_EQ (half.macroWidth - 6, 69);
}

TEST (EditorLayout, LogicalAreaUndoesTheScale)
{
    EXPECT_EQ (logicalArea ({ 0, 0, 2680, 1664 }, 2.0f), Rect (0, 0, 1340, 832));
    EXPECT_EQ (logicalArea ({ 0, 0, 1541, 957 }, 1.15f), Rect (0, 0, 1340, 832));
    EXPECT_EQ (logicalArea ({ 0, 0, 1340, 832 }, 0.0f), Rect (0, 0, 1340, 832)); // no scale counts as 1
    EXPECT_EQ (logicalArea ({ 0, 0, 1340, 832 }, -2.0f), Rect (0, 0, 1340, 832));
}

TEST (EditorLayout, MonitorFitTakesTheLargestHundredthThatFits)
{
    // 1840 x 960 available: min (960 / 832, 1840 / 1340) = 1.1538 -> 1.15.
    EXPECT_FLOAT_EQ (fitScaleToArea ({ 0, 0, 1920, 1040 }, true), 1.15f);
    // The closed column fits the same height: min (1.1538, 1840 / 1170) -> 1.15 too.
    EXPECT_FLOAT_EQ (fitScaleToArea ({ 0, 0, 1920, 1040 }, false), 1.15f);
    EXPECT_FLOAT_EQ (fitScaleToArea ({ 0, 0, 1920, 1080 }, true), 1.2f);
    EXPECT_FLOAT_EQ (fitScaleToArea ({ 0, 0, 1366, 768 }, true), 0.82f);
    // A display smaller than the window plus 80 px clamps at 0.5; a huge one at 2.
    EXPECT_FLOAT_EQ (fitScaleToArea ({ 0, 0, 640, 480 }, true), 0.5f);
    EXPECT_FLOAT_EQ (fitScaleToArea ({ 0, 0, 0, 0 }, true), 0.5f);
    EXPECT_FLOAT_EQ (fitScaleToArea ({ 0, 0, 7680, 4320 }, true), 2.0f);
}

TEST (EditorLayout, FloatingPanelsStayReachableInTheirContainer)
{
    const Rect container (0, 0, 1340, 832);
    const struct
    {
        Rect in, container, out;
        const char* what;
    } cases[] = {
        { { 100, 100, 480, 266 }, container, { 100, 100, 480, 266 }, "inside: unchanged" },
        { { 1100, 100, 480, 266 }, container, { 852, 100, 480, 266 }, "half off the right: 8 px free" },
        { { -200, -50, 480, 266 }, container, { 8, 8, 480, 266 }, "off the top left: 8 px free" },
        { { 0, 700, 480, 266 }, container, { 0 + 8, 558, 480, 266 }, "off the bottom" },
        { { 2000, 100, 1500, 300 }, container, { 1340 - 1500 + 2, 100, 1500, 300 }, "wider: slides until 40 px show" },
        { { -3000, 100, 1500, 300 }, container, { -1500 + 40, 100, 1500, 300 }, "wider, to the left" },
        { { 100, 2000, 300, 900 }, container, { 100, 800, 300, 900 }, "taller: the top stays 32 px above the bottom" },
        { { 100, -500, 300, 900 }, container, { 100, 8, 300, 900 }, "taller, above" },
        { { 100, 100, 0, 0 }, container, { 100, 100, 0, 0 }, "an empty rectangle is left alone" },
        { { -500, 100, 480, 266 }, {}, { -500, 100, 480, 266 }, "an empty container disables clamping" },
        { { 0, 0, 560, 372 }, { 60, 60, 2680, 1664 }, { 68, 68, 560, 372 }, "offset container" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (constrainFloatingBounds (c.in, c.container), c.out) << c.what;
}

TEST (EditorLayout, KorrinOverlayOpensRightOfCentreOrWhereItWasMovedTo)
{
    const Rect area (0, 0, 1340, 832);
    EXPECT_EQ (korrinOverlayBounds (area, {}, false), Rect (430, 120, 560, 372));
    EXPECT_EQ (korrinOverlayBounds ({ 0, 0, 1170, 832 }, {}, false), Rect (345, 120, 560, 372));
    // Moved: its own bounds, pulled back to 8 px inside when they now lie outside.
    EXPECT_EQ (korrinOverlayBounds (area, { 100, 200, 600, 400 }, true), Rect (100, 200, 600, 400));
    EXPECT_EQ (korrinOverlayBounds (area, { 1200, 700, 600, 400 }, true), Rect (732, 424, 600, 400));
    // Never moved, or moved but without a size: the default again.
    EXPECT_EQ (korrinOverlayBounds (area, { 100, 200, 600, 400 }, false), Rect (430, 120, 560, 372));
    EXPECT_EQ (korrinOverlayBounds (area, { 100, 200, 0, 0 }, true), Rect (430, 120, 560, 372));
}

TEST (EditorLayout, BrowserCardEndsTenPixelsAboveTheKeyboard)
{
    EXPECT_EQ (browserCardArea ({ 0, 0, 1340, 832 }, 715), Rect (40, 40, 1260, 665));
    EXPECT_EQ (browserCardArea ({ 0, 0, 1170, 832 }, 715), Rect (40, 40, 1090, 665));
    EXPECT_EQ (browserCardArea ({ 0, 0, 1340, 832 }, -1), Rect (40, 40, 1260, 752)); // no keyboard
    EXPECT_EQ (browserCardArea ({ 0, 0, 1340, 832 }, 20), Rect (40, 40, 1260, 1));   // never below 1 px
    EXPECT_TRUE (browserCardArea ({ 0, 0, 60, 60 }, -1).isEmpty());
}

TEST (EditorLayout, ZovodevPanelSizeFollowsWhatItShows)
{
    const auto compact = [] (bool notice, bool details)
    {
        GenesisPanelState s;
        s.compact = true;
        s.noticeShown = notice;
        s.technicalDetailsShown = details;
        return s;
    };
    const auto full = [] (bool participation, bool welcome, bool details, bool popover, bool sentiment)
    {
        GenesisPanelState s;
        s.participationEnabled = participation;
        s.welcomeSeen = welcome;
        s.technicalDetailsShown = details;
        s.feedbackPopoverOpen = popover;
        s.feedbackSentimentChosen = sentiment;
        return s;
    };
    const struct
    {
        GenesisPanelState state;
        juce::Point<int> size;
    } cases[] = {
        { compact (false, false), { 600, 522 } },
        { compact (false, true), { 600, 704 } },
        { compact (true, true), { 600, 520 } },                  // the notice card wins
        { full (false, true, false, true, true), { 480, 446 } }, // sharing off is a notice, not a lock
        { full (true, false, true, false, false), { 508, 266 } },
        { full (true, true, false, false, false), { 480, 270 } },
        { full (true, true, true, false, false), { 508, 472 } },
        { full (true, true, false, true, false), { 480, 394 } },
        { full (true, true, true, true, true), { 508, 648 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (preferredGenesisSize (c.state), c.size);
}

TEST (EditorLayout, ZovodevPanelDefaultPlaces)
{
    GenesisPanelState full;
    GenesisPanelState compact;
    compact.compact = true;
    const Rect area (0, 0, 1340, 832);

    // Full: x = 670 + 105, clamped to 1340 - 24 - 480; y 214.
    EXPECT_EQ (defaultGenesisBoundsInContent (area, full, false), Rect (775, 214, 480, 266));
    // In performance mode the right margin is 300 (full) or 64 (compact).
    EXPECT_EQ (defaultGenesisBoundsInContent (area, full, true), Rect (560, 214, 480, 266));
    EXPECT_EQ (defaultGenesisBoundsInContent (area, compact, false), Rect (716, 138, 600, 522));
    EXPECT_EQ (defaultGenesisBoundsInContent (area, compact, true), Rect (676, 138, 600, 522));
    compact.technicalDetailsShown = true;
    EXPECT_EQ (defaultGenesisBoundsInContent (area, compact, false), Rect (716, 56, 600, 704));

    // On the screen beside an editor at (60, 60) shown at 2x: offsets scale, the size does not.
    full = {};
    EXPECT_EQ (defaultGenesisBoundsOnScreen ({ 60, 60, 2680, 1664 }, 2.0f, area, full, false),
               Rect (60 + 1340 + 210, 60 + 428, 480, 266));
    // No screen bounds: the content default.
    EXPECT_EQ (defaultGenesisBoundsOnScreen ({}, 2.0f, area, full, false), Rect (775, 214, 480, 266));
}
} // namespace
