/*
    CandidateInfo: what validation says of one compiled candidate, whether it
    passed and why not, with the findings under their four verdicts. Only a
    HardReject finding fails a candidate; the other three are recorded for
    the user and the data log.

    validateCandidate creates and fills the compile and finding fields; a
    candidate attempt adds the prompt and seed fields, the fidelity proxy
    and the diversity gate their records, and candidate generation copies
    the set-level fields into every published candidate before it writes
    the candidate document (CandidateInfoJson.h). A plain value; any thread.
*/
#pragma once

#include "intent/compiler/CandidatePlan.h"
#include "intent/compiler/CompiledPatch.h"
#include "intent/prompt/IntentEnumerations.h"

namespace ombrix::intent
{
/** A finding's weight; the numbers are the verdicts' internal codes. */
enum class ValidationVerdict : int
{
    HardReject = 0,          ///< the candidate fails
    RepairAndRevalidate = 1, ///< recorded only
    AcceptWithWarning = 2,   ///< recorded only
    DiagnosticOnly = 3       ///< recorded only
};

/** "HardReject", "RepairAndRevalidate", "AcceptWithWarning", "DiagnosticOnly". */
juce::String validationVerdictLabel (ValidationVerdict verdict);

/** How close a candidate's predicted sound lies to what the prompt asked for (IntentFidelity.h). */
struct IntentFidelity
{
    float intendedBrightness = 0.5f, predictedBrightness = 0.5f;
    float intendedMotion = 0.5f, predictedMotion = 0.5f;
    float intendedWetness = 0.2f, predictedWetness = 0.2f;
    float intendedAggression = 0.5f, predictedAggression = 0.5f;
    float intentFidelityScore = 1.0f;
    float promptDriftScore = 0.0f;
    bool passedIntentFidelity = true;
    juce::String fidelityProxyVersion { "r3_2_calibrated_v0" };
    juce::String fidelityProxyMode { "warning" };
    bool fidelityProxyUncertain = false; ///< the candidate's state held no parameter values
    juce::String calibrationFixtureMatched;

    /** The record as a JSON object, members in declaration order. */
    juce::var toJson() const;
};

/** A candidate's hashes and the diversity figures of its set (CandidateDiversity.h). */
struct CandidateDiversity
{
    juce::String candidatePlanHash, paramSetHash, finalValueSignatureHash; ///< "sha256:" and 64 hex digits
    float avgPairwiseParamJaccard = 0.0f;
    float maxPairwiseParamJaccard = 0.0f;
    float familyDistance = 0.0f;
    float planDistance = 0.0f;
    float finalValueDistance = 0.0f;
    bool diversityTargetMet = true;
    int mutationPasses = 0;
    juce::String mutationReason;
    bool bestEffortAccepted = false;
    int deduplicatedWriteCount = 0; ///< the distinct parameters written
    int repeatedWriteCount = 0;     ///< writes the dedupe dropped
    int signatureDuplicateCount = 0;
    int duplicateSignatureCount = 0;

    /** The record as a JSON object, members in declaration order. */
    juce::var toJson() const;
};

struct CandidateInfo
{
    bool passed = false;
    juce::String candidateId; ///< "candidate_" and 32 lower-case hex digits
    juce::String promptSummary;
    juce::String detectedSoundType;
    juce::StringArray detectedDescriptors;
    juce::String variationName;
    juce::String fallbackReason;
    int changedParameterCount = 0;
    juce::String generatedMetadataStatus;
    juce::String renderValidationStatus;
    juce::String seedMode;
    juce::String seedSourceName;
    bool loadedPatchIndependent = true;
    VariationAxis variationAxis = VariationAxis::SafeCore;
    CandidatePlan candidatePlan;
    IntentFidelity intentFidelity;
    CandidateDiversity diversity;
    CompileReport compile;
    juce::StringArray missingCapabilities, requestedCapabilities, appliedCapabilities, degradationReasons, substitutePlans;
    int degradationCount = 0;

    juce::StringArray validationWarnings;     ///< "[AcceptWithWarning] ..."
    juce::StringArray validationErrors;       ///< the HardReject findings' bare texts
    juce::StringArray hardValidationErrors;   ///< "[HardReject] ..."
    juce::StringArray repairValidationIssues; ///< "[RepairAndRevalidate] ..."
    juce::StringArray validationDiagnostics;  ///< "[DiagnosticOnly] ..."

    // The set-level fields: generation copies the set's values into every published candidate.
    TransformTaskType transformTaskType = TransformTaskType::None;
    UserOutcomeKind userOutcomeKind = UserOutcomeKind::Success;
    juce::String developerFailureReason;
    juce::String userMessage;
    int attemptedCandidateCount = 0, targetCandidateCount = 0, actualCandidateCount = 0;
    juce::StringArray candidateRejectReasons, firstRejectReasons;
    juce::StringArray compileFailureReasonCounts, validationFailureReasonCounts; ///< "reason=count", by reason
    int zeroChangeRejectCount = 0, belowMinimumChangeRejectCount = 0, duplicateFinalSignatureRejectCount = 0;
    int nearDuplicateRejectCount = 0, nearInitRejectCount = 0, planFamilySkipCount = 0;
    juce::StringArray planFamilySkipByParam, planFamilySkipByFamily; ///< "id=count", "family=count"
    bool suppressorPrePassApplied = false;                           ///< per candidate: the compile ran its suppressor pre-pass
    bool repairFillAttempted = false;
    int repairFillCandidateCount = 0;
    bool finalResultPassed = false;
    juce::String failureReason, finalFailureReason;
    juce::String intentClass; ///< "create", "atomic_transform" or "transform"
    int minimumPublicCandidateCount = 0;
    bool partialCandidateSet = false;
    juce::String partialCandidateSetReason;
    bool atomicTransformIntent = false;
    bool semanticContractSatisfied = false; ///< an atomic candidate's own verdict, else the set's
    juce::String semanticContractType;      ///< the atomic action
    juce::StringArray primaryTransformParamIds, primaryTransformParamValues;
    bool atomicCleanupNoUnrelatedSupportEdits = false;

    // Filled by a live preview, never during generation; they keep their place in the document.
    bool previewApplyAttempted = false, previewApplyVerified = false;
    juce::StringArray previewApplyFailedParamIds, verifiedLiveParamValues;
    bool vavavovuzProjectionApplied = false, vavavovuzDelayCleared = false, vavavovuzReverbCleared = false;

    /** Records a finding once under its verdict as "[Label] text"; a HardReject also once, bare, in
        validationErrors. */
    void addVerdict (ValidationVerdict verdict, const juce::String& text);
};
} // namespace ombrix::intent
