// The knob's floating readout: what it shows and when, the five payload
// builders and their cache (at most twelve text rebuilds a second), and the
// one knob in the process that shows its readout at a time.
#include "ui/modulation/ModulatableKnob.h"

#include "engine/modulation/ModulationSourceTable.h"
#include "engine/modulation/ModulationValueMapping.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/controls/ParameterValueFormatting.h"
#include "ui/modulation/RouteDepth.h"
#include "ui/modulation/RouteDisplaySpec.h"
#include "ui/modulation/RouteTexts.h"

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
namespace
{
// Opaque orange, for the plain value readout, which has no route source to take a colour from.
constexpr juce::uint32 kValueAccent = 0xffff9a2e;

// Holds the one knob whose readout is up. The safe pointer turns null by itself when that knob is
// deleted, and returning a reference lets the show and hide paths assign to it.
juce::Component::SafePointer<ModulatableKnob>& readoutKnob()
{
    static juce::Component::SafePointer<ModulatableKnob> knob;
    return knob;
}

/** The overlay kind a readout kind asks for: hover, drag or exclusive request. */
int overlayKindOf (ModulatableKnob::ReadoutKind kind)
{
    // MidiLearn has no case of its own and takes the default, as any kind added later will until
    // it is listed.
    switch (kind)
    {
        case ModulatableKnob::ReadoutKind::RouteOverview:
            return 0;
        case ModulatableKnob::ReadoutKind::Value:
        case ModulatableKnob::ReadoutKind::RouteDrag:
            return 2;
        case ModulatableKnob::ReadoutKind::Drop:
            return 3;
        default:
            return 1;
    }
}

// A payload that carries only a detail still counts as empty. showReadout hides the readout for an
// empty payload, which is how a builder reports that there is nothing to show.
bool isEmptyPayload (const NativeReadoutPayload& payload)
{
    return payload.title.isEmpty() && payload.value.isEmpty() && payload.base.isEmpty();
}

// Kinds whose amount moves the knob along its track, as a proportion, instead of being added to
// its value. CutoffTravel is not among them because makeOverviewPayload gives it a step of its
// own.
bool isTravelKind (RouteDisplayKind kind)
{
    return kind == RouteDisplayKind::SemitoneTravel || kind == RouteDisplayKind::Travel || kind == RouteDisplayKind::RatioTravel;
}
} // namespace

ModulatableKnob* ModulatableKnob::getReadoutKnob() noexcept
{
    return readoutKnob().getComponent();
}

// In local coordinates. Falls back to the middle of the component when the ring geometry is not
// valid.
juce::Point<float> ModulatableKnob::defaultAnchor() const
{
    const auto geometry = computeRingGeometry();
    return geometry.isValid() ? geometry.centre : getLocalBounds().toFloat().getCentre();
}

// Also drops the cached text. Resetting readoutKind matters because updateReadout keeps a
// MidiLearn or Value readout going on the strength of that field.
void ModulatableKnob::hideReadoutNow()
{
    if (readoutOverlay != nullptr)
        readoutOverlay->hideNow();
    if (getReadoutKnob() == this)
        readoutKnob() = nullptr;
    readoutKind = ReadoutKind::None;
    cacheValid = false;
}

// Unlike hideReadoutNow, goes through the overlay's hideFor and leaves the text cache valid. The
// shared pointer is cleared only if it names this knob, so another knob keeps its claim.
void ModulatableKnob::releaseReadout()
{
    if (readoutOverlay != nullptr)
        readoutOverlay->hideFor (this);
    if (getReadoutKnob() == this)
        readoutKnob() = nullptr;
    readoutKind = ReadoutKind::None;
}

// Tests the states in order of priority: MIDI learn, a source held over the knob, a route being
// dragged, the knob's value, then the hover overview. The first match shows its payload and
// returns. force skips the cache interval and is passed on to the overlay.
void ModulatableKnob::updateReadout (bool force)
{
    if (! isShowing() || ! isVisible())
    {
        hideReadoutNow();
        return;
    }

    // Once assignedUntilMs has passed and nothing is waiting, this test fails and the later cases
    // decide. The payload bypasses the cache, so its text is built on each call.
    if (readoutKind == ReadoutKind::MidiLearn
        && (midiLearnWaiting || assignedUntilMs > juce::Time::getMillisecondCounterHiRes()))
    {
        showReadout (ReadoutKind::MidiLearn, makeMidiLearnPayload(), defaultAnchor(), true);
        return;
    }

    if (dragHover)
    {
        // A position of (0, 0) counts as no position, so the default anchor is used.
        const auto anchor = dragPosition.isOrigin() ? defaultAnchor() : dragPosition;
        const auto source = hoveredSource;
        showReadout (ReadoutKind::Drop, getCachedPayload (
                                            ReadoutKind::Drop, [this, source]
                                            { return makeDropPayload (source); },
                                            force),
                     anchor, force);
        return;
    }

    // activeRoute is an index, so it is checked against the route list as it stands now.
    if (activeRoute >= 0 && activeRoute < (int) routes.size())
    {
        const auto route = routes[(size_t) activeRoute];
        const auto geometry = computeRingGeometry();
        // The anchor is worked out on each call, so the readout can follow the handle while its
        // text still comes from the cache.
        const auto anchor = geometry.isValid() ? handlePoint (geometry, activeRoute, routeEndProportion (route, rawDepthOf (route)))
                                               : defaultAnchor();
        showReadout (ReadoutKind::RouteDrag,
                     getCachedPayload (
                         ReadoutKind::RouteDrag, [this, route]
                         { return makeRoutePayload (route, rawDepthOf (route)); },
                         force),
                     anchor, force);
        return;
    }

    if (cutoffDragActive || readoutKind == ReadoutKind::Value)
    {
        showReadout (ReadoutKind::Value, getCachedPayload (
                                             ReadoutKind::Value, [this]
                                             { return makeValuePayload(); },
                                             force),
                     defaultAnchor(), force);
        return;
    }

    // A held mouse button suppresses the overview, so it does not come up in the middle of a drag.
    if (! routes.empty() && isMouseOver() && ! juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
    {
        showReadout (ReadoutKind::RouteOverview,
                     getCachedPayload (
                         ReadoutKind::RouteOverview, [this]
                         { return makeOverviewPayload(); },
                         force),
                     defaultAnchor(), force);
        return;
    }

    if (getReadoutKnob() == this)
        hideReadoutNow();
}

void ModulatableKnob::showReadout (ReadoutKind kind, const NativeReadoutPayload& payload, juce::Point<float> anchor, bool force)
{
    if (OmbrixNativeReadoutOverlay::readoutMode != ReadoutMode::Native || isEmptyPayload (payload))
    {
        hideReadoutNow();
        return;
    }
    // Another component owns the overlay, so this knob backs off without claiming the readout or
    // changing readoutKind.
    if (auto* owner = OmbrixNativeReadoutOverlay::getReadoutOwner(); owner != nullptr && owner != this)
        return;
    // The previous knob must be read and hidden before the claim below overwrites the pointer, or
    // its own overlay would be left up.
    if (auto* other = getReadoutKnob(); other != nullptr && other != this)
        other->hideReadoutNow();

    readoutKnob() = this;
    followClock();
    readoutKind = kind;
    if (readoutOverlay == nullptr)
        readoutOverlay = std::make_unique<OmbrixNativeReadoutOverlay>();
    auto* host = routeSource != nullptr ? &routeSource->getKnobServices().readoutHost : getTopLevelComponent();
    readoutOverlay->show (this, host, anchor, getLocalBounds().toFloat(), payload.title, payload.value, payload.base, payload.detail,
                          payload.accent, payload.subdued, overlayKindOf (kind), force);
}

// Calls build only when forced, when the cache is invalid, when the kind differs or when the
// interval has run out. The key is the kind alone, so a new value, route or source within the same
// kind shows at the next rebuild.
NativeReadoutPayload ModulatableKnob::getCachedPayload (ReadoutKind kind, const std::function<NativeReadoutPayload()>& build, bool force)
{
    const auto now = juce::Time::getMillisecondCounterHiRes();
    if (force || ! cacheValid || kind != cachedKind || now - cachedAtMs >= OmbrixNativeReadoutOverlay::kTextIntervalMs)
    {
        cachedPayload = build();
        cachedKind = kind;
        cachedAtMs = now;
        cacheValid = true;
    }
    return cachedPayload;
}

//==============================================================================
NativeReadoutPayload ModulatableKnob::makeValuePayload()
{
    NativeReadoutPayload payload;
    payload.title = getKnobTitle();
    payload.value = getTextFromValue (getValue());
    payload.detail = "BASE";
    payload.accent = kValueAccent;
    return payload;
}

NativeReadoutPayload ModulatableKnob::makeRoutePayload (const RouteInfo& route, float rawDepth)
{
    NativeReadoutPayload payload;
    payload.title = getSourceName (route.source) + " -> " + getRouteTargetName (route);
    payload.value = routeAmountText (route, rawDepth);
    payload.detail = formatSignedPercent (snapModulationValue (rawDepth), 0);
    payload.accent = modulationSourceColour (route.source);
    if (getSourceRange (route.source).known)
    {
        const auto live = getLiveSourceValue (route.source);
        // A live value within 0.005 of zero adds no line: 0.004 is 0.4 %, too little for a readout
        // in whole percents.
        if (std::abs (live) > 0.005f)
            payload.base = "SOURCE " + formatSignedPercent (live, 0);
    }
    else
    {
        payload.base = "PREVIEW RANGE";
        payload.subdued = true;
    }
    return payload;
}

NativeReadoutPayload ModulatableKnob::makeDropPayload (int source)
{
    NativeReadoutPayload payload;
    if (source <= 0)
        return payload;
    // One non-zero special destination is enough to count as a target. Only when all three are
    // zero does the display mapping of the ordinary destination decide.
    const bool unmapped = grainDestination == 0 && oeqDestination == 0 && forgeLiveDestination == 0
                          && makeRouteDisplaySpec (destination, lane, parameterId).kind == RouteDisplayKind::None;
    payload.title = getSourceName (source) + " -> " + getKnobTitle();
    payload.value = unmapped ? "No modulation target" : "Assign modulation";
    payload.base = unmapped ? "Choose another destination" : "+0% initial amount";
    payload.detail = "DROP";
    payload.accent = modulationSourceColour (source);
    payload.subdued = true;
    return payload;
}

// Describes the first route in the list. With three routes the title, colour, values and range
// still come from that one, and only the detail line says 3 ROUTES.
NativeReadoutPayload ModulatableKnob::makeOverviewPayload()
{
    NativeReadoutPayload payload;
    if (routes.empty())
        return payload;
    const auto& route = routes.front();
    const auto raw = rawDepthOf (route);
    const auto depth = snapModulationValue (raw);
    const auto live = getLiveSourceValue (route.source);
    const auto range = getSourceRange (route.source);
    const auto value = currentValue();

    payload.title = getRouteTargetName (route);
    payload.detail = routes.size() == 1 ? getSourceName (route.source) : juce::String ((int) routes.size()) + " ROUTES";
    payload.accent = modulationSourceColour (route.source);
    payload.subdued = ! range.known;

    float low = value, high = value, now = value;
    const auto spec = makeRouteDisplaySpec (route.destination, route.lane, route.paramId);
    if (isFixedDestinationRoute (route))
    {
        // Without a mapping there is no travel to preview, so the knob's value stands alone and
        // the range text is skipped.
        if (spec.kind == RouteDisplayKind::None)
        {
            payload.value = getTextFromValue (value);
            payload.base = "No mapped route";
            payload.subdued = true;
            return payload;
        }
        low = previewModulatedValue (spec, value, range.minimum * raw, *this);
        high = previewModulatedValue (spec, value, range.maximum * raw, *this);
        // Apart from snapping, depth 0.5, live source 0.4 and scale 24 give 0.5 * 0.4 * 24 = 4.8,
        // so an additive kind moves a value of 10 to 14.8. Travel kinds instead step along the
        // track from the base position and convert back to a value.
        const auto amount = snapModulationValue (depth * live) * spec.scale;
        const auto valueLimits = valueRange();
        if (spec.kind == RouteDisplayKind::CutoffTravel)
            now = modulateCutoffHz (value, amount);
        else if (isTravelKind (spec.kind))
            now = (float) proportionOfLengthToValue (modulatedProportion (baseProportion(), juce::jlimit (-1.0f, 1.0f, amount)));
        else
            now = value + amount;
        // The additive case can run past either end of the range, so the result is held within it.
        now = juce::jlimit (valueLimits.start, valueLimits.end, now);
    }
    else
    {
        low = routeTargetValue (route, range.minimum * depth);
        high = routeTargetValue (route, range.maximum * depth);
        now = routeTargetValue (route, depth * live);
    }

    payload.value = getTextFromValue (value) + " -> " + overviewValueText (route, spec, now);
    // A negative depth swaps the ends, so they are sorted: a source range of 0 to 1 at depth -0.5
    // gives amounts 0 and -0.5, and the second is the lower.
    payload.base = "RANGE " + overviewValueText (route, spec, juce::jmin (low, high)) + " -> "
                   + overviewValueText (route, spec, juce::jmax (low, high)) + (range.known ? "" : " PREVIEW");
    return payload;
}

// Tries the knob's own textFromValue, then the parameter's formatter, then the slider's text for a
// route that is not fixed, and last the text for the display kind. An empty or unhandled result
// passes to the next step.
juce::String ModulatableKnob::overviewValueText (const RouteInfo& route, const RouteDisplaySpec& spec, float value)
{
    if (textFromValue)
        if (auto text = textFromValue (value); text.isNotEmpty())
            return text;
    const auto& id = route.paramId.isNotEmpty() ? route.paramId : parameterId;
    if (id.isNotEmpty())
        if (const auto formatted = formatParameterValue (id, value, parameterState.getParameter (id), this); formatted.handled)
            return formatted.text;
    if (! isFixedDestinationRoute (route))
        return getTextFromValue (value);
    const bool isSigned = spec.kind == RouteDisplayKind::Semitones || spec.kind == RouteDisplayKind::Cents
                          || spec.kind == RouteDisplayKind::Decibels;
    return modulationValueText (spec.kind, value, valueRange(), isSigned);
}

// Joins the snapped depth and the value the knob reaches with the source at 1. Percent kinds
// return a range text of their own, and unmapped routes a fixed message.
juce::String ModulatableKnob::routeAmountText (const RouteInfo& route, float rawDepth)
{
    const auto depth = snapModulationValue (rawDepth);
    if (! isFixedDestinationRoute (route))
        return formatSignedPercent (depth, 0) + " / " + getTextFromValue (routeTargetValue (route, depth));

    const auto spec = makeRouteDisplaySpec (route.destination, route.lane, route.paramId);
    if (spec.kind == RouteDisplayKind::None)
        return "No route";

    const auto value = currentValue();
    const auto limits = valueRange();
    float target = 0.0f;
    switch (spec.kind)
    {
        case RouteDisplayKind::Percent:
            return modulationRangeText (spec, depth, value, limits);
        case RouteDisplayKind::SemitoneTravel:
        case RouteDisplayKind::CutoffTravel:
        case RouteDisplayKind::Travel:
        case RouteDisplayKind::RatioTravel:
            target = previewModulatedValue (spec, value, rawDepth, *this);
            break;
        default:
            // The value is clamped before the offset is added, and the sum again after it. With
            // limits 0 to 100, value 10 and scale 100, depth 0.25 gives 35, while -0.25 gives -15,
            // held at 0.
            target = juce::jlimit (limits.start, limits.end, juce::jlimit (limits.start, limits.end, value) + spec.scale * depth);
            break;
    }
    const auto& id = route.paramId.isNotEmpty() ? route.paramId : parameterId;
    juce::String text;
    // The parameter's formatter comes before the knob's textFromValue here. overviewValueText,
    // used when no text results, tries those two the other way round.
    if (id.isNotEmpty())
        if (const auto formatted = formatParameterValue (id, target, parameterState.getParameter (id), this); formatted.handled)
            text = formatted.text;
    if (text.isEmpty())
        text = overviewValueText (route, spec, target);
    return formatSignedPercent (depth, 0) + " / " + text;
}
} // namespace OMBRIX::UI
