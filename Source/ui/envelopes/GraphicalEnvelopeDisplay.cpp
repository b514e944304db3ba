/*
 * Holds an envelope shape with its selection, undo history and view, and rebuilds the drawn path
 * when they change. The selection commands go through applyEdit, which takes the JSON from before
 * the edit, runs it and lets commitEdit record the pair and call onChange. Loading goes through
 * takeShape instead, which clears the selection and records nothing. Both end in resized, which
 * builds the MSEG or the DAHDSR path by the current mode.
 */
#include "ui/envelopes/GraphicalEnvelopeDisplay.h"

#include "ui/envelopes/MsegShapeEdits.h"

namespace OMBRIX::Envelopes
{
namespace
{
// An empty shape counts as 1 long and no shape as less than 0.01, so scaling by the length never
// gets zero.
double lengthOf (const std::vector<ModPoint>& points) noexcept
{
    return points.empty() ? 1.0 : juce::jmax (points.back().t, 0.01);
}
} // namespace

GraphicalEnvelopeDisplay::GraphicalEnvelopeDisplay()
{
    shape.points = { { 0.0, 0.0, 0.0f }, { 1.0, 1.0, 0.0f } };
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);
    setInterceptsMouseClicks (true, true);
    setRepaintsOnMouseActivity (true);
    setOpaque (true);
}

GraphicalEnvelopeDisplay::~GraphicalEnvelopeDisplay() = default;

void GraphicalEnvelopeDisplay::setMsegMode (bool on)
{
    if (on)
    {
        editable = true;
        msegMode = true;
        shape.stepGridEnabled = savedStepGridEnabled;
        shape.stepGridSteps = savedStepGridSteps;
    }
    else
    {
        // The grid is saved before resetInteractionState clears it. A second switch-off must not
        // save again, or the cleared grid would replace, say, 8 saved steps.
        if (msegMode || editable)
        {
            savedStepGridEnabled = shape.stepGridEnabled;
            savedStepGridSteps = shape.stepGridSteps;
        }

        resetInteractionState();
        editable = false;
        msegMode = false;
    }

    rebuildPath();
    repaint();
}

void GraphicalEnvelopeDisplay::setLoopMode (int mode)
{
    if (mode == loopMode)
        return;

    loopMode = mode;

    // Only loop mode 1 keeps a step grid. The saved copy that setMsegMode restores is not touched
    // here.
    if (loopMode != 1)
    {
        shape.stepGridEnabled = false;
        shape.stepGridSteps = 0;
    }

    repaint();
}

void GraphicalEnvelopeDisplay::setStepVisualStyle (int style)
{
    if (style == shape.stepVisualStyle)
        return;

    shape.stepVisualStyle = style;
    repaint();

    if (onChange)
        onChange (toJson());
}

juce::String GraphicalEnvelopeDisplay::toJson() const
{
    return writeMsegEditorJson (shape);
}

bool GraphicalEnvelopeDisplay::fromJson (const juce::String& text)
{
    // Read into a copy, so that text which cannot be read leaves the current shape as it was.
    auto loaded = shape;

    if (! readMsegEditorJson (text, loaded))
        return false;

    takeShape (std::move (loaded));
    return true;
}

void GraphicalEnvelopeDisplay::setPointsAndShapes (const std::vector<ModPoint>& newPoints, const std::vector<SegmentShape>& shapes)
{
    auto loaded = shape;
    loaded.points.assign (newPoints.begin(), newPoints.begin() + (std::ptrdiff_t) juce::jmin (newPoints.size(), kMaxMsegPoints));
    loaded.segments.clear();

    if (loaded.points.size() >= 2)
    {
        loaded.segments.assign (loaded.points.size() - 1, {});

        // Shapes are taken only when there is exactly one per segment, so 5 points need 4; with
        // another count the segments keep their default shape.
        if (shapes.size() == loaded.segments.size())
            for (size_t i = 0; i < shapes.size(); ++i)
                loaded.segments[i].shape = (int) shapes[i];
    }

    // The voices keep no grid of their own: a shape of even steps is one.
    loaded.stepGridEnabled = isEvenStepShape (loaded.points, loaded.segments);
    loaded.stepGridSteps = loaded.stepGridEnabled ? (int) loaded.segments.size() : 0;
    takeShape (std::move (loaded));
}

// Selected and hovered indices refer to the old points, so they are dropped. The saved grid
// follows the new shape, or setMsegMode would later bring back the old one.
void GraphicalEnvelopeDisplay::takeShape (MsegEditorShape newShape)
{
    shape = std::move (newShape);
    shapeLength = lengthOf (shape.points);
    clearSelection();
    savedStepGridEnabled = shape.stepGridEnabled;
    savedStepGridSteps = shape.stepGridSteps;
    resized();
}

void GraphicalEnvelopeDisplay::undo()
{
    const auto current = toJson();

    // fromJson makes no history entry, so stepping back is not itself recorded as a new edit; a
    // failed read skips onChange.
    if (const auto step = history.takeUndo (current); step && fromJson (*step) && onChange)
        onChange (toJson());
}

void GraphicalEnvelopeDisplay::redo()
{
    const auto current = toJson();

    if (const auto step = history.takeRedo (current); step && fromJson (*step) && onChange)
        onChange (toJson());
}

// Call it after the shape has changed, with the JSON from before. onChange runs only when
// recordEdit returns true.
void GraphicalEnvelopeDisplay::commitEdit (const juce::String& before)
{
    const auto after = toJson();

    if (history.recordEdit (before, after) && onChange)
        onChange (after);
}

void GraphicalEnvelopeDisplay::resetShape()
{
    const auto before = toJson();
    shape = makeDefaultEditorShape (loopMode == 1, shape.stepVisualStyle);
    shapeLength = shape.points.back().t;
    clearSelection();
    commitEdit (before);
    resized();
}

// The edit works on the shape in place; when it returns false there is no history entry, callback
// or repaint. shapeLength is renewed before commitEdit, so it already fits the shape when onChange
// runs.
template <typename Edit>
void GraphicalEnvelopeDisplay::applyEdit (Edit&& edit)
{
    const auto before = toJson();

    if (! edit())
        return;

    shapeLength = lengthOf (shape.points);
    commitEdit (before);
    resized();
}

void GraphicalEnvelopeDisplay::deleteSelectedPoints()
{
    // The qualified name is needed: the member of the same name hides the free function.
    applyEdit ([this]
               { return OMBRIX::Envelopes::deleteSelectedPoints (shape, selectedPoints); });
}

void GraphicalEnvelopeDisplay::mirrorSelectedLevels()
{
    applyEdit ([this]
               { return OMBRIX::Envelopes::mirrorSelectedLevels (shape, selectedPoints); });
}

void GraphicalEnvelopeDisplay::reverseSelectedTimes()
{
    applyEdit ([this]
               { return OMBRIX::Envelopes::reverseSelectedTimes (shape, selectedPoints); });
}

void GraphicalEnvelopeDisplay::flattenSelectedLevels()
{
    applyEdit ([this]
               { return OMBRIX::Envelopes::flattenSelectedLevels (shape, selectedPoints); });
}

void GraphicalEnvelopeDisplay::distributeSelectedTimes()
{
    applyEdit ([this]
               { return OMBRIX::Envelopes::distributeSelectedTimes (shape, selectedPoints); });
}

void GraphicalEnvelopeDisplay::flattenSelectedCurves()
{
    applyEdit ([this]
               { return OMBRIX::Envelopes::flattenSelectedCurves (shape, selectedPoints); });
}

void GraphicalEnvelopeDisplay::setSelectedSegmentsShape (int code)
{
    applyEdit ([this, code]
               { return setSegmentsShape (shape, selectedSegments, code); });
}

void GraphicalEnvelopeDisplay::insertShape (int kind)
{
    applyEdit ([this, kind]
               { return OMBRIX::Envelopes::insertShape (shape, selectedPoints, kind, loopMode == 1, shapeLength); });
}

void GraphicalEnvelopeDisplay::applyShapeToAll (int kind)
{
    selectedPoints.clear();

    if (! shape.points.empty())
    {
        // Ranges exclude their end: with 5 points these two select points 0 and 4.
        selectedPoints.addRange ({ 0, 1 });
        selectedPoints.addRange ({ (int) shape.points.size() - 1, (int) shape.points.size() });
    }

    insertShape (kind);
}

void GraphicalEnvelopeDisplay::selectPoints (const juce::SparseSet<int>& points)
{
    selectedPoints = points;
    selectedSegments.clear();
    repaint();
}

void GraphicalEnvelopeDisplay::selectSegments (const juce::SparseSet<int>& segments)
{
    selectedSegments = segments;
    selectedPoints.clear();
    repaint();
}

void GraphicalEnvelopeDisplay::copyShapeToClipboard() const
{
    juce::SystemClipboard::copyTextToClipboard (toJson());
}

void GraphicalEnvelopeDisplay::pasteShapeFromClipboard()
{
    const auto text = juce::SystemClipboard::getTextFromClipboard();
    // Taken before fromJson replaces the shape, so that the paste is recorded as one edit.
    const auto before = toJson();

    if (text.trim().isNotEmpty() && fromJson (text))
        commitEdit (before);
}

void GraphicalEnvelopeDisplay::convertToStepSequencer (int steps)
{
    applyEdit ([this, steps]
               { return OMBRIX::Envelopes::convertToStepSequencer (shape, steps); });
}

void GraphicalEnvelopeDisplay::setAutoFit (bool enabled, bool fitNow)
{
    view.autoFit = enabled;

    if (! msegMode)
        return;

    if (enabled && fitNow)
        view.fit (shape.points.empty() ? 0.0 : shape.points.back().t, getWidth());

    rebuildPath();
    repaint();
}

void GraphicalEnvelopeDisplay::fitView()
{
    if (view.autoFit)
        setAutoFit (true, true);
    else
        resized();
}

void GraphicalEnvelopeDisplay::setViewLength (float multiple)
{
    // With a shape 2 long, a multiple of 1.5 gives 3, and 20 gives 40, held to 30; a multiple of 0
    // counts as 0.05 and gives 0.1.
    view.viewLength = juce::jlimit (0.05f, 30.0f, juce::jmax (multiple, 0.05f) * (float) shapeLength);
    fitView();
}

void GraphicalEnvelopeDisplay::setTailLength (float seconds)
{
    view.tailLength = juce::jmax (seconds, 0.0f);

    // Once the user has zoomed, a new tail length no longer brings the tail into view by itself.
    if (! view.userZoomed)
        view.includeTail = true;

    fitView();
}

double GraphicalEnvelopeDisplay::snapTime (double t, bool force, bool bypass) const noexcept
{
    return view.snapTime (t, force, bypass, loopMode == 1, shape.points.empty() ? 0.0 : shape.points.back().t, getWidth());
}

juce::Point<float> GraphicalEnvelopeDisplay::toScreen (double t, double level) const noexcept
{
    return { (float) view.timeToX (t, getWidth()), MsegEditorView::levelToY (level, getHeight()) };
}

void GraphicalEnvelopeDisplay::resized()
{
    // The requested fit waits for a size, since it needs the width. Clearing the flag makes it
    // happen once; setAutoFit rebuilds the path itself, hence the return.
    if (msegMode && view.fitOnResize && ! getLocalBounds().isEmpty())
    {
        view.fitOnResize = false;
        setAutoFit (true, true);
        return;
    }

    rebuildPath();
    repaint();
}

void GraphicalEnvelopeDisplay::rebuildPath()
{
    if (msegMode)
        buildMsegPath();
    else
        buildDahdsrPath();
}

void GraphicalEnvelopeDisplay::clearSelection()
{
    selectedPoints.clear();
    selectedSegments.clear();
    hoverPoint = -1;
    hoverSegment = -1;
}

// Also drops the loop mode and the step grid, so a caller that wants the grid back must save it
// first, as setMsegMode does.
void GraphicalEnvelopeDisplay::resetInteractionState()
{
    clearSelection();
    dragMode = DragMode::none;
    dragPoint = dragSegment = -1;
    draggedIndices.clear();
    dragStartCopies.clear();
    rubberBand = false;
    rubberBandRect = {};
    loopMode = 0;
    shape.stepGridEnabled = false;
    shape.stepGridSteps = 0;
}
} // namespace OMBRIX::Envelopes
