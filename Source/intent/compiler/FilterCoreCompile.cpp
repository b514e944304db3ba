/*
 * Turns a filter plan into gated parameter writes. Compiling edits the caller's effective plan in
 * place, step by step, so each step relies on what the earlier ones settled: architecture first,
 * then refusal, then cutoffs, then the writes. The headroom pass sits one level above: it compiles
 * the working plan into a private tree, judges the cutoffs found there and edits the working plan,
 * which the caller still has to compile for real.
 */
#include "intent/compiler/FilterCoreCompile.h"

#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/PromptCueTests.h"
#include "intent/compiler/SemanticRouteEvaluation.h"
#include "intent/prompt/PromptText.h"

#include <algorithm>
#include <cmath>

namespace ombrix::intent
{
namespace
{
// These limits are narrower than the 20..20000 Hz a normalised plan may hold, so a canonical
// cutoff can still move when it is settled.
constexpr float kMinCutoffHz = 25.0f;
constexpr float kMaxCutoffHz = 18000.0f;
constexpr float kHeadroomSemitones = 3.1f;
// Absorbs rounding in the depth, cutoff and cut comparisons: a value sitting on its limit counts
// as within it, and a depth this small counts as zero.
constexpr double kTolerance = 1.0e-6;

juce::String canonicalModel (const juce::String& model)
{
    return lowerCasePromptText (model.trim());
}

// The token table compares exactly, so the case is folded first: "LP12" gives 1. Unknown text
// gives -1, which callers test for.
int modelIndex (const juce::String& model)
{
    return filterModelTokenIndex (canonicalModel (model));
}

bool isAnyModel (const juce::String& model, std::initializer_list<const char*> models)
{
    const auto canonical = canonicalModel (model);
    return std::any_of (models.begin(), models.end(), [&canonical] (const char* each)
                        { return canonical == each; });
}

// The models left out are formant, comb, vowel and phase; a plan that links one of them is
// refused.
bool isLinkDomainModel (const juce::String& model)
{
    return isAnyModel (model, { "lp24_ladder", "lp12", "hp12", "bp12", "notch", "peak", "morph", "sem", "varislope_lpf" });
}

// Filter-B's active flag is not tested here. The plan must already be normalised, which clears
// link when Filter-B is inactive.
bool isBandWindowPair (const FilterCorePlan& plan)
{
    return plan.link && plan.filterA.active && isAnyModel (plan.filterA.model, { "lp24_ladder", "lp12" })
           && canonicalModel (plan.filterB.model) == "hp12";
}

/** Strategy and balance, first match wins; a high-pass cleanup stage also forces its own topology. */
void chooseArchitecture (FilterCorePlan& plan)
{
    auto& b = plan.filterB;

    if (! b.active)
    {
        plan.strategyId = "single_stage_safe";
    }
    else if (b.role == "highpass_cleanup")
    {
        // Clearing link here, ahead of the refusal test and the cutoff step, lets a linked cleanup
        // plan through with Filter-B's cutoff read as plain Hz. With "formant" in Filter-A the
        // link would otherwise be refused.
        b.model = "hp12";
        b.cutoffSemantic = "absolute_hz";
        plan.link = false;
        plan.routing = "serial";
        plan.balance = 0.45f;
        plan.strategyId = "serial_body_articulation";
    }
    else if (plan.routing == "parallel")
    {
        // Link is left as it stands, so a linked parallel plan takes this strategy and balance but
        // still has its cutoffs settled as a link.
        plan.balance = 0.5f;
        plan.strategyId = "parallel_dual_color";
    }
    else if (plan.link)
    {
        plan.balance = 0.55f;
        plan.strategyId = isBandWindowPair (plan) ? "linked_band_window" : "linked_color_offset";
    }
    else if (b.model == "phase")
    {
        plan.balance = 0.6f;
        plan.strategyId = "serial_body_phase";
    }
    else if (b.model == "formant")
    {
        plan.balance = 0.55f;
        plan.strategyId = "serial_body_formant";
    }
    else if (b.model == "comb")
    {
        plan.balance = 0.5f;
        plan.strategyId = "serial_body_comb";
        // Reached by a serial, unlinked comb alone; a drive of 0.1 becomes 0.38 here, while a comb
        // in a parallel plan keeps its own drive.
        b.drive = juce::jlimit (0.38f, 0.62f, b.drive);
    }
    else if (plan.strategyId == "performance_balance")
    {
        // The incoming strategy survives just for models that no branch above claims; a phase,
        // formant or comb stage has already replaced it.
        plan.balance = 0.5f;
    }
    else
    {
        plan.balance = 0.55f;
        plan.strategyId = "serial_body_articulation";
    }
}

/** The refusal of a plan the synthesizer cannot honour, or empty. */
juce::String topologyRefusal (const FilterCorePlan& plan)
{
    if (! plan.filterA.active)
        return "enabled plan requires active Filter-A.";

    // The default role "none" passes this test; what is refused is an empty or blank role.
    if (plan.filterB.active && plan.filterB.role.trim().isEmpty())
        return "active Filter-B requires a meaningful semantic role.";

    if (plan.link && (! isLinkDomainModel (plan.filterA.model) || (plan.filterB.active && ! isLinkDomainModel (plan.filterB.model))))
        return "Link requested for a model outside the automatic Link domain.";

    return {};
}

/** Clamps the cutoffs and settles a linked Filter-B; returns the value FILTER2_CUTOFF stores. */
float settleCutoffs (FilterCorePlan& plan)
{
    auto& a = plan.filterA;
    auto& b = plan.filterB;
    // Filter-A is clamped first because both link calculations measure from its final cutoff.
    a.cutoffHz = juce::jlimit (kMinCutoffHz, kMaxCutoffHz, a.cutoffHz);
    auto stored = juce::jlimit (kMinCutoffHz, kMaxCutoffHz, b.cutoffHz);

    if (! b.active)
        return stored;

    const auto aHz = (double) a.cutoffHz;

    if (plan.link && isBandWindowPair (plan))
    {
        // The room is the distance in semitones from Filter-A to the nearer cutoff limit. At 1000
        // Hz there are about 50 semitones up to 18000 Hz and 64 down to 25 Hz, so a requested
        // spread of 60 is cut to about 50.
        const auto room = std::min (12.0 * std::log2 (kMaxCutoffHz / std::min ((double) kMaxCutoffHz, aHz)),
                                    12.0 * std::log2 (std::max ((double) kMinCutoffHz, aHz) / kMinCutoffHz));
        const auto spread = juce::jlimit (0.0, juce::jlimit (0.0, 60.0, room), (double) b.linkedSpreadSemitones);
        b.linkedSpreadSemitones = (float) spread;
        b.cutoffSemantic = "linked_spread_semitones";
        b.resonance = 0.0f;
        b.envAmount = 0.0f;
        // Maps 0..60 semitones onto three decades: 0 stores 20 Hz, 30 about 632 Hz and 60 stores
        // 20000 Hz.
        stored = (float) (20.0 * std::pow (1000.0, spread / 60.0));
    }
    else if (plan.link)
    {
        // The target frequency is clamped and the offset then worked back from it, so plan and
        // parameter agree on what can be reached. Filter-A at 10000 Hz with +12 aims for 20000 Hz,
        // stops at 18000 and leaves an offset of about 10.18.
        const auto target = juce::jlimit ((double) kMinCutoffHz, (double) kMaxCutoffHz, aHz * std::pow (2.0, b.linkedOffsetSemitones / 12.0));
        const auto offset = 12.0 * std::log2 (target / aHz);
        b.linkedOffsetSemitones = (float) offset;
        b.cutoffSemantic = "linked_offset_semitones";
        b.envAmount = 0.0f;
        // No offset lands in the middle of the scale, about 632 Hz; -48 stores 20 Hz and +48
        // stores 20000 Hz.
        stored = (float) (20.0 * std::pow (1000.0, (offset + 48.0) / 96.0));
    }
    else
    {
        // Without a link the plan takes the clamped value too, so it matches what is written to
        // the parameter.
        b.cutoffSemantic = "absolute_hz";
        b.cutoffHz = stored;
    }

    return stored;
}

/** A character only for a known model that has one. */
bool takesCharacter (const FilterSlotPlan& slot)
{
    const auto index = modelIndex (slot.model);
    return index >= 0 && filterModelToken (index) != "morph";
}

// Sends the settled plan through the gate one parameter at a time. A refused write does not stop
// the rest; its id is collected so that one closing warning can name them all. The value for
// FILTER2_CUTOFF comes separately, because under a link it differs from the plan's cutoffHz.
void writeFilterSection (ApprovedWrites& writes, const FilterCorePlan& plan, float filter2Stored)
{
    juce::StringArray refused;
    const auto write = [&] (const char* id, float value)
    {
        if (! writes.writeFilterCoreParameter (id, value))
            refused.add (id);
    };

    const auto& a = plan.filterA;
    const auto& b = plan.filterB;

    write ("FILTER1_TYPE", (float) modelIndex (a.model));
    write ("FILTER1_CUTOFF", a.cutoffHz);
    write ("FILTER1_RESONANCE", a.resonance);
    write ("FILTER1_DRIVE", a.drive);
    write ("FILTER1_ENV_AMOUNT", a.envAmount);

    if (takesCharacter (a))
        write ("FILTER1_CHARACTER", (float) a.character);

    write ("FILTER_LINK", plan.link ? 1.0f : 0.0f);
    write ("FILTER_ROUTING", equalsIgnoringPromptCase (plan.routing, "parallel") ? 1.0f : 0.0f);
    write ("FILTER_BALANCE", plan.balance);
    write ("KEYTRACK", plan.keytrack);

    // An inactive second stage writes nothing, so the tree keeps the FILTER2 values it already
    // had.
    if (b.active)
    {
        write ("FILTER2_TYPE", (float) modelIndex (b.model));
        write ("FILTER2_CUTOFF", filter2Stored);
        write ("FILTER2_DRIVE", b.drive);

        if (! plan.link)
            write ("FILTER2_ENV_AMOUNT", b.envAmount);

        // A colour offset still writes its resonance; a band window leaves the parameter alone.
        if (! (plan.link && isBandWindowPair (plan)))
            write ("FILTER2_RESONANCE", b.resonance);

        if (takesCharacter (b))
            write ("FILTER2_CHARACTER", (float) b.character);
    }

    // The line claims only what the gate took: a refused write already left its own line, and the FILTER
    // CORE contract checks the plan either way.
    auto& report = writes.getReport();

    if (refused.isEmpty())
        report.appliedActions.add (texts::kFilterCoreApplied);
    else
        report.warnings.add (texts::kFilterCoreWritesRefused + refused.joinIntoString (", ") + ".");
}

//==============================================================================
// Brightness headroom

bool isBrightIntent (const PromptIntent& intent)
{
    static constexpr std::initializer_list<const char*> words { "bright", "brilliant", "crisp", "sparkling",
                                                                "piercing", "shiny", "airy", "glassy" };

    // A high target settles the question by itself, whatever words the prompt uses.
    if (intent.targets.brightness >= 0.82f)
        return true;

    for (const auto* word : words)
        if (intent.hasKeyword (word))
            return true;

    return promptHasAnyWord (intent, words) || promptHasAnyWord (intent, { "open filter", "wide open", "high cutoff" });
}

// The largest cut, in semitones, that a sound type may take. At 1.25 a cutoff of 1000 Hz may fall
// to about 930 Hz. Zero means that the caller leaves the planned cutoff alone, and it is what any
// type not listed gets.
float cutAllowanceSemitones (SoundType type)
{
    switch (type)
    {
        case SoundType::Bass:
        case SoundType::Pluck:
        case SoundType::Arp:
        case SoundType::Stab:
            return 1.25f;
        case SoundType::Lead:
        case SoundType::Keys:
            return 0.75f;
        case SoundType::Pad:
        case SoundType::Drone:
        case SoundType::Texture:
            return 0.5f;
        default:
            return 0.0f;
    }
}

/** The working plan compiled into a private copy of the tree, with a throwaway report. */
struct TrialCompile
{
    // The copy starts from the writer's tree as it stands, so values written earlier count in the
    // judgement while the real tree and report stay untouched. The effective plan is filled even
    // when the trial is rejected, since the compile copies its input first.
    TrialCompile (ApprovedWrites& writes, const FilterCorePlan& working)
        : tree (writes.getState().getTree().createCopy()), context (writes.getContext())
    {
        ApprovedWrites trialWrites (writes.getCatalogue(), context, tree, report);
        compileFilterCore (trialWrites, working, effective);
    }

    IndexedStateTree tree;
    PatchCompilerContext context;
    CompileReport report;
    FilterCorePlan effective;
};

// Routes whose destination is unknown are dropped, so positions here need not match those in
// macro.routes.
std::vector<SemanticRoute> resolvedRoutes (const MacroPlan& macro)
{
    std::vector<SemanticRoute> routes;

    for (const auto& route : macro.routes)
        if (const auto destination = destinationForAlias (route.destination))
            routes.push_back ({ route.destination, *destination, route.depth });

    return routes;
}

bool routeMeaningfulAtDepth (const std::vector<SemanticRoute>& routes, const SemanticRoute& route, float depth,
                             const TrialCompile& trial, const IndexedStateTree& seed, const juce::String& seedMode)
{
    // The evaluation takes the probed route and its companions together, so each companion with
    // the same destination gets the trial depth as well; otherwise the list would contradict the
    // probe.
    auto companions = routes;

    for (auto& each : companions)
        if (each.destination == route.destination)
            each.depth = depth;

    auto probe = route;
    probe.depth = depth;
    const auto evaluation = evaluateSemanticRoute (probe, companions, trial.tree, seed, seedMode, trial.effective);
    return isMeaningfulRouteChange (route.destination, evaluation);
}

// Looks for a route other than the skipped one that makes a meaningful change, first at its
// planned depth and then at the largest depth allowed. Unknown destinations and depths of
// practically zero cannot serve.
bool anotherBrightnessRouteServes (const MacroPlan& macro, int skip, const TrialCompile& trial, const IndexedStateTree& seed,
                                   const juce::String& seedMode)
{
    const auto routes = resolvedRoutes (macro);

    for (int j = 0; j < macro.routes.size(); ++j)
    {
        const auto& planned = macro.routes.getReference (j);
        const auto destination = destinationForAlias (planned.destination);

        if (j == skip || ! destination.has_value() || std::abs (planned.depth) <= kTolerance)
            continue;

        const SemanticRoute route { planned.destination, *destination, planned.depth };

        if (routeMeaningfulAtDepth (routes, route, route.depth, trial, seed, seedMode))
            return true;

        const auto cap = semanticRouteDepthCap (route.destination, macro.routes.size());

        // The second try keeps the route's direction: a depth of -0.2 is tested at minus the cap.
        // A depth already beyond the cap gets no second try.
        if (std::abs (route.depth) <= cap + kTolerance
            && routeMeaningfulAtDepth (routes, route, std::copysign (cap, route.depth), trial, seed, seedMode))
            return true;
    }

    return false;
}
} // namespace

bool checkFilterSlotModel (CompileReport& report, const FilterSlotPlan& slot, const juce::String& label)
{
    if (! slot.active || modelIndex (slot.model) >= 0)
        return true;

    rejectFilterCorePlan (report, label + " has unknown model token '" + slot.model + "'.");
    return false;
}

void rejectFilterCorePlan (CompileReport& report, const juce::String& reason)
{
    report.addError (texts::kFilterCoreRejected + reason);
}

void compileFilterCore (ApprovedWrites& writes, const FilterCorePlan& input, FilterCorePlan& effective)
{
    auto& report = writes.getReport();
    // Copied before any check, so the caller has a plan to examine even after a rejection.
    effective = input;

    // This has to come before normalise, which would turn an unknown token into "lp12" and hide
    // it. The test stops at the first bad slot, so when both are unknown only Filter-A is
    // reported.
    if (! checkFilterSlotModel (report, input.filterA, "Filter-A") || ! checkFilterSlotModel (report, input.filterB, "Filter-B"))
        return;

    effective.normalise();

    // A disabled plan ends here in canonical form, with no write and no error.
    if (! effective.enabled)
        return;

    chooseArchitecture (effective);

    if (const auto refusal = topologyRefusal (effective); refusal.isNotEmpty())
    {
        rejectFilterCorePlan (report, refusal);
        return;
    }

    const auto filter2Stored = settleCutoffs (effective);
    writeFilterSection (writes, effective, filter2Stored);
}

// Walks the routes of each brightness macro, comparing the compiled cutoff with the one that
// leaves headroom. A cutoff is lowered only after the other routes, the prompt's brightness and
// the sound type's allowance have all been consulted; otherwise it stays and a skipped action says
// why.
void ensureBrightnessHeadroom (const PromptIntent& intent, const PerformancePlan& performance, FilterCorePlan& working,
                               ApprovedWrites& writes, const IndexedStateTree& seed, const juce::String& seedMode)
{
    auto& report = writes.getReport();
    const auto bright = isBrightIntent (intent);
    // The trial is needed because compiling may clamp a cutoff, replace a model or drop the link,
    // and the checks below must see that outcome.
    auto trial = std::make_unique<TrialCompile> (writes, working);

    for (const auto& macro : performance.macros)
    {
        if (! equalsIgnoringPromptCase (macro.role.trim(), "brightness"))
            continue;

        const auto routeCount = std::max (1, macro.routes.size());

        for (int i = 0; i < macro.routes.size(); ++i)
        {
            const auto& route = macro.routes.getReference (i);
            const auto destination = destinationForAlias (route.destination);

            // Written as a negated greater-than so that a NaN depth is passed over along with zero
            // and negative ones. Destination 8 is judged against Filter-A and 11 against Filter-B.
            if (! destination.has_value() || ! (route.depth > kTolerance) || (*destination != 8 && *destination != 11))
                continue;

            const auto filterB = *destination == 11;
            const auto& trialSlot = filterB ? trial->effective.filterB : trial->effective.filterA;

            // A linked Filter-B is passed over because its cutoff follows Filter-A's.
            if (! trialSlot.active || (filterB && trial->effective.link)
                || ! isAnyModel (trialSlot.model, { "lp24_ladder", "lp12", "sem", "morph", "varislope_lpf" }))
                continue;

            // Headroom is worked out for the depth cap, not for the depth this route plans.
            const auto headroom = cutoffForModulationHeadroom (semanticRouteDepthCap (*destination, routeCount), kHeadroomSemitones);
            const auto planned = trialSlot.cutoffHz;

            if (planned <= headroom + kTolerance)
                continue;

            if (anotherBrightnessRouteServes (macro, i, *trial, seed, seedMode))
            {
                report.skippedActions.add ("A1 CreateFromInit preserved planned cutoff because another BRIGHTNESS route can serve primary impact.");
                continue;
            }

            // The size of the cut in semitones; the floor of 20 keeps the logarithm away from
            // zero. Going from 1000 to 950 Hz is about 0.89, which a bass may take (1.25) but a
            // lead (0.75) or a pad (0.5) may not.
            const auto cut = std::abs (std::log2 (std::max (20.0, (double) headroom) / std::max (20.0, (double) planned))) * 12.0;
            const auto allowance = cutAllowanceSemitones (intent.soundType);

            if (bright || allowance <= 0.0f || cut > allowance + kTolerance)
            {
                report.skippedActions.add ("A1 CreateFromInit preserved planned static cutoff because required BRIGHTNESS headroom would "
                                           "materially alter sound-design intent.");
                continue;
            }

            (filterB ? working.filterB : working.filterA).cutoffHz = headroom;
            report.appliedActions.add (juce::String ("A1 CreateFromInit lowered planned ") + (filterB ? "Filter-B" : "Filter-A")
                                       + " cutoff by a bounded sound-family-safe amount to create BRIGHTNESS headroom.");
            // The trial still holds the old cutoff, so it is rebuilt; later routes are then
            // compared with the lowered one.
            trial = std::make_unique<TrialCompile> (writes, working);
        }
    }
}
} // namespace ombrix::intent
