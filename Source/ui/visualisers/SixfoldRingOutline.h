/*
    SixfoldRingOutline: the outline of the area that a non-zero fill of the
    animated mandala's wave ring covers. The ring places 256 points a sixth
    of a turn apart, so its closed path winds about 42 times round the
    centre, crossing itself everywhere, and is slow to fill in the software
    renderer. Every edge of it runs a sixth of a turn forwards, so a point
    is covered exactly when some edge of its sixth lies beyond it: the area
    is the union of the triangles (centre, point j, point j + 1). The last
    point lies opposite the first, so the closing edge runs through the
    centre and adds nothing. Per sixth, the union's outer edge is the lower
    envelope of the edges' inverse distances, which are linear along the
    chord between the sixth's two rays; this outline fills the same pixels
    with a handful of edges.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace OMBRIX::UI
{
struct SixfoldRingOutline
{
    static constexpr size_t kPoints = 256;

    /** Replaces `outline` with the covered area of the ring whose point j lies
        at `radii[j]` pixels from `centre`, at `rotation` + j sixths of a turn
        (radians). Returns false, leaving `outline` empty, when a radius is
        not positive and finite: the caller then fills the ring itself. */
    static bool build (juce::Path& outline, juce::Point<float> centre, const std::array<float, kPoints>& radii, float rotation);
};
} // namespace OMBRIX::UI
