/*
 * Turns the macros of a performance plan into modulation slot settings and macro labels on the
 * candidate state. MovementContext first settles whether noise and sub movement are justified;
 * PerformanceCompiler then filters the routes, finds each macro a number and its routes a slot,
 * and queues the writes. Only the final commit changes the state, so every decision before it
 * rests on the state as the pass found it. A route or macro that cannot be honoured is dropped
 * with a recorded reason instead of failing the candidate; only a parameter missing from the
 * catalogue at commit is an error.
 */
#include "intent/compiler/PerformanceCompile.h"

#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/PromptCueTests.h"
#include "intent/compiler/SemanticRouteEvaluation.h"
#include "intent/prompt/PromptText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace ombrix::intent
{
namespace
{
// Depths and levels no larger than this count as zero, and depths closer together than this count
// as equal.
constexpr float kTolerance = 1.0e-6f;
constexpr int kNumMacros = 8;
constexpr int kNumModSlots = 32;
// New routes go only into these slots, while all 32 are read when looking for routes a macro
// already has.
constexpr int kFirstMacroSlot = 9, kLastMacroSlot = 16;
constexpr int kBisectionSteps = 32;

// Destination numbers as destinationForAlias returns them and as the slots' DST parameters store
// them.
constexpr int kSubLevel = 19, kNoiseLevel = 20, kFilterBalance = 14;

// Maps macros 1 to 8 onto modulation source numbers 16 to 23.
int macroSource (int macro) noexcept
{
    return macro + 15;
}

// Slot numbers start at 1: slot 9 with the suffix "SRC" gives "MOD9_SRC".
juce::String modSlotParameterId (int slot, const char* suffix)
{
    return "MOD" + juce::String (slot) + "_" + suffix;
}

// Serves also as the test for a macro nobody has named: a label equal to this, ignoring case, may
// be replaced.
juce::String defaultMacroLabel (int macro)
{
    return "MACRO " + juce::String (macro);
}

// A depth near zero shares its sign with nothing, not even another zero, so such a route can never
// match an existing one.
bool sameSign (float a, float b) noexcept
{
    if (std::abs (a) <= kTolerance || std::abs (b) <= kTolerance)
        return false;

    return (a > 0.0f) == (b > 0.0f);
}

// Types not listed, such as Drone and Texture, count as unpitched. They get the higher noise bound
// and need no request in the prompt before noise may move.
bool isPitched (SoundType type) noexcept
{
    switch (type)
    {
        case SoundType::Bass:
        case SoundType::Lead:
        case SoundType::Pad:
        case SoundType::Pluck:
        case SoundType::Keys:
        case SoundType::Arp:
        case SoundType::Stab:
            return true;
        default:
            return false;
    }
}

/** One modulation slot as the pass began. */
struct ModSlot
{
    // A slot counts as free when both source and destination are 0, whatever depth it holds.
    int source = 0, destination = 0;
    float depth = 0.0f;
};

// A route a macro already has in the candidate. The slot is its number from 1, not its index in
// the array.
struct ExistingRoute
{
    int slot, destination;
    float depth;
};

// A planned route with its destination name resolved to a number. Its depth may already be smaller
// than planned, since acceptRoute can trim it.
struct AcceptedRoute
{
    MacroRoutePlan route;
    int destination = kNoDestination;
};

// One macro on its way through the pass. The plan's own route list is emptied, and the routes that
// were accepted are held here until they are placed.
struct WorkItem
{
    MacroPlan plan;
    std::vector<AcceptedRoute> routes;
};

std::vector<SemanticRoute> asSemanticRoutes (const std::vector<AcceptedRoute>& routes)
{
    std::vector<SemanticRoute> made;

    for (const auto& each : routes)
        made.push_back ({ each.route.destination, each.destination, each.route.depth });

    return made;
}

bool hasAnyKeyword (const PromptIntent& intent, std::initializer_list<const char*> words)
{
    return std::any_of (words.begin(), words.end(), [&intent] (const char* word)
                        { return intent.hasKeyword (word); });
}

/** Whether the prompt and the seed justify noise and sub movement. */
struct MovementContext
{
    bool noiseRejected = false, noiseDominant = false, noiseAllowed = false, subAllowed = false;
    float noise = 0.0f;
    float noiseBound = 0.12f;

    // Reads the candidate, not the seed, so the levels include what the earlier passes wrote.
    MovementContext (const PromptIntent& intent, const IndexedStateTree& candidate, const juce::String& seedMode, VariationAxis axis,
                     bool namedRecipe)
    {
        // A refusal outranks a request: once it is found, the words that ask for noise are not
        // even looked up, and noiseAllowed stays false.
        noiseRejected = hasAnyKeyword (intent, { "no-noise", "no-hiss", "clean" }) || promptNegatesWord (intent, "noise")
                        || promptNegatesWord (intent, "hiss") || promptHasAnyWord (intent, { "clean", "noiseless", "without static" });

        auto noiseRequested = false;

        if (! noiseRejected)
        {
            noiseRequested = promptHasAnyWord (intent, { "noise", "hiss", "breath", "breathy", "dust", "dusty", "wind", "foley", "static",
                                                         "grit", "noisy" })
                             || hasAnyKeyword (intent, { "noise", "hiss", "breathy", "dusty" });
            // A prompt for a sound made mainly of noise lifts the endpoint bound in acceptRoute
            // altogether.
            noiseDominant = promptHasAnyWord (intent, { "noise dominant", "noise-dominant", "mostly noise", "pure noise", "noise texture",
                                                        "noise sound" });
        }

        const auto subRequested = promptHasAnyWord (intent, { "sub", "low", "weight", "weighted", "low end", "low-end", "sub bass" })
                                  || hasAnyKeyword (intent, { "sub", "deep" });

        noise = candidate.read ("NOISE_LEVEL").value_or (0.0f);
        const auto sub = candidate.read ("SUB_LEVEL").value_or (0.0f);
        const auto fromInit = equalsIgnoringPromptCase (seedMode, "CreateFromInit");
        const auto pitched = isPitched (intent.soundType);
        // The bound applies to the level plus the route's depth, not to the depth alone. A pitched
        // sound with noise at 0.05 has 0.07 left for a macro.
        noiseBound = pitched ? 0.12f : 0.20f;

        // One narrow exception for pitched sounds: a dark bass made from init without noise, on
        // the HarmonicBody axis, may get noise movement when the prompt asks for control of
        // brightness or air.
        const auto airException = fromInit && intent.soundType == SoundType::Bass && axis == VariationAxis::HarmonicBody
                                  && noise <= kTolerance && intent.hasKeyword ("dark") && intent.targets.brightness <= 0.35f
                                  && promptHasAnyWord (intent, { "brightness control", "performance brightness", "air control" });

        // Noise already present counts as a reason only when a named recipe or a seed other than
        // init brought it. Noise in an ordinary patch from init proves nothing about what was
        // asked.
        noiseAllowed = ! noiseRejected
                       && (noiseRequested || (namedRecipe && noise > kTolerance) || (! fromInit && noise > kTolerance) || airException
                           || ! pitched);

        const auto lowEnd = intent.soundType == SoundType::Bass || intent.soundType == SoundType::Drone;
        // Follows the same reasoning for the sub, except that a bass or drone justifies it by
        // itself.
        subAllowed = lowEnd || subRequested || (! fromInit && sub > kTolerance) || (namedRecipe && sub > kTolerance);
    }
};

class PerformanceCompiler
{
public:
    PerformanceCompiler (ApprovedWrites& writesToUse, const IndexedStateTree& seedToUse, const juce::String& modeToUse,
                         const FilterCorePlan& filterCoreToUse, PerformancePlan& compiledToFill)
        : writes (writesToUse),
          candidate (writesToUse.getState()),
          seed (seedToUse),
          seedMode (modeToUse),
          filterCore (filterCoreToUse),
          compiled (compiledToFill),
          report (writesToUse.getReport())
    {
        // Takes one picture of all slots before anything is written, with slot n at index n - 1.
        // Later checks use this picture, so routes queued by this pass do not show up in it.
        for (int k = 0; k < kNumModSlots; ++k)
        {
            const auto slot = k + 1;
            slots[(size_t) k] = { (int) std::lround (candidate.read (modSlotParameterId (slot, "SRC")).value_or (0.0f)),
                                  (int) std::lround (candidate.read (modSlotParameterId (slot, "DST")).value_or (0.0f)),
                                  candidate.read (modSlotParameterId (slot, "DEPTH")).value_or (0.0f) };
        }
    }

    // Meant to be called once for each object, because the used macros, used slots and pending
    // writes are not cleared here.
    void run (const PerformancePlan& analysis, const MovementContext& movement)
    {
        compiled = {};
        compiled.strategyId = analysis.strategyId;
        compiled.macrosRequested = analysis.macros.size();

        // Counted before any filtering, so the result can show how many of the requested routes
        // were lost.
        for (const auto& macro : analysis.macros)
            compiled.routesRequested += macro.routes.size();

        auto items = intake (analysis, movement);

        // Macros claim numbers and slots in order of their index, and equal indices keep the
        // plan's order, so the same plan gives the same allocation.
        std::stable_sort (items.begin(), items.end(),
                          [] (const WorkItem& a, const WorkItem& b)
                          { return a.plan.macroIndex < b.plan.macroIndex; });

        // An index used twice disqualifies each macro that has it, not only the later one. With
        // indices 2, 2 and 5, both macros numbered 2 are refused and 5 goes on.
        std::set<int> seen;

        for (const auto& item : items)
            if (! seen.insert (item.plan.macroIndex).second)
                duplicatedIndices.insert (item.plan.macroIndex);

        for (auto& item : items)
            materialise (item);

        commit();
    }

private:
    // A reason is listed once however often it occurs, and the count is of distinct reasons. The
    // skipped actions still get a line for each occurrence.
    void degrade (const juce::String& reason)
    {
        compiled.skippedReasons.addIfNotAlreadyThere (reason);
        report.degradationReasons.addIfNotAlreadyThere (reason);
        report.degradationCount = report.degradationReasons.size();
        report.skippedActions.add ("Performance plan degraded: " + reason);
    }

    // Count is the number of routes lost together. It may be 0 for a refused macro that had no
    // routes left, and the reason is still recorded.
    void skip (const juce::String& reason, int count = 1)
    {
        compiled.routesSkipped += count;
        degrade (reason);
    }

    std::vector<WorkItem> intake (const PerformancePlan& analysis, const MovementContext& movement)
    {
        std::vector<WorkItem> items;

        for (const auto& planned : analysis.macros)
        {
            WorkItem item;
            item.plan = planned;
            item.plan.requestedMacroIndex = planned.macroIndex;
            // Results carried in by the plan are wiped, so the fields that say what was applied
            // come from this pass alone.
            item.plan.appliedMacroIndex = 0;
            item.plan.macroRemapped = false;
            item.plan.ownershipStatus = "free";
            item.plan.routes.clear();

            // The route is taken by value because acceptRoute may reduce its depth, and the
            // analysis plan must stay unchanged.
            for (auto route : planned.routes)
                if (const auto destination = acceptRoute (route, item, movement))
                    item.routes.push_back ({ route, *destination });

            // Sorting by destination fixes the order in which routes take slots and are tried for
            // raising, independent of the order in the plan.
            std::stable_sort (item.routes.begin(), item.routes.end(),
                              [] (const AcceptedRoute& a, const AcceptedRoute& b)
                              { return a.destination < b.destination; });
            // A macro with no accepted routes is still kept, since its index must count in the
            // search for duplicates.
            items.push_back (std::move (item));
        }

        return items;
    }

    std::optional<int> reject (const juce::String& reason)
    {
        skip (reason);
        return std::nullopt;
    }

    // Returns the destination number, or nothing once the refusal has been recorded. The depth may
    // be trimmed on the way, so the caller has to use the route as it comes back.
    std::optional<int> acceptRoute (MacroRoutePlan& route, const WorkItem& item, const MovementContext& movement)
    {
        // Has to come before the limits below: a NaN compares false with everything and would slip
        // past them.
        if (! std::isfinite (route.depth))
            return reject ("performance_depth_out_of_policy");

        const auto destination = destinationForAlias (route.destination);

        if (! destination.has_value())
            return reject ("destination_not_allowlisted");

        // Two routes of one macro to the same destination would add up, so the first one accepted
        // stays and the later one is refused.
        if (std::any_of (item.routes.begin(), item.routes.end(), [&] (const AcceptedRoute& each)
                         { return each.destination == *destination; }))
            return reject ("macro_route_conflict");

        // Only routes that raise the noise are examined; a macro that lowers it needs no
        // justification.
        if (*destination == kNoiseLevel && route.depth > kTolerance)
        {
            if (! movement.noiseAllowed)
                return reject (movement.noiseRejected ? "hidden_noise_negative_intent" : "hidden_noise_context_unproven");

            if (! movement.noiseDominant)
            {
                const auto headroom = movement.noiseBound - movement.noise;

                if (headroom <= kTolerance)
                    return reject ("hidden_noise_endpoint_bound");

                // With a bound of 0.12 and noise at 0.05, a depth of 0.2 is cut to 0.07, so the
                // macro at full ends exactly on the bound.
                if (route.depth > headroom)
                {
                    route.depth = headroom;
                    report.appliedActions.add ("A2 bounded Noise performance endpoint to " + texts::fixed (movement.noiseBound, 2) + ".");
                }
            }
        }

        if (*destination == kSubLevel && route.depth > kTolerance && ! movement.subAllowed)
            return reject ("hidden_sub_context_unproven");

        // When filter B serves as a highpass cleanup, the balance must stay within 0.12 to 0.60 at
        // the macro's far end. From a balance of 0.5, a depth of 0.3 would reach 0.8 and is cut to
        // 0.1.
        if (*destination == kFilterBalance && filterCore.filterB.role == "highpass_cleanup")
        {
            const auto balance = candidate.read ("FILTER_BALANCE").value_or (filterCore.balance);
            const auto endpoint = juce::jlimit (0.12f, 0.60f, balance + route.depth);

            if (std::abs ((endpoint - balance) - route.depth) > kTolerance)
            {
                route.depth = endpoint - balance;
                report.appliedActions.add ("Reduced highpass_cleanup FilterBalance route to legal 0.12..0.60 endpoint envelope.");
            }
        }

        return destination;
    }

    // Judges a route together with the others of its macro, since they move at the same time,
    // against both the candidate and the seed.
    RouteEvaluation evaluate (const AcceptedRoute& route, const std::vector<SemanticRoute>& companions) const
    {
        return evaluateSemanticRoute ({ route.route.destination, route.destination, route.route.depth }, companions, candidate, seed, seedMode,
                                      filterCore);
    }

    // Makes sure a dropped route has some reason in the report, even when the evaluation gave
    // none.
    static juce::String reasonOf (const RouteEvaluation& evaluation)
    {
        return evaluation.reason.isEmpty() ? juce::String (routeReasons::kIneffective) : evaluation.reason;
    }

    // The cap depends on how many routes the macro had when it was accepted, not on how many
    // remain, so dropping one does not change the limit for the rest.
    bool withinCap (const AcceptedRoute& route, int count) const
    {
        return std::abs (route.route.depth) <= semanticRouteDepthCap (route.destination, std::max (count, 1)) + kTolerance;
    }

    /** Drops the routes that are not effective (and, on the first pass, those beyond the cap). */
    std::vector<AcceptedRoute> effectivePass (const std::vector<AcceptedRoute>& routes, int count, bool checkCap)
    {
        // The companions are the whole incoming list, including routes this very pass is about to
        // drop. A second pass is therefore needed to judge the survivors on their own.
        const auto companions = asSemanticRoutes (routes);
        std::vector<AcceptedRoute> stayed;

        for (const auto& route : routes)
        {
            const auto evaluation = evaluate (route, companions);

            if (! evaluation.effective)
                skip (reasonOf (evaluation));
            else if (checkCap && ! withinCap (route, count))
                skip ("performance_depth_out_of_policy");
            else
                stayed.push_back (route);
        }

        return stayed;
    }

    bool anyRoutePerceptible (const std::vector<AcceptedRoute>& kept) const
    {
        const auto companions = asSemanticRoutes (kept);

        return std::any_of (kept.begin(), kept.end(),
                            [&] (const AcceptedRoute& route)
                            { return isMeaningfulRouteChange (route.destination, evaluate (route, companions)); });
    }

    // Puts the trial depth into the list itself, because the companions built from it must hold
    // that depth too, and restores the old one before returning.
    bool isPerceptibleAtDepth (std::vector<AcceptedRoute>& kept, size_t index, float depth) const
    {
        auto& route = kept[index].route;
        const auto previous = route.depth;
        route.depth = depth;
        const auto perceptible = isMeaningfulRouteChange (kept[index].destination, evaluate (kept[index], asSemanticRoutes (kept)));
        route.depth = previous;
        return perceptible;
    }

    // Looks for about the smallest depth at which the route makes a meaningful change, without
    // passing the cap or turning its direction. A route of zero depth has no direction to follow
    // and is left alone.
    bool raiseRouteToImpactFloor (std::vector<AcceptedRoute>& kept, size_t index, int count)
    {
        const auto depth = kept[index].route.depth;
        const auto cap = semanticRouteDepthCap (kept[index].destination, std::max (count, 1));

        if (std::abs (depth) <= kTolerance || std::abs (depth) > cap + kTolerance)
            return false;

        const auto sign = depth > 0.0f ? 1.0f : -1.0f;

        // If even the full cap cannot be noticed, no depth below it is searched and the route
        // keeps its own.
        if (! isPerceptibleAtDepth (kept, index, cap * sign))
            return false;

        auto lo = std::abs (depth), hi = cap;

        // Halves the interval each time: from 0.1 to 0.3 the first trial is 0.2, which becomes the
        // new upper end if it is perceptible and the new lower end if not. The upper end is thus a
        // depth that passed the test, and that is the one stored.
        for (int step = 0; step < kBisectionSteps; ++step)
        {
            const auto mid = (lo + hi) * 0.5f;
            (isPerceptibleAtDepth (kept, index, mid * sign) ? hi : lo) = mid;
        }

        kept[index].route.depth = hi * sign;
        report.appliedActions.add ("A1 raised semantic Macro route depth within the frozen R1.2 policy to meet the primary-impact floor: "
                                   + kept[index].route.destination + " -> " + texts::fixed (kept[index].route.depth, 6) + ".");
        return true;
    }

    // One perceptible route is enough for the macro. If there is none, the routes are tried in
    // order and only the first that can be raised is changed, which leaves the others at their
    // planned depth.
    bool meetPrimaryImpactFloor (const WorkItem& item, std::vector<AcceptedRoute>& kept, int count)
    {
        if (anyRoutePerceptible (kept))
            return true;

        auto raised = false;

        for (size_t i = 0; i < kept.size() && ! raised; ++i)
            raised = raiseRouteToImpactFloor (kept, i, count);

        if (! raised && equalsIgnoringPromptCase (item.plan.role.trim(), "brightness")
            && std::any_of (kept.begin(), kept.end(), [] (const AcceptedRoute& route)
                            { return route.route.depth > kTolerance && (route.destination == 8 || route.destination == 11); }))
            report.skippedActions.add ("A1 preserved static filter intent and omitted under-impact BRIGHTNESS cutoff routing because no "
                                       "model/role-proven alternate brightness target was planned.");

        return anyRoutePerceptible (kept);
    }

    //==============================================================================
    // The macros as the pass began

    bool isMacroAtRest (int macro) const
    {
        // A macro whose parameter is missing counts as resting at zero.
        const auto value = candidate.read ("MACRO" + juce::String (macro));
        return ! value.has_value() || std::abs (*value) <= kTolerance;
    }

    // Labels are properties of the state tree, not parameters. A missing or empty one reads as the
    // default label, so the macro appears unnamed.
    juce::String readMacroLabel (int macro) const
    {
        const auto label = candidate.isValid() ? candidate.getTree().getProperty ("MACRO" + juce::String (macro) + "_LABEL").toString()
                                               : juce::String();
        return label.isEmpty() ? defaultMacroLabel (macro) : label;
    }

    // Slots with no destination or almost no depth are ignored, because they do nothing to the
    // sound and should not block the macro.
    std::vector<ExistingRoute> listMacroRoutes (int macro) const
    {
        std::vector<ExistingRoute> routes;

        for (int k = 0; k < kNumModSlots; ++k)
        {
            const auto& slot = slots[(size_t) k];

            if (slot.source == macroSource (macro) && slot.destination != kNoDestination && std::abs (slot.depth) > kTolerance)
                routes.push_back ({ k + 1, slot.destination, slot.depth });
        }

        return routes;
    }

    bool isMacroFree (int macro) const
    {
        return isMacroAtRest (macro) && readMacroLabel (macro).equalsIgnoreCase (defaultMacroLabel (macro)) && listMacroRoutes (macro).empty();
    }

    // Compatible means that taking the macro over changes nothing it already does: it rests at
    // zero, its label is the default or the planned one, and each existing route is among the kept
    // ones with the same depth. A macro without routes passes the last test.
    bool isMacroCompatible (int macro, const WorkItem& item, const std::vector<AcceptedRoute>& kept) const
    {
        const auto label = readMacroLabel (macro);

        if (! isMacroAtRest (macro)
            || ! (label.equalsIgnoreCase (defaultMacroLabel (macro)) || label.equalsIgnoreCase (item.plan.label.trim())))
            return false;

        for (const auto& existing : listMacroRoutes (macro))
        {
            const auto matches = std::any_of (kept.begin(), kept.end(), [&existing] (const AcceptedRoute& route)
                                              { return route.destination == existing.destination && sameSign (route.route.depth, existing.depth)
                                                       && std::abs (route.route.depth - existing.depth) <= kTolerance; });

            if (! matches)
                return false;
        }

        return true;
    }

    // Prefers the planned number, so the macro is where the analysis put it; after that the
    // searches run upward from macro 1. Returns 0 when no macro fits. Macros claimed earlier in
    // this pass are passed over, which the slot picture alone would not show.
    int chooseMacro (const WorkItem& item, const std::vector<AcceptedRoute>& kept) const
    {
        const auto planned = item.plan.macroIndex;
        const auto usable = [this] (int macro)
        { return usedMacros.count (macro) == 0; };

        if (usable (planned) && (isMacroCompatible (planned, item, kept) || isMacroFree (planned)))
            return planned;

        for (int macro = 1; macro <= kNumMacros; ++macro)
            if (usable (macro) && isMacroCompatible (macro, item, kept))
                return macro;

        for (int macro = 1; macro <= kNumMacros; ++macro)
            if (usable (macro) && isMacroFree (macro))
                return macro;

        return 0;
    }

    //==============================================================================

    void materialise (WorkItem& item)
    {
        // Taken before any route is dropped; it stays the basis of the depth cap through all the
        // steps below.
        const auto count = (int) item.routes.size();
        const auto planned = item.plan.macroIndex;

        if (planned < 1 || planned > kNumMacros || item.plan.label.trim().isEmpty())
            return skip ("no_safe_macro_identity", count);

        // The routes are counted as lost under the conflict, and the second reason is added
        // without counting them again.
        if (duplicatedIndices.count (planned) != 0)
        {
            skip ("macro_route_conflict", count);
            return degrade ("no_safe_macro_identity");
        }

        // The first pass also applies the cap. The second evaluates the survivors without the
        // dropped routes beside them, which may change the result.
        auto kept = effectivePass (effectivePass (item.routes, count, true), count, false);

        // Nothing more to record, since each route was counted when it was dropped.
        if (kept.empty())
            return;

        if (! meetPrimaryImpactFloor (item, kept, count))
            return skip ("performance_primary_impact_unmet", (int) kept.size());

        // Raising one route changes the surroundings of the others, so all of them are evaluated
        // again. A single failure refuses the whole macro instead of leaving part of it.
        const auto companions = asSemanticRoutes (kept);

        for (const auto& route : kept)
            if (! evaluate (route, companions).effective || ! withinCap (route, count))
                return skip ("performance_depth_out_of_policy", (int) kept.size());

        const auto roleKey = lowerCasePromptText (item.plan.role.trim());
        std::set<int> destinations;

        for (const auto& route : kept)
            destinations.insert (route.destination);

        // A macro is redundant when an applied one reaches exactly the same destinations, even at
        // other depths, or has the same role. An empty role is not compared, so several macros may
        // go without one.
        if (std::find (appliedSets.begin(), appliedSets.end(), destinations) != appliedSets.end()
            || (roleKey.isNotEmpty() && usedRoles.count (roleKey) != 0))
            return skip ("performance_redundant_macro", (int) kept.size());

        const auto macro = chooseMacro (item, kept);

        if (macro == 0)
            return skip ("no_safe_macro_identity", (int) kept.size());

        // Claimed before the routes are placed, and given back below if none of them found a slot.
        usedMacros.insert (macro);

        auto output = item.plan;
        output.requestedMacroIndex = planned;
        output.appliedMacroIndex = macro;
        output.macroRemapped = macro != planned;
        output.ownershipStatus = isMacroCompatible (macro, item, kept) ? "compatible_reuse" : "free";
        output.routes.clear();

        if (output.macroRemapped)
            report.appliedActions.add ("Performance Macro safely remapped requested " + juce::String (planned) + " -> " + juce::String (macro)
                                       + " without degradation.");

        const auto existing = listMacroRoutes (macro);

        for (const auto& route : kept)
            place (route, macro, existing, output);

        if (output.routes.isEmpty())
        {
            usedMacros.erase (macro);
            return;
        }

        ++compiled.macrosApplied;

        if (roleKey.isNotEmpty())
            usedRoles.insert (roleKey);

        // Holds all destinations the macro was meant to reach, including one that found no free
        // slot, so a later macro with the same aim still counts as redundant.
        appliedSets.push_back (destinations);

        // Only a default label is replaced; one that already matches the plan needs no write.
        if (readMacroLabel (macro).equalsIgnoreCase (defaultMacroLabel (macro)))
            pendingLabels.push_back ({ macro, item.plan.label.trim() });

        compiled.macros.add (output);
    }

    // Adds the route to the output either by pointing at a slot that already does the same or by
    // queueing a new one. A reused slot needs no write at all.
    void place (const AcceptedRoute& route, int macro, const std::vector<ExistingRoute>& existing, MacroPlan& output)
    {
        auto placed = route.route;
        placed.applied = true;

        for (const auto& each : existing)
        {
            if (each.destination == route.destination && sameSign (each.depth, route.route.depth)
                && std::abs (each.depth - route.route.depth) <= kTolerance)
            {
                placed.reusedExisting = true;
                placed.appliedSlot = each.slot;
                ++compiled.routesApplied;
                output.routes.add (placed);
                return;
            }
        }

        for (int slot = kFirstMacroSlot; slot <= kLastMacroSlot; ++slot)
        {
            const auto& held = slots[(size_t) slot - 1];

            // The picture shows slots taken before this pass, and usedSlots those it has claimed
            // itself; both are needed, because queued writes have not reached the state yet.
            if (usedSlots.count (slot) != 0 || held.source != 0 || held.destination != 0)
                continue;

            usedSlots.insert (slot);
            // The three writes together make one route. Macro 2 to destination 14 in slot 9 queues
            // MOD9_SRC as 17, MOD9_DST as 14 and MOD9_DEPTH as the depth.
            pendingWrites.push_back ({ modSlotParameterId (slot, "SRC"), (float) macroSource (macro) });
            pendingWrites.push_back ({ modSlotParameterId (slot, "DST"), (float) route.destination });
            pendingWrites.push_back ({ modSlotParameterId (slot, "DEPTH"), route.route.depth });
            placed.reusedExisting = false;
            placed.appliedSlot = slot;
            ++compiled.routesApplied;
            output.routes.add (placed);
            return;
        }

        skip ("no_free_performance_route_slot");
    }

    void commit()
    {
        const auto& catalogue = writes.getCatalogue();
        // All specs are looked up before the first write, so a missing one leaves both the slots
        // and the labels untouched. Their order matches the pending writes, which the next loop
        // relies on.
        std::vector<ApprovedParameterSpec> specs;

        for (const auto& write : pendingWrites)
        {
            const auto spec = catalogue.find (write.first);

            if (! spec.has_value())
                return report.addError ("Performance compiler pre-write validation lost catalog authority for " + write.first + ".");

            specs.push_back (*spec);
        }

        for (size_t i = 0; i < pendingWrites.size(); ++i)
            applyApprovedWrites (writes.getContext(), writes.getState(), specs[i], pendingWrites[i].second, report);

        // The tree is a handle to the candidate's own data, so properties set on it land in the
        // patch. The null argument means no undo manager records the change.
        if (auto tree = candidate.getTree(); tree.isValid())
            for (const auto& [macro, label] : pendingLabels)
                tree.setProperty ("MACRO" + juce::String (macro) + "_LABEL", label, nullptr);

        report.appliedActions.add ("Applied atomic native-effectiveness + A1 primary-impact semantic Macro plan using exact "
                                   "32-destination authority and MOD9..16 allocation.");
    }

    // The references are borrowed from the caller, so the object must not outlive the arguments it
    // was built from. Candidate is the same state that commit writes to.
    ApprovedWrites& writes;
    const IndexedStateTree& candidate;
    const IndexedStateTree& seed;
    const juce::String& seedMode;
    const FilterCorePlan& filterCore;
    PerformancePlan& compiled;
    CompileReport& report;

    std::array<ModSlot, kNumModSlots> slots;
    // Numbers claimed during this pass, and the planned indices that occur more than once.
    std::set<int> usedMacros, usedSlots, duplicatedIndices;
    std::set<juce::String> usedRoles;
    std::vector<std::set<int>> appliedSets;
    // Queued by place and materialise and carried out by commit, so a macro refused halfway leaves
    // no trace in the state.
    std::vector<std::pair<juce::String, float>> pendingWrites;
    std::vector<std::pair<int, juce::String>> pendingLabels;
};
} // namespace

void compilePerformancePlan (ApprovedWrites& writes, const IndexedStateTree& seed, const juce::String& seedMode,
                             const PromptIntent& intent, VariationAxis axis, bool namedRecipe, const PerformancePlan& analysis,
                             const FilterCorePlan& filterCore, PerformancePlan& compiled)
{
    // Built before the compiler runs, so the noise and sub levels it judges are those from before
    // any macro route is written.
    const MovementContext movement (intent, writes.getState(), seedMode, axis, namedRecipe);
    PerformanceCompiler (writes, seed, seedMode, filterCore, compiled).run (analysis, movement);
}
} // namespace ombrix::intent
