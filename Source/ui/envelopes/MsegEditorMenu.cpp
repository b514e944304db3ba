/*
 * Assembles the menu from tables of texts and values and from single actions, both of which end up
 * as items holding a small callback. Ticks and enabled states are worked out while the menu is
 * built; the actions run later and look up the editor again at that point. buildMsegEditorMenu
 * lays out the whole and hands the part for points and empty space to addShapeEdits, which in turn
 * adds the tools.
 */
#include "ui/envelopes/MsegEditorMenu.h"

#include "ui/envelopes/GraphicalEnvelopeDisplay.h"
#include "ui/envelopes/MsegShapeEdits.h"

#include <algorithm>
#include <array>

namespace OMBRIX::Envelopes
{
namespace
{
using EditorPointer = juce::Component::SafePointer<GraphicalEnvelopeDisplay>;

/** One entry of an item list: a text and its value; an empty text is a separator. */
struct Choice
{
    // Points at a string literal, so the tables can be constexpr and nothing has to be freed.
    const char* text;
    float value;
};

constexpr Choice separator { "", 0.0f };

// The values are the shape codes given to setSelectedSegmentsShape. They differ from the kinds
// below (Sine is 2 here and 0 there), so entries cannot be copied between the tables. The closing
// separator sets off the Custom Curve item, which is added after the table.
constexpr std::array<Choice, 20> segmentShapes { {
    { "Linear", 1 },
    { "Sine", 2 },
    { "Triangle", 3 },
    { "Square", 4 },
    separator,
    { "Ramp Up", 5 },
    { "Ramp Down", 6 },
    separator,
    { "Exp Up", 7 },
    { "Exp Down", 8 },
    { "Log Up", 9 },
    { "Log Down", 10 },
    separator,
    { "Bounce", 11 },
    { "Stair", 12 },
    separator,
    { "Sample & Hold", 13 },
    { "Sample & Glide", 14 },
    { "Chaos", 15 },
    separator,
} };

// The values are the kinds insertShape takes. They are passed on as numbers, so the order of the
// entries can change freely but the values cannot.
constexpr std::array<Choice, 19> insertShapes { {
    { "Sine", 0 },
    { "Triangle", 1 },
    { "Square", 2 },
    separator,
    { "Ramp Up", 3 },
    { "Ramp Down", 4 },
    separator,
    { "Exp Up", 5 },
    { "Exp Down", 6 },
    { "Log Up", 7 },
    { "Log Down", 8 },
    separator,
    { "Bounce", 9 },
    { "Stair", 10 },
    separator,
    { "Step Sequencer", (float) kStepSequencerKind },
    { "Sample & Hold", 11 },
    { "Sample & Glide", 12 },
    { "Chaos", 13 },
} };

// The same kind numbers as in insertShapes, for the shapes that both tables offer.
constexpr std::array<Choice, 8> brushes { {
    { "Sine Brush", 0 },
    { "Triangle Brush", 1 },
    { "Square Brush", 2 },
    separator,
    { "Ramp Up Brush", 3 },
    { "Ramp Down Brush", 4 },
    separator,
    { "Step Sequencer Brush", (float) kStepSequencerKind },
} };

// "4 Bars" and "2 Bars" are real grids: the engine's tempo sync reaches 16 beats.
constexpr std::array<Choice, 9> snapGrids { {
    { "4 Bars", 16.0f },
    { "2 Bars", 8.0f },
    { "1 Bar", 4.0f },
    separator,
    { "1/2", 2.0f },
    { "1/4", 1.0f },
    { "1/8", 0.5f },
    { "1/16", 0.25f },
    { "1/32", 0.125f },
} };

/** Adds the choices; each runs act (editor, value) while the editor exists. */
template <size_t size, typename Act, typename Ticked>
void addChoices (juce::PopupMenu& menu, const std::array<Choice, size>& choices, EditorPointer editor, bool enabled, Ticked&& ticked, Act act)
{
    for (const auto& choice : choices)
    {
        // Comes before any use of the value, so ticked is not asked about a separator's 0, which
        // would otherwise match the kind of Sine.
        if (*choice.text == '\0')
        {
            menu.addSeparator();
            continue;
        }

        // The callback keeps copies of the value, the pointer and act, since it runs after this
        // loop and its caller have returned.
        const auto value = choice.value;
        menu.addItem (choice.text, enabled, ticked (value), [editor, value, act]
                      {
                          // Looked up when the item is chosen, because the editor may be deleted
                          // while the menu is open.
                          if (auto* e = editor.getComponent())
                              act (*e, value); });
    }
}

/** Adds an item that runs act on the editor while it exists. */
template <typename Act>
void addAction (juce::PopupMenu& menu, const juce::String& text, EditorPointer editor, bool enabled, bool ticked, Act act)
{
    menu.addItem (text, enabled, ticked, [editor, act]
                  {
                      if (auto* e = editor.getComponent())
                          act (*e); });
}

// For choices that are commands and have no current state to tick.
constexpr auto never = [] (float)
{ return false; };

juce::PopupMenu toolsMenu (GraphicalEnvelopeDisplay& editor, EditorPointer pointer)
{
    juce::PopupMenu tools, brushMenu;
    // Read once, so the ticks in this menu and its brush submenu agree with each other.
    const auto tool = editor.getTool();
    addAction (tools, "Selection Tool", pointer, true, tool == GraphicalEnvelopeDisplay::selectionTool, [] (auto& e)
               { e.setTool (GraphicalEnvelopeDisplay::selectionTool); });

    // Capturing by reference is fine for the tick test, which is called before addChoices returns.
    // The action must not do so, as it runs later.
    addChoices (
        brushMenu, brushes, pointer, true, [&] (float kind)
        { return tool == GraphicalEnvelopeDisplay::shapeBrushTool && editor.getBrushShape() == (int) kind; },
        [] (auto& e, float kind)
        { e.selectShapeBrush ((int) kind); });

    tools.addSubMenu ("Shape Brush", brushMenu);
    addAction (tools, "Step Brush", pointer, true, tool == GraphicalEnvelopeDisplay::stepBrushTool, [] (auto& e)
               { e.setTool (GraphicalEnvelopeDisplay::stepBrushTool); });
    return tools;
}

// A single step segment is enough here; the intervals need not be even, unlike in isEvenStepShape.
bool hasStepSegment (const MsegEditorShape& shape) noexcept
{
    return std::any_of (shape.segments.begin(), shape.segments.end(), [] (const MsegSegment& segment)
                        { return segment.shape == (int) SegmentShape::holdStart; });
}

void addShapeEdits (juce::PopupMenu& menu, GraphicalEnvelopeDisplay& editor, EditorPointer pointer)
{
    // This reference serves only the building of the menu. The actions receive the editor afresh
    // and do not hold on to the shape.
    const auto& shape = editor.getShape();
    const auto points = (int) shape.points.size();
    const auto selectedPoints = editor.getSelectedPoints().size();
    // Either kind of selection enables the edits below; deleting and distributing ask for selected
    // points in particular.
    const auto anySelected = selectedPoints > 0 || editor.getSelectedSegments().size() > 0;
    const auto looping = editor.getLoopMode() == 1;

    if (looping)
    {
        menu.addSubMenu ("Tools", toolsMenu (editor, pointer));
        menu.addSeparator();
    }

    addAction (menu, "Insert Point", pointer, true, false, [] (auto& e)
               { e.insertPointAtMouse(); });
    // Greyed out at two points, the fewest that still have a segment between them.
    addAction (menu, "Delete Selected Points", pointer, points > 2 && selectedPoints > 0, false, [] (auto& e)
               { e.deleteSelectedPoints(); });
    menu.addSeparator();

    juce::PopupMenu insertMenu;
    addChoices (insertMenu, insertShapes, pointer, true, never, [] (auto& e, float kind)
                { e.insertShape ((int) kind); });
    // Without a selection the submenu itself is disabled, so its items can all be added as
    // enabled.
    menu.addSubMenu ("Insert Shape", insertMenu, anySelected);
    menu.addSeparator();

    if (points >= 2)
    {
        juce::PopupMenu stepsMenu;

        // A tick needs the grid to be on and its count to match: a grid of 12 steps ticks nothing,
        // and neither does a stored 16 with the grid off. The count is captured by value for the
        // later call.
        for (const auto steps : { 8, 16, 32 })
            addAction (stepsMenu, juce::String (steps) + " Steps", pointer, true, shape.stepGridEnabled && shape.stepGridSteps == steps,
                       [steps] (auto& e)
                       { e.convertToStepSequencer (steps); });

        menu.addSubMenu ("Convert to Step Sequencer", stepsMenu);
        menu.addSeparator();
    }

    // The edits from here on are offered only for shapes that do not loop.
    if (looping)
        return;

    addAction (menu, "Mirror Vertically", pointer, anySelected, false, [] (auto& e)
               { e.mirrorSelectedLevels(); });
    addAction (menu, "Reverse Horizontally", pointer, anySelected, false, [] (auto& e)
               { e.reverseSelectedTimes(); });
    addAction (menu, "Flatten Levels", pointer, anySelected, false, [] (auto& e)
               { e.flattenSelectedLevels(); });
    addAction (menu, "Flatten Tension (Linear)", pointer, anySelected, false, [] (auto& e)
               { e.flattenSelectedCurves(); });
    menu.addSeparator();
    // Needs three selected points, since two have none between them to spread out.
    addAction (menu, "Distribute Times Horizontally", pointer, selectedPoints > 2, false, [] (auto& e)
               { e.distributeSelectedTimes(); });
}
} // namespace

juce::PopupMenu buildMsegEditorMenu (GraphicalEnvelopeDisplay& editor, bool onSegment)
{
    juce::PopupMenu menu;
    const EditorPointer pointer (&editor);
    const auto& history = editor.getHistory();

    // Offered only by a compact editor that has a handler for it.
    if (editor.compact && editor.onOpenFullScreenEditor)
    {
        addAction (menu, "Full Screen Editor", pointer, true, false, [] (auto& e)
                   {
                       // Tested again because the handler may have been cleared since the menu was
                       // built.
                       if (e.onOpenFullScreenEditor)
                           e.onOpenFullScreenEditor(); });
        menu.addSeparator();
    }

    // Undo and Redo are enabled by the history as it stands now, and each is greyed out while its
    // list is empty.
    addAction (menu, "Undo", pointer, ! history.getUndoSteps().empty(), false, [] (auto& e)
               { e.undo(); });
    addAction (menu, "Redo", pointer, ! history.getRedoSteps().empty(), false, [] (auto& e)
               { e.redo(); });
    menu.addSeparator();
    addAction (menu, "Copy Shape", pointer, true, false, [] (auto& e)
               { e.copyShapeToClipboard(); });
    addAction (menu, "Paste Shape", pointer, true, false, [] (auto& e)
               { e.pasteShapeFromClipboard(); });
    menu.addSeparator();
    addAction (menu, "Reset Envelope", pointer, true, false, [] (auto& e)
               { e.resetShape(); });
    menu.addSeparator();

    if (onSegment)
    {
        juce::PopupMenu shapes;
        // The shapes apply to the selected segments, not to the one clicked, so a click on a
        // segment with nothing selected shows the submenu disabled.
        const auto anySegment = editor.getSelectedSegments().size() > 0;
        addChoices (shapes, segmentShapes, pointer, anySegment, never, [] (auto& e, float code)
                    { e.setSelectedSegmentsShape ((int) code); });
        addAction (shapes, "Custom Curve", pointer, anySegment, false, [] (auto& e)
                   { e.setSelectedSegmentsShape ((int) SegmentShape::customCurve); });
        menu.addSubMenu ("Segment Shape", shapes, anySegment);
    }
    else
    {
        addShapeEdits (menu, editor, pointer);
    }

    menu.addSeparator();
    addAction (menu, "Show Status Badge", pointer, true, editor.showStatusBadge, [] (auto& e)
               {
                   // Flips the flag as it is when the item is chosen, not as it was ticked. The
                   // flag is a plain field, so the repaint has to be asked for here.
                   e.showStatusBadge = ! e.showStatusBadge;
                   e.repaint(); });

    const auto& shape = editor.getShape();

    // The choice of style appears for a looping shape with a grid, or with at least one step
    // segment even when the grid is off.
    if (editor.getLoopMode() == 1 && (shape.stepGridEnabled || hasStepSegment (shape)))
    {
        juce::PopupMenu visuals;
        addAction (visuals, "Classic", pointer, true, shape.stepVisualStyle == 0, [] (auto& e)
                   { e.setStepVisualStyle (0); });
        addAction (visuals, "Sequencer", pointer, true, shape.stepVisualStyle == 1, [] (auto& e)
                   { e.setStepVisualStyle (1); });
        menu.addSeparator();
        menu.addSubMenu ("Step Visuals", visuals);
    }

    juce::PopupMenu grid;
    const auto snapBeats = editor.view.snapBeats;
    // Comparing floats with == works because the divisions in the table are exact in binary. A
    // snap value that is not in the table leaves every entry without a tick.
    addChoices (
        grid, snapGrids, pointer, true, [snapBeats] (float beats)
        { return snapBeats == beats; },
        [] (auto& e, float beats)
        { e.setSnapBeats (beats); });
    menu.addSubMenu ("Set Snap Grid", grid);
    return menu;
}
} // namespace OMBRIX::Envelopes
