/*
 * Gathers the path's straight edges into a list, sorts them, then writes them back over the same
 * path. The path is cleared only once every edge has been copied out.
 */
#include "ui/rendering/EdgesLeftToRight.h"

#include <algorithm>

namespace OMBRIX::UI
{
void EdgesLeftToRight::rewrite (juce::Path& path)
{
    using Element = juce::Path::Iterator::PathElementType;
    edges.clear();
    juce::Point<float> at, start;
    // The sum of the two x values sorts as their half would, so no halving is needed.
    const auto addEdge = [this] (juce::Point<float> from, juce::Point<float> to)
    { edges.push_back ({ from, to, from.x + to.x }); };
    for (juce::Path::Iterator element (path); element.next();)
    {
        switch (element.elementType)
        {
            case Element::startNewSubPath:
                at = start = { element.x1, element.y1 };
                break;
            case Element::lineTo:
                addEdge (at, { element.x1, element.y1 });
                at = { element.x1, element.y1 };
                break;
            case Element::closePath:
                // As the renderer closes a sub-path: an edge back to its start unless it is there.
                if (at != start)
                    addEdge (at, start);
                // A line that follows without a new sub-path goes on from the start point.
                at = start;
                break;
            case Element::quadraticTo:
            case Element::cubicTo:
                // Leaves before the path is touched; edges gathered so far are dropped by the next
                // call.
                return;
        }
    }
    std::sort (edges.begin(), edges.end(), [] (const Edge& a, const Edge& b)
               { return a.middle < b.middle; });
    path.clear(); // keeps its winding rule
    // Six floats an edge: a marker, x and y for each of its two points.
    path.preallocateSpace ((int) edges.size() * 6);
    for (const auto& edge : edges)
    {
        path.startNewSubPath (edge.from);
        path.lineTo (edge.to);
    }
}
} // namespace OMBRIX::UI
