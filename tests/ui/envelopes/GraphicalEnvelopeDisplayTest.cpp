// The envelope editor's model: faces and the grid they keep, loading and
// reporting texts, undo and redo, the view length, loop snapping and the
// whole-shape edits.
#include "ui/envelopes/GraphicalEnvelopeDisplay.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Envelopes;

namespace
{
// Each test drives one envelope editor, 800 by 300 and already in MSEG mode, by loading a JSON
// text, editing, and comparing the resulting shape, the undo history and the reported texts. The
// change callback collects those reports in order, so their number and content show which actions
// count as edits. It is set after the mode switch, so the setup itself cannot add to the list.
// Tests that depend on the loop mode set it explicitly before the step that relies on it.
struct MsegEditor : ::testing::Test
{
    MsegEditor()
    {
        editor.setSize (800, 300);
        editor.setMsegMode (true);
        editor.onChange = [this] (const juce::String& text)
        { reports.add (text); };
    }

    // A failed ASSERT in a void helper returns only from the helper: the test is marked failed but
    // runs on with whatever shape the editor then holds.
    void load (const juce::String& text) { ASSERT_TRUE (editor.fromJson (text)) << text; }

    std::vector<double> levels() const
    {
        std::vector<double> result;
        for (const auto& point : editor.getShape().points)
            result.push_back (point.l);
        return result;
    }

    GraphicalEnvelopeDisplay editor;
    juce::StringArray reports;
};

const char* const kTriangle = R"({"points":[{"t":0,"l":0},{"t":0.5,"l":1},{"t":1,"l":0}],"segments":[1,1]})";
} // namespace

TEST (MsegEditorFaces, ANewEditorGetsItsCurveWhenFirstShownAsMseg)
{
    // A plain editor, because the fixture's has already been switched to MSEG and could not show
    // the empty segment list beforehand.
    GraphicalEnvelopeDisplay editor;
    EXPECT_TRUE (editor.toJson().contains ("\"segments\": []"));
    editor.setMsegMode (true);
    ASSERT_EQ (editor.getShape().segments.size(), 1u);
    EXPECT_EQ (editor.getShape().segments[0].shape, (int) SegmentShape::customCurve);
}

TEST_F (MsegEditor, TheDahdsrFaceKeepsTheGridAndLeavingTheLoopDropsIt)
{
    editor.setLoopMode (1);
    load (R"({"points":[{"t":0},{"t":0.5},{"t":1}],"segments":[16,16],"stepGridEnabled":true,"stepGridSteps":2})");
    // Leaving for the other face hides the grid and ends the loop, yet the two steps must come
    // back with MSEG mode.
    editor.setMsegMode (false);
    EXPECT_FALSE (editor.getShape().stepGridEnabled);
    EXPECT_EQ (editor.getLoopMode(), 0);
    editor.setMsegMode (true);
    EXPECT_TRUE (editor.getShape().stepGridEnabled);
    EXPECT_EQ (editor.getShape().stepGridSteps, 2);

    // Here the loop is left within MSEG mode: the grid goes, but the three points stay.
    editor.setLoopMode (1);
    editor.setLoopMode (0);
    EXPECT_FALSE (editor.getShape().stepGridEnabled);
    EXPECT_EQ (editor.getShape().points.size(), 3u);
    EXPECT_TRUE (reports.isEmpty()) << "loads and mode changes are not edits";
}

TEST_F (MsegEditor, LoadsOfTheVoicesShapeRecogniseEvenSteps)
{
    // Two hold segments of equal width, 0.5 each, are enough for the grid to be recognised with
    // two steps.
    editor.setPointsAndShapes ({ { 0.0, 0.0, 0.0f }, { 0.5, 1.0, 0.0f }, { 1.0, 0.0, 0.0f } },
                               { SegmentShape::holdStart, SegmentShape::holdStart });
    EXPECT_TRUE (editor.getShape().stepGridEnabled);
    EXPECT_EQ (editor.getShape().stepGridSteps, 2);

    // The widths are now 0.5 and 1.5, and one shape is given for two segments. The mismatched list
    // is not used in part: both segments become defaults, so the sine is not kept.
    editor.setPointsAndShapes ({ { 0.0, 0.0, 0.0f }, { 0.5, 1.0, 0.0f }, { 2.0, 0.0, 0.0f } }, { SegmentShape::sine });
    EXPECT_FALSE (editor.getShape().stepGridEnabled);
    EXPECT_EQ (editor.getShape().segments, std::vector<MsegSegment> (2, MsegSegment {}));
    EXPECT_EQ (editor.getShapeLength(), 2.0);
    EXPECT_EQ (editor.getHistory().getUndoSteps().size(), 0u);
}

TEST_F (MsegEditor, UndoAndRedoReturnToTheSameTexts)
{
    load (kTriangle);
    const auto original = editor.toJson();
    editor.convertToStepSequencer (8);
    const auto stepped = editor.toJson();
    ASSERT_EQ (reports, juce::StringArray { stepped });

    editor.undo();
    EXPECT_EQ (editor.toJson(), original);
    editor.redo();
    EXPECT_EQ (editor.toJson(), stepped);
    // The conversion, the undo and the redo report once each. Of the two undos below, only the
    // first has a step to take back, which makes four.
    EXPECT_EQ (reports.size(), 3);

    editor.undo();
    editor.undo();
    EXPECT_EQ (editor.toJson(), original) << "an empty history changes nothing";
    EXPECT_EQ (reports.size(), 4);
}

TEST_F (MsegEditor, AnEditThatChangesNothingKeepsRedo)
{
    load (kTriangle);
    editor.resetShape();
    editor.undo();
    ASSERT_EQ (editor.getHistory().getRedoSteps().size(), 1u);

    // Three calls that leave the shape as it is: a step count of zero, the loop mode already set,
    // and the editor's own text. If one of them recorded a step, the redo entry would be lost.
    editor.convertToStepSequencer (0);
    editor.setLoopMode (0);
    load (editor.toJson());
    EXPECT_EQ (editor.getHistory().getRedoSteps().size(), 1u);

    editor.resetShape();
    const auto reset = editor.toJson();
    editor.resetShape();
    EXPECT_EQ (editor.getHistory().getUndoSteps().size(), 1u) << "a second reset of the default is no step";
    EXPECT_EQ (reports.getReference (reports.size() - 1), reset);
}

TEST_F (MsegEditor, ResetGivesTheDefaultOfTheMode)
{
    load (kTriangle);
    editor.resetShape();
    EXPECT_EQ (levels(), (std::vector<double> { 0.0, 1.0, 1.0 }));
    EXPECT_EQ (editor.getShape().points[1].t, 0.001);

    // The loop's default starts and ends at 0.5, so the cycle joins without a jump; the one-shot
    // default ends at 1.
    editor.setLoopMode (1);
    editor.resetShape();
    EXPECT_EQ (levels(), (std::vector<double> { 0.5, 1.0, 0.0, 0.5 }));
    EXPECT_EQ (editor.getShape().segments, std::vector<MsegSegment> (3, MsegSegment { 1, 0.0f }));
}

TEST_F (MsegEditor, ConvertingToStepsSamplesTheStraightLines)
{
    load (kTriangle);
    editor.convertToStepSequencer (8);
    const auto& shape = editor.getShape();
    ASSERT_EQ (shape.points.size(), 9u);
    // Eight steps over a length of 1 sample every 0.125. On the rise from 0 to 1 over 0.5, time
    // 0.125 gives 0.25; past the peak, 0.625 gives 0.75. The ninth point closes the last step.
    // These values are exact in binary, so plain equality holds.
    EXPECT_EQ (levels(), (std::vector<double> { 0.0, 0.25, 0.5, 0.75, 1.0, 0.75, 0.5, 0.25, 0.0 }));
    EXPECT_EQ (shape.points[1].t, 0.125);
    EXPECT_EQ (shape.segments, std::vector<MsegSegment> (8, MsegSegment { 16, 0.0f }));
    EXPECT_TRUE (shape.stepGridEnabled);
    EXPECT_EQ (shape.stepGridSteps, 8);
    EXPECT_EQ (shape.stepVisualStyle, 0);
}

TEST_F (MsegEditor, ViewLengthAndLoopSnapping)
{
    load (R"({"points":[{"t":0,"l":0.5},{"t":2,"l":0.5}]})");
    // Lengths outside 0.1 to 30 seconds are clamped, not refused. The fit adds five percent and
    // spreads it over the fixture's 800 pixels, so resizing the fixture changes the expected
    // value.
    editor.setViewLength (0.0f);
    EXPECT_FLOAT_EQ (editor.view.viewLength, 0.1f);
    editor.setViewLength (100.0f);
    EXPECT_FLOAT_EQ (editor.view.viewLength, 30.0f);
    EXPECT_NEAR (editor.view.secondsPerPixel, 30.0 * 1.05 / 800.0, 1.0e-12) << "the fit follows the view length";

    editor.setLoopMode (1);
    EXPECT_DOUBLE_EQ (editor.snapTime (0.3, false, false), 0.25);
    // The last flag bypasses snapping, so the time comes back unchanged.
    EXPECT_DOUBLE_EQ (editor.snapTime (0.3, false, true), 0.3);
    // Full level lies 6 pixels below the top edge, not on it.
    EXPECT_EQ (editor.toScreen (0.0, 1.0), juce::Point<float> (0.0f, 6.0f));
}

TEST_F (MsegEditor, TheStepStyleIsReportedWhenItChanges)
{
    editor.setStepVisualStyle (1);
    editor.setStepVisualStyle (1);
    ASSERT_EQ (reports.size(), 1);
    EXPECT_TRUE (reports[0].contains ("\"sequencer\""));
}

TEST_F (MsegEditor, ASelectionEditIsOneStepAndAnEmptyOneNone)
{
    load (R"({"points":[{"t":0,"l":0},{"t":0.5,"l":0.2},{"t":1,"l":0}],"segments":[1,1]})");
    juce::SparseSet<int> middle;
    // The end of a JUCE range is exclusive, so this selects point 1 alone. Mirroring turns its
    // level 0.2 into 1 - 0.2 = 0.8.
    middle.addRange ({ 1, 2 });
    editor.selectPoints (middle);
    editor.mirrorSelectedLevels();
    EXPECT_DOUBLE_EQ (editor.getShape().points[1].l, 0.8);
    EXPECT_EQ (editor.getHistory().getUndoSteps().size(), 1u);
    ASSERT_EQ (reports.size(), 1);

    // With nothing selected, both calls must leave the history and the reports at the one entry
    // made by the mirroring.
    editor.selectPoints ({});
    editor.flattenSelectedLevels();
    editor.deleteSelectedPoints();
    EXPECT_EQ (editor.getHistory().getUndoSteps().size(), 1u);
    EXPECT_EQ (reports.size(), 1);
}

TEST_F (MsegEditor, AShapeButtonOnALoopLeavesOneSegmentAcrossTheCycle)
{
    editor.setLoopMode (1);
    load (R"({"points":[{"t":0,"l":0.5},{"t":0.25,"l":1},{"t":0.5,"l":0},{"t":0.75,"l":1},{"t":1,"l":0.5}]})");
    // The three inner points go and one sine segment from 0 to 1 spans the old length of 1.
    // Removing points and setting the shape count as one undo step together.
    editor.applyShapeToAll (0);
    const auto& shape = editor.getShape();
    ASSERT_EQ (shape.points.size(), 2u);
    EXPECT_EQ (shape.points[1].t, 1.0);
    EXPECT_EQ (shape.points[0].l, 0.0);
    EXPECT_EQ (shape.points[1].l, 1.0);
    EXPECT_EQ (shape.segments, (std::vector<MsegSegment> { { (int) SegmentShape::sine, 0.0f } }));
    EXPECT_EQ (editor.getHistory().getUndoSteps().size(), 1u);
}
