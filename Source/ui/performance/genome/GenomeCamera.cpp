/*
 * Builds the view as a chain of elementary matrices, adds an OpenGL-style perspective projection
 * and returns both with their product. Matrices are column-major: the translation sits in elements
 * 12 to 14. Nothing is kept between calls, so equal poses and sizes give equal matrices.
 */
#include "ui/performance/genome/GenomeCamera.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace OMBRIX::UI::Genome
{
namespace
{
constexpr float kDefaultAspect = 1.6f;
constexpr float kFieldOfViewDegrees = 36.0f;
constexpr float kNear = 0.05f;
constexpr float kFar = 16.0f;

float radians (float degrees) noexcept
{
    return degrees * juce::MathConstants<float>::pi / 180.0f;
}

GenomeMatrix translation (float x, float y, float z) noexcept
{
    auto m = identityMatrix();
    m[12] = x, m[13] = y, m[14] = z;
    return m;
}

GenomeMatrix scaling (float s) noexcept
{
    auto m = identityMatrix();
    m[0] = m[5] = m[10] = s;
    return m;
}

GenomeMatrix rotationX (float a) noexcept
{
    auto m = identityMatrix();
    m[5] = std::cos (a), m[6] = std::sin (a), m[9] = -std::sin (a), m[10] = std::cos (a);
    return m;
}

GenomeMatrix rotationY (float a) noexcept
{
    auto m = identityMatrix();
    m[0] = std::cos (a), m[2] = -std::sin (a), m[8] = std::sin (a), m[10] = std::cos (a);
    return m;
}

GenomeMatrix rotationZ (float a) noexcept
{
    auto m = identityMatrix();
    m[0] = std::cos (a), m[1] = std::sin (a), m[4] = -std::sin (a), m[5] = std::cos (a);
    return m;
}
} // namespace

GenomeCameraMatrices computeCameraMatrices (const GenomeCameraPose& pose, int viewportWidth, int viewportHeight) noexcept
{
    const auto aspect = viewportWidth > 0 && viewportHeight > 0 ? (float) viewportWidth / (float) viewportHeight : kDefaultAspect;
    const auto scale = 1.05f + 0.05f * pose.space;
    // The idle sway is an angle in radians, at most 0.05 at space 0 and 0.075 at space 1, with a
    // period of about 114 seconds.
    const auto sway = pose.cameraFixed ? 0.0f : std::sin (pose.time * 0.055f) * (0.05f + 0.025f * pose.space);
    const auto k = juce::jlimit (0.0f, 1.0f, pose.cameraTargetAmount);

    // A point passes through these factors from the last to the first: target shift, scale, pitch,
    // yaw, roll, then the pan and push back. Reordering them changes the pivot of the rotations.
    auto view = translation (pose.cameraPanX, pose.cameraPanY, -(pose.cameraDistance + 0.1f * pose.space));
    view = multiplyMatrices (view, rotationZ (radians (pose.cameraRollDegrees)));
    view = multiplyMatrices (view, rotationY (radians (pose.cameraYawDegrees) + sway + pose.orbitAngle));
    view = multiplyMatrices (view, rotationX (radians (pose.cameraPitchDegrees)));
    view = multiplyMatrices (view, scaling (scale));
    // At 1 the target sits on the pivot and at 0 it is ignored; values between move the pivot part
    // of the way.
    view = multiplyMatrices (view, translation (-k * pose.cameraTarget[0], -k * pose.cameraTarget[1], -k * pose.cameraTarget[2]));

    const auto f = 1.0f / std::tan (radians (kFieldOfViewDegrees * 0.5f));
    GenomeMatrix projection {};
    projection[0] = f / juce::jmax (aspect, 0.001f);
    projection[5] = f;
    // Depth maps to -1 at the near plane and +1 at the far plane after the division by w, which
    // element 11 sets to -z.
    projection[10] = (kFar + kNear) / (kNear - kFar);
    projection[11] = -1.0f;
    projection[14] = 2.0f * kFar * kNear / (kNear - kFar);

    return { view, projection, multiplyMatrices (projection, view) };
}

float pickRadiusForDistance (float pixels) noexcept
{
    return pixels < 10.0f ? 10.0f : juce::jmin (pixels, 72.0f);
}

int semanticRungStart (int totalRungs, int semanticRungs) noexcept
{
    // For 40 rungs with 12 semantic ones this gives 20 - 6 = 14. buildGenomeMesh places its
    // markers by the same arithmetic, so the two have to change together.
    const auto h = totalRungs / 2 - semanticRungs / 2;
    return h < 0 ? 0 : juce::jmin (juce::jmax (totalRungs - semanticRungs, 0), h);
}
} // namespace OMBRIX::UI::Genome
