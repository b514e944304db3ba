/*
 * Turns one generation run into the payload of a "generate" event and hands it to the logger's
 * appendEvent. logGenerate builds the prompt object, then lets the converters make the request,
 * intent, result and candidates members. The converters fill juce::DynamicObjects and return them
 * in a juce::var, which shares ownership by reference count. A DynamicObject keeps its properties
 * in insertion order, so the sequence of setProperty calls is the key order of the written line.
 */
#include "intent/datalog/GenerateEvent.h"

#include "intent/datalog/IntentDataLogger.h"

namespace ombrix::intent
{
// Used for both the request and the intent, so a key added here appears in both objects.
juce::var constraintsToJson (const IntentConstraints& constraints)
{
    auto* json = new juce::DynamicObject();
    json->setProperty ("maxCpu", cpuBudgetName (constraints.maxCpu));
    // A new DynamicObject starts with no references; this var takes the first one, and the object
    // is freed when its last var goes.
    return juce::var (json);
}

// The prompt text is left out on purpose of this object: logGenerate writes it through
// buildPromptObject, which decides whether the raw text may appear at all.
juce::var generationRequestToJson (const GenerationRequest& request)
{
    auto* json = new juce::DynamicObject();
    json->setProperty ("candidateCount", request.candidateCount);
    json->setProperty ("seedMode", seedModeName (request.seedMode));
    json->setProperty ("refineCurrent", request.refineCurrent);
    json->setProperty ("manuallySelectedMode", request.manuallySelectedMode);
    json->setProperty ("constraints", constraintsToJson (request.constraints));
    return juce::var (json);
}

// The redacted prompt and its hash, which the intent also holds, are not written here but in the
// prompt object. The constraints are the intent's own and may be compared with the request's.
juce::var generationIntentToJson (const PromptIntent& intent)
{
    const auto& t = intent.targets;
    auto* targets = new juce::DynamicObject();

    // Only the first element spells out std::pair: the element type is deduced from it, and the
    // braced ones after it are converted to that type. A pair's place in this list is the place of
    // its key in the JSON.
    for (const auto& [name, value] : { std::pair { "brightness", t.brightness }, { "movement", t.movement }, { "bassEnergy", t.bassEnergy }, { "noisiness", t.noisiness }, { "width", t.width }, { "aggression", t.aggression }, { "warmth", t.warmth }, { "wetness", t.wetness }, { "pluckiness", t.pluckiness }, { "sustain", t.sustain }, { "analog", t.analog }, { "digital", t.digital }, { "metallic", t.metallic }, { "formant", t.formant } })
        targets->setProperty (name, (double) value);

    auto* json = new juce::DynamicObject();
    json->setProperty ("soundType", soundTypeName (intent.soundType));
    json->setProperty ("polyphony", polyphonyName (intent.polyphony));
    json->setProperty ("targets", juce::var (targets));
    json->setProperty ("descriptors", stringListToVar (intent.descriptors));
    json->setProperty ("performanceDescriptors", stringListToVar (intent.performanceDescriptors));
    json->setProperty ("fxDescriptors", stringListToVar (intent.fxDescriptors));
    json->setProperty ("genreContext", stringListToVar (intent.genreContext));
    json->setProperty ("fallbackNotes", stringListToVar (intent.fallbackNotes));
    json->setProperty ("canonicalIntents", stringListToVar (intent.canonicalIntents));
    json->setProperty ("constraints", constraintsToJson (intent.constraints));
    return juce::var (json);
}

// Copies the fields one by one without checking or combining them, so a failed run gives the same
// keys as a successful one. Setting a key a second time would keep its first place and only
// replace the value.
juce::var generationResultToJson (const GenerationResult& r)
{
    auto* json = new juce::DynamicObject();
    // Copies the pointer, while the list helper below refers to this one; both are used only
    // inside this function, where the object is still alive.
    const auto set = [json] (const char* key, const juce::var& value)
    { json->setProperty (key, value); };
    const auto list = [&set] (const char* key, const juce::StringArray& values)
    { set (key, stringListToVar (values)); };

    set ("passed", r.passed);
    set ("resolved", r.resolved);
    set ("error", r.error);
    set ("developerFailureReason", r.developerFailureReason);
    set ("userMessage", r.userMessage);
    // Coded fields such as this one pass through a name function, so the line carries the name
    // instead of the code.
    set ("userOutcomeKind", userOutcomeKindName (r.userOutcomeKind));
    set ("transformTaskType", transformTaskTypeName (r.transformTaskType));
    set ("seedMode", seedModeName (r.seedMode));
    set ("seedSource", r.seedSource);
    set ("loadedPatchIndependent", r.loadedPatchIndependent);
    set ("attemptedCandidateCount", r.attemptedCandidateCount);
    set ("targetCandidateCount", r.targetCandidateCount);
    set ("actualCandidateCount", r.actualCandidateCount);
    list ("compileFailureReasonCounts", r.compileFailureReasonCounts);
    list ("validationFailureReasonCounts", r.validationFailureReasonCounts);
    set ("zeroChangeRejectCount", r.zeroChangeRejectCount);
    set ("belowMinimumChangeRejectCount", r.belowMinimumChangeRejectCount);
    set ("duplicateFinalSignatureRejectCount", r.duplicateFinalSignatureRejectCount);
    set ("nearDuplicateRejectCount", r.nearDuplicateRejectCount);
    set ("planFamilySkipCount", r.planFamilySkipCount);
    list ("planFamilySkipByParam", r.planFamilySkipByParam);
    list ("planFamilySkipByFamily", r.planFamilySkipByFamily);
    set ("repairFillAttempted", r.repairFillAttempted);
    set ("repairFillCandidateCount", r.repairFillCandidateCount);
    list ("firstRejectReasons", r.firstRejectReasons);
    set ("finalFailureReason", r.finalFailureReason);
    list ("hardValidationErrors", r.hardValidationErrors);
    list ("repairValidationIssues", r.repairValidationIssues);
    list ("validationWarnings", r.validationWarnings);
    list ("validationDiagnostics", r.validationDiagnostics);
    set ("intentClass", r.intentClass);
    set ("minimumPublicCandidateCount", r.minimumPublicCandidateCount);
    set ("partialCandidateSet", r.partialCandidateSet);
    set ("partialCandidateSetReason", r.partialCandidateSetReason);
    set ("atomicTransformIntent", r.atomicTransformIntent);
    set ("semanticContractSatisfied", r.semanticContractSatisfied);
    set ("semanticContractType", r.semanticContractType);
    list ("primaryTransformParamIds", r.primaryTransformParamIds);
    list ("primaryTransformParamValuesByCandidate", r.primaryTransformParamValuesByCandidate);
    set ("atomicCleanupNoUnrelatedSupportEdits", r.atomicCleanupNoUnrelatedSupportEdits);
    set ("preTransformSnapshotHash", r.preTransformSnapshotHash);
    set ("postFailureSnapshotHash", r.postFailureSnapshotHash);
    set ("restoreAppliedOnFailure", r.restoreAppliedOnFailure);
    set ("liveStateMutatedDuringFailedGenerate", r.liveStateMutatedDuringFailedGenerate);
    set ("candidatePreviewStateCleared", r.candidatePreviewStateCleared);
    set ("uiExitedWaitingState", r.uiExitedWaitingState);
    set ("failureWasSafeNoMutation", r.failureWasSafeNoMutation);
    set ("previewApplyAttempted", r.previewApplyAttempted);
    set ("previewApplyVerified", r.previewApplyVerified);
    list ("previewApplyFailedParamIds", r.previewApplyFailedParamIds);
    list ("verifiedLiveParamValues", r.verifiedLiveParamValues);
    set ("vavavovuzProjectionApplied", r.vavavovuzProjectionApplied);
    set ("vavavovuzDelayCleared", r.vavavovuzDelayCleared);
    set ("vavavovuzReverbCleared", r.vavavovuzReverbCleared);
    set ("genesisBaseState", r.genesisBaseState);
    set ("genesisBaseLabel", r.genesisBaseLabel);
    set ("activePreviewCandidateId", r.activePreviewCandidateId);
    set ("activePreviewCandidateIndex", r.activePreviewCandidateIndex);
    set ("acceptedCurrentCandidateId", r.acceptedCurrentCandidateId);
    set ("acceptedCurrentCandidateIndex", r.acceptedCurrentCandidateIndex);
    set ("manualEditsSinceAccept", r.manualEditsSinceAccept);
    set ("transformBaseInterlockShown", r.transformBaseInterlockShown);
    set ("transformBaseInterlockChoice", r.transformBaseInterlockChoice);
    set ("transformBaseSnapshotHash", r.transformBaseSnapshotHash);
    set ("baseSnapshotHashBeforeGenerate", r.baseSnapshotHashBeforeGenerate);
    set ("baseSnapshotHashAfterGenerate", r.baseSnapshotHashAfterGenerate);
    set ("transformBasePreserved", r.transformBasePreserved);
    set ("identityDriftPrevented", r.identityDriftPrevented);
    list ("identityDriftWarnings", r.identityDriftWarnings);
    return juce::var (json);
}

// Defined here beside its converters, though it is a member of the logger. It does its building
// without holding the lock; buildPromptObject and appendEvent each take it for themselves.
void IntentDataLogger::logGenerate (const GenerationRequest& request, const GenerationResult& result)
{
    // Saves building the large payload while logging is off. appendEvent tests the flag again
    // under the lock, since it may change in between.
    if (! enabled.load())
        return;

    auto* payload = new juce::DynamicObject();
    // The raw prompt comes from the request, the redacted one and its hash from the analysed
    // intent.
    payload->setProperty ("prompt", buildPromptObject (request.prompt, result.intent.redactedPrompt, result.intent.promptHash));
    payload->setProperty ("request", generationRequestToJson (request));
    payload->setProperty ("intent", generationIntentToJson (result.intent));
    payload->setProperty ("result", generationResultToJson (result));
    payload->setProperty ("candidates", generationCandidatesToJson (result));
    // The event name matters beyond the label: appendEvent compares it with "generate" to remember
    // the sequence number that later feedback refers to.
    appendEvent ("generate", juce::var (payload));
}

// Walks the candidates in their published order and pairs each with the attempt analysis at the
// same index.
juce::var generationCandidatesToJson (const GenerationResult& result)
{
    juce::Array<juce::var> candidates;

    for (int i = 0; i < result.candidates.size(); ++i)
    {
        const auto& candidate = result.candidates.getReference (i);
        auto* json = new juce::DynamicObject();
        json->setProperty ("candidateId", candidate.id);
        json->setProperty ("candidateIndex", i);
        json->setProperty ("presentationOrder", i);

        // The analysis list may be shorter than the candidate list. With three candidates and two
        // analyses, indices 0 and 1 get the key and index 2 goes without it.
        if (i < result.attemptAnalyses.size())
            json->setProperty ("variationName", result.attemptAnalyses.getReference (i).variationName);

        juce::var report;

        // Clears whatever a failed parse may have left behind, so that the report is written as
        // null and one bad report does not cost the candidate its entry.
        if (juce::JSON::parse (candidate.candidateInfoJson, report).failed())
            report = juce::var();

        json->setProperty ("report", report);

        // A report that is void, an array or a plain value gives no object, and the four keys are
        // then absent. For an object all four are set, and one the report lacks is written as
        // null. The members stay in the report as well.
        if (const auto* object = report.getDynamicObject())
            for (const auto* key : { "variationAxis", "candidatePlan", "intentFidelity", "diversity" })
                json->setProperty (key, object->getProperty (key));

        // Taken from the candidate's own state, so it does not depend on the report having parsed.
        json->setProperty ("fullParameterSnapshot", IntentDataLogger::buildParameterList (candidate.state));
        candidates.add (juce::var (json));
    }

    // Converted to an array var; a run without candidates gives an empty array.
    return candidates;
}
} // namespace ombrix::intent
