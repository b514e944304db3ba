// The candidate document binds exactly: 79 members in a fixed order, every
// list an array, the set-level fields where the format puts them, floats
// widened without rounding, and the plan's own text stable enough to hash.
#include <gtest/gtest.h>

#include "intent/compiler/CandidateInfoJson.h"
#include "platform/JsonWriter.h"

using namespace ombrix::intent;

namespace
{
// The fixture below, written once and checked by hand against the format; a change here is a format change.
constexpr const char* kGoldenFixtureDocument = R"GOLDEN({"schemaVersion": "1.5.0", "passed": true, "candidateId": "candidate_0123456789abcdef0123456789abcdef", "promptSummary": "warm \"glassy\" pad", "detectedSoundType": "pad", "detectedDescriptors": ["warm", "glassy"], "variationName": "Living Motion / alive", "fallbackReason": "", "changedParameterCount": 2, "generatedMetadataStatus": "", "renderValidationStatus": "", "seedMode": "CreateFromInit", "seedSourceName": "INIT", "loadedPatchIndependent": true, "variationAxis": "MotionMatrix", "candidatePlanHash": "", "paramSetHash": "", "finalValueSignatureHash": "", "primaryParamFamilies": ["osc_core"], "suppressedFamilies": [], "mutationStatus": "family_distance_below_p0_target", "candidatePlan": {"promptSpecificity01": 0.0, "adaptiveDiversityTarget": 0.819999992847443, "bodyOverlays": [], "fxPlan": {"delayStyle": "none", "reverbStyle": "none", "modulationStyle": "none", "spatialStyle": "none", "explicitFxPrompt": false, "secondaryControlsDeferred": true, "suppressed": []}, "modPlan": {"routeFamily": "alive", "clocking": "role_family_calibrated", "modSlotPolicy": "hybrid", "allocationMode": "create_mod1_8_variation_empty_first", "routesRequested": 2, "routesApplied": 0, "routesSkipped": 0, "skippedReasons": [], "routes": [{"role": "breathing_filter", "source": "LFO3", "destination": "Cutoff1", "depth": 0.140000000596046, "clocking": "free", "polarity": "bipolar", "rateHz": 0.159999996423721, "syncDivision": -1, "preferredSlot": 1, "shape": 0}, {"role": "subtle_wavetable_wander", "source": "LFO4", "destination": "WT1Position", "depth": 0.100000001490116, "clocking": "free", "polarity": "bipolar", "rateHz": 0.090000003576279, "syncDivision": -1, "preferredSlot": 2, "shape": 3}]}, "filterCorePlan": {"enabled": false, "strategyId": "none", "filterA": {"active": false, "role": "none", "model": "lp12", "cutoffSemantic": "absolute_hz", "cutoffHz": 20000.0, "linkedOffsetSemitones": 0.0, "linkedSpreadSemitones": 0.0, "resonance": 0.0, "drive": 0.0, "envAmount": 0.0, "character": 0}, "filterB": {"active": false, "role": "none", "model": "lp12", "cutoffSemantic": "absolute_hz", "cutoffHz": 20000.0, "linkedOffsetSemitones": 0.0, "linkedSpreadSemitones": 0.0, "resonance": 0.0, "drive": 0.0, "envAmount": 0.0, "character": 0}, "routing": "serial", "balance": 0.0, "link": false, "keytrack": 1.0}, "performancePlan": {"strategyId": "none", "macrosRequested": 0, "macrosApplied": 0, "routesRequested": 0, "routesApplied": 0, "routesSkipped": 0, "skippedReasons": [], "macros": []}, "textureFamily": "general", "primaryParamFamilies": ["osc_core"], "suppressedFamilies": [], "maxMutationPasses": 2}, "intentFidelity": {"intendedBrightness": 0.5, "predictedBrightness": 0.100000001490116, "intendedMotion": 0.5, "predictedMotion": 0.5, "intendedWetness": 0.200000002980232, "predictedWetness": 0.200000002980232, "intendedAggression": 0.5, "predictedAggression": 0.5, "intentFidelityScore": 1.0, "promptDriftScore": 0.0, "passedIntentFidelity": true, "fidelityProxyVersion": "r3_2_calibrated_v0", "fidelityProxyMode": "warning", "fidelityProxyUncertain": false, "calibrationFixtureMatched": ""}, "diversity": {"candidatePlanHash": "", "paramSetHash": "", "finalValueSignatureHash": "", "avgPairwiseParamJaccard": 0.0, "maxPairwiseParamJaccard": 0.0, "familyDistance": 0.0, "planDistance": 0.0, "finalValueDistance": 0.0, "diversityTargetMet": true, "mutationPasses": 0, "mutationReason": "family_distance_below_p0_target", "bestEffortAccepted": false, "deduplicatedWriteCount": 0, "repeatedWriteCount": 0, "signatureDuplicateCount": 0, "duplicateSignatureCount": 0}, "compile": {"passed": true, "warnings": [], "errors": [], "appliedActions": [], "skippedActions": [], "parameterChanges": ["ATTACK: 0.010000 -> 0.020000", "DELAY_MIX: (absent in seed) -> 0.200000"], "requestedCapabilities": [], "appliedCapabilities": [], "degradationReasons": [], "substitutePlans": [], "degradationCount": 0}, "missingCapabilities": [], "requestedCapabilities": [], "appliedCapabilities": [], "degradationReasons": [], "substitutePlans": [], "degradationCount": 0, "validationWarnings": [], "validationErrors": [], "hardValidationErrors": [], "repairValidationIssues": [], "validationDiagnostics": ["[DiagnosticOnly] Render validation not enabled for this developer prototype."], "transformTaskType": "FxDelta", "userOutcomeKind": "PartialSuccess", "developerFailureReason": "", "userMessage": "", "mode": "CreateFromInit", "attemptedCandidateCount": 0, "targetCandidateCount": 0, "actualCandidateCount": 0, "candidateRejectReasons": [], "firstRejectReasons": [], "compileFailureReasonCounts": ["Candidate changed fewer than 8=2"], "validationFailureReasonCounts": [], "zeroChangeRejectCount": 0, "belowMinimumChangeRejectCount": 0, "duplicateFinalSignatureRejectCount": 0, "nearDuplicateRejectCount": 0, "nearInitRejectCount": 0, "planFamilySkipCount": 0, "planFamilySkipByParam": [], "planFamilySkipByFamily": [], "suppressorPrePassApplied": false, "repairFillAttempted": false, "repairFillCandidateCount": 0, "finalResultPassed": false, "failureReason": "", "finalFailureReason": "", "intentClass": "", "minimumPublicCandidateCount": 0, "partialCandidateSet": false, "partialCandidateSetReason": "", "atomicTransformIntent": false, "semanticContractSatisfied": true, "semanticContractType": "", "primaryTransformParamIds": [], "primaryTransformParamValues": [], "atomicCleanupNoUnrelatedSupportEdits": false, "previewApplyAttempted": false, "previewApplyVerified": false, "previewApplyFailedParamIds": [], "verifiedLiveParamValues": [], "vavavovuzProjectionApplied": false, "vavavovuzDelayCleared": false, "vavavovuzReverbCleared": false})GOLDEN";

// StringArray equality compares position by position, so this list fixes the order of the
// top-level members as well as their names. A member added to the document has to be added here at
// the same place.
const juce::StringArray kDocumentKeys {
    "schemaVersion", "passed", "candidateId", "promptSummary", "detectedSoundType", "detectedDescriptors", "variationName",
    "fallbackReason", "changedParameterCount", "generatedMetadataStatus", "renderValidationStatus", "seedMode", "seedSourceName",
    "loadedPatchIndependent", "variationAxis", "candidatePlanHash", "paramSetHash", "finalValueSignatureHash", "primaryParamFamilies",
    "suppressedFamilies", "mutationStatus", "candidatePlan", "intentFidelity", "diversity", "compile", "missingCapabilities",
    "requestedCapabilities", "appliedCapabilities", "degradationReasons", "substitutePlans", "degradationCount", "validationWarnings",
    "validationErrors", "hardValidationErrors", "repairValidationIssues", "validationDiagnostics", "transformTaskType", "userOutcomeKind",
    "developerFailureReason", "userMessage", "mode", "attemptedCandidateCount", "targetCandidateCount", "actualCandidateCount",
    "candidateRejectReasons", "firstRejectReasons", "compileFailureReasonCounts", "validationFailureReasonCounts", "zeroChangeRejectCount",
    "belowMinimumChangeRejectCount", "duplicateFinalSignatureRejectCount", "nearDuplicateRejectCount", "nearInitRejectCount",
    "planFamilySkipCount", "planFamilySkipByParam", "planFamilySkipByFamily", "suppressorPrePassApplied", "repairFillAttempted",
    "repairFillCandidateCount", "finalResultPassed", "failureReason", "finalFailureReason", "intentClass", "minimumPublicCandidateCount",
    "partialCandidateSet", "partialCandidateSetReason", "atomicTransformIntent", "semanticContractSatisfied", "semanticContractType",
    "primaryTransformParamIds", "primaryTransformParamValues", "atomicCleanupNoUnrelatedSupportEdits", "previewApplyAttempted",
    "previewApplyVerified", "previewApplyFailedParamIds", "verifiedLiveParamValues", "vavavovuzProjectionApplied", "vavavovuzDelayCleared",
    "vavavovuzReverbCleared"
};

// Returns the member names in the order the parser met them, since JUCE keeps properties in
// insertion order. The argument has to be an object: for any other value getDynamicObject gives
// null and the loop would dereference it.
juce::StringArray keysOf (const juce::var& object)
{
    juce::StringArray keys;

    for (const auto& member : object.getDynamicObject()->getProperties())
        keys.add (member.name.toString());

    return keys;
}

/** A candidate with a few of every kind of field set, as one attempt and its set would leave it. */
CandidateInfo fixture()
{
    CandidateInfo info;
    info.passed = true;
    info.candidateId = "candidate_0123456789abcdef0123456789abcdef";
    // The inner quotes make the writer escape them; the golden text holds them as \"glassy\".
    info.promptSummary = "warm \"glassy\" pad";
    info.detectedSoundType = "pad";
    info.detectedDescriptors = { "warm", "glassy" };
    info.variationName = "Living Motion / alive";
    info.changedParameterCount = 2;
    // Set once but written twice: the document repeats it under "mode".
    info.seedMode = "CreateFromInit";
    info.seedSourceName = "INIT";
    info.variationAxis = VariationAxis::MotionMatrix;
    // 0.82 has no exact float, so the document shows the widened value 0.819999992847443. This
    // makes the golden text sensitive to any rounding added on the way out.
    info.candidatePlan.adaptiveDiversityTarget = 0.82f;
    // Appears both at the top level and inside the plan, so the golden text covers both places
    // from this one assignment.
    info.candidatePlan.primaryParamFamilies = { "osc_core" };
    // Fills the plan's routes from the family name. The golden text expects two of them for
    // "alive", on LFO3 and LFO4, with routesRequested at 2 and routesApplied still at 0.
    info.candidatePlan.modPlan.buildModulationRecipe ("alive");
    info.intentFidelity.predictedBrightness = 0.1f;
    // Replaces the default "clean" and shows up in two places, as the top-level mutationStatus and
    // as the diversity block's mutationReason.
    info.diversity.mutationReason = "family_distance_below_p0_target";
    info.compile.passed = true;
    // One line for a parameter the seed had and one for a parameter it lacked, matching the count
    // of 2 set above. The count is its own field here, so the two have to be kept in step by hand.
    info.compile.parameterChanges = { "ATTACK: 0.010000 -> 0.020000", "DELAY_MIX: (absent in seed) -> 0.200000" };
    info.validationDiagnostics = { "[DiagnosticOnly] Render validation not enabled for this developer prototype." };
    info.transformTaskType = TransformTaskType::FxDelta;
    info.userOutcomeKind = UserOutcomeKind::PartialSuccess;
    // A reason and its count share one string, joined by an equals sign. The reason itself ends in
    // a number, so "fewer than 8=2" means that the reason "fewer than 8" occurred twice.
    info.compileFailureReasonCounts = { "Candidate changed fewer than 8=2" };
    info.semanticContractSatisfied = true;
    return info;
}
} // namespace

TEST (CandidateInfoJson, DefaultDocumentHasEveryMemberInOrder)
{
    // Nothing is set, so the values checked below are the struct's own defaults as the writer
    // turns them into text.
    const CandidateInfo info;
    const auto text = writeCandidateInfoJson (info);
    const auto parsed = juce::JSON::parse (text);

    // Stops the test here if the text does not parse to an object, because keysOf needs one.
    ASSERT_TRUE (parsed.isObject());
    EXPECT_EQ (keysOf (parsed), kDocumentKeys);
    // Guards the expected list itself: dropping a member from both the writer and the list would
    // pass the comparison above but not this count.
    EXPECT_EQ (kDocumentKeys.size(), 79);
    // The document has to stay on one line, so even a line break between members would fail.
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    // Searches the raw text, so an unset value written as null is caught at any depth. It works
    // because no member name or default text contains that word.
    EXPECT_FALSE (text.contains ("null"));

    EXPECT_EQ (parsed["schemaVersion"].toString(), "1.5.0");
    EXPECT_FALSE ((bool) parsed["passed"]);
    // One of the flags that start out true, like passedIntentFidelity and diversityTargetMet
    // below; a writer that assumed false for unset flags would fail on them.
    EXPECT_TRUE ((bool) parsed["loadedPatchIndependent"]);
    EXPECT_EQ (parsed["variationAxis"].toString(), "SafeCore");
    EXPECT_EQ (parsed["mutationStatus"].toString(), "clean");
    EXPECT_EQ (parsed["transformTaskType"].toString(), "None");
    EXPECT_EQ (parsed["userOutcomeKind"].toString(), "Success");
    EXPECT_TRUE ((bool) parsed["intentFidelity"]["passedIntentFidelity"]);
    EXPECT_EQ (parsed["intentFidelity"]["fidelityProxyVersion"].toString(), "r3_2_calibrated_v0");
    EXPECT_EQ (parsed["intentFidelity"]["fidelityProxyMode"].toString(), "warning");
    EXPECT_TRUE ((bool) parsed["diversity"]["diversityTargetMet"]);

    // A sample of lists from different parts of the document: an empty list has to be written as
    // [] and not left out or written as an empty string.
    for (const auto& key : { "detectedDescriptors", "validationWarnings", "planFamilySkipByFamily", "verifiedLiveParamValues" })
        EXPECT_TRUE (parsed[key].isArray() && parsed[key].size() == 0) << key;

    EXPECT_EQ (keysOf (parsed["compile"]), juce::StringArray ({ "passed", "warnings", "errors", "appliedActions", "skippedActions",
                                                                "parameterChanges", "requestedCapabilities", "appliedCapabilities",
                                                                "degradationReasons", "substitutePlans", "degradationCount" }));
    // For these two blocks the test checks just the number of members; their names and order are
    // pinned by the golden text in the next test.
    EXPECT_EQ (keysOf (parsed["diversity"]).size(), 16);
    EXPECT_EQ (keysOf (parsed["intentFidelity"]).size(), 15);
}

TEST (CandidateInfoJson, FixtureIsGolden)
{
    const auto text = writeCandidateInfoJson (fixture());
    // Builds the fixture a second time instead of reusing the first, so the check covers filling
    // the plan as well as writing it.
    EXPECT_EQ (text, writeCandidateInfoJson (fixture())) << "writing twice gives the same text";

    const auto parsed = juce::JSON::parse (text);
    // These narrow checks come before the comparison of the full text, so when one of the doubled
    // fields breaks, the failure names it and does not just show two long strings.
    EXPECT_EQ (parsed["mutationStatus"].toString(), "family_distance_below_p0_target");
    EXPECT_EQ (parsed["diversity"]["mutationReason"].toString(), "family_distance_below_p0_target");
    EXPECT_EQ (parsed["mode"].toString(), parsed["seedMode"].toString());
    EXPECT_EQ (parsed["primaryParamFamilies"][0].toString(), "osc_core");

    const auto route = parsed["candidatePlan"]["modPlan"]["routes"][0];
    // A missing route would parse to a void value, on which keysOf would dereference null.
    ASSERT_TRUE (route.isObject());
    // Adjacent positions, not merely the right order: in the golden route depth is at index 3 and
    // clocking at 4, so 3 + 1 has to equal 4.
    EXPECT_EQ (keysOf (route).indexOf ("depth") + 1, keysOf (route).indexOf ("clocking")) << "depth stands before clocking";

    // Compares character by character, so spacing after colons and commas, number formatting and
    // member order all count, not just the parsed content.
    EXPECT_EQ (text, juce::String (kGoldenFixtureDocument));
}

TEST (CandidateInfoJson, PlanIsWrittenAsItIs)
{
    auto info = fixture();
    // The plan's default is the lower-case "serial", so a capital letter would be lost if the
    // writer normalised the plan before writing it.
    info.candidatePlan.filterCorePlan.routing = "Parallel"; // breaks the normal form: written unchanged
    const auto parsed = juce::JSON::parse (writeCandidateInfoJson (info));
    EXPECT_EQ (parsed["candidatePlan"]["filterCorePlan"]["routing"].toString(), "Parallel");

    // The plan's own text is the same each time, and the document embeds exactly it.
    const auto planText = OMBRIX::Platform::toSingleLineJson (info.candidatePlan.toJson());
    // Converts the plan again from the start, so an order or number format that varied between
    // calls would show up here.
    EXPECT_EQ (planText, OMBRIX::Platform::toSingleLineJson (info.candidatePlan.toJson()));
    // The search includes the key before the plan and the key after it, so the plan's text has to
    // fill the whole value between them. A hash taken over the plan text alone therefore covers
    // the same characters the document carries.
    EXPECT_TRUE (writeCandidateInfoJson (info).contains ("\"candidatePlan\": " + planText + ", \"intentFidelity\""));
    // Checked on the plan's own text too, so the digits come from the plan's conversion and not
    // from a later step in the document writer.
    EXPECT_TRUE (planText.contains ("\"adaptiveDiversityTarget\": 0.819999992847443")) << "float widened, not rounded";
}
