/*
    GraphicalEnvelopeDisplay: the graphical editor of one envelope or LFO
    shape. Its host (the envelope panel) picks the face: a DAHDSR drawing,
    or the MSEG editor in envelope or looping (LFO) mode, where a looping
    shape may be a step sequence on an even grid. The editor keeps its own
    history of shape texts and reports every committed edit to the host as
    the shape's text; it never writes parameters or state itself. Message
    thread only.
*/
#pragma once

#include "engine/envelopes/DahdsrEnvelope.h"
#include "ui/envelopes/EnvelopeSkinColours.h"
#include "ui/envelopes/MsegCurveVertices.h"
#include "ui/envelopes/MsegEditorDocument.h"
#include "ui/envelopes/MsegEditorView.h"
#include "ui/envelopes/MsegUndoHistory.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace OMBRIX::UI
{
struct ThemeEntry;
}

namespace OMBRIX::Envelopes
{
class GraphicalEnvelopeDisplay : public juce::Component
{
public:
    GraphicalEnvelopeDisplay();
    ~GraphicalEnvelopeDisplay() override;

    //============================================================================== faces
    /** On: the MSEG editor with the grid kept while the DAHDSR face showed. Off: the DAHDSR face; the
        grid is kept aside and everything interactive is dropped. */
    void setMsegMode (bool on);

    /** 1 for a looping (LFO) shape, 0 for an envelope; leaving the looping mode drops the step grid. */
    void setLoopMode (int mode);

    /** 0 classic, 1 sequencer; a change is reported. */
    void setStepVisualStyle (int style);

    bool isMsegMode() const noexcept { return msegMode; }
    int getLoopMode() const noexcept { return loopMode; }

    //============================================================================== the shape and its text
    juce::String toJson() const;

    /** Takes a shape text and returns true, or returns false and changes nothing. Neither reports nor
        touches the history: this is the host's own load. */
    bool fromJson (const juce::String& text);

    /** Takes the shape the voices play; a grid of even steps is recognised again. */
    void setPointsAndShapes (const std::vector<ModPoint>& newPoints, const std::vector<SegmentShape>& shapes);

    const MsegEditorShape& getShape() const noexcept { return shape; }
    double getShapeLength() const noexcept { return shapeLength; }

    //============================================================================== history
    void undo();
    void redo();
    void clearRedo() noexcept { history.clearRedo(); }
    void clearHistory() noexcept { history.clear(); }
    const MsegUndoHistory& getHistory() const noexcept { return history; }

    //============================================================================== whole-shape edits
    /** Back to the envelope or LFO default, grid off. */
    void resetShape();

    /** Edits of the selection (the menu's commands): each is one undo step when it changed the shape. */
    void deleteSelectedPoints();
    void mirrorSelectedLevels();
    void reverseSelectedTimes();
    void flattenSelectedLevels();
    void distributeSelectedTimes();
    void flattenSelectedCurves();
    void setSelectedSegmentsShape (int code);

    /** Gives the selection's span the shape kind (0 Sine .. 13 Chaos, 14 Step Sequencer). */
    void insertShape (int kind);

    /** The shape kind across the whole shape: the panel's shape buttons. */
    void applyShapeToAll (int kind);

    /** Selects the points (replacing the selection), as a click or a rubber band would. */
    void selectPoints (const juce::SparseSet<int>& points);

    /** Selects the segments (replacing the selection). */
    void selectSegments (const juce::SparseSet<int>& segments);

    /** Puts the shape's text on the system clipboard. */
    void copyShapeToClipboard() const;

    /** Takes a shape text from the system clipboard as one undo step; a refused text changes nothing. */
    void pasteShapeFromClipboard();

    /** The shape as a classic step sequence of steps steps (8, 16 or 32 from the menu). */
    void convertToStepSequencer (int steps);

    //============================================================================== tools and menu
    enum Tool
    {
        selectionTool = 0,
        shapeBrushTool = 1,
        stepBrushTool = 2
    };

    /** A different tool takes its mouse cursor (normal, crosshair or copying) and repaints. */
    void setTool (int newTool);
    int getTool() const noexcept { return tool; }

    /** Stores the shape brush's kind (0 Sine .. 14 Step Sequencer) and selects the shape brush. */
    void selectShapeBrush (int kind);
    int getBrushShape() const noexcept { return brushShape; }

    /** The tempo grid points snap to, limited to 1/64 .. 16 beats (the engine's longest sync is 4 bars). */
    void setSnapBeats (float beats);

    /** Builds the right-click menu for a click on a segment or elsewhere and shows it at the mouse. */
    void showContextMenu (bool onSegment);

    /** Inserts a point at the mouse, splitting the segment there into two of its shape: one undo step. */
    void insertPointAtMouse();

    /** A brush stroke between points a and b: the brush's kind (or a step sequence) over their span. */
    void applyBrushBetween (int a, int b);
    void applyStepBrushBetween (int a, int b);

    /** Sets the step under the mouse of a step grid to the mouse's level; the gesture records it. */
    void paintStepLevel (const juce::MouseEvent&);

    /** Called by the menu's "Full Screen Editor"; the item is offered in the compact editor only when set. */
    std::function<void()> onOpenFullScreenEditor;

    //============================================================================== view
    void setAutoFit (bool enabled, bool fitNow);

    /** The span an automatic fit shows, as a multiple of the shape length (0.05 .. 30 s). */
    void setViewLength (float multiple);

    /** The release tail drawn after the last point, seconds. */
    void setTailLength (float seconds);

    double snapTime (double t, bool force, bool bypass) const noexcept;
    double screenXToTime (float x) const noexcept { return view.screenXToTime (x, getWidth()); }
    double screenYToLevel (float y) const noexcept { return MsegEditorView::screenYToLevel (y, getHeight()); }
    juce::Point<float> toScreen (double t, double level) const noexcept;

    /** The view and snapping settings the host writes directly. */
    MsegEditorView view;

    //============================================================================== what the host shows
    DahdsrParameters dahdsr; ///< drawn by the DAHDSR face
    float dahdsrSpan = 4.0f; ///< seconds across the DAHDSR face
    bool compact = false, showStatusBadge = false, showStepReadout = true;
    bool playheadActive = false;
    double playheadTime = 0.0;      ///< seconds
    float playheadLevel = 0.0f;     ///< 0..1
    float playheadIntensity = 0.0f; ///< 0..1, fades the playhead out

    /** What the playhead covers as it is set now (its line and its dot); empty while it is not drawn. A
        host that moves it repaints the union of this before and after the move. */
    juce::Rectangle<int> getPlayheadArea() const;

    /** Called with the shape's text after each committed edit. */
    std::function<void (const juce::String&)> onChange;

    //============================================================================== mouse editing
    /** The first point less than 9 px from the position; -1 when none. */
    int findPointAt (juce::Point<float> position) const noexcept;

    /** The first segment whose chord lies less than 8 px from the position and which is more than 10 px
        from both its points; -1 when none. */
    int findSegmentAt (juce::Point<float> position) const noexcept;

    /** Steps of a looping step sequence marked by control-click, in marking order; kept across
        gestures and shape loads. */
    const juce::Array<int>& getMarkedSteps() const noexcept { return markedSteps; }

    /** While alt is held over a step of a looping step sequence: that step and the level under the
        mouse, which the editor previews. */
    bool isAltStepHover() const noexcept { return altStepHover; }
    int getAltStepIndex() const noexcept { return altStepIndex; }
    double getAltStepLevel() const noexcept { return altStepLevel; }

    const juce::SparseSet<int>& getSelectedPoints() const noexcept { return selectedPoints; }
    const juce::SparseSet<int>& getSelectedSegments() const noexcept { return selectedSegments; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void resized() override;
    void paint (juce::Graphics&) override;

    /** The skin the editor paints with while no themed look governs it. */
    void applyTheme (const UI::ThemeEntry& entry);

    /** The badge text for the current face and mode. */
    juce::String getBadgeText() const;

private:
    struct Colours
    {
        juce::Colour background, accent, highlight, majorGrid, minorGrid;
    };

    Colours findColours() const;
    void buildMsegPath();
    juce::Point<float> toPicture (double t, double level) const noexcept;
    float pictureOffset() const noexcept;
    void buildDahdsrPath();
    juce::Point<float> dahdsrToScreen (double t, double level) const noexcept;
    /** Where the playhead's dot stands, on the face shown. */
    juce::Point<float> playheadPoint() const noexcept;
    double editorCurveLevel (size_t segment, double u) const noexcept;
    bool stepsShown() const noexcept;
    juce::String curveLayerKey (const Colours&, float scale) const;
    void paintCurveLayer (juce::Graphics&, const Colours&, const juce::Path& curve, float offset) const;
    void updateCurveLayer (const Colours&, float scale);
    bool scrollCurveLayer (const Colours&, float scale);
    void redrawLayerStretch (const Colours&, float scale, juce::Range<float> stretch);
    void paintGrid (juce::Graphics&, const Colours&) const;
    void paintPoints (juce::Graphics&, const Colours&) const;
    void paintOverlays (juce::Graphics&, const Colours&) const;
    void paintDragReadout (juce::Graphics&, const Colours&) const;
    void paintTail (juce::Graphics&, const Colours&) const;

    /** A step segment's horizontal span on the screen, kept within the width. */
    struct StepSpan
    {
        int index;
        float left, right;
    };

    void paintStepVisuals (juce::Graphics&, const Colours&) const;
    void paintClassicStep (juce::Graphics&, const Colours&, const StepSpan&) const;
    void paintSequencerStep (juce::Graphics&, const Colours&, const StepSpan&) const;
    juce::Rectangle<float> classicBar (const StepSpan&, double level) const noexcept;
    juce::Rectangle<float> sequencerBar (juce::Rectangle<float> body, double level, double centreWithin) const noexcept;

    enum class DragMode
    {
        none,
        movePoints,
        pointCurve,
        segmentTension
    };

    enum class AxisLock
    {
        free,
        horizontal,
        vertical
    };

    void movePoints (const juce::MouseEvent&);
    void showContextMenuForClick (const juce::MouseEvent&);
    void brushStroke (const juce::MouseEvent&);
    void selectPair (int a, int b);
    void selectInRubberBand();
    bool isValidPoint (int index) const noexcept { return index >= 0 && index < (int) shape.points.size(); }
    bool isValidSegment (int index) const noexcept { return index >= 0 && index < (int) shape.segments.size(); }
    bool isStepSegment (int index) const noexcept;
    bool toggleMarkedStep (const juce::MouseEvent&);

    void rebuildPath();
    void takeShape (MsegEditorShape newShape);
    void clearSelection();
    void resetInteractionState();
    void fitView();

    /** Runs an edit of the shape and, when it applied, records and reports it and lays the editor out. */
    template <typename Edit>
    void applyEdit (Edit&& edit);

    /** Records the edit from before to the current shape and reports it; nothing when the text is unchanged. */
    void commitEdit (const juce::String& before);

    UI::EnvelopeGraphSkin themeSkin;
    MsegEditorShape shape;
    double shapeLength = 1.0;
    juce::Path curvePath;                           ///< the DAHDSR face's curve
    MsegCurveVertices curveVertices, layerVertices; ///< the curve now, and as the cached picture shows it
    double pictureOrigin = 0.0;                     ///< the time at x 0 of the curve's vertices
    double layerOrigin = 0.0, layerOffset = 0.0;    ///< the origin and the screen offset of the cached picture
    juce::uint64 pathRevision = 0;
    juce::Image curveLayer;
    juce::String cachedLayerKey;
    MsegUndoHistory history;

    bool msegMode = false, editable = false;
    int loopMode = 0;
    int tool = selectionTool;
    int brushShape = 0;
    bool savedStepGridEnabled = false;
    int savedStepGridSteps = 0;

    juce::SparseSet<int> selectedPoints, selectedSegments;
    int hoverPoint = -1, hoverSegment = -1;
    juce::Array<int> markedSteps;
    bool altStepHover = false;
    int altStepIndex = -1;
    double altStepLevel = 0.5;

    // One gesture, from mouse-down to mouse-up. The dragged points are kept by their place in the
    // selection, so a point dragged past its neighbour stays the one that follows the mouse.
    juce::String textBeforeGesture;
    DragMode dragMode = DragMode::none;
    AxisLock axisLock = AxisLock::free;
    int dragPoint = -1, dragSegment = -1;
    bool draggingPoints = false;
    double dragReadoutTime = -1.0; ///< the grabbed point's snapped time while it moves in time, else negative
    bool additiveSelection = false;
    juce::Point<int> mouseDownPos;
    ModPoint dragStartPoint;
    float dragStartTension = 0.0f;
    double lengthAtDragStart = 1.0;
    std::vector<int> draggedIndices;
    std::vector<ModPoint> dragStartCopies;
    bool rubberBand = false;
    juce::Rectangle<int> rubberBandRect;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphicalEnvelopeDisplay)
};
} // namespace OMBRIX::Envelopes
