/*
 * Covers the surface between slices with pairs of triangles, each given its fill, edge and
 * highlight while it is built. The strides chosen first fix how many slices and samples a pair
 * spans. Each row of pairs then gets one set of colours and base strengths from the smoothed
 * measures of its two frames, and each pair adds the nearness of its corners. Sorting comes last,
 * because painting follows the vector's order. The facets hold finished values, so a change of
 * slices, material or showcase shows only after another build.
 */
#include "ui/atlas/AtlasShellFacets.h"

#include "ui/atlas/AtlasShaping.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX::Processor;

namespace ombrix::ui
{
namespace
{
struct Strides
{
    int sample, slice;
};

Strides shellStrides (const AtlasPassContext& c, const AtlasShellInputs& in) noexcept
{
    const bool hexagon = c.frameShape == 1;
    Strides s { in.hostKind == 1 ? 4 : 6, 2 };
    if (in.lowCadence)
        s = { 10, 3 };
    else if (c.isometric() && in.hostKind == 1)
        s = { hexagon ? 5 : 4, 2 };
    else if (c.isometric())
        s = { hexagon ? 7 : 6, hexagon ? 3 : 2 };

    // Low cadence has already overridden host and camera; Restrained then widens whatever was
    // chosen. A flat { 6, 2 } becomes { 8, 4 }, while an isometric { 7, 3 } becomes { 8, 3 }.
    if (c.showcase->tier == (int) AtlasShowcaseTier::Restrained)
    {
        if (c.isometric())
            s.sample += 1;
        else
            s = { s.sample + 2, s.slice * 2 };
    }
    return s;
}

float rowRms (const WavetablePreview& p, int i)
{
    return biasedPower (smoothedValueAt (p.frameRmsLevels, i, 0.5f), 0.24f, 0.76f);
}
float rowSlope (const WavetablePreview& p, int i)
{
    return biasedPower (smoothedValueAt (p.frameDeltas, i, 0.0f), 0.18f, 0.72f);
}
float rowTone (const WavetablePreview& p, int i)
{
    return softContrast (smoothedValueAt (p.frameCentroids, i, 0.5f));
}
} // namespace

void buildShellFacets (const AtlasPassContext& c, const AtlasShellInputs& in, std::vector<ShellFacet>& facets)
{
    // Cleared ahead of the early return, so a reused vector keeps no facets of an earlier build.
    facets.clear();
    const auto& slices = *c.slices;
    const auto& show = *c.showcase;
    const auto& policy = *c.policy;
    // The display is dereferenced before the guard below, so the caller must set it even when no
    // shell will be drawn.
    const auto& display = *in.display;
    const int sliceCount = (int) slices.size();
    const int S = display.samplesPerFrame;
    if (! (show.active && show.shellOn) || ! (policy.shell || policy.partialShell) || sliceCount < 2 || S < 2)
        return;

    const auto [L, H] = shellStrides (c, in);
    // Reserves an upper bound, two facets to a pair: 32 slices at stride 2 and 64 samples at
    // stride 6 give 16 x 11 x 2 = 352, while the loops make 10 pairs a row.
    facets.reserve ((size_t) (std::max ((sliceCount + H - 2) / H, 1) * std::max ((S + L - 2) / L, 1) * 2));

    const bool restrained = show.tier == (int) AtlasShowcaseTier::Restrained;
    const bool fullHero = show.tier == (int) AtlasShowcaseTier::FullHero;
    const int rowReach = c.isometric() ? (c.frameShape == 1 ? 5 : 6) : 3;
    const int a = c.activeFrame;

    const float o = std::clamp (show.shellOpacity, 0.0f, 1.0f) * (policy.profile == 1 ? 1.0f : fullHero ? 0.88f
                                                                                                        : 0.78f);
    const float f = show.shellSolid ? 1.0f : 0.72f;
    const float l = std::clamp (show.shellLight, 0.0f, 1.2f);
    const float k = (show.shellSpecular && show.shellEdgeGain >= 0.0f) ? std::min (show.shellEdgeGain, 1.0f) : 0.0f;
    const auto& m = *c.material;

    for (int r = 0; r < sliceCount - 1; r += H)
    {
        if (restrained && std::abs (r - a) > rowReach)
            continue;
        // The last band is shortened to end on the last slice: with 32 slices and stride 3, row 30
        // pairs with 31.
        const int r2 = std::min (r + H, sliceCount - 1);
        const auto& A = slices[(size_t) r].points;
        const auto& B = slices[(size_t) r2].points;
        if (A.empty() || B.empty())
            continue;

        const float q = biasedPower ((rowSlope (display, r) + rowSlope (display, r2)) * 0.5f * 0.42f
                                         + (rowRms (display, r) + rowRms (display, r2)) * 0.5f * 0.58f,
                                     0.24f, 0.82f);
        const float tone = (rowTone (display, r) + rowTone (display, r2)) * 0.5f;
        // Falls by a quarter per frame from the active one: 1 on it, 0.5 two away, 0 from four
        // away.
        const float P = std::clamp (1.0f - (float) std::abs (r - a) * 0.25f, 0.0f, 1.0f);
        const float fillBase = 0.052f * q, edgeBase = 0.024f * q;
        const float fillMix = std::clamp (0.46f * tone + 0.14f, 0.0f, 1.0f);
        const float inkMix = std::clamp (k * 0.18f + 0.24f * tone + 0.12f, 0.0f, 1.0f);
        const auto fill = m.traceColour.interpolatedWith (m.accentColour, fillMix);
        const auto ink = m.inkColour.interpolatedWith (m.accentColour, inkMix);
        const auto fillBright = fill.brighter (0.03f);

        const int lastA = (int) A.size() - 1, lastB = (int) B.size() - 1;
        for (int j = 0; j < S - L; j += L)
        {
            // A slice with fewer points than S repeats its last point, which collapses the
            // triangles there instead of reading past the end.
            const auto& a0 = A[(size_t) std::min (j, lastA)];
            const auto& a1 = A[(size_t) std::min (j + L, lastA)];
            const auto& b0 = B[(size_t) std::min (j, lastB)];
            const auto& b1 = B[(size_t) std::min (j + L, lastB)];
            const float mean = (a0.nearness + a1.nearness + b0.nearness + b1.nearness) * 0.25f;
            // Zero at the first sample and highest mid-frame, so edges fade towards both ends and
            // highlights stay near the middle. The painter skips the edge stroke where this makes
            // its strength 0.
            const float Z = std::sin ((float) j / (float) std::max (S - 1, 1) * juce::MathConstants<float>::pi);
            const float alpha = (0.082f * mean + 0.022f + fillBase + 0.026f * P) * f * o * (fullHero ? 1.28f : 1.0f);
            const float beta = (0.058f * mean + 0.034f + edgeBase + 0.046f * P + 0.04f * c.motion->energy) * l * o
                               * (fullHero ? 1.14f : 1.0f);

            ShellFacet first;
            first.triangle = makeTrianglePath ({ a0.x, a0.y }, { b0.x, b0.y }, { b1.x, b1.y });
            first.nearness = (a0.nearness + b0.nearness + b1.nearness) / 3.0f;
            first.edgeStrength = beta * Z;
            first.highlight = k > 0.08f && first.nearness > 0.62f && Z > 0.45f;
            first.fillColour = atAlpha (fill, alpha);
            first.edgeColour = atAlpha (ink, beta);
            facets.push_back (std::move (first));

            ShellFacet second;
            // Shares the diagonal from a0 to b1 with the first triangle, so no gap opens along it;
            // the brighter fill and weaker edge tell the two apart.
            second.triangle = makeTrianglePath ({ a0.x, a0.y }, { b1.x, b1.y }, { a1.x, a1.y });
            second.nearness = (a0.nearness + b1.nearness + a1.nearness) / 3.0f;
            second.edgeStrength = beta * Z * 0.9f;
            second.highlight = k > 0.08f && second.nearness > 0.66f && Z > 0.4f;
            second.fillColour = atAlpha (fillBright, (0.06f * mean + 0.94f) * alpha);
            second.edgeColour = atAlpha (ink, 0.92f * beta);
            facets.push_back (std::move (second));
        }
    }
    std::sort (facets.begin(), facets.end(), [] (const ShellFacet& x, const ShellFacet& y)
               { return x.nearness < y.nearness; });
}

void paintShellFacets (juce::Graphics& g, const std::vector<ShellFacet>& facets, const AtlasPassContext& c)
{
    // Used for highlighted facets alone, which needed a gain above 0.08 when built. Energy 0.5 at
    // gain 1 gives 0.038.
    const float highlightAlpha = (c.motion->energy * 0.044f + 0.016f) * std::clamp (c.showcase->shellEdgeGain, 0.0f, 1.0f);
    for (const auto& facet : facets)
    {
        g.setColour (facet.fillColour);
        fillPathNarrowed (g, facet.triangle);
        if (facet.edgeStrength > 0.0f)
            strokeAtlasPath (g, facet.triangle, atAlpha (facet.edgeColour, facet.edgeStrength), facet.highlight ? 0.75f : 0.42f);
        if (facet.highlight)
            strokeAtlasPath (g, facet.triangle, atAlpha (c.material->inkColour, highlightAlpha), 0.32f);
    }
}
} // namespace ombrix::ui
