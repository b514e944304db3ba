/*
 * Makes camera poses for the atlas, projects points of its volume to the screen, and fits a pose
 * to a viewport. makeIsometricCamera and makeAutomaticCamera produce poses by applying adjustments
 * in a fixed order. fitCamera takes a pose by value, gets scale factors from solveCameraFit, then
 * corrects the offsets; both measure through projectedVolumeBounds, which calls
 * AtlasCamera::project. No state is kept between calls. makeHexagonLayout stands apart and yields
 * a clip path and a plot rectangle.
 */
#include "ui/atlas/AtlasCamera.h"

#include <cmath>
#include <limits>

namespace ombrix::ui
{
namespace
{
constexpr float kRadiansPerDegree = 0.017453292f;

/** lo when value is below lo, else at most hi. */
float atLeastThenAtMost (float value, float lo, float hi) noexcept
{
    // Unlike juce::jlimit this accepts lo above hi, and lo is tested first. With lo 1 and hi 0.8,
    // a value of 0.9 gives 1 but 1.2 gives 0.8.
    return value < lo ? lo : juce::jmin (value, hi);
}

bool hasArea (juce::Rectangle<float> r) noexcept
{
    return r.getWidth() > 0.0f && r.getHeight() > 0.0f;
}

void measureOccupancy (AtlasCameraFit& fit, juce::Rectangle<float> bounds, juce::Rectangle<float> viewport) noexcept
{
    // Occupancy is a share of the viewport: 1 fills it and more than 1 spills over. The floor of
    // one pixel guards the division.
    fit.bounds = bounds;
    fit.occupancyX = bounds.getWidth() / juce::jmax (viewport.getWidth(), 1.0f);
    fit.occupancyY = bounds.getHeight() / juce::jmax (viewport.getHeight(), 1.0f);
}
} // namespace

// Turns the point by yaw, then pitch, finds its scale from the resulting depth, and rolls it in
// the screen plane last, so roll does not change depth.
AtlasProjectedPoint AtlasCamera::project (float u, float v, float w, juce::Rectangle<float> viewport) const noexcept
{
    const auto cx = viewport.getX() + viewport.getWidth() * 0.5f;
    const auto cy = viewport.getY() + viewport.getHeight() * 0.5f;
    // u and w run from 0 to 1 and are centred here; v is already signed around 0. Larger z is
    // farther away, so before any rotation w = 1 is the near side.
    const auto px = (u - 0.5f) * extentX;
    const auto py = v * extentY;
    const auto pz = (0.5f - w) * extentZ;

    const auto a = yaw * kRadiansPerDegree;
    const auto x1 = std::cos (a) * px + std::sin (a) * pz;
    const auto z1 = std::cos (a) * pz - std::sin (a) * px;

    const auto b = pitch * kRadiansPerDegree;
    const auto y2 = std::cos (b) * py - std::sin (b) * z1;
    auto z2 = std::cos (b) * z1 + std::sin (b) * py + juce::jmax (distance, nearPlane + 0.15f);
    // Keeps depth in front of the near plane, as the perspective scale divides by it.
    z2 = juce::jmax (z2, nearPlane + 0.001f);

    const auto ortho = 1.0f / juce::jmax (distance, 0.25f);
    const auto persp = 1.0f / std::tan (juce::jmax (fieldOfView, 10.0f) * kRadiansPerDegree * 0.5f) / z2;
    // Blends a parallel scale that ignores depth with a perspective one. The two differ in size:
    // at distance 2.85 and a field of view of 33 degrees, the centre of the volume gets 0.35 from
    // the first and 1.19 from the second. Changing perspective therefore also changes how large
    // the volume looks, which the fit can make up for.
    const auto s = (persp - ortho) * juce::jlimit (0.0f, 1.0f, perspective) + ortho;

    const auto r = roll * kRadiansPerDegree;
    const auto sx = x1 * std::cos (r) - y2 * std::sin (r);
    const auto sy = x1 * std::sin (r) + y2 * std::cos (r);

    AtlasProjectedPoint point;
    // The offset is inside the scaling, in units of half a viewport, so a given offset moves the
    // picture farther when the scale is larger. fitCamera divides by the scale for this reason.
    point.x = (s * sx + offsetX) * juce::jmax (viewport.getWidth(), 1.0f) * 0.5f * scaleX + cx;
    // Subtracted because screen y grows downwards while v grows upwards.
    point.y = cy - (s * sy + offsetY) * juce::jmax (viewport.getHeight(), 1.0f) * 0.5f * scaleY;
    point.nearness = 1.0f - juce::jlimit (0.0f, 1.0f, (z2 - nearPlane) / juce::jmax (farPlane - nearPlane, 0.001f));

    // A broken projection falls back to the viewport's centre with no nearness, so paths do not
    // receive infinite or NaN coordinates.
    if (! std::isfinite (point.x) || ! std::isfinite (point.y))
        return { cx, cy, 0.0f };

    return point;
}

juce::Rectangle<float> projectedVolumeBounds (const AtlasCamera& camera, juce::Rectangle<float> viewport, bool frontReadable) noexcept
{
    if (! hasArea (viewport))
        return {};

    // The measured height goes slightly past the -1 to 1 range of v, leaving headroom around
    // full-scale waves.
    const auto a = frontReadable ? 1.08f : 1.02f;
    auto minX = std::numeric_limits<float>::max(), minY = minX;
    auto maxX = std::numeric_limits<float>::lowest(), maxY = maxX;

    for (const auto u : { 0.0f, 0.5f, 1.0f })
        for (const auto v : { -a, 0.0f, a })
            for (const auto w : { 0.0f, 0.5f, 1.0f })
            {
                const auto p = camera.project (u, v, w, viewport);
                minX = juce::jmin (minX, p.x);
                maxX = juce::jmax (maxX, p.x);
                minY = juce::jmin (minY, p.y);
                maxY = juce::jmax (maxY, p.y);
            }

    // Written as negated tests so that a NaN difference is rejected along with a flat or empty
    // extent.
    if (! (maxX - minX > 0.0f) || ! (maxY - minY > 0.0f))
        return {};

    return { minX, minY, maxX - minX, maxY - minY };
}

// Computes factors without touching the camera. Early returns leave whatever was measured so far
// in the result but do not set valid, which fitCamera checks before applying anything.
AtlasCameraFit solveCameraFit (const AtlasCamera& camera, juce::Rectangle<float> viewport, const AtlasFitContext& context) noexcept
{
    AtlasCameraFit fit;
    const auto& t = context.tuning;

    if (viewport.getWidth() <= 1.0f || viewport.getHeight() <= 1.0f)
        return fit;

    // The margin sets the largest share an axis may fill, from 0.8 to 1. A margin of 0.05 turns a
    // requested fill of 1.2 into 0.95.
    const auto cap = 1.0f - juce::jlimit (0.0f, 0.2f, t.margin);
    const auto limitFill = [cap] (float fill)
    { return fill < 0.1f ? 0.1f : juce::jmin (fill, cap); };
    fit.fillX = limitFill (context.isometric ? t.isoFillX : t.fillX);
    fit.fillY = limitFill (context.isometric ? t.isoFillY : t.fillY);

    const auto bounds = projectedVolumeBounds (camera, viewport, context.frontReadable);

    if (! hasArea (bounds))
        return fit;

    measureOccupancy (fit, bounds, viewport);

    if (fit.occupancyX <= 0.001f || fit.occupancyY <= 0.001f)
        return fit;

    // The factor that would bring an axis to its target: fill 0.9 at occupancy 0.6 needs 1.5.
    const auto gx = fit.fillX / fit.occupancyX, gy = fit.fillY / fit.occupancyY;
    const auto lo = context.isometric ? t.isoMinScale : t.minScale;
    const auto hi = context.isometric ? t.isoMaxScale : t.maxScale;

    if (! context.isometric && t.perAxisScale)
    {
        fit.scaleX = atLeastThenAtMost (gx, lo, hi);
        // maxScaleY can raise the vertical limit above hi but cannot lower it.
        fit.scaleY = atLeastThenAtMost (gy, lo, juce::jmax (t.maxScaleY, hi));
    }
    else
    {
        // One factor for both axes keeps the proportions, and the smaller one prevents
        // overfilling: 1.5 and 1.2 give 1.2. The lower limit still wins if both fall below it.
        fit.scaleX = fit.scaleY = atLeastThenAtMost (juce::jmin (gx, gy), lo, hi);
    }

    fit.valid = true;
    return fit;
}

AtlasCamera fitCamera (AtlasCamera camera, juce::Rectangle<float> viewport, const AtlasFitContext& context, AtlasCameraFit& fit) noexcept
{
    // fit is overwritten even on failure, when the camera comes back unchanged.
    fit = solveCameraFit (camera, viewport, context);

    if (! fit.valid)
        return camera;

    const auto& t = context.tuning;
    // Multiplies instead of assigning, because the fit was measured with the pose's own scales in
    // place.
    camera.scaleX *= fit.scaleX;
    camera.scaleY *= fit.scaleY;

    // Bounds are measured again because scaling has moved them, and the centring step must use the
    // new scale.
    if (const auto b = projectedVolumeBounds (camera, viewport, context.frontReadable); hasArea (b))
    {
        const auto g = juce::jlimit (0.0f, 1.0f, t.centring);
        // Turns a pixel error into offset units. With a width of 400 and scaleX 1.25 one unit is
        // 250 pixels, so 50 pixels off gives 0.2, of which centring applies its share.
        camera.offsetX += (viewport.getCentreX() - b.getCentreX())
                          / juce::jmax (juce::jmax (camera.scaleX, 0.05f) * viewport.getWidth() * 0.5f, 1.0f) * g;
        camera.offsetY -= (viewport.getCentreY() - b.getCentreY())
                          / juce::jmax (juce::jmax (camera.scaleY, 0.05f) * viewport.getHeight() * 0.5f, 1.0f) * g;

        // Measures once more so that fit describes the camera being returned; if this yields no
        // area, the earlier figures stay.
        if (const auto centred = projectedVolumeBounds (camera, viewport, context.frontReadable); hasArea (centred))
            measureOccupancy (fit, centred, viewport);
    }

    const auto bias = context.isometric ? t.isoVerticalBias : t.verticalBias;

    if (std::abs (bias) > 0.0001f)
    {
        // Comes after centring, which would otherwise cancel it. The scale and the half viewport
        // drop out in project, so a bias of 0.05 at a height of 300 moves the picture 15 pixels
        // down, as long as scaleY is at least 0.25.
        camera.offsetY -= juce::jlimit (-0.12f, 0.12f, bias) * 2.0f / juce::jmax (camera.scaleY, 0.25f);

        if (const auto biased = projectedVolumeBounds (camera, viewport, context.frontReadable); hasArea (biased))
            measureOccupancy (fit, biased, viewport);
    }

    return camera;
}

AtlasCamera makeIsometricCamera (const AtlasIsometricInputs& in) noexcept
{
    const auto prism = in.prismHost;
    AtlasCamera c;
    c.nearPlane = 0.1f;
    c.farPlane = 10.0f;
    c.yaw = 45.0f;
    // With the 45 degree yaw this is the classic isometric angle, arctan(1/√2), at which the three
    // axes are equally foreshortened. The low perspective value below keeps the view close to
    // parallel.
    c.pitch = -35.264f;
    c.distance = prism ? 3.48f : 3.34f;
    c.fieldOfView = 24.5f;
    c.offsetY = prism ? -0.02f : -0.01f;
    c.extentX = prism ? 2.12f : 2.14f;
    c.extentY = prism ? 1.08f : 1.09f;
    c.extentZ = prism ? 1.2f : 1.24f;
    c.perspective = prism ? 0.14f : 0.12f;

    const auto k = juce::jlimit (0.98f, 1.06f, in.framingScale);
    c.scaleX = k * (prism ? 1.38f : 1.3f);
    c.scaleY = k * (prism ? 1.38f : 1.32f);

    const auto scaleBoth = [&c] (float f)
    {
        c.scaleX *= f;
        c.scaleY *= f;
    };

    if (in.showcase)
    {
        c.distance += prism ? 0.03f : 0.02f;
        scaleBoth (1.01f);
    }

    if (in.analyticGuard)
    {
        c.distance += 0.06f;
        c.extentZ *= 0.95f;
        scaleBoth (0.98f);
    }

    // Distance is assigned here, which drops what the showcase and the guard added to it, while
    // their scale and extent factors remain. With showcase on and no prism host or guard, distance
    // goes from 3.36 to 3.2 and scaleX at framing 1 becomes 1.3 * 1.01 * 1.1, about 1.44. This
    // block must stay last.
    if (in.cameraScaleTuning)
    {
        c.distance = prism ? 3.3f : 3.2f;
        c.extentX *= prism ? 1.02f : 1.03f;
        c.extentY *= 1.04f;
        c.extentZ *= prism ? 1.18f : 1.21f;
        scaleBoth (prism ? 1.08f : 1.1f);
        c.offsetY -= prism ? 0.006f : 0.004f;
    }

    return c;
}

// The numbered steps build on one another, with later ones multiplying, clamping or replacing
// earlier values, so moving a step changes the pose.
AtlasCamera makeAutomaticCamera (const AtlasCameraRigInputs& in) noexcept
{
    constexpr auto pi = juce::MathConstants<float>::pi;
    const auto prism = in.prismHost, depth = ! in.frontReadable, show = in.showcase;
    AtlasCamera c;
    c.nearPlane = 0.1f;
    c.farPlane = 10.0f;
    c.offsetX = 0.0f;
    c.roll = 0.0f;

    // 1. The template of the projection.
    float yawBase = 0.0f, sx = in.framingX, sy = in.framingY;

    switch (in.projection)
    {
        case 0:
            c.pitch = -8.0f, c.distance = 3.35f, c.fieldOfView = 28.0f, c.extentX = 2.0f, c.extentY = 1.08f, c.extentZ = 0.88f;
            yawBase = 6.0f, c.perspective = 0.22f;
            break;
        case 1:
            c.pitch = -18.0f, c.distance = 2.85f, c.fieldOfView = 33.0f, c.extentX = 2.08f, c.extentY = 1.12f, c.extentZ = 1.2f;
            yawBase = 2.0f, c.perspective = 0.95f;
            break;
        case 2:
            c.pitch = -23.0f, c.distance = 2.58f, c.fieldOfView = 36.5f, c.extentX = 2.14f, c.extentY = 1.18f, c.extentZ = 1.34f;
            yawBase = 1.0f, c.perspective = 1.0f, sx *= 0.98f, sy *= 1.06f;
            break;
        default:
            c.pitch = -18.0f, c.distance = 2.85f, c.fieldOfView = 34.0f, c.extentX = 2.04f, c.extentY = 1.14f, c.extentZ = 1.18f;
            yawBase = 28.0f, c.perspective = 1.0f;
            break;
    }

    // 2. The host.
    float verticalBase = 0.0f;

    if (prism)
    {
        c.extentX *= 0.95f, c.extentY *= 0.93f, c.pitch -= 2.0f, c.distance += in.cameraMotionScale * 0.1f;
        sx *= 0.95f, sy *= 0.94f, c.yaw = yawBase, verticalBase = -0.018f;
    }
    else
    {
        // glowScale turns the camera a little on this host: 1.2 adds 0.3 degrees to the fixed 5.
        // The prism branch takes yawBase as it is.
        c.yaw = yawBase + (in.glowScale - 1.0f) * 1.5f + 5.0f, verticalBase = 0.008f;
    }

    // 3. The front-readable profile.
    if (in.frontReadable)
    {
        if (prism)
        {
            // From projection 1 the yaw of 2 becomes 2 * 0.72 + 0.65 = 2.09 and the pitch of -20
            // becomes -12.4, both inside their limits.
            c.yaw = juce::jlimit (0.9f, 2.2f, c.yaw * 0.72f + 0.65f), c.pitch = juce::jlimit (-13.0f, -9.0f, c.pitch * 0.62f);
            c.fieldOfView = juce::jlimit (30.0f, 33.0f, c.fieldOfView - 2.1f), c.distance += 0.14f, c.extentZ *= 0.84f;
            sy *= 0.96f, sx *= 1.02f, verticalBase = -0.008f;
        }
        else
        {
            // Here projection 1 with glowScale 1 arrives with yaw 7; 7 * 0.74 = 5.18 is cut to
            // 4.2.
            c.yaw = juce::jlimit (1.6f, 4.2f, c.yaw * 0.74f), c.pitch = juce::jlimit (-14.0f, -10.0f, c.pitch * 0.72f);
            c.fieldOfView = juce::jlimit (31.0f, 34.0f, c.fieldOfView - 1.8f), c.distance += 0.1f, c.extentZ *= 0.88f;
            sy *= 0.98f, verticalBase = 0.004f;
        }
    }

    // 4. The showcase.
    if (show)
    {
        if (prism)
        {
            c.yaw = juce::jlimit (1.0f, 2.0f, c.yaw * 0.9f), c.pitch -= 1.2f;
            c.distance += in.fullHero ? 0.12f : 0.08f, c.fieldOfView += in.fullHero ? 0.6f : 0.2f;

            if (in.fullHero)
                c.extentX *= 0.97f, c.extentY *= 1.02f, c.extentZ *= 1.1f, sx *= 0.98f, sy *= 0.99f;
            else
                c.extentZ *= 1.04f;
        }
        else
        {
            c.yaw = juce::jlimit (1.8f, 3.6f, c.yaw * (in.fullHero ? 0.96f : 0.94f)), c.pitch -= 0.6f;
            c.distance += in.fullHero ? 0.08f : 0.04f, c.fieldOfView += in.fullHero ? 0.4f : 0.1f;

            if (in.fullHero)
                c.extentX *= 0.99f, c.extentY *= 1.01f, c.extentZ *= 1.04f;
            else
                c.extentZ *= 1.02f;
        }
    }

    // 5. Motion.
    auto sway = depth ? 1.0f : 0.28f;

    // The showcase damps the sway: the factor runs from 0.5 to 0.88 with cameraBreath and from 0.2
    // to 0.42 without. In the front-readable view it acts on a start of 0.28.
    if (show)
    {
        const auto m = juce::jlimit (0.0f, 1.0f, in.showcaseMotion);
        sway *= in.cameraBreath ? m * 0.38f + 0.5f : m * 0.22f + 0.2f;
    }

    // A whole sine over the pulse, so the roll swings both ways, by at most 0.35 degrees when
    // swell and sway are 1.
    c.roll = std::sin (2.0f * pi * in.pulsePhase) * 0.35f * in.swell * sway;
    c.pitch -= in.swell * 1.8f * sway;
    c.distance -= in.swell * 0.06f * in.cameraSwayScale * (depth ? 0.82f : 0.3f) * (show ? 0.54f : 1.0f);
    c.fieldOfView += (in.cutoff * 0.6f + in.swell * 0.8f) * (depth ? 0.82f : 0.5f) * (show ? 0.56f : 1.0f)
                     * (in.cameraMotionScale * 0.1f + 0.94f);
    // Half a sine over the pulse, so the lift stays on one side and is back at zero at both ends
    // of the phase.
    c.offsetY = verticalBase
                + std::sin (pi * in.pulsePhase) * 0.003f * (depth ? in.swell * 0.6f + 0.2f : 0.16f) * (show ? 0.52f : 1.0f);

    // 6. The analytic guard replaces all of that with the flat pose.
    if (in.analyticGuard)
    {
        // sx and sy are replaced too, so framing drops out, but glow, host scale and the distance
        // terms of step 8 still apply.
        c.yaw = 0.0f, c.pitch = -9.0f, c.roll = 0.0f, c.distance = 3.45f, c.fieldOfView = 27.0f, c.offsetY = 0.0f;
        c.extentX = 1.98f, c.extentY = 1.06f, c.extentZ = 0.82f, c.perspective = 0.16f, sx = 0.9f, sy = 0.38f;
    }

    // 7. Pose tuning of the front-readable profile.
    if (in.poseTuning && in.frontReadable)
    {
        // Runs after the guard, so a guarded front-readable view ends up tilted to about -16
        // degrees instead of keeping -9.
        if (in.analyticGuard)
        {
            c.yaw = prism ? 6.5f : 7.5f, c.pitch = prism ? -15.5f : -16.5f, c.distance += prism ? 0.18f : 0.16f;
            c.fieldOfView = juce::jlimit (27.0f, 31.0f, c.fieldOfView + 1.2f), sy *= 1.08f;
            c.extentZ *= prism ? 1.2f : 1.24f, c.perspective = juce::jmax (c.perspective, 0.34f);
        }
        else if (prism)
        {
            // Continuing the projection 1 example without swell or showcase, yaw 2.09 becomes 8.09
            // and pitch -12.4 becomes -17.4.
            c.yaw = juce::jlimit (6.0f, 9.5f, c.yaw + 6.0f), c.pitch = juce::jlimit (-20.0f, -16.0f, c.pitch - 5.0f);
            c.fieldOfView += 0.8f, c.extentZ *= 1.16f, c.distance += 0.12f, sy *= 1.04f;
        }
        else
        {
            c.yaw = juce::jlimit (7.5f, 11.5f, c.yaw + 6.5f), c.pitch = juce::jlimit (-21.5f, -17.0f, c.pitch - 5.5f);
            c.fieldOfView += 0.8f, c.extentZ *= 1.18f, c.distance += 0.1f, sy *= 1.04f;
        }
    }

    // 8. Scales and distance.
    const auto e = in.glowScale * 0.02f;
    const auto zoom = show ? juce::jlimit (0.82f, 0.98f, in.showcaseZoom * 0.88f) : 1.0f;
    c.scaleX = sx * in.hostScale * zoom * (e + 0.86f);
    c.scaleY = sy * (in.occupancy ? 1.0f : 0.96f) * in.hostScale * zoom * (e + 0.87f);
    // The floor bounds the division below, so a small sway or span scale can stretch the distance
    // by a factor of 1.39 at most. With both at 1 and no showcase, prism host or material
    // showcase, 2.85 becomes 2.85 / 0.98 + 0.22, about 3.13.
    const auto span = juce::jmax (in.cameraSwayScale * in.hostSpanScale * (show ? 0.96f : 0.98f), 0.72f);
    c.distance = c.distance / span + (show ? 0.34f : 0.22f) + (prism ? 0.1f : 0.0f)
                 + (in.materialShowcase ? in.cameraFitScale * 0.02f : 0.0f);
    return c;
}

AtlasLayout makeHexagonLayout (juce::Rectangle<float> bounds, float inset, float radiusScale, float contentScale)
{
    AtlasLayout layout;
    layout.kind = 1;
    // An inset larger than half the bounds gives a zero size, not a negative one.
    layout.bounds = { bounds.getX() + inset, bounds.getY() + inset, juce::jmax (bounds.getWidth() - 2.0f * inset, 0.0f),
                      juce::jmax (bounds.getHeight() - 2.0f * inset, 0.0f) };

    const auto centre = layout.bounds.getCentre();
    const auto radius = juce::jmin (layout.bounds.getWidth(), layout.bounds.getHeight()) * 0.5f * juce::jlimit (0.1f, 1.0f, radiusScale);

    for (int k = 0; k < 6; ++k)
    {
        // Angles are clockwise from the top and start at 30 degrees, which gives flat edges above
        // and below and points at the left and right. The shape is 2 radii wide but about 1.73
        // high.
        const auto a = (float) (k * 60 + 30) * kRadiansPerDegree;
        const juce::Point<float> vertex { centre.x + radius * std::sin (a), centre.y - radius * std::cos (a) };

        if (k == 0)
            layout.clipPath.startNewSubPath (vertex);
        else
            layout.clipPath.lineTo (vertex);
    }

    layout.clipPath.closeSubPath();

    const auto hex = layout.clipPath.getBounds();
    const auto c = juce::jlimit (0.1f, 1.0f, contentScale);
    // Sized from the hexagon's own box, not the bounds. A radius of 100 at full content scale
    // gives about 178 by 142, whose corners reach past the slanted sides.
    const auto width = hex.getWidth() * c * 0.89f, height = hex.getHeight() * c * 0.82f;
    // Centred, then raised by 1.2 percent of the hexagon's height, about 2 units in that example.
    layout.plot = { hex.getX() + hex.getWidth() * 0.5f - width * 0.5f,
                    hex.getY() + hex.getHeight() * 0.5f - height * 0.5f - hex.getHeight() * 0.012f, width, height };
    return layout;
}
} // namespace ombrix::ui
