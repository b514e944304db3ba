// The grammar overlay's worked cases: the dub and slapback delays by
// attempt, the plate's degradation, the shimmer reverb, the overlay's own
// line, and a second run that changes nothing.
#include <gtest/gtest.h>

#include "CompilerWrites.h"
#include "IntentFixtures.h"
#include "intent/compiler/GrammarOverlay.h"

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;

namespace
{
// Bundles the recipe, the intent and the inherited writes for one overlay run. A test constructs
// it, sets the plan's styles on the recipe and only then calls run, which reads the recipe at that
// moment; a style set later has no effect on the values already written.
struct Overlay : OMBRIX::Testing::LayoutWrites
{
    CandidateRecipe recipe;
    PromptIntent intent;

    Overlay (const char* prompt, int attempt)
    {
        // Wetness 0.5 and width 0.2 are the same for every case, and the expected numbers in the
        // tests belong to them.
        intent = IntentFixture (SoundType::Pad).prompt (prompt).target (&IntentTargets::wetness, 0.5f).target (&IntentTargets::width, 0.2f);
        // The attempt goes straight into the recipe; the analysis stage is not run, so the plan
        // holds just what a test puts there.
        recipe.requestedAxis = attempt;
    }

    Overlay& run()
    {
        PlanGatedWriter writer (writes, recipe, intent);
        applyGrammarOverlay (writer, deriveDescriptorValues (recipe, intent));
        return *this;
    }

    // Dereferences the result unchecked, so the id must be one that has a value.
    float value (const char* id) const { return *read (id); }
};
} // namespace

TEST (GrammarOverlay, DelayStylesFollowTheAttempt)
{
    for (const auto& [attempt, feedback, mix] : { std::tuple { 0, 0.53f, 0.2f }, std::tuple { 3, 0.6f, 0.23f } })
    {
        Overlay dub ("dub pad", attempt);
        dub.recipe.plan.fxPlan.delayStyle = "dub";
        dub.run();
        EXPECT_NEAR (dub.value ("DELAY_FEEDBACK"), feedback, 1.0e-5f) << attempt;
        EXPECT_NEAR (dub.value ("DELAY_MIX"), mix, 1.0e-5f) << attempt;
        EXPECT_EQ (dub.value ("DELAY_SYNC"), 1.0f);
    }

    for (int attempt = 0; attempt < 4; ++attempt)
    {
        Overlay slapback ("slapback pad", attempt);
        slapback.recipe.plan.fxPlan.delayStyle = "slapback";
        slapback.run();
        EXPECT_EQ (slapback.value ("DELAY_SYNC"), 0.0f);
        // The time grows by 14 per attempt: 78, 92, 106 and 120.
        EXPECT_NEAR (slapback.value ("DELAY_TIME"), 78.0f + 14.0f * (float) attempt, 1.0e-4f);
        EXPECT_TRUE (slapback.report.appliedCapabilities.contains ("delay_style:slapback"));
    }
}

TEST (GrammarOverlay, ReverbStylesEnginesAndDegradations)
{
    Overlay plate ("plate pad", 0);
    plate.recipe.plan.fxPlan.reverbStyle = "plate";
    plate.run();
    EXPECT_EQ (plate.report.degradationCount, 1);
    // Comparing with a whole one-entry array also rules out any further substitution.
    EXPECT_EQ (plate.report.substitutePlans,
               juce::StringArray ("dedicated_plate_algorithm -> Legacy bright plate approximation with size, width, tone and pre-delay"));
    EXPECT_TRUE (plate.report.appliedCapabilities.contains ("reverb_engine:legacy"));
    // The overlay's summary has to be the last action logged. The comparison stops at "axis=",
    // leaving the text after it free, but the three counts before it are exact.
    const auto line = plate.report.appliedActions.strings.getLast();
    EXPECT_TRUE (line.startsWith ("R3.4 P0 grammar overlay applied: params=11, routes=0, degradations=1, axis=")) << line;

    // This case and the next share the style "hall", so the different algorithms, 2 and 3, come
    // from the words in the prompt.
    Overlay shimmer ("shimmer pad", 0);
    shimmer.recipe.plan.fxPlan.reverbStyle = "hall";
    shimmer.run();
    EXPECT_EQ (shimmer.value ("REVERB_ALGORITHM"), 2.0f);
    EXPECT_NEAR (shimmer.value ("REVERB_CHARACTER"), 0.58f, 1.0e-5f);
    EXPECT_NEAR (shimmer.value ("REVERB_TONE"), 0.68f, 1.0e-5f);
    EXPECT_EQ (shimmer.report.degradationCount, 0);

    Overlay blackHole ("black hole freeze pad", 0);
    blackHole.recipe.plan.fxPlan.reverbStyle = "hall";
    blackHole.run();
    EXPECT_EQ (blackHole.value ("REVERB_ALGORITHM"), 3.0f);
    EXPECT_EQ (blackHole.value ("REVERB_FREEZE"), 1.0f);
    EXPECT_LE (blackHole.value ("REVERB_SIZE"), 0.92f);
}

TEST (GrammarOverlay, ASecondRunChangesNothing)
{
    Overlay overlay ("dub pad with plate", 1);
    overlay.recipe.plan.fxPlan.delayStyle = "dub";
    overlay.recipe.plan.fxPlan.reverbStyle = "plate";
    PlanGatedWriter writer (overlay.writes, overlay.recipe, overlay.intent);
    const auto values = deriveDescriptorValues (overlay.recipe, overlay.intent);
    applyGrammarOverlay (writer, values);
    // These are copies; references would follow the second run and compare the report with itself.
    const auto changes = overlay.report.parameterChanges;
    const auto applied = overlay.report.appliedActions;
    // The same writer and the same derived values are used again, so any new change or log line
    // would come from the overlay repeating itself.
    applyGrammarOverlay (writer, values);
    EXPECT_EQ (overlay.report.parameterChanges, changes);
    EXPECT_EQ (overlay.report.appliedActions, applied);
    EXPECT_FALSE (writer.planGateBypass);
}
