/*
    The records of one Zovodev generation: what the panel asks for (the
    request, the seed it resolved, the engine options), what travels back
    (the result, with its published candidates), and GenesisCandidate, the
    record in which one generated sound goes to the candidate manager, the
    live preview and the data log.

    Plain values; a result and its candidates are independent copies once
    generation returns (a candidate's state tree is its own compiled tree).
*/
#pragma once

#include "intent/compiler/CandidateRecipe.h"
#include "intent/prompt/PromptIntent.h"
#include "processor/state/PresetInfo.h"

#include <juce_data_structures/juce_data_structures.h>

namespace ombrix::intent
{
struct GenerationRequest
{
    juce::String prompt; ///< trimmed by the panel
    int candidateCount = 4;
    SeedMode seedMode = SeedMode::CreateFromInit;
    IntentConstraints constraints;
    bool refineCurrent = false;
    bool manuallySelectedMode = false;  ///< reported only
    juce::MemoryBlock installationSalt; ///< keys the prompt's hash; empty gives no hash

    /** Refining the current sound, or starting from it. */
    bool isTransform() const noexcept { return refineCurrent || seedMode == SeedMode::VariationOfCurrent; }
};

struct GenesisSeed
{
    SeedMode mode = SeedMode::CreateFromInit;
    juce::ValueTree state; ///< the seed's parameter state; invalid until resolved
    juce::String sourceName { "unset" };
    bool loadedPatchIndependent = true; ///< the seed does not depend on the loaded patch
};

struct IntentEngineOptions
{
    bool enabled = true;
    bool renderValidationWarning = false;
};

struct GenesisCandidate
{
    juce::String id; ///< the candidateId of its report
    juce::ValueTree state;
    PresetInfo preset;
    PresetGenerationInfo generated;
    juce::String candidateInfoJson; ///< set when the candidate is published
};

struct GenerationResult
{
    bool passed = false;
    bool resolved = false;
    juce::String error, developerFailureReason, userMessage;
    UserOutcomeKind userOutcomeKind = UserOutcomeKind::Success;
    TransformTaskType transformTaskType = TransformTaskType::None;
    SeedMode seedMode = SeedMode::CreateFromInit;
    juce::String seedSource;
    bool loadedPatchIndependent = true;
    PromptIntent intent;
    juce::Array<CandidateRecipe> attemptAnalyses; ///< one per attempt, rejected ones included
    juce::Array<GenesisCandidate> candidates;     ///< the published set, in selection order
    int attemptedCandidateCount = 0, targetCandidateCount = 0, actualCandidateCount = 0;
    juce::StringArray compileFailureReasonCounts, validationFailureReasonCounts; ///< "reason=count", by reason
    int zeroChangeRejectCount = 0, belowMinimumChangeRejectCount = 0, duplicateFinalSignatureRejectCount = 0;
    int nearDuplicateRejectCount = 0, planFamilySkipCount = 0;
    juce::StringArray planFamilySkipByParam, planFamilySkipByFamily;
    bool repairFillAttempted = false;
    int repairFillCandidateCount = 0;
    juce::StringArray firstRejectReasons;
    juce::String finalFailureReason;
    juce::StringArray hardValidationErrors, repairValidationIssues, validationWarnings, validationDiagnostics;
    juce::String intentClass;
    int minimumPublicCandidateCount = 0;
    bool partialCandidateSet = false;
    juce::String partialCandidateSetReason;
    bool atomicTransformIntent = false, semanticContractSatisfied = false;
    juce::String semanticContractType;
    juce::StringArray primaryTransformParamIds, primaryTransformParamValuesByCandidate;
    bool atomicCleanupNoUnrelatedSupportEdits = false;
    bool identityDriftPrevented = false;
    juce::StringArray identityDriftWarnings;

    // Filled by the panel around the generation and read by the data log.
    juce::String preTransformSnapshotHash, postFailureSnapshotHash;
    bool restoreAppliedOnFailure = false, liveStateMutatedDuringFailedGenerate = false, candidatePreviewStateCleared = false;
    bool uiExitedWaitingState = false, failureWasSafeNoMutation = false, previewApplyAttempted = false, previewApplyVerified = false;
    juce::StringArray previewApplyFailedParamIds, verifiedLiveParamValues;
    bool vavavovuzProjectionApplied = false, vavavovuzDelayCleared = false, vavavovuzReverbCleared = false;
    juce::String genesisBaseState, genesisBaseLabel, activePreviewCandidateId;
    int activePreviewCandidateIndex = -1;
    juce::String acceptedCurrentCandidateId;
    int acceptedCurrentCandidateIndex = -1;
    bool manualEditsSinceAccept = false, transformBaseInterlockShown = false;
    juce::String transformBaseInterlockChoice, transformBaseSnapshotHash, baseSnapshotHashBeforeGenerate, baseSnapshotHashAfterGenerate;
    bool transformBasePreserved = false;
};
} // namespace ombrix::intent
