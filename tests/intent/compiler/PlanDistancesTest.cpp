// The structural plan distances: FILTER CORE plans compared once normalised
// (so fields normalisation resets carry nothing), linked and band-window
// stages compared without the values normalisation zeroes, and macro plans
// compared by what they actually placed.
#include <gtest/gtest.h>

#include "intent/compiler/PlanDistances.h"

#include <limits>

using namespace ombrix::intent;

namespace
{
// A plan with both stages active, returned by value. Tests take two copies and change single
// fields, so the distance between them comes from those fields alone.
FilterCorePlan enabledPlan()
{
    FilterCorePlan plan;
    plan.enabled = true;
    plan.strategyId = "serial_body_articulation";
    plan.filterA.active = true;
    plan.filterA.role = "body_containment";
    plan.filterA.model = "lp24_ladder";
    plan.filterA.cutoffHz = 1000.0f;
    plan.filterB.active = true;
    plan.filterB.role = "highpass_cleanup";
    plan.filterB.model = "hp12";
    plan.filterB.cutoffHz = 120.0f;
    return plan;
}

// Builds a plan as it would look after a compile, which never runs here. The applied index and
// flag are therefore set by hand; the index can also be given as 0 or 9 to make a macro that
// cannot have landed.
PerformancePlan appliedMacro (const juce::String& role, const juce::String& destination, float depth, int appliedIndex = 1)
{
    PerformancePlan plan;
    // The route is added with depth 0 and gets its real depth below, past the point where the
    // planner would limit it.
    plan.addMacro (1, role, role.toUpperCase(), { { destination, 0.0f } });
    auto& macro = plan.macros.getReference (0);
    macro.appliedMacroIndex = appliedIndex;
    macro.routes.getReference (0).applied = true;
    macro.routes.getReference (0).depth = depth; // past the planner's limit on purpose: the measure takes what it is given
    return plan;
}
} // namespace

TEST (PlanDistances, FilterCoreWorkedCases)
{
    EXPECT_FLOAT_EQ (filterCoreDistance ({}, {}), 0.0f);

    FilterCorePlan resetOnly;
    // The routing is reset too, as the plan was never enabled: two fields differ from the default
    // and the distance is still 0.
    resetOnly.routing = "parallel";
    resetOnly.filterA.cutoffHz = 500.0f; // inactive: normalisation resets it
    EXPECT_FLOAT_EQ (filterCoreDistance (resetOnly, {}), 0.0f);

    // The expected value is left as its three terms, together 0.2, so a changed weight can be
    // traced to its term.
    EXPECT_NEAR (filterCoreDistance (enabledPlan(), {}), 0.15f + 0.02f + 0.03f, 1.0e-6f);

    auto low = enabledPlan();
    auto high = enabledPlan();
    low.filterA.cutoffHz = 100.0f;
    high.filterA.cutoffHz = 1000.0f;
    // From 100 to 1000 Hz is one decade of the three between 20 and 20000 Hz, so a third of the
    // cutoff range. Weighted by 0.4 within the stage and 0.03 within the plan, this gives 0.004.
    EXPECT_NEAR (filterCoreDistance (low, high), 0.03f * 0.4f / 3.0f, 1.0e-6f);

    // Linked stages: a linked stage's envelope and a band window's resonance are zeroed, so they never count.
    auto linkedA = enabledPlan();
    auto linkedB = enabledPlan();
    // Both plans need the link; with only one linked, the link itself would be a difference.
    linkedA.link = linkedB.link = true;
    linkedA.filterB.envAmount = 4000.0f;
    linkedB.filterB.envAmount = -4000.0f;
    // Set on one side only, so it would show in the distance if it were not zeroed first.
    linkedA.filterB.resonance = 0.9f;
    EXPECT_FLOAT_EQ (filterCoreDistance (linkedA, linkedB), 0.0f);
    // Normalising must work on copies, because callers go on using the plans they compare.
    EXPECT_FLOAT_EQ (linkedA.filterB.envAmount, 4000.0f) << "the arguments are not changed";
}

TEST (PlanDistances, StageTerms)
{
    FilterSlotPlan comb;
    comb.active = true;
    comb.model = "comb";
    auto comb3 = comb;
    comb3.character = 3;
    // The character is the only difference, and for a comb it counts 0.1.
    EXPECT_NEAR (filterSlotDistance (comb, comb3, false, false), 0.1f, 1.0e-6f);

    auto morph = comb;
    morph.model = "morph";
    auto morph3 = morph;
    morph3.character = 3;
    // The same change of character as for the comb gives nothing here, so whether the field counts
    // depends on the model.
    EXPECT_FLOAT_EQ (filterSlotDistance (morph, morph3, false, false), 0.0f);

    auto offset = comb;
    offset.cutoffSemantic = "linked_offset_semitones";
    offset.cutoffHz = comb.cutoffHz;
    // The numbers in both stages are equal, so the full distance of 1 comes from the semantics
    // alone. A value in semitones cannot be measured against one in Hz.
    EXPECT_FLOAT_EQ (filterSlotCutoffDistance (comb, offset), 1.0f) << "different semantics, whatever the values";

    auto far = comb;
    // Changed only now, after the copies above were taken from the default cutoff.
    comb.cutoffHz = 20.0f;
    far.cutoffHz = 20000.0f;
    // These ends are three decades apart, which is the whole scale and the reason for the division
    // by 3 in the worked case above.
    EXPECT_FLOAT_EQ (filterSlotCutoffDistance (comb, far), 1.0f);
}

TEST (PlanDistances, PerformancePlansByWhatLanded)
{
    struct Case
    {
        PerformancePlan p, q;
        float expected;
        const char* what;
    };

    // A sign change costs 0.2 whether the depths lie 1.0 apart, as with 0.5 and -0.5, or only 0.1
    // apart, as with 0 and -0.1; zero counts with the positive depths. Applied indices outside 1
    // to 8 leave a plan as good as empty, so its distance to an empty one is 0 and not 0.8.
    const Case cases[] = {
        { {}, {}, 0.0f, "nothing applied" },
        { appliedMacro ("brightness", "Cutoff1", 0.5f), appliedMacro ("brightness", "Cutoff1", 0.85f), 0.1f, "depth 0.5 against 0.85" },
        { appliedMacro ("brightness", "Cutoff1", 0.5f), appliedMacro ("brightness", "Cutoff1", -0.5f), 0.2f, "opposite signs" },
        { appliedMacro ("brightness", "Cutoff1", 0.0f), appliedMacro ("brightness", "Cutoff1", -0.1f), 0.2f, "0 against -0.1 differ in sign" },
        { appliedMacro ("Brightness", " Cutoff1", 0.3f), appliedMacro ("brightness", "cutoff1", 0.3f), 0.0f, "keys ignore case and blanks" },
        { appliedMacro ("brightness", "Cutoff1", 0.3f, 0), {}, 0.0f, "macro 0 was never applied" },
        { appliedMacro ("brightness", "Cutoff1", 0.3f, 9), {}, 0.0f, "macro 9 does not exist" },
        { appliedMacro ("brightness", "Cutoff1", 0.3f), {}, 0.8f, "one side empty" },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (performancePlanDistance (c.p, c.q), c.expected, 1.0e-6f) << c.what;

    auto nan = appliedMacro ("body", "SubLevel", 0.3f);
    // The route stays marked as applied, so only the check for a finite depth can keep it out.
    nan.macros.getReference (0).routes.getReference (0).depth = std::numeric_limits<float>::quiet_NaN();
    // Checked on the features rather than on a distance: a NaN that got in would spread through
    // the sum. The role disappears as well, because it was its macro's only route.
    EXPECT_TRUE (collectPerformanceFeatures (nan).roles.empty()) << "a route with no finite depth leaves no trace";
}
