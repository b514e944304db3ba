/*
 * Keeps the curve as one flat vertex list plus, for each segment, the index just past its last
 * vertex, so neighbouring segments share the vertex at their border. Vertex 0 comes from start and
 * belongs to no segment; the start of a segment is the vertex before beginOf. Segment indices are
 * not checked, so callers must stay below getNumSegments.
 */
#include "ui/envelopes/MsegCurveVertices.h"

namespace OMBRIX::Envelopes
{
void MsegCurveVertices::start (juce::Point<float> first)
{
    clear();
    vertices.push_back (first);
}

void MsegCurveVertices::clear() noexcept
{
    vertices.clear();
    segmentEnds.clear();
}

juce::Range<float> MsegCurveVertices::horizontalSpanOf (int segment) const noexcept
{
    // A segment's stretch runs from its start (the previous segment's last vertex) to its end.
    auto lowest = vertices[beginOf (segment) - 1].x, highest = lowest;

    for (auto i = beginOf (segment); i < segmentEnds[(size_t) segment]; ++i)
    {
        lowest = juce::jmin (lowest, vertices[i].x);
        highest = juce::jmax (highest, vertices[i].x);
    }

    return { lowest, highest };
}

bool MsegCurveVertices::sameSegment (const MsegCurveVertices& other, int segment) const noexcept
{
    // The shared start vertex is compared too, so a moved border marks the segments on both sides
    // of it as changed.
    const auto from = beginOf (segment) - 1, to = segmentEnds[(size_t) segment];

    // Equal bounds make it valid to read other at the same offsets. A vertex added to an early
    // segment shifts the later ones, which then count as changed.
    if (other.beginOf (segment) - 1 != from || other.segmentEnds[(size_t) segment] != to)
        return false;

    return std::equal (vertices.begin() + (std::ptrdiff_t) from, vertices.begin() + (std::ptrdiff_t) to, other.vertices.begin() + (std::ptrdiff_t) from);
}

bool MsegCurveVertices::findChangedSpan (const MsegCurveVertices& other, juce::Range<float>& span, bool& changed) const
{
    changed = false;

    if (getNumSegments() != other.getNumSegments() || isEmpty() != other.isEmpty())
        return false;

    for (int i = 0; i < getNumSegments(); ++i)
    {
        if (sameSegment (other, i))
            continue;

        const auto both = horizontalSpanOf (i).getUnionWith (other.horizontalSpanOf (i));
        span = changed ? span.getUnionWith (both) : both;
        changed = true;
    }

    // The span is written only when changed is true, so read changed first.
    return true;
}

bool MsegCurveVertices::findSegmentsWithin (juce::Range<float> stretch, int& first, int& last) const
{
    first = last = -1;

    for (int i = 0; i < getNumSegments(); ++i)
    {
        const auto span = horizontalSpanOf (i);

        // Touching ends count as reaching into the stretch.
        if (span.getEnd() >= stretch.getStart() && span.getStart() <= stretch.getEnd())
        {
            first = first < 0 ? i : first;
            last = i;
        }
    }

    return first >= 0;
}

juce::Path MsegCurveVertices::makePath (int first, int last) const
{
    juce::Path path;
    // A JUCE path stores a marker, x and y for each line. With first 0 ending at 4, the start and
    // vertices 1..3 need 4 * 3 = 12 floats.
    path.preallocateSpace ((int) (segmentEnds[(size_t) last] - beginOf (first) + 1) * 3);
    path.startNewSubPath (vertices[beginOf (first) - 1]);

    for (auto i = beginOf (first); i < segmentEnds[(size_t) last]; ++i)
        path.lineTo (vertices[i]);

    return path;
}
} // namespace OMBRIX::Envelopes
