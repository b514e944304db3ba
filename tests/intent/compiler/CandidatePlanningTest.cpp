// The plans of a candidate: the FILTER CORE plan with its stages, routing
// and normal form, the modulation recipe of the motion axes and the
// performance macros of every axis.
#include <gtest/gtest.h>

#include "IntentFixtures.h"
#include "intent/compiler/FilterPlanning.h"
#include "intent/compiler/IntentAnalysisStage.h"
#include "intent/compiler/PerformancePlanning.h"
#include "intent/compiler/PromptClassification.h"
#include "platform/JsonWriter.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;

namespace
{
// Flattens a macro into (destination, depth) pairs in stored order, so one comparison covers
// names, depths, order and count together. The pairs compare with ==, so the depths must match
// exactly, without the few units in the last place that EXPECT_FLOAT_EQ allows.
std::vector<std::pair<juce::String, float>> routesOf (const MacroPlan& macro)
{
    std::vector<std::pair<juce::String, float>> routes;
    for (const auto& route : macro.routes)
        routes.emplace_back (route.destination, route.depth);
    return routes;
}

// Plans the filter from the same intent, type and axis and feeds it to buildPerformancePlan, which
// takes the filter plan as an input. Tests that need a particular routing skip this helper and
// pass a hand-made FilterCorePlan instead.
PerformancePlan performanceFor (const PromptIntent& intent, SoundType type, VariationAxis axis)
{
    return buildPerformancePlan (intent, type, axis, buildFilterCorePlan (intent, type, axis));
}
} // namespace

// Each block changes one input, such as prompt, target, sound type or axis, and reads back the
// resulting plan. Model, role, routing and strategy tokens must match to the letter, since other
// code looks them up by exact text.
TEST (CandidatePlanning, FilterCorePlansOneTable)
{
    // A bass on the safe core: one ladder stage.
    const auto bass = buildFilterCorePlan (IntentFixture (SoundType::Bass), SoundType::Bass, VariationAxis::SafeCore);
    EXPECT_TRUE (bass.enabled);
    EXPECT_EQ (bass.filterA.model, "lp24_ladder");
    EXPECT_EQ (bass.filterA.role, "body_containment");
    EXPECT_FALSE (bass.filterB.active);
    EXPECT_EQ (bass.strategyId, "single_stage_safe");
    EXPECT_FLOAT_EQ (bass.keytrack, 0.82f);

    // Asking to remove the rumble adds a high-pass.
    auto rumble = IntentFixture (SoundType::Bass).prompt ("remove rumble").target (&IntentTargets::bassEnergy, 0.3f);
    // The intent carries both the prompt wording and a bassEnergy target lowered to 0.3. Type and
    // axis are those of the first block, so the added second stage can only come from the intent.
    const auto cleaned = buildFilterCorePlan (rumble, SoundType::Bass, VariationAxis::SafeCore);
    EXPECT_EQ (cleaned.filterB.model, "hp12");
    EXPECT_EQ (cleaned.filterB.role, "highpass_cleanup");
    EXPECT_EQ (cleaned.routing, "serial");
    EXPECT_FLOAT_EQ (cleaned.balance, 0.45f);
    EXPECT_EQ (cleaned.strategyId, "serial_body_articulation");
    // The expected cutoff is 35 + 650 * 0.7 = 490 Hz. The factor 0.7 equals 1 - 0.3, the
    // complement of the bassEnergy target set above, so a lower target goes with a higher cut.
    EXPECT_FLOAT_EQ (cleaned.filterB.cutoffHz, 35.0f + 650.0f * 0.7f);

    // Harmonic body: a ladder while warmth holds against digital, else a linked colour pair.
    EXPECT_FALSE (buildFilterCorePlan (IntentFixture (SoundType::Lead), SoundType::Lead, VariationAxis::HarmonicBody).filterB.active);
    auto digital = IntentFixture (SoundType::Lead).target (&IntentTargets::digital, 0.6f).target (&IntentTargets::brightness, 0.75f);
    // Same type and axis as the lead above that kept one stage; only the digital and brightness
    // targets differ.
    const auto linked = buildFilterCorePlan (digital, SoundType::Lead, VariationAxis::HarmonicBody);
    EXPECT_EQ (linked.filterA.model, "sem");
    EXPECT_EQ (linked.filterB.model, "peak");
    EXPECT_EQ (linked.filterB.role, "secondary_color");
    EXPECT_TRUE (linked.link);
    EXPECT_FLOAT_EQ (linked.balance, 0.55f);
    EXPECT_EQ (linked.strategyId, "linked_color_offset");
    // A sem and a peak are not a low-pass and high-pass pair, so the link means an offset between
    // the two cutoffs and not the width of a band.
    EXPECT_EQ (linked.filterB.cutoffSemantic, "linked_offset_semitones");
    EXPECT_FLOAT_EQ (linked.filterB.linkedOffsetSemitones, 3.0f);
    EXPECT_EQ (linked.filterB.envAmount, 0.0f);

    // The motion axis always runs the stages in parallel.
    for (const auto type : { SoundType::Bass, SoundType::Pad, SoundType::Fx })
    {
        // Three different sound types give the same routing, balance and strategy, which shows
        // that the axis decides them here and not the type.
        const auto motion = buildFilterCorePlan (IntentFixture (type), type, VariationAxis::MotionMatrix);
        EXPECT_EQ (motion.routing, "parallel");
        EXPECT_FLOAT_EQ (motion.balance, 0.5f);
        EXPECT_EQ (motion.strategyId, "parallel_dual_color");
    }

    // Filter-A's cutoff over brightness 0 and 1.
    const auto cutoff = [] (float brightness)
    { return buildFilterCorePlan (IntentFixture (SoundType::Pad).target (&IntentTargets::brightness, brightness), SoundType::Pad, VariationAxis::SafeCore).filterA.cutoffHz; };
    // Worked out, 0.02 to the power 1.45 is about 0.00344, and 95 + 17905 * 0.00344 is about 156.6
    // Hz. The base is 0.02 even at brightness 0, so the cutoff stays above the 95 Hz floor of the
    // curve.
    EXPECT_NEAR (cutoff (0.0f), 95.0 + 17905.0 * std::pow (0.02, 1.45), 0.01);
    EXPECT_NEAR (cutoff (0.0f), 157.0f, 0.5f);
    // The same curve gives this value at a base of 0.98: 95 + 17905 * 0.98^1.45 is about 17483 Hz.
    // Full brightness therefore stops short of the 18000 Hz that a base of 1 would give.
    EXPECT_NEAR (cutoff (1.0f), 17483.0f, 0.5f);

    // Full aggression on the experimental axis: character 2.2 + 0.8 = 3.
    auto aggressive = IntentFixture (SoundType::Lead).target (&IntentTargets::aggression, 1.0f);
    const auto edge = buildFilterCorePlan (aggressive, SoundType::Lead, VariationAxis::ExperimentalEdge);
    // 3 is also the highest character that normalise() lets through, so this plan sits exactly on
    // the upper limit.
    EXPECT_EQ (edge.filterA.character, 3);
    EXPECT_EQ (edge.filterA.model, "varislope_lpf");
}

// normalise() edits the plan in place: it trims and checks tokens, clamps numbers, resets stages
// that are off and derives the cutoff semantic. The plans below are built by hand so that each
// rule meets a value that breaks it.
TEST (CandidatePlanning, NormalisingAFilterPlanGivesItsOneCanonicalForm)
{
    FilterCorePlan unchanged;
    // The text is taken before the call because normalise() overwrites the plan. Comparing JSON
    // covers each field that toJson() writes without naming them here.
    const auto before = OMBRIX::Platform::toSingleLineJson (unchanged.toJson());
    unchanged.normalise();
    EXPECT_EQ (OMBRIX::Platform::toSingleLineJson (unchanged.toJson()), before) << "a default plan is canonical";

    // One plan gathers many bad values. Filter-A is active, so its values are repaired one by one;
    // filter-B stays inactive, so its values are dropped as a whole.
    FilterCorePlan plan;
    plan.enabled = true;
    plan.filterA.active = true;
    plan.filterA.model = " lp24_ladder ";
    // A NaN fails every ordered comparison, so a plain clamp cannot be relied on to remove it.
    // Each field needs a finite value of its own to fall back on: 20000 for the cutoff, 0 for the
    // balance further down.
    plan.filterA.cutoffHz = std::nanf ("");
    plan.filterA.linkedOffsetSemitones = -60.0f;
    plan.filterA.envAmount = 25000.0f;
    plan.filterA.character = 7;
    plan.filterB.model = "HP12";
    plan.filterB.cutoffHz = 500.0f;
    plan.filterB.resonance = 0.7f;
    plan.filterB.character = 2;
    plan.routing = "Parallel";
    plan.keytrack = -0.5f;
    plan.balance = std::nanf ("");
    plan.link = true;
    plan.normalise();

    // Outer spaces are trimmed before the token is looked up, so this model survives. Letter case
    // is not forgiven, which is why "HP12" and "Parallel" fall back to "lp12" and "serial".
    EXPECT_EQ (plan.filterA.model, "lp24_ladder");
    EXPECT_EQ (plan.filterA.cutoffHz, 20000.0f);
    // Out-of-range numbers move to the nearest limit: -60 becomes -48, an envelope amount of 25000
    // becomes 10000 and character 7 becomes 3.
    EXPECT_EQ (plan.filterA.linkedOffsetSemitones, -48.0f);
    EXPECT_EQ (plan.filterA.envAmount, 10000.0f);
    EXPECT_EQ (plan.filterA.character, 3);
    EXPECT_EQ (plan.filterB.model, "lp12") << "tokens compare exactly";
    // The 500 Hz set above was a valid cutoff; it is lost only because the stage is off. The same
    // holds for resonance 0.7 and character 2.
    EXPECT_EQ (plan.filterB.cutoffHz, 20000.0f) << "an inactive stage is reset";
    EXPECT_EQ (plan.filterB.resonance, 0.0f);
    EXPECT_EQ (plan.filterB.character, 0);
    EXPECT_EQ (plan.routing, "serial");
    EXPECT_EQ (plan.keytrack, 0.0f);
    EXPECT_EQ (plan.balance, 0.0f);
    EXPECT_FALSE (plan.link) << "no link to an inactive stage";
    EXPECT_EQ (plan.filterB.cutoffSemantic, "absolute_hz");

    // A linked low-pass and high-pass form a band window.
    FilterCorePlan window;
    // Filter-A keeps its default model, which forms the window together with the hp12 given to
    // filter-B. All four flags are set, so neither an inactive stage nor a missing link can undo
    // the pair.
    window.enabled = window.link = window.filterA.active = window.filterB.active = true;
    window.filterB.model = "hp12";
    window.filterB.resonance = 0.5f;
    window.filterB.envAmount = 300.0f;
    EXPECT_TRUE (window.supportsLinkedBandWindow());
    window.normalise();
    EXPECT_EQ (window.filterB.cutoffSemantic, "linked_spread_semitones");
    // Within a band window filter-B gives up its own resonance and envelope: 0.5 and 300 both
    // become 0.
    EXPECT_EQ (window.filterB.resonance, 0.0f);
    EXPECT_EQ (window.filterB.envAmount, 0.0f);

    // The copy is already normalised, so its resonance is 0 and has to be set again. Only then can
    // the test show that an offset pair keeps the value that a band window clears.
    auto offset = window;
    offset.filterA.model = "bp12";
    offset.filterB.resonance = 0.5f;
    EXPECT_FALSE (offset.supportsLinkedBandWindow());
    offset.normalise();
    EXPECT_EQ (offset.filterB.cutoffSemantic, "linked_offset_semitones");
    EXPECT_EQ (offset.filterB.resonance, 0.5f);

    FilterCorePlan morph;
    morph.enabled = morph.filterA.active = true;
    morph.filterA.model = "morph";
    morph.filterA.character = 3;
    morph.normalise();
    // 3 is within the general range and would stand for another model; a morph stage always ends
    // with character 0.
    EXPECT_EQ (morph.filterA.character, 0);

    FilterCorePlan disabled;
    disabled.strategyId = "";
    disabled.normalise();
    // An empty strategy gets the token "none", but a name that is already there stays even while
    // the plan is disabled.
    EXPECT_EQ (disabled.strategyId, "none");
    disabled.strategyId = "serial_body_articulation";
    disabled.normalise();
    EXPECT_EQ (disabled.strategyId, "serial_body_articulation");

    EXPECT_EQ (filterModelTokenIndex ("varislope_lpf"), 12);
    // The lookup by name reports an unknown token as -1, and the lookup by index turns -1 into
    // "lp12". Chaining the two therefore gives an unknown model the default.
    EXPECT_EQ (filterModelTokenIndex ("LP12"), -1);
    EXPECT_EQ (filterModelToken (-1), "lp12");
    // Index 12 is the last token, so 13 is the first one past the end and falls back just as a
    // negative index does.
    EXPECT_EQ (filterModelToken (13), "lp12");
    EXPECT_EQ (filterModelToken (7), "comb");
}

// Covers the recipe as it arrives through the full intent analysis, then recipes built directly on
// a ModPlan, then the axes that must carry no recipe at all.
TEST (CandidatePlanning, TheMotionAxesCarryTheirFamilysRecipe)
{
    const auto motion = analyseCandidateIntent (IntentFixture (SoundType::Pad), 2);
    // An ASSERT, because everything below reads the recipe of this axis and would only give
    // misleading failures on another one.
    ASSERT_EQ (motion.variationAxis, VariationAxis::MotionMatrix);
    const auto& mod = motion.plan.modPlan;
    EXPECT_EQ (mod.routeFamily, "evolving") << "no family named: evolving";
    EXPECT_EQ (mod.clocking, "role_family_calibrated");
    EXPECT_EQ (mod.allocationMode, "create_mod1_8_variation_empty_first");
    EXPECT_EQ (mod.routesRequested, 2);
    // Planning only requests routes. The applied count and the skipped reasons are still at their
    // starting values here.
    EXPECT_EQ (mod.routesApplied, 0);
    EXPECT_TRUE (mod.skippedReasons.isEmpty());
    ASSERT_EQ (mod.routes.size(), 2);
    EXPECT_EQ (mod.routes[0].role, "evolving_wavetable_morph");
    EXPECT_EQ (mod.routes[1].source, "LFO4");
    EXPECT_EQ (motion.variationName, "Living Motion / evolving motion");

    ModPlan metallic;
    metallic.buildModulationRecipe ("metallic");
    EXPECT_EQ (metallic.routes[0].source, "ModEnv1");
    // A route's clocking follows its source: this envelope route is "envelope", while a Velocity
    // route below is "performance".
    EXPECT_EQ (metallic.routes[0].clocking, "envelope");
    EXPECT_FLOAT_EQ (metallic.routes[1].rateHz, 0.7f);

    for (const auto* family : { "human", "organic" })
    {
        ModPlan plan;
        plan.buildModulationRecipe (family);
        // Both families share the Velocity route, yet each keeps its own name in the plan.
        EXPECT_EQ (plan.routeFamily, family);
        EXPECT_EQ (plan.routes[1].source, "Velocity");
        EXPECT_EQ (plan.routes[1].clocking, "performance");
        // Velocity has no speed of its own, so the route carries a rate of 0 and -1 in place of a
        // sync division.
        EXPECT_EQ (plan.routes[1].rateHz, 0.0f);
        EXPECT_EQ (plan.routes[1].syncDivision, -1);
        EXPECT_EQ (plan.routes[1].preferredSlot, 2);
    }

    for (const auto axis : { VariationAxis::SafeCore, VariationAxis::HarmonicBody, VariationAxis::FXDepth, VariationAxis::PerformanceShape })
    {
        // The prompt and the type stay the same for all four axes, so a wording such as "growl"
        // must not bring in a recipe where the axis has none.
        const auto plan = buildCandidatePlan (IntentFixture (SoundType::Bass).prompt ("growl"), SoundType::Bass, axis);
        EXPECT_EQ (plan.modPlan.routeFamily, "none");
        EXPECT_EQ (plan.modPlan.clocking, "free_or_deferred");
        EXPECT_TRUE (plan.modPlan.routes.isEmpty());
    }
}

// Checks which macros each axis plans, where their routes go and how deep they reach, then the
// limits that addMacro() applies to any macro.
TEST (CandidatePlanning, PerformancePlansOneTable)
{
    const auto bass = performanceFor (IntentFixture (SoundType::Bass), SoundType::Bass, VariationAxis::SafeCore);
    ASSERT_EQ (bass.macros.size(), 2);
    EXPECT_EQ (bass.macros[0].label, "BRIGHTNESS");
    EXPECT_EQ (routesOf (bass.macros[0]), (std::vector<std::pair<juce::String, float>> { { "Cutoff1", 0.22f } }));
    EXPECT_EQ (routesOf (bass.macros[1]), (std::vector<std::pair<juce::String, float>> { { "SubLevel", 0.2f } }));
    // Routes are summed over the macros: one for BRIGHTNESS and one for SubLevel make 2.
    EXPECT_EQ (bass.routesRequested, 2);
    EXPECT_EQ (bass.macros[1].ownershipStatus, "free");
    EXPECT_EQ (bass.macros[1].requestedMacroIndex, 2);
    // The second macro's depth depends on the sound type: 0.12 for a pad against 0.2 for the bass
    // above.
    EXPECT_FLOAT_EQ (performanceFor (IntentFixture (SoundType::Pad), SoundType::Pad, VariationAxis::SafeCore).macros[1].routes[0].depth, 0.12f);

    // Harmonic body: the topology macro follows the filter's routing, or brightness without a second stage.
    FilterCorePlan parallel, serial, single;
    // Both two-stage plans need filter-B active, or they would take the brightness branch like the
    // untouched single plan. The serial plan leaves its routing at the default.
    parallel.filterB.active = serial.filterB.active = true;
    parallel.routing = "parallel";
    const IntentFixture lead (SoundType::Lead);
    EXPECT_EQ (routesOf (buildPerformancePlan (lead, SoundType::Lead, VariationAxis::HarmonicBody, parallel).macros[1])[0], (std::pair<juce::String, float> { "FilterBalance", 0.2f }));
    // The destination is the same as for parallel routing, but the sign flips: the macro moves the
    // balance by -0.18 here and by +0.2 there.
    EXPECT_EQ (routesOf (buildPerformancePlan (lead, SoundType::Lead, VariationAxis::HarmonicBody, serial).macros[1])[0], (std::pair<juce::String, float> { "FilterBalance", -0.18f }));
    EXPECT_EQ (buildPerformancePlan (lead, SoundType::Lead, VariationAxis::HarmonicBody, single).macros[1].label, "BRIGHTNESS");

    // The FX axis for a dry prompt plays tone, not space.
    juce::StringArray labels;
    // The loop binds to a member of the returned plan, which keeps that temporary plan alive until
    // the loop ends.
    for (const auto& macro : performanceFor (IntentFixture (SoundType::Pad).keywords ({ "dry" }), SoundType::Pad, VariationAxis::FXDepth).macros)
        labels.add (macro.label);
    EXPECT_EQ (labels, juce::StringArray ({ "BRIGHTNESS", "BODY", "AIR" }));

    auto aggressive = IntentFixture (SoundType::Lead).target (&IntentTargets::aggression, 1.0f);
    const auto shape = performanceFor (aggressive, SoundType::Lead, VariationAxis::PerformanceShape);
    EXPECT_EQ (shape.macros.size(), 5);
    EXPECT_EQ (shape.macrosRequested, 5);
    // Seven routes over five macros: a macro may drive more than one destination, as macros[1]
    // does with depths 0.22 and 0.2.
    EXPECT_EQ (shape.routesRequested, 7);
    EXPECT_EQ (shape.strategyId, "performance_performanceshape");
    EXPECT_FLOAT_EQ (shape.macros[1].routes[0].depth, 0.22f);
    EXPECT_FLOAT_EQ (shape.macros[1].routes[1].depth, 0.2f);

    const auto edge = performanceFor (aggressive, SoundType::Lead, VariationAxis::ExperimentalEdge);
    EXPECT_EQ (edge.strategyId, "performance_experimentaledge");
    EXPECT_FLOAT_EQ (edge.macros[0].routes[0].depth, 0.28f);
    EXPECT_FLOAT_EQ (edge.macros[1].routes[0].depth, 0.24f);

    PerformancePlan limits;
    // Depths are limited to 0.7 in both directions: 0.9 becomes 0.7 and -2.0 becomes -0.7. The
    // sign is kept, so an inverted route stays inverted.
    limits.addMacro (6, "test", "TEST", { { "Cutoff1", 0.9f }, { "SubLevel", -2.0f } });
    limits.addMacro (7, "empty", "EMPTY", {});
    ASSERT_EQ (limits.macros.size(), 1) << "a macro without routes is not kept";
    EXPECT_FLOAT_EQ (limits.macros[0].routes[0].depth, 0.7f);
    EXPECT_FLOAT_EQ (limits.macros[0].routes[1].depth, -0.7f);
    // The clamped routes still count, and the rejected empty macro adds nothing.
    EXPECT_EQ (limits.routesRequested, 2);
}

// One pass must reach the final form. If a rule read a field that a later step of the same pass
// still changes, the second pass would give another result, so the plans combine rules that touch
// the same fields.
TEST (CandidatePlanning, NormalisingTwiceChangesNothingMore)
{
    const auto text = [] (const FilterCorePlan& plan)
    { return OMBRIX::Platform::toSingleLineJson (plan.toJson()); };

    // plans[0] stays at its defaults as the plain case.
    std::vector<FilterCorePlan> plans (6);
    plans[1].enabled = plans[1].link = plans[1].filterA.active = plans[1].filterB.active = true;
    // The spaces matter: the pair counts as a band window only once the token is trimmed. A window
    // check made before the trim would take effect on the second pass only.
    plans[1].filterB.model = " hp12 ";
    plans[1].filterB.resonance = 0.6f;
    plans[2] = plans[1];
    plans[2].filterA.model = "bp12";
    // Filter-A is now a band-pass, so this is an offset pair and the infinite amount has to be
    // handled as a number instead of being cleared with the window.
    plans[2].filterB.envAmount = std::numeric_limits<float>::infinity();
    plans[3].enabled = true;
    plans[3].filterA.active = true;
    plans[3].filterA.model = "morph";
    plans[3].filterA.character = 3;
    plans[3].filterA.linkedSpreadSemitones = -3.0f;
    plans[3].routing = " parallel";
    plans[4].strategyId = {};
    plans[4].filterB.active = true;
    // A link and an active filter-B on a plan that was never enabled, with an empty strategy to
    // fill in as well.
    plans[4].link = true;
    plans[5] = plans[1];
    plans[5].enabled = false;
    plans[5].strategyId = "serial_body_articulation";

    for (auto& plan : plans)
    {
        plan.normalise();
        // The text after the first pass is the reference; the starting plan is never compared, as
        // it may rightly change.
        const auto once = text (plan);
        plan.normalise();
        EXPECT_EQ (text (plan), once);
    }
}
