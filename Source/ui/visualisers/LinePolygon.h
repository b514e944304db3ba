/*
    LinePolygon: a closed path of straight lines kept as its edges, so that
    testing a point against it costs a pass over those edges, where
    juce::Path::contains walks the path through a flattening iterator at
    every call. Its answer is the path's own: the same bounds test, the same
    crossings in the same arithmetic, the same winding rule.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace OMBRIX::UI
{
class LinePolygon
{
public:
    /** Takes the edges of a path of single sub-paths of straight lines (others contain nothing). */
    void setPath (const juce::Path& path);

    /** As path.contains (point) would find it. */
    bool contains (juce::Point<float> point) const noexcept;

private:
    struct Edge
    {
        float x1, y1, x2, y2;
    };
    std::vector<Edge> edges;
    float xMin = 0.0f, xMax = 0.0f, yMin = 0.0f, yMax = 0.0f;
    bool nonZeroWinding = true;
    bool usable = false;
};
} // namespace OMBRIX::UI
