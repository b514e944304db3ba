/*
    Edits of a whole MSEG shape that the envelope editor's menu and buttons
    run: each works on the editor's shape record and says whether it
    applied, so the editor can record the undo step and report the text.
*/
#pragma once

#include "ui/envelopes/MsegEditorDocument.h"

#include <juce_core/juce_core.h>

namespace OMBRIX::Envelopes
{
/** The default shape of an envelope (looping false) or of an LFO, all segments linear, grid off. */
MsegEditorShape makeDefaultEditorShape (bool looping, int stepVisualStyle);

/** Samples the points (straight lines, levels held to 0..1) at steps + 1 even times across the shape and
    makes them a classic step sequence of that many steps. Needs two points and a length above 0. */
bool convertToStepSequencer (MsegEditorShape& shape, int steps);
/** Removes the selected inner points, each with the segment that leaves it; the first and last point stay.
    Clears the selection. Needs a selection and more than two points. */
bool deleteSelectedPoints (MsegEditorShape& shape, juce::SparseSet<int>& selected);

/** Each selected point's level l becomes 1 - l. */
bool mirrorSelectedLevels (MsegEditorShape& shape, const juce::SparseSet<int>& selected);

/** Mirrors the selected points' times within the span of the lowest- and highest-index selected point;
    the first point stays at 0. Needs two selected points. */
bool reverseSelectedTimes (MsegEditorShape& shape, const juce::SparseSet<int>& selected);

/** Every selected point takes the mean level of the selection. */
bool flattenSelectedLevels (MsegEditorShape& shape, const juce::SparseSet<int>& selected);

/** Spaces the selected points between the lowest and the highest selected one evenly. Needs three. */
bool distributeSelectedTimes (MsegEditorShape& shape, const juce::SparseSet<int>& selected);

/** Every selected point's curve amount becomes 0. */
bool flattenSelectedCurves (MsegEditorShape& shape, const juce::SparseSet<int>& selected);

/** Shape kinds of the menu and the panel's buttons: 0 Sine .. 13 Chaos, 14 Step Sequencer. */
constexpr int kStepSequencerKind = 14;

/** Gives the span between the earliest and the latest selected point the kind's shape (kind k is code
    k + 2; other kinds are Linear). Selected points between them go; a looping shape collapses to the
    two points across its whole cycle when they lie more than one point apart. Equal end levels are
    spread to 0 and 1 (1 and 0 for the falling kinds). The selection becomes the two ends. Needs two
    selected points. */
bool insertShape (MsegEditorShape& shape, juce::SparseSet<int>& selected, int kind, bool looping, double shapeLength);

/** Every selected segment takes the code; its tension drops to 0 unless the code is Custom Curve. */
bool setSegmentsShape (MsegEditorShape& shape, const juce::SparseSet<int>& selectedSegments, int code);
} // namespace OMBRIX::Envelopes
