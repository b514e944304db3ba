/*
    What our own fills share with the software renderer: its current state
    (image, clip, transform and fill) and an edge table built and clipped as
    its path fill builds and clips one, so that a fill of ours covers exactly
    the pixels, with exactly the levels, that the renderer's would. Message
    thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace OMBRIX::UI
{
using RendererState = juce::RenderingHelpers::SoftwareRendererSavedState;

/** The software renderer's current state behind g, or nullptr for any other context. */
RendererState* softwareRendererStateOf (juce::Graphics& g) noexcept;

/** The path's edge table under the state's transform and clip, as the renderer's path fill builds
    it; false if the clip is of a kind this does not know. Leaves table empty when nothing shows. */
bool buildClippedEdgeTable (const RendererState& state, const juce::Path& path, std::optional<juce::EdgeTable>& table);

/** Narrows the clip to the device pixels around the area (the context's coordinates, with a
    pixel's margin), as a rectangle whatever the transform. For a drawing that stays inside the
    area, under a turned clip that is full there, the pixels stay the same while the clip stays a
    plain rectangle. Leaves any other context alone. */
void narrowClipAround (juce::Graphics& g, juce::Rectangle<float> area);

/** Where an image laid at `origin` (the context's coordinates) lands in device pixels, and the
    device rectangle the clip shows, when the state only moves by whole pixels and clips to a single
    rectangle (or to nothing); false otherwise. */
bool translatedRectangleClip (const RendererState& state, juce::Point<int> origin, juce::Point<int>& deviceOrigin, juce::Rectangle<int>& clip);

/** The rectangles the clip is made of (device pixels, an empty list when nothing shows) while the
    state only moves by whole pixels, where a fill of ours may go one rectangle at a time as the
    renderer's own fills go through such a clip; nullptr under any other transform or clip. */
const juce::RectangleList<int>* deviceClipRectangles (const RendererState& state) noexcept;
} // namespace OMBRIX::UI
