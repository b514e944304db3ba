// Where the performance page's chrome sits at the editor's default size, and what a point there hits:
// the painters and the input read the same rectangles.
#include "ui/performance/PerformancePageLayout.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI::Performance;

// The literal rectangles below hold for this size; another width moves the centred and the
// right-hand parts.
constexpr float W = 1340.0f, H = 832.0f;

// Compares the four numbers separately within 0.01 px, so float arithmetic on fractions such as
// 361.8 does not fail a row; the text names the row that did.
void expectRect (const Rect& actual, const Rect& expected, const char* what)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), 0.01f) << what;
    EXPECT_NEAR (actual.getY(), expected.getY(), 0.01f) << what;
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), 0.01f) << what;
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), 0.01f) << what;
}

TEST (PerformancePageLayout, TheChromeSitsWhereThePageDrawsItAtTheDefaultSize)
{
    // The strip shows how the numbers hang together: it is 616.4 px wide and centred, so its left
    // edge is (1340 - 616.4) / 2 = 361.8.
    const struct
    {
        const char* what;
        Rect actual, expected;
    } cases[] = {
        { "preset strip", presetStripCard (W), { 361.8f, 22, 616.4f, 158 } },
        { "previous", topControlBounds (previousPreset, W), { 391.8f, 82, 42, 42 } },
        { "next", topControlBounds (nextPreset, W), { 906.2f, 82, 42, 42 } },
        { "BROWSE", topControlBounds (browse, W), { 588, 142, 164, 28 } },
        { "SETTINGS", topControlBounds (openSettings, W), { 1136, 31, 78, 34 } },
        { "EXIT", topControlBounds (exitPage, W), { 1228, 31, 72, 34 } },
        { "header", headerCard(), { 44, 28, 274, 78 } },
        { "stage card", stageCard (W, H), { 1102, 88, 198, 104 } },
        { "FREE button", stageControlBounds (stageOverview + 4, W), { 1255.2f, 158, 30.8f, 22 } },
        { "settings overlay", settingsPanel (W, true), { 894, 79, 320, 436 } },
        { "settings overlay of a release build", settingsPanel (W, false), { 894, 79, 320, 308 } },
        { "inspector", inspectorBounds (W), { 936, 24, 380, 600 } },
        { "map", genomeMapBounds (W, H, false), { 80.4f, 748, 1179.2f, 66 } },
        { "map toggle", genomeMapToggle (genomeMapBounds (W, H, false)), { 1237.6f, 750, 20, 16 } },
        { "region chip", regionChipBounds (W, H), { 44, 118, 286, 38 } },
        { "last settings row", settingsRowBounds (11, W), { 910, 463, 288, 32 } },
    };
    for (const auto& c : cases)
        expectRect (c.actual, c.expected, c.what);

    // One pixel under the minimum in one direction is enough for an empty rectangle, even though
    // the other direction has room to spare.
    EXPECT_TRUE (stageCard (519, H).isEmpty()) << "the card needs 520 x 320";
    EXPECT_TRUE (stageCard (W, 319).isEmpty());
    EXPECT_TRUE (settingsRowBounds (12, W).isEmpty());
    // 616.4 is 0.46 of 1340. The same share would be 460 at 1000 px and 736 at 1600 px, so these
    // two values are the limits the width is held to.
    EXPECT_NEAR (presetStripWidth (1000), 560.0f, 0.001f);
    EXPECT_NEAR (presetStripWidth (1600), 720.0f, 0.001f);
}

TEST (PerformancePageLayout, MacroRingsStandInTwoColumnsAndAPointFindsTheNearestLane)
{
    // At this height the sizes are shares of it: 0.118 x 832 = 98.176 for the ring, 0.305 x 832 =
    // 253.76 for the first centre and 0.152 x 832 = 126.464 for the step between rows.
    EXPECT_NEAR (macroRingSize (H), 98.176f, 0.001f);
    for (int lane = 0; lane < 8; ++lane)
    {
        // Lanes 0 to 3 fill the left column from the top, lanes 4 to 7 the right one, mirrored:
        // 1340 - 108 = 1232. Lane 5 is the second on the right, at y = 253.76 + 126.464 = 380.224.
        const auto c = macroRingCentre (lane, W, H);
        EXPECT_NEAR (c.x, lane < 4 ? 108.0f : 1232.0f, 0.001f) << lane;
        EXPECT_NEAR (c.y, 253.76f + 126.464f * (float) (lane % 4), 0.01f) << lane;
        EXPECT_EQ (macroLaneAt (c, W, H), lane);
    }
    // The reach is max(0.64 R, 56) = 62.83 px.
    const auto first = macroRingCentre (0, W, H);
    // The two offsets lie on either side of the limit, so a change of the reach by a pixel shows
    // up here.
    EXPECT_EQ (macroLaneAt (first.translated (62.5f, 0), W, H), 0);
    EXPECT_EQ (macroLaneAt (first.translated (63.5f, 0), W, H), -1);
    EXPECT_EQ (macroLaneAt ({ W / 2, H / 2 }, W, H), -1);

    // The sizes clamp: 92 with the first centre at 246 and a step of 118 at 600 px, 120/300/146 at 1200.
    EXPECT_NEAR (macroRingSize (600), 92.0f, 0.001f);
    // Taken as the difference of two centres, so the step's limit is checked apart from the first
    // centre's.
    EXPECT_NEAR (macroRingCentre (1, W, 600).y - macroRingCentre (0, W, 600).y, 118.0f, 0.001f);
    EXPECT_NEAR (macroRingCentre (0, W, 1200).y, 300.0f, 0.001f);
    EXPECT_NEAR (macroRingSize (1200), 120.0f, 0.001f);
}

TEST (PerformancePageLayout, SettingsRowsAnswerWithTheirSegmentsSwitchesAndButton)
{
    const auto row = [] (int r)
    { return settingsRowBounds (r, W); };
    // The segments share 168 px with 4 px between neighbours: (168 - 3 x 4) / 4 = 39, (168 - 2 x
    // 4) / 3 = 53.333 and (168 - 4) / 2 = 82.
    EXPECT_NEAR (settingsSegment (row (1), 0, 4).getWidth(), 39.0f, 0.001f);
    EXPECT_NEAR (settingsSegment (row (2), 0, 3).getWidth(), 53.333f, 0.001f);
    EXPECT_NEAR (settingsSegment (row (6), 0, 2).getWidth(), 82.0f, 0.001f);
    EXPECT_NEAR (settingsSwitch (row (3)).getWidth(), 100.0f, 0.001f);

    // The codes of a group run on from its first, so segment k of the quality row answers
    // qualityLow + k. A point on the overlay that meets no control still gets settingsPanelBody,
    // which keeps it apart from a press outside.
    const struct
    {
        juce::Point<float> point;
        int code;
    } cases[] = {
        { settingsSegment (row (1), 2, 4).getCentre(), qualityLow + 2 },
        { settingsSegment (row (2), 0, 3).getCentre(), brightnessDim },
        { settingsSwitch (row (3)).getCentre(), bloomSwitch },
        { settingsSegment (row (4), 2, 3).getCentre(), bloomLess + 2 },
        { settingsSegment (row (6), 1, 2).getCentre(), startupFree },
        { settingsSwitch (row (7)).getCentre(), autoOrbitSwitch },
        { settingsSwitch (row (9)).getCentre(), inspectorSwitch },
        { settingsSwitch (row (10)).getCentre(), debugSwitch },
        { settingsButton (row (11)).getCentre(), regenerate },
        { row (1).getPosition().translated (10, 10), settingsPanelBody },                         // the label: inside, no control
        { row (0).getCentre(), settingsPanelBody },                                               // a heading
        { { 880, 200 }, noControl },                                                              // left of the overlay
        { settingsSegment (row (1), 0, 4).getPosition().translated (-2, 10), settingsPanelBody }, // the gap before LOW
    };
    for (const auto& c : cases)
        EXPECT_EQ (settingsCodeAt (c.point, W, true), c.code) << c.point.toString();

    // Without the DEVELOPER section its switches and button hit nothing: they lie below the overlay.
    for (const auto& c : cases)
    {
        // The shorter overlay ends at y = 79 + 308 = 387 while the last row starts at 463, so a
        // press there is outside and gives noControl, not settingsPanelBody.
        const auto developerOnly = c.code == inspectorSwitch || c.code == debugSwitch || c.code == regenerate;
        EXPECT_EQ (settingsCodeAt (c.point, W, false), developerOnly ? (int) noControl : c.code) << c.point.toString();
    }
}
} // namespace
