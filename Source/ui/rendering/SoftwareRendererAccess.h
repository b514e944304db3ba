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
} // namespace OMBRIX::UI
