// The knob's rings: one state per route, the painting order, the handle hit
// test and the drag that sets a route's depth from its handle.
#include "ui/modulation/ModulatableKnob.h"

#include "engine/modulation/ModulationSourceTable.h"
#include "engine/modulation/ModulationValueMapping.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/KnobHaloDrawing.h"
#include "ui/lookandfeel/RotaryKnobDrawing.h"
#include "ui/modulation/RouteDepth.h"
#include "ui/modulation/RouteDisplaySpec.h"
#include "ui/modulation/RouteTargetValue.h"

#include <cmath>

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
namespace
{
// A band must cover more than 0.2 % of the track to be marked visible.
constexpr float kBandMinimum = 0.002f;
// Guards the divisions in depthFromProportion when the base sits at an end of the track.
constexpr float kTiny = 0.000001f;
constexpr float kHandleHitDistance = 10.0f;

float finiteProportion (float p)
{
    // Clamping alone would let NaN through, as its comparisons all fail. Infinity also becomes 0,
    // not 1.
    return std::isfinite (p) ? juce::jlimit (0.0f, 1.0f, p) : 0.0f;
}
} // namespace

KnobRingGeometry ModulatableKnob::computeRingGeometry() const
{
    return KnobRingGeometry::forKnob (getWidth(), getHeight(), getRotaryKnobBounds (*this));
}

// Fixed routes are described by destination, lane and paramId. A non-zero id in one of these three
// fields sends the route through routeTargetValue instead.
bool ModulatableKnob::isFixedDestinationRoute (const RouteInfo& route) const
{
    return route.grainDestination == 0 && route.oeqDestination == 0 && route.forgeLiveDestination == 0;
}

// Depth in the parameter's own range, before snapping. A missing parameter reads as zero depth.
float ModulatableKnob::rawDepthOf (const RouteInfo& route) const
{
    auto* depth = parameterState.getParameter (route.depthParamId);
    return depth != nullptr ? depth->convertFrom0to1 (depth->getValue()) : 0.0f;
}

// Where the handle sits: the base moved by the raw depth, whatever the source is doing. An
// unmapped route stays at the base.
float ModulatableKnob::routeEndProportion (const RouteInfo& route, float rawDepth)
{
    const auto base = baseProportion();
    if (isFixedDestinationRoute (route) && makeRouteDisplaySpec (route.destination, route.lane, route.paramId).kind == RouteDisplayKind::None)
        return base;
    return finiteProportion (modulatedProportion (base, rawDepth));
}

float ModulatableKnob::depthFromProportion (const RouteInfo& route, float proportion)
{
    if (isFixedDestinationRoute (route) && makeRouteDisplaySpec (route.destination, route.lane, route.paramId).kind == RouteDisplayKind::None)
        return 0.0f;
    const auto base = baseProportion();
    const auto target = finiteProportion (proportion);
    if (target >= base)
        return 1.0f - base <= kTiny ? 0.0f : snapModulationValue ((target - base) / (1.0f - base));
    return base <= kTiny ? 0.0f : snapModulationValue ((target - base) / base);
}

float ModulatableKnob::routeTargetValue (const RouteInfo& route, float amount) const
{
    return modulateRouteTargetValue (route, currentValue(), amount, (float) getMinimum(), (float) getMaximum());
}

float ModulatableKnob::ringProportionAt (const RouteInfo& route, float amount)
{
    return finiteProportion ((float) valueToProportionOfLength (routeTargetValue (route, amount)));
}

// Fills the ring by sampling one position function at the live source value, at zero and at both
// ends of the source range. index must be the route's place in routes, since hoveredRoute and
// activeRoute are compared with it.
KnobRingState ModulatableKnob::makeRingState (const RouteInfo& route, int index)
{
    const auto raw = rawDepthOf (route);
    const auto depth = snapModulationValue (raw);
    const auto base = baseProportion();

    KnobRingState ring;
    ring.liveSourceValue = getLiveSourceValue (route.source);
    ring.depth = depth;
    ring.colour = juce::Colour (modulationSourceColour (route.source));
    ring.flags.hovered = index == hoveredRoute;
    ring.flags.active = index == activeRoute;
    ring.flags.enabled = isEnabled() && (getParentComponent() == nullptr || getParentComponent()->isEnabled());
    // Positions start at the base, so an unmapped route that returns early has no travel.
    ring.baseProportion = ring.endProportion = ring.liveProportion = base;

    std::function<float (float)> positionOf;
    if (isFixedDestinationRoute (route))
    {
        const auto spec = makeRouteDisplaySpec (route.destination, route.lane, route.paramId);
        if (spec.kind == RouteDisplayKind::None)
        {
            ring.flags.enabled = false;
            return ring;
        }
        const auto value = currentValue();
        positionOf = [this, spec, value, depth] (float v)
        { return finiteProportion ((float) valueToProportionOfLength (previewModulatedValue (spec, value, v * depth, *this))); };
    }
    else
    {
        // A source the knob cannot accept keeps its handle position, but the ring is disabled and
        // gets no range or live movement.
        if (route.forgeLiveDestination >= 1 && ! canAcceptSource (route.source))
        {
            ring.flags.enabled = false;
            ring.endProportion = routeEndProportion (route, raw);
            return ring;
        }
        // route is captured by reference, so this function object must not outlive the call.
        positionOf = [this, &route, depth] (float v)
        { return ringProportionAt (route, v * depth); };
    }

    // Uses the raw depth, as hitTestRouteHandle and beginRouteDrag do, so the ring's end and the
    // spot that can be grabbed agree. The range and live positions use the snapped depth.
    ring.endProportion = routeEndProportion (route, raw);
    ring.liveProportion = positionOf (ring.liveSourceValue);

    const auto range = getSourceRange (route.source);
    const auto f0 = positionOf (0.0f), fmin = positionOf (range.minimum), fmax = positionOf (range.maximum);
    ring.rangeLow = juce::jmin (fmin, fmax);
    ring.rangeHigh = juce::jmax (fmin, fmax);
    ring.rangeVisible = ring.rangeHigh - ring.rangeLow > kBandMinimum;
    ring.preview = ! range.known;
    // Only a source range that crosses zero gets two halves, split by place on the track and not
    // by the source's sign. If a negative depth puts the minimum at 0.7 and the maximum at 0.3
    // around a zero at 0.5, the negative half is still 0.3 to 0.5.
    if (range.minimum < 0.0f && range.maximum > 0.0f)
    {
        ring.negativeLow = juce::jmin (f0, ring.rangeLow);
        ring.negativeHigh = juce::jmax (f0, ring.rangeLow);
        ring.positiveLow = juce::jmin (f0, ring.rangeHigh);
        ring.positiveHigh = juce::jmax (f0, ring.rangeHigh);
        ring.negativeHalfVisible = ring.negativeHigh - ring.negativeLow > kBandMinimum;
        ring.positiveHalfVisible = ring.positiveHigh - ring.positiveLow > kBandMinimum;
    }
    return ring;
}

// Angles run clockwise from twelve o'clock and y grows downwards, hence plus sine and minus
// cosine: angle 0 lies straight above the centre, a quarter turn to its right.
juce::Point<float> ModulatableKnob::handlePoint (const KnobRingGeometry& geometry, int ring, float proportion) const
{
    const auto rotary = getRotaryParameters();
    const auto angle = rotary.startAngleRadians + proportion * (rotary.endAngleRadians - rotary.startAngleRadians);
    const auto bounds = geometry.ringBounds (ring);
    const auto radius = juce::jmin (bounds.getWidth(), bounds.getHeight()) * 0.5f;
    return { geometry.centre.x + std::sin (angle) * radius, geometry.centre.y - std::cos (angle) * radius };
}

// Gives the index of the first route whose handle is within reach, or -1. Where handles overlap
// the lower index wins, and the search ends at the first ring that cannot be drawn.
int ModulatableKnob::hitTestRouteHandle (juce::Point<float> point)
{
    const auto geometry = computeRingGeometry();
    if (routes.empty() || ! geometry.isValid())
        return -1;
    for (int i = 0; i < (int) routes.size() && geometry.isRingDrawable (i); ++i)
    {
        const auto& route = routes[(size_t) i];
        if (isFixedDestinationRoute (route) && makeRouteDisplaySpec (route.destination, route.lane, route.paramId).kind == RouteDisplayKind::None)
            continue;
        if (handlePoint (geometry, i, routeEndProportion (route, rawDepthOf (route))).getDistanceFrom (point) <= kHandleHitDistance)
            return i;
    }
    return -1;
}

void ModulatableKnob::updateHoveredRoute()
{
    const auto hit = hitTestRouteHandle (getMouseXYRelative().toFloat());
    if (hit == hoveredRoute)
        return;
    hoveredRoute = hit;
    repaint();
}

//==============================================================================
void ModulatableKnob::paint (juce::Graphics& g)
{
    // The slider is painted first so that the rings, glow and strip lie on top. With any other
    // look and feel, painting ends there.
    juce::Slider::paint (g);

    auto* look = dynamic_cast<CustomLookAndFeel*> (&getLookAndFeel());
    if (look == nullptr)
        return;

    const auto geometry = computeRingGeometry();
    if (! routes.empty())
    {
        std::vector<KnobRingState> rings;
        rings.reserve (routes.size());
        for (size_t i = 0; i < routes.size(); ++i)
            rings.push_back (makeRingState (routes[i], (int) i));

        if (geometry.isValid())
        {
            for (size_t i = 0; i < rings.size() && geometry.isRingDrawable ((int) i); ++i)
            {
                g.setColour (rings[i].colour.withAlpha ((juce::uint8) 46));
                g.drawEllipse (geometry.ringBounds ((int) i), geometry.trackThickness);
            }
        }
        drawKnobHalo (*look, g, geometry, *this, rings);
    }

    if (dragHover)
    {
        KnobGlowFlags flags;
        flags.shown = false;
        flags.thumbGlow = true;
        flags.enabled = isEnabled() && (getParentComponent() == nullptr || getParentComponent()->isEnabled());
        drawKnobThumbGlow (*look, g, geometry, flags);
    }

    paintNoteDnaStrip (g);
}

//==============================================================================
void ModulatableKnob::beginRouteDrag (int routeIndex)
{
    // The index is used unchecked, so it must be valid, such as a hit from hitTestRouteHandle.
    // endRouteDrag closes the gesture opened here. activeRoute has to be set before updateReadout,
    // or the drag readout would not be chosen.
    const auto& route = routes[(size_t) routeIndex];
    activeRoute = routeIndex;
    if (auto* depth = parameterState.getParameter (route.depthParamId))
        depth->beginChangeGesture();
    routeDragStart = routeEndProportion (route, rawDepthOf (route));
    readoutKind = ReadoutKind::RouteDrag;
    updateReadout (false);
}

void ModulatableKnob::dragRoute (const juce::MouseEvent& e)
{
    if (activeRoute < 0 || activeRoute >= (int) routes.size())
        return;
    const auto& route = routes[(size_t) activeRoute];
    auto* depthParameter = parameterState.getParameter (route.depthParamId);
    if (depthParameter == nullptr)
        return;

    // Measured from the press and not from the last event, so errors do not add up. Upwards is
    // positive, and kRouteDragPixels of movement span the whole track, or a tenth of it with
    // Shift.
    auto delta = ((float) std::round (e.mouseDownPosition.y) - e.position.y) / kRouteDragPixels;
    const bool fine = e.mods.isShiftDown();
    if (fine)
        delta *= 0.1f;
    auto depth = depthFromProportion (route, juce::jlimit (0.0f, 1.0f, routeDragStart + delta));

    if (! fine && isFixedDestinationRoute (route))
    {
        // Without Shift, semitone routes land on whole values: the depth becomes a target value,
        // is rounded, say from 6.7 to 7, and is turned back into a depth.
        const auto spec = makeRouteDisplaySpec (route.destination, route.lane, route.paramId);
        if (spec.kind == RouteDisplayKind::Semitones || spec.kind == RouteDisplayKind::SemitoneTravel)
        {
            const auto target = previewModulatedValue (spec, currentValue(), depth, *this);
            depth = depthForTargetValue (spec, currentValue(), std::round (target), *this);
        }
    }
    // Maps a depth of -1..1 to the normalised 0..1 the host expects: -0.5 is sent as 0.25, and 0
    // as 0.5.
    depthParameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, (depth + 1.0f) * 0.5f));
    repaint();
}

void ModulatableKnob::endRouteDrag()
{
    if (activeRoute >= 0 && activeRoute < (int) routes.size())
        if (auto* depth = parameterState.getParameter (routes[(size_t) activeRoute].depthParamId))
            depth->endChangeGesture();
    // The forced update shows the final depth and needs activeRoute, so the index is cleared only
    // afterwards.
    updateReadout (true);
    activeRoute = -1;
    releaseReadout();
    repaint();
}
} // namespace OMBRIX::UI
