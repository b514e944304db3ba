/*
    The atlas's frame stack: every display frame drawn as a slice, first
    frame (at the back) first. The live pass thins the stack around the
    active frame (by class over the density field, by showcase tier, for
    estimated data) and weights each slice by its distance from it; the
    front-lite pass draws every slice without reference to the active frame.
    The slice painter draws at the higher levels, a plain material below.
*/
#pragma once

#include "ui/atlas/AtlasSlicePainter.h"

namespace ombrix::ui
{
/** Whether the live pass draws slice index with the active frame at active. */
bool atlasStackDrawsSlice (const AtlasPassContext& context, int index, int active) noexcept;

/** The live stack: thinned, weighted by distance from the active frame. */
void paintAtlasFrameStack (juce::Graphics& g, const AtlasPassContext& context);

/** Every slice as the front-lite image holds it. */
void paintAtlasFrontLiteSlices (juce::Graphics& g, const AtlasPassContext& context);
} // namespace ombrix::ui
