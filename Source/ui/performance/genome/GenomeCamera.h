/*
    The genome view's one camera: model-view and projection matrices from
    the frame's camera pose, and the numbers the pick frame measures rungs
    with. The same matrices drive the shaders and the page's hit-testing,
    so both agree on where a rung is. Pure functions; any thread.
*/
#pragma once

#include "ui/performance/genome/GenomeMatrix.h"

namespace OMBRIX::UI::Genome
{
/** The camera's part of a frame's parameters. Angles in degrees; the orbit angle in radians. */
struct GenomeCameraPose
{
    float time = 0.0f;  ///< scene time in seconds
    float space = 0.0f; ///< the scene's space drive
    float cameraYawDegrees = 0.0f, cameraPitchDegrees = 0.0f, cameraRollDegrees = 0.0f;
    float cameraDistance = 0.0f;
    float cameraPanX = 0.0f, cameraPanY = 0.0f;
    std::array<float, 3> cameraTarget {};
    float cameraTargetAmount = 0.0f; ///< 0..1
    bool cameraFixed = false;        ///< the pose was set explicitly: no idle sway
    float orbitAngle = 0.0f;
};

struct GenomeCameraMatrices
{
    GenomeMatrix modelView {}, projection {}, modelViewProjection {};
};

/** The camera for a target of the size in pixels (aspect 1.6 when either side is not positive). */
GenomeCameraMatrices computeCameraMatrices (const GenomeCameraPose& pose, int viewportWidth, int viewportHeight) noexcept;

/** A rung's hit radius in pixels from the on-screen distance of its outer edge: 10..72. */
float pickRadiusForDistance (float pixels) noexcept;

/** The first helix rung of the semantic rungs: they sit in the middle of totalRungs. */
int semanticRungStart (int totalRungs, int semanticRungs) noexcept;
} // namespace OMBRIX::UI::Genome
