/*
 * Paints the stack of frame slices, by one of two routes. Without the second material, a plan
 * turns the pass context into one look per drawn slice (colours, widths and gradient stops), and
 * the drawing step applies those looks to the slice paths; the key hashes the same looks.
 * Otherwise the slices are styled and painted directly. Both routes share the slice selection, the
 * distance terms and the overall gain, so a change to these reaches both. The front-lite painter
 * stands apart: it draws every slice and takes its light from nearness instead of the active
 * frame.
 */
#include "ui/atlas/AtlasFrameStack.h"

#include "platform/NumericHelpers.h"
#include "ui/atlas/AtlasHashChain.h"

#include <algorithm>
#include <cmath>

namespace ombrix::ui
{
namespace
{
// One factor for the whole stack, the product of the surface gain, the plan's depth amount and
// three adjustments for view, analyzer aids and showcase. With a surface gain of 1, a depth amount
// of 0.5, the isometric view, a frame shape other than 1, analyzer aids on and no showcase it is
// 0.5 * 1.14 = 0.57.
float stackGain (const AtlasPassContext& c) noexcept
{
    const bool hex = c.frameShape == 1;
    const float s1 = c.isometric() ? (hex ? 1.18f : 1.14f) : c.denseBacking ? (hex ? 1.24f : 1.22f)
                                                                            : (hex ? 1.34f : 1.3f);
    const float s2 = c.analyzerAids ? 1.0f : c.denseBacking ? 1.1f
                                                            : 1.2f;
    const float s3 = c.showcase->active ? std::clamp (c.showcase->stackGain, 0.72f, 1.0f) : 1.0f;
    return c.surfaceGain * c.plan->depthAmount * s1 * s2 * s3;
}

// L is the stack gain, P the mean nearness, Q the spread of nearness within the slice and R the
// light from the active frame, 1 on it and 0 beyond its reach. B and S are the two body gradient
// colours.
AtlasPlainSliceLook plainStandardLook (const FrameSlice& slice, int index, const AtlasPassContext& c, float L, float P, float Q,
                                       float R, juce::Colour B, juce::Colour S)
{
    const auto& m = *c.material;
    const bool front = c.frontReadable(), crisp = c.crisp(), showcase = c.showcase->active;
    // Applies to real previews only, and through k only to the fill and the gradient; the edge and
    // stroke alphas use k2 and are left alone.
    const float m1 = c.truthKind != 1 ? 1.0f : front ? (crisp ? 1.18f : 1.08f)
                                                     : (showcase ? 0.92f : 0.78f);
    float G = 1.0f, E, F = 1.0f;
    if (c.denseBacking)
    {
        G = c.structureClass == 3 ? 0.7f : 0.82f;
        E = 1.14f;
        F = crisp ? (showcase ? 1.18f : 1.24f) : 1.0f;
    }
    else if (showcase)
    {
        E = 1.2f;
        F = crisp ? 1.18f : 1.0f;
    }
    else
    {
        E = crisp ? 1.56f : 1.38f;
        F = crisp ? 1.24f : 1.0f;
    }
    const float k2 = G * L * E * F;
    const float k = m1 * k2;
    const float fillA = (P * 0.06f + 0.046f + R * 0.034f) * k;
    const float gradA = (P * 0.048f + 0.024f + Q * 0.036f + R * 0.032f) * k;
    const float edgeA = (P * 0.054f + 0.042f + Q * 0.058f + R * 0.046f) * k2;
    const float nearLight = c.tuning.stackLightNear * (front ? 1.04f : 0.92f);
    const float farLight = c.tuning.stackLightFar * (front ? 0.78f : 0.76f);
    // Runs from farLight at P = 0 to nearLight at P = 1, then adds the spread and the focus light.
    // The sum is limited before the gain k2 is applied, so the gain still scales the brightest
    // slices.
    const float shade = (nearLight - farLight) * P + farLight + (front ? 0.036f : 0.04f) * Q + (front ? 0.11f : 0.078f) * R;
    const float strokeA = OMBRIX::Math::clampUnitSaturating (shade) * k2;
    const float g0 = front ? 0.96f : 0.88f;
    // On the front-readable profile, with Q and R at 0, the width goes from 0.96 to 1.52 before
    // the material's scale; P = 0.5 gives 1.24.
    const float W = (((front ? 1.52f : 1.38f) - g0) * P + g0 + Q * 0.24f + (front ? 0.2f : 0.15f) * R) * m.stackStrokeScale;

    AtlasPlainSliceLook look;
    look.slice = index;
    // With an empty body path look.body stays false, and both the drawing and the key then ignore
    // the body colours.
    if (! slice.body.isEmpty())
    {
        look.body = true;
        look.bodyColour = atAlpha (m.stageColour.brighter (0.03f), fillA);
        look.gradient = { atAlpha (B, gradA * 0.44f), atAlpha (S, gradA * 0.28f), atAlpha (B, gradA * 0.88f),
                          atAlpha (m.inkColour, gradA * 0.44f * m.glowTarget) };
        look.gradientStops = { 0.35f, 0.7f };
    }
    // Slices that are far back and out of the focus light keep only the trace stroke set below;
    // these two entries stay at their defaults.
    if (P > 0.38f || R > 0.01f)
    {
        const float pulse = atlasSurfacePulse (*c.telemetry, *c.motion);
        look.strokes[0] = { atAlpha (m.accentColour, (pulse * 0.34f + 0.54f) * edgeA * m.edgeTarget), W + 0.24f };
        look.strokes[1] = { atAlpha (m.inkColour, strokeA * 0.68f * m.glowTarget), W * 0.5f };
    }
    // Last of the three because strokes are drawn in array order, which puts the trace over the
    // accent and ink.
    look.strokes[2] = { atAlpha (m.traceColour, strokeA * 1.08f), W + (front ? 0.1f : 0.06f) };
    return look;
}

// Takes the same terms as the standard look plus d, the distance in frames from the active one,
// which dims far slices in steps.
AtlasPlainSliceLook plainIsometricLook (const FrameSlice& slice, int index, const AtlasPassContext& c, float L, float P, float Q,
                                        float R, float d, juce::Colour B, juce::Colour S)
{
    const auto& m = *c.material;
    float fillA = OMBRIX::Math::clampUnitSaturating (P * 0.095f + 0.04f + R * 0.06f + Q * 0.05f) * L;
    float gradA = OMBRIX::Math::clampUnitSaturating (P * 0.072f + 0.03f + R * 0.046f + Q * 0.06f) * L;
    float strokeA = OMBRIX::Math::clampUnitSaturating (P * 0.24f + 0.08f + R * 0.15f + Q * 0.12f) * L;
    if (c.crisp())
    {
        gradA *= 1.1f;
        fillA *= 1.12f;
        strokeA *= 1.06f;
    }
    // A slice 10 frames away keeps 0.64 of its fill and one 15 away keeps 0.42; exactly 14 still
    // takes the milder step. Without dense backing, showcase and analytic stacks stop at 7 frames,
    // so these steps do not touch them.
    if (d > 14.0f)
    {
        fillA *= 0.42f;
        gradA *= 0.48f;
        strokeA *= 0.54f;
    }
    else if (d > 8.0f)
    {
        fillA *= 0.64f;
        gradA *= 0.7f;
        strokeA *= 0.76f;
    }
    AtlasPlainSliceLook look;
    look.slice = index;
    // The gradient alpha matters only inside this branch; without a body the slice is strokes
    // alone.
    if ((c.showcase->sliceAccent || c.policy->realDetail) && ! slice.body.isEmpty())
    {
        look.body = true;
        look.bodyColour = atAlpha (m.stageColour.brighter (0.02f), fillA * 0.92f);
        look.gradient = { atAlpha (B, gradA * 0.58f), atAlpha (S, gradA * 0.38f), atAlpha (B, gradA * 1.02f),
                          atAlpha (m.inkColour, gradA * 0.24f * m.glowTarget) };
        look.gradientStops = { 0.36f, 0.72f };
    }
    const float W = (P * 0.52f + 0.94f + R * 0.2f) * m.stackStrokeScale;
    const float pulse = atlasSurfacePulse (*c.telemetry, *c.motion);
    // The accent is 0.4 wider than the trace drawn over it, so it shows as a rim on both sides.
    look.strokes[0] = { atAlpha (m.accentColour, (pulse * 0.14f + 0.34f) * strokeA * m.edgeTarget), W + 0.58f };
    look.strokes[1] = { atAlpha (m.traceColour, strokeA * 1.06f), W + 0.18f };
    // Both limits here are lower than those of the ink stroke below, so the ink appears only
    // together with this accent. With the isometric reach of 8 frames, the light alone brings this
    // stroke in up to 7 frames away and the ink up to 6.
    if (R > 0.12f || P > 0.6f)
        look.strokes[2] = { atAlpha (m.accentColour, (m.edgeTarget * 0.2f + 0.24f) * strokeA), std::max (W * 0.68f, 0.5f) };
    if (R > 0.16f || P > 0.66f)
        look.strokes[3] = { atAlpha (m.inkColour, (m.glowTarget * 0.22f + 0.24f) * strokeA), std::max (W * 0.4f, 0.44f) };
    return look;
}

void drawPlainSlice (juce::Graphics& g, const FrameSlice& slice, const AtlasPlainSliceLook& look, const AtlasPassContext& c)
{
    if (look.body)
    {
        g.setColour (look.bodyColour);
        fillPathNarrowed (g, slice.body);
        const auto& k = look.gradient;
        // The gradient is built from the slice's area at drawing time, so a look holds colours and
        // stops but no geometry. It is laid over the flat body fill.
        g.setGradientFill (atlasPlainBodyGradient (atlasSliceArea (slice), k[0], k[1], look.gradientStops[0], k[2], look.gradientStops[1], k[3]));
        fillPathNarrowed (g, slice.body);
    }
    // The position in the array sets both the layering and the role number passed on, counted from
    // 1, so reordering the entries changes both.
    for (size_t role = 0; role < look.strokes.size(); ++role)
        strokeAtlasSlicePath (g, slice.curve, look.slice, (int) role + 1, look.strokes[role].colour, look.strokes[role].width, c);
}
} // namespace

// The cases are tried in order: dense backing, then showcase, then analytic preview; the first
// that applies decides alone. i and a are indices in the full stack.
bool atlasStackDrawsSlice (const AtlasPassContext& c, int i, int a) noexcept
{
    const float d = (float) std::abs (i - a);
    if (c.denseBacking)
    {
        if (c.structureClass == 3)
            return d <= 1.5f;
        // Close neighbours plus every fourth frame in step with the active one: with a = 5 this
        // draws 3 to 7 and also 1, 9, 13 and so on.
        if (c.structureClass == 2)
            return d <= 2.5f || (i % 4) == (a % 4);
        return true;
    }
    if (c.showcase->active)
    {
        const bool full = c.showcase->tier == (int) AtlasShowcaseTier::FullHero;
        // Distances are whole frames, so 5.5 means five neighbours on each side and 4.2 means
        // four.
        const float limit = c.isometric() ? (full ? 7.0f : 5.5f) : (full ? 4.2f : 3.0f);
        return d <= limit;
    }
    if (c.truthKind == 2)
        return d <= (c.isometric() ? 7.0f : c.flags.sculptedFallback ? 5.5f
                                                                     : 2.5f);
    return true;
}

namespace
{
/** Visits the slices the live pass draws with their distance terms, first slice first. */
template <typename Visit>
void forEachLiveSlice (const AtlasPassContext& c, Visit&& visit)
{
    const auto& slices = *c.slices;
    const int a = c.activeFrame;
    // The reach of the focus light in frames. At 3.25 the light is 1 on the active frame, about
    // 0.69 one frame away, 0.08 at three and 0 from four on.
    const float r = c.isometric() ? 8.0f : c.denseBacking ? 2.35f
                                                          : 3.25f;
    // The order matters: frame 0 is at the back of the volume, so later slices must be painted
    // over earlier ones.
    for (int i = 0; i < (int) slices.size(); ++i)
    {
        if (! atlasStackDrawsSlice (c, i, a))
            continue;
        const auto& slice = slices[(size_t) i];
        const float d = (float) std::abs (i - a);
        const float P = slice.meanNearness;
        const float Q = OMBRIX::Math::clampUnitSaturating (slice.maxNearness - slice.minNearness);
        const float R = OMBRIX::Math::clampUnitSaturating (1.0f - d / r);
        visit (slice, i, d, P, Q, R);
    }
}
} // namespace

// Returns false, with looks emptied, when the second material is on; the caller then has to paint
// the slices itself. A true result can still come with no looks, if there are no slices to draw.
bool planAtlasPlainStack (const AtlasPassContext& c, std::vector<AtlasPlainSliceLook>& looks)
{
    looks.clear();
    if (c.flags.materialV2)
        return false;
    const float L = stackGain (c);
    const auto& m = *c.material;
    // Dense backing takes priority over the estimate colour, so an analytic preview behind dense
    // backing uses the dense trace colour.
    const auto B = c.denseBacking ? m.denseTraceColour : c.truthKind == 2 ? m.estimateColour
                                                                          : m.traceColour;
    const auto S = c.denseBacking ? m.denseAccentColour : m.accentColour;
    forEachLiveSlice (c, [&] (const FrameSlice& slice, int i, float d, float P, float Q, float R)
                      { looks.push_back (c.isometric() ? plainIsometricLook (slice, i, c, L, P, Q, R, d, B, S)
                                                       : plainStandardLook (slice, i, c, L, P, Q, R, B, S)); });
    return true;
}

void drawAtlasPlainStack (juce::Graphics& g, const AtlasPassContext& c, const std::vector<AtlasPlainSliceLook>& looks)
{
    const auto& slices = *c.slices;
    // The looks carry indices, not references to slices, and may be older than the current stack;
    // an index outside it is skipped instead of read.
    for (const auto& look : looks)
        if (look.slice >= 0 && look.slice < (int) slices.size())
            drawPlainSlice (g, slices[(size_t) look.slice], look, c);
}

// Covers what the looks hold and nothing else. The slice paths and the pass context are not
// hashed, so equal keys do not mean equal pictures once the geometry has moved; whoever compares
// keys must account for that separately.
std::uint64_t atlasPlainStackKey (const std::vector<AtlasPlainSliceLook>& looks) noexcept
{
    AtlasHashChain h (0x5a1ce5100cu);
    h.add (looks.size());
    for (const auto& look : looks)
    {
        h.addSigned (look.slice);
        h.addFlag (look.body);
        // Body colours and stops are left out when there is no body, since they would not be
        // drawn; the flag above keeps the two cases apart.
        if (look.body)
        {
            h.add (look.bodyColour.getARGB());
            for (const auto colour : look.gradient)
                h.add (colour.getARGB());
            for (const auto stop : look.gradientStops)
                h.addFloatBits (stop);
        }
        for (const auto& stroke : look.strokes)
        {
            h.add (stroke.colour.getARGB());
            h.addFloatBits (stroke.width);
        }
    }
    return h.get();
}

void paintAtlasFrameStack (juce::Graphics& g, const AtlasPassContext& c)
{
    if (c.slices->empty())
        return;
    std::vector<AtlasPlainSliceLook> looks;
    // The plan decides the route: true means the looks are complete and drawn here, false falls
    // through to the direct painting below.
    if (planAtlasPlainStack (c, looks))
        return drawAtlasPlainStack (g, c, looks);

    const float L = stackGain (c);
    const auto& m = *c.material;
    forEachLiveSlice (c, [&] (const FrameSlice& slice, int i, float d, float P, float Q, float R)
                      {
                          AtlasSliceStyle style;
                          style.focusDistance = d;
                          style.gain = L;
                          style.strokeScale = m.stackStrokeScale;
                          style.nearnessSpan = Q;
                          style.light = R;
                          style.meanNearness = P;
                          style.frontReadable = c.frontReadable();
                          style.isometric = c.isometric();
                          style.denseBacking = c.denseBacking;
                          style.showcase = c.showcase->active;
                          style.crisp = c.crisp();
                          style.structureClass = c.structureClass;
                          // The slice's index in the full stack, not a count of the slices drawn,
                          // so it does not shift when others are skipped.
                          style.keptSlice = i;
                          // The ribs follow their own slice at once, so the next slice in front
                          // covers both.
                          paintAtlasSlice (g, slice, style, c);
                          paintAtlasSliceRibs (g, slice, style, c); });
}

// Ignores the active frame and the slice selection. Front-readable and non-isometric are fixed
// here, whatever the context says.
void paintAtlasFrontLiteSlices (juce::Graphics& g, const AtlasPassContext& c)
{
    const float gain = c.surfaceGain * c.plan->depthAmount * (c.denseBacking ? 1.1f : 1.18f) * (c.analyzerAids ? 0.96f : 1.1f);
    const float strokeScale = (c.truthKind == 2 ? 0.88f : 0.82f) * c.material->stackStrokeScale;
    for (const auto& slice : *c.slices)
    {
        const float n = OMBRIX::Math::clampUnitSaturating (slice.meanNearness);
        const float span = OMBRIX::Math::clampUnitSaturating (slice.maxNearness - slice.minNearness);
        AtlasSliceStyle style;
        // Stands in for the distance from the active frame: 0 in the middle of the stack and 2 at
        // either end, however many slices there are.
        style.focusDistance = 4.0f * std::abs (slice.position - 0.5f);
        style.gain = gain * (c.truthKind == 2 ? 0.9f : 0.84f);
        style.strokeScale = strokeScale;
        style.nearnessSpan = span;
        // Even a slice at nearness 0 without spread keeps a light of 0.34; nearness 0.5 with a
        // spread of 0.2 gives 0.18 + 0.34 + 0.044 = 0.564.
        style.light = OMBRIX::Math::clampUnitSaturating (n * 0.36f + 0.34f + span * 0.22f);
        style.meanNearness = n;
        style.frontReadable = true;
        style.isometric = false;
        style.denseBacking = c.denseBacking;
        style.showcase = c.showcase->active;
        style.crisp = c.crisp();
        style.structureClass = c.structureClass;
        paintAtlasSlice (g, slice, style, c);
        paintAtlasSliceRibs (g, slice, style, c);
    }
}
} // namespace ombrix::ui
