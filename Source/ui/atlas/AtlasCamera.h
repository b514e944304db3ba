/*
    AtlasCamera: how a point of the wavetable atlas's table volume reaches
    the screen. The volume's axes are u (0..1 along a frame), v (the sample
    value) and w (0..1 through the stack, 0 the first frame, at the back).
    A point is rotated by yaw, then pitch, pushed away by the distance,
    scaled by a blend of orthographic and perspective scale, rolled in the
    screen plane and placed in the viewport.

    The occupancy fit scales and recentres a camera so that its projected
    volume (27 points of the volume's box) fills a chosen share of the plot
    rectangle; the isometric camera is the fixed true-isometric pose.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ombrix::ui
{
struct AtlasProjectedPoint
{
    float x = 0.0f, y = 0.0f; ///< pixels
    float nearness = 0.0f;    ///< 1 at the near plane, 0 at the far plane or for a point that does not project
};

struct AtlasCamera
{
    float yaw = 0.0f;          ///< degrees about the vertical axis
    float pitch = 0.0f;        ///< degrees about the horizontal axis; negative looks down on the stack
    float roll = 0.0f;         ///< degrees in the screen plane
    float distance = 3.0f;     ///< volume units added to the rotated depth; also the orthographic scale's inverse
    float fieldOfView = 30.0f; ///< degrees, at least 10
    float nearPlane = 0.1f;    ///< volume units; nearness 1
    float farPlane = 10.0f;    ///< volume units; nearness 0
    float offsetX = 0.0f;      ///< half plot widths
    float offsetY = 0.0f;      ///< half plot heights
    float extentX = 2.0f;      ///< volume units spanned by u 0..1
    float extentY = 1.0f;      ///< volume units of a sample value of 1
    float extentZ = 1.0f;      ///< volume units spanned by w 0..1
    float scaleX = 1.0f;       ///< screen scale of projected x
    float scaleY = 1.0f;       ///< screen scale of projected y
    float perspective = 1.0f;  ///< 0 orthographic .. 1 perspective

    /** The point (u, v, w) of the volume in viewport; the viewport's centre with nearness 0 when it does not
        project to a finite position. */
    AtlasProjectedPoint project (float u, float v, float w, juce::Rectangle<float> viewport) const noexcept;
};

/** The shares of the plot the fitted volume should fill, and the limits of the fit's scale. */
struct AtlasFitTuning
{
    float fillX = 0.76f, fillY = 0.66f, minScale = 0.66f, maxScale = 1.04f;
    bool perAxisScale = false;
    float maxScaleY = 1.3f, verticalBias = 0.0f;
    float isoFillX = 0.84f, isoFillY = 0.8f, isoMinScale = 0.86f, isoMaxScale = 1.2f, isoVerticalBias = 0.0f;
    float margin = 0.035f, centring = 1.0f;
};

/** The result of a fit: the scales it applied and the volume's bounds and occupancy after it. */
struct AtlasCameraFit
{
    bool valid = false;
    float fillX = 0.0f, fillY = 0.0f;
    float occupancyX = 0.0f, occupancyY = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    juce::Rectangle<float> bounds;
};

/** What a fit needs to know of the presentation. */
struct AtlasFitContext
{
    AtlasFitTuning tuning;
    bool isometric = false;     ///< the true-isometric camera: its own fill targets, always a uniform scale
    bool frontReadable = false; ///< the front-readable profile, whose volume is measured a little taller
};

/** The screen rectangle of the volume's 27 box points; empty for an empty viewport or a flat projection. */
juce::Rectangle<float> projectedVolumeBounds (const AtlasCamera& camera, juce::Rectangle<float> viewport,
                                              bool frontReadable) noexcept;

/** The scales that make the volume fill the tuning's share of viewport; not valid for a viewport of 1 px
    or less or a volume that projects to almost nothing. */
AtlasCameraFit solveCameraFit (const AtlasCamera& camera, juce::Rectangle<float> viewport, const AtlasFitContext& context) noexcept;

/** camera scaled by the fit, then recentred and biased; fit receives what was applied (not valid, and the
    camera unchanged, when the fit could not be solved). */
AtlasCamera fitCamera (AtlasCamera camera, juce::Rectangle<float> viewport, const AtlasFitContext& context,
                       AtlasCameraFit& fit) noexcept;

/** What the isometric pose depends on. */
struct AtlasIsometricInputs
{
    bool prismHost = false;         ///< the hexagonal Prism host
    bool showcase = false;          ///< a showcase is active
    bool analyticGuard = false;     ///< the presentation guards an analytic preview
    bool cameraScaleTuning = false; ///< the presentation flag
    float framingScale = 1.0f;      ///< the host's scale times the material's framing scale
};

/** The true-isometric camera: yaw 45, pitch -35.264, without motion. */
AtlasCamera makeIsometricCamera (const AtlasIsometricInputs& inputs) noexcept;

/** What the automatic camera depends on: the presentation's projection, host and profile, the showcase,
    the material's camera scales and the motion at this moment. */
struct AtlasCameraRigInputs
{
    int projection = 1;         ///< 0 analytic flat, 1 balanced, 2 premium
    bool prismHost = false;     ///< the hexagonal Prism host
    bool frontReadable = true;  ///< the front-readable profile (else the depth showcase)
    bool analyticGuard = false; ///< the presentation guards an analytic preview
    bool poseTuning = false;    ///< the presentation flag cameraPoseTuning
    bool occupancy = false;     ///< the presentation fills the plot
    float hostScale = 1.0f;     ///< the host's first scale times the material's framing scale
    float hostSpanScale = 1.0f; ///< the host's second scale
    float framingX = 1.0f;      ///< base screen scales of the render tuning
    float framingY = 1.0f;
    bool showcase = false;                                                                           ///< a showcase is active
    bool fullHero = false;                                                                           ///< its tier is FullHero
    bool cameraBreath = false;                                                                       ///< it breathes the camera
    float showcaseMotion = 0.0f;                                                                     ///< its motion amount, 0..1
    float showcaseZoom = 1.0f;                                                                       ///< its camera zoom
    bool materialShowcase = false;                                                                   ///< the material's showcase switch
    float glowScale = 1.0f, cameraMotionScale = 1.0f, cameraSwayScale = 1.0f, cameraFitScale = 1.0f; ///< material
    float swell = 0.0f, pulsePhase = 0.0f;                                                           ///< the motion state
    float cutoff = 0.0f;                                                                             ///< smoothed telemetry cutoff, 0..1
};

/** The automatic camera: a template by projection, adjusted for the host, the profile, the showcase and the
    motion, replaced by the flat pose under an analytic guard, then posed, scaled and distanced. */
AtlasCamera makeAutomaticCamera (const AtlasCameraRigInputs& inputs) noexcept;

/** The region of the view the atlas draws in. */
struct AtlasLayout
{
    juce::Rectangle<float> bounds; ///< the inset view
    juce::Rectangle<float> plot;   ///< where the volume is projected
    juce::Path clipPath;
    int kind = 0; ///< 0 inset rectangle, 1 hexagon
};

/** The hexagon (flat top and bottom) inside bounds less inset, of radius min side / 2 x radiusScale, with a
    plot rectangle of contentScale of its bounds. */
AtlasLayout makeHexagonLayout (juce::Rectangle<float> bounds, float inset, float radiusScale, float contentScale);
} // namespace ombrix::ui
