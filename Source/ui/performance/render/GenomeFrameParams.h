/*
    What one genome frame draws with: the scene's drives, the smoothed
    activity, the region runs and focus, and the camera. The renderer fills
    it once per frame; the mesh pass turns it into uniforms and the camera.
*/
#pragma once

#include "ui/performance/genome/GenomeCamera.h"

#include <array>

namespace OMBRIX::UI::Genome
{
struct GenomeFrameParams
{
    float time = 0.0f; ///< scene time in seconds
    float morph = 0.0f, energy = 0.0f, texture = 0.0f, space = 0.0f;
    float backgroundAtmosphere = 0.0f; ///< 0..1
    float pulse = 0.0f, chaos = 0.0f, shimmer = 0.0f, glintEnergy = 0.0f;
    float noteAttack = 0.0f;       ///< 0 when note rungs are off
    float activityEnvelope = 0.0f; ///< 0..1
    float exposure = 0.92f;
    int debugMode = 0;
    int regionMassColorEnabled = 0;
    int regionRunCount = 0;                      ///< 0..24
    std::array<float, 24 * 4> regionRunData {};  ///< start, end, weight (on from 0.5), reserved
    std::array<float, 24 * 4> regionRunColor {}; ///< red, green, blue 0..1, intensity 0..2
    float focusS01 = -1.0f, selectedS01 = -1.0f;
    int semanticFocusSlot = -1, semanticSelectedSlot = -1;
    float cameraYawDegrees = -24.0f, cameraPitchDegrees = 8.0f, cameraRollDegrees = -11.5f;
    float cameraDistance = 3.15f;
    float cameraPanX = 0.0f, cameraPanY = -0.03f;
    std::array<float, 3> cameraTarget {};
    float cameraTargetAmount = 0.0f;
    int cameraStage = 0;
    int cameraFixed = 0;
    int orbitEnabled = 0;
    float orbitAngle = 0.0f; ///< radians
    int sharpSpecular = 0;

    /** The camera's part of the frame. */
    GenomeCameraPose cameraPose() const noexcept
    {
        GenomeCameraPose pose;
        pose.time = time;
        pose.space = space;
        pose.cameraYawDegrees = cameraYawDegrees;
        pose.cameraPitchDegrees = cameraPitchDegrees;
        pose.cameraRollDegrees = cameraRollDegrees;
        pose.cameraDistance = cameraDistance;
        pose.cameraPanX = cameraPanX;
        pose.cameraPanY = cameraPanY;
        pose.cameraTarget = cameraTarget;
        pose.cameraTargetAmount = cameraTargetAmount;
        pose.cameraFixed = cameraFixed != 0;
        pose.orbitAngle = orbitAngle;
        return pose;
    }
};

/** The distance-driven look of a frame: shared by the mesh uniforms and the background. */
struct GenomeDetailTerms
{
    float distance = 0.05f; ///< max(space x 0.1 + camera distance, 0.05)
    float near = 0.0f, inspect = 0.0f, far = 0.0f;
    float genomeLod = 0.0f, detailAmount = 0.0f, macroSurfaceScale = 1.0f;
};

GenomeDetailTerms genomeDetailTerms (const GenomeFrameParams& params) noexcept;
} // namespace OMBRIX::UI::Genome
