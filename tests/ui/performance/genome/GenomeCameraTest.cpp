// The genome camera: the fixed perspective, the aspect of an empty target,
// the pose's order of transforms, the idle sway, and the pick frame's
// radius and rung range.
#include "ui/performance/genome/GenomeCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace OMBRIX::UI::Genome;

TEST (GenomeCamera, PerspectiveColumnsAndAnEmptyTarget)
{
    GenomeCameraPose pose;
    pose.cameraFixed = true;
    const auto wide = computeCameraMatrices (pose, 1600, 800);
    const auto f = 1.0f / std::tan (18.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR (wide.projection[0], f / 2.0f, 1.0e-5f);
    EXPECT_NEAR (wide.projection[5], f, 1.0e-5f);
    const float column2[] { 0.0f, 0.0f, -1.0062696f, -1.0f }, column3[] { 0.0f, 0.0f, -0.10031348f, 0.0f };
    for (size_t row = 0; row < 4; ++row)
    {
        EXPECT_NEAR (wide.projection[8 + row], column2[row], 1.0e-6f) << row;
        EXPECT_NEAR (wide.projection[12 + row], column3[row], 1.0e-7f) << row;
    }
    EXPECT_NEAR (computeCameraMatrices (pose, 0, 0).projection[0], f / 1.6f, 1.0e-5f);
    EXPECT_NEAR (computeCameraMatrices (pose, 300, -2).projection[0], f / 1.6f, 1.0e-5f);
}

TEST (GenomeCamera, ThePoseMovesTheWorldInFrontOfTheCamera)
{
    GenomeCameraPose pose;
    pose.cameraFixed = true;
    pose.cameraDistance = 2.0f;
    pose.cameraYawDegrees = 90.0f;
    pose.cameraPanX = 0.25f;
    auto camera = computeCameraMatrices (pose, 800, 500);
    // The world x axis, scaled by 1.05, turns to -z and is then pushed 2 away and panned.
    const auto p = transformPoint (camera.modelView, 1.0f, 0.0f, 0.0f);
    EXPECT_NEAR (p[0], 0.25f, 1.0e-5f);
    EXPECT_NEAR (p[2], -2.0f - 1.05f, 1.0e-5f);
    const auto clip = transformPoint (camera.modelViewProjection, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR (clip[3], 2.0f, 1.0e-5f) << "w is the distance in front of the camera";

    pose.cameraTarget = { 1.0f, 0.0f, 0.0f };
    pose.cameraTargetAmount = 3.0f; // limited to 1: the target comes to the centre
    camera = computeCameraMatrices (pose, 800, 500);
    const auto centred = transformPoint (camera.modelView, 1.0f, 0.0f, 0.0f);
    EXPECT_NEAR (centred[0], 0.25f, 1.0e-5f);
    EXPECT_NEAR (centred[2], -2.0f, 1.0e-5f);
}

TEST (GenomeCamera, OnlyAFreeCameraSways)
{
    GenomeCameraPose pose;
    pose.cameraDistance = 2.0f;
    pose.cameraFixed = true;
    const auto still = computeCameraMatrices (pose, 800, 500).modelView;
    pose.time = 28.5f; // a quarter of the sway's period of about 114 s
    EXPECT_EQ (computeCameraMatrices (pose, 800, 500).modelView, still);
    pose.cameraFixed = false;
    const auto swayed = computeCameraMatrices (pose, 800, 500).modelView;
    const auto yaw = std::atan2 (-swayed[2], swayed[0]);
    EXPECT_NEAR (yaw, std::sin (28.5f * 0.055f) * 0.05f, 1.0e-5f);
    EXPECT_LE (std::abs (yaw), 0.05f + 1.0e-6f);
}

TEST (GenomeCamera, PickRadiusAndTheSemanticRungRange)
{
    EXPECT_FLOAT_EQ (pickRadiusForDistance (5.0f), 10.0f);
    EXPECT_FLOAT_EQ (pickRadiusForDistance (33.0f), 33.0f);
    EXPECT_FLOAT_EQ (pickRadiusForDistance (200.0f), 72.0f);
    EXPECT_EQ (semanticRungStart (53, 8), 22);
    EXPECT_EQ (semanticRungStart (53, 60), 0);
    EXPECT_EQ (semanticRungStart (53, 53), 0);
    EXPECT_EQ (semanticRungStart (53, 0), 26);
}
} // namespace
