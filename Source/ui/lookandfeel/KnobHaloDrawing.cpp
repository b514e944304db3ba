/*
 * Paints a knob's modulation rings: soft glows, range bands, depth arcs, live dots and drag
 * handles, plus the glow of the knob itself. Route number i is drawn on ring number i of the
 * geometry, and its state flags pass through computeKnobGlowStyle to give the strengths.
 * Proportions from 0 to 1 are mapped onto the slider's own rotary angles, so the rings line up
 * with the knob's travel. Glow circles and handle halos are shrunk to stay inside the geometry's
 * bounds.
 */
#include "ui/lookandfeel/KnobHaloDrawing.h"

#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::UI
{
namespace
{
juce::PathStrokeType roundStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

// Angles run clockwise from the top, as in JUCE's arcs and rotary sliders, hence sine for x and
// minus cosine for y: 0 is the top and pi / 2 the right.
juce::Point<float> pointOnRing (juce::Point<float> centre, float radius, float angle) noexcept
{
    return { centre.x + std::sin (angle) * radius, centre.y - std::cos (angle) * radius };
}

juce::Rectangle<float> circle (juce::Point<float> centre, float radius) noexcept
{
    return juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre);
}

// Negative for a point outside the bounds; both callers handle that, one with a lower limit of 0
// and one by returning an empty circle.
float distanceToNearestSide (juce::Point<float> p, juce::Rectangle<float> bounds) noexcept
{
    return std::min ({ p.x - bounds.getX(), bounds.getRight() - p.x, p.y - bounds.getY(), bounds.getBottom() - p.y });
}

void strokeArc (juce::Graphics& g, juce::Rectangle<float> ring, float from, float to, float thickness)
{
    juce::Path arc;
    arc.addCentredArc (ring.getCentreX(), ring.getCentreY(), ring.getWidth() / 2.0f, ring.getHeight() / 2.0f, 0.0f, from, to, true);
    g.strokePath (arc, roundStroke (thickness));
}

// Draws at most one kind of band: the positive and negative halves take precedence, and the
// overall range shows only when neither half is visible. A preview uses fainter alphas.
void drawRangeBands (juce::Graphics& g, const RouteArcContext& arc, const KnobRingState& route)
{
    const auto faint = route.preview;
    if (route.positiveHalfVisible)
    {
        if (route.negativeHalfVisible)
            drawRouteArc (g, arc, route.negativeLow, route.negativeHigh, route.negativeColour, faint ? 0.18f : 0.3f);
        drawRouteArc (g, arc, route.positiveLow, route.positiveHigh, route.colour, faint ? 0.15f : 0.24f);
    }
    else if (route.negativeHalfVisible)
    {
        drawRouteArc (g, arc, route.negativeLow, route.negativeHigh, route.negativeColour, faint ? 0.18f : 0.3f);
    }
    else if (route.rangeVisible)
    {
        drawRouteArc (g, arc, route.rangeLow, route.rangeHigh, route.colour, faint ? 0.1f : 0.16f);
    }
}

void drawHandle (const CustomLookAndFeel& look, juce::Graphics& g, const KnobRingGeometry& geometry, juce::Point<float> at,
                 const KnobRingState& route, const KnobGlowStyle& style)
{
    const auto c = route.colour;
    const bool active = route.flags.active;
    const auto radius = style.handleGrow + geometry.handleRadius;

    if (style.glowAlpha > 0.0f)
    {
        // Limits the halo to the room left at the nearest side. A dragged handle with a radius of
        // 5.55 wants 8.55, but 8 px from the side with a margin of 1 it gets 7. The handle itself
        // is not limited.
        const auto halo = std::max (0.0f, std::min (radius + (active ? 3.0f : 2.0f), distanceToNearestSide (at, geometry.bounds) - geometry.edgeMargin));
        if (halo > 0.0f)
        {
            g.setColour (c.withAlpha (style.glowAlpha * 0.55f));
            g.fillEllipse (circle (at, halo));
        }
    }

    g.setColour (c.withAlpha (style.handleFillAlpha));
    g.fillEllipse (circle (at, radius));
    // A rim in the background colour sets the handle off from the arc of the same colour beneath
    // it.
    g.setColour (look.getBasePalette().background.withAlpha (style.handleRingAlpha));
    g.drawEllipse (circle (at, radius), active ? 1.6f : 1.1f);
    if (style.handleInnerRingAlpha > 0.0f)
    {
        g.setColour (juce::Colours::white.withAlpha (style.handleInnerRingAlpha));
        g.drawEllipse (circle (at, std::max (0.0f, radius - 1.0f)), 1.0f);
    }
}
} // namespace

// Shrinks the circle without moving its centre. In the middle of 50 x 50 bounds, a wanted radius
// of 30 with a margin of 2 becomes 23. An empty rectangle means there is no room, so callers must
// test for it.
juce::Rectangle<float> fitGlowCircle (juce::Point<float> centre, juce::Rectangle<float> bounds, float wantedRadius, float margin)
{
    if (bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f || wantedRadius <= 0.0f)
        return {};
    const auto radius = std::min (wantedRadius, distanceToNearestSide (centre, bounds) - margin);
    if (radius <= 0.0f)
        return {};
    return circle (centre, radius);
}

void drawSoftGlowRing (juce::Graphics& g, const KnobRingGeometry& geometry, juce::Colour colour, const KnobGlowStyle& style)
{
    if (style.glowAlpha <= 0.0f || ! geometry.isValid() || ! geometry.isRingDrawable (0))
        return;

    // Sized from ring 0's outer edge whichever route is glowing, so the glows of several routes
    // share one circle and add up.
    const auto ring0 = geometry.ringBounds (0);
    const auto c = fitGlowCircle (geometry.centre, geometry.bounds, ring0.getWidth() / 2.0f + geometry.ringThickness / 2.0f,
                                  geometry.edgeMargin / 2.0f + style.glowMargin);
    if (c.isEmpty())
        return;

    g.setGradientFill (juce::ColourGradient (colour.withAlpha (style.glowAlpha), c.getCentreX(), c.getCentreY(),
                                             colour.withAlpha (style.glowAlpha * 0.1f), c.getRight(), c.getCentreY(), true));
    g.fillEllipse (c);

    if (style.glowInnerRingAlpha > 0.0f)
    {
        g.setColour (colour.withAlpha (style.glowInnerRingAlpha));
        g.drawEllipse (c.reduced (geometry.ringThickness + 1.0f), 1.0f);
    }
    if (style.glowRimAlpha > 0.0f)
    {
        g.setColour (colour.brighter (0.18f).withAlpha (style.glowRimAlpha));
        // Moved in by 0.75 px so that the widest rim, 1.35 px with half of it outside its line,
        // still stays within the glow circle.
        g.drawEllipse (c.reduced (0.75f), style.glowRimWidth);
    }
}

void drawRouteArc (juce::Graphics& g, const RouteArcContext& arc, float from, float to, juce::Colour colour, float alpha)
{
    from = juce::jlimit (0.0f, 1.0f, from);
    to = juce::jlimit (0.0f, 1.0f, to);
    // Spans of up to 0.002 of the travel are skipped; with rounded caps even such a sliver would
    // show as a dot.
    if (std::abs (from - to) <= 0.002f)
        return;

    const auto k = juce::jlimit (0.0f, 1.0f, alpha);
    // The ends may come in either order and are sorted here. Two strokes follow, a wide one at
    // 0.48 of the alpha and a narrower one at full alpha: for a ring thickness of 4 they are 9.8
    // and 5.4 wide.
    const auto a = arc.startAngle + std::min (from, to) * arc.span;
    const auto b = arc.startAngle + std::max (from, to) * arc.span;
    g.setColour (colour.withAlpha (k * 0.48f));
    strokeArc (g, arc.ring, a, b, arc.ringThickness * 2.45f);
    g.setColour (colour.withAlpha (k));
    strokeArc (g, arc.ring, a, b, arc.ringThickness * 1.35f);
}

void drawKnobHalo (const CustomLookAndFeel& look, juce::Graphics& g, const KnobRingGeometry& geometry, const juce::Slider& knob,
                   const std::vector<KnobRingState>& routes)
{
    if (routes.empty() || ! geometry.isValid())
        return;

    const auto rotary = knob.getRotaryParameters();
    const auto a0 = rotary.startAngleRadians;
    const auto span = rotary.endAngleRadians - rotary.startAngleRadians;

    // A separate first pass, so that no route's glow washes over another route's arc or handle.
    // The loop ends at the first ring that cannot be drawn, and routes from there on are left out.
    for (size_t i = 0; i < routes.size() && geometry.isRingDrawable ((int) i); ++i)
        drawSoftGlowRing (g, geometry, routes[i].colour, computeKnobGlowStyle (routes[i].flags));

    for (size_t j = 0; j < routes.size() && geometry.isRingDrawable ((int) j); ++j)
    {
        const auto& route = routes[j];
        const auto ring = geometry.ringBounds ((int) j);
        const auto style = computeKnobGlowStyle (route.flags);
        const auto c = route.colour;

        const auto angleOf = [a0, span] (float proportion)
        { return a0 + span * juce::jlimit (0.0f, 1.0f, proportion); };
        const auto base = angleOf (route.baseProportion);
        const auto target = angleOf (route.endProportion);
        const auto live = angleOf (route.liveProportion);

        drawRangeBands (g, { ring, a0, span, geometry.ringThickness }, route);

        g.setColour (c.withAlpha (style.arcAlpha));
        // strokeArc does not sort its ends, so a negative depth swaps them to keep the angle
        // rising. With a base of 0.5, an end of 0.2 and a span of 5 radians, the arc runs from a0
        // + 1 to a0 + 2.5.
        if (route.depth < 0.0f)
            strokeArc (g, ring, target, base, style.arcWidthScale * geometry.ringThickness);
        else
            strokeArc (g, ring, base, target, style.arcWidthScale * geometry.ringThickness);

        const auto radius = std::min (ring.getWidth(), ring.getHeight()) / 2.0f;
        const auto dot = pointOnRing (geometry.centre, radius, live);
        g.setColour (c.withAlpha (style.dotGlowAlpha));
        g.fillEllipse (circle (dot, geometry.liveDotRadius));
        g.setColour (c.brighter (0.2f).withAlpha (style.dotAlpha));
        g.fillEllipse (circle (dot, geometry.liveDotInnerRadius));

        // Drawn last in the route, so the handle stays visible and covers the live dot when the
        // two meet.
        drawHandle (look, g, geometry, pointOnRing (geometry.centre, radius, target), route, style);
    }
}

void drawKnobThumbGlow (const CustomLookAndFeel& look, juce::Graphics& g, const KnobRingGeometry& geometry, const KnobGlowFlags& flags)
{
    if (! geometry.isValid())
        return;
    const auto style = computeKnobGlowStyle (flags);
    if (style.thumbRingAlpha <= 0.0f)
        return;

    const auto thumb = look.findColour (juce::Slider::thumbColourId);
    const auto outer = geometry.ringBounds (0).expanded (geometry.ringThickness / 2.0f);
    // Ends half a pixel inside the ring's inner edge, so the fill does not touch the ring. On a
    // tiny knob this may be empty; then only the outline is drawn.
    const auto inner = outer.reduced (geometry.ringThickness + 0.5f);
    if (! inner.isEmpty())
    {
        g.setColour (thumb.withAlpha (style.thumbFillAlpha));
        g.fillEllipse (inner);
    }
    g.setColour (thumb.withAlpha (style.thumbRingAlpha));
    g.drawEllipse (outer, style.thumbRingWidth);
}
} // namespace OMBRIX::UI
