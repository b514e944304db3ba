// Mouse editing of the MSEG editor through its window: moving points (with
// the axis lock and past a neighbour), bending curves and tensions,
// double-click insertion and deletion, rubber bands and the one undo step
// each gesture records, and the marking and alt preview of a loop's steps.
#include "ui/envelopes/GraphicalEnvelopeDisplay.h"

#include "support/GuiHarness.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Envelopes;
using OMBRIX::Testing::GuiHarness;

namespace
{
// The tests drive an 800 x 300 editor in MSEG mode through mouse events sent by the harness, then
// check the shape, the selection, the history and the texts passed to onChange. Level 1 lies at y
// 6 and level 0 at y 300, so a full level is 294 px, the number behind the offsets used below. A
// test that needs another shape loads it over the one set here.
struct MsegMouseEditing : ::testing::Test
{
    // onChange is connected before the first load, yet the tests find one report after one drag:
    // loading a shape neither reports nor adds an undo step.
    MsegMouseEditing()
    {
        editor.setSize (800, 300);
        editor.setMsegMode (true);
        editor.onChange = [this] (const juce::String& text)
        { reports.add (text); };
        harness.show (editor);
        load (R"({"points":[{"t":0,"l":0},{"t":0.25,"l":1},{"t":0.5,"l":0.5},{"t":1,"l":0}],"segments":[1,2,4]})");
    }

    // ASSERT_TRUE returns from the function it stands in, which a constructor does not allow, so
    // the check lives in this void helper. A failed load marks the test as failed but does not
    // stop the caller.
    void load (const juce::String& text) { ASSERT_TRUE (editor.fromJson (text)); }

    // Reads the shape as it is at the moment of the call. After a gesture that reorders, inserts
    // or deletes points, the same index can name another point, so a start position has to be
    // taken before the drag. The index is not checked.
    juce::Point<float> at (size_t index) const
    {
        const auto& point = editor.getShape().points[index];
        return editor.toScreen (point.t, point.l);
    }

    // Declared before the editor, so it is destroyed after it: the editor is gone before the
    // harness that showed it.
    GuiHarness harness;
    GraphicalEnvelopeDisplay editor;
    juce::StringArray reports;
};

// A mouse event carries its buttons in the same flags as its keys, so the left button has to be
// named along with the key for the event to count as a left drag.
const auto shift = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
const auto alt = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);
} // namespace

TEST_F (MsegMouseEditing, DraggingAPointMovesItAndRecordsOneStep)
{
    const auto before = editor.toJson();
    // 29.4 px down is a tenth of the 294 px level range, so the point goes from level 1 to 0.9.
    harness.drag (editor, at (1), at (1) + juce::Point<float> (40.0f, 29.4f));
    // Within the pixel the mouse positions round to.
    EXPECT_NEAR (editor.getShape().points[1].t, 0.25 + 40.0 * editor.view.secondsPerPixel, editor.view.secondsPerPixel);
    EXPECT_NEAR (editor.getShape().points[1].l, 0.9, 1.0 / 294.0);
    ASSERT_EQ (reports.size(), 1);
    // The history holds whole shapes as JSON text. However many moves the drag consisted of, the
    // one step is the text from before the press.
    EXPECT_EQ (editor.getHistory().getUndoSteps(), std::vector<juce::String> { before });

    editor.undo();
    EXPECT_EQ (editor.toJson(), before);
}

TEST_F (MsegMouseEditing, AClickWithoutAMoveRecordsNothingAndKeepsRedo)
{
    // A drag followed by an undo leaves one redo step, which a click that wrongly recorded an edit
    // would drop. The reports are then cleared because the drag has already sent one.
    harness.drag (editor, at (2), at (2) + juce::Point<float> (0.0f, 30.0f));
    editor.undo();
    reports.clear();

    harness.click (editor, at (2));
    EXPECT_TRUE (reports.isEmpty());
    EXPECT_EQ (editor.getHistory().getRedoSteps().size(), 1u);
    // The press still selects the point, although nothing is recorded.
    EXPECT_TRUE (editor.getSelectedPoints().contains (2));
}

TEST_F (MsegMouseEditing, APointDraggedPastItsNeighbourKeepsFollowingTheMouse)
{
    // Point 1 (0.25 s) is dragged right past point 2 (0.5 s) and on, in small steps.
    const auto start = at (1);
    // The target has the level the point already has, so the drag is purely horizontal and the
    // level can be compared exactly below.
    const auto end = editor.toScreen (0.75, 1.0);
    harness.drag (editor, start, end, 20);

    const auto& points = editor.getShape().points;
    ASSERT_EQ (points.size(), 4u);
    EXPECT_NEAR (points[2].t, 0.75, 0.002) << "the dragged point reached the mouse";
    EXPECT_EQ (points[2].l, 1.0);
    EXPECT_EQ (points[1].t, 0.5) << "the neighbour stayed where it was";
    EXPECT_EQ (points[1].l, 0.5);
    // The selection follows the point and not its index: the dragged point was 1 at the press and
    // is 2 once it has passed its neighbour.
    EXPECT_TRUE (editor.getSelectedPoints().contains (2));
    EXPECT_FALSE (editor.getSelectedPoints().contains (1));

    // Each point took its outgoing segment along.
    EXPECT_EQ (editor.getShape().segments[0].shape, 1);
    EXPECT_EQ (editor.getShape().segments[1].shape, 4);
    EXPECT_EQ (editor.getShape().segments[2].shape, 2);
}

TEST_F (MsegMouseEditing, ShiftLocksTheAxisAfterSixPixels)
{
    const auto start = at (2);
    harness.mouseMove (editor, start);
    harness.mouseDown (editor, start);
    // The offset (3, 2) is about 3.6 px long, short of the six that set the lock, so the level
    // still follows the mouse and drops by 2/294.
    harness.mouseDrag (editor, start + juce::Point<float> (3.0f, 2.0f), shift);
    EXPECT_LT (editor.getShape().points[2].l, 0.5) << "under 6 px the drag is free";
    // At (10, 2) the mouse is about 10.2 px away and mostly sideways, which locks the drag to the
    // horizontal. The next move goes further down than across (20, 40), and the lock must hold:
    // the level returns to exactly 0.5 and time takes the 20 px.
    harness.mouseDrag (editor, start + juce::Point<float> (10.0f, 2.0f), shift);
    harness.mouseDrag (editor, start + juce::Point<float> (20.0f, 40.0f), shift);
    harness.mouseUp (editor, start + juce::Point<float> (20.0f, 40.0f));
    EXPECT_EQ (editor.getShape().points[2].l, 0.5) << "locked horizontal";
    EXPECT_NEAR (editor.getShape().points[2].t, 0.5 + 20.0 * editor.view.secondsPerPixel, editor.view.secondsPerPixel);
}

TEST_F (MsegMouseEditing, AltSetsTensionAndCurveAtAHundredthPerPixel)
{
    // Halfway between the two points on screen, clear of both, so the alt drag takes hold of the
    // segment and not of a point. 30 px up at a hundredth each gives a tension of 0.3.
    const auto middle = (at (2) + at (3)) / 2.0f;
    harness.drag (editor, middle, middle - juce::Point<float> (0.0f, 30.0f), 4, alt);
    EXPECT_EQ (editor.getShape().segments[2].shape, (int) SegmentShape::customCurve) << "the square became a curve at once";
    EXPECT_NEAR (editor.getShape().segments[2].tension, 0.3f, 1.0e-5f);

    // Point 0 sits at y 300, one row below the editor's last pixel row, so the press is moved up
    // and inwards to land on the editor. The 150 px drag would give 1.5, which is held to 1.
    const auto first = at (0) + juce::Point<float> (2.0f, -2.0f);
    harness.drag (editor, first, first - juce::Point<float> (0.0f, 150.0f), 4, alt);
    EXPECT_EQ (editor.getShape().points[0].c, 1.0f) << "held to 1";
    EXPECT_EQ (editor.getShape().points[0].l, 0.0) << "an alt drag bends and does not move";
    EXPECT_EQ (editor.getShape().segments[0].shape, (int) SegmentShape::customCurve) << "a linear segment bends";
    // One step for each of the two gestures; turning a segment into a curve on the way adds none
    // of its own.
    EXPECT_EQ (editor.getHistory().getUndoSteps().size(), 2u);
}

TEST_F (MsegMouseEditing, DoubleClickInsertsAndOnAnInnerPointDeletes)
{
    harness.doubleClick (editor, editor.toScreen (0.75, 0.5));
    // A reference to the live points, so the sizes and times read after each later double-click
    // are the current ones.
    auto& points = editor.getShape().points;
    ASSERT_EQ (points.size(), 5u);
    EXPECT_NEAR (points[3].t, 0.75, 0.002);
    EXPECT_EQ (editor.getShape().segments[3].shape, 4) << "both halves keep the split segment's shape";

    // Removing the point at 0.25 s moves the one at 0.5 s to index 1. Of the segments 1 and 2 that
    // met there, the one leading up to the point survives.
    harness.doubleClick (editor, at (1));
    ASSERT_EQ (points.size(), 4u);
    EXPECT_EQ (points[1].t, 0.5);
    EXPECT_EQ (editor.getShape().segments[0].shape, 1) << "the merged segment keeps the one before the point";

    harness.doubleClick (editor, at (0) + juce::Point<float> (1.0f, -1.0f));
    EXPECT_EQ (points.size(), 5u) << "the first point is never deleted: a point is added";
    EXPECT_EQ (editor.getHistory().getUndoSteps().size(), 3u);
}

TEST_F (MsegMouseEditing, ARubberBandSelectsThePointsInside)
{
    // Points 1 and 2 lie at y 6 and 153, within the band's rows. Points 0 and 3 have level 0 and
    // so lie at y 300, just under its lower edge.
    harness.drag (editor, { 150.0f, 2.0f }, { 500.0f, 299.0f });
    EXPECT_FALSE (editor.getSelectedPoints().contains (0));
    EXPECT_TRUE (editor.getSelectedPoints().contains (1));
    EXPECT_TRUE (editor.getSelectedPoints().contains (2));
    EXPECT_FALSE (editor.getSelectedPoints().contains (3));
    EXPECT_TRUE (reports.isEmpty());
}

TEST_F (MsegMouseEditing, InALoopTheEndsStayInPlaceAndShareTheirLevel)
{
    editor.setLoopMode (1);
    load (R"({"points":[{"t":0,"l":0.5},{"t":0.5,"l":1},{"t":1,"l":0.5}],"segments":[1,1]})");
    // The mouse goes 58.8 px up from y 153 to 94.2, which rounds to 94: 59 px, or a level of about
    // 0.7007, within the tolerance. The 100 px to the left are ignored because an end keeps its
    // time, and the first point takes over the new level.
    harness.drag (editor, at (2), at (2) + juce::Point<float> (-100.0f, -58.8f));
    const auto& points = editor.getShape().points;
    EXPECT_EQ (points[2].t, 1.0);
    EXPECT_NEAR (points[2].l, 0.7, 0.001);
    EXPECT_EQ (points[0].l, points[2].l);
    EXPECT_EQ (points[0].t, 0.0);
}

TEST_F (MsegMouseEditing, ThePaintedEditorShowsPointsBadgeAndCurve)
{
    load (R"({"points":[{"t":0,"l":0},{"t":0.25,"l":1},{"t":1,"l":0.25}],"segments":[0,2]})");
    editor.showStatusBadge = true;
    // Selects point 1, so that the picture holds a selected disc as well as unselected ones.
    harness.click (editor, at (1));
    harness.mouseMove (editor, { 790.0f, 150.0f });
    // The separator goes through fromUTF8 because the plain juce::String constructor expects ASCII
    // text.
    EXPECT_EQ (editor.getBadgeText(), "Env MSEG" + juce::String::fromUTF8 (" \xe2\x80\xa2 ") + "anchored");

    const auto image = GuiHarness::snapshot (editor);
    GuiHarness::save (image, "mseg-editor.png");
    const auto accent = editor.getLookAndFeel().findColour (juce::Slider::thumbColourId);
    const auto background = image.getPixelAt (790, 150);

    // Unselected points are 12 px discs, selected ones 16 px.
    const auto end = at (2).toInt();
    // 4 px from the centre lies within the 6 px radius; the diagonal offset of (7, 7) is about 9.9
    // px out and so past it.
    EXPECT_EQ (image.getPixelAt (end.x - 4, end.y), accent);
    EXPECT_NE (image.getPixelAt (end.x - 7, end.y - 7), accent);
    const auto selected = at (1).toInt();
    // The selected point is at y 6, so its disc is cut off at the top and is probed downwards. The
    // pixel's middle is about 6.5 px from the centre: outside a 12 px disc, inside a 16 px one.
    EXPECT_EQ (image.getPixelAt (selected.x, selected.y + 6), accent);
    EXPECT_NE (background, accent);
}

TEST_F (MsegMouseEditing, CopyInOneEditorAndPasteInAnotherIsOneStep)
{
    editor.convertToStepSequencer (4);
    editor.copyShapeToClipboard();

    GraphicalEnvelopeDisplay other;
    // A different size from the first editor: the texts must still match, so the size does not
    // enter the copied shape.
    other.setSize (400, 200);
    other.setMsegMode (true);
    int otherReports = 0;
    other.onChange = [&otherReports] (const juce::String&)
    { ++otherReports; };
    other.pasteShapeFromClipboard();
    EXPECT_EQ (other.toJson(), editor.toJson());
    EXPECT_EQ (other.getHistory().getUndoSteps().size(), 1u);
    EXPECT_EQ (otherReports, 1);

    // Undoing the paste gives a redo step that the refused paste below could destroy.
    other.undo();
    ASSERT_EQ (other.getHistory().getRedoSteps().size(), 1u);
    // Well-formed JSON, but without points, so it is refused for its content and not for its
    // syntax.
    juce::SystemClipboard::copyTextToClipboard ("{\"points\": []}");
    other.pasteShapeFromClipboard();
    EXPECT_EQ (other.getHistory().getRedoSteps().size(), 1u) << "a refused paste keeps redo";
    EXPECT_EQ (other.getHistory().getUndoSteps().size(), 0u);
}

TEST_F (MsegMouseEditing, TheCachedCurveFollowsEditsAndColours)
{
    // Painting once first gives the editor a picture to keep; the later snapshots then show
    // whether an edit or a theme replaces it.
    const auto before = GuiHarness::snapshot (editor);
    // A flat line at level 1 runs along y 6, so (400, 100) falls in the filled area under it,
    // while (400, 2), probed after the theme change, lies above the line.
    load (R"({"points":[{"t":0,"l":1},{"t":1,"l":1}],"segments":[1]})");
    const auto flat = GuiHarness::snapshot (editor);
    EXPECT_NE (flat.getPixelAt (400, 100), before.getPixelAt (400, 100)) << "the area under the new curve is filled";

    editor.applyTheme (*OMBRIX::UI::findThemeByKey ("ombrix.albino"));
    const auto recoloured = GuiHarness::snapshot (editor);
    EXPECT_NE (recoloured.getPixelAt (400, 2), flat.getPixelAt (400, 2));
}

TEST_F (MsegMouseEditing, ControlClickMarksAndUnmarksALoopsStepAndAltPreviewsTheLevelUnderTheMouse)
{
    editor.setLoopMode (1);
    load (R"({"points":[{"t":0,"l":0},{"t":0.5,"l":1},{"t":1,"l":0}],"segments":[1,1]})");
    editor.convertToStepSequencer (8);
    // Clears what the setup reported. The undo count is likewise taken as a starting value, as the
    // conversion may have recorded a step.
    reports.clear();
    const auto undoSteps = editor.getHistory().getUndoSteps().size();
    // Step i runs from point i to point i + 1. The eight steps have nine points, so the last step
    // has an end as well.
    const auto middleOf = [this] (size_t step)
    { return (at (step) + at (step + 1)) / 2.0f; };
    // In JUCE commandModifier is the control key on Windows and Linux and the command key on
    // macOS.
    const auto control = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier);

    harness.click (editor, middleOf (2), control);
    harness.click (editor, middleOf (5), control);
    EXPECT_EQ (editor.getMarkedSteps(), juce::Array<int> ({ 2, 5 }));
    harness.click (editor, middleOf (2), control);
    EXPECT_EQ (editor.getMarkedSteps(), juce::Array<int> ({ 5 })) << "a second control-click unmarks";
    EXPECT_TRUE (reports.isEmpty()) << "marking edits nothing";

    // A marked step is outlined along its span; unmarking takes the outline away again.
    const auto differing = [] (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return count;
    };
    // The mouse leaves the editor before each picture, so that no hover drawing counts as a
    // difference between them.
    const auto snapshotAway = [this]
    {
        harness.mouseMove (editor, { -20.0f, -20.0f });
        return GuiHarness::snapshot (editor);
    };
    // Five columns around the step's left edge and the rows from 260 to 290. An outline one pixel
    // wide changes 30 pixels here, well over the 20 asked for.
    const auto stepEdge = juce::Rectangle<int> (juce::roundToInt (at (5).x) - 2, editor.getHeight() - 40, 5, 30);
    const auto marked = snapshotAway();
    GuiHarness::save (marked, "mseg-marked-steps.png");
    harness.click (editor, middleOf (5), control);
    const auto unmarked = snapshotAway();
    EXPECT_GT (differing (marked, unmarked, stepEdge), 20) << "the outline down the step's left edge";
    EXPECT_EQ (differing (marked, unmarked, stepEdge.withX (juce::roundToInt (at (2).x) - 2)), 0) << "an unmarked step's edge";
    // Marks step 5 again, because the last part of the test expects the mark to be there still.
    harness.click (editor, middleOf (5), control);
    EXPECT_EQ (editor.getMarkedSteps(), juce::Array<int> ({ 5 }));
    EXPECT_EQ (editor.getHistory().getUndoSteps().size(), undoSteps);

    // Alt over a step previews the level under the mouse; without alt, or off the editor, it goes.
    const auto over = middleOf (3) + juce::Point<float> (0.0f, -5.0f); // within the 8 px of the step
    harness.mouseMove (editor, over, juce::ModifierKeys::altModifier);
    EXPECT_TRUE (editor.isAltStepHover());
    EXPECT_EQ (editor.getAltStepIndex(), 3);
    // The previewed level is that of the mouse's height, not the one the step holds.
    EXPECT_NEAR (editor.getAltStepLevel(), editor.screenYToLevel (over.y), 1.0e-6);
    // The preview fills the step's span from the mouse's level down; none shows without alt.
    const auto below = juce::Rectangle<int> (juce::roundToInt (at (3).x) + 4, juce::roundToInt (over.y) + 12,
                                             juce::roundToInt (at (4).x - at (3).x) - 8, 30);
    const auto previewed = GuiHarness::snapshot (editor);
    // A one pixel move without the key ends the preview: the state follows the modifiers that
    // arrive with the mouse event.
    harness.mouseMove (editor, over + juce::Point<float> (1.0f, 0.0f));
    EXPECT_FALSE (editor.isAltStepHover());
    EXPECT_GT (differing (previewed, GuiHarness::snapshot (editor), below), below.getWidth() * below.getHeight() / 2);
    EXPECT_EQ (editor.getAltStepIndex(), -1);
    harness.mouseMove (editor, over, juce::ModifierKeys::altModifier);
    ASSERT_TRUE (editor.isAltStepHover());
    harness.mouseMove (editor, { -20.0f, -20.0f });
    EXPECT_FALSE (editor.isAltStepHover());

    // Outside a loop, and on a loop without a step grid, control-click marks nothing.
    editor.setLoopMode (0);
    harness.click (editor, middleOf (1), control);
    // Leaving the loop does not clear the marks: step 5 stays marked and the click on step 1 adds
    // nothing.
    EXPECT_EQ (editor.getMarkedSteps(), juce::Array<int> ({ 5 }));
    harness.mouseMove (editor, middleOf (1), juce::ModifierKeys::altModifier);
    EXPECT_FALSE (editor.isAltStepHover()) << "no preview in the envelope face";
}
