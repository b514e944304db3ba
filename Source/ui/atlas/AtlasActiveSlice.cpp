/*
 * Strokes the active slice in layers along one curve, faint glow first and the strong ink line
 * above it, then adds a shimmer built by buildLedShimmerPath. The waveform LED is a separate pass,
 * dimmed by atlasLedVisibility. Everything is read through the pointers in AtlasPassContext, which
 * are used without null tests, so the caller must have set them. Nothing is kept between calls.
 */
#include "ui/atlas/AtlasActiveSlice.h"

#include <algorithm>
#include <cmath>

namespace ombrix::ui
{
void paintAtlasActiveSlice (juce::Graphics& g, const AtlasPassContext& c)
{
    const auto& slices = *c.slices;
    const int a = c.activeFrame;
    const int count = (int) slices.size();
    if (count == 0 || a < 0 || a >= count)
        return;
    const auto& m = *c.material;
    const auto& t = *c.telemetry;
    const bool front = c.frontReadable(), iso = c.isometric(), led = c.canShowLed;
    const float glow = std::clamp (c.motion->glow, 0.0f, 1.0f);
    const float widthScale = m.glowScale * m.activeSliceLift;
    const float sg = c.showcase->active ? 1.0f + c.showcase->activeGlow * (iso ? 0.1f : 0.18f) : 1.0f;
    // The common strength of this pass: the strokes below multiply it into their alpha, apart from
    // the shimmer, which uses ledGain. Factors compound, so truthKind 2 without the LED leaves
    // 0.62 * 0.42, about 0.26, of the usual strength.
    const float v = (front ? 1.18f : 1.06f) * (c.truthKind == 2 ? 0.62f : 1.0f) * (led ? 1.0f : 0.42f) * c.plan->emphasis
                    * m.emphasisTarget * m.glowScale * (c.analyzerAids ? 1.0f : 1.12f) * sg;

    if (led)
    {
        // Neighbours are drawn first so that the active slice covers them. The isometric view
        // shows one on each side, the others two; those beyond either end of the stack are
        // skipped.
        const int span = iso ? 1 : 2;
        for (int k = -span; k <= span; ++k)
        {
            if (k == 0 || a + k < 0 || a + k >= count)
                continue;
            // Fades with distance: 2/3 for the nearest neighbour and 1/3 for the second, applied
            // to both alpha and width.
            const float e = 1.0f - (float) std::abs (k) / 3.0f;
            const float alpha = (t.level * 0.24f + 1.0f + glow * 0.14f)
                                * (v * c.tuning.neighbourAlpha * e * (front ? 1.14f : 1.0f) * (iso ? 0.38f : 0.48f));
            const float width = ((front ? 0.16f : 0.0f) + c.tuning.neighbourWidth + (iso ? 0.12f : 0.0f)) * e * widthScale;
            strokeAtlasPath (g, slices[(size_t) (a + k)].curve, atAlpha (m.traceColour, alpha), width);
        }
    }

    const auto& s = slices[(size_t) a];
    const float p = atlasSurfacePulse (t, *c.motion);
    // Nearer slices get thicker lines: the factor is 0.92 at nearness 0 and 1.18 at nearness 1.
    const float cn = s.meanNearness * 0.26f + 0.92f;
    const float baseWidth = c.tuning.activeSliceWidth;
    // The showcase halo is wider than the glow that follows, so it has to lie underneath.
    if (c.showcase->active && ! iso)
        strokeAtlasPath (g, s.curve,
                         atAlpha (m.traceColour, (p * 0.18f + 1.0f + glow * 0.12f)
                                                     * (v * c.showcase->activeGlow * (front ? 0.18f : 0.14f))),
                         ((front ? 4.4f : 3.6f) * cn + baseWidth) * widthScale);

    const float j = front ? (iso ? 2.95f : 2.55f) : (iso ? 2.4f : 2.12f);
    const float i = front ? 0.32f : 0.4f;
    strokeAtlasPath (g, s.curve,
                     atAlpha (m.traceColour, ((front ? 1.1f : 0.96f) * v * (iso ? 0.28f : 0.16f)) * (p * 0.12f + 1.0f + glow * 0.08f)),
                     (j * cn + baseWidth + i * p) * widthScale);
    strokeAtlasPath (g, s.curve,
                     atAlpha (m.accentColour, ((front ? 0.44f : 0.38f) * v * (iso ? 0.22f : 0.12f)) * (p * 0.07f + 1.0f + glow * 0.05f)),
                     ((front ? 0.54f : 0.42f) * cn + baseWidth) * (iso ? 0.96f : m.edgeTarget * 0.04f + 0.82f));
    const float q = front ? (iso ? 1.26f : 1.0f) : (iso ? 1.02f : 0.82f);
    // The ink core leaves out activeSliceWidth and widthScale, so tuning the glow's width does not
    // thicken the line itself.
    strokeAtlasPath (g, s.curve, atAlpha (m.inkColour, ((front ? 1.2f : 1.1f) * v * (iso ? 0.7f : 0.42f)) * (p * 0.12f + 1.0f)),
                     (m.glowTarget * 0.1f + 1.0f) * q * cn);

    if (led && ! iso)
    {
        const auto shimmer = buildLedShimmerPath (c, s);
        if (! shimmer.isEmpty())
            strokeAtlasPath (g, shimmer, atAlpha (m.accentColour, c.ledGain * (p * 0.06f + 0.05f + glow * 0.05f)), p * 0.35f + 0.95f);
    }
}

// Works from the slice's points, not its stroked curve. Gain multiplies both offsets, so at zero
// the copy would lie exactly on the original; the early return skips that case.
juce::Path buildLedShimmerPath (const AtlasPassContext& c, const FrameSlice& slice)
{
    juce::Path path;
    const float a = c.ledGain;
    const auto& pts = slice.points;
    if (a <= 0.0f || pts.empty())
        return path;
    const auto& t = *c.telemetry;
    const float twoPi = juce::MathConstants<float>::twoPi;
    const float glow = std::clamp (c.motion->glow, 0.0f, 1.0f);
    const float p = atlasSurfacePulse (t, *c.motion);
    const float s0 = std::sin (twoPi * t.lfoPhase[0]), s1 = std::sin (twoPi * t.lfoPhase[1]);
    const float hy = glow * 1.8f + 1.2f, ly = p * 0.7f + s1 * 0.9f, hx = glow * 1.6f + 0.8f;
    const int n = (int) pts.size();
    path.preallocateSpace (3 * n);
    for (int j = 0; j < n; ++j)
    {
        const float u = (float) j / (float) std::max (n - 1, 1);
        // One sine wave runs along the slice and moves with warpPhase, bending the copy, while s0
        // and ly shift it as a whole. With gain 1, glow 0 and both sines at 1, x moves by (0.5 +
        // 0.8) * 0.8 = 1.04.
        const float s = std::sin (twoPi * u + 1.3f * c.motion->warpPhase);
        const juce::Point<float> q (pts[(size_t) j].x + (s * 0.5f + 0.8f * s0) * a * hx, pts[(size_t) j].y + (s * 0.3f + ly) * a * hy);
        if (j == 0)
            path.startNewSubPath (q);
        else
            path.lineTo (q);
    }
    return path;
}

float atlasLedVisibility (const AtlasPassContext& c) noexcept
{
    // This test comes first, so the analytic guard gives 0.32 even when truthKind is 0.
    if (c.policy->analyticGuard || c.truthKind == 2)
        return 0.32f;
    if (c.truthKind == 0)
        return 0.0f;
    const auto& show = *c.showcase;
    // The factors multiply: a front-readable view with a suppressed LED, and nothing else dimming
    // it, gets 0.86 * 0.56, about 0.48.
    return (c.frontReadable() ? 0.86f : 1.0f) * (c.canShowLed ? 1.0f : 0.58f)
           * (show.active ? (show.tier == (int) AtlasShowcaseTier::FullHero ? 0.78f : 0.66f) : 1.0f)
           * (c.plan->ledSuppressed ? 0.56f : 1.0f);
}

void paintAtlasWaveformLed (juce::Graphics& g, const AtlasPassContext& c)
{
    const auto& slices = *c.slices;
    // One suppression alone does not end the pass, since the LED and the echoes have their own
    // policy tests below.
    if (slices.empty() || (c.plan->ledSuppressed && c.plan->echoesSuppressed))
        return;
    const auto& t = *c.telemetry;
    const int count = (int) slices.size();
    const int w = c.activeFrame;
    const bool valid = w >= 0 && w < count;
    const int voices = std::clamp (t.unisonVoices, 1, 16);
    // Warp and mutate each count by the larger of their depth and current value.
    const float drive = c.tuning.ledLevelWeight * t.level + c.tuning.ledWarpWeight * std::max (t.warpDepth, t.warp)
                        + c.tuning.ledMutateWeight * std::max (t.mutateDepth, t.mutate);
    // Without canShowLed this joins the 0.58 already inside v, so the LED keeps 0.55 * 0.58, about
    // 0.32.
    const float u = c.canShowLed ? 1.0f : 0.55f;
    const float v = atlasLedVisibility (c);

    if (c.policy->waveformLed && valid)
        strokeAtlasPath (g, slices[(size_t) w].curve,
                         atAlpha (c.secondaryColour,
                                  std::clamp (drive + 0.05f + std::clamp (c.motion->glow, 0.0f, 1.0f) * 0.12f, 0.0f, 1.0f) * v * u * 0.72f),
                         c.tuning.activeSliceWidth + 0.45f);

    if (! c.policy->waveformEchoes || voices <= 1 || ! valid || c.depthGain <= 0.0f)
        return;
    // Echoes stand at least one frame away: a spread of 0.2 rounds to 0 and is raised to 1, while
    // a spread of 1 gives 2.
    const int r = std::max ((int) std::lround (t.unisonSpread * 2.0f), 1);
    const int lo = std::max (w - r, 0), hi = std::min (w + r, count - 1);
    const auto echo = atAlpha (c.primaryColour, c.depthGain * (t.auxC * 0.1f + 0.05f));
    // At an end of the stack the clamp brings the echo back onto the active frame, where it is
    // left out.
    if (lo != w)
        strokeAtlasPath (g, slices[(size_t) lo].curve, echo, 0.85f);
    if (hi != w)
        strokeAtlasPath (g, slices[(size_t) hi].curve, echo, 0.85f);
}
} // namespace ombrix::ui
