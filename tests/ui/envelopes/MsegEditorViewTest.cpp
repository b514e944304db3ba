// The MSEG editor's time axis: pixel mapping, the automatic fit and the
// snapping grids of looping shapes, tempo and plain time.
#include "ui/envelopes/MsegEditorView.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Envelopes;

TEST (MsegEditorView, TimesAndLevelsMapToPixelsAndBack)
{
    MsegEditorView view;
    view.fit (2.0, 800);
    // The default view length of 1 s is used with 5 % of room after it: 1.05 s over 800 px, or
    // 0.0013125 s per pixel.
    EXPECT_DOUBLE_EQ (view.secondsPerPixel, 1.0 * 1.05 / 800.0) << "the view length wins over the shape length";
    EXPECT_NEAR (view.timeToX (0.0, 800), 0.0, 1.0e-9);
    EXPECT_NEAR (view.screenXToTime (400.0f, 800), 400.0 * view.secondsPerPixel, 1.0e-12);
    EXPECT_EQ (view.screenXToTime (-50.0f, 800), 0.0) << "x is held to the view";

    // Level 1 sits 6 px below the top and level 0 on the bottom edge, so 294 px carry the range.
    // Level 0.5 is at 300 - 147 = 153.
    EXPECT_EQ (MsegEditorView::levelToY (1.0, 300), 6.0f);
    EXPECT_EQ (MsegEditorView::levelToY (0.0, 300), 300.0f);
    EXPECT_EQ (MsegEditorView::levelToY (7.0, 300), 6.0f);
    EXPECT_NEAR (MsegEditorView::screenYToLevel (153.0f, 300), 0.5, 1.0e-12);
    EXPECT_EQ (MsegEditorView::screenYToLevel (-10.0f, 300), 1.0);

    // A view length of 0 lets the shape's own length decide, and the zero width must not lead to a
    // division by zero.
    view.viewLength = 0.0f;
    view.tailLength = 1.0f;
    view.includeTail = true;
    view.fit (2.0, 0);
    EXPECT_DOUBLE_EQ (view.secondsPerPixel, 0.1) << "held to 0.1 s per pixel";
    // fit() clears the flag, so the tail has to be asked for again before a later fit.
    EXPECT_FALSE (view.includeTail);
}

TEST (MsegEditorView, SnappingGrids)
{
    struct Case
    {
        bool loop, enabled, tempo, force, bypass;
        double t, expected;
    };

    // Rounding goes to the nearest line: 0.3 / 0.125 is 2.4, so 2 lines or 0.25 s, and 0.33 / 0.2
    // is 1.65, so 0.4 s. Tempo sync alone does not snap; force does so with snapping off, and
    // bypass wins over the loop's grid.
    const Case cases[] = {
        { true, false, false, false, false, 0.3, 0.25 }, // 2 s loop in 16 divisions: 0.125 s
        { true, false, false, false, true, 0.3, 0.3 },
        { false, false, true, false, false, 0.3, 0.3 },
        { false, false, true, true, false, 0.3, 0.25 }, // 120 bpm, quarter beats: 0.125 s
        { false, true, true, false, false, 0.3, 0.25 },
        { false, true, false, false, false, 0.33, 0.4 }, // an 800 px view of 1.05 s: 0.2 s steps
        { false, true, false, false, false, -1.0, 0.0 },
    };

    for (const auto& c : cases)
    {
        MsegEditorView view;
        view.fit (2.0, 800);
        view.snapEnabled = c.enabled;
        view.tempoSync = c.tempo;
        EXPECT_NEAR (view.snapTime (c.t, c.force, c.bypass, c.loop, 2.0, 800), c.expected, 1.0e-12)
            << "loop " << c.loop << " snap " << c.enabled << " tempo " << c.tempo << " force " << c.force;
    }

    MsegEditorView noDivisions;
    noDivisions.loopSnapDivisions = 0;
    // No divisions means no grid: the time comes back unchanged instead of being divided by zero.
    EXPECT_EQ (noDivisions.snapTime (0.3, false, false, true, 2.0, 800), 0.3);
    EXPECT_EQ (MsegEditorView::niceGridStep (0.009), 0.001);
    // The argument is the visible span, the result a round step: 25 s gives five steps of 5 s.
    EXPECT_EQ (MsegEditorView::niceGridStep (25.0), 5.0);
    EXPECT_EQ (MsegEditorView::niceGridStep (5000.0), 120.0);
}
