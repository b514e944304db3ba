/*
 * Turns one parsed "generate" line into the event built from it. projectGenerateEvent first
 * refills the shared context, because the envelope built next is handed that context and later
 * lines are projected with it too. Request, intent and result then pass through fixed key lists,
 * and each candidate goes through projectCandidate. New objects are put in a juce::var at once:
 * the var holds the reference count, so the raw pointer beside it is good only while some var
 * still refers to the object.
 */
#include "intent/telemetry/TelemetryGenerateEvent.h"

#include "processor/intent/IntentStateTree.h"

namespace ombrix::intent
{
namespace
{
// Works as a filter: a key of the line's result that is not named here is left out of the event,
// so a new figure must be added to this list to be carried. copyListedProperties sets the
// properties in this order. At namespace scope the array behind an initializer_list lives as long
// as the list, so functions can use it at any later time.
const std::initializer_list<const char*> kResultKeys {
    "passed", "resolved", "error", "developerFailureReason", "userMessage", "userOutcomeKind", "transformTaskType",
    "seedMode", "seedSource", "seedStateHash", "loadedPatchIndependent", "attemptedCandidateCount",
    "targetCandidateCount", "actualCandidateCount", "compileFailureReasonCounts", "validationFailureReasonCounts",
    "zeroChangeRejectCount", "belowMinimumChangeRejectCount", "duplicateFinalSignatureRejectCount",
    "nearDuplicateRejectCount", "planFamilySkipCount", "planFamilySkipByParam", "planFamilySkipByFamily",
    "repairFillAttempted", "repairFillCandidateCount", "firstRejectReasons", "finalFailureReason",
    "hardValidationErrors", "repairValidationIssues", "validationWarnings", "validationDiagnostics", "intentClass",
    "minimumPublicCandidateCount", "partialCandidateSet", "partialCandidateSetReason", "atomicTransformIntent",
    "semanticContractSatisfied", "semanticContractType", "preTransformSnapshotHash", "postFailureSnapshotHash",
    "restoreAppliedOnFailure", "liveStateMutatedDuringFailedGenerate", "candidatePreviewStateCleared",
    "uiExitedWaitingState", "failureWasSafeNoMutation", "previewApplyAttempted", "previewApplyVerified",
    "previewApplyFailedParamIds", "verifiedLiveParamValues", "vavavovuzProjectionApplied", "vavavovuzDelayCleared",
    "vavavovuzReverbCleared"
};

// JUCE holds a JSON null as a void var, so a key given as null counts as absent, while 0, false
// and an empty text count as present.
bool isPresent (const juce::var& value)
{
    return ! value.isVoid() && ! value.isUndefined();
}

// The test is on presence and not on value, so a stored 0 is kept: at position 2, a candidate with
// the key set to 0 gives 0 and one without the key gives 2. refillContext and projectCandidate
// both use this, so the table and the event agree on a candidate's index.
int candidateIndexOf (const juce::var& candidate, const juce::Identifier& key, int position)
{
    return isPresent (getJsonProperty (candidate, key)) ? getJsonInt (candidate, key, position) : position;
}

// A non-empty text directly in the report wins, and "diversity" is read only as the fallback. The
// result is empty when neither has one, which refillContext tests before storing.
juce::String ownOrDiversity (const juce::var& report, const juce::Identifier& key)
{
    const auto own = getJsonString (report, key);
    return own.isNotEmpty() ? own : getJsonString (getJsonProperty (report, "diversity"), key);
}

void refillContext (const juce::var& line, TelemetryProjectionContext& context)
{
    // Session "s1" and seq 7 are hashed as "s1:7", so a line projected again for a later batch
    // gets the same generation id. The 24 characters kept are those after the "sha256:" prefix.
    const auto digest = hashText (getJsonString (line, "sessionId") + ":" + juce::String (getJsonInt (line, "seq", 0)));
    context.generationId = "generation_" + digest.fromFirstOccurrenceOf ("sha256:", false, false).substring (0, 24);
    // Cleared before the early return below, so a run without a candidate array leaves empty
    // tables and not those of the run before.
    context.candidateIndexById.clear();
    context.candidatePlanHashById.clear();
    context.finalValueSignatureHashById.clear();

    const auto* candidates = getJsonProperty (line, "candidates").getArray();
    if (candidates == nullptr)
        return;

    for (int position = 0; position < candidates->size(); ++position)
    {
        const auto& candidate = candidates->getReference (position);
        const auto id = getJsonString (candidate, "candidateId");
        // The id is the key of all three tables, so a candidate without one cannot be entered. The
        // position still advances: if the first element has no id, the second falls back to index
        // 1, its true place in the array.
        if (id.isEmpty())
            continue;

        const auto report = getJsonProperty (candidate, "report");
        context.candidateIndexById[id] = candidateIndexOf (candidate, "candidateIndex", position);
        // An empty hash makes no entry, so a missing key in either hash table means that the
        // report gave none.
        if (const auto plan = ownOrDiversity (report, "candidatePlanHash"); plan.isNotEmpty())
            context.candidatePlanHashById[id] = plan;
        if (const auto signature = ownOrDiversity (report, "finalValueSignatureHash"); signature.isNotEmpty())
            context.finalValueSignatureHashById[id] = signature;
    }
}

// Sets each listed key whether or not the source has it, unlike copyListedProperties. The keys
// refer to an array that lasts only until the end of the caller's statement, so they must not be
// stored.
void copyMembers (juce::DynamicObject& target, const juce::var& source, std::initializer_list<const char*> keys)
{
    for (const auto* key : keys)
        target.setProperty (key, copyOf (source, key));
}

// Like copyMembers, but the value goes through getJsonString and so lands as text.
void textMembers (juce::DynamicObject& target, const juce::var& source, std::initializer_list<const char*> keys)
{
    for (const auto* key : keys)
        target.setProperty (key, getJsonString (source, key));
}

// Lifts chosen figures out of the plan, fidelity and diversity objects to the candidate's top
// level, and also sets those three objects whole. A DynamicObject keeps its properties in the
// order they were first set, so merging the alternating copyMembers and textMembers calls would
// reorder them.
juce::var projectCandidate (const juce::var& candidate, int position)
{
    const auto report = getJsonProperty (candidate, "report");
    const auto plan = getJsonProperty (report, "candidatePlan");
    const auto fidelity = getJsonProperty (report, "intentFidelity");
    const auto diversity = getJsonProperty (report, "diversity");

    auto* object = new juce::DynamicObject();
    const juce::var held (object);
    object->setProperty ("candidateId", getJsonString (candidate, "candidateId"));
    object->setProperty ("candidateIndex", candidateIndexOf (candidate, "candidateIndex", position));
    object->setProperty ("presentationOrder", candidateIndexOf (candidate, "presentationOrder", position));
    const auto ownName = getJsonString (candidate, "variationName");
    object->setProperty ("variationName", ownName.isNotEmpty() ? ownName : getJsonString (report, "variationName"));
    copyMembers (*object, report, { "capabilities", "missingCapabilities", "requestedCapabilities", "appliedCapabilities", "degradationReasons", "substitutePlans", "degradationCount", "changedParameterCount" });
    textMembers (*object, report, { "transformTaskType", "userOutcomeKind", "developerFailureReason", "userMessage", "intentClass" });
    copyMembers (*object, report, { "minimumPublicCandidateCount", "partialCandidateSet" });
    textMembers (*object, report, { "partialCandidateSetReason" });
    copyMembers (*object, report, { "atomicTransformIntent", "semanticContractSatisfied" });
    textMembers (*object, report, { "semanticContractType" });
    copyMembers (*object, report, { "previewApplyAttempted", "previewApplyVerified", "previewApplyFailedParamIds", "verifiedLiveParamValues", "vavavovuzProjectionApplied", "vavavovuzDelayCleared", "vavavovuzReverbCleared" });
    textMembers (*object, report, { "fallbackReason" });
    copyMembers (*object, report, { "validationErrors", "hardValidationErrors", "repairValidationIssues", "validationWarnings", "validationDiagnostics" });
    // The source holds texts, and malformed ones are dropped, so this list can be shorter than the
    // one in the report.
    object->setProperty ("parameters", parseParameterChanges (getJsonProperty (getJsonProperty (report, "compile"), "parameterChanges")));
    object->setProperty ("variationAxis", getJsonString (report, "variationAxis"));
    object->setProperty ("candidatePlan", plan);
    copyMembers (*object, plan, { "promptSpecificity01", "adaptiveDiversityTarget", "bodyOverlays", "fxPlan", "modPlan" });
    textMembers (*object, plan, { "textureFamily" });
    copyMembers (*object, plan, { "primaryParamFamilies", "suppressedFamilies" });
    object->setProperty ("intentFidelity", fidelity);
    copyMembers (*object, fidelity, { "intentFidelityScore", "promptDriftScore", "passedIntentFidelity" });
    object->setProperty ("diversity", diversity);
    textMembers (*object, diversity, { "candidatePlanHash", "paramSetHash", "finalValueSignatureHash" });
    copyMembers (*object, diversity, { "familyDistance", "planDistance", "finalValueDistance", "duplicateSignatureCount", "mutationPasses", "diversityTargetMet", "bestEffortAccepted" });
    setCopyUnlessMissing (*object, candidate, "fullParameterSnapshot");
    return held;
}
} // namespace

// This is the length of the list; a given event can hold fewer keys, since those its result lacks
// are left out.
int getNumGenerateResultKeys()
{
    return static_cast<int> (kResultKeys.size());
}

// Gives an object even when nothing is copied, so a line without a "request" yields an empty one
// and not a void value.
juce::var copyListedProperties (const juce::var& source, std::initializer_list<const char*> keys)
{
    auto* copy = new juce::DynamicObject();
    const juce::var held (copy);
    for (const auto* key : keys)
        setCopyUnlessMissing (*copy, source, key);
    return held;
}

juce::var parseParameterChange (const juce::String& text)
{
    const auto colon = text.indexOfChar (':');
    const auto arrow = text.indexOf ("->");
    // For "cutoff: 0.2 -> 0.5" the colon is at 6 and the arrow at 12, which gives "cutoff", "0.2"
    // and "0.5" after trimming. A colon at 0 would mean no id, and one after the arrow belongs to
    // the target value.
    if (colon <= 0 || arrow < 0 || colon >= arrow)
        return {};

    const auto id = text.substring (0, colon).trim();
    const auto from = text.substring (colon + 1, arrow).trim();
    const auto to = text.substring (arrow + 2).trim();
    if (id.isEmpty() || to.isEmpty())
        return {};

    auto* entry = new juce::DynamicObject();
    const juce::var held (entry);
    entry->setProperty ("id", id);
    // Matches anywhere in the text and in any case, so "(Absent)" counts. An empty text does not
    // match and is stored as it is.
    if (! from.containsIgnoreCase ("absent"))
        entry->setProperty ("from", from);
    entry->setProperty ("to", to);
    return held;
}

juce::Array<juce::var> parseParameterChanges (const juce::var& changes)
{
    juce::Array<juce::var> entries;
    if (const auto* items = changes.getArray())
        for (const auto& item : *items)
            if (const auto entry = parseParameterChange (item.toString()); entry.isObject())
                entries.add (entry);
    return entries;
}

juce::var projectGenerateEvent (const juce::var& line, TelemetryProjectionContext& context)
{
    refillContext (line, context);

    const auto prompt = getJsonProperty (line, "prompt");
    auto* event = new juce::DynamicObject();
    const juce::var held (event);
    buildTelemetryEnvelope (*event, line, "generate", context);
    // The raw prompt never leaves the machine: only its redacted form and salted hash do.
    event->setProperty ("promptHash", getJsonString (prompt, "hash"));
    event->setProperty ("promptRedacted", getJsonString (prompt, "redacted"));
    event->setProperty ("request", copyListedProperties (getJsonProperty (line, "request"),
                                                         { "candidateCount", "seedMode", "refineCurrent",
                                                           "manuallySelectedMode", "constraints" }));
    event->setProperty ("intent", copyListedProperties (getJsonProperty (line, "intent"),
                                                        { "soundType", "polyphony", "targets", "descriptors",
                                                          "performanceDescriptors", "fxDescriptors", "genreContext",
                                                          "fallbackNotes", "canonicalIntents" }));
    event->setProperty ("result", copyListedProperties (getJsonProperty (line, "result"), kResultKeys));

    juce::Array<juce::var> candidates;
    // Candidates without an id are kept here, although refillContext leaves them out of its
    // tables.
    if (const auto* given = getJsonProperty (line, "candidates").getArray())
        for (int position = 0; position < given->size(); ++position)
            candidates.add (projectCandidate (given->getReference (position), position));
    event->setProperty ("candidates", candidates);
    return held;
}
} // namespace ombrix::intent
