/*
 * Lays a slice down in layers, its body first and the strokes of its curve over it. Alphas and
 * widths are worked out once from the style, the slice, the motion and the telemetry, and truth
 * kind 2 gets weaker, estimate-tinted colours. The slice's strokes go through outlines kept under
 * slice and role, or are stroked plainly when none are kept. Ribs are a pass of their own for kind
 * 2: they are gathered into two paths and stroked together at the end.
 */
#include "ui/atlas/AtlasSlicePainter.h"

#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cmath>

namespace ombrix::ui
{
namespace
{
/** A gradient from the lower left to the upper right of area. */
juce::ColourGradient diagonalGradient (juce::Rectangle<float> area, juce::Colour from, juce::Colour to)
{
    return juce::ColourGradient (from, area.getBottomLeft(), to, area.getTopRight(), false);
}
/** The strokes kept for each slice: of its body and of its curve. */
constexpr int kStrokesPerSlice = 5;
} // namespace

void strokeAtlasSlicePath (juce::Graphics& g, const juce::Path& path, int keptSlice, int role, juce::Colour colour, float width,
                           const AtlasPassContext& c)
{
    jassert (role >= 0 && role < kStrokesPerSlice);
    if (c.keptStrokes == nullptr || keptSlice < 0)
        return strokeAtlasPath (g, path, colour, width);
    if (path.isEmpty() || g.getClipBounds().isEmpty() || colour.getAlpha() == 0)
        return;
    g.setColour (colour);
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // The entry is slice x 5 + role, so role 2 of slice 3 is entry 17. A role of 5 or more would
    // land on an entry of the next slice, so another stroke per slice means raising
    // kStrokesPerSlice.
    fillPathNarrowed (g, c.keptStrokes->outline ((std::size_t) keptSlice * kStrokesPerSlice + (std::size_t) role, path, width, scale));
}

juce::Rectangle<float> atlasSliceArea (const FrameSlice& slice)
{
    const auto body = slice.body.getBounds();
    return (body.getWidth() > 0.0f && body.getHeight() > 0.0f) ? body : slice.curve.getBounds();
}

juce::ColourGradient atlasPlainBodyGradient (juce::Rectangle<float> area, juce::Colour start, juce::Colour end,
                                             float stop1, juce::Colour colour1, float stop2, juce::Colour colour2)
{
    auto gradient = diagonalGradient (area, start, end);
    gradient.addColour (stop1, colour1);
    gradient.addColour (stop2, colour2);
    return gradient;
}

void paintAtlasSlice (juce::Graphics& g, const FrameSlice& slice, const AtlasSliceStyle& style, const AtlasPassContext& c)
{
    const auto& m = *c.material;
    // n comes from the slice and only sets stroke widths through G; mean comes from the style and
    // drives the alphas and the extra strokes, so the two may differ.
    const float n = OMBRIX::Math::clampUnitSaturating (slice.meanNearness);
    const float span = OMBRIX::Math::clampUnitSaturating (style.nearnessSpan);
    const float light = OMBRIX::Math::clampUnitSaturating (style.light);
    const float mean = OMBRIX::Math::clampUnitSaturating (style.meanNearness);
    const float pulse = atlasSurfacePulse (*c.telemetry, *c.motion);
    const float d = style.focusDistance;
    const bool iso = style.isometric;
    const int truth = c.truthKind;
    const bool heavy = style.structureClass == 2 || style.structureClass == 3;
    // An isometric slice is its curve alone unless the accent or real detail asks for the body; a
    // flat slice asks for it regardless.
    const bool drawBody = ! iso || c.showcase->sliceAccent || c.policy->realDetail;

    // With gain 1 and neither dense backing nor crispness, kind 1 gives 1, kind 2 gives 0.7 x 0.78
    // = 0.546 and other kinds give 0.7.
    float v = (truth == 1 ? 1.0f : 0.7f) * style.gain * (truth == 2 ? 0.78f : 1.0f)
              * (style.denseBacking ? (style.structureClass == 3 ? 0.68f : 0.8f) : 1.0f)
              * (style.crisp ? (style.showcase ? 1.18f : 1.25f) : 1.0f);
    float A = 1.0f, w = 0.052f;
    if (iso)
    {
        v *= 1.02f;
        // Strength steps down with distance from the focus, later here than in the flat stack: d =
        // 5 keeps 1 here but gives 0.58 there.
        A = d > 14.0f ? 0.48f : d > 8.0f ? 0.72f
                                         : 1.0f;
        w = 0.038f;
    }
    else
    {
        v *= style.frontReadable ? 1.12f : 1.0f;
        A = d > 4.0f ? 0.58f : d > 2.4f ? 0.78f
                                        : 1.0f;
    }
    A *= v;

    // A carries gain and distance into every alpha below, and the last factors set the scale of
    // each layer. In the flat stack with A at 1, F runs from 0.026 to about 0.07.
    const float F = (mean * 0.42f + 0.5f + span * 0.24f + light * 0.18f) * A * w;
    const float B = (mean * 0.4f + 0.42f + light * 0.26f + span * 0.22f) * A * (iso ? 0.056f : 0.072f);
    const float K = (mean * 0.48f + 0.42f + light * 0.24f + span * 0.24f) * A * (iso ? 0.165f : 0.15f);
    const float E = (light * 0.28f + 0.3f + pulse * 0.26f + span * 0.2f) * A * (iso ? 0.12f : 0.135f) * m.edgeTarget;
    const float Lg = (light * 0.34f + 0.34f + mean * 0.24f + pulse * 0.16f) * A * (iso ? 0.09f : 0.105f);
    const float G = (iso ? n * 0.52f + 0.92f + light * 0.22f + span * 0.16f : n * 0.48f + 0.94f + light * 0.24f + span * 0.18f)
                    * style.strokeScale;

    juce::Colour P, S;
    if (style.denseBacking)
    {
        P = m.denseTraceColour;
        S = m.denseAccentColour;
    }
    else
    {
        P = truth == 2 ? m.estimateColour.interpolatedWith (m.traceColour, 0.12f) : m.traceColour;
        S = truth == 2 ? m.accentColour.interpolatedWith (m.estimateColour, 0.34f) : m.accentColour;
    }
    const auto Q = P.interpolatedWith (m.inkColour, truth == 2 ? 0.18f : heavy ? 0.1f
                                                                               : 0.14f);

    const auto area = atlasSliceArea (slice);
    if (drawBody && ! area.isEmpty() && ! slice.body.isEmpty())
    {
        const int k = style.keptSlice;
        g.setColour (atAlpha (m.stageColour.brighter (0.035f), F));
        fillPathNarrowed (g, slice.body);
        auto gradient = diagonalGradient (area, atAlpha (P, B * 0.72f), atAlpha (S, B * 0.52f));
        gradient.addColour (0.24, atAlpha (m.stageColour.interpolatedWith (P, 0.36f), B * 0.42f));
        gradient.addColour (0.54, atAlpha (Q, B * (truth == 2 ? 0.6f : 0.78f)));
        gradient.addColour (0.82, atAlpha (m.inkColour, B * 0.25f * m.glowTarget));
        g.setGradientFill (gradient);
        fillPathNarrowed (g, slice.body);
        strokeAtlasSlicePath (g, slice.body, k, 0, atAlpha (S, K * 0.22f), std::max (G * 0.24f, 0.26f), c);
    }
    const int k = style.keptSlice;
    // The accent stroke is wider than the trace stroke laid over it, by 0.36 flat and 0.44
    // isometric, so half of that shows as a rim on each side. A flat slice with G = 1.18 gets 1.66
    // under 1.3.
    strokeAtlasSlicePath (g, slice.curve, k, 1, atAlpha (S, E), (iso ? 0.62f : 0.48f) + G, c);
    strokeAtlasSlicePath (g, slice.curve, k, 2, atAlpha (P, K * (truth == 2 ? 0.82f : 1.05f)), (iso ? 0.18f : 0.12f) + G, c);
    // Crispness adds this stroke but not the next. Light 0.12 at mean 0.5 also stops here, since
    // the ink stroke needs light above 0.18 or mean above 0.62.
    if (light > 0.1f || mean > 0.52f || style.crisp)
        strokeAtlasSlicePath (g, slice.curve, k, 3, atAlpha (S, Lg * 0.74f), std::max (G * 0.56f, 0.46f), c);
    if (light > 0.18f || mean > 0.62f)
        strokeAtlasSlicePath (g, slice.curve, k, 4, atAlpha (m.inkColour, Lg * m.glowTarget), std::max (G * 0.32f, 0.32f), c);
}

void paintAtlasSliceRibs (juce::Graphics& g, const FrameSlice& slice, const AtlasSliceStyle& style, const AtlasPassContext& c)
{
    const auto& pts = slice.points;
    if (! c.flags.sculptedFallback || c.truthKind != 2 || pts.size() <= 4)
        return;
    const auto& m = *c.material;
    const bool iso = style.isometric;
    const float a = (style.light * 0.24f + 0.54f + style.meanNearness * 0.18f) * (iso ? 0.88f : 1.02f) * style.gain
                    * (style.denseBacking ? 0.72f : 1.0f);
    const auto area = atlasSliceArea (slice);
    if (a <= 0.001f || area.isEmpty())
        return;

    const float pulse = atlasSurfacePulse (*c.telemetry, *c.motion);
    const auto X1 = m.estimateColour.interpolatedWith (m.traceColour, 0.2f);
    const auto X2 = m.accentColour.interpolatedWith (m.estimateColour, 0.42f);
    const auto X3 = m.inkColour.interpolatedWith (X1, 0.48f);
    const float g1 = std::clamp (a * 0.055f, 0.0f, 1.0f);
    auto gradient = diagonalGradient (area, atAlpha (X1, g1 * 0.56f), atAlpha (X2, g1 * 0.42f));
    gradient.addColour (0.38, atAlpha (m.stageColour.interpolatedWith (X1, 0.28f), g1 * 0.36f));
    gradient.addColour (0.7, atAlpha (X3, g1 * (pulse * 0.12f + 0.34f)));
    g.setGradientFill (gradient);
    fillPathNarrowed (g, slice.body);

    juce::Path ribs, lit;
    int count = 0;
    const int step = iso ? 5 : 4;
    const float middle = area.getY() + area.getHeight() / 2.0f;
    // The bounds leave room for reading ci - 2 and ci + 2; a slice of six points has a single
    // candidate, at 2.
    for (int ci = 2; ci < (int) pts.size() - 3; ci += step)
    {
        const auto& p0 = pts[(size_t) ci];
        const float dx = pts[(size_t) ci + 1].x - pts[(size_t) ci - 1].x;
        const float dy = pts[(size_t) ci + 1].y - pts[(size_t) ci - 1].y;
        const float len = std::sqrt (dx * dx + dy * dy);
        // Neighbours that coincide give no direction, and the normal below divides by len.
        if (len < 0.001f)
            continue;
        const float steep = std::clamp (std::abs (dy) / (std::abs (dx) + std::abs (dy) + 0.001f), 0.0f, 1.0f);
        const float bend = std::clamp (std::abs ((pts[(size_t) ci + 2].y - pts[(size_t) ci + 1].y)
                                                 - (pts[(size_t) ci - 1].y - pts[(size_t) ci - 2].y))
                                           * 0.1f,
                                       0.0f, 1.0f);
        const float off = std::clamp (std::abs (p0.y - middle) / (area.getHeight() / 2.0f + 0.001f), 0.0f, 1.0f);
        // Adds a moving wave of 0 to 0.16, a base of 0.16 and up to 0.88 for distance from the
        // middle, steepness and bend. The sum can reach 1.2, hence the cap below. A level sample
        // on the middle line passes the 0.18 threshold only while the wave term is at least 0.02,
        // so ribs there come and go with pulsePhase.
        float mm = (0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * slice.position + (float) ci * 0.37f + 0.42f * c.motion->pulsePhase))
                       * 0.16f
                   + off * 0.34f + 0.16f + steep * 0.28f + bend * 0.26f;
        if (mm < 0.0f || std::min (mm, 1.0f) < 0.18f)
            continue;
        mm = std::min (mm, 1.0f);
        // The tangent turned by 90 degrees at unit length, so the rib crosses the curve squarely
        // and h is half its length.
        const float nx = -dy / len, ny = dx / len;
        const float h = (mm * 0.58f + 0.54f) * (iso ? 4.8f : 5.8f) * (style.light * 0.28f + 0.8f) * 0.5f;
        const juce::Line<float> rib (p0.x - h * nx, p0.y - h * ny, p0.x + h * nx, p0.y + h * ny);
        const float shift = mm * 1.2f + 0.7f;
        ribs.startNewSubPath (rib.getStart());
        ribs.lineTo (rib.getEnd());
        // The shift runs along the rib's own direction, so the lit copy stays on the same line and
        // sticks out at one end.
        lit.startNewSubPath (rib.getStart().translated (shift * nx, shift * ny));
        lit.lineTo (rib.getEnd().translated (shift * nx, shift * ny));
        ++count;
    }
    if (count == 0)
        return;
    const bool front = ! iso;
    // Drawn from widest to thinnest, so a later stroke does not hide the one beneath it.
    strokeAtlasPath (g, lit, atAlpha (m.stageColour.brighter (0.04f), (front ? 0.062f : 0.052f) * a), front ? 1.3f : 1.15f);
    strokeAtlasPath (g, ribs, atAlpha (X2, (front ? 0.135f : 0.115f) * a), front ? 0.82f : 0.7f);
    strokeAtlasPath (g, ribs, atAlpha (X3, a * 0.07f * m.glowTarget), front ? 0.34f : 0.3f);
}
} // namespace ombrix::ui
