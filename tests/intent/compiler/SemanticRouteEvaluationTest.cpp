// The one evaluation of a semantic route: each refusal reason with the
// fixture that shows it, the effect routes through the chain view, and the
// depth caps and audibility floors.
#include <gtest/gtest.h>

#include "FxChainTrees.h"
#include "engine/modulation/ModulationValueMapping.h"
#include "intent/compiler/SemanticRouteEvaluation.h"

using namespace OMBRIX::Modulation;

using namespace ombrix::intent;
using OMBRIX::Testing::ChainState;

namespace
{
// An enabled plan with two active stages, "lp12" and a second one that rows vary by role, link and
// model. The defaults describe an ordinary unlinked pair that lets a balance route through.
FilterCorePlan dualPlan (const char* roleB = "body_color", bool link = false, const char* modelB = "bp12")
{
    FilterCorePlan plan;
    plan.enabled = true;
    plan.filterA.active = true;
    plan.filterA.model = "lp12";
    plan.filterB.active = true;
    plan.filterB.role = roleB;
    plan.filterB.model = modelB;
    plan.link = link;
    return plan;
}

// Only the active flag of the second stage is cleared. Its role and model stay filled in, so a
// rule that looked at those instead of the flag would be caught.
FilterCorePlan singlePlan()
{
    auto plan = dualPlan();
    plan.filterB.active = false;
    return plan;
}
} // namespace

// Each row is built to fail one rule, and a neighbour often changes a single fact to make the same
// route effective. This matters because only one reason is returned: a row that broke two rules
// would depend on the order in which they are tested.
TEST (SemanticRouteEvaluation, EachReasonComesFromItsOwnRule)
{
    struct Case
    {
        const char* name;
        // Alias, destination number and depth, in that order. Both of the first two must be valid:
        // "Cutoff1" with destination 0 and "Cutoff9" with destination 8 are refused alike.
        SemanticRoute route;
        // Other routes planned alongside. They can make a route effective that would do nothing
        // alone: Osc1Fine on a silent oscillator counts once a companion raises Osc1Level.
        std::vector<SemanticRoute> companions;
        ChainState candidate;
        // The state the candidate started from. The effect rows need its chain in
        // "VariationOfCurrent" mode; the instrument rows leave it empty.
        ChainState seed;
        const char* mode;
        FilterCorePlan plan;
        const char* reason; ///< empty: effective
    };

    // Differs from the "idle lfo" row by the MOD1 slot alone. A change of LFO2's rate is audible
    // only if LFO2 drives something, here destination 8 at depth 0.3.
    const auto lfo2Routed = ChainState().set ("LFO2_RATE", 2.0).set ("MOD1_SRC", 2).set ("MOD1_DST", 8).set ("MOD1_DEPTH", 0.3);
    // Used with a seed chain that has no delay. A mix of 0.3 means a delay is still to be
    // inserted, so the feedback route counts; at 0.0 none will come and the route stays
    // unresolved.
    const auto withDelayMix = [] (double mix)
    { return ChainState().set ("DELAY_MIX", mix).set ("OSC1_LEVEL", 1.0); };
    // The mix is open at 0.3 but the bypass is on, so the effect is found in the chain and refused
    // only because it is not processing.
    const auto reverbSeed = ChainState().chain ({ { "Reverb", 3 } }).set ("REVERB_MIX", 0.3).set ("REVERB_BYPASS", 1.0);
    // With the mix at 0 a change of drive cannot be heard, and the route is ineffective. A
    // companion on DistMix opens the mix and makes the same drive route count.
    const auto distortionSeed = ChainState().chain ({ { "Distortion", 0 } }).set ("DIST_MIX", 0.0).set ("DIST_DRIVE", 3.0);
    const auto noDelaySeed = ChainState().chain ({ { "Reverb", 3 } });

    // The balance rows show that the way there matters as well as the plan: starting from 0.1 is
    // out of policy, while 0.5 to 0.7 passes. The same move is refused behind a "highpass_cleanup"
    // stage and is ineffective with a single stage. A depth of 1.0e-7 is a real route on an
    // audible target, yet too small to count.
    const std::vector<Case> cases = {
        { "no destination", { "Cutoff1", 0, 0.3f }, {}, {}, {}, "CreateFromInit", singlePlan(), routeReasons::kNotAllowlisted },
        { "unknown alias", { "Cutoff9", 8, 0.3f }, {}, {}, {}, "CreateFromInit", singlePlan(), routeReasons::kNotAllowlisted },
        { "filter core off", { "Cutoff1", 8, 0.3f }, {}, ChainState().set ("FILTER1_CUTOFF", 1000.0), {}, "CreateFromInit", {}, routeReasons::kIneffective },
        { "cutoff1", { "Cutoff1", 8, 0.3f }, {}, ChainState().set ("FILTER1_CUTOFF", 1000.0), {}, "CreateFromInit", singlePlan(), "" },
        { "linked cutoff2", { "Cutoff2", 11, 0.3f }, {}, {}, {}, "CreateFromInit", dualPlan ("body_color", true), routeReasons::kLinkedCutoff2 },
        { "band window res2", { "Resonance2", 12, 0.3f }, {}, {}, {}, "CreateFromInit", dualPlan ("band", true, "hp12"), routeReasons::kLinkedBandWindowResonance2 },
        { "balance from 0.1", { "FilterBalance", 14, 0.3f }, {}, ChainState().set ("FILTER_BALANCE", 0.1), {}, "CreateFromInit", dualPlan(), routeReasons::kBalanceOutOfPolicy },
        { "balance 0.5 to 0.7", { "FilterBalance", 14, 0.2f }, {}, ChainState().set ("FILTER_BALANCE", 0.5), {}, "CreateFromInit", dualPlan(), "" },
        { "balance behind cleanup", { "FilterBalance", 14, 0.2f }, {}, ChainState().set ("FILTER_BALANCE", 0.5), {}, "CreateFromInit", dualPlan ("highpass_cleanup"), routeReasons::kBalanceOutOfPolicy },
        { "balance single stage", { "FilterBalance", 14, 0.2f }, {}, ChainState().set ("FILTER_BALANCE", 0.5), {}, "CreateFromInit", singlePlan(), routeReasons::kIneffective },
        { "silent osc1", { "Osc1Fine", 5, 0.3f }, {}, ChainState().set ("OSC1_LEVEL", 0.0), {}, "CreateFromInit", {}, routeReasons::kIneffective },
        { "osc1 at half mix", { "Osc1Fine", 5, 0.3f }, {}, ChainState().set ("OSC1_LEVEL", 1.0), {}, "CreateFromInit", {}, "" },
        { "osc1 raised by companion", { "Osc1Fine", 5, 0.3f }, { { "Osc1Level", 21, 0.5f } }, ChainState().set ("OSC1_LEVEL", 0.0), {}, "CreateFromInit", {}, "" },
        { "wt on analog", { "WT1Position", 33, 0.3f }, {}, ChainState().set ("OSC1_ENGINE_TYPE", 0.0), {}, "CreateFromInit", {}, routeReasons::kIneffective },
        { "wt on wavetable", { "WT1Position", 33, 0.3f }, {}, ChainState().set ("OSC1_ENGINE_TYPE", 1.0), {}, "CreateFromInit", {}, "" },
        { "unison of one", { "Unison1Detune", 23, 0.3f }, {}, ChainState().set ("OSC1_UNISON_VOICES", 1.0), {}, "CreateFromInit", {}, routeReasons::kIneffective },
        { "synced lfo", { "LFO2_Rate", 58, 0.3f }, {}, ChainState().set ("LFO2_SYNC", 1.0), {}, "CreateFromInit", {}, routeReasons::kLfoRateSynced },
        { "idle lfo", { "LFO2_Rate", 58, 0.3f }, {}, ChainState().set ("LFO2_RATE", 2.0), {}, "CreateFromInit", {}, routeReasons::kIneffective },
        { "routed lfo", { "LFO2_Rate", 58, 0.3f }, {}, lfo2Routed, {}, "CreateFromInit", {}, "" },
        { "tiny move", { "SubLevel", 19, 1.0e-7f }, {}, ChainState().set ("SUB_LEVEL", 0.5), {}, "CreateFromInit", {}, routeReasons::kIneffective },
        { "fx from init, bare tree", { "DelayFeedback", 49, 0.3f }, {}, {}, {}, "CreateFromInit", {}, routeReasons::kFxPreviewUnavailable },
        { "pending delay", { "DelayFeedback", 49, 0.3f }, {}, withDelayMix (0.3), noDelaySeed, "VariationOfCurrent", {}, "" },
        { "no delay to insert", { "DelayFeedback", 49, 0.3f }, {}, withDelayMix (0.0), noDelaySeed, "VariationOfCurrent", {}, routeReasons::kFxUnresolved },
        { "bypassed reverb", { "ReverbMix", 66, 0.3f }, {}, reverbSeed, reverbSeed, "VariationOfCurrent", {}, routeReasons::kFxNotProcessing },
        { "drive opened by mix route", { "DistDrive", 41, 0.2f }, { { "DistMix", 42, 0.5f } }, distortionSeed, distortionSeed, "VariationOfCurrent", {}, "" },
        { "drive with dry mix", { "DistDrive", 41, 0.2f }, {}, distortionSeed, distortionSeed, "VariationOfCurrent", {}, routeReasons::kIneffective },
    };

    for (const auto& c : cases)
    {
        const auto evaluation = evaluateSemanticRoute (c.route, c.companions, c.candidate.indexed(), c.seed.indexed(), c.mode, c.plan);
        EXPECT_EQ (evaluation.reason, juce::String (c.reason)) << c.name;
        // The flag and the reason must agree: a route is effective exactly when no reason is
        // given.
        EXPECT_EQ (evaluation.effective, juce::String (c.reason).isEmpty()) << c.name;
    }
}

// The plan is switched off, so the route is refused, but before and after are still filled in:
// 1000 Hz and the value the cutoff mapping gives at depth 0.3. A reader of the result must
// therefore check effective and not infer success from differing values.
TEST (SemanticRouteEvaluation, ARefusedInstrumentRouteStillReportsItsValues)
{
    const auto evaluation = evaluateSemanticRoute ({ "Cutoff1", 8, 0.3f }, {}, ChainState().set ("FILTER1_CUTOFF", 1000.0).indexed(), {},
                                                   "CreateFromInit", FilterCorePlan {});
    EXPECT_EQ (evaluation.reason, routeReasons::kIneffective);
    EXPECT_FLOAT_EQ (evaluation.before, 1000.0f);
    EXPECT_FLOAT_EQ (evaluation.after, modulateCutoffHz (1000.0f, 0.3f));
}

TEST (SemanticRouteEvaluation, AnEffectRouteOnTheCandidatesOwnChain)
{
    // The delay is in the candidate's own chain, so the route resolves although the seed is empty.
    // Its mix of 0.4 keeps the effect audible.
    const auto candidate = ChainState().chain ({ { "Delay", 2 } }).set ("DELAY_MIX", 0.4).set ("DELAY_FEEDBACK", 0.5).indexed();
    const auto evaluation = evaluateFxRoute ({ "DelayFeedback", 49, 0.3f }, {}, candidate, {}, "RetrievalSeed");
    EXPECT_TRUE (evaluation.resolved && evaluation.changed && evaluation.processing && evaluation.effective);
    EXPECT_FLOAT_EQ (evaluation.before, 0.5f);
    // At depth 0.3 the feedback rises by 0.15, from 0.5 to 0.65.
    EXPECT_FLOAT_EQ (evaluation.after, 0.65f);

    // The feedback saturates at 0.99: a full swing from there changes nothing.
    const auto top = ChainState().chain ({ { "Delay", 2 } }).set ("DELAY_MIX", 0.4).set ("DELAY_FEEDBACK", 0.99).indexed();
    EXPECT_EQ (evaluateFxRoute ({ "DelayFeedback", 49, 0.3f }, {}, top, {}, "RetrievalSeed").reason, routeReasons::kIneffective);
}

TEST (SemanticRouteEvaluation, DepthCapsAndAudibilityFloors)
{
    // The cap depends on both arguments: destination 8 drops from 0.35 to 0.30 when the second
    // goes from 1 to 2, and destination 9 is held to 0.28 where 8 may reach 0.35.
    EXPECT_FLOAT_EQ (semanticRouteDepthCap (8, 1), 0.35f);
    EXPECT_FLOAT_EQ (semanticRouteDepthCap (8, 2), 0.30f);
    EXPECT_FLOAT_EQ (semanticRouteDepthCap (9, 1), 0.28f);
    EXPECT_FLOAT_EQ (semanticRouteDepthCap (49, 3), 0.28f);

    struct Case
    {
        int destination;
        float before, after;
        bool meaningful;
    };

    // Each destination has its own floor. A cutoff move from 1000 to 1180 is too small and 1200 is
    // enough, in either direction. LFO rate is judged by proportion: 10.0 to 10.6 fails, though
    // 2.0 to 2.5 is the smaller step in absolute terms and passes. A change of 0.09 is too little
    // for destination 50, while 0.08 suffices for 19.
    const Case cases[] = {
        { 8, 1000.0f, 1180.0f, false },
        { 8, 1000.0f, 1200.0f, true },
        { 11, 1200.0f, 1000.0f, true },
        { 5, 0.0f, 9.9f, false },
        { 5, 0.0f, 10.0f, true },
        { 58, 10.0f, 10.6f, false }, // 6 %
        { 58, 2.0f, 2.5f, true },
        { 41, 0.0f, 2.3f, false },
        { 41, 0.0f, 2.4f, true },
        { 50, 0.2f, 0.29f, false },
        { 19, 0.2f, 0.28f, true },
    };

    for (const auto& c : cases)
    {
        // Filled in by hand, so the floors are tested apart from the route rules.
        RouteEvaluation evaluation;
        evaluation.effective = true;
        evaluation.before = c.before;
        evaluation.after = c.after;
        EXPECT_EQ (isMeaningfulRouteChange (c.destination, evaluation), c.meaningful) << c.destination << " " << c.after;

        // The values stay the same and only the flag changes, so even a large move must be refused
        // once the route is not effective.
        evaluation.effective = false;
        EXPECT_FALSE (isMeaningfulRouteChange (c.destination, evaluation));
    }
}
