/*
    EdgesLeftToRight: a path of straight edges rewritten so that the
    software renderer cuts it faster into the same pixels. The renderer's
    edge table adds up every edge's crossings of each row, then sorts each
    row's crossings by x. The sum does not depend on the order the edges
    come in nor on which sub-path holds them (filling adds no closing edge
    to an open sub-path), but the sort is quicker the nearer in order the
    crossings arrive: a stroke that crosses itself all over puts hundreds
    of them in a row in the order its outline wanders. Each edge becomes a
    sub-path of its own, and the edges go left to right by their middles.
    Message thread, like the paths it rewrites.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace OMBRIX::UI
{
class EdgesLeftToRight
{
public:
    /** Rewrites `path` as its edges, one open sub-path each, left to right; a path holding a
        curve is left as it is. Once grown, a rewrite allocates nothing. */
    void rewrite (juce::Path& path);

private:
    struct Edge
    {
        juce::Point<float> from, to;
        float middle = 0.0f; ///< twice the edge's middle x, its place in the order
    };
    std::vector<Edge> edges;
};
} // namespace OMBRIX::UI
