/*
 * Draws the stage in one of two ways, chosen by the layout's kind. Kind 1 is painted directly from
 * the clip path, two scaled copies of it and light inside the smaller one. Other kinds first
 * resolve a look, a set of colours that can then be drawn whole, drawn as a frame alone or hashed
 * into a key without the pass context. Both ways take their atmosphere and accent from the same
 * terms, which add small amounts of alpha.
 */
#include "ui/atlas/AtlasStageBackdrop.h"

#include "ui/atlas/AtlasHashChain.h"

#include <algorithm>

namespace ombrix::ui
{
AtlasStageTerms atlasStageTerms (const AtlasPassContext& c, const AtlasStageInputs& in) noexcept
{
    const auto& policy = *c.policy;
    const auto& show = *c.showcase;
    AtlasStageTerms t;
    t.live = in.frameShape == 1 && policy.hostAccents[0] && ! in.lowCadence
             && ! policy.isFamily (AtlasPresentationFamily::FallbackPrepared) && ! policy.isFamily (AtlasPresentationFamily::EmptyState)
             && ! policy.analyticGuard && (show.active || policy.showcaseLegal || policy.depthStage);
    // Live can hold without an active showcase, but atmosphere needs both and its own flag. A gain
    // of 1.4 counts as 1, and a missing condition gives 0.
    t.atmosphere = (t.live && show.active && show.atmosphere) ? std::clamp (show.atmosphereGain, 0.0f, 1.0f) : 0.0f;
    // The accent does not depend on live, so a rectangular stage can carry it too.
    t.accent = c.material->prismBackdrop ? c.material->atmosphereScale * c.material->atmosphereTarget : 0.0f;
    return t;
}

void drawAtlasStageBackdrop (juce::Graphics& g, const AtlasLayout& layout, const AtlasPassContext& c, const AtlasStageInputs& in)
{
    const auto& m = *c.material;
    const auto terms = atlasStageTerms (c, in);
    const float B = terms.atmosphere, A = terms.accent;
    const auto& motion = *c.motion;
    const float depth = c.plan->depthAmount;
    const auto plot = layout.plot;

    if (layout.kind == 1)
    {
        const auto centre = layout.bounds.getCentre();
        const auto scaled = [&layout, centre] (float s)
        {
            // Scaling works on a copy, so layout.clipPath stays as it is, and the shared centre
            // makes the outlines nest.
            auto p = layout.clipPath;
            p.applyTransform (juce::AffineTransform::scale (s, s, centre.x, centre.y));
            return p;
        };
        const auto p1 = scaled (0.95f), p2 = scaled (0.84f);
        g.setColour (m.stageColour);
        g.fillPath (layout.clipPath);
        strokeAtlasPath (g, layout.clipPath, atAlpha (m.inkColour, motion.swell * 0.012f + 0.014f + B * 0.006f + A * 0.008f), 1.2f);
        strokeAtlasPath (g, p1, atAlpha (m.accentColour, motion.energy * 0.006f + 0.01f + B * 0.003f + A * 0.004f), 1.0f);
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 56));
        g.fillPath (p2);

        juce::Graphics::ScopedSaveState save (g);
        // The clip lasts until the return, so the closing stroke of p2 shows only the inner half
        // of its 0.8 width.
        g.reduceClipRegion (p2);
        const float mx = plot.getCentreX();
        juce::ColourGradient glow (atAlpha (juce::Colours::white, depth * 0.006f + 0.004f + B * 0.008f), mx,
                                   plot.getY() + 0.1f * plot.getHeight(), juce::Colours::transparentBlack, mx, plot.getBottom(), false);
        glow.addColour (0.45, atAlpha (m.stageColour.brighter (0.02f), B * 0.006f + 0.008f + A * 0.006f));
        g.setGradientFill (glow);
        g.fillEllipse (plot.getX() + 0.18f * plot.getWidth(), plot.getY() + 0.24f * plot.getHeight(), 0.64f * plot.getWidth(),
                       0.52f * plot.getHeight());
        // This light fades out at half the plot's height while its ellipse runs from 0.34 to 0.66,
        // so only the ellipse's upper half is lit.
        g.setGradientFill (juce::ColourGradient (atAlpha (juce::Colours::white, (terms.live ? 0.004f : 0.0015f) + B * 0.008f), mx,
                                                 plot.getY() + 0.12f * plot.getHeight(), juce::Colours::transparentBlack, mx,
                                                 plot.getY() + 0.5f * plot.getHeight(), false));
        g.fillEllipse (plot.getX() + 0.24f * plot.getWidth(), plot.getY() + 0.34f * plot.getHeight(), 0.52f * plot.getWidth(),
                       0.32f * plot.getHeight());
        strokeAtlasPath (g, p2, atAlpha (m.inkColour, motion.energy * 0.006f + 0.01f + B * 0.004f + A * 0.006f), 0.8f);
        return;
    }

    drawAtlasRectStage (g, layout, atlasRectStageLook (c, in));
}

AtlasRectStageLook atlasRectStageLook (const AtlasPassContext& c, const AtlasStageInputs& in) noexcept
{
    const auto& m = *c.material;
    const auto terms = atlasStageTerms (c, in);
    const float B = terms.atmosphere, A = terms.accent;
    const float depth = c.plan->depthAmount;
    const auto warm = m.stageColour.interpolatedWith (m.traceColour, 0.08f);
    const auto cool = m.stageColour.interpolatedWith (m.accentColour, 0.08f);
    const auto mid = m.inkColour.interpolatedWith (m.stageColour, 0.1f);
    AtlasRectStageLook look;
    look.stage = m.stageColour;
    // Without atmosphere or accent, depth 1 gives alphas of 0.024 on the left and 0.016 on the
    // right and in the middle.
    look.panelLeft = atAlpha (warm, depth * 0.014f + 0.01f + B * 0.012f + A * 0.004f);
    look.panelRight = atAlpha (cool, depth * 0.01f + 0.006f + B * 0.01f + A * 0.004f);
    look.panelMiddle = atAlpha (mid, depth * 0.008f + 0.008f + B * 0.008f + A * 0.003f);
    look.rounded = in.roundedStage;
    look.frame = in.roundedStage ? atAlpha (in.roundedFrameColour, m.edgeTarget * 0.018f + 0.034f) : in.squareFrameColour;
    return look;
}

void drawAtlasRectStage (juce::Graphics& g, const AtlasLayout& layout, const AtlasRectStageLook& look)
{
    const auto plot = layout.plot;
    g.setColour (look.stage);
    g.fillRect (layout.bounds);
    const float my = plot.getCentreY();
    // The gradient spans the plot, not the wider panel, so the panel's side margins carry the end
    // colours.
    juce::ColourGradient panelFill (look.panelLeft, plot.getX(), my, look.panelRight, plot.getRight(), my, false);
    panelFill.addColour (0.5, look.panelMiddle);
    // The floors at 0 keep a negative plot size from giving a negative panel, and the intersection
    // keeps the fill on the stage.
    const auto panel = juce::Rectangle<float> (plot.getX() - 6.0f, plot.getY() - 4.0f, std::max (plot.getWidth() + 12.0f, 0.0f),
                                               std::max (plot.getHeight() + 8.0f, 0.0f))
                           .getIntersection (layout.bounds);
    g.setGradientFill (panelFill);
    if (look.rounded)
        g.fillRoundedRectangle (panel, 18.0f);
    else
        g.fillRect (panel);

    drawAtlasRectStageFrame (g, layout, look);
}

void drawAtlasRectStageFrame (juce::Graphics& g, const AtlasLayout& layout, const AtlasRectStageLook& look)
{
    g.setColour (look.frame);
    // The rounded line is centred on the edge, whereas JUCE lays the square one inside the bounds.
    if (look.rounded)
        g.drawRoundedRectangle (layout.bounds, 6.0f, 1.0f);
    else
        g.drawRect (layout.bounds, 1.0f);
}

std::uint64_t atlasRectStageKey (const AtlasRectStageLook& look) noexcept
{
    AtlasHashChain h (0x57a9e100cu);
    // A field added to the look must be added here too, or looks differing only in it would share
    // a key. The layout is not covered, and since five colours and a flag fold into 64 bits, equal
    // keys do not strictly prove equal looks.
    for (const auto colour : { look.stage, look.panelLeft, look.panelMiddle, look.panelRight, look.frame })
        h.add (colour.getARGB());
    h.addFlag (look.rounded);
    return h.get();
}
} // namespace ombrix::ui
