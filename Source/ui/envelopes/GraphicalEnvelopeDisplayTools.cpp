// The envelope editor's tools: the selection tool and the two brushes of a
// looping shape, the snap grid, step painting, a point inserted where the
// menu was opened, and the right-click menu itself.
#include "ui/envelopes/GraphicalEnvelopeDisplay.h"

#include "ui/envelopes/MsegEditorMenu.h"
#include "ui/envelopes/MsegShapeEdits.h"

namespace OMBRIX::Envelopes
{
namespace
{
juce::MouseCursor::StandardCursorType cursorOf (int tool) noexcept
{
    switch (tool)
    {
        case GraphicalEnvelopeDisplay::shapeBrushTool: return juce::MouseCursor::CrosshairCursor;
        case GraphicalEnvelopeDisplay::stepBrushTool: return juce::MouseCursor::CopyingCursor;
        default: return juce::MouseCursor::NormalCursor;
    }
}
} // namespace

void GraphicalEnvelopeDisplay::setTool (int newTool)
{
    // Clamped before the comparison below, so an out-of-range request for the tool already in use
    // also counts as no change.
    newTool = juce::jlimit ((int) selectionTool, (int) stepBrushTool, newTool);

    if (newTool == tool)
        return;

    tool = newTool;
    setMouseCursor (cursorOf (tool));
    repaint();
}

void GraphicalEnvelopeDisplay::selectShapeBrush (int kind)
{
    // Stored before the tool switch: setTool returns early when the shape brush is already active,
    // and the new kind must still take effect.
    brushShape = juce::jlimit (0, kStepSequencerKind, kind);
    setTool (shapeBrushTool);
}

void GraphicalEnvelopeDisplay::setSnapBeats (float beats)
{
    // NaN would pass through jlimit, as its comparisons all fail, so a non-finite value becomes
    // one beat first. A finite 0.001 is raised to 0.015625.
    view.snapBeats = juce::jlimit (1.0f / 64.0f, 16.0f, std::isfinite (beats) ? beats : 1.0f);
}

void GraphicalEnvelopeDisplay::showContextMenu (bool onSegment)
{
    const auto mouse = juce::Desktop::getMousePosition();
    // The menu opens asynchronously, so this returns before a choice is made; the one-pixel target
    // places it at the pointer.
    buildMsegEditorMenu (*this, onSegment)
        .showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withTargetScreenArea ({ mouse.x, mouse.y, 1, 1 }));
}

void GraphicalEnvelopeDisplay::insertPointAtMouse()
{
    // Needs at least one span between points to split, and stops at the point limit.
    if (shape.points.size() < 2 || shape.points.size() >= kMaxMsegPoints)
        return;

    // Taken before the shape changes, since commitEdit is handed the earlier state.
    const auto before = toJson();
    const auto mouse = getMouseXYRelative().toFloat();
    const auto t = juce::jmax (0.0, screenXToTime (mouse.x));
    const auto level = screenYToLevel (mouse.y);

    size_t at = 0;

    // Stops at the first point later than t, so a new point lands after those at the same time and
    // the times stay in order.
    while (at < shape.points.size() && shape.points[at].t <= t)
        ++at;

    // The new point splits the segment it lands on into two of the same shape; past the last
    // point it repeats the last segment.
    const auto segmentCount = shape.segments.size();
    shape.points.insert (shape.points.begin() + (std::ptrdiff_t) at, { t, level, 0.0f });

    if (segmentCount > 0)
    {
        // With three points and segments A, B, at = 1 copies A and gives A, A, B; at = 3, past the
        // end, copies B and gives A, B, B.
        const auto copied = at == 0 ? 0 : juce::jmin (at - 1, segmentCount - 1);
        const auto segment = shape.segments[copied];
        shape.segments.insert (shape.segments.begin() + (std::ptrdiff_t) juce::jmin (at, segmentCount), segment);
    }

    // Keeps one segment fewer than points, even if the counts did not match before.
    shape.segments.resize (shape.points.size() - 1);
    // Indices selected before the insertion may now name other points.
    clearSelection();
    shapeLength = juce::jmax (shape.points.back().t, 0.01);
    commitEdit (before);
    resized();
}

void GraphicalEnvelopeDisplay::selectPair (int a, int b)
{
    // Each range is half-open and holds one index, so the order of a and b makes no difference.
    // insertShape receives only a kind; the pair reaches it through this selection, which replaces
    // the previous one.
    selectedPoints.clear();
    selectedSegments.clear();
    selectedPoints.addRange ({ a, a + 1 });
    selectedPoints.addRange ({ b, b + 1 });
}

void GraphicalEnvelopeDisplay::applyBrushBetween (int a, int b)
{
    if (! isValidPoint (a) || ! isValidPoint (b) || a == b)
        return;

    selectPair (a, b);
    insertShape (brushShape);
    repaint();
}

void GraphicalEnvelopeDisplay::applyStepBrushBetween (int a, int b)
{
    if (! isValidPoint (a) || ! isValidPoint (b) || a == b)
        return;

    selectPair (a, b);
    insertShape (kStepSequencerKind);
    repaint();
}

void GraphicalEnvelopeDisplay::paintStepLevel (const juce::MouseEvent& event)
{
    if (loopMode != 1 || ! shape.stepGridEnabled || shape.stepGridSteps <= 0 || shape.points.empty())
        return;

    const auto length = shape.points.back().t;
    const auto t = snapTime (juce::jlimit (0.0, length, screenXToTime (event.position.x)), event.mods.isCommandDown(), false);
    const auto level = screenYToLevel (event.position.y);

    for (size_t i = 0; i < shape.points.size(); ++i)
    {
        auto& point = shape.points[i];

        // Only an existing point within 0.002 of the snapped time is painted; no point is added.
        if (std::abs (point.t - t) > 0.002)
            continue;

        // A drag that stays near the level already set ends here, without the resized call.
        if (std::abs (point.l - level) <= 0.005)
            return;

        point.l = level;
        point.c = 0.0f;

        // Segment i starts at point i, so the last point has none.
        if (i < shape.segments.size())
            shape.segments[i] = { (int) SegmentShape::holdStart, 0.0f };

        // The loop stays closed.
        if (i == 0)
        {
            shape.points.back().l = level;
            shape.points.back().c = 0.0f;
        }

        resized();
        return;
    }
}
} // namespace OMBRIX::Envelopes
