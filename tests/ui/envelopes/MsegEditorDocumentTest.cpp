// The envelope editor's reader and writer of a shape: what it takes, what it
// refuses and leaves unchanged, the limits it shares with the voices, and the
// writer keeping each segment with the point it leaves.
#include "ui/envelopes/MsegEditorDocument.h"

#include "support/MsegTextFuzz.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OMBRIX::Envelopes;

namespace
{
// The check is EXPECT and not ASSERT because a function that returns a value can't hold an ASSERT.
// On a mismatch the shape is still returned, so callers check its size before indexing into it.
MsegEditorShape read (const juce::String& text, bool expectRead = true)
{
    MsegEditorShape shape;
    EXPECT_EQ (readMsegEditorJson (text, shape), expectRead) << text;
    return shape;
}
} // namespace

TEST (MsegEditorDocument, SegmentsAndTensionsLoadOnlyWhenTheirCountsFit)
{
    const auto full = read (R"({"points":[{"t":0,"l":0},{"t":0.5,"l":1,"c":0.25},{"t":1,"l":0}],"segments":[2,13],"segTension":[0.5,-3]})");
    ASSERT_EQ (full.points.size(), 3u);
    EXPECT_EQ (full.points[1].c, 0.25f);
    EXPECT_EQ (full.segments, (std::vector<MsegSegment> { { 2, 0.5f }, { 13, -3.0f } })) << "tensions are not clamped";

    // Three points need two segments. The single one given is dropped along with its tension,
    // although those two counts agree with each other, and both segments fall back to the default.
    const auto wrongCount = read (R"({"points":[{"t":0},{"t":0.5},{"t":1}],"segments":[2],"segTension":[0.5]})");
    EXPECT_EQ (wrongCount.segments, std::vector<MsegSegment> (2, MsegSegment {}));

    // Here the segment count fits and only the tensions fall short, so the types 2 and 3 stay and
    // every tension is 0, even the first, which had a value.
    const auto wrongTensions = read (R"({"points":[{"t":0},{"t":0.5},{"t":1}],"segments":[2,3],"segTension":[0.5]})");
    EXPECT_EQ (wrongTensions.segments, (std::vector<MsegSegment> { { 2, 0.0f }, { 3, 0.0f } }));
}

TEST (MsegEditorDocument, StepGridAndStyle)
{
    struct Case
    {
        const char* members;
        // Set on the shape before reading, so that a style the reader keeps can be told from one
        // it replaces.
        int styleBefore;
        bool enabled;
        int steps;
        int style;
    };

    // A step count of 0 turns the grid off, while 500 passes uncut. With no grid members, segments
    // that are all 16 switch the grid on with one step per segment, here 2; an explicit false
    // overrides that, and a mix such as 16 and 1 doesn't trigger it. The style is matched by name
    // in either case, and a number in its place reads as 0. Where the grid ends up off and no
    // style is given, the earlier style stays.
    const Case cases[] = {
        { R"("stepGridEnabled":true,"stepGridSteps":0)", 1, false, 0, 1 },
        { R"("stepGridEnabled":true,"stepGridSteps":500)", 1, true, 500, 0 },
        { R"("stepGridEnabled":true,"stepGridSteps":4,"stepVisualStyle":"SEQUENCER")", 0, true, 4, 1 },
        { R"("stepVisualStyle":1)", 1, false, 0, 0 },
        { R"("segments":[16,16])", 1, true, 2, 0 },
        { R"("segments":[16,16],"stepGridEnabled":false)", 1, false, 0, 1 },
        { R"("segments":[16,1])", 1, false, 0, 1 },
    };

    for (const auto& c : cases)
    {
        MsegEditorShape shape;
        shape.stepVisualStyle = c.styleBefore;
        const auto text = juce::String (R"({"points":[{"t":0},{"t":0.25},{"t":0.51}],)") + c.members + "}";
        ASSERT_TRUE (readMsegEditorJson (text, shape)) << text;
        EXPECT_EQ (shape.stepGridEnabled, c.enabled) << text;
        EXPECT_EQ (shape.stepGridSteps, c.steps) << text;
        EXPECT_EQ (shape.stepVisualStyle, c.style) << text;
    }
}

TEST (MsegEditorDocument, UnusableTextsLeaveTheShapeUnchanged)
{
    // 1e999 is too large for a double, while 1e300 fits a double but not the float that holds c.
    // The last text has usable points and is refused for its length alone, through trailing
    // spaces.
    const juce::String refused[] = {
        "",
        "not json",
        "{}",
        R"({"points":[{"t":0,"l":1}]})",
        R"([{"t":0,"l":1},{"t":1,"l":0}])",
        R"({"points":[{"t":0,"l":1e999},{"t":1,"l":0}]})",
        R"({"points":[{"t":0,"l":0,"c":1e300},{"t":1,"l":0}]})",
        R"({"points":[{"t":0},{"t":1}],"segments":[1e999]})",
        R"({"points":[{"t":0},{"t":1}],"segments":[1],"segTension":[-1e999]})",
        R"({"points":[{"t":0},{"t":1}],"stepGridEnabled":true,"stepGridSteps":1e999})",
        OMBRIX::Testing::makeMsegTextWithPoints (2) + juce::String::repeatedString (" ", kMaxMsegEditorTextBytes),
    };

    // One shape goes through all the refused texts, filled with values unlike the defaults, so
    // that a reset or a half-finished read would show in the written text.
    MsegEditorShape shape;
    shape.points = { { 0.0, 0.25, 0.0f }, { 2.0, 0.75, 0.0f } };
    shape.segments = { { 4, 0.5f } };
    shape.stepVisualStyle = 1;
    const auto before = writeMsegEditorJson (shape);

    for (const auto& text : refused)
    {
        EXPECT_FALSE (readMsegEditorJson (text, shape)) << text.substring (0, 200);
        EXPECT_EQ (writeMsegEditorJson (shape), before);
    }
}

TEST (MsegEditorDocument, AShapeIsCutAtTheVoicesPointCount)
{
    const auto shape = read (OMBRIX::Testing::makeMsegTextWithPoints (2000, "i"));
    // The first points are kept and the tail is dropped, with times left unscaled: the last one
    // stands at 127.
    EXPECT_EQ (shape.points.size(), kMaxMsegPoints);
    EXPECT_EQ (shape.points.back().t, 127.0);
    EXPECT_EQ (shape.segments.size(), kMaxMsegPoints - 1);
}

TEST (MsegEditorDocument, WritingSortsThePointsAndKeepsEachSegmentWithThePointItLeaves)
{
    MsegEditorShape shape;
    shape.points = { { 0.0, 0.0, 0.0f }, { 0.8, 1.0, 0.0f }, { 0.4, 0.5, 0.0f }, { 1.0, 0.0, 0.0f } };
    // By the points they leave, 2 belongs to 0.0, 4 to 0.8 and 7 to 0.4, so in time order they
    // read 2, 7, 4.
    shape.segments = { { 2, 0.0f }, { 4, 0.0f }, { 7, 0.0f } };

    const auto written = read (writeMsegEditorJson (shape));
    ASSERT_EQ (written.points.size(), 4u);
    EXPECT_EQ (written.points[1].t, 0.4);
    EXPECT_EQ (written.points[2].t, 0.8);
    EXPECT_EQ (written.segments, (std::vector<MsegSegment> { { 2, 0.0f }, { 7, 0.0f }, { 4, 0.0f } }));

    // The last point moved to the front: it takes the segment the new last point leaves behind.
    shape.points = { { 0.2, 0.0, 0.0f }, { 0.5, 1.0, 0.0f }, { 0.0, 0.5, 0.0f } };
    // Type 2 leaves 0.2 and 4 leaves 0.5, while 0.0 comes last and has none. Once sorted, 0.5 is
    // last and needs no segment, so its 4 goes to 0.0.
    shape.segments = { { 2, 0.0f }, { 4, 0.0f } };
    sortPointsWithSegments (shape.points, shape.segments);
    EXPECT_EQ (shape.points[0].t, 0.0);
    EXPECT_EQ (shape.segments, (std::vector<MsegSegment> { { 4, 0.0f }, { 2, 0.0f } }));
}

TEST (MsegEditorDocument, TheWrittenTextReadsBackAsTheSameText)
{
    MsegEditorShape shape;
    shape.points = { { 0.0, 0.5, 0.0f }, { 0.25, 1.0, -0.5f }, { 1.0, 0.5, 0.0f } };
    shape.segments = { { 16, 0.0f }, { 16, 0.25f } };
    shape.stepGridEnabled = true;
    shape.stepGridSteps = 2;
    shape.stepVisualStyle = 1;
    const auto text = writeMsegEditorJson (shape);
    EXPECT_EQ (writeMsegEditorJson (read (text)), text);
    // The style has to be written as its name, since the reader takes a number there as 0.
    EXPECT_TRUE (text.contains ("\"sequencer\""));
}

TEST (MsegEditorDocument, MutatedTextsAreReadWithinTheLimitsOrRefused)
{
    int readCount = 0;

    // An ASSERT that fails in here leaves only this call of the lambda, not the test.
    OMBRIX::Testing::forEachMutatedMsegText (3000, [&readCount] (const juce::String& text)
                                             {
        MsegEditorShape shape;

        if (! readMsegEditorJson (text, shape))
            return;

        ++readCount;
        ASSERT_GE (shape.points.size(), 2u) << text;
        ASSERT_LE (shape.points.size(), kMaxMsegPoints) << text;
        ASSERT_EQ (shape.segments.size(), shape.points.size() - 1) << text;

        for (const auto& point : shape.points)
            ASSERT_TRUE (std::isfinite (point.t) && std::isfinite (point.l) && std::isfinite (point.c)) << text;

        for (const auto& segment : shape.segments)
            ASSERT_TRUE (std::isfinite (segment.tension)) << text;

        // The first write may reorder points, so the comparison is between the first written text
        // and the second, not with the mutated input.
        ASSERT_EQ (writeMsegEditorJson (read (writeMsegEditorJson (shape))), writeMsegEditorJson (shape)) << text; });

    EXPECT_GT (readCount, 100) << "the mutations leave many texts readable";
}
