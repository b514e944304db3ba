/*
    The atlas's scan plate: a translucent octagon standing in the stack at
    the smoothed wavetable position, with two posts and two rails, and up to
    two fainter plates trailing behind it when the position moves. All of
    them are projected through the camera of the paint.
*/
#pragma once

#include "ui/atlas/AtlasPassContext.h"

namespace ombrix::ui
{
/** Half heights of the plate: b (its flat top and bottom), c (its chamfer) and e (its posts). */
struct AtlasScanPlateShape
{
    float b = 0.0f, c = 0.0f, postMain = 0.0f, postTrail = 0.0f;
};

/** The plate's heights for the motion's energy and glow and the tuning's plate height. */
AtlasScanPlateShape atlasScanPlateShape (const AtlasMotionState& motion, float plateHeight) noexcept;

/** The closed octagon of the plate at depth. */
juce::Path buildScanPlatePath (const AtlasPassContext& context, float depth, juce::Rectangle<float> plot);

/** The plate at the smoothed position and its trails. */
void paintAtlasScanPlates (juce::Graphics& g, const AtlasPassContext& context, juce::Rectangle<float> plot);
} // namespace ombrix::ui
