/*
    The envelope editor's side of an MSEG document: the full shape object
    with segment tensions, the step grid and its drawing style. Texts reach
    the editor from preset files and the clipboard, so the reader refuses
    what the voices could not play (values that are not finite) and what
    would stall drawing (over-long texts); it keeps at most as many points
    as the voices hold.
*/
#pragma once

#include "processor/state/MsegState.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace OMBRIX::Envelopes
{
/** One segment as the editor keeps it: its shape code and its tension -1..1. */
struct MsegSegment
{
    int shape = (int) SegmentShape::customCurve;
    float tension = 0.0f;

    bool operator== (const MsegSegment& other) const noexcept { return shape == other.shape && tension == other.tension; }
};

/** The editor's whole shape: segment i joins point i and point i + 1. */
struct MsegEditorShape
{
    std::vector<ModPoint> points;
    std::vector<MsegSegment> segments;
    bool stepGridEnabled = false;
    int stepGridSteps = 0;
    int stepVisualStyle = 0; ///< 0 classic, 1 sequencer
};

/** The longest text the editor reads, in bytes of UTF-8. */
constexpr int kMaxMsegEditorTextBytes = 256 * 1024;

/** The most steps the editor draws and edits; a stored count above it is kept as written. */
constexpr int kMaxMsegEditorSteps = 128;

/** Reads a shape object into shape and returns true, or returns false and leaves shape as it was.
    shape.stepVisualStyle is the current style, kept when the text names none. */
bool readMsegEditorJson (const juce::String& text, MsegEditorShape& shape);

/** The shape object: points in time order, each with the segment that leaves it, then the tensions,
    the grid and the style, in JUCE's multi-line JSON layout. */
juce::String writeMsegEditorJson (const MsegEditorShape& shape);

/** True when every segment is a step and the intervals are even (each within 5 % of the first, which is
    above 0): a grid of as many steps as segments. */
bool isEvenStepShape (const std::vector<ModPoint>& points, const std::vector<MsegSegment>& segments);

/** Sorts the points by time (stable) and carries each point's outgoing segment with it; the point that
    had none takes the segment left over by the point that ends last. Returns the old index of each
    point in its new place. */
std::vector<size_t> sortPointsWithSegments (std::vector<ModPoint>& points, std::vector<MsegSegment>& segments);
} // namespace OMBRIX::Envelopes
