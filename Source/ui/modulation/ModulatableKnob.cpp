/*
 * Runs a rotary slider that also displays and edits the modulation routes ending at its
 * destination. Joining a parent tree leads it to a KnobRouteSource, whose manager supplies the
 * route list and whose clock supplies the frames; without one it stays a plain knob with no
 * routes. A manager change reloads the list, and frame() repaints when a live source or a depth
 * has moved. A left press picks one of four drags (route depth, note DNA, cutoff or the slider's
 * own), and flags set there tell mouseDrag() and mouseUp() which one to continue and close.
 */
#include "ui/modulation/ModulatableKnob.h"

#include "processor/forge/RdnaCoordinator.h"
#include "engine/modulation/ModulationDestinationTable.h"
#include "engine/modulation/ModulationValueMapping.h"
#include "engine/wavetable/CutoffNormalisation.h"
#include "engine/modulation/GlobalLfoBank.h"
#include "processor/state/ModulationRouteMigration.h"
#include "processor/telemetry/DisplayTelemetry.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/controls/ParameterValueFormatting.h"
#include "ui/modulation/OeqTargets.h"
#include "ui/modulation/RouteDepth.h"
#include "ui/modulation/RouteDisplaySpec.h"
#include "ui/modulation/RouteTexts.h"

#include <cmath>

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
namespace
{
constexpr int kValuePopupHideMs = 2000;
constexpr int kFirstEnvelopeSource = 5; // Amp, Filter, Mod 1, Mod 2
constexpr int kLastEnvelopeSource = 8;
constexpr int kFirstMacroSource = 16;
constexpr int kLastMacroSource = 23;
constexpr int kModWheelSource = 25;

/** LFO 1..8 by source id (1..4 and 9..12), else -1. */
int lfoIndexOfSource (int source) noexcept
{
    if (source >= 1 && source <= 4)
        return source - 1;
    // Continues the numbering where the first block ends: source 4 gives index 3 and source 9
    // gives 9 - 5 = 4, the fifth LFO.
    if (source >= 9 && source <= 12)
        return source - 5;
    return -1;
}

// Turns a generic label into empty text, so the name lookups below can test for emptiness and fall
// through to their next candidate.
juce::String textOrEmpty (const juce::String& text)
{
    return isGenericTargetLabel (text) ? juce::String() : text;
}
} // namespace

// The grain number is clamped, not rejected: 25 becomes 18 and -3 becomes 0, which refreshRoutes()
// reads as "no grain destination". The manager is looked up later, when the knob gets a parent.
ModulatableKnob::ModulatableKnob (juce::AudioProcessorValueTreeState& state, int destinationNumber, int laneNumber,
                                  const juce::String& id, const juce::String& labelText, int grain)
    : juce::Slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox),
      parameterState (state),
      destination (destinationNumber),
      lane (laneNumber),
      grainDestination (juce::jlimit (0, 18, grain))
{
    applyValuePopupMode();
    setParameterId (id, labelText);
    refreshRoutes();
}

ModulatableKnob::~ModulatableKnob()
{
    // The frame callback captures this, so the subscription ends before anything else is torn
    // down.
    frames.reset();
    hideReadoutNow();
    // The manager lists this knob by raw pointer. A knob still attached here needs its manager
    // alive.
    detachFromManager();
}

NoteDnaInteractionService* ModulatableKnob::getNoteDnaService() const
{
    return routeSource != nullptr ? routeSource->getKnobServices().noteDna : nullptr;
}

void ModulatableKnob::setParameterId (const juce::String& id, const juce::String& labelText)
{
    if (labelText.isNotEmpty())
        label = labelText;
    const auto trimmed = id.trim();
    // An id the parameter state does not know is stored as empty, so the rest of the class may
    // take a non-empty parameterId as an existing parameter.
    parameterId = trimmed.isNotEmpty() && parameterState.getParameter (trimmed) != nullptr ? trimmed : juce::String();
}

void ModulatableKnob::setOeqTarget (int v, const juce::String& instanceId)
{
    const bool valid = v >= 1 && v <= 30;
    // A number outside 1..30 clears both the target and its instance, and refreshRoutes() then
    // falls back to the ordinary destination and lane.
    oeqDestination = valid ? v : 0;
    oeqInstanceId = valid ? instanceId.trim() : juce::String();
    refreshRoutes();
    repaint();
}

void ModulatableKnob::setTextFromValueFunction (std::function<juce::String (float)> function)
{
    textFromValue = std::move (function);
}

//==============================================================================
void ModulatableKnob::parentHierarchyChanged()
{
    juce::Slider::parentHierarchyChanged();
    attachToRouteSource();
    // A knob that is no longer on screen gives up its readout and its cache; one that is showing
    // keeps both across the move.
    if (isShowing())
        return;
    hideReadoutNow();
    cacheValid = false;
}

void ModulatableKnob::attachToRouteSource()
{
    auto* source = findParentComponentOfClass<KnobRouteSource>();
    auto* newManager = source != nullptr ? &source->getKnobServices().manager : nullptr;
    routeSource = source;
    // Runs before the early return below because a new route source may share the manager and
    // still bring another clock. It reads routeSource, which therefore has to be set first.
    followClock();
    if (newManager == manager)
        return;
    // Has to come before the assignment: it unregisters from whatever manager still points to,
    // which must be the old one.
    detachFromManager();
    manager = newManager;
    if (manager != nullptr)
        manager->addChangeListener (this);
    refreshRoutes();
    repaint();
}

void ModulatableKnob::detachFromManager()
{
    if (manager != nullptr)
        manager->removeChangeListener (this);
    manager = nullptr;
}

void ModulatableKnob::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (manager == nullptr || source != manager)
        return;
    refreshRoutes();
    repaint();
}

// Lists the states that need frames. Code that sets a new one must also reach followClock(), as
// mouseDown(), mouseEnter() and refreshRoutes() do; otherwise a knob without frames never notices
// the change.
bool ModulatableKnob::hasSomethingToAnimate() const
{
    return ! routes.empty() || midiLearnWaiting || assignedUntilMs > 0.0 || getReadoutKnob() == this || activeRoute >= 0
           || cutoffDragActive || dragHover || isMouseOverOrDragging();
}

void ModulatableKnob::followClock()
{
    // The clock of the knob's route source; a knob under none has no frames. A knob with nothing
    // that moves without an event (no route, no readout, no pointer, no learn) takes no frames:
    // the page holds dozens of them and the clock would run every one thirty times a second.
    auto* newClock = routeSource != nullptr ? &routeSource->getKnobServices().activity : nullptr;
    // A waiting MIDI learn is polled in frame() and the assigned state carries a time limit, so
    // both ask for frames even while the clock is at rest. Other reasons pass 0 and do not.
    const auto atRest = midiLearnWaiting || assignedUntilMs > 0.0;
    const auto wanted = newClock != nullptr && hasSomethingToAnimate();
    // frame() calls this each time it runs, so an unchanged state must return here instead of
    // subscribing anew.
    if (newClock == clock && atRest == pollingAtRest && wanted == frames.isSubscribed())
        return;
    clock = newClock;
    pollingAtRest = atRest;
    // frame() ends with followClock(), so this can drop the subscription from inside its own
    // callback. Keep that call the last thing frame() does.
    frames.reset();
    if (wanted)
        frames = clock->subscribe (
            *this, kTimerIntervalMs, [this]
            { frame(); },
            pollingAtRest ? kTimerIntervalMs : 0);
}

// Picks one kind of target in a fixed order: forge live, grain, OEQ, then destination and lane. An
// OEQ target without an instance id gets an empty list, not the routes of another instance.
void ModulatableKnob::refreshRoutes()
{
    if (manager == nullptr)
        routes.clear();
    else if (forgeLiveDestination >= 1)
        routes = manager->findForgeLiveRoutes (forgeLiveDestination);
    else if (grainDestination >= 1)
        routes = manager->findGrainRoutes (grainDestination);
    else if (oeqDestination >= 1 && oeqDestination <= 30)
        routes = oeqInstanceId.isNotEmpty() ? manager->findOeqRoutes (oeqDestination, oeqInstanceId) : ModulationManager::RouteList();
    else
        routes = manager->findRoutes (destination, lane);

    // A lane-0 FX knob also shows the routes of the global FX destination it stands in for.
    if (manager != nullptr && grainDestination == 0 && oeqDestination == 0 && forgeLiveDestination == 0 && lane == 0
        && isFxLaneModulationDestination (destination))
    {
        // The global routes go behind the lane's own, so with two lane routes the first global one
        // has index 2.
        const auto& global = manager->findRoutes (ombrix::laneDestinationToGlobal (destination), -1);
        routes.insert (routes.end(), global.begin(), global.end());
    }

    const auto count = (int) routes.size();
    // hoveredRoute and activeRoute are indices into routes. When the list shrinks from three to
    // two, index 2 becomes -1, so nothing indexes past the end.
    if (hoveredRoute >= count)
        hoveredRoute = -1;
    if (activeRoute >= count)
        activeRoute = -1;
    followClock();
}

//==============================================================================
juce::RangedAudioParameter* ModulatableKnob::getKnobParameter() const
{
    // The knob's own parameter wins; the two cutoff destinations have a filter parameter to fall
    // back on. Other knobs get null, which callers must handle.
    if (parameterId.isNotEmpty())
        return parameterState.getParameter (parameterId);
    if (destination == ModulationDestinations::cutoff1)
        return parameterState.getParameter ("FILTER1_CUTOFF");
    if (destination == ModulationDestinations::cutoff2)
        return parameterState.getParameter ("FILTER2_CUTOFF");
    return nullptr;
}

juce::NormalisableRange<float> ModulatableKnob::valueRange() const
{
    if (auto* parameter = getKnobParameter())
        return parameter->getNormalisableRange();
    const auto low = (float) getMinimum();
    return { low, juce::jmax (low, (float) getMaximum()) };
}

float ModulatableKnob::currentValue() const
{
    return (float) getValue();
}

float ModulatableKnob::baseProportion()
{
    const auto p = (float) valueToProportionOfLength (getValue());
    // A slider range of zero length can give a NaN, which jlimit would let through, so non-finite
    // results become 0 first.
    return std::isfinite (p) ? juce::jlimit (0.0f, 1.0f, p) : 0.0f;
}

// Goes from the most specific text to the most general. The custom function and the parameter's
// own text count only when they return something; empty text passes the value on to the next step.
juce::String ModulatableKnob::getTextFromValue (double value)
{
    const auto v = (float) value;
    if (textFromValue)
        if (auto text = textFromValue (v); text.isNotEmpty())
            return text;

    auto* parameter = getKnobParameter();
    if (parameterId.isNotEmpty())
        if (const auto formatted = formatParameterValue (parameterId, v, parameter, this); formatted.handled)
            return formatted.text;

    const auto spec = makeRouteDisplaySpec (destination, lane, parameterId);
    if (spec.kind != RouteDisplayKind::None)
        return modulationValueText (spec.kind, v, valueRange(), spec.kind == RouteDisplayKind::Decibels);

    if (parameter != nullptr)
    {
        const auto& range = parameter->getNormalisableRange();
        // getText() expects a 0..1 position, while v is in the parameter's own units, so it is
        // snapped to a legal value and converted first.
        const auto normalised = juce::jlimit (0.0f, 1.0f, range.convertTo0to1 (range.snapToLegalValue (v)));
        if (auto text = parameter->getText (normalised, 64); text.isNotEmpty())
            return text;
    }

    // With no better source, the slider's range decides the unit: one that spans at least -48..48
    // reads as semitones, one within 0..1 as a percentage.
    if (getMinimum() <= -48.0 && getMaximum() >= 48.0)
        return semitoneText (v, true);
    if (getMinimum() >= 0.0 && getMaximum() <= 1.0)
        return percentText (v);
    // Values within 0.005 of a whole number lose their decimals: 3.004 shows none, 3.01 shows two.
    return formatNumber (value, std::abs (value - std::round (value)) <= 0.005 ? 0 : 2);
}

juce::String ModulatableKnob::getKnobTitle() const
{
    if (! isGenericTargetLabel (label))
        return label;
    if (parameterId.isNotEmpty())
    {
        const auto name = modulationTargetDisplayName (parameterId);
        // A set parameter id ends the search here: if its display name is generic, the raw id is
        // shown and the component name is not tried.
        return isGenericTargetLabel (name) ? parameterId : name;
    }
    if (auto name = textOrEmpty (getName()); name.isNotEmpty())
        return name;
    if (auto name = textOrEmpty (modulationDestinationName (destination)); name.isNotEmpty())
        return name;
    return "Mod Target";
}

juce::String ModulatableKnob::getRouteTargetName (const RouteInfo& route) const
{
    if (! isGenericTargetLabel (route.display))
        return route.display;
    if (! isGenericTargetLabel (label))
        return label;
    // The route's own id goes before the knob's. The first id that is not empty decides the name,
    // even if that means returning the raw id.
    for (const auto* id : { &route.paramId, &parameterId })
    {
        if (id->isEmpty())
            continue;
        const auto name = modulationTargetDisplayName (*id);
        return isGenericTargetLabel (name) ? *id : name;
    }
    if (auto name = textOrEmpty (getName()); name.isNotEmpty())
        return name;
    if (auto name = textOrEmpty (modulationDestinationName (route.destination)); name.isNotEmpty())
        return name;
    return "Mod Target";
}

juce::String ModulatableKnob::getSourceName (int source) const
{
    // The choice index is the source number, so the names follow the MOD1_SRC list. A number
    // outside it becomes "Source 30", say, and zero or less just "Source".
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter ("MOD1_SRC")))
        if (source >= 0 && source < choice->choices.size())
            return choice->choices[source];
    return source <= 0 ? juce::String ("Source") : "Source " + juce::String (source);
}

// The last field tells whether the range is known. Sources outside the LFO, envelope, macro and
// mod wheel numbers still get 0..1, but marked as unknown.
ModulatableKnob::SourceRange ModulatableKnob::getSourceRange (int source) const
{
    if (const auto lfo = lfoIndexOfSource (source); lfo >= 0)
    {
        // A missing switch parameter counts as unipolar, giving 0..1.
        const auto* bipolar = parameterState.getRawParameterValue ("LFO" + juce::String (lfo + 1) + "_BIPOLAR");
        return { bipolar != nullptr && bipolar->load() >= 0.5f ? -1.0f : 0.0f, 1.0f, true };
    }
    const bool known = (source >= kFirstEnvelopeSource && source <= kLastEnvelopeSource) || (source >= kFirstMacroSource && source <= kLastMacroSource)
                       || source == kModWheelSource;
    return { 0.0f, 1.0f, known };
}

float ModulatableKnob::getLiveSourceValue (int source) const
{
    if (routeSource == nullptr)
        return 0.0f;
    const auto services = routeSource->getKnobServices();
    if (const auto lfo = lfoIndexOfSource (source); lfo >= 0)
        return clampFiniteValue (services.lfos.lfoSourceValue[(size_t) lfo].load (std::memory_order_relaxed), -1.0f, 1.0f);
    if (source >= kFirstEnvelopeSource && source <= kLastEnvelopeSource)
        return clampFiniteValue (services.telemetry.getVoiceEnvelopeLevel (source - kFirstEnvelopeSource), 0.0f, 1.0f);
    if (source >= kFirstMacroSource && source <= kLastMacroSource)
    {
        // The matrix may move a macro ("Macro1 Value" ..): its source value is its own value plus that offset.
        const auto macroIndex = source - kFirstMacroSource;
        const auto* macro = parameterState.getRawParameterValue ("MACRO" + juce::String (macroIndex + 1));
        if (macro == nullptr)
            return 0.0f;
        // The sum can leave the range, so it is clamped: a macro at 0.8 with an offset of 0.5
        // reads 1.0.
        return clampFiniteValue (macro->load (std::memory_order_relaxed) + services.telemetry.getMacroModulation (macroIndex), 0.0f, 1.0f);
    }
    if (source == kModWheelSource)
        return clampFiniteValue (services.modWheel.load (std::memory_order_relaxed), 0.0f, 1.0f);
    // Sources without a live reading give a steady 0, so in ringMotion() only their depth can
    // trigger a repaint.
    return 0.0f;
}

// Takes the first instance in this lane that has an id and stores it. If there is none, or the
// lane is outside 0..7, the stored id is cleared. The route list is not reloaded here.
juce::String ModulatableKnob::resolveOeqInstanceId()
{
    if (oeqDestination >= 1 && oeqDestination <= 30 && lane >= 0 && lane <= 7)
        for (const auto& instance : collectOeqInstances (parameterState.state))
            if (instance.lane == lane && instance.oeqInstanceId.isNotEmpty())
                return oeqInstanceId = instance.oeqInstanceId;
    oeqInstanceId = {};
    return {};
}

bool ModulatableKnob::canAcceptSource (int source) const
{
    // Only forge live destinations restrict their sources. For those, a missing route source or
    // diverUror means refusal.
    if (forgeLiveDestination < 1)
        return true;
    const auto* diverUror = routeSource != nullptr ? routeSource->getKnobServices().routeWriter.diverUror : nullptr;
    return diverUror != nullptr && diverUror->isForgeLiveDestinationModulatable (parameterState.state, forgeLiveDestination, source);
}

//==============================================================================
void ModulatableKnob::applyValuePopupMode()
{
    auto* host = routeSource != nullptr ? &routeSource->getKnobServices().readoutHost : nullptr;
    if (OmbrixNativeReadoutOverlay::readoutMode == ReadoutMode::Legacy)
        setPopupDisplayEnabled (true, false, host, kValuePopupHideMs);
    else
        setPopupDisplayEnabled (false, false, nullptr, kValuePopupHideMs);
}

void ModulatableKnob::mouseDown (const juce::MouseEvent& e)
{
    followClock();
    if (e.mods.isPopupMenu())
    {
        hideReadoutNow();
        showRouteMenu();
        return;
    }

    // Repeated on each left press because attachToRouteSource() does not pass a newly found
    // readout host to the slider.
    applyValuePopupMode();
    if (const auto hit = hitTestRouteHandle (e.position); hit >= 0)
    {
        // A route whose depth parameter does not exist cannot be dragged, so the press goes to the
        // slider instead.
        if (parameterState.getParameter (routes[(size_t) hit].depthParamId) != nullptr)
            beginRouteDrag (hit);
        else
            juce::Slider::mouseDown (e);
        return;
    }
    activeRoute = -1;

    if (parameterId.isNotEmpty() && beginNoteDnaGesture())
        return;

    if (auto* parameter = getKnobParameter(); parameter != nullptr && isCutoffKnob())
    {
        // The slider's own mouseDown() is skipped on this path, so the host gesture is opened by
        // hand and mouseUp() must close it. The start is kept on the cutoff scale, where equal
        // pixel distances are equal steps.
        cutoffDragActive = true;
        cutoffDragStart = cutoffHzToNormalised (parameter->convertFrom0to1 (parameter->getValue()));
        parameter->beginChangeGesture();
        readoutKind = ReadoutKind::Value;
        updateReadout (false);
        return;
    }

    juce::Slider::mouseDown (e);
    readoutKind = ReadoutKind::Value;
    updateReadout (false);
}

void ModulatableKnob::mouseDrag (const juce::MouseEvent& e)
{
    // Tests the drags in the same order as mouseUp(), so a drag is continued and closed by the
    // same branch.
    if (noteDnaGestureActive)
        dragNoteDnaGesture (e);
    else if (activeRoute >= 0)
        dragRoute (e);
    else if (cutoffDragActive)
        dragCutoff (e);
    else if (isEnabled() && (getParentComponent() == nullptr || getParentComponent()->isEnabled()))
    {
        juce::Slider::mouseDrag (e);
        readoutKind = ReadoutKind::Value;
    }
    updateReadout (false);
}

void ModulatableKnob::dragCutoff (const juce::MouseEvent& e)
{
    auto* parameter = getKnobParameter();
    if (parameter == nullptr)
        return;
    // Measured from the press, not from the previous event, so small errors do not add up. Moving
    // up by half of kCutoffDragPixels adds 0.5, or 0.125 with Shift: from 0.3 the cutoff goes to
    // 0.8 or 0.425.
    auto delta = ((float) std::round (e.mouseDownPosition.y) - e.position.y) / kCutoffDragPixels;
    if (e.mods.isShiftDown())
        delta *= 0.25f;
    const auto hz = normalisedToCutoffHz (juce::jlimit (0.0f, 1.0f, cutoffDragStart + delta));
    // The cutoff scale and the parameter's own 0..1 scale may differ, so the value travels through
    // Hz and is never written directly.
    parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, parameter->convertTo0to1 (hz)));
}

void ModulatableKnob::mouseUp (const juce::MouseEvent& e)
{
    if (noteDnaGestureActive)
    {
        finishNoteDnaGesture();
        return;
    }
    if (activeRoute >= 0)
    {
        endRouteDrag();
        return;
    }
    if (cutoffDragActive)
    {
        // Pairs with beginChangeGesture() in mouseDown(); the host would otherwise keep the
        // gesture open.
        if (auto* parameter = getKnobParameter())
            parameter->endChangeGesture();
        updateReadout (true);
        cutoffDragActive = false;
    }
    else
    {
        juce::Slider::mouseUp (e);
        updateReadout (true);
    }
    releaseReadout();
}

void ModulatableKnob::mouseDoubleClick (const juce::MouseEvent& e)
{
    hideReadoutNow();
    // A handle under the pointer takes the double click and loses its route. Next comes a note DNA
    // lock on the parameter, and only when none was removed does the slider get the event.
    if (const auto hit = hitTestRouteHandle (e.position); hit >= 0)
    {
        removeRoute (hit);
        return;
    }
    if (auto* service = getNoteDnaService(); service != nullptr && parameterId.isNotEmpty())
        if (service->writeGesture.removeLock (this, parameterId))
            return;
    if (isEnabled())
        juce::Slider::mouseDoubleClick (e);
}

void ModulatableKnob::mouseMove (const juce::MouseEvent& e)
{
    juce::Slider::mouseMove (e);
    updateHoveredRoute();
    if (showNoteDnaHover())
        return;
    // The overview stays away during drags. Once the note DNA hover no longer claims the pointer,
    // its leftover readout kind is cleared so updateReadout() does not act on it.
    if (! routes.empty() && activeRoute < 0 && ! e.mods.isAnyMouseButtonDown())
        readoutKind = ReadoutKind::RouteOverview;
    else if (readoutKind == ReadoutKind::NoteDna)
        readoutKind = ReadoutKind::None;
    updateReadout (false);
    if (! routes.empty())
        repaint();
}

void ModulatableKnob::mouseEnter (const juce::MouseEvent& e)
{
    juce::Slider::mouseEnter (e);
    // The pointer alone is a reason for frames, so a knob without routes starts its subscription
    // here. It ends in frame(), which finds the pointer gone.
    followClock();
}

void ModulatableKnob::mouseExit (const juce::MouseEvent& e)
{
    juce::Slider::mouseExit (e);
    if (hoveredRoute >= 0 || dragHover)
    {
        hoveredRoute = -1;
        dragHover = false;
        hoveredSource = 0;
        repaint();
    }
    // Only the readouts tied to hovering end here; a value readout is released by mouseUp().
    if (readoutKind == ReadoutKind::Drop || readoutKind == ReadoutKind::RouteOverview)
        hideReadoutNow();
    else if (readoutKind == ReadoutKind::NoteDna)
    {
        if (auto* service = getNoteDnaService())
            service->readoutOverlay.hideFor (this);
        readoutKind = ReadoutKind::None;
    }
}

void ModulatableKnob::frame()
{
    pollMidiLearn();
    const bool mouseOn = isMouseOverOrDragging();
    // Routes can change beneath a resting pointer, which sends no mouseMove(), so the hovered
    // handle is looked up again on each frame.
    if (mouseOn)
        updateHoveredRoute();
    const bool buttonDown = juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();
    if (getReadoutKnob() == this || activeRoute >= 0 || cutoffDragActive || dragHover
        || (! routes.empty() && isMouseOver() && ! buttonDown))
        updateReadout (false);
    // The rings move with their live sources: repaint when one of them or a depth moved.
    if (! routes.empty() && isVisible())
        if (auto motion = ringMotion(); motion != paintedMotion)
        {
            // Stored before the repaint, so one movement causes one repaint. While the knob is
            // invisible the old values stay, and the first visible frame sees the difference.
            paintedMotion = std::move (motion);
            repaint();
        }
    // A learn that ended, a pointer gone or a readout handed on leaves nothing to animate.
    followClock();
}

// Holds two numbers per route, live source value then depth: two routes might give { 0.5, 0.2,
// 0.0, -0.4 }. Adding or removing a route changes the length, so the comparison in frame() catches
// that as well.
std::vector<float> ModulatableKnob::ringMotion()
{
    std::vector<float> motion;
    motion.reserve (2 * routes.size());
    for (const auto& route : routes)
    {
        motion.push_back (getLiveSourceValue (route.source));
        motion.push_back (rawDepthOf (route));
    }
    return motion;
}
} // namespace OMBRIX::UI
