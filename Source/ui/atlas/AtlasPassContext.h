/*
    What the atlas's render passes read: the decisions of this paint (policy,
    layer plan, showcase, material), the slices, the motion and smoothed
    telemetry, the truth and active frame, and the constants of the passes.
    The view fills one per paint; the passes only read it.
*/
#pragma once

#include "processor/wavetables/AtlasPresentationFlags.h"
#include "processor/wavetables/AtlasTelemetryFrame.h"
#include "ui/atlas/AtlasCamera.h"
#include "ui/atlas/AtlasFrameSlices.h"
#include "ui/atlas/AtlasLayerPlan.h"
#include "ui/atlas/AtlasMaterial.h"
#include "ui/atlas/AtlasPaintTools.h"
#include "ui/atlas/AtlasKeptStrokes.h"

#include <cstddef>
#include <vector>

namespace ombrix::ui
{
/** The constants of the passes. */
struct AtlasRenderTuning
{
    float stackLightFar = 0.1f, stackLightNear = 0.34f;
    float activeSliceWidth = 2.0f;
    float ledLevelWeight = 0.06f, ledWarpWeight = 0.12f, ledMutateWeight = 0.1f;
    float scanPlateHeight = 0.74f;
    float neighbourAlpha = 0.22f, neighbourWidth = 1.25f;
};

/** The view's motion integrator: smoothed position, glow, swell and the free-running phases. */
struct AtlasMotionState
{
    float energy = 0.0f, follow = 0.0f, slowFollow = 0.0f, glow = 0.0f, swell = 0.0f;
    float warpPhase = 0.0f, mutatePhase = 0.0f, pulsePhase = 0.0f;
};

struct AtlasPassContext
{
    const AtlasMaterial* material = nullptr;
    const AtlasPresentationPolicy* policy = nullptr;
    const AtlasLayerPlan* plan = nullptr;
    const AtlasShowcaseState* showcase = nullptr;
    const std::vector<FrameSlice>* slices = nullptr;
    const AtlasMotionState* motion = nullptr;
    const OMBRIX::Processor::AtlasTelemetryFrame* telemetry = nullptr;
    AtlasKeptStrokes* keptStrokes = nullptr; ///< the slices' stroke outlines from the paints before; none in a pass drawn once
    AtlasCamera camera;                      ///< computed once for the paint: every pass projects through it
    OMBRIX::Processor::AtlasPresentationFlags flags;
    AtlasRenderTuning tuning;
    juce::Colour primaryColour, secondaryColour;
    int truthKind = 0;
    int structureClass = 1; ///< of the shown profile
    int activeFrame = 0;
    int cameraOverride = 0;
    int frameShape = 0;
    bool analyzerAids = false;
    bool denseBacking = false; ///< the density field is drawn behind the stack
    bool canShowLed = false;
    float surfaceGain = 0.0f, ledGain = 0.0f, depthGain = 0.0f;

    bool isometric() const noexcept { return cameraOverride == 1; }
    bool frontReadable() const noexcept { return policy->profile == 0; }
    bool crisp() const noexcept { return truthKind == 1 && ! denseBacking && (structureClass == 0 || structureClass == 1); }
};

/** The pulse of the surface: LFO, level, onsets, cutoff motion, activity, velocities and motion energy. */
float atlasSurfacePulse (const OMBRIX::Processor::AtlasTelemetryFrame& t, const AtlasMotionState& motion) noexcept;
} // namespace ombrix::ui
