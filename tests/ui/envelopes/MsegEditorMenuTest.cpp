// The envelope editor's right-click menu: which items each kind of click
// offers and when they are enabled, the tools and brushes with their
// cursors, the snap grid up to four bars, and the brush strokes and step
// painting the tools lead to.
#include "ui/envelopes/MsegEditorMenu.h"

#include "ui/envelopes/GraphicalEnvelopeDisplay.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <type_traits>

using namespace OMBRIX::Envelopes;
using OMBRIX::Testing::GuiHarness;

namespace
{
/** The item at the path of texts (submenus first); null when there is none. */
const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, const juce::StringArray& path, int depth = 0)
{
    // The iterator walks one level only; submenus are entered by the recursion below, one path
    // text per level. The pointer handed back points into the menu, so the menu must outlive it.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();

        if (item.text != path[depth])
            continue;

        if (depth == path.size() - 1)
            return &item;

        // The first item with the right text decides. When it has no submenu, the search ends with
        // null and does not try a later item of the same text.
        return item.subMenu != nullptr ? findItem (*item.subMenu, path, depth + 1) : nullptr;
    }

    return nullptr;
}

/** The menu's texts, a separator as "-". */
juce::StringArray textsOf (const juce::PopupMenu& menu)
{
    juce::StringArray texts;

    // Submenus appear as their title alone, since the iterator does not descend into them.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add (it.getItem().isSeparator ? "-" : it.getItem().text);

    return texts;
}

// Each query builds the menu anew from the editor's present state, so a test can change the editor
// and ask again without refreshing anything.
struct MsegMenu : ::testing::Test
{
    MsegMenu()
    {
        editor.setSize (800, 300);
        editor.setMsegMode (true);
        // ASSERT_TRUE returns from the function it stands in and cannot be used in a constructor,
        // so the shape is loaded through a void helper. A failure there ends load(), not its
        // caller.
        load (kFourPoints);
    }

    void load (const juce::String& text) { ASSERT_TRUE (editor.fromJson (text)) << text; }

    /** Runs the item's action as choosing it would; fails when it is missing or disabled. */
    void choose (const juce::StringArray& path, bool onSegment = false)
    {
        // The local menu owns the item and its action, so it has to stay alive until action() has
        // returned.
        const auto menu = buildMsegEditorMenu (editor, onSegment);
        const auto* item = findItem (menu, path);
        ASSERT_NE (item, nullptr) << path.joinIntoString (" > ");
        // As in load(), a failed assertion leaves only choose(). The test itself goes on, and its
        // later expectations then fail too.
        ASSERT_TRUE (item->isEnabled) << path.joinIntoString (" > ");
        item->action();
    }

    bool isEnabled (const juce::StringArray& path, bool onSegment = false)
    {
        const auto menu = buildMsegEditorMenu (editor, onSegment);
        const auto* item = findItem (menu, path);
        // A missing item reads as disabled. A false result therefore does not show that the item
        // is in the menu; the lists in EachKindOfClickOffersItsItems cover that.
        return item != nullptr && item->isEnabled;
    }

    bool isTicked (const juce::StringArray& path)
    {
        // Ticks are read from the menu of a click off the segments, so the path must name an item
        // which that menu has.
        const auto menu = buildMsegEditorMenu (editor, false);
        const auto* item = findItem (menu, path);
        return item != nullptr && item->isTicked;
    }

    // Four points need three segments, one between each pair. Code 1 is linear, and the 1 s length
    // makes a time equal to its fraction of the shape.
    static constexpr const char* kFourPoints =
        R"({"points":[{"t":0,"l":0},{"t":0.25,"l":1},{"t":0.5,"l":0.5},{"t":1,"l":0}],"segments":[1,1,1]})";

    // As a member of the base fixture, the editor is built before the members of a derived fixture
    // and destroyed after them, so a derived harness never outlives it.
    GraphicalEnvelopeDisplay editor;
};

juce::SparseSet<int> setOf (std::initializer_list<int> indices)
{
    juce::SparseSet<int> set;

    // A juce::Range excludes its end, so { i, i + 1 } holds just i. Duplicates merge, and an empty
    // list gives an empty set.
    for (const auto i : indices)
        set.addRange ({ i, i + 1 });

    return set;
}
} // namespace

TEST_F (MsegMenu, EachKindOfClickOffersItsItems)
{
    // The lists are compared whole, so the order and each separator count. Both head and
    // insertAndConvert end with a separator, while tail begins with one.
    const juce::StringArray head { "Undo", "Redo", "-", "Copy Shape", "Paste Shape", "-", "Reset Envelope", "-" };
    const juce::StringArray tail { "-", "Show Status Badge", "Set Snap Grid" };
    const juce::StringArray insertAndConvert { "Insert Point", "Delete Selected Points", "-", "Insert Shape", "-", "Convert to Step Sequencer", "-" };

    auto segment = head;
    segment.add ("Segment Shape");
    segment.addArray (tail);
    EXPECT_EQ (textsOf (buildMsegEditorMenu (editor, true)), segment);

    auto envelope = head;
    envelope.addArray (insertAndConvert);
    envelope.addArray ({ "Mirror Vertically", "Reverse Horizontally", "Flatten Levels", "Flatten Tension (Linear)", "-",
                         "Distribute Times Horizontally" });
    envelope.addArray (tail);
    EXPECT_EQ (textsOf (buildMsegEditorMenu (editor, false)), envelope);

    // Loop mode 1 turns the envelope into an LFO. The last two items are added without tail here,
    // because insertAndConvert already ends with a separator and tail would double it.
    editor.setLoopMode (1);
    auto lfo = head;
    lfo.addArray ({ "Tools", "-" });
    lfo.addArray (insertAndConvert);
    lfo.addArray ({ "Show Status Badge", "Set Snap Grid" });
    EXPECT_EQ (textsOf (buildMsegEditorMenu (editor, false)), lfo) << "an LFO shows its tools and no transforms";

    // A step grid adds the step views; the compact editor with a full-screen handler its opener.
    editor.convertToStepSequencer (8);
    editor.compact = true;
    int opened = 0;
    // The handler refers to the local counter while the editor belongs to the fixture, so it must
    // not be called once this test has returned; it is cleared below.
    editor.onOpenFullScreenEditor = [&opened]
    { ++opened; };
    const auto texts = textsOf (buildMsegEditorMenu (editor, true));
    EXPECT_EQ (texts[0], "Full Screen Editor");
    EXPECT_EQ (texts[1], "-");
    // Counted from the end, so the check holds whatever the step grid adds further up; only the
    // last item may follow the step views.
    EXPECT_EQ (texts[texts.size() - 2], "Step Visuals");
    choose ({ "Full Screen Editor" }, true);
    EXPECT_EQ (opened, 1);

    // The editor is still compact here, which shows that the opener needs the handler as well as
    // the compact flag.
    editor.onOpenFullScreenEditor = nullptr;
    EXPECT_EQ (findItem (buildMsegEditorMenu (editor, true), { "Full Screen Editor" }), nullptr);
}

TEST_F (MsegMenu, ItemsAreEnabledOnlyWithWhatTheyNeed)
{
    struct Case
    {
        const char* shape;
        std::initializer_list<int> points, segments;
        // Expected states in the order of the checks below. Deleting needs an inner point: point 1
        // of two is an end, points 1 and 2 of four are not. Distributing needs three points, as
        // two leave nothing between them to move. A selected segment is enough for inserting and
        // transforming.
        bool deletes, inserts, transforms, distributes, segmentShapes;
    };

    const char* const twoPoints = R"({"points":[{"t":0,"l":0},{"t":1,"l":1}],"segments":[1]})";

    for (const auto& c : { Case { kFourPoints, {}, {}, false, false, false, false, false },
                           Case { twoPoints, { 1 }, {}, false, true, true, false, false },
                           Case { kFourPoints, { 1, 2 }, {}, true, true, true, false, false },
                           Case { kFourPoints, { 0, 1, 2 }, {}, true, true, true, true, false },
                           Case { kFourPoints, {}, { 1 }, false, true, true, false, true } })
    {
        load (c.shape);

        // The first case names neither points nor segments and goes through selectPoints() with an
        // empty set, which gives the state with nothing selected.
        if (c.segments.size() > 0)
            editor.selectSegments (setOf (c.segments));
        else
            editor.selectPoints (setOf (c.points));

        const auto context = juce::String (c.shape).substring (0, 40) + " / " + juce::String ((int) c.points.size()) + " points";
        EXPECT_EQ (isEnabled ({ "Delete Selected Points" }), c.deletes) << context;
        EXPECT_EQ (isEnabled ({ "Insert Shape" }), c.inserts) << context;
        EXPECT_EQ (isEnabled ({ "Mirror Vertically" }), c.transforms) << context;
        EXPECT_EQ (isEnabled ({ "Distribute Times Horizontally" }), c.distributes) << context;
        // Segment Shape is found only in the menu of a click on a segment, hence the second
        // argument. Its entries are checked as well, since each carries its own enabled state.
        EXPECT_EQ (isEnabled ({ "Segment Shape" }, true), c.segmentShapes) << context;
        EXPECT_EQ (isEnabled ({ "Segment Shape", "Sine" }, true), c.segmentShapes) << context;
    }

    // The loads and selections above leave no undo step. Resetting makes the first one, and
    // undoing it is what fills redo.
    EXPECT_FALSE (isEnabled ({ "Undo" }));
    choose ({ "Reset Envelope" });
    EXPECT_TRUE (isEnabled ({ "Undo" }));
    EXPECT_FALSE (isEnabled ({ "Redo" }));
    choose ({ "Undo" });
    EXPECT_TRUE (isEnabled ({ "Redo" }));
}

TEST_F (MsegMenu, TheActionsEditTheSelection)
{
    editor.selectSegments (setOf ({ 1 }));
    choose ({ "Segment Shape", "Sample & Glide" }, true);
    EXPECT_EQ (editor.getShape().segments[1].shape, (int) SegmentShape::sampleAndGlide);
    choose ({ "Segment Shape", "Custom Curve" }, true);
    EXPECT_EQ (editor.getShape().segments[1].shape, (int) SegmentShape::customCurve);

    editor.selectPoints (setOf ({ 1 }));
    choose ({ "Mirror Vertically" });
    // Mirroring turns a level l into 1 - l, so the peak at 1 lands on 0.
    EXPECT_EQ (editor.getShape().points[1].l, 0.0);

    choose ({ "Convert to Step Sequencer", "16 Steps" });
    EXPECT_EQ (editor.getShape().stepGridSteps, 16);
    EXPECT_TRUE (isTicked ({ "Convert to Step Sequencer", "16 Steps" }));
    EXPECT_FALSE (isTicked ({ "Convert to Step Sequencer", "8 Steps" }));
    // One step for each edit: two segment shapes, the mirroring and the conversion. The two
    // selections in between add none.
    EXPECT_EQ (editor.getHistory().getUndoSteps().size(), 4u);

    choose ({ "Show Status Badge" });
    EXPECT_TRUE (editor.showStatusBadge);
    EXPECT_TRUE (isTicked ({ "Show Status Badge" }));
}

TEST_F (MsegMenu, TheSnapGridReachesFourBarsAndIsTickedForItsValue)
{
    // The snap value is in quarter-note beats: a bar of four beats is 4, so four bars are 16, and
    // 1/32 is an eighth of a beat, 0.125.
    for (const auto& [text, beats] : std::initializer_list<std::pair<const char*, float>> {
             { "4 Bars", 16.0f }, { "2 Bars", 8.0f }, { "1 Bar", 4.0f }, { "1/4", 1.0f }, { "1/32", 0.125f } })
    {
        choose ({ "Set Snap Grid", text });
        EXPECT_EQ (editor.view.snapBeats, beats) << text;
        EXPECT_TRUE (isTicked ({ "Set Snap Grid", text })) << text;
        // Another item must be clear of the tick. "1 Bar" serves for that, except when it is the
        // chosen one; then "1/2" takes its place.
        EXPECT_FALSE (isTicked ({ "Set Snap Grid", juce::String (text) == "1 Bar" ? "1/2" : "1 Bar" })) << text;
    }

    // Values are held between 1/64 beat and 16 beats, the length of the "4 Bars" item.
    editor.setSnapBeats (0.001f);
    EXPECT_EQ (editor.view.snapBeats, 1.0f / 64.0f);
    editor.setSnapBeats (100.0f);
    EXPECT_EQ (editor.view.snapBeats, 16.0f);
    // NaN compares false with both limits, so a plain clamp could let it through into the grid
    // arithmetic.
    editor.setSnapBeats (std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE (std::isfinite (editor.view.snapBeats));

    // Four bars at 120 BPM is 8 s between grid lines.
    editor.view.tempoSync = true;
    editor.view.snapEnabled = true;
    editor.setSnapBeats (16.0f);
    // 16 beats of 0.5 s put lines at 0 s and 8 s. Since 5 s is 3 s from the later line and 5 s
    // from the earlier, it rounds up to 8 s.
    EXPECT_EQ (editor.snapTime (5.0, false, false), 8.0);
}

TEST_F (MsegMenu, ToolsAndBrushesSetTheCursorAndTicks)
{
    // Only an LFO's menu has Tools. Without this mode isTicked() would find no item and choose()
    // would fail.
    editor.setLoopMode (1);
    EXPECT_TRUE (isTicked ({ "Tools", "Selection Tool" }));

    choose ({ "Tools", "Shape Brush", "Triangle Brush" });
    EXPECT_EQ (editor.getTool(), (int) GraphicalEnvelopeDisplay::shapeBrushTool);
    // The brush shape is a number of its own beside the tool: 1 for the triangle, 14 for the step
    // sequencer brush.
    EXPECT_EQ (editor.getBrushShape(), 1);
    EXPECT_EQ (editor.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::CrosshairCursor));
    EXPECT_TRUE (isTicked ({ "Tools", "Shape Brush", "Triangle Brush" }));
    EXPECT_FALSE (isTicked ({ "Tools", "Selection Tool" }));

    // The active brush's menu again: the tool stays, the new shape is stored.
    choose ({ "Tools", "Shape Brush", "Step Sequencer Brush" });
    EXPECT_EQ (editor.getTool(), (int) GraphicalEnvelopeDisplay::shapeBrushTool);
    EXPECT_EQ (editor.getBrushShape(), 14);
    EXPECT_FALSE (isTicked ({ "Tools", "Shape Brush", "Triangle Brush" }));

    choose ({ "Tools", "Step Brush" });
    EXPECT_EQ (editor.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::CopyingCursor));
    EXPECT_TRUE (isTicked ({ "Tools", "Step Brush" }));
    // The tick depends on the tool as well as on the stored shape, so the brush last chosen loses
    // its tick once another tool is active.
    EXPECT_FALSE (isTicked ({ "Tools", "Shape Brush", "Step Sequencer Brush" }));

    choose ({ "Tools", "Selection Tool" });
    EXPECT_EQ (editor.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
}

TEST_F (MsegMenu, AMenuThatOutlivesItsEditorDoesNothing)
{
    // The items hold their editor weakly. A dangling pointer would reach whatever takes the editor's
    // place in memory, so a new editor is built there: the old menu's actions must leave it untouched.
    using Storage = std::aligned_storage_t<sizeof (GraphicalEnvelopeDisplay), alignof (GraphicalEnvelopeDisplay)>;
    // Storage has the size and alignment of an editor but is only raw bytes to the unique_ptr,
    // which frees the memory and runs no editor destructor. Both editors are therefore destroyed
    // by hand.
    const auto storage = std::make_unique<Storage>();
    auto* gone = new (storage.get()) GraphicalEnvelopeDisplay();
    gone->setMsegMode (true);
    // The menu is built while the first editor lives and is kept past its end. MSEG mode is set
    // first so that the shape items are in it.
    const auto menu = buildMsegEditorMenu (*gone, false);
    gone->~GraphicalEnvelopeDisplay();

    // Built at the same address, so a raw pointer kept in an old action would reach a live object
    // and change it visibly, instead of failing by chance or not at all.
    auto* successor = new (storage.get()) GraphicalEnvelopeDisplay();
    successor->setMsegMode (true);
    ASSERT_TRUE (successor->fromJson (kFourPoints));
    const auto shape = successor->toJson();
    successor->setSnapBeats (1.0f); // "1 Bar" would change it
    const auto badge = successor->showStatusBadge;

    for (const auto* path : { "Reset Envelope", "Undo", "Show Status Badge", "Insert Point" })
    {
        const auto* item = findItem (menu, { path });
        ASSERT_NE (item, nullptr) << path;
        // The action is run directly on the old menu's item. choose() would build a fresh menu
        // from the fixture's own editor and prove nothing here.
        item->action();
    }
    const auto* bar = findItem (menu, { "Set Snap Grid", "1 Bar" });
    ASSERT_NE (bar, nullptr);
    bar->action();

    EXPECT_EQ (successor->toJson(), shape) << "an action of the old menu edited the new editor's shape";
    EXPECT_EQ (successor->showStatusBadge, badge);
    // "1 Bar" stands for 4 beats, so a value still at 1 shows that the action did not reach this
    // editor.
    EXPECT_EQ (successor->view.snapBeats, 1.0f);
    successor->~GraphicalEnvelopeDisplay();
}

//==============================================================================
namespace
{
// Adds a shown window and a record of the texts that the editor reports, for tests that work with
// the mouse.
struct MsegTools : MsegMenu
{
    MsegTools()
    {
        // The base constructor has loaded its shape by now, so that load is not among the reports.
        editor.onChange = [this] (const juce::String& text)
        { reports.add (text); };
        harness.show (editor);
        editor.setLoopMode (1);
    }

    GuiHarness harness;
    juce::StringArray reports;
};
} // namespace

TEST_F (MsegTools, ABrushStrokeShapesTheSpanUnderTheMouse)
{
    load (R"({"points":[{"t":0,"l":0},{"t":0.25,"l":1},{"t":0.5,"l":0.5},{"t":0.75,"l":0.2},{"t":1,"l":0}],"segments":[1,1,1,1]})");
    editor.selectShapeBrush (0);
    // Time 0.4 lies between the points at 0.25 and 0.5, so the stroke belongs to segment 1 and its
    // linear neighbours must stay as they are.
    harness.click (editor, editor.toScreen (0.4, 0.1));

    const auto& shape = editor.getShape();
    ASSERT_EQ (shape.points.size(), 5u);
    EXPECT_EQ (shape.segments[1].shape, (int) SegmentShape::sine);
    EXPECT_EQ (shape.segments[0].shape, (int) SegmentShape::linear);
    EXPECT_EQ (shape.segments[2].shape, (int) SegmentShape::linear);
    // One click is one edit: a single report and a single undo step. Loading the shape and
    // choosing the brush must add to neither.
    EXPECT_EQ (reports.size(), 1);
    EXPECT_EQ (editor.getHistory().getUndoSteps().size(), 1u);

    // The step brush over the last span; the first point stays where it is.
    editor.setTool (GraphicalEnvelopeDisplay::stepBrushTool);
    harness.click (editor, editor.toScreen (0.9, 0.1));
    EXPECT_EQ (editor.getShape().segments.back().shape, (int) SegmentShape::holdStart);
    EXPECT_EQ (editor.getShape().points.front().t, 0.0);
    EXPECT_EQ (editor.getHistory().getUndoSteps().size(), 2u);
}

TEST_F (MsegTools, AltDragPaintsStepsAsOneUndoStep)
{
    load (R"({"points":[{"t":0,"l":0.5},{"t":1,"l":0.5}],"segments":[1]})");
    editor.convertToStepSequencer (4);
    // The conversion is an edit too. Clearing the history and the reports afterwards lets the
    // counts below stand for the painting alone.
    editor.clearHistory();
    reports.clear();

    // An alt press on the second step, then a drag up to level 0.8 there.
    const auto alt = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);
    // Four steps over 1 s make the second one run from 0.25 to 0.5. The press is at its middle and
    // the drag ends at its left edge, so no other step is crossed.
    const auto from = editor.toScreen (0.375, 0.5);
    harness.drag (editor, from, editor.toScreen (0.25, 0.8), 4, alt);

    const auto& points = editor.getShape().points;
    ASSERT_EQ (points.size(), 5u);
    // The point that starts a step holds its level. The tolerance allows for mouse positions in
    // whole pixels: one of about 294 is roughly 0.0034 of the level range.
    EXPECT_NEAR (points[1].l, 0.8, 0.005);
    EXPECT_EQ (editor.getShape().segments[1].shape, (int) SegmentShape::holdStart);
    EXPECT_EQ (points[2].l, 0.5);
    // The drag passes through several moves, yet they are gathered into one undo step and one
    // report.
    EXPECT_EQ (editor.getHistory().getUndoSteps().size(), 1u);
    EXPECT_EQ (reports.size(), 1);

    // Painting the first step keeps the loop closed.
    harness.drag (editor, editor.toScreen (0.125, 0.65), editor.toScreen (0.0, 0.2), 4, alt);
    EXPECT_NEAR (points.front().l, 0.2, 0.005);
    // The last point takes the level of the first exactly, although the drag never touched it;
    // otherwise the loop would jump where it wraps.
    EXPECT_EQ (points.back().l, points.front().l);
}

//==============================================================================
// A real menu, shown at a right click: these run alone, since a menu closes once
// another test's window takes the focus.
TEST_F (MsegTools, MsegMenuShownARightClickSelectsWhatItHitsAndOpensTheMenu)
{
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    // The mean of the two end points in pixels lies on the straight line of segment 2, clear of
    // both points.
    const auto middleOfSegment = (editor.toScreen (0.5, 0.5) + editor.toScreen (1.0, 0.0)) / 2.0f;
    // A selection to be replaced: without it the check for empty points below would hold even if
    // the click cleared nothing.
    editor.selectPoints (setOf ({ 1 }));
    ASSERT_TRUE (GuiHarness::takeFocus (editor)) << "the display gives this process no focus";
    // The menu opens at the press; the release is sent after the check, since a menu takes an input
    // elsewhere once it has been open a moment as a wish to close it.
    harness.mouseDown (editor, middleOfSegment, right);
    GuiHarness::pump (20);
    // The result is true only if a menu was open, so this line both proves that the menu came up
    // and closes it.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    harness.mouseUp (editor, middleOfSegment);
    EXPECT_TRUE (editor.getSelectedSegments().contains (2));
    EXPECT_TRUE (editor.getSelectedPoints().isEmpty());
    // A dismissed menu finishes closing through the message loop, which gets time for that before
    // the face changes.
    GuiHarness::pump (50);

    // The DAHDSR face has its menu too.
    editor.setMsegMode (false);
    harness.mouseDown (editor, { 400.0f, 150.0f }, right);
    GuiHarness::pump (20);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    harness.mouseUp (editor, { 400.0f, 150.0f });
}

TEST_F (MsegTools, MsegMenuShownInsertPointSplitsTheSegmentAtTheMouse)
{
    editor.setLoopMode (0);
    // Worked out before the new shape is loaded. Both shapes end at 1 s, so the position means the
    // same time afterwards.
    const auto target = editor.toScreen (0.75, 0.5);

    // The pointer is the display's: it goes back where it was, for the tests that run after this one.
    struct PointerRestorer
    {
        // The destructor also runs when a failed assertion leaves the test early, so the pointer
        // is put back on that path too.
        ~PointerRestorer() { juce::Desktop::setMousePosition (where); }
        juce::Point<int> where = juce::Desktop::getMousePosition();
    } restorer;
    juce::Desktop::setMousePosition (editor.localPointToGlobal (target).toInt());
    // The display may move the pointer with a delay. Waiting until the editor sees it at the
    // target keeps the insertion from using the old position.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return editor.getMouseXYRelative() == target.toInt(); },
                                        2000))
        << "the display moves no pointer";

    load (R"({"points":[{"t":0,"l":0},{"t":0.5,"l":1},{"t":1,"l":0}],"segments":[1,3]})");
    choose ({ "Insert Point" });
    const auto& shape = editor.getShape();
    ASSERT_EQ (shape.points.size(), 4u);
    // The pointer sits on whole pixels, so the time may be off by up to one pixel's worth of
    // seconds.
    EXPECT_NEAR (shape.points[2].t, 0.75, editor.view.secondsPerPixel);
    EXPECT_NEAR (shape.points[2].l, 0.5, 0.005);
    // Both halves of the split segment keep its code 3; the new point has index 2, between them.
    EXPECT_EQ (shape.segments[1].shape, 3);
    EXPECT_EQ (shape.segments[2].shape, 3);
    EXPECT_EQ (editor.getHistory().getUndoSteps().size(), 1u);
}
