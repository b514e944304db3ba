/*
    The atlas's frame slices: every display frame projected through the
    atlas camera into an open curve of its samples and a closed body down
    to the frame's own base line, frame 0 at depth 0 (the back). Warp and
    mutate sway and ripple the slices, the pitch offset leans them; the
    base line follows the sway but not the ripple or the lean.

    The camera is computed once by the caller for the whole pass: every
    point of every slice is projected through the same camera.
*/
#pragma once

#include "processor/wavetables/WavetableAtlasPreview.h"
#include "ui/atlas/AtlasCamera.h"

#include <vector>

namespace ombrix::ui
{
/** One frame of the stack on screen. */
struct FrameSlice
{
    juce::Path curve;                        ///< open polyline through the projected samples, first sample first
    juce::Path body;                         ///< the curve closed along the frame's base line
    std::vector<AtlasProjectedPoint> points; ///< one per display sample
    float position = 0.0f;                   ///< place in the stack, 0..1
    float meanNearness = 0.0f, minNearness = 0.0f, maxNearness = 0.0f;
};

/** What moves the slices. */
struct AtlasSliceMotion
{
    bool depthShowcase = false;                                             ///< the depth profile moves at full strength, the front-readable one less
    float warp = 0.0f, warpDepth = 0.0f, mutate = 0.0f, mutateDepth = 0.0f; ///< smoothed telemetry, 0..1
    float pitchLean = 0.0f;                                                 ///< smoothed telemetry auxA, 0..1
    float warpPhase = 0.0f, mutatePhase = 0.0f;                             ///< radians
};

/** slices becomes one slice per frame of display (none when it does not validate), projected through camera
    into plot. */
void buildFrameSlices (const OMBRIX::Processor::WavetablePreview& display, const AtlasCamera& camera, juce::Rectangle<float> plot,
                       const AtlasSliceMotion& motion, std::vector<FrameSlice>& slices);
} // namespace ombrix::ui
