// The atlas camera: the projection's fixed points and failure, the
// isometric pose, the occupancy fit and the hexagonal layout.
#include <gtest/gtest.h>

#include "ui/atlas/AtlasCamera.h"

#include <limits>

using namespace ombrix::ui;

// Builds cameras from pose inputs or by hand and compares what they project with values worked out
// in the test. A camera maps a point (place along the frame, sample value, place in the table) to
// a screen position and a nearness. The two make functions turn host and rig inputs into such a
// camera, and the fit then scales and recentres it for a viewport. Each test makes its own camera
// and inputs, but within a test the inputs carry over from one check to the next.
TEST (AtlasCamera, TheVolumeCentreProjectsToTheViewportCentre)
{
    const juce::Rectangle<float> viewport { 10.0f, 20.0f, 300.0f, 200.0f };

    for (const auto& [yaw, pitch, roll] : { std::tuple { 0.0f, 0.0f, 0.0f }, std::tuple { 45.0f, -35.264f, 0.0f },
                                            std::tuple { 170.0f, 60.0f, 12.0f } })
    {
        AtlasCamera camera;
        camera.yaw = yaw;
        camera.pitch = pitch;
        camera.roll = roll;
        const auto p = camera.project (0.5f, 0.0f, 0.5f, viewport);
        EXPECT_NEAR (p.x, 160.0f, 1.0e-3f) << yaw;
        EXPECT_NEAR (p.y, 120.0f, 1.0e-3f) << yaw;
        EXPECT_GT (p.nearness, 0.0f);
    }

    // With the default pose, only the third argument differs between the next two points, so the
    // order of their nearness comes from depth alone. Slices sorted by nearness rely on this
    // direction.
    AtlasCamera level;
    const auto back = level.project (0.5f, 0.0f, 0.0f, viewport);
    const auto front = level.project (0.5f, 0.0f, 1.0f, viewport);
    EXPECT_LT (back.nearness, front.nearness) << "the first frame lies at the back";
    EXPECT_LT (level.project (0.5f, 1.0f, 0.5f, viewport).y, 120.0f) << "a higher sample is higher on screen";

    // A NaN extent spoils the whole projection. The result falls back to the viewport's centre, 10
    // + 300 / 2 = 160 and 20 + 200 / 2 = 120, with a nearness of 0 to tell it from the positive
    // values above.
    AtlasCamera broken;
    broken.extentX = std::numeric_limits<float>::quiet_NaN();
    const auto lost = broken.project (0.0f, 0.0f, 0.0f, viewport);
    EXPECT_EQ (lost.x, 160.0f);
    EXPECT_EQ (lost.y, 120.0f);
    EXPECT_EQ (lost.nearness, 0.0f);
}

TEST (AtlasCamera, TheIsometricPoseOfThePrismHost)
{
    AtlasIsometricInputs in;
    in.prismHost = true;
    in.cameraScaleTuning = true;
    in.framingScale = 1.0f;
    const auto c = makeIsometricCamera (in);
    EXPECT_EQ (c.yaw, 45.0f);
    EXPECT_FLOAT_EQ (c.pitch, -35.264f);
    EXPECT_FLOAT_EQ (c.distance, 3.3f);
    EXPECT_FLOAT_EQ (c.extentX, 2.1624f);
    EXPECT_FLOAT_EQ (c.scaleX, 1.38f * 1.08f);
    EXPECT_FLOAT_EQ (c.offsetY, -0.026f);

    // A framing scale of 2 counts as 1.06, so scaleX becomes 1.06 x 1.4904, about 1.58, and not
    // twice the value above.
    in.framingScale = 2.0f;
    EXPECT_FLOAT_EQ (makeIsometricCamera (in).scaleX, 1.06f * 1.38f * 1.08f) << "the framing scale is limited to 1.06";

    in = {};
    // The inputs were reset first, so these numbers come from the guard without the prism host's
    // tuning.
    in.analyticGuard = true;
    const auto guarded = makeIsometricCamera (in);
    EXPECT_FLOAT_EQ (guarded.distance, 3.34f + 0.06f);
    EXPECT_FLOAT_EQ (guarded.extentZ, 1.24f * 0.95f);
}

TEST (AtlasCamera, TheAutomaticCameraFollowsTheRig)
{
    AtlasCameraRigInputs flat;
    flat.projection = 0;
    flat.frontReadable = true;

    for (const auto glow : { 1.0f, 1.6f, 3.0f })
    {
        flat.glowScale = glow;
        const auto c = makeAutomaticCamera (flat);
        // A glow of 1 gives 11 x 0.74 = 8.14 and a glow of 3 gives 14 x 0.74 = 10.36; both are
        // held at the upper limit of 4.2.
        EXPECT_FLOAT_EQ (c.yaw, juce::jlimit (1.6f, 4.2f, ((glow - 1.0f) * 1.5f + 11.0f) * 0.74f)) << glow;
        EXPECT_FLOAT_EQ (c.pitch, -10.0f) << glow;
        EXPECT_EQ (c.roll, 0.0f) << "at rest";
    }

    flat.analyticGuard = true;
    const auto guarded = makeAutomaticCamera (flat);
    EXPECT_EQ (guarded.yaw, 0.0f);
    EXPECT_EQ (guarded.pitch, -9.0f);
    EXPECT_FLOAT_EQ (guarded.extentZ, 0.82f);

    // The guard is still set from above; pose tuning replaces its yaw of 0.
    flat.poseTuning = true;
    EXPECT_EQ (makeAutomaticCamera (flat).yaw, 7.5f) << "pose tuning of a guarded front-readable camera";

    AtlasCameraRigInputs moving;
    moving.frontReadable = false;
    moving.swell = 1.0f;
    moving.pulsePhase = 0.25f;
    EXPECT_FLOAT_EQ (makeAutomaticCamera (moving).roll, 0.35f) << "a full swell at a quarter phase in the depth profile";
}

TEST (AtlasCamera, TheFitFillsItsShareOfThePlot)
{
    AtlasCamera camera;
    camera.yaw = 20.0f;
    camera.pitch = -18.0f;
    // Pushes the volume off centre, so the recentring checked below has something to undo.
    camera.offsetX = 0.3f;
    AtlasFitContext context;
    AtlasCameraFit fit;

    // A fit that fails must hand back the camera as it came, since a caller may use the result
    // without looking at valid.
    const auto unchanged = fitCamera (camera, { 0.0f, 0.0f, 1.0f, 1.0f }, context, fit);
    EXPECT_FALSE (fit.valid) << "a 1 x 1 viewport";
    EXPECT_EQ (unchanged.scaleX, camera.scaleX);
    EXPECT_EQ (unchanged.offsetX, camera.offsetX);

    const juce::Rectangle<float> viewport { 0.0f, 0.0f, 480.0f, 300.0f };
    const auto fitted = fitCamera (camera, viewport, context, fit);
    ASSERT_TRUE (fit.valid);
    EXPECT_EQ (fit.scaleX, fit.scaleY) << "uniform unless asked per axis";
    EXPECT_GE (fit.scaleX, context.tuning.minScale);
    EXPECT_LE (fit.scaleX, context.tuning.maxScale);
    EXPECT_NEAR (fit.bounds.getCentreX(), viewport.getCentreX(), 0.5f) << "recentred";
    EXPECT_NEAR (fit.bounds.getCentreY(), viewport.getCentreY(), 0.5f);
    EXPECT_TRUE (fitted.scaleX != camera.scaleX || fit.scaleX == 1.0f);

    context.tuning.perAxisScale = true;
    context.tuning.minScale = 0.01f; // no limits, so each axis takes its own share
    context.tuning.maxScale = context.tuning.maxScaleY = 10.0f;
    const auto perAxis = solveCameraFit (camera, viewport, context);
    // perAxisScale stays on, so equal scales here show that the isometric flag overrides it.
    context.isometric = true;
    const auto iso = solveCameraFit (camera, viewport, context);
    EXPECT_NE (perAxis.scaleX, perAxis.scaleY) << "the automatic camera may scale each axis";
    EXPECT_EQ (iso.scaleX, iso.scaleY) << "the isometric camera never does";

    // With no extent the projected bounds have no size, which leaves nothing to scale to the plot.
    AtlasCamera flat;
    flat.extentX = flat.extentY = flat.extentZ = 0.0f;
    EXPECT_FALSE (solveCameraFit (flat, viewport, {}).valid) << "a volume that projects to a point";
}

TEST (AtlasCamera, TheHexagonLayoutOfThePrismHost)
{
    // A margin of 12 on each side leaves 176 x 96; the shorter side sets the hexagon's radius, 48
    // x 0.94 = 45.12.
    const auto layout = makeHexagonLayout ({ 0.0f, 0.0f, 200.0f, 120.0f }, 12.0f, 0.94f, 0.86f);
    EXPECT_EQ (layout.kind, 1);
    EXPECT_EQ (layout.bounds, juce::Rectangle<float> (12.0f, 12.0f, 176.0f, 96.0f));

    const auto hex = layout.clipPath.getBounds();
    EXPECT_NEAR (hex.getWidth(), 2.0f * 45.12f, 1.0e-3f) << "R = 96 / 2 x 0.94, corners left and right";
    EXPECT_NEAR (hex.getHeight(), 2.0f * 45.12f * std::sin (60.0f * 0.017453292f), 1.0e-3f) << "top and bottom flat";
    EXPECT_NEAR (layout.plot.getWidth(), 69.07f, 0.01f);
    EXPECT_NEAR (layout.plot.getHeight(), 55.11f, 0.01f);
    EXPECT_TRUE (layout.clipPath.contains (layout.bounds.getCentre()));
}
