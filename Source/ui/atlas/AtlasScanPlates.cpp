/*
 * Paints the translucent plates that mark the scan position in the atlas. paintAtlasScanPlates
 * folds the state of the pass into one PlateStrength, then calls paintScanPlane for the main plate
 * and for up to two fainter ones trailing it in depth. Each plane is an eight-cornered fill from
 * buildScanPlatePath with posts and edges drawn over it, and both take their sizes from
 * atlasScanPlateShape. The pass context's pointers must be set, as they are used without a check.
 */
#include "ui/atlas/AtlasScanPlates.h"

#include <algorithm>
#include <cmath>

namespace ombrix::ui
{
namespace
{
juce::Point<float> projected (const AtlasPassContext& c, float u, float v, float w, juce::Rectangle<float> plot) noexcept
{
    const auto p = c.camera.project (u, v, w, plot);
    return { p.x, p.y };
}

struct PlateStrength
{
    float h, pulse, glow;
    bool front;
};

void paintScanPlane (juce::Graphics& g, const AtlasPassContext& c, const PlateStrength& s, juce::Rectangle<float> plot,
                     float depth, float weight, bool trailing)
{
    const auto& m = *c.material;
    const float k = weight * s.h;
    // Keeps the fill a faint tint: with level, pulse and k at 1 this is 0.07, and the accent stop
    // gets 0.07 * 0.44, about 0.03 alpha. The lines carry most of the visible shape.
    const float strength = (c.telemetry->level * 0.02f + 0.02f + s.pulse * 0.03f) * k;
    const float midY = plot.getCentreY();
    juce::ColourGradient gradient (atAlpha (m.traceColour, strength * 0.28f), plot.getX(), midY,
                                   atAlpha (m.accentColour, strength * 0.44f), plot.getRight(), midY, false);
    gradient.addColour (0.5, atAlpha (m.inkColour, strength * (trailing ? 0.08f : 0.12f)));
    g.setGradientFill (gradient);
    g.fillPath (buildScanPlatePath (c, depth, plot));

    const auto shape = atlasScanPlateShape (*c.motion, c.tuning.scanPlateHeight);
    const float e = trailing ? shape.postTrail : shape.postMain;
    const auto lo = projected (c, 0.23f, -e, depth, plot), hi = projected (c, 0.23f, e, depth, plot);
    const auto ro = projected (c, 0.77f, -e, depth, plot), ri = projected (c, 0.77f, e, depth, plot);
    const bool f = s.front;
    const auto line = [&g] (juce::Point<float> a, juce::Point<float> b, juce::Colour colour, float width)
    {
        // At zero glow a trailing plane has weight 0, so k is 0 and all its lines stop here.
        if (colour.getAlpha() == 0)
            return;
        g.setColour (colour);
        g.drawLine ({ a, b }, width);
    };
    const auto post = atAlpha (m.traceColour, k * (f ? 0.68f : 1.0f) * (s.glow * 0.04f + 0.04f));
    const float postWidth = trailing ? (f ? 0.28f : 0.42f) : (f ? 0.46f : 0.58f);
    line (lo, hi, post, postWidth);
    line (ro, ri, post, postWidth);
    line (lo, ro, atAlpha (m.traceColour, k * (f ? 0.38f : 1.0f) * (s.pulse * 0.028f + 0.026f)),
          trailing ? (f ? 0.16f : 0.34f) : (f ? 0.22f : 0.44f));
    line (hi, ri, atAlpha (m.accentColour, (s.pulse * 0.12f + 0.16f + s.glow * 0.1f) * k * (f ? 1.18f : 1.0f)),
          trailing ? (f ? 0.48f : 0.62f) : (f ? 1.02f : 0.92f));
    // Retraces the accent edge with a thinner ink line, so it has to come second.
    line (hi, ri, atAlpha (m.inkColour, k * (trailing ? (f ? 0.02f : 0.04f) : (f ? 0.12f : 0.1f))),
          trailing ? (f ? 0.12f : 0.2f) : (f ? 0.34f : 0.28f));
}
} // namespace

AtlasScanPlateShape atlasScanPlateShape (const AtlasMotionState& motion, float plateHeight) noexcept
{
    // At a plate height of 0.74, b is about 0.25 at rest and 0.36 with energy and glow at 1.
    // postMain stays near 0.33, so the posts outreach a resting plate.
    const float a = (motion.energy * 0.04f + std::clamp (motion.glow, 0.0f, 1.0f) * 0.1f + 0.34f) * plateHeight;
    AtlasScanPlateShape s;
    s.b = std::clamp (a, 0.14f, 0.46f);
    s.c = s.b * 0.14f;
    s.postMain = std::clamp (0.44f * plateHeight, 0.12f, 0.44f);
    s.postTrail = std::clamp (0.34f * plateHeight, 0.12f, 0.44f);
    return s;
}

juce::Path buildScanPlatePath (const AtlasPassContext& c, float depth, juce::Rectangle<float> plot)
{
    const auto s = atlasScanPlateShape (*c.motion, c.tuning.scanPlateHeight);
    // The corners run round the outline in order, tapering from b to c at both ends; another order
    // would make the path cross itself.
    const float corners[8][2] = { { 0.1f, -s.c }, { 0.21f, -s.b }, { 0.79f, -s.b }, { 0.9f, -s.c }, { 0.9f, s.c }, { 0.79f, s.b }, { 0.21f, s.b }, { 0.1f, s.c } };
    juce::Path path;
    for (int i = 0; i < 8; ++i)
    {
        const auto p = projected (c, corners[i][0], corners[i][1], depth, plot);
        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    path.closeSubPath();
    return path;
}

void paintAtlasScanPlates (juce::Graphics& g, const AtlasPassContext& c, juce::Rectangle<float> plot)
{
    if (c.slices->empty())
        return;
    const float p = std::clamp (c.motion->follow, 0.0f, 1.0f);
    const float glow = std::clamp (c.motion->glow, 0.0f, 1.0f);
    const bool front = c.frontReadable();
    // Each factor scales the whole plate. In the front view with truthKind 1, the LED shown, no
    // density layer, depthAmount 1 and edgeTarget 0.5, the product is 1.08; truthKind 2 would cut
    // it to about 0.58.
    float h = (front ? 1.08f : 1.02f) * (c.truthKind == 2 ? 0.54f : 1.0f) * (c.canShowLed ? 1.0f : 0.46f)
              * (c.plan->densityLayer ? 0.58f : c.plan->depthAmount) * (c.material->edgeTarget * 0.16f + 0.92f);
    if (c.isometric())
        h *= 0.58f;
    const PlateStrength s { h, atlasSurfacePulse (*c.telemetry, *c.motion), glow, front };

    paintScanPlane (g, c, s, plot, p, 1.0f, false);
    if (c.isometric())
        return;
    // The trail lies at smaller depths whichever way the scan moves. At glow 1 the offset is
    // -0.11, so a main plate at 0.5 trails at 0.39 and about 0.30; near depth 0 the clamp gathers
    // them at the end.
    const float o = -(glow * 0.08f + 0.03f);
    paintScanPlane (g, c, s, plot, std::clamp (p + o, 0.0f, 1.0f), (front ? 0.3f : 0.45f) * glow, true);
    if (! front && ! c.plan->densityLayer)
        paintScanPlane (g, c, s, plot, std::clamp (p + 1.85f * o, 0.0f, 1.0f), 0.22f * glow, true);
}
} // namespace ombrix::ui
