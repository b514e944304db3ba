// The fidelity proxy and the diversity figures: predictions from parameter
// values alone, hashes that see final values and not the order of writes,
// and a gate that marks a set missing its targets but removes nothing.
#include <gtest/gtest.h>

#include "intent/compiler/IntentFixtures.h"
#include "intent/generation/CandidateDiversity.h"
#include "intent/generation/IntentFidelity.h"

#include <cmath>

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;

namespace
{
// Builds a flat tree with one PARAM child per pair, in list order. A repeated id would give two
// nodes, not one overwritten value. The nullptr arguments mean that no undo manager records the
// writes.
juce::ValueTree stateOf (std::initializer_list<std::pair<const char*, double>> values)
{
    juce::ValueTree tree ("PARAMS_V2");

    for (const auto& [id, value] : values)
    {
        juce::ValueTree param ("PARAM");
        param.setProperty ("id", id, nullptr);
        param.setProperty ("value", value, nullptr);
        tree.appendChild (param, nullptr);
    }

    return tree;
}

// Fills in the two inputs the tests below vary. Each line reads "ID: before -> after"; the text
// after the arrow is what the signature tests compare.
CandidateInfo writing (const juce::StringArray& lines, VariationAxis axis = VariationAxis::SafeCore)
{
    CandidateInfo info;
    info.compile.parameterChanges = lines;
    info.variationAxis = axis;
    return info;
}
} // namespace

TEST (IntentFidelity, PredictionsFromParameterValues)
{
    const PromptIntent intent = IntentFixture (SoundType::Pad);

    const auto empty = computeIntentFidelity (intent, juce::ValueTree ("PARAMS_V2"));
    EXPECT_TRUE (empty.fidelityProxyUncertain);
    // With no cutoff in the tree the prediction is still a definite number: log10(90) is about
    // 1.954, and 0.72 * 1.954 / 3 gives the 0.469 of the next check. The uncertainty flag tells
    // this case apart from a measured one.
    EXPECT_NEAR (empty.predictedBrightness, 0.72 * std::log10 (90.0) / 3.0, 1.0e-6);
    EXPECT_NEAR (empty.predictedBrightness, 0.469f, 0.001f);
    EXPECT_FLOAT_EQ (empty.predictedMotion, 0.0f);
    EXPECT_FLOAT_EQ (empty.predictedWetness, 0.0f);
    EXPECT_FLOAT_EQ (empty.predictedAggression, 0.0f);
    EXPECT_NEAR (empty.intentFidelityScore, 1.0f - empty.promptDriftScore, 1.0e-6f);

    // The two ends of the brightness range: 20000 reaches the full 0.72, while a cutoff as low as
    // 5 stops at 0 and does not go negative.
    EXPECT_NEAR (computeIntentFidelity (intent, stateOf ({ { "FILTER1_CUTOFF", 20000.0 } })).predictedBrightness, 0.72f, 1.0e-6f);
    EXPECT_FLOAT_EQ (computeIntentFidelity (intent, stateOf ({ { "FILTER1_CUTOFF", 5.0 } })).predictedBrightness, 0.0f);

    // A negative depth counts by its size: 0.306 is 0.34 * 0.9. The check is a lower bound, so
    // other motion terms may add to it. This one parameter is also enough to clear the uncertainty
    // flag.
    const auto moving = computeIntentFidelity (intent, stateOf ({ { "MOD31_DEPTH", -0.9 } }));
    EXPECT_GE (moving.predictedMotion, 0.306f - 1.0e-6f);
    EXPECT_FALSE (moving.fidelityProxyUncertain);

    // Nested nodes count, "ID" stands in for an empty "id", a later node wins.
    auto nested = stateOf ({ { "REVERB_MIX", 0.2 } });
    juce::ValueTree inner ("GROUP");
    // This node has no "id" at all, and its value sits under "Value" with a capital. Being a child
    // of the first PARAM it is read after it, so 1.0 replaces 0.2.
    inner.setProperty ("ID", "REVERB_MIX", nullptr);
    inner.setProperty ("Value", 1.0, nullptr);
    nested.getChild (0).appendChild (inner, nullptr);
    EXPECT_DOUBLE_EQ (collectParameterValues (nested).at ("REVERB_MIX"), 1.0);
}

TEST (IntentFidelity, CalibrationFamilyThresholds)
{
    // Takes the intent out of the fixture so that the aggression can be moved across the threshold
    // in place: 0.58 is still generic, 0.59 is not.
    auto bass = IntentFixture (SoundType::Bass).target (&IntentTargets::aggression, 0.58f).intent;
    EXPECT_EQ (selectCalibrationFamily (bass), "generic_generated_family");
    bass.targets.aggression = 0.59f;
    EXPECT_EQ (selectCalibrationFamily (bass), "aggressive_neuro_bass_family");
    EXPECT_EQ (selectCalibrationFamily (IntentFixture (SoundType::Keys).keywords ({ "DRY" })), "dry_minimal_pluck_family");
}

TEST (CandidateDiversity, SignaturesSeeFinalValuesOnly)
{
    const auto a = writing ({ "X: 0.000000 -> 0.5", "Y: 0.000000 -> 1.000000" });
    // Differs from the set above in order, in number spelling (1 against 1.000000) and in an
    // intermediate X of 0.2, yet ends at the same X = 0.5 and Y = 1.
    const auto b = writing ({ "Y: 0.000000 -> 1", "X: 0.000000 -> 0.2", "X: 0.200000 -> 0.50000" });
    EXPECT_EQ (hashFinalValueSignature (finalParameterValues (a)), hashFinalValueSignature (finalParameterValues (b)));
    EXPECT_TRUE (hashFinalValueSignature ({}).startsWith ("sha256:"));

    auto info = b;
    computeDiversityHashes (info);
    // Three lines but two distinct ids, since X is written twice.
    EXPECT_EQ (info.diversity.deduplicatedWriteCount, 2);
    EXPECT_EQ (info.diversity.candidatePlanHash, hashCandidatePlan (CandidatePlan()));
    // The ids come back as X, Y although Y is written first, so callers can compare lists without
    // regard to write order.
    EXPECT_EQ (writtenParameterIds (info), juce::StringArray ({ "X", "Y" }));

    const auto disjoint = writing ({ "Z: 0.000000 -> 1.000000" });
    EXPECT_FLOAT_EQ (jaccardSimilarity (writtenParameterIds (a), writtenParameterIds (disjoint)), 0.0f);
    EXPECT_FLOAT_EQ (finalValueMapDistance (finalParameterValues (a), finalParameterValues (disjoint)), 1.0f);
    // Two empty sets count as identical; the plain ratio would be 0 / 0.
    EXPECT_FLOAT_EQ (jaccardSimilarity ({}, {}), 1.0f);
}

TEST (CandidateDiversity, GateMarksButKeeps)
{
    auto single = writing ({ "X: 0.000000 -> 0.5" });
    // The gate works through pointers and writes its figures into the candidates themselves, so
    // they must outlive the call.
    std::vector<CandidateInfo*> one { &single };
    applyDiversityGate (one);
    EXPECT_FALSE (single.diversity.diversityTargetMet);
    EXPECT_EQ (single.diversity.mutationReason, "family_distance_below_p0_target");
    EXPECT_TRUE (single.diversity.bestEffortAccepted);
    EXPECT_EQ (single.diversity.mutationPasses, 1);
    // A lone candidate forms no pair, so the average is 0 and not the 1 that two empty sets would
    // give.
    EXPECT_FLOAT_EQ (single.diversity.avgPairwiseParamJaccard, 0.0f);
    EXPECT_EQ (single.validationWarnings.size(), 1);

    auto twinA = writing ({ "X: 0.000000 -> 0.5" }, VariationAxis::SafeCore);
    // Another start value, axis and family, but the same final X of 0.5. The families differ so
    // that the reason reported is the duplicate signature and not the family distance.
    auto twinB = writing ({ "X: 0.100000 -> 0.500000" }, VariationAxis::FXDepth);
    twinA.candidatePlan.primaryParamFamilies = { "osc_core" };
    twinB.candidatePlan.primaryParamFamilies = { "filter" };
    std::vector<CandidateInfo*> twins { &twinA, &twinB };
    applyDiversityGate (twins);
    // The count includes the candidate itself: two twins give 2 on each.
    EXPECT_EQ (twinA.diversity.signatureDuplicateCount, 2);
    EXPECT_EQ (twinB.diversity.duplicateSignatureCount, 2);
    EXPECT_EQ (twinB.diversity.mutationReason, "duplicate_final_value_signature");

    auto apart = writing ({ "X: 0.000000 -> 0.5" }, VariationAxis::SafeCore);
    auto other = writing ({ "Y: 0.000000 -> 0.5" }, VariationAxis::FXDepth);
    apart.candidatePlan.primaryParamFamilies = { "osc_core" };
    other.candidatePlan.primaryParamFamilies = { "filter" };
    std::vector<CandidateInfo*> diverse { &apart, &other };
    applyDiversityGate (diverse);
    EXPECT_TRUE (apart.diversity.diversityTargetMet);
    EXPECT_TRUE (other.validationWarnings.isEmpty());
    // Sharing no written parameter does not push the plan distance to 1; it is a separate figure
    // from the value distance.
    EXPECT_NEAR (apart.diversity.planDistance, 0.3f, 1.0e-6f);
}
