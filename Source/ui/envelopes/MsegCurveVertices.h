/*
    MsegCurveVertices: the screen vertices of an MSEG curve, segment by
    segment: the first point, then for each segment the points its line runs
    through up to the segment's end. Two sets of vertices tell which stretch
    of the screen differs between them, so a drawing of the curve can be
    brought up to date by redrawing that stretch alone, with a path of the
    segments near it. Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace OMBRIX::Envelopes
{
class MsegCurveVertices
{
public:
    /** Starts again at the curve's first point. */
    void start (juce::Point<float> first);
    void lineTo (juce::Point<float> point) { vertices.push_back (point); }

    /** Ends the segment the vertices since the last call (or the start) belong to. */
    void endSegment() { segmentEnds.push_back (vertices.size()); }

    void clear() noexcept;
    int getNumSegments() const noexcept { return (int) segmentEnds.size(); }
    bool isEmpty() const noexcept { return vertices.empty(); }

    /** The horizontal stretch the segments differing from those of other cover in either set; an
        empty result when none differs. False when the two hold different numbers of segments. */
    bool findChangedSpan (const MsegCurveVertices& other, juce::Range<float>& span, bool& changed) const;

    /** The first and the last segment reaching into the stretch; false when none does. */
    bool findSegmentsWithin (juce::Range<float> stretch, int& first, int& last) const;

    /** The path of the segments first..last, starting at the first one's start. */
    juce::Path makePath (int first, int last) const;

private:
    size_t beginOf (int segment) const noexcept { return segment == 0 ? 1 : segmentEnds[(size_t) segment - 1]; }
    juce::Range<float> horizontalSpanOf (int segment) const noexcept;
    bool sameSegment (const MsegCurveVertices& other, int segment) const noexcept;

    std::vector<juce::Point<float>> vertices;
    std::vector<size_t> segmentEnds;
};
} // namespace OMBRIX::Envelopes
