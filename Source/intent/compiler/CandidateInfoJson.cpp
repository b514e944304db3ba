/*
 * Builds the candidate document as a tree of JSON objects. candidateInfoToJson fills the outer
 * object and nests the objects returned by the toJson methods of the plan, the fidelity, the
 * diversity and the compile report; writeCandidateInfoJson then turns the finished tree into text.
 * A DynamicObject keeps its properties in the order they were first set, so the order of the
 * setProperty calls is the key order of the output. Scores and verdicts are taken from the
 * CandidateInfo as stored, not worked out again here.
 */
#include "intent/compiler/CandidateInfoJson.h"

#include "platform/JsonWriter.h"

namespace ombrix::intent
{
namespace
{
// 0.5f comes out as exactly 0.5, while 0.82f comes out as about 0.81999999285. Rounding here would
// change the written digits, which belong to the document's format.
juce::var number (float value)
{
    // Widened without rounding: 0.82f is written with the digits of the float nearest to 0.82.
    return (double) value;
}
} // namespace

// Each intended value is followed by its predicted partner. The two scores and the pass flag are
// copied as they stand, not derived from the pairs, so changing a pair without rescoring leaves
// them at their old values.
juce::var IntentFidelity::toJson() const
{
    // The object is reference counted and has no owner until the juce::var at the return takes the
    // first reference. An early return before that would leak it, and a temporary var around it
    // would delete it when that var went away.
    auto* json = new juce::DynamicObject();
    json->setProperty ("intendedBrightness", number (intendedBrightness));
    json->setProperty ("predictedBrightness", number (predictedBrightness));
    json->setProperty ("intendedMotion", number (intendedMotion));
    json->setProperty ("predictedMotion", number (predictedMotion));
    json->setProperty ("intendedWetness", number (intendedWetness));
    json->setProperty ("predictedWetness", number (predictedWetness));
    json->setProperty ("intendedAggression", number (intendedAggression));
    json->setProperty ("predictedAggression", number (predictedAggression));
    json->setProperty ("intentFidelityScore", number (intentFidelityScore));
    json->setProperty ("promptDriftScore", number (promptDriftScore));
    json->setProperty ("passedIntentFidelity", passedIntentFidelity);
    json->setProperty ("fidelityProxyVersion", fidelityProxyVersion);
    json->setProperty ("fidelityProxyMode", fidelityProxyMode);
    json->setProperty ("fidelityProxyUncertain", fidelityProxyUncertain);
    json->setProperty ("calibrationFixtureMatched", calibrationFixtureMatched);
    return juce::var (json);
}

// The three hashes lead this object and appear again at the top level of the document, where
// candidateInfoToJson reads them from the same record, so the two places agree.
juce::var CandidateDiversity::toJson() const
{
    auto* json = new juce::DynamicObject();
    json->setProperty ("candidatePlanHash", candidatePlanHash);
    json->setProperty ("paramSetHash", paramSetHash);
    json->setProperty ("finalValueSignatureHash", finalValueSignatureHash);
    json->setProperty ("avgPairwiseParamJaccard", number (avgPairwiseParamJaccard));
    json->setProperty ("maxPairwiseParamJaccard", number (maxPairwiseParamJaccard));
    json->setProperty ("familyDistance", number (familyDistance));
    json->setProperty ("planDistance", number (planDistance));
    json->setProperty ("finalValueDistance", number (finalValueDistance));
    json->setProperty ("diversityTargetMet", diversityTargetMet);
    json->setProperty ("mutationPasses", mutationPasses);
    // The reason goes out unchanged here, even when it is empty; the readable substitute for an
    // empty reason exists only in the outer mutationStatus.
    json->setProperty ("mutationReason", mutationReason);
    json->setProperty ("bestEffortAccepted", bestEffortAccepted);
    json->setProperty ("deduplicatedWriteCount", deduplicatedWriteCount);
    json->setProperty ("repeatedWriteCount", repeatedWriteCount);
    // This count and the next have nearly the same name but are separate members under separate
    // keys. Merging them or swapping their order would change the document.
    json->setProperty ("signatureDuplicateCount", signatureDuplicateCount);
    json->setProperty ("duplicateSignatureCount", duplicateSignatureCount);
    return juce::var (json);
}

// Writes the compile stage's own account. Some of its keys, such as requestedCapabilities and
// degradationCount, occur in the outer object too, where they come from the CandidateInfo's own
// members and can therefore hold something different.
juce::var CompileReport::toJson() const
{
    auto* json = new juce::DynamicObject();
    // This is the report's own flag. The outer passed is computed by validateCandidate from the
    // patch's compiled flag and the hard errors, so a candidate rejected by a contract can still
    // carry a compile report that passed.
    json->setProperty ("passed", passed);
    json->setProperty ("warnings", stringListToVar (warnings));
    json->setProperty ("errors", stringListToVar (errors));
    json->setProperty ("appliedActions", stringListToVar (appliedActions));
    json->setProperty ("skippedActions", stringListToVar (skippedActions));
    json->setProperty ("parameterChanges", stringListToVar (parameterChanges));
    json->setProperty ("requestedCapabilities", stringListToVar (requestedCapabilities));
    json->setProperty ("appliedCapabilities", stringListToVar (appliedCapabilities));
    json->setProperty ("degradationReasons", stringListToVar (degradationReasons));
    json->setProperty ("substitutePlans", stringListToVar (substitutePlans));
    json->setProperty ("degradationCount", degradationCount);
    return juce::var (json);
}

// Setting a key that is already present replaces its value in place instead of adding a member, so
// a new entry needs a name not yet used in this object. Nested objects have their own name space,
// which is why passed can appear both here and under compile.
juce::var candidateInfoToJson (const CandidateInfo& info)
{
    // The top-level hashes, the mutation status and the nested diversity object are all read
    // through this one reference, which keeps them consistent with each other.
    const auto& d = info.diversity;
    auto* json = new juce::DynamicObject();
    json->setProperty ("schemaVersion", kCandidateInfoSchemaVersion);
    json->setProperty ("passed", info.passed);
    // validateCandidate draws a new random id on each call, so two documents for the same patch
    // differ at least here; compare the hashes, not the whole text, to find equal candidates.
    json->setProperty ("candidateId", info.candidateId);
    json->setProperty ("promptSummary", info.promptSummary);
    json->setProperty ("detectedSoundType", info.detectedSoundType);
    json->setProperty ("detectedDescriptors", stringListToVar (info.detectedDescriptors));
    json->setProperty ("variationName", info.variationName);
    json->setProperty ("fallbackReason", info.fallbackReason);
    json->setProperty ("changedParameterCount", info.changedParameterCount);
    json->setProperty ("generatedMetadataStatus", info.generatedMetadataStatus);
    json->setProperty ("renderValidationStatus", info.renderValidationStatus);
    json->setProperty ("seedMode", info.seedMode);
    json->setProperty ("seedSourceName", info.seedSourceName);
    json->setProperty ("loadedPatchIndependent", info.loadedPatchIndependent);
    // Written by name, not by the enumerator's integer, so readers do not depend on the order in
    // which the axes are declared.
    json->setProperty ("variationAxis", variationAxisName (info.variationAxis));
    json->setProperty ("candidatePlanHash", d.candidatePlanHash);
    json->setProperty ("paramSetHash", d.paramSetHash);
    json->setProperty ("finalValueSignatureHash", d.finalValueSignatureHash);
    // These two lists are repeated inside candidatePlan below; both copies come from
    // info.candidatePlan.
    json->setProperty ("primaryParamFamilies", stringListToVar (info.candidatePlan.primaryParamFamilies));
    json->setProperty ("suppressedFamilies", stringListToVar (info.candidatePlan.suppressedFamilies));
    // An empty reason becomes "clean" and any other reason is passed through. With no reason set,
    // the document thus holds "clean" here and an empty mutationReason under diversity.
    json->setProperty ("mutationStatus", d.mutationReason.isEmpty() ? juce::String ("clean") : d.mutationReason);
    // This is the plan after validation has put the compiled patch's filter and performance parts
    // into it, so it can differ from the plan in the recipe.
    json->setProperty ("candidatePlan", info.candidatePlan.toJson());
    json->setProperty ("intentFidelity", info.intentFidelity.toJson());
    json->setProperty ("diversity", d.toJson());
    json->setProperty ("compile", info.compile.toJson());
    json->setProperty ("missingCapabilities", stringListToVar (info.missingCapabilities));
    // validateCandidate starts this list from the compile report and adds what the recipe asked
    // for. If the report lists A and the recipe asks for A and B, this holds A and B while
    // compile.requestedCapabilities holds only A.
    json->setProperty ("requestedCapabilities", stringListToVar (info.requestedCapabilities));
    json->setProperty ("appliedCapabilities", stringListToVar (info.appliedCapabilities));
    json->setProperty ("degradationReasons", stringListToVar (info.degradationReasons));
    json->setProperty ("substitutePlans", stringListToVar (info.substitutePlans));
    json->setProperty ("degradationCount", info.degradationCount);
    json->setProperty ("validationWarnings", stringListToVar (info.validationWarnings));
    json->setProperty ("validationErrors", stringListToVar (info.validationErrors));
    // validateCandidate requires this list to be empty before it sets passed. An empty list is not
    // enough on its own, since the patch must also have compiled.
    json->setProperty ("hardValidationErrors", stringListToVar (info.hardValidationErrors));
    json->setProperty ("repairValidationIssues", stringListToVar (info.repairValidationIssues));
    json->setProperty ("validationDiagnostics", stringListToVar (info.validationDiagnostics));
    json->setProperty ("transformTaskType", transformTaskTypeName (info.transformTaskType));
    json->setProperty ("userOutcomeKind", userOutcomeKindName (info.userOutcomeKind));
    json->setProperty ("developerFailureReason", info.developerFailureReason);
    json->setProperty ("userMessage", info.userMessage);
    // The seed mode a second time, under another key: it has the same source as seedMode above, so
    // the two values cannot differ.
    json->setProperty ("mode", info.seedMode);
    json->setProperty ("attemptedCandidateCount", info.attemptedCandidateCount);
    json->setProperty ("targetCandidateCount", info.targetCandidateCount);
    json->setProperty ("actualCandidateCount", info.actualCandidateCount);
    json->setProperty ("candidateRejectReasons", stringListToVar (info.candidateRejectReasons));
    json->setProperty ("firstRejectReasons", stringListToVar (info.firstRejectReasons));
    // The tallies here and in the next line are written as lists of strings, not as objects keyed
    // by reason, so any number in them is part of an entry's text.
    json->setProperty ("compileFailureReasonCounts", stringListToVar (info.compileFailureReasonCounts));
    json->setProperty ("validationFailureReasonCounts", stringListToVar (info.validationFailureReasonCounts));
    json->setProperty ("zeroChangeRejectCount", info.zeroChangeRejectCount);
    json->setProperty ("belowMinimumChangeRejectCount", info.belowMinimumChangeRejectCount);
    json->setProperty ("duplicateFinalSignatureRejectCount", info.duplicateFinalSignatureRejectCount);
    json->setProperty ("nearDuplicateRejectCount", info.nearDuplicateRejectCount);
    json->setProperty ("nearInitRejectCount", info.nearInitRejectCount);
    json->setProperty ("planFamilySkipCount", info.planFamilySkipCount);
    json->setProperty ("planFamilySkipByParam", stringListToVar (info.planFamilySkipByParam));
    json->setProperty ("planFamilySkipByFamily", stringListToVar (info.planFamilySkipByFamily));
    json->setProperty ("suppressorPrePassApplied", info.suppressorPrePassApplied);
    json->setProperty ("repairFillAttempted", info.repairFillAttempted);
    json->setProperty ("repairFillCandidateCount", info.repairFillCandidateCount);
    json->setProperty ("finalResultPassed", info.finalResultPassed);
    json->setProperty ("failureReason", info.failureReason);
    json->setProperty ("finalFailureReason", info.finalFailureReason);
    json->setProperty ("intentClass", info.intentClass);
    json->setProperty ("minimumPublicCandidateCount", info.minimumPublicCandidateCount);
    json->setProperty ("partialCandidateSet", info.partialCandidateSet);
    json->setProperty ("partialCandidateSetReason", info.partialCandidateSetReason);
    json->setProperty ("atomicTransformIntent", info.atomicTransformIntent);
    json->setProperty ("semanticContractSatisfied", info.semanticContractSatisfied);
    json->setProperty ("semanticContractType", info.semanticContractType);
    json->setProperty ("primaryTransformParamIds", stringListToVar (info.primaryTransformParamIds));
    // These values go out as strings and bypass number(), so their digits are those already in the
    // list.
    json->setProperty ("primaryTransformParamValues", stringListToVar (info.primaryTransformParamValues));
    json->setProperty ("atomicCleanupNoUnrelatedSupportEdits", info.atomicCleanupNoUnrelatedSupportEdits);
    json->setProperty ("previewApplyAttempted", info.previewApplyAttempted);
    json->setProperty ("previewApplyVerified", info.previewApplyVerified);
    json->setProperty ("previewApplyFailedParamIds", stringListToVar (info.previewApplyFailedParamIds));
    json->setProperty ("verifiedLiveParamValues", stringListToVar (info.verifiedLiveParamValues));
    json->setProperty ("vavavovuzProjectionApplied", info.vavavovuzProjectionApplied);
    json->setProperty ("vavavovuzDelayCleared", info.vavavovuzDelayCleared);
    json->setProperty ("vavavovuzReverbCleared", info.vavavovuzReverbCleared);
    return juce::var (json);
}

// The temporary juce::var owns the whole tree for the length of the call, and only the text
// outlives it.
juce::String writeCandidateInfoJson (const CandidateInfo& info)
{
    return OMBRIX::Platform::toSingleLineJson (candidateInfoToJson (info));
}
} // namespace ombrix::intent
