/*
 * Decides whether a modulation route would have an effect and gives the reason when it would not.
 * evaluateSemanticRoute screens the destination, then sends effect destinations to a walk over the
 * effect chain and instrument ones through a list of policy tests. Both paths compare the
 * parameter before and after modulation, and both look at companion routes, since one route can
 * open the mix another one needs. Destinations are plain numbers, and a number has to keep its
 * meaning across the mapping, policy, depth cap and threshold functions.
 */
#include "intent/compiler/SemanticRouteEvaluation.h"

#include "engine/modulation/ModulationValueMapping.h"
#include "intent/prompt/PromptText.h"
#include "processor/UiSettings.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Modulation;

namespace ombrix::intent
{
namespace
{
constexpr float kTolerance = 1.0e-6f;
constexpr int kNumModSlots = 32;

struct ModSlotIds
{
    juce::String source, destination, depth;
};

/** MOD1..MOD32's source, destination and depth ids, made once. */
const std::array<ModSlotIds, kNumModSlots>& modSlotIds()
{
    // A local static is initialised on the first call, once even if threads race for it, so later
    // scans of the slots build no strings.
    static const auto ids = []
    {
        std::array<ModSlotIds, kNumModSlots> made;

        for (int k = 0; k < kNumModSlots; ++k)
        {
            const auto prefix = "MOD" + juce::String (k + 1);
            made[(size_t) k] = { prefix + "_SRC", prefix + "_DST", prefix + "_DEPTH" };
        }

        return made;
    }();

    return ids;
}

// Hides whether the parameter was missing; tests where absence must count as a refusal call read
// directly instead.
float readOr (const IndexedStateTree& state, const juce::String& id, float fallback)
{
    return state.read (id).value_or (fallback);
}

// The first match wins when two companions share a destination. The pointer leads into the given
// vector and lasts no longer than its elements.
const SemanticRoute* companionTo (const std::vector<SemanticRoute>& companions, int destination)
{
    for (const auto& each : companions)
        if (each.destination == destination)
            return &each;

    return nullptr;
}

// Takes the evaluation by value, so numbers filled in so far survive the refusal. It leaves
// effective as it is, so it must be used before that flag is set.
RouteEvaluation refused (RouteEvaluation evaluation, const char* reason)
{
    evaluation.reason = reason;
    return evaluation;
}

bool isBetween (int value, int low, int high) noexcept
{
    return value >= low && value <= high;
}

/** Steps 5 to 14 of the policy for an instrument destination: the reason it is refused, or null. */
const char* instrumentPolicyRefusal (const SemanticRoute& route, const std::vector<SemanticRoute>& companions,
                                     const IndexedStateTree& candidate, const FilterCorePlan& plan, float before, float after)
{
    const auto destination = route.destination;

    // Destinations 8 to 10 depend on Filter-A and 11 to 13 on Filter-B; modulating a filter the
    // plan leaves off has no effect.
    if (isBetween (destination, 8, 10) && ! (plan.enabled && plan.filterA.active))
        return routeReasons::kIneffective;

    if (isBetween (destination, 11, 13) && ! (plan.enabled && plan.filterB.active))
        return routeReasons::kIneffective;

    // This follows the activity test, so a linked but inactive Filter-B reports the general reason
    // and not this one.
    if (destination == 11 && plan.link)
        return routeReasons::kLinkedCutoff2;

    if (destination == 12 && plan.supportsLinkedBandWindow())
        return routeReasons::kLinkedBandWindowResonance2;

    if (destination == 14)
    {
        if (! (plan.enabled && plan.filterA.active && plan.filterB.active))
            return routeReasons::kIneffective;

        // Both ends of the swing must be within policy: an acceptable resting balance does not
        // excuse a modulated one outside it.
        if (! plan.balanceWithinPolicy (before) || ! plan.balanceWithinPolicy (after))
            return routeReasons::kBalanceOutOfPolicy;
    }

    if (destination == 5 || destination == 6 || destination == 15)
    {
        const auto mix = readOr (candidate, "MIX", 0.5f);
        const auto level1 = readOr (candidate, "OSC1_LEVEL", 0.0f);
        const auto level2 = readOr (candidate, "OSC2_LEVEL", 0.0f);
        const auto mixModulated = planModulatedValue (candidate, companions, 15, mix);
        const auto level1Modulated = planModulatedValue (candidate, companions, 21, level1);
        const auto level2Modulated = planModulatedValue (candidate, companions, 22, level2);
        // An oscillator counts as heard if its share is above zero at rest or under modulation.
        // With mix 1 and level 0.8 the first share is (1 - 1) * 0.8 = 0, so destination 5 is
        // refused; a companion that brings the mix to 0.7 makes it 0.24 and passes.
        const auto share1 = std::max ((1.0f - mixModulated) * level1Modulated, (1.0f - mix) * level1);
        const auto share2 = std::max (level2Modulated * mixModulated, level2 * mix);
        // Destination 5 depends on the first oscillator, 6 on the second and 15 on both.
        const auto needs1 = destination != 6, needs2 = destination != 5;

        if ((needs1 && share1 <= kTolerance) || (needs2 && share2 <= kTolerance))
            return routeReasons::kIneffective;
    }

    const auto unisonOf = [&candidate] (const char* id)
    {
        const auto voices = candidate.read (id);
        return voices.has_value() && *voices > 1.0f;
    };

    if ((destination == 23 || destination == 24) && ! unisonOf ("OSC1_UNISON_VOICES"))
        return routeReasons::kIneffective;

    if ((destination == 25 || destination == 26) && ! unisonOf ("OSC2_UNISON_VOICES"))
        return routeReasons::kIneffective;

    const auto engineOf = [&candidate] (const char* id)
    { return (int) std::lround (readOr (candidate, id, 0.0f)); };

    if (destination == 33 && ! isWavetableEngineType (engineOf ("OSC1_ENGINE_TYPE")))
        return routeReasons::kIneffective;

    if (destination == 34 && ! isWavetableEngineType (engineOf ("OSC2_ENGINE_TYPE")))
        return routeReasons::kIneffective;

    // Warp needs an engine type other than 0 and a mode of at least 0.5; a missing mode counts as
    // off.
    const auto warpOn = [&] (const char* engineId, const char* warpId)
    {
        const auto warp = candidate.read (warpId);
        return engineOf (engineId) != 0 && warp.has_value() && *warp >= 0.5f;
    };

    if (destination == 37 && ! warpOn ("OSC1_ENGINE_TYPE", "OSC1_WARP_MODE"))
        return routeReasons::kIneffective;

    if (destination == 38 && ! warpOn ("OSC2_ENGINE_TYPE", "OSC2_WARP_MODE"))
        return routeReasons::kIneffective;

    if (isBetween (destination, 57, 60))
    {
        // Maps 57 to LFO1 and 60 to LFO4. The same number then serves as the modulation source to
        // look for, because changing the rate of an LFO that drives no active slot would alter
        // nothing.
        const auto lfo = destination - 56;

        if (readOr (candidate, "LFO" + juce::String (lfo) + "_SYNC", 0.0f) >= 0.5f)
            return routeReasons::kLfoRateSynced;

        if (! isSourceDrivingActiveRoute (candidate, lfo))
            return routeReasons::kIneffective;
    }

    // Clamping can swallow the modulation: a value already at an upper limit of 1 stays there for
    // a positive depth. Placed last so that the more specific reasons above are reported first.
    if (std::abs (after - before) <= kTolerance)
        return routeReasons::kIneffective;

    return nullptr;
}

juce::String mixIdForType (const juce::String& type)
{
    if (type == "Distortion")
        return "DIST_MIX";

    if (type == "Delay")
        return "DELAY_MIX";

    return type == "Reverb" ? "REVERB_MIX" : juce::String();
}

// Judges the route on the chain built from seed and candidate, slot by slot. The first slot that
// both changes and processes decides the result. Failing that, the values come from the last
// active slot, while changed and processing may have been set by different slots, so both can be
// true although effective is not.
RouteEvaluation evaluatePreviewedChain (const SemanticRoute& route, const FxProcessingProbe& probe, const IndexedStateTree& candidate,
                                        const IndexedStateTree& seed, const juce::String& type, const juce::String& parameterId)
{
    RouteEvaluation evaluation;
    const auto slots = chainWithPendingInsert (seed, candidate, type);
    const auto mixId = mixIdForType (type);
    auto anyActive = false;

    for (int index = 0; index < (int) slots.size(); ++index)
    {
        const auto& slot = slots[(size_t) index];

        if (slot.type != type)
            continue;

        evaluation.resolved = true;
        const auto reverbBypassed = type == "Reverb" && effectiveSlotParameter (seed, candidate, slots, index, "REVERB_BYPASS") >= 0.5f;
        const auto active = ! slot.bypass && ! reverbBypassed;
        const auto before = effectiveSlotParameter (seed, candidate, slots, index, parameterId);
        const auto after = fxModulatedValue (route.destination, before, route.depth);
        const auto mix = effectiveSlotParameter (seed, candidate, slots, index, mixId);
        const auto processing = probe.isProcessing (mix, active, reverbBypassed);
        const auto changed = std::abs (after - before) > kTolerance;

        if (active)
        {
            anyActive = true;
            evaluation.before = before;
            evaluation.after = after;
        }

        evaluation.changed = evaluation.changed || changed;
        evaluation.processing = evaluation.processing || processing;

        if (changed && processing)
        {
            evaluation.effective = true;
            evaluation.before = before;
            evaluation.after = after;
            return evaluation;
        }
    }

    // Three outcomes are told apart: no slot of this type, slots of it that are all bypassed, and
    // an active one where the value does not move or the effect is not heard.
    if (! evaluation.resolved)
        evaluation.reason = routeReasons::kFxUnresolved;
    else
        evaluation.reason = anyActive ? routeReasons::kIneffective : routeReasons::kFxNotProcessing;

    return evaluation;
}

// Reads the candidate's own chain and judges the first slot of the wanted type; later ones of the
// same type are not looked at.
RouteEvaluation evaluateOwnChain (const SemanticRoute& route, const FxProcessingProbe& probe, const IndexedStateTree& candidate,
                                  const juce::String& type, const juce::String& parameterId)
{
    RouteEvaluation evaluation;
    const auto slots = readChainSlots (candidate);
    const auto found = std::find_if (slots.begin(), slots.end(), [&type] (const ChainSlotView& slot)
                                     { return slot.type == type; });

    if (found == slots.end())
        return refused (evaluation, routeReasons::kFxUnresolved);

    const auto& slot = *found;
    const auto reverbBypassed = isReverbSlotBypassed (candidate, slot);
    const auto active = ! slot.bypass && ! (type == "Reverb" && reverbBypassed);

    evaluation.resolved = true;
    evaluation.before = readSlotParameter (candidate, slot, parameterId);
    evaluation.after = fxModulatedValue (route.destination, evaluation.before, route.depth);
    evaluation.changed = std::abs (evaluation.after - evaluation.before) > kTolerance;
    evaluation.processing = probe.isProcessing (readSlotParameter (candidate, slot, mixIdForType (type)), active, reverbBypassed);
    evaluation.effective = evaluation.changed && evaluation.processing;

    if (! evaluation.effective)
        evaluation.reason = active ? routeReasons::kIneffective : routeReasons::kFxNotProcessing;

    return evaluation;
}
} // namespace

// Depth is scaled per destination. 41 moves by 24 per unit with no clamp, so 0.25 adds 6. 49 moves
// by half and stops at 0.99: 0.9 with depth 0.28 would give 1.04 and becomes 0.99. The rest add
// the depth within 0 to 1.
float fxModulatedValue (int destination, float before, float depth)
{
    if (destination == 41)
        return before + 24.0f * depth;

    if (destination == 49)
        return juce::jlimit (0.0f, 0.99f, before + 0.5f * depth);

    return juce::jlimit (0.0f, 1.0f, before + depth);
}

float modulatedDestinationValue (int destination, float before, float depth)
{
    switch (destination)
    {
        case 8:
        case 11:
            return modulateCutoffHz (before, depth);
        case 9:
        case 12:
        case 15:
            return applyBipolarModulation (before, depth, juce::NormalisableRange<float> (0.0f, 1.0f));
        case 5:
        case 6:
            return before + 100.0f * depth;
        case 37:
        case 38:
            return juce::jlimit (-1.0f, 1.0f, before + depth);
        case 57:
        case 58:
        case 59:
        case 60:
            return juce::jlimit (0.001f, 100.0f, before + 20.0f * depth);
        default:
            return fxModulatedValue (destination, before, depth);
    }
}

// Without a companion the fallback comes back unchanged. With one, the base is read from the state
// by the destination's own id, and the fallback serves when that id or its value is missing.
float planModulatedValue (const IndexedStateTree& state, const std::vector<SemanticRoute>& companions, int destination,
                          float fallback)
{
    const auto* companion = companionTo (companions, destination);

    if (companion == nullptr)
        return fallback;

    auto base = fallback;

    if (const auto id = parameterIdForDestination (destination); id.isNotEmpty())
        base = readOr (state, id, fallback);

    return modulatedDestinationValue (destination, base, companion->depth);
}

// A slot counts when it has this source, a destination and a depth other than zero; a missing
// depth reads as 0 and leaves the slot idle.
bool isSourceDrivingActiveRoute (const IndexedStateTree& state, int source)
{
    for (const auto& slot : modSlotIds())
    {
        if ((int) std::lround (readOr (state, slot.source, 0.0f)) != source)
            continue;

        if ((int) std::lround (readOr (state, slot.destination, 0.0f)) != kNoDestination
            && std::abs (readOr (state, slot.depth, 0.0f)) > kTolerance)
            return true;
    }

    return false;
}

bool FxProcessingProbe::isProcessing (float mix, bool active, bool reverbBypassed) const
{
    if (! active || reverbBypassed)
        return false;

    // Destinations 41, 49 and 131 are tied to a mix that must be open for them to be heard. Others
    // pass once the slot is active.
    const auto destination = route.destination;
    const auto mixDestination = destination == 41 ? 42 : destination == 49 ? 50
                                                     : destination == 131  ? 66
                                                                           : kNoDestination;

    if (mixDestination == kNoDestination)
        return true;

    const auto* mixRoute = companionTo (companions, mixDestination);

    if (mixRoute == nullptr)
        return mix > kTolerance;

    // A route to the mix can open or close it, and one end above zero is enough. Mix 0 with depth
    // 0.3 reaches 0.3 and passes; mix 0.2 with depth -0.5 swings below zero but is still open at
    // rest.
    const auto swung = mix + mixRoute->depth;

    if (swung < 0.0f)
        return std::max (0.0f, mix) > kTolerance;

    return std::max (std::min (swung, 1.0f), mix) > kTolerance;
}

RouteEvaluation evaluateFxRoute (const SemanticRoute& route, const std::vector<SemanticRoute>& companions,
                                 const IndexedStateTree& candidate, const IndexedStateTree& seed, const juce::String& seedMode)
{
    // A variation of the current patch is judged on the chain built from seed and candidate. Other
    // modes need the candidate's own tree, and an invalid or childless one is refused.
    const auto previewed = equalsIgnoringPromptCase (seedMode, "VariationOfCurrent");

    if (! previewed && (! candidate.isValid() || candidate.getTree().getNumChildren() == 0))
        return refused ({}, routeReasons::kFxPreviewUnavailable);

    const auto type = fxModuleTypeForDestination (route.destination);
    const auto parameterId = fxParameterIdForDestination (route.destination);
    const FxProcessingProbe probe { route, companions };

    return previewed ? evaluatePreviewedChain (route, probe, candidate, seed, type, parameterId)
                     : evaluateOwnChain (route, probe, candidate, type, parameterId);
}

RouteEvaluation evaluateSemanticRoute (const SemanticRoute& route, const std::vector<SemanticRoute>& companions,
                                       const IndexedStateTree& candidate, const IndexedStateTree& seed,
                                       const juce::String& seedMode, const FilterCorePlan& filterCore)
{
    RouteEvaluation evaluation;

    // The alias has to be known as well as the number, but the two are not compared here, so
    // callers must pass a matching pair.
    if (! destinationForAlias (route.destinationAlias).has_value() || route.destination == kNoDestination)
        return refused (evaluation, routeReasons::kNotAllowlisted);

    if (isFxDestination (route.destination))
        return evaluateFxRoute (route, companions, candidate, seed, seedMode);

    const auto parameterId = parameterIdForDestination (route.destination);

    if (parameterId.isEmpty())
        return refused (evaluation, routeReasons::kNotAllowlisted);

    evaluation.before = readOr (candidate, parameterId, 0.0f);
    evaluation.after = modulatedDestinationValue (route.destination, evaluation.before, route.depth);

    if (const auto* reason = instrumentPolicyRefusal (route, companions, candidate, filterCore, evaluation.before, evaluation.after))
        return refused (evaluation, reason);

    evaluation.effective = true;
    return evaluation;
}

float semanticRouteDepthCap (int destination, int routeCount)
{
    const auto cap = routeCount <= 1 ? 0.35f : 0.30f;
    return destination == 9 || destination == 12 || destination == 49 ? std::min (cap, 0.28f) : cap;
}

// Stricter than being effective: the change must reach a threshold on the destination's own scale.
// The small tolerance is added so that a depth of 0.1, which gives 10 at destination 5, does not
// fail through rounding.
bool isMeaningfulRouteChange (int destination, const RouteEvaluation& evaluation)
{
    if (! evaluation.effective)
        return false;

    const auto d = (double) std::abs (evaluation.after - evaluation.before);
    constexpr double tolerance = 1.0e-6;

    switch (destination)
    {
        case 8:
        case 11:
        {
            // Measured in semitones. From 1000 to 1200 Hz is 12 * log2(1.2) = 3.16 and passes,
            // 1000 to 1150 is 2.42 and fails. The floor of 20 keeps the logarithm and the division
            // away from zero.
            const auto ratio = std::max (20.0, (double) evaluation.after) / std::max (20.0, (double) evaluation.before);
            return 12.0 * std::abs (std::log2 (ratio)) + tolerance >= 3.0;
        }
        case 5:
        case 6:
            return d + tolerance >= 10.0;
        case 57:
        case 58:
        case 59:
        case 60:
            // The step must be at least 0.5 in size and 15 percent of the start: 3 to 3.5 is 16.7
            // percent and passes, 4 to 4.5 is 12.5 percent and fails.
            return d + tolerance >= 0.5 && d / std::max (0.001, (double) std::abs (evaluation.before)) + tolerance >= 0.15;
        case 37:
        case 38:
            return d + tolerance >= 0.12;
        case 14:
        case 42:
        case 50:
        case 66:
            return d + tolerance >= 0.1;
        case 41:
            return d + tolerance >= 2.4;
        default:
            // Destination 49 moves by half its depth, so it needs a depth of about 0.16 to pass
            // here, which its cap of 0.28 allows.
            return d + tolerance >= 0.08;
    }
}
} // namespace ombrix::intent
