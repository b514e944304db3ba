// The semantic contracts: for each promise a fixture that breaks it and
// the exact finding, beside the near miss that keeps it.
#include <gtest/gtest.h>

#include "intent/compiler/CandidateValidation.h"
#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/GeneratedCapabilityCatalog.h"
#include "intent/compiler/SemanticContracts.h"

#include <functional>

using namespace ombrix::intent;

namespace
{
// Holds the patch and recipe that the contracts read. The setters return the fixture itself, so a
// row can chain the few facts it needs and leave the rest at their defaults.
struct Fixture
{
    CompiledPatch patch;
    CandidateRecipe recipe;

    Fixture()
    {
        patch.compiled = true;
        patch.state = juce::ValueTree ("PARAMS_V2");
    }

    // Touches the state alone and adds no report line. It suits contracts that look at final
    // values, such as ARP_ON or the oscillator settings.
    Fixture& value (const char* id, double v)
    {
        patch.state.setProperty (id, v, nullptr);
        return *this;
    }

    // Sets the state and also records the change as a report line, since the route and effect
    // contracts judge what was changed. The old value is always written as 0.5, so change
    // ("DELAY_TIME", 0.3) records "DELAY_TIME: 0.500000 -> 0.300000". Several findings quote this
    // line word for word, so its format must stay in step with the expected texts.
    Fixture& change (const char* id, double v)
    {
        value (id, v);
        patch.report.parameterChanges.add (juce::String (id) + ": 0.500000 -> " + texts::fixed (v, 6));
        return *this;
    }

    Fixture& applied (const juce::String& line)
    {
        patch.report.appliedActions.add (line);
        return *this;
    }

    Fixture& skipped (const juce::String& line)
    {
        patch.report.skippedActions.add (line);
        return *this;
    }

    // A baseline that keeps the whole analog contract: engine type and warp at 0, whole-number
    // waves and centred pulse widths. A row then overwrites one value to break one rule. The
    // applied line matters too: rows without this call hold none of these values and still expect
    // no analog finding.
    Fixture& analog()
    {
        applied (juce::String (texts::kAnalogClassicsApplied) + "moog_bass");
        return value ("OSC1_ENGINE_TYPE", 0).value ("OSC2_ENGINE_TYPE", 0).value ("OSC1_WARP_AMOUNT", 0).value ("OSC2_WARP_AMOUNT", 0).value ("OSC1_WAVE", 1).value ("OSC2_WAVE", 2).value ("OSC1_PW", 0.5).value ("OSC2_PW", 0.5);
    }

    /** All five contracts and the FILTER CORE one on a copy of the plan. */
    CandidateInfo check() const
    {
        // One result collects the findings of all the contracts, so a row that expects a single
        // finding also proves that the other contracts stayed silent.
        CandidateInfo info;
        checkRouteOwnershipContract (patch.report, info);
        checkDryContracts (recipe, patch.report, info);
        checkArpContract (recipe, patch, info);
        checkFxSecondaryControlContract (recipe, patch.report, info);
        checkAnalogClassicsContract (patch, info);
        // Working on a copy keeps the fixture's own plan as it was built, whatever the contract
        // does with its argument.
        auto plan = patch.filterCore;
        checkFilterCoreContract (plan, info);
        return info;
    }
};

// Both stages are on, and only the traits of the second one and the balance vary. Link, drive and
// the first stage's model keep their defaults unless a row sets them afterwards.
FilterCorePlan dualPlan (const char* roleB, const char* modelB, float balance)
{
    FilterCorePlan plan;
    plan.enabled = true;
    plan.filterA.active = true;
    plan.filterB.active = true;
    plan.filterB.role = roleB;
    plan.filterB.model = modelB;
    plan.balance = balance;
    return plan;
}
} // namespace

// Most rows stand beside a near miss that changes one fact, so the pair marks where a promise
// breaks. Pulse width fails at 0.04 and holds at 0.05; the comb drive holds at 0.62 and fails at
// 0.63; the cleanup role holds at balance 0.45 and fails at 0.5.
TEST (SemanticContracts, EachBrokenPromiseGivesItsExactFinding)
{
    struct Case
    {
        const char* name;
        // Receives a fresh default fixture and applies just the facts of its row.
        std::function<void (Fixture&)> build;
        // The text must match exactly, including the quoted change line where there is one.
        const char* finding; ///< empty: no finding at all
    };

    // A suppression can arrive through the effect plan's own list or through the plan's suppressed
    // families, and rows use both. Writing a suppressed effect is allowed when it silences:
    // DELAY_MIX to 0 or REVERB_BYPASS to 1 passes, while DELAY_TIME or REVERB_SIZE is a finding.
    // For the arp, ARP_ON must be 1 and no arp write may be skipped by the plan, unless a
    // Transform asks for its removal. The class is recognised as "arp" and as "Arp".
    const std::vector<Case> cases = {
        { "route without its action", [] (Fixture& f)
          { f.change ("MOD2_SRC", 1).change ("MOD2_DST", 8); },
          "Incomplete Zovodev modulation route write rejected for MOD2; SRC/DST/DEPTH must be owned by the same route action." },
        { "route with its action", [] (Fixture& f)
          { f.change ("MOD2_SRC", 1).applied (juce::String (texts::kModRouteApplied) + "LFO1 -> Cutoff1 in MOD2 (depth 0.3)"); },
          "" },
        { "macro slot left to the macro contract", [] (Fixture& f)
          { f.change ("MOD12_DEPTH", 0.3); },
          "" },
        { "space: delay time", [] (Fixture& f)
          { f.recipe.plan.fxPlan.suppressed.add ("space"); f.change ("DELAY_TIME", 0.3); },
          "Dry/no-delay semantic contract remained violated after repair: DELAY_TIME: 0.500000 -> 0.300000" },
        { "space: delay mix to zero, reverb bypassed", [] (Fixture& f)
          { f.recipe.plan.fxPlan.suppressed.add ("space"); f.change ("DELAY_MIX", 0).change ("REVERB_BYPASS", 1); },
          "" },
        { "wet families: reverb size", [] (Fixture& f)
          { f.recipe.plan.suppressedFamilies.add ("wet_fx"); f.change ("REVERB_SIZE", 0.2); },
          "Dry/no-reverb/no-space semantic contract remained violated after repair: REVERB_SIZE: 0.500000 -> 0.200000" },
        { "no chorus: phaser rate", [] (Fixture& f)
          { f.recipe.plan.fxPlan.suppressed.add ("chorus"); f.change ("PHASER_RATE", 0.2); },
          "No-chorus semantic contract remained violated after repair: PHASER_RATE: 0.500000 -> 0.200000" },
        { "no chorus: phaser mix to zero", [] (Fixture& f)
          { f.recipe.plan.suppressedFamilies.add ("mod_fx"); f.change ("PHASER_MIX", 0); },
          "" },
        { "arp off", [] (Fixture& f)
          { f.recipe.recipeClass = "arp"; f.value ("ARP_ON", 0); },
          "Arp semantic contract rejected after repair: ARP_ON was not materialized to 1." },
        { "arp skipped by families", [] (Fixture& f)
          { f.recipe.recipeClass = "Arp"; f.value ("ARP_ON", 1).skipped (juce::String (texts::kPlanAuthoritativeSkip) + "ARP_RATE_SYNC"); },
          "Arp semantic contract rejected plan-family skip: Plan-authoritative skip: ARP_RATE_SYNC" },
        { "arp removed in a Transform", [] (Fixture& f)
          { f.recipe.recipeClass = "Arp"; f.recipe.transformLane = true; f.recipe.canonicalIntents.add ("remove.arp"); },
          "" },
        { "delay mix only", [] (Fixture& f)
          { f.recipe.plan.fxPlan.delayStyle = "dub"; f.change ("DELAY_MIX", 0.4); },
          "Explicit delay plan rejected as mix-only after repair; secondary delay control was not changed." },
        { "delay with its time", [] (Fixture& f)
          { f.recipe.plan.fxPlan.delayStyle = "dub"; f.change ("DELAY_MIX", 0.4).change ("DELAY_TIME", 300); },
          "" },
        { "reverb untouched", [] (Fixture& f)
          { f.recipe.plan.fxPlan.reverbStyle = "hall"; },
          "" },
        { "analog on wavetable", [] (Fixture& f)
          { f.analog().value ("OSC1_ENGINE_TYPE", 1); },
          "R2-l Analog Classics contract rejected: OSC1 must use the Virtual Analog engine (OSC1_ENGINE_TYPE expected 0.0)." },
        { "analog half wave", [] (Fixture& f)
          { f.analog().value ("OSC1_WAVE", 1.5); },
          "R2-l Analog Classics wave selector is missing or invalid: OSC1_WAVE" },
        { "analog narrow pulse", [] (Fixture& f)
          { f.analog().value ("OSC2_PW", 0.04); },
          "R2-l Analog Classics pulse width is missing or outside 0.05..0.95: OSC2_PW" },
        { "analog at the pulse floor", [] (Fixture& f)
          { f.analog().value ("OSC2_PW", 0.05); },
          "" },
        { "filter core without A", [] (Fixture& f)
          { f.patch.filterCore = dualPlan ("body", "bp12", 0.55f); f.patch.filterCore.filterA.active = false; },
          "FILTER CORE enabled without active Filter-A." },
        { "filter core unknown B", [] (Fixture& f)
          { f.patch.filterCore = dualPlan ("body", "zz", 0.55f); },
          "FILTER CORE Filter-B model token/index mapping is invalid." },
        { "filter core roleless B", [] (Fixture& f)
          { f.patch.filterCore = dualPlan ("None", "bp12", 0.55f); },
          "FILTER CORE active Filter-B lacks a meaningful role." },
        { "filter core disabled, unknown A", [] (Fixture& f)
          { f.patch.filterCore.filterA.active = true; f.patch.filterCore.filterA.model = "zz"; },
          "" },
        { "cleanup at 0.45", [] (Fixture& f)
          { f.patch.filterCore = dualPlan ("highpass_cleanup", "hp12", 0.45f); },
          "" },
        { "cleanup at 0.5", [] (Fixture& f)
          { f.patch.filterCore = dualPlan ("highpass_cleanup", "hp12", 0.5f); },
          "highpass_cleanup violates the R1.2 HP12/unlinked/serial/absolute_hz/Balance=0.45 contract." },
        { "serial at full balance", [] (Fixture& f)
          { f.patch.filterCore = dualPlan ("body", "bp12", 1.0f); },
          "Active two-stage Serial FILTER CORE may not use Balance=1.0." },
        { "comb drive 0.62", [] (Fixture& f)
          { f.patch.filterCore = dualPlan ("diffusion", "comb", 0.5f); f.patch.filterCore.filterB.drive = 0.62f; },
          "" },
        { "comb drive 0.63", [] (Fixture& f)
          { f.patch.filterCore = dualPlan ("diffusion", "comb", 0.5f); f.patch.filterCore.filterB.drive = 0.63f; },
          "Comb Filter-B Drive escaped the 0.5-centred polarity/diffusion domain." },
    };

    for (const auto& c : cases)
    {
        // A new fixture for each row keeps one row's changes and report lines out of the next.
        Fixture fixture;
        c.build (fixture);
        const auto info = fixture.check();
        const auto findings = info.validationErrors.joinIntoString ("\n");

        // An empty text needs its own branch, because a StringArray built from it would hold one
        // empty entry and never equal an empty list. In the other branch the whole list is
        // compared, so an extra finding fails the row as well.
        if (juce::String (c.finding).isEmpty())
            EXPECT_TRUE (info.validationErrors.isEmpty()) << c.name << ": " << findings;
        else
            EXPECT_EQ (info.validationErrors, juce::StringArray (c.finding)) << c.name << ": " << findings;
    }
}

// The same mix-only change is an error in the table above, where the recipe is not a Transform.
// Here it passes without an error, but it must leave a trace in two places: a repair issue and a
// warning.
TEST (SemanticContracts, AMixOnlyDelayTransformIsAcceptedWithAWarning)
{
    Fixture fixture;
    fixture.recipe.plan.fxPlan.delayStyle = "tape";
    // This flag turns the rejection into a warning.
    fixture.recipe.transformLane = true;
    fixture.change ("DELAY_MIX", 0.4);

    const auto info = fixture.check();
    EXPECT_TRUE (info.validationErrors.isEmpty());
    EXPECT_EQ (info.repairValidationIssues, juce::StringArray ("[RepairAndRevalidate] Explicit delay plan remained mix-only after secondary-control repair."));
    EXPECT_EQ (info.validationWarnings, juce::StringArray ("[AcceptWithWarning] Audible aligned delay Transform accepted with mix-only quality warning."));
}

// Goes through the full validation instead of the fixture's check(), to show that the contracts
// are called from there and that a finding makes the candidate fail.
TEST (SemanticContracts, ValidationRunsThemAndFailsTheCandidate)
{
    Fixture fixture;
    fixture.recipe.plan.fxPlan.suppressed.add ("delay");
    fixture.change ("DELAY_FEEDBACK", 0.3);

    // The state is nearly bare, so other validation rules may add errors of their own. For that
    // reason the test looks for the one finding with contains() and does not compare the whole
    // list.
    const auto info = validateCandidate (fixture.patch, fixture.recipe, {}, buildGeneratedCapabilityCatalog(), false);
    EXPECT_FALSE (info.passed);
    EXPECT_TRUE (info.validationErrors.contains ("Dry/no-delay semantic contract remained violated after repair: DELAY_FEEDBACK: 0.500000 -> 0.300000"));
}
