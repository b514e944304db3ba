// Mouse editing of the envelope editor's MSEG faces: selecting, moving and
// bending points and segments, rubber-band selection, inserting and deleting
// by double-click, zooming and scrolling, brush strokes and step painting of
// a looping shape, and the right-click menu. A gesture records one undo step,
// and only when it changed the shape.
#include "ui/envelopes/GraphicalEnvelopeDisplay.h"

#include <cmath>

namespace OMBRIX::Envelopes
{
namespace
{
// A drag of 100 px changes a curve value by 1.0, so the whole range from -1 to 1 takes 200 px.
// From a start of 0.2, 50 px up gives 0.7 and 100 px up is held at 1.
constexpr float tensionPerPixel = 0.01f;
constexpr int axisLockDistance = 6;
constexpr double minimumPointGap = 0.0001;

// Projects p onto the chord and holds the foot between the two ends, so a position beyond an end
// is measured to that end: for a chord from (0, 0) to (100, 0), p at (120, 0) is 20 away. Requires
// a and b to differ, since the squared length is the divisor.
float distanceToChord (juce::Point<float> p, juce::Point<float> a, juce::Point<float> b) noexcept
{
    const auto chord = b - a;
    const auto lengthSquared = chord.x * chord.x + chord.y * chord.y;
    const auto along = juce::jlimit (0.0f, 1.0f, ((p - a).x * chord.x + (p - a).y * chord.y) / lengthSquared);
    return p.getDistanceFrom (a + chord * along);
}
} // namespace

// Where points overlap on the screen the lowest index wins. Callers ask for a point before they
// ask for a segment, so a point takes precedence over the lines that meet in it.
int GraphicalEnvelopeDisplay::findPointAt (juce::Point<float> position) const noexcept
{
    for (size_t i = 0; i < shape.points.size(); ++i)
        if (toScreen (shape.points[i].t, shape.points[i].l).getDistanceFrom (position) < 9.0f)
            return (int) i;

    return -1;
}

// The test uses the straight chord, not the drawn curve, so a strongly bent segment is grabbed
// along the line between its points. The two distances together mean that a segment whose chord is
// 12 px or shorter cannot be hit.
int GraphicalEnvelopeDisplay::findSegmentAt (juce::Point<float> position) const noexcept
{
    for (size_t i = 0; i < shape.segments.size() && i + 1 < shape.points.size(); ++i)
    {
        const auto a = toScreen (shape.points[i].t, shape.points[i].l);
        const auto b = toScreen (shape.points[i + 1].t, shape.points[i + 1].l);

        if (a == b)
            continue;

        if (distanceToChord (position, a, b) < 8.0f && position.getDistanceFrom (a) > 10.0f && position.getDistanceFrom (b) > 10.0f)
            return (int) i;
    }

    return -1;
}

bool GraphicalEnvelopeDisplay::isStepSegment (int index) const noexcept
{
    // The index check comes first, so the -1 of a failed segment search is simply not a step.
    return isValidSegment (index) && shape.segments[(size_t) index].shape == (int) SegmentShape::holdStart;
}

// Returns true when the press was used for marking, and mouseDown then stops. On false the same
// press goes on to the menu, the brushes or ordinary editing, so nothing may be changed before the
// last check has passed.
bool GraphicalEnvelopeDisplay::toggleMarkedStep (const juce::MouseEvent& event)
{
    if (loopMode != 1 || ! shape.stepGridEnabled || shape.segments.size() + 1 != shape.points.size()
        || ! event.mods.isLeftButtonDown() || ! event.mods.isCommandDown())
        return false;

    const auto step = findSegmentAt (event.position);
    if (! isStepSegment (step))
        return false;

    if (markedSteps.contains (step))
        markedSteps.removeFirstMatchingValue (step);
    else
        markedSteps.add (step);
    repaint();
    return true;
}

void GraphicalEnvelopeDisplay::mouseMove (const juce::MouseEvent& event)
{
    if (! editable)
        return;

    const auto point = findPointAt (event.position);
    // The segment is searched only when no point was hit, so at most one of the two hover indices
    // is set.
    const auto segment = point < 0 ? findSegmentAt (event.position) : -1;

    const auto wasPreviewing = altStepHover;
    altStepHover = loopMode == 1 && stepsShown() && event.mods.isAltDown() && isStepSegment (segment);
    altStepIndex = altStepHover ? segment : -1;
    if (altStepHover)
        altStepLevel = screenYToLevel (event.position.y);

    if (point != hoverPoint || segment != hoverSegment)
    {
        hoverPoint = point;
        hoverSegment = segment;
        repaint();
    }
    else if (altStepHover || wasPreviewing)
    {
        // The preview follows the mouse's level within one step, so it needs a repaint even when
        // the hover target is unchanged. The earlier state is included so that the preview is also
        // erased once when alt is released.
        repaint();
    }
}

void GraphicalEnvelopeDisplay::mouseExit (const juce::MouseEvent&)
{
    hoverPoint = -1;
    hoverSegment = -1;
    altStepHover = false;
    altStepIndex = -1;
    repaint();
}

void GraphicalEnvelopeDisplay::mouseDown (const juce::MouseEvent& event)
{
    // Marking works whether or not the shape may be edited: it changes only what is shown.
    if (toggleMarkedStep (event))
        return;

    // The menu works in every face, the DAHDSR one included.
    if (event.mods.isPopupMenu())
    {
        showContextMenuForClick (event);
        return;
    }

    if (! editable)
        return;

    // The middle button counts as a modifier here: pressed alone, it bends a curve just as alt or
    // shift does with the left button.
    const auto modified = event.mods.isAltDown() || event.mods.isShiftDown() || event.mods.isMiddleButtonDown();

    // A held modifier bypasses the brush, so curves can still be bent while a brush is chosen. The
    // brush acts on the press and leaves dragMode alone, so moving on with the button held paints
    // nothing further.
    if (loopMode == 1 && tool != selectionTool && event.mods.isLeftButtonDown() && ! modified)
    {
        brushStroke (event);
        return;
    }

    const auto point = findPointAt (event.position);
    additiveSelection = event.mods.isCommandDown();
    // Must be taken before the branches below touch the shape: mouseUp compares against this text
    // to decide whether there is an undo step, and the tension branch already edits the segment on
    // the press.
    textBeforeGesture = toJson();
    mouseDownPos = event.getMouseDownPosition();

    // A modified press that hits neither a point nor a segment falls through and starts a rubber
    // band like a plain one.
    if (modified)
    {
        if (isValidPoint (point))
        {
            dragMode = DragMode::pointCurve;
            dragPoint = point;
            dragStartPoint = shape.points[(size_t) point];
            return;
        }

        if (const auto segment = findSegmentAt (event.position); isValidSegment (segment))
        {
            dragMode = DragMode::segmentTension;
            dragSegment = segment;
            dragStartTension = shape.segments[(size_t) segment].tension;
            shape.segments[(size_t) segment].shape = (int) SegmentShape::customCurve;
            resized();
            return;
        }
    }

    if (isValidPoint (point))
    {
        dragMode = DragMode::movePoints;
        dragPoint = point;
        dragStartPoint = shape.points[(size_t) point];
        lengthAtDragStart = shapeLength;

        // Pressing a point that is already selected keeps the selection, so the whole group can be
        // dragged by any of its points. Pressing an unselected one replaces the selection unless
        // command is held.
        if (! additiveSelection && ! selectedPoints.contains (point))
        {
            selectedPoints.clear();
            selectedSegments.clear();
        }

        selectedPoints.addRange ({ point, point + 1 });
        draggedIndices.clear();
        dragStartCopies.clear();

        // The two lists run in parallel: entry k of the copies is the start state of entry k of
        // the indices. movePoints works from these copies on each event, so snapping and limiting
        // do not build up over a drag.
        for (int i = 0; i < selectedPoints.size(); ++i)
            if (const auto index = selectedPoints[i]; isValidPoint (index))
            {
                draggedIndices.push_back (index);
                dragStartCopies.push_back (shape.points[(size_t) index]);
            }

        axisLock = AxisLock::free;
        repaint();
        return;
    }

    if (const auto segment = findSegmentAt (event.position); isValidSegment (segment))
    {
        const auto wasSelected = selectedSegments.contains (segment);

        if (! additiveSelection)
        {
            selectedPoints.clear();
            selectedSegments.clear();
        }

        // With command held a click toggles the segment; without it the clicked segment becomes
        // the whole selection. dragMode is not set, so dragging on from here moves nothing.
        if (additiveSelection && wasSelected)
            selectedSegments.removeRange ({ segment, segment + 1 });
        else
            selectedSegments.addRange ({ segment, segment + 1 });

        repaint();
        return;
    }

    rubberBand = true;
    dragMode = DragMode::none;
    rubberBandRect = { mouseDownPos.x, mouseDownPos.y, 0, 0 };

    if (! additiveSelection)
    {
        selectedPoints.clear();
        selectedSegments.clear();
    }

    repaint();
}

// Runs again on each drag event with the current rectangle. Without command, points the rectangle
// no longer covers are dropped again; with it nothing is removed, so the earlier selection
// survives. Segments are not picked up by the band.
void GraphicalEnvelopeDisplay::selectInRubberBand()
{
    for (size_t i = 0; i < shape.points.size(); ++i)
    {
        const auto onScreen = toScreen (shape.points[i].t, shape.points[i].l);
        const auto inside = rubberBandRect.contains ((int) onScreen.x, (int) onScreen.y);
        const juce::Range<int> index ((int) i, (int) i + 1);

        if (inside)
            selectedPoints.addRange (index);
        else if (! additiveSelection)
            selectedPoints.removeRange (index);
    }
}

void GraphicalEnvelopeDisplay::showContextMenuForClick (const juce::MouseEvent& event)
{
    additiveSelection = event.mods.isCommandDown();

    if (const auto point = findPointAt (event.position); isValidPoint (point))
    {
        // A right-click on a selected point keeps the other selected points, so the menu's
        // commands apply to the group. Selected segments are dropped unless command is held.
        if (! selectedPoints.contains (point))
        {
            if (! additiveSelection)
            {
                selectedPoints.clear();
                selectedSegments.clear();
            }

            selectedPoints.addRange ({ point, point + 1 });
        }
        else if (! additiveSelection)
        {
            selectedSegments.clear();
        }

        repaint();
        showContextMenu (false);
        return;
    }

    if (const auto segment = findSegmentAt (event.position); isValidSegment (segment))
    {
        if (! additiveSelection)
        {
            selectedPoints.clear();
            selectedSegments.clear();
            selectedSegments.addRange ({ segment, segment + 1 });
        }
        else if (selectedSegments.contains (segment))
        {
            selectedSegments.removeRange ({ segment, segment + 1 });
        }
        else
        {
            selectedSegments.addRange ({ segment, segment + 1 });
        }

        repaint();
        showContextMenu (true);
        return;
    }

    // A click on empty space leaves the selection as it is, so the menu can still act on it.
    showContextMenu (false);
}

void GraphicalEnvelopeDisplay::brushStroke (const juce::MouseEvent& event)
{
    const auto count = (int) shape.points.size();

    if (count < 2)
        return;

    // The stroke covers the span under the mouse, or the whole shape outside it.
    const auto t = screenXToTime (event.position.x);
    auto a = 0, b = count - 1;

    // With points at 0, 0.25, 0.5 and 1, a press at 0.3 moves b past 0.25 to index 2 and gives the
    // span 1 to 2. A press exactly on an inner point's time takes the span to its right; one at or
    // beyond either end takes the whole shape.
    if (t > shape.points.front().t && t < shape.points.back().t)
    {
        b = 1;

        while (b < count - 1 && shape.points[(size_t) b].t <= t)
            ++b;

        a = b - 1;
    }

    if (tool == shapeBrushTool)
        applyBrushBetween (a, b);
    else
        applyStepBrushBetween (a, b);
}

void GraphicalEnvelopeDisplay::mouseDrag (const juce::MouseEvent& event)
{
    if (rubberBand)
    {
        const auto at = event.getPosition();
        rubberBandRect = juce::Rectangle<int> (mouseDownPos, at);
        selectInRubberBand();
        repaint();
        return;
    }

    if (! editable || dragMode == DragMode::none)
    {
        // With nothing grabbed, a drag is treated as plain movement, which keeps the hover
        // highlight and the step preview current while a button is down.
        mouseMove (event);
        return;
    }

    if (loopMode == 1 && shape.stepGridEnabled && shape.stepGridSteps > 0 && event.mods.isAltDown() && shape.points.size() >= 2)
    {
        paintStepLevel (event);
        return;
    }

    const auto rise = (float) (mouseDownPos.y - event.getPosition().y) * tensionPerPixel;

    if (dragMode == DragMode::segmentTension)
    {
        if (isValidSegment (dragSegment))
            shape.segments[(size_t) dragSegment].tension = juce::jlimit (-1.0f, 1.0f, dragStartTension + rise);
    }
    else if (dragMode == DragMode::pointCurve)
    {
        if (isValidPoint (dragPoint))
        {
            shape.points[(size_t) dragPoint].c = juce::jlimit (-1.0f, 1.0f, dragStartPoint.c + rise);

            // Point i owns the segment that starts at it. A linear one becomes a custom curve,
            // other shapes keep their kind, and the last point has no such segment, which the
            // index check catches.
            if (isValidSegment (dragPoint) && shape.segments[(size_t) dragPoint].shape == (int) SegmentShape::linear)
                shape.segments[(size_t) dragPoint].shape = (int) SegmentShape::customCurve;
        }
    }
    else
    {
        movePoints (event);
        return;
    }

    resized();
}

void GraphicalEnvelopeDisplay::movePoints (const juce::MouseEvent& event)
{
    auto offset = event.getPosition() - mouseDownPos;

    // The axis is chosen once and kept until the next press. An offset of (5, 3) is 5.83 px long,
    // rounds to 6 and locks horizontally; equal offsets lock vertically. Shift held at the press
    // itself starts a curve drag instead, so the lock comes from pressing shift during the move.
    if (axisLock == AxisLock::free && event.mods.isShiftDown() && juce::roundToInt (offset.toFloat().getDistanceFromOrigin()) >= axisLockDistance)
        axisLock = std::abs (offset.y) < std::abs (offset.x) ? AxisLock::horizontal : AxisLock::vertical;

    if (axisLock == AxisLock::horizontal)
        offset.y = 0;
    else if (axisLock == AxisLock::vertical)
        offset.x = 0;

    // Both differences are measured from the grabbed point's start, not from the press, so that
    // point goes to the mouse and the other dragged points shift by the same amounts.
    const auto dt = screenXToTime ((float) (mouseDownPos.x + offset.x)) - dragStartPoint.t;
    const auto dl = screenYToLevel ((float) (mouseDownPos.y + offset.y)) - dragStartPoint.l;
    const auto looping = loopMode == 1;
    const auto last = shape.points.size() - 1;
    // With automatic fit a point cannot go past the length the shape had at the press. Otherwise
    // it may go up to 4 s beyond, but not past 30 s: a 2 s shape allows 6 s, a 28 s one 30 s.
    const auto latest = view.autoFit ? lengthAtDragStart : juce::jmin (lengthAtDragStart + 4.0, 30.0);
    draggingPoints = true;
    dragReadoutTime = -1.0;

    for (size_t k = 0; k < draggedIndices.size(); ++k)
    {
        const auto index = (size_t) draggedIndices[k];

        if (index > last)
            continue;

        const auto& copy = dragStartCopies[k];
        auto& point = shape.points[index];
        point.l = juce::jlimit (0.0, 1.0, copy.l + dl);

        // The two ends of a loop are the same moment, so they share one level, whichever of them
        // is dragged. The curve value is copied from the first point to the last, not back.
        if (looping && (index == 0 || index == last))
        {
            auto& partner = shape.points[index == 0 ? last : 0];
            partner.l = point.l;

            if (index == 0)
                partner.c = point.c;
        }

        // Steps move only in level, a loop keeps its length, and every shape starts at 0.
        if (shape.stepGridEnabled)
            point.t = copy.t;
        else if (looping && index == last)
            continue;
        else if (index == 0)
            point.t = 0.0;
        else
        {
            point.t = snapTime (juce::jlimit (0.0, latest, copy.t + dt), event.mods.isCommandDown(), false);

            if ((int) index == dragPoint)
                dragReadoutTime = point.t;
        }
    }

    // Re-sort, then follow every dragged point (and the selection) to its new place.
    const auto order = sortPointsWithSegments (shape.points, shape.segments);
    // The order lists the old index at each new place, and this inverts it. If point 1 of five
    // passes points 2 and 3, the order is 0, 2, 3, 1, 4 and the inverse 0, 3, 1, 2, 4, so the
    // dragged index 1 becomes 3.
    std::vector<int> newIndexOf (order.size());

    for (size_t i = 0; i < order.size(); ++i)
        newIndexOf[order[i]] = (int) i;

    const auto remap = [&newIndexOf] (int index)
    { return index >= 0 && index < (int) newIndexOf.size() ? newIndexOf[(size_t) index] : index; };

    for (auto& index : draggedIndices)
        index = remap (index);

    dragPoint = remap (dragPoint);
    // Built as a separate set, because changing the selection while reading it would mix old and
    // new indices.
    juce::SparseSet<int> remapped;

    for (int i = 0; i < selectedPoints.size(); ++i)
        remapped.addRange ({ remap (selectedPoints[i]), remap (selectedPoints[i]) + 1 });

    selectedPoints = remapped;

    // Keeps times strictly rising after the sort, working left to right so that one push carries
    // on to the next: three points at 0.5 become 0.5, 0.5001 and 0.5002.
    for (size_t i = 1; i < shape.points.size(); ++i)
        shape.points[i].t = juce::jmax (shape.points[i].t, shape.points[i - 1].t + minimumPointGap);

    if (view.autoFit)
    {
        resized();
        return;
    }

    shapeLength = shape.points.back().t;
    // setViewLength takes a multiple of the shape length. Dividing by the new length asks for the
    // same visible span while the last point moves; a length of 0 cannot be divided by and passes
    // the value through.
    setViewLength (shapeLength > 0.0 ? view.viewLength / (float) shapeLength : view.viewLength);
}

void GraphicalEnvelopeDisplay::mouseUp (const juce::MouseEvent&)
{
    // A rubber band changes the selection and not the shape, so it ends without a commit.
    if (rubberBand)
    {
        rubberBand = false;
        rubberBandRect = {};
        repaint();
        return;
    }

    if (! editable)
        return;

    if (dragMode != DragMode::none)
    {
        // The length is taken from the last point and held at 0.01 or more, so it cannot become
        // zero. It must be set before the commit and the new layout.
        shapeLength = juce::jmax (shape.points.back().t, 0.01);
        commitEdit (textBeforeGesture);
        resized();
    }

    dragMode = DragMode::none;
    dragPoint = dragSegment = -1;
    draggingPoints = false;
    dragReadoutTime = -1.0;
    repaint();
}

void GraphicalEnvelopeDisplay::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (! editable)
        return;

    const auto before = toJson();
    const auto point = findPointAt (event.position);

    if (point > 0 && point < (int) shape.points.size() - 1)
    {
        // Removes the segment that started at the point, so the one before it now spans the joined
        // gap. With four points, deleting point 1 leaves segments 0 and 2, and segment 0 runs to
        // the former point 2.
        if (isValidSegment (point))
            shape.segments.erase (shape.segments.begin() + point);

        shape.points.erase (shape.points.begin() + point);
        shape.segments.resize (shape.points.size() - 1);
    }
    else
    {
        // Command forces the snap and shift bypasses it. In a drag shift chooses the axis lock
        // instead, so movePoints passes no bypass.
        const auto t = snapTime (screenXToTime (event.position.x), event.mods.isCommandDown(), event.mods.isShiftDown());
        const auto l = screenYToLevel (event.position.y);
        auto split = -1;

        for (size_t i = 0; i + 1 < shape.points.size() && i < shape.segments.size(); ++i)
            if (shape.points[i].t <= t && t <= shape.points[i + 1].t)
            {
                split = (int) i;
                break;
            }

        if (split >= 0)
        {
            shape.points.insert (shape.points.begin() + split + 1, { t, l, 0.0f });
            // Both halves take the shape and tension of the segment that was split, which keeps
            // one segment fewer than points.
            shape.segments.insert (shape.segments.begin() + split + 1, shape.segments[(size_t) split]);
        }
        else
        {
            // Reached when no segment spans the time, as for a click past the last point. The sort
            // puts the point in its place and the resize restores the segment count.
            shape.points.push_back ({ t, l, 0.0f });
            sortPointsWithSegments (shape.points, shape.segments);
            shape.segments.resize (shape.points.size() - 1);
        }
    }

    // The stored indices no longer match once a point was inserted or removed.
    clearSelection();
    shapeLength = juce::jmax (shape.points.back().t, 0.01);
    commitEdit (before);
    resized();
}

void GraphicalEnvelopeDisplay::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (! msegMode || view.autoFit || (std::abs (wheel.deltaX) < 0.00001f && std::abs (wheel.deltaY) < 0.00001f))
        return;

    view.userZoomed = true;
    const auto width = (double) juce::jmax (getWidth(), 1);

    if (event.mods.isCommandDown())
    {
        const auto factor = 1.0 - 0.2 * (double) wheel.deltaY;

        // A positive vertical delta gives a factor below 1 and shows more time: 0.5 gives 0.9, and
        // 0.009 s per pixel becomes 0.01. A delta of 5 or more would make the divisor zero or
        // negative and is ignored.
        if (factor <= 0.0)
            return;

        const auto x = juce::jlimit (0.0, (double) getWidth(), (double) event.position.x);
        // The time under the mouse has to be read before the scale changes. The centre is then
        // solved so that this time stays at x: with a width of 400, x at 100, an anchor of 1 s and
        // 0.01 s per pixel, the centre is 1 - 1 + 2 = 2 s.
        const auto anchor = screenXToTime ((float) x);
        view.secondsPerPixel = juce::jlimit (0.00001, 0.1, view.secondsPerPixel / factor);
        view.viewCentre = anchor - x * view.secondsPerPixel + width * view.secondsPerPixel / 2.0;
    }
    else
    {
        // A delta of 1 moves the view a quarter of its width horizontally or a tenth vertically,
        // towards earlier times when positive.
        view.viewCentre += (-(double) wheel.deltaX * width * 0.25 - (double) wheel.deltaY * width * 0.1) * view.secondsPerPixel;
    }

    // The left edge may not lie before time 0. Close to the start this outweighs the zoom's
    // anchor, so the time under the mouse can shift there.
    view.viewCentre = juce::jmax (view.viewCentre, width * view.secondsPerPixel / 2.0);
    rebuildPath();
    repaint();
}
} // namespace OMBRIX::Envelopes
