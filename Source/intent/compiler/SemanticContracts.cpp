/*
 * Checks a compiled candidate against the promises of its recipe and records breaches as verdicts
 * on the CandidateInfo. Several checks work on the report's text lines, matching parameter ids by
 * prefix and new values by their printed form, so they depend on how those lines are written.
 * Others read parameters back from the compiled state tree. A check can add several verdicts in
 * one run instead of stopping at the first. The filter check also normalises the plan it is given,
 * so later readers see the normalised values.
 */
#include "intent/compiler/SemanticContracts.h"

#include "intent/compiler/CandidateValidation.h"
#include "intent/compiler/CompilerStateTree.h"
#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/SemanticRouteEvaluation.h"
#include "intent/prompt/PromptText.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace ombrix::intent
{
namespace
{
constexpr auto hardReject = ValidationVerdict::HardReject;

// Compares text, not numbers: the entry must be for this id and show a new value printed as
// 0.000000. A change that ends in "-> 0.250000" fails, and a report that printed fewer decimals
// would make this test miss real zeros.
bool isZeroChangeOf (const juce::String& entry, const char* id)
{
    return isChangeEntryFor (entry, id) && entry.contains ("-> 0.000000");
}

// One effect family that a dry plan can forbid: which entries belong to it, which of those are
// still acceptable, and the message start to which the offending entry is appended. The prefix
// list must end with a null pointer, since that is what stops startsWithAny.
struct DryContract
{
    const char* const* testedPrefixes;
    bool (*allowed) (const juce::String& entry);
    const char* violation;
};

// Changes that take these three controls to zero are accepted. Another DELAY_ change, such as a
// new time, breaks the contract even if the mix is zero.
bool delayEntryAllowed (const juce::String& entry)
{
    return isZeroChangeOf (entry, "DELAY_MIX") || isZeroChangeOf (entry, "DELAY_FEEDBACK") || isZeroChangeOf (entry, "DELAY_SPREAD");
}

// Bypass is the exception to the zero rule: the reverb is switched off when REVERB_BYPASS rises to
// 1, so a change to 0 is refused.
bool reverbEntryAllowed (const juce::String& entry)
{
    return isZeroChangeOf (entry, "REVERB_MIX") || isZeroChangeOf (entry, "REVERB_FREEZE")
           || (isChangeEntryFor (entry, "REVERB_BYPASS") && entry.contains ("-> 1.000000"));
}

bool chorusEntryAllowed (const juce::String& entry)
{
    return isZeroChangeOf (entry, "CHORUS_MIX") || isZeroChangeOf (entry, "PHASER_MIX");
}

constexpr const char* kDelayPrefixes[] = { "DELAY_", nullptr };
constexpr const char* kReverbPrefixes[] = { "REVERB_", nullptr };
constexpr const char* kChorusPrefixes[] = { "CHORUS_", "PHASER_", nullptr };

bool startsWithAny (const juce::String& entry, const char* const* prefixes)
{
    for (auto* prefix = prefixes; *prefix != nullptr; ++prefix)
        if (entry.startsWith (*prefix))
            return true;

    return false;
}

// Asks whether an explicit effect plan did more than set its mix. No change in the family passes
// silently, and one changed secondary control is enough. Matching is by the start of the entry, so
// a prefix that ends in a colon names a single id while one without it, such as "DELAY_TIME",
// takes in longer ids too.
void checkSecondaryControls (const CompileReport& report, bool transformLane, const char* family, const char* prefix,
                             std::initializer_list<const char*> secondaryPrefixes, CandidateInfo& info)
{
    if (countEntriesStartingWith (report.parameterChanges, prefix) == 0)
        return;

    for (const auto* secondary : secondaryPrefixes)
        if (anyEntryStartsWith (report.parameterChanges, secondary))
            return;

    const juce::String name (family);
    // Two verdicts are recorded for one problem: this repair verdict, then one that depends on the
    // lane, a warning for a transform and a hard reject otherwise.
    info.addVerdict (ValidationVerdict::RepairAndRevalidate, "Explicit " + name + " plan remained mix-only after secondary-control repair.");

    if (transformLane)
        info.addVerdict (ValidationVerdict::AcceptWithWarning, "Audible aligned " + name + " Transform accepted with mix-only quality warning.");
    else
        info.addVerdict (hardReject, "Explicit " + name + " plan rejected as mix-only after repair; secondary " + name
                                         + " control was not changed.");
}

bool isRoleMeaningful (const juce::String& role)
{
    const auto trimmed = role.trim();
    return trimmed.isNotEmpty() && ! trimmed.equalsIgnoreCase ("none");
}
} // namespace

void checkRouteOwnershipContract (const CompileReport& report, CandidateInfo& info)
{
    const auto anyComplete = anyEntryContains (report.appliedActions, juce::String (texts::kModRouteApplied).trimEnd());

    for (int slot = 1; slot <= 32; ++slot)
    {
        // Slots 9 to 29 are left out here; checkPerformanceMacroContract compares the slots used
        // by macro routes with the compiled state.
        if (slot > 8 && slot < 30)
            continue;

        const auto name = "MOD" + juce::String (slot);
        // One write to source, destination or depth is enough to count the slot as written. The
        // underscore after the number keeps MOD3 from matching MOD30, as the space and bracket do
        // in the action search below.
        const auto written = anyEntryStartsWith (report.parameterChanges, name + "_SRC:") || anyEntryStartsWith (report.parameterChanges, name + "_DST:")
                             || anyEntryStartsWith (report.parameterChanges, name + "_DEPTH:");

        if (written && ! (anyComplete && anyEntryContains (report.appliedActions, name + " (")))
            info.addVerdict (hardReject, "Incomplete Zovodev modulation route write rejected for " + name
                                             + "; SRC/DST/DEPTH must be owned by the same route action.");
    }
}

void checkDryContracts (const CandidateRecipe& recipe, const CompileReport& report, CandidateInfo& info)
{
    const auto& suppressed = recipe.plan.fxPlan.suppressed;
    const auto& families = recipe.plan.suppressedFamilies;
    const auto wet = families.contains ("wet_fx");

    const DryContract contracts[] = {
        { kDelayPrefixes, delayEntryAllowed, "Dry/no-delay semantic contract remained violated after repair: " },
        { kReverbPrefixes, reverbEntryAllowed, "Dry/no-reverb/no-space semantic contract remained violated after repair: " },
        { kChorusPrefixes, chorusEntryAllowed, "No-chorus semantic contract remained violated after repair: " },
    };

    // Matched to contracts by index, so a row added or moved there must be added or moved here.
    // "space" and "wet_fx" switch on both delay and reverb but not chorus, which needs its own
    // entry or "mod_fx".
    const bool active[] = { suppressed.contains ("delay") || suppressed.contains ("space") || wet,
                            suppressed.contains ("reverb") || suppressed.contains ("space") || wet,
                            suppressed.contains ("chorus") || families.contains ("mod_fx") };

    for (const auto& entry : report.parameterChanges)
        for (size_t i = 0; i < std::size (contracts); ++i)
            if (active[i] && startsWithAny (entry, contracts[i].testedPrefixes) && ! contracts[i].allowed (entry))
                info.addVerdict (hardReject, contracts[i].violation + entry);
}

void checkArpContract (const CandidateRecipe& recipe, const CompiledPatch& patch, CandidateInfo& info)
{
    // A transform that was asked to remove the arpeggiator is exempt, since its result is meant to
    // have ARP_ON off.
    if (! recipe.recipeClass.equalsIgnoreCase ("Arp") || (recipe.transformLane && recipe.canonicalIntents.contains ("remove.arp")))
        return;

    if (readParameterFromState (patch.state, "ARP_ON").value_or (0.0f) < 0.5f)
        info.addVerdict (hardReject, "Arp semantic contract rejected after repair: ARP_ON was not materialized to 1.");

    // The switch may be on while other ARP_ writes were skipped, so the skipped list is searched
    // as well.
    for (const auto& entry : patch.report.skippedActions)
        if (entry.startsWith (juce::String (texts::kPlanAuthoritativeSkip) + "ARP_"))
            info.addVerdict (hardReject, "Arp semantic contract rejected plan-family skip: " + entry);
}

void checkFxSecondaryControlContract (const CandidateRecipe& recipe, const CompileReport& report, CandidateInfo& info)
{
    const auto& fx = recipe.plan.fxPlan;

    if (fx.delayStyle != "none")
        checkSecondaryControls (report, recipe.transformLane, "delay", "DELAY_",
                                { "DELAY_FEEDBACK:", "DELAY_TIME", "DELAY_RATE_SYNC:", "DELAY_SPREAD:", "DELAY_SYNC:", "DELAY_PING_PONG:",
                                  "DELAY_TONE:", "DELAY_CHARACTER:" },
                                info);

    if (fx.reverbStyle != "none")
        checkSecondaryControls (report, recipe.transformLane, "reverb", "REVERB_",
                                { "REVERB_SIZE:", "REVERB_LOW_DECAY:", "REVERB_WIDTH:", "REVERB_TONE:", "REVERB_PRE_DELAY:",
                                  "REVERB_CHARACTER:", "REVERB_ALGORITHM:", "REVERB_DUCKING:" },
                                info);
}

void checkAnalogClassicsContract (const CompiledPatch& patch, CandidateInfo& info)
{
    if (! anyEntryContains (patch.report.appliedActions, juce::String (texts::kAnalogClassicsApplied).trimEnd()))
        return;

    const auto read = [&patch] (const char* id)
    { return readParameterFromState (patch.state, id); };
    // The finite test is needed because a comparison with NaN is false: abs(NaN - 0) > 1e-5 would
    // not fire, and the bad value would pass.
    const auto finite = [] (const std::optional<float>& value)
    { return value.has_value() && std::isfinite (*value); };

    const auto expectExactValue = [&] (const char* id, float expected, const char* reason)
    {
        const auto value = read (id);

        if (! finite (value) || std::abs (*value - expected) > 1.0e-5f)
            info.addVerdict (hardReject, juce::String ("R2-l Analog Classics contract rejected: ") + reason + " (" + id + " expected "
                                             + texts::fixed (expected, 1) + ").");
    };

    expectExactValue ("OSC1_ENGINE_TYPE", 0.0f, "OSC1 must use the Virtual Analog engine");
    expectExactValue ("OSC2_ENGINE_TYPE", 0.0f, "OSC2 must use the Virtual Analog engine");
    expectExactValue ("OSC1_WARP_AMOUNT", 0.0f, "static OSC1 WARP must remain off");
    expectExactValue ("OSC2_WARP_AMOUNT", 0.0f, "static OSC2 WARP must remain off");

    // A selector must be a whole number from 0 to 3: 2.0 passes, while 2.4 is in range but lies
    // 0.4 from the nearest integer and is rejected.
    for (const auto* id : { "OSC1_WAVE", "OSC2_WAVE" })
    {
        const auto value = read (id);

        if (! finite (value) || *value < 0.0f || *value > 3.0f || std::abs (*value - std::round (*value)) > 1.0e-5f)
            info.addVerdict (hardReject, juce::String ("R2-l Analog Classics wave selector is missing or invalid: ") + id);
    }

    for (const auto* id : { "OSC1_PW", "OSC2_PW" })
    {
        const auto value = read (id);

        if (! finite (value) || *value < 0.05f || *value > 0.95f)
            info.addVerdict (hardReject, juce::String ("R2-l Analog Classics pulse width is missing or outside 0.05..0.95: ") + id);
    }
}

void checkFilterCoreContract (FilterCorePlan& plan, CandidateInfo& info)
{
    // A disabled plan has nothing to check but is still normalised, so the caller gets the same
    // form on both paths.
    if (! plan.enabled)
    {
        plan.normalise();
        return;
    }

    // References, not copies: the checks below the normalise call see the normalised filters
    // through them.
    const auto& a = plan.filterA;
    const auto& b = plan.filterB;

    if (! a.active)
        info.addVerdict (hardReject, "FILTER CORE enabled without active Filter-A.");

    if (a.active && filterModelTokenIndex (a.model) < 0)
        info.addVerdict (hardReject, "FILTER CORE Filter-A model token/index mapping is invalid.");

    if (b.active && filterModelTokenIndex (b.model) < 0)
        info.addVerdict (hardReject, "FILTER CORE Filter-B model token/index mapping is invalid.");

    if (b.active && ! isRoleMeaningful (b.role))
        info.addVerdict (hardReject, "FILTER CORE active Filter-B lacks a meaningful role.");

    // Balance and keytrack are tested in their raw form, along with the model tokens and the role,
    // so that normalising cannot hide a bad input.
    if (! std::isfinite (plan.balance) || ! std::isfinite (plan.keytrack))
        info.addVerdict (hardReject, "FILTER CORE contains a non-finite topology control.");

    plan.normalise();

    // With one filter there is nothing to route or balance, so the normalised plan must be serial
    // with balance 0. The remaining rules concern an active second filter and are skipped.
    if (! b.active)
    {
        if (plan.routing != "serial" || std::abs (plan.balance) > 1.0e-6f)
            info.addVerdict (hardReject, "Inactive Filter-B contradicts FILTER CORE topology state.");

        return;
    }

    // This role fixes five settings at once. An hp12 filter with link off, serial routing and
    // absolute_hz but balance 0.5 is still rejected, because 0.5 is 0.05 away from the required
    // 0.45.
    if (b.role == "highpass_cleanup"
        && ! (b.model == "hp12" && ! plan.link && plan.routing == "serial" && b.cutoffSemantic == "absolute_hz"
              && std::abs (plan.balance - 0.45f) <= 1.0e-6f))
        info.addVerdict (hardReject, "highpass_cleanup violates the R1.2 HP12/unlinked/serial/absolute_hz/Balance=0.45 contract.");

    if (plan.routing == "serial" && plan.balance >= 0.999999f)
        info.addVerdict (hardReject, "Active two-stage Serial FILTER CORE may not use Balance=1.0.");

    // The accepted drive is 0.38 to 0.62, that is 0.5 plus or minus 0.12, widened by a millionth
    // for rounding.
    if (b.model == "comb" && (b.drive < 0.379999f || b.drive > 0.620001f))
        info.addVerdict (hardReject, "Comb Filter-B Drive escaped the 0.5-centred polarity/diffusion domain.");
}

void checkPerformanceMacroContract (const CompiledPatch& patch, const juce::ValueTree& seedState, const juce::String& seedMode,
                                    const FilterCorePlan& filterCore, const PerformancePlan& performance, CandidateInfo& info)
{
    if (performance.macros.isEmpty())
        return;

    const IndexedStateTree candidate (patch.state);
    const IndexedStateTree seed (seedState);
    std::set<juce::String> roles;
    std::vector<std::set<int>> destinationSets;

    for (const auto& macro : performance.macros)
    {
        // A macro without a usable index is dropped here, so its role and destinations take no
        // part in the duplicate checks.
        if (macro.appliedMacroIndex < 1 || macro.appliedMacroIndex > 8)
        {
            info.addVerdict (hardReject, "Materialized performance Macro has no valid applied identity.");
            continue;
        }

        // The record must agree with itself: requested 3 and applied 5 needs the remapped flag
        // set, requested 3 and applied 3 needs it clear.
        if (macro.requestedMacroIndex != macro.macroIndex || macro.macroRemapped != (macro.appliedMacroIndex != macro.requestedMacroIndex)
            || ! (macro.ownershipStatus == "free" || macro.ownershipStatus == "compatible_reuse"))
            info.addVerdict (hardReject, "Performance Macro ownership observability is inconsistent.");

        // Gathered in a first pass because a route is judged together with its companions, so the
        // second pass needs the complete list.
        std::vector<SemanticRoute> routes;
        std::set<int> destinations;

        for (const auto& route : macro.routes)
        {
            if (! route.applied)
                continue;

            // An unknown alias is left out without a verdict here. The second pass rejects it,
            // unless no route resolves, in which case the macro is rejected as empty.
            if (const auto destination = destinationForAlias (route.destination))
            {
                routes.push_back ({ route.destination, *destination, route.depth });
                destinations.insert (*destination);
            }
        }

        if (routes.empty())
        {
            info.addVerdict (hardReject, "Materialized performance Macro is route-empty.");
            continue;
        }

        // Roles are compared trimmed and lowered, so "Warmth" and " warmth " clash. An empty role
        // is not entered, so two unnamed macros do not.
        if (const auto role = lowerCasePromptText (macro.role.trim()); role.isNotEmpty() && ! roles.insert (role).second)
            info.addVerdict (hardReject, "Materialized performance plan contains duplicate Macro roles.");

        // Sets ignore order and repeats: destinations 8, 15 equal 15, 8. The current set is added
        // after the loop, or it would match itself.
        for (const auto& earlier : destinationSets)
            if (earlier == destinations)
                info.addVerdict (hardReject, "Materialized performance plan contains duplicate canonical destination sets.");

        destinationSets.push_back (destinations);

        // Macros 1 to 8 are sources 16 to 23 in the modulation slots.
        const auto source = macro.appliedMacroIndex + 15;
        auto primaryImpact = false;

        for (const auto& route : macro.routes)
        {
            if (! route.applied)
                continue;

            const auto destination = destinationForAlias (route.destination);

            if (! destination.has_value())
            {
                info.addVerdict (hardReject, "Applied performance route has a destination outside the exact 32-destination semantic allowlist.");
                continue;
            }

            const auto cap = semanticRouteDepthCap (*destination, (int) routes.size());

            if (! std::isfinite (route.depth) || std::abs (route.depth) > cap + 1.0e-6f)
                info.addVerdict (hardReject, "Applied performance route violates the R1.2 depth policy.");

            const auto evaluation = evaluateSemanticRoute ({ route.destination, *destination, route.depth }, routes, candidate, seed, seedMode, filterCore);

            // One meaningful route is enough for the macro, while an ineffective route is rejected
            // on its own.
            if (evaluation.effective)
                primaryImpact = primaryImpact || isMeaningfulRouteChange (*destination, evaluation);
            else
                info.addVerdict (hardReject, "Applied performance route fails shared semantic effectiveness: "
                                                 + (evaluation.reason.isEmpty() ? juce::String ("destination_ineffective") : evaluation.reason) + ".");

            const auto slot = route.appliedSlot;

            // A new route has to sit in MOD9 to MOD16; a reused one may be in any slot from 1 to
            // 32. MOD20 passes only if the route is marked as reused.
            if (slot >= 1 && slot <= 32 && (route.reusedExisting || (slot >= 9 && slot <= 16)))
            {
                const auto prefix = "MOD" + juce::String (slot);
                const auto src = candidate.read (prefix + "_SRC"), dst = candidate.read (prefix + "_DST"), depth = candidate.read (prefix + "_DEPTH");

                // Source and destination are read as floats, so they are rounded before comparing;
                // depth keeps a tolerance. A missing parameter fails like a wrong one.
                if (! src.has_value() || ! dst.has_value() || ! depth.has_value() || std::lround (*src) != source
                    || std::lround (*dst) != *destination || std::abs (*depth - route.depth) > 1.0e-6f)
                    info.addVerdict (hardReject, "Applied performance route does not match post-compile SRC/DST/DEPTH state.");
            }
            else
            {
                info.addVerdict (hardReject, "Performance route escaped the dedicated MOD9..16 allocation domain.");
            }
        }

        if (! primaryImpact)
            info.addVerdict (hardReject, "Materialized performance Macro has no A1 primary-impact route.");
    }
}
} // namespace ombrix::intent
