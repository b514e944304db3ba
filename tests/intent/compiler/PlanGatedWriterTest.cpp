// The Create lane's write gate and its modulation routes: which families
// admit which ids, the exact skip line, effects the plan owns, suppression
// even under the bypass, and a route claimed only when all three values
// landed, in the preferred slot or an empty one of its range.
#include <gtest/gtest.h>

#include "CompilerWrites.h"
#include "IntentFixtures.h"
#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/ModSlotPlacement.h"

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;

namespace
{
// Puts a recipe and an intent beside the layout's writes and report. A writer is built for each
// call, so a test can change the recipe or the intent between calls and the next write follows it.
struct Gate : OMBRIX::Testing::LayoutWrites
{
    CandidateRecipe recipe;
    // A prompt without dry or effect cues, so nothing is suppressed unless a test replaces the
    // intent.
    PromptIntent intent = IntentFixture (SoundType::Lead).prompt ("lead").intent;

    GatedWrite write (const char* id, float value)
    {
        PlanGatedWriter writer (writes, recipe, intent);
        return writer.write (id, value);
    }

    // Returns whether the route was claimed, which needs source, destination and depth all in
    // place. The bypass lifts the family gate for this one call.
    bool route (const GenesisModRoute& modRoute, bool bypass = false)
    {
        PlanGatedWriter writer (writes, recipe, intent);
        writer.planGateBypass = bypass;
        return placeGenesisModRoute (writer, modRoute);
    }
};

// Prefers slot 30 and may move within 30 to 32; it carries source 1, destination 8 and depth 0.4.
// The tests below read these values back from the slot.
const GenesisModRoute kReserved { 30, 30, 32, 1.0f, 8.0f, 0.4f, "explicit_simple_lfo_to_cutoff_reserved_fallback", "reserved MOD30-32" };
} // namespace

// One id can belong to several groups, and a single matching family is enough to admit it.
TEST (PlanGatedWriter, FamiliesAdmitTheirGroupsExactly)
{
    struct Case
    {
        const char* id;
        juce::StringArray families;
        SoundType type;
        bool admitted;
    };

    // The invented family name matches no group, so it shows what passes without one:
    // VISUALIZATION_MODE does for a Lead, ARP_GATE only when the sound is an Arp. CUTOFF stays out
    // even for an Arp, so that exception covers the arp ids and not the whole sound type.
    const Case cases[] = {
        { "FILTER1_DRIVE", { "filter" }, SoundType::Lead, true },
        { "FILTER1_DRIVE", { "distortion" }, SoundType::Lead, true },
        { "FILTER1_DRIVE", { "experimental" }, SoundType::Lead, true },
        { "FILTER1_DRIVE", { "envelope" }, SoundType::Lead, false },
        { "OSC1_WT_POSITION", { "osc_core" }, SoundType::Lead, true },
        { "OSC1_WT_POSITION", { "modulation" }, SoundType::Lead, true }, // the timbre group
        { "REVERB_WIDTH", { "FX_reverb" }, SoundType::Lead, true },
        { "REVERB_WIDTH", { "width" }, SoundType::Lead, true },
        { "REVERB_WIDTH", { "fx_reverb" }, SoundType::Lead, false }, // case counts
        { "DELAY_MIX", { "filter" }, SoundType::Lead, false },
        { "ATTACK", { "performance" }, SoundType::Lead, true },
        { "GLIDE_TIME", { "envelope" }, SoundType::Lead, false },
        { "MOD30_SRC", { "modulation" }, SoundType::Lead, true },
        { "DELAY_MIX", {}, SoundType::Lead, true }, // an empty list admits everything
        { "VISUALIZATION_MODE", { "nothing_uses_this" }, SoundType::Lead, true },
        { "ARP_GATE", { "nothing_uses_this" }, SoundType::Arp, true },
        { "ARP_GATE", { "nothing_uses_this" }, SoundType::Lead, false },
        { "CUTOFF", { "nothing_uses_this" }, SoundType::Arp, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (isInPrimaryFamilies (c.families, c.type, c.id), c.admitted) << c.id << " [" << c.families.joinIntoString (", ") << "]";
}

// Tells apart the four results of a write, then the two reasons for a skip that come from the plan
// and the prompt instead of the family list.
TEST (PlanGatedWriter, EachWriteSaysWhatHappened)
{
    Gate gate;
    gate.recipe.plan.primaryParamFamilies = { "filter" };

    EXPECT_EQ (gate.write ("DELAY_MIX", 0.4f), GatedWrite::skipped);
    // The whole list is compared, so the skip must leave exactly one line, with the families named
    // in brackets.
    EXPECT_EQ (gate.report.skippedActions, juce::StringArray ("Plan-authoritative skip: DELAY_MIX is outside primary families [filter]."));
    EXPECT_EQ (gate.write ("FILTER1_RESONANCE", 0.33f), GatedWrite::written);
    // The value is already there from the write before. This repeat must not count as a second
    // change.
    EXPECT_EQ (gate.write ("FILTER1_RESONANCE", 0.33f), GatedWrite::unchanged);
    // Refused and not skipped: the id gets past the filter family and fails later, at the list of
    // approved parameters.
    EXPECT_EQ (gate.write ("FILTER1_NOT_A_PARAMETER", 1.0f), GatedWrite::refused);
    EXPECT_EQ (gate.report.skippedActions.strings.getLast(), juce::String (texts::kRejectedNonApproved) + "FILTER1_NOT_A_PARAMETER");
    // Four attempts, one change: the skipped, unchanged and refused writes add nothing.
    EXPECT_EQ (gate.report.changeCount(), 1);

    // The plan owns its delay: neither written nor reported, unless the gate is bypassed.
    Gate owned;
    // This family does admit DELAY_MIX, so the skip below can only come from the delay style the
    // plan has chosen.
    owned.recipe.plan.primaryParamFamilies = { "FX_delay" };
    owned.recipe.plan.fxPlan.delayStyle = "dub";
    const auto before = owned.read ("DELAY_MIX");
    EXPECT_EQ (owned.write ("DELAY_MIX", 0.4f), GatedWrite::skipped);
    EXPECT_EQ (owned.read ("DELAY_MIX"), before);
    EXPECT_TRUE (owned.report.skippedActions.isEmpty());
    // Built directly, since the fixture's write has no bypass. It writes to the same tree, so the
    // value refused above now lands.
    PlanGatedWriter bypassed (owned.writes, owned.recipe, owned.intent);
    bypassed.planGateBypass = true;
    EXPECT_EQ (bypassed.write ("DELAY_MIX", 0.4f), GatedWrite::written);

    // Suppression comes first, bypass or not: the caller's value never lands.
    Gate dry;
    dry.intent = IntentFixture (SoundType::Lead).prompt ("a dry lead").keywords ({ "dry" });
    // Starts above zero so that the reading at the end proves something: suppression sets the
    // delay to 0 and does not merely leave it alone.
    OMBRIX::Testing::setSeedValue (dry.tree, "DELAY_MIX", 0.4);
    PlanGatedWriter dryBypassed (dry.writes, dry.recipe, dry.intent);
    dryBypassed.planGateBypass = true;
    // The result describes the caller's 0.7, which is dropped, although the tree does change.
    EXPECT_EQ (dryBypassed.write ("DELAY_MIX", 0.7f), GatedWrite::skipped);
    EXPECT_EQ (dry.read ("DELAY_MIX"), 0.0f);
}

TEST (ModSlotPlacement, ARouteTakesItsSlotOrAnEmptyOneAndIsClaimedOnlyWhenComplete)
{
    {
        SCOPED_TRACE ("a new patch overwrites its preferred slot");
        Gate gate;
        // The slot is taken, but this recipe is not a variation, so there is no user route to
        // protect.
        OMBRIX::Testing::setSeedValue (gate.tree, "MOD30_SRC", 3.0);
        EXPECT_TRUE (gate.route (kReserved));
        EXPECT_EQ (gate.report.appliedActions.strings.getLast(),
                   "Applied complete Zovodev mod route explicit_simple_lfo_to_cutoff_reserved_fallback in MOD30 (reserved MOD30-32).");
        EXPECT_EQ (gate.read ("MOD30_DST"), 8.0f);
    }
    {
        SCOPED_TRACE ("a variation keeps the user's route and remaps; a source of 0.2 counts as empty");
        Gate gate;
        gate.recipe.seedMode = "VariationOfCurrent";
        OMBRIX::Testing::setSeedValue (gate.tree, "MOD30_SRC", 3.0);
        // A source is taken as a whole number, so 0.2 reads as 0, which is no source. Slot 31
        // becomes the first empty one after 30.
        OMBRIX::Testing::setSeedValue (gate.tree, "MOD31_SRC", 0.2);
        EXPECT_TRUE (gate.route (kReserved));
        EXPECT_EQ (gate.report.appliedActions.strings.getLast(),
                   "Applied complete Zovodev mod route explicit_simple_lfo_to_cutoff_reserved_fallback in MOD31 (reserved MOD30-32) after "
                   "empty-slot remap.");
        // The user's source must survive, both here and in the report, which names slot 31
        // instead.
        EXPECT_EQ (gate.read ("MOD30_SRC"), 3.0f);
        EXPECT_EQ (gate.read ("MOD31_SRC"), 1.0f);
        EXPECT_NEAR (*gate.read ("MOD31_DEPTH"), 0.4f, 1.0e-6f);
    }
    {
        SCOPED_TRACE ("a full range drops the route");
        Gate gate;
        gate.recipe.seedMode = "VariationOfCurrent";
        OMBRIX::Testing::setSeedValue (gate.tree, "MOD30_SRC", 3.0);
        // Each slot is occupied in its own way: 30 by a clear source, 31 only by a destination of
        // -0.5, 32 by a source of just 0.5. Either field is enough, and a value half a step from
        // zero already counts, unlike the 0.2 above.
        OMBRIX::Testing::setSeedValue (gate.tree, "MOD31_DST", -0.5);
        OMBRIX::Testing::setSeedValue (gate.tree, "MOD32_SRC", 0.5);
        EXPECT_FALSE (gate.route (kReserved));
        EXPECT_EQ (gate.report.skippedActions,
                   juce::StringArray ("modRouteSkippedNoEmptySlot: skipped explicit_simple_lfo_to_cutoff_reserved_fallback because "
                                      "VariationOfCurrent has no empty reserved MOD30-32 slot."));
        // The search for a slot comes before any write, so a dropped route leaves nothing half
        // written.
        EXPECT_EQ (gate.report.changeCount(), 0);
    }
    {
        SCOPED_TRACE ("a route the family gate skips is never claimed");
        Gate gate;
        // The MOD ids belong to the modulation family, so the gate skips all three writes of the
        // route.
        gate.recipe.plan.primaryParamFamilies = { "filter" };
        EXPECT_FALSE (gate.route (kReserved));
        EXPECT_FALSE (gate.report.appliedActions.joinIntoString ("\n").contains (texts::kModRouteApplied));
        // Only the last line is compared, because the gate reports its own skips first.
        EXPECT_EQ (gate.report.skippedActions.strings.getLast(),
                   "Incomplete mod route explicit_simple_lfo_to_cutoff_reserved_fallback in MOD30 (reserved MOD30-32): source, destination "
                   "and depth did not all land.");
        EXPECT_EQ (gate.read ("MOD30_SRC"), 0.0f);
        // The recipe still lists only the filter family; the bypass alone makes the difference.
        EXPECT_TRUE (gate.route (kReserved, true)) << "the bypass lets the plan's own route through";
    }
}
