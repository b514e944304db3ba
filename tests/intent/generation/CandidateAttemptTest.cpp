// One attempt's own bookkeeping: the plan-skip counts read from the
// compile's skipped actions, the pool score, a Transform's converged
// duplicates and the arpeggiator identity guard.
#include <gtest/gtest.h>

#include "GenerationFixtures.h"

using namespace ombrix::intent;
using namespace OMBRIX::Testing;

namespace
{
// The result's warning list is compared by whole string, so this text must match the generator's
// wording exactly. The candidate's JSON is searched for the same text.
constexpr const char* kConverged = "[AcceptWithWarning] Equivalent Transform attempts converged on one exact result; presentation kept one "
                                   "representative.";

// The returned script holds its own copy of the map, so it can run after the argument is gone. An
// index without an entry still gets a writer, one that writes nothing, not an empty optional.
AttemptScript writes (std::map<int, std::vector<ScriptedMainWriter::Write>> byIndex)
{
    return [byIndex] (int index) -> std::optional<ScriptedMainWriter>
    {
        ScriptedMainWriter writer;

        if (const auto found = byIndex.find (index); found != byIndex.end())
            writer.writes = found->second;

        return writer;
    };
}
} // namespace

TEST (CandidateAttempt, PlanSkipsAreCountedByParameterAndFamily)
{
    struct Case
    {
        const char* entry;
        const char* parameter;
        const char* family;
    };

    // Parameter and family are read separately. Without a bracketed family the parameter is still
    // found and the family is "unknown"; with a different prefix the parameter is empty but the
    // family is still read.
    const Case cases[] = {
        { "Plan-authoritative skip: FILTER1_DRIVE is outside primary families [filter_drive]", "FILTER1_DRIVE", "filter_drive" },
        { "Plan-authoritative skip: FILTER1_DRIVE is outside primary families", "FILTER1_DRIVE", "unknown" },
        { "Plan-authoritative skip:  is outside primary families [x]", "", "x" },
        { "Skipped FILTER1_DRIVE is outside primary families [x]", "", "x" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (planSkipParameter (c.entry), juce::String (c.parameter)) << c.entry;
        EXPECT_EQ (planSkipFamily (c.entry), juce::String (c.family)) << c.entry;
    }

    // Names are trimmed before counting, so " b " and "b" share one entry and a blank name is
    // filed under "unknown". That leaves three entries: a, b and unknown.
    ReasonCounts counts;
    incrementReasonCount (counts, " b ");
    incrementReasonCount (counts, "a");
    incrementReasonCount (counts, "b");
    incrementReasonCount (counts, "  ");
    EXPECT_EQ (counts.size(), 3u);
    EXPECT_EQ (counts["b"], 2);
    EXPECT_EQ (counts["unknown"], 1);
}

TEST (CandidateAttempt, PoolScore)
{
    CandidateInfo best;
    best.changedParameterCount = 30;
    best.candidatePlan.promptSpecificity01 = 1.0f;
    EXPECT_NEAR (candidatePoolScore (best), 0.85f, 1.0e-6f);

    auto warned = best;
    warned.validationWarnings = { "a", "b" };
    // Two warnings cost 0.05, which is 0.025 each.
    EXPECT_NEAR (candidatePoolScore (warned), 0.85f - 0.05f, 1.0e-6f);

    for (int i = 0; i < 20; ++i)
        warned.validationWarnings.add ("w" + juce::String (i));
    // There are now 22 warnings, which at 0.025 each would cost 0.55 on their own. Together with
    // nine degradations the loss stops at 0.5, leaving 0.35.
    warned.degradationCount = 9;
    EXPECT_NEAR (candidatePoolScore (warned), 0.85f - 0.2f - 0.3f, 1.0e-6f) << "both penalties are capped";
}

TEST (CandidateAttempt, ATransformsConvergedDuplicatesAreCountedOnce)
{
    auto inputs = transformInputs ("more reverb space", 2);
    // Both attempts write the same value to the same parameter, so their final states are
    // identical and one of them has to go.
    inputs.script = writes ({ { 0, { { "REVERB_MIX", 0.4f } } }, { 1, { { "REVERB_MIX", 0.4f } } } });
    const auto result = generateGenesisCandidates (inputs);

    ASSERT_EQ (result.candidates.size(), 1) << result.developerFailureReason;
    // The dropped attempt raises both counters by one: it is a near duplicate and also an exact
    // match of the final values.
    EXPECT_EQ (result.nearDuplicateRejectCount, 1);
    EXPECT_EQ (result.duplicateFinalSignatureRejectCount, 1);
    EXPECT_TRUE (result.firstRejectReasons.contains ("duplicate_final_value_signature"));
    EXPECT_TRUE (result.validationWarnings.contains (kConverged));
    EXPECT_TRUE (result.candidates[0].candidateInfoJson.contains (kConverged));
}

TEST (CandidateAttempt, ArpeggiatorNewlyEnabledByAnFxEditIsRejected)
{
    auto inputs = transformInputs ("more reverb space", 2);
    // Attempt 0 turns the arpeggiator on beside its reverb edit, and attempt 1 stays with the
    // reverb. The different mix values keep the duplicate check from interfering.
    inputs.script = writes ({ { 0, { { "REVERB_MIX", 0.4f }, { "ARP_ON", 1.0f } } }, { 1, { { "REVERB_MIX", 0.5f } } } });
    const auto result = generateGenesisCandidates (inputs);

    EXPECT_TRUE (result.identityDriftPrevented);
    EXPECT_EQ (result.identityDriftWarnings.size(), 1);
    EXPECT_TRUE (result.firstRejectReasons.contains ("identity drift guard rejected ARP_ON enable"));
    EXPECT_TRUE (result.validationDiagnostics.contains ("identity_drift_prevented:ARP_ON:newly_enabled"));
    ASSERT_EQ (result.candidates.size(), 1) << "the other attempt still passes";
    // The surviving candidate must carry no trace of the rejected attempt's ARP_ON change.
    EXPECT_FALSE (result.candidates[0].candidateInfoJson.contains ("\"ARP_ON: "));

    auto arpPrompt = transformInputs ("more reverb on the arp", 2);
    // The same script runs again, so the wording of the prompt is the one difference that lifts
    // the guard.
    arpPrompt.script = inputs.script;
    EXPECT_FALSE (generateGenesisCandidates (arpPrompt).identityDriftPrevented) << "a prompt about the arpeggiator may turn it on";
}
