// A pass context over a real display grid: the decisions, material and
// slices a paint of the atlas would hand its passes.
#pragma once

#include "AtlasPreviewFixtures.h"
#include "ui/atlas/AtlasPassContext.h"

#include <vector>

namespace ombrix::ui::fixtures
{
// Builds a display grid, projects it into slices and links everything a pass reads into one
// context. The context holds pointers to the scene's own members, so what a test changes in
// policy, plan or showcase reaches the next pass directly. For the same reason a copied scene
// would still point into its source.
struct PassScene
{
    OMBRIX::Processor::WavetablePreview display;
    AtlasMaterial material;
    AtlasPresentationPolicy policy;
    AtlasLayerPlan plan;
    AtlasShowcaseState showcase;
    std::vector<FrameSlice> slices;
    AtlasMotionState motion;
    OMBRIX::Processor::AtlasTelemetryFrame telemetry;
    AtlasPassContext context;
    juce::Rectangle<float> plot { 40.0f, 30.0f, 400.0f, 240.0f };

    PassScene (int frames, int samples)
        : display (analysedPreview (0, 0.9f, 0.9f, frames, samples))
    {
        material.traceColour = juce::Colour (0xff1ca3f7u);
        material.accentColour = juce::Colour (0xffe39a28u);
        material.inkColour = juce::Colour (0xfff4f7fcu);
        material.stageColour = juce::Colour (0xff161a22u);
        AtlasCamera camera;
        camera.yaw = 20.0f;
        camera.pitch = -20.0f;
        // The slices are computed once here; a test that edits the display samples must build them
        // again.
        buildFrameSlices (display, camera, plot, {}, slices);
        context.material = &material;
        context.policy = &policy;
        context.plan = &plan;
        context.showcase = &showcase;
        context.slices = &slices;
        context.motion = &motion;
        context.telemetry = &telemetry;
        context.camera = camera;
        context.truthKind = 1;
        context.surfaceGain = 1.0f;
    }
};
} // namespace ombrix::ui::fixtures
