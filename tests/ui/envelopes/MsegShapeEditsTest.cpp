// Edits of the MSEG editor's selection: deleting keeps the ends, the level
// and time edits act on the selected points only, and a segment's new code
// drops its tension unless it is a Custom Curve.
#include "ui/envelopes/MsegShapeEdits.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Envelopes;

namespace
{
// The segment codes 2 to 5 all differ, so a test can tell which segments survived an edit. The
// times are uneven for the same reason.
MsegEditorShape fivePoints()
{
    MsegEditorShape shape;
    // Each point is time, level and curve.
    shape.points = { { 0.0, 0.0, 0.5f }, { 0.1, 0.2, 0.5f }, { 0.3, 0.9, 0.5f }, { 0.7, 0.4, 0.0f }, { 1.0, 1.0, 0.0f } };
    shape.segments = { { 2, 0.0f }, { 3, 0.0f }, { 4, 0.0f }, { 5, 0.0f } };
    return shape;
}

juce::SparseSet<int> select (std::initializer_list<int> indices)
{
    juce::SparseSet<int> set;
    for (const auto i : indices)
        set.addRange ({ i, i + 1 });
    return set;
}
} // namespace

TEST (MsegShapeEdits, DeletingRemovesOnlyInnerPointsWithTheirSegments)
{
    auto shape = fivePoints();
    // Indices 0 and 4 are the ends and 9 does not exist, so only points 2 and 3 go. The segments
    // that start at them, codes 4 and 5, go along, and one segment fewer than points remains.
    auto selected = select ({ 0, 2, 3, 4, 9 });
    ASSERT_TRUE (deleteSelectedPoints (shape, selected));
    ASSERT_EQ (shape.points.size(), 3u);
    EXPECT_EQ (shape.points[1].t, 0.1);
    EXPECT_EQ (shape.segments, (std::vector<MsegSegment> { { 2, 0.0f }, { 3, 0.0f } }));
    // The indices have shifted, so the old selection would name other points.
    EXPECT_TRUE (selected.isEmpty());

    auto ends = select ({ 0, 1 });
    ASSERT_TRUE (deleteSelectedPoints (shape, ends));
    EXPECT_EQ (shape.points.size(), 2u);

    auto none = select ({ 0, 1 });
    EXPECT_FALSE (deleteSelectedPoints (shape, none)) << "two points are the least a shape has";
}

TEST (MsegShapeEdits, LevelAndTimeEditsOfTheSelection)
{
    auto shape = fivePoints();
    ASSERT_TRUE (mirrorSelectedLevels (shape, select ({ 1, 2 })));
    // 1 - 0.2 is 0.8; point 3 is not selected and keeps 0.4.
    EXPECT_DOUBLE_EQ (shape.points[1].l, 0.8);
    EXPECT_DOUBLE_EQ (shape.points[3].l, 0.4);

    shape = fivePoints();
    ASSERT_TRUE (flattenSelectedLevels (shape, select ({ 1, 2, 3 })));
    // The selected levels take their mean: (0.2 + 0.9 + 0.4) / 3 is 0.5.
    EXPECT_DOUBLE_EQ (shape.points[2].l, 0.5);
    EXPECT_DOUBLE_EQ (shape.points[4].l, 1.0);

    shape = fivePoints();
    // Times are mirrored within the selected span of 0 to 0.7, so 0.1 becomes 0.6 and 0.7 becomes
    // 0. Point 0 would land on 0.7 but is held at the start.
    ASSERT_TRUE (reverseSelectedTimes (shape, select ({ 0, 1, 3 })));
    EXPECT_EQ (shape.points[0].t, 0.0) << "the first point stays at the start";
    EXPECT_DOUBLE_EQ (shape.points[1].t, 0.6);
    EXPECT_DOUBLE_EQ (shape.points[3].t, 0.0);
    EXPECT_FALSE (reverseSelectedTimes (shape, select ({ 2 })));

    shape = fivePoints();
    ASSERT_TRUE (distributeSelectedTimes (shape, select ({ 0, 1, 2, 4 })));
    // The outer selected points stay, and the two between them divide the second into thirds.
    // Point 3 is not selected and does not count as one of them.
    EXPECT_DOUBLE_EQ (shape.points[1].t, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ (shape.points[2].t, 2.0 / 3.0);
    EXPECT_EQ (shape.points[3].t, 0.7);
    EXPECT_FALSE (distributeSelectedTimes (shape, select ({ 0, 4 })));

    shape = fivePoints();
    ASSERT_TRUE (flattenSelectedCurves (shape, select ({ 1 })));
    EXPECT_EQ (shape.points[1].c, 0.0f);
    EXPECT_EQ (shape.points[2].c, 0.5f);
    EXPECT_FALSE (flattenSelectedCurves (shape, {}));
}

TEST (MsegShapeEdits, ASegmentsNewCodeDropsItsTensionUnlessItIsACurve)
{
    auto shape = fivePoints();
    shape.segments[1].tension = 0.5f;
    shape.segments[2].tension = 0.5f;
    // Index 7 is beyond the four segments and is skipped, while segment 1 is still set.
    ASSERT_TRUE (setSegmentsShape (shape, select ({ 1, 7 }), 9));
    EXPECT_EQ (shape.segments[1], (MsegSegment { 9, 0.0f }));
    // Code 0 is the Custom Curve, the shape that uses the tension, so 0.5 survives.
    ASSERT_TRUE (setSegmentsShape (shape, select ({ 2 }), 0));
    EXPECT_EQ (shape.segments[2], (MsegSegment { 0, 0.5f }));
    EXPECT_FALSE (setSegmentsShape (shape, {}, 1));
}

TEST (MsegShapeEdits, InsertingAShapeBetweenSelectedPoints)
{
    // An envelope: the selected middle point goes with its segment, the unselected one between stays.
    auto shape = fivePoints();
    auto selected = select ({ 0, 2, 4 });
    // The arguments after the selection are the kind, whether the shape loops, and its length.
    // Kind 0 becomes segment code 2.
    ASSERT_TRUE (insertShape (shape, selected, 0, false, 1.0));
    ASSERT_EQ (shape.points.size(), 4u);
    EXPECT_EQ (shape.points[1].t, 0.1);
    EXPECT_EQ (shape.segments, std::vector<MsegSegment> (3, MsegSegment { 2, 0.0f }));
    // The selected end had index 4 before the point at 0.3 was removed; it is followed to its new
    // index 3.
    EXPECT_TRUE (selected.contains (0) && selected.contains (3) && selected.size() == 2);

    // Equal end levels are spread: up for Ramp Up, down for Ramp Down.
    for (const auto& [kind, first, last] : { std::tuple { 3, 0.0, 1.0 }, std::tuple { 4, 1.0, 0.0 } })
    {
        MsegEditorShape flat;
        flat.points = { { 0.0, 0.5, 0.3f }, { 1.0, 0.5, 0.0f } };
        flat.segments = { {} };
        auto ends = select ({ 0, 1 });
        // With both ends at 0.5 the ramp would be flat, so the levels are opened to the full range
        // in the direction of the kind.
        ASSERT_TRUE (insertShape (flat, ends, kind, false, 1.0));
        EXPECT_EQ (flat.points[0].l, first);
        EXPECT_EQ (flat.points[1].l, last);
        EXPECT_EQ (flat.points[0].c, 0.0f);
        // A segment's code is the kind plus 2: 5 for kind 3 and 6 for kind 4.
        EXPECT_EQ (flat.segments[0].shape, kind + 2);
    }
}

TEST (MsegShapeEdits, AShapeAcrossALoopCollapsesItToTwoPoints)
{
    MsegEditorShape loop;
    loop.points = { { 0.0, 0.5, 0.0f }, { 0.2, 1.0, 0.0f }, { 0.5, 0.0, 0.0f }, { 0.8, 0.3, 0.0f }, { 2.0, 0.5, 0.0f } };
    loop.segments.assign (4, { 1, 0.0f });
    loop.stepGridEnabled = true;
    loop.stepGridSteps = 4;
    auto ends = select ({ 0, 4 });
    ASSERT_TRUE (insertShape (loop, ends, 0, true, 2.0));
    // In a loop the unselected points between the ends go as well, unlike in the envelope above.
    // The equal end levels are spread to 0 and 1.
    ASSERT_EQ (loop.points.size(), 2u);
    EXPECT_EQ (loop.points[1].t, 2.0);
    EXPECT_EQ (loop.points[0].l, 0.0);
    EXPECT_EQ (loop.points[1].l, 1.0);
    EXPECT_EQ (loop.segments, (std::vector<MsegSegment> { { 2, 0.0f } }));
    EXPECT_FALSE (loop.stepGridEnabled) << "a shape that is no step kind ends the grid";

    auto stepped = fivePoints();
    stepped.stepGridEnabled = true;
    stepped.stepGridSteps = 4;
    auto all = select ({ 0, 4 });
    insertShape (stepped, all, 10, false, 1.0);
    EXPECT_TRUE (stepped.stepGridEnabled) << "Stair keeps it";
    // One selected point spans nothing, so the insertion is refused. The assignment reuses a named
    // set because the function changes the selection it is given.
    EXPECT_FALSE (insertShape (stepped, all = select ({ 1 }), 0, false, 1.0));
}
