/*
 * Turns a prompt and a resolved seed into a published candidate set or a worded refusal, with one
 * GenerationRun carrying the state between steps. The entry point refuses unusable input, reads
 * the request, lets the attempts fill the pool, picks from it, runs the diversity gate, decides
 * the outcome and publishes. The order matters: outcome and counters must be in the result before
 * publish copies them into a candidate's JSON. Picks are passed on as pool indices, so the pool
 * must keep its order and size once picking has begun.
 */
#include "intent/generation/CandidateGeneration.h"

#include "intent/compiler/CandidateInfoJson.h"
#include "intent/generation/CandidateDiversity.h"
#include "intent/generation/CandidateWavetableCheck.h"
#include "intent/generation/TransformClassification.h"
#include "intent/prompt/PromptAnalysis.h"
#include "processor/intent/IntentStateTree.h"

namespace ombrix::intent
{
namespace
{
constexpr const char* kUnchangedTransform = "Zovodev couldn't confidently map that Transform. Your patch is unchanged.";
constexpr const char* kUnsafeTransform = "Zovodev could not run this Transform safely. Your patch is unchanged.";
constexpr const char* kNearDuplicateFallback = "R2 pool selector accepted this candidate as a best-effort fallback after all remaining "
                                               "exact-signature-unique candidates exceeded the parameter-Jaccard target.";

// Keeps first-seen order and compares exact text, so a warning carried by several candidates
// appears once in the result.
void mergeOnce (juce::StringArray& into, const juce::StringArray& from)
{
    for (const auto& entry : from)
        into.addIfNotAlreadyThere (entry);
}

/** The first refusal that applies, as (developer reason, Create message, Transform message, outcome). */
bool refuse (const GenerationInputs& inputs, bool transform, GenerationResult& result)
{
    const auto& request = inputs.request;
    const auto& seed = inputs.seed;
    // Returns true so that a check can refuse and leave in one statement; true means refused, and
    // the caller then returns the result as it stands.
    const auto fail = [&] (const char* reason, const char* createMessage, const char* transformMessage, UserOutcomeKind outcome)
    {
        setGenerationFailure (result, reason, transform ? transformMessage : createMessage, outcome);
        return true;
    };

    if (! inputs.options.enabled)
        return fail ("Ombrix intent engine is disabled by feature flag.", "Zovodev is unavailable right now. Please try again later.",
                     "Zovodev is unavailable right now. Your patch is unchanged.", UserOutcomeKind::HardSafetyFailure);

    // Trimmed here as well, so a prompt of blanks counts as empty.
    if (request.prompt.trim().isEmpty())
    {
        if (! transform)
            return fail ("Prompt is empty.", "Describe a sound before using Create.", "", UserOutcomeKind::HardSafetyFailure);

        // Not returned directly, because the fields below still have to be set: readRequest, which
        // normally fills the task type and minimum count, does not run after a refusal.
        fail ("Transform prompt was empty; no candidate generation was attempted.", "", kUnchangedTransform, UserOutcomeKind::SafeNoMutation);
        result.transformTaskType = TransformTaskType::UnknownNoMutation;
        result.minimumPublicCandidateCount = 0;
        result.finalFailureReason = "unknown_no_mutation";
        return true;
    }

    // A seed resolved for one mode must not serve a request for another: the run would start from
    // a different sound than the one asked for.
    if (request.seedMode != seed.mode)
        return fail ("Seed mode mismatch. No silent fallback was used.", "Zovodev could not start safely. Please try again.",
                     kUnsafeTransform, UserOutcomeKind::HardSafetyFailure);

    if (! seed.state.isValid())
        return fail ("Selected seed state is invalid. No silent fallback was used.", "Zovodev could not start from that source safely.",
                     kUnsafeTransform, UserOutcomeKind::HardSafetyFailure);

    // A Create has to start from the same sound whatever patch is loaded. Both message arguments
    // are the same text because a request with refineCurrent set is a Transform even in
    // CreateFromInit mode, so either could be chosen.
    if (request.seedMode == SeedMode::CreateFromInit && ! seed.loadedPatchIndependent)
    {
        const auto* message = "Zovodev could not start Create safely. Your current patch is unchanged.";
        return fail ("CreateFromInit requires a loaded-patch-independent init seed. No current patch fallback was used.", message, message,
                     UserOutcomeKind::HardSafetyFailure);
    }

    return false;
}

/** Fills the run's reading of the request (step 3 of a generation). */
void readRequest (GenerationRun& run)
{
    auto& result = run.result;
    // The action is an input to the classification below, and both read result.intent, so the
    // prompt must have been analysed first. targetCount must be set too, since the minimum public
    // count depends on it.
    run.atomicAction = detectAtomicAction (result.intent);
    run.taskType = classifyTransformTask (run.request.prompt, run.request.refineCurrent, run.request.seedMode, result.intent, run.atomicAction);
    run.atomic = run.taskType == TransformTaskType::AtomicCleanup;
    run.minimumPublicCount = minimumPublicCountFor (run.taskType, run.targetCount);
    run.intentClass = intentClassName (run.isTransform, run.taskType);

    result.transformTaskType = run.taskType;
    result.minimumPublicCandidateCount = run.minimumPublicCount;
    result.intentClass = run.intentClass;
    result.atomicTransformIntent = run.atomic;
    result.semanticContractType = run.atomicAction;

    // Applies to a Transform that is a parameter or effect change and whose prompt says nothing of
    // arpeggiation; asking for an arpeggio lifts the guard.
    run.arpGuardActive = run.isTransform && isParameterOrFxDelta (run.taskType) && ! mentionsArpeggiation (result.intent);
    // A seed without ARP_ON reads as 0 and so counts as off; a stored value of 0.5 or more counts
    // as on.
    run.seedArpOff = readParameterFromState (run.seed.state, "ARP_ON").value_or (0.0f) < 0.5f;
}

/** Picks up to the target from the pool by selection score; returns the pool indices in pick order. */
std::vector<size_t> pickFromPool (GenerationRun& run)
{
    // A greedy choice: each round scores the untaken entries against those already picked, so an
    // early pick shapes the later ones and is not reconsidered.
    std::vector<size_t> picked;
    std::vector<bool> taken (run.pool.size(), false);

    // The second bound ends the loop when the pool is smaller than the target. It also keeps an
    // empty pool from reaching the indexing below with bestIndex still 0.
    while ((int) picked.size() < run.targetCount && picked.size() < run.pool.size())
    {
        float best = -1000.0f;
        size_t bestIndex = 0;
        float bestP = 0.0f;

        for (size_t i = 0; i < run.pool.size(); ++i)
        {
            if (taken[i])
                continue;

            const auto& entry = run.pool[i];
            const auto ids = writtenParameterIds (entry.info);
            const auto finals = finalParameterValues (entry.info);
            // Measured against the closest pick: p is the highest overlap of written parameters,
            // s, r and q the lowest distances of families, plans and final values. In the first
            // round nothing is picked, so these starting values give each entry the same 0.5 bonus
            // and poolScore alone decides.
            float p = 0.0f, s = 1.0f, r = 1.0f, q = 1.0f;

            for (const auto index : picked)
            {
                const auto& other = run.pool[index];
                p = std::max (p, jaccardSimilarity (ids, writtenParameterIds (other.info)));
                s = std::min (s, 1.0f - jaccardSimilarity (entry.info.candidatePlan.primaryParamFamilies, other.info.candidatePlan.primaryParamFamilies));
                r = std::min (r, candidatePlanDistance (entry.info, other.info));
                q = std::min (q, finalValueMapDistance (finals, finalParameterValues (other.info)));
            }

            // With s = 0.5, r = 0.4 and q = 0.3 the bonus is 0.1 + 0.08 + 0.03 = 0.21 on top of
            // poolScore.
            auto score = 0.2f * s + entry.poolScore + 0.2f * r + 0.1f * q;

            // Two candidates writing 20 parameters each with 19 in common overlap by 19 / 21 =
            // 0.905 and are penalised; with 18 in common it is 18 / 22 = 0.82 and they are not.
            // The penalty is larger than the 0.5 that distances of 1 would earn together. Two
            // empty id lists count as a full overlap.
            if (p > 0.9f)
                score -= 0.65f;

            // Strictly greater, so on a tie the entry that came earlier in the pool wins and the
            // same pool gives the same picks.
            if (score > best)
            {
                best = score;
                bestIndex = i;
                bestP = p;
            }
        }

        // A near duplicate that still wins is kept to fill the set, but marked. bestP holds the
        // winner's own overlap, as p belongs to whichever entry was scored last.
        if (bestP > 0.9f)
        {
            // A reference into the pool, so the marks travel with the record to the gate and to
            // publish. For a partial Transform set the entry function later replaces this reason
            // with the partial one.
            auto& diversity = run.pool[bestIndex].info.diversity;
            diversity.bestEffortAccepted = true;
            diversity.mutationPasses = std::max (diversity.mutationPasses, 1);
            diversity.mutationReason = "pool_selection_near_param_jaccard_fallback";
            run.pool[bestIndex].info.validationWarnings.add (kNearDuplicateFallback);
        }

        taken[bestIndex] = true;
        picked.push_back (bestIndex);
    }

    return picked;
}

// An action not listed here gets the general sentence, so a new cleanup action works without its
// own text.
juce::String cleanupMessage (const juce::String& action)
{
    if (action == "remove_delay")
        return "Removed delay from the current patch. Restore brings it back.";
    if (action == "remove_reverb")
        return "Removed reverb from the current patch. Restore brings it back.";
    if (action == "remove_arp")
        return "Turned off the arpeggiator. Restore brings it back.";

    return "Applied the requested cleanup. Restore brings it back.";
}

/** Sets the outcome, the reason and the messages of the set (step 9). */
void decideOutcome (GenerationRun& run, int n, bool contractHolds)
{
    auto& result = run.result;
    const auto failedMessage = run.isTransform ? juce::String (kUnsafeTransform)
                                               : juce::String ("Zovodev could not build a complete candidate set safely. Try a clearer direction.");

    // Relies on the caller having set passed, from the candidate count and the contract, before
    // this call.
    if (result.passed)
    {
        result.finalFailureReason = {};
        result.developerFailureReason = {};

        // Tested before isTransform so that a cleanup is described by what it removed and not by a
        // number of options.
        if (run.atomic)
        {
            result.userOutcomeKind = UserOutcomeKind::CleanupSuccess;
            result.userMessage = cleanupMessage (run.atomicAction);
        }
        else if (run.isTransform)
        {
            // The condition covers both tests: a CreativeBroad task with a single candidate is a
            // partial success, while another kind of Transform with one candidate is a full one.
            result.userOutcomeKind = run.taskType == TransformTaskType::CreativeBroad && n == 1 ? UserOutcomeKind::PartialSuccess
                                                                                                : UserOutcomeKind::Success;
            result.userMessage = n == 1 ? juce::String ("Generated 1 Transform option. Base: Current sound. Restore is available.")
                                        : "Generated " + juce::String (n) + " Transform options. Base: Current sound. Restore is available.";
        }
        else
        {
            result.userOutcomeKind = UserOutcomeKind::Success;
            result.userMessage = n == 4 ? juce::String ("Generated four preview candidates. Preview one, then Accept as Current to Transform or Save Preset.")
                                        : "Generated " + juce::String (n) + " preview candidates.";
        }

        result.error = {};
        return;
    }

    // A Transform that found nothing and hit no hard validation error ends softly as no mutation.
    // With a hard error it falls through to no_valid_candidates below, which is reported as a
    // safety failure.
    if (run.isTransform && n == 0 && run.hardValidationErrors.isEmpty())
    {
        result.finalFailureReason = "safe_no_mutation";
        // Tells a patch that already fits from a request that was not understood: 12 attempts with
        // 12 zero-change rejects suggest a stronger direction, 11 of 12 do not. The first test
        // keeps a run without attempts from matching as 0 >= 0.
        const bool allUnchanged = run.attemptedCandidateCount > 0 && run.zeroChangeRejectCount >= run.attemptedCandidateCount;
        setGenerationFailure (result, "No valid candidates generated.",
                              allUnchanged ? "Your patch already seems close to that request. Try a stronger direction." : kUnchangedTransform,
                              UserOutcomeKind::SafeNoMutation);
        return;
    }

    // The set did not pass although its contract holds, so the count must be below the minimum.
    if (n > 0 && contractHolds)
    {
        result.finalFailureReason = "candidate_count_below_minimum_public_count";
        setGenerationFailure (result,
                              "Candidate-count gate failed: generated " + juce::String (n) + "/" + juce::String (run.targetCount)
                                  + " valid unique candidates; minimum public count is " + juce::String (run.minimumPublicCount) + ".",
                              failedMessage, UserOutcomeKind::HardSafetyFailure);
    }
    else if (n > 0)
    {
        // Reached with candidates but an unmet contract, which happens for an atomic cleanup where
        // no pick satisfies it.
        result.finalFailureReason = "semantic_contract_not_satisfied";
        setGenerationFailure (result, "Transform semantic contract gate failed after repair: " + run.atomicAction + ".", failedMessage,
                              UserOutcomeKind::HardSafetyFailure);
    }
    else
    {
        result.finalFailureReason = "no_valid_candidates";
        setGenerationFailure (result, "No valid candidates generated.", failedMessage, UserOutcomeKind::HardSafetyFailure);
    }
}

// Must run before publish, which reads actualCandidateCount and the count lines back from the
// result and merges the candidates' own messages into the lists assigned here.
void copyRunFields (GenerationRun& run, int n)
{
    auto& result = run.result;
    result.attemptedCandidateCount = run.attemptedCandidateCount;
    result.actualCandidateCount = n;
    result.compileFailureReasonCounts = reasonCountLines (run.compileFailureReasonCounts);
    result.validationFailureReasonCounts = reasonCountLines (run.validationFailureReasonCounts);
    result.planFamilySkipByParam = reasonCountLines (run.planFamilySkipByParam);
    result.planFamilySkipByFamily = reasonCountLines (run.planFamilySkipByFamily);
    result.zeroChangeRejectCount = run.zeroChangeRejectCount;
    result.belowMinimumChangeRejectCount = run.belowMinimumChangeRejectCount;
    result.duplicateFinalSignatureRejectCount = run.duplicateFinalSignatureRejectCount;
    result.nearDuplicateRejectCount = run.nearDuplicateRejectCount;
    result.planFamilySkipCount = run.planFamilySkipCount;
    result.repairFillAttempted = run.repairFillAttempted;
    result.repairFillCandidateCount = run.repairFillCandidateCount;
    result.firstRejectReasons = run.firstRejectReasons;
    result.hardValidationErrors = run.hardValidationErrors;
    result.repairValidationIssues = run.repairValidationIssues;
    result.validationWarnings = run.validationWarnings;
    result.validationDiagnostics = run.validationDiagnostics;
    // A starting value: true for a removal with at least one pick. publish then combines it with
    // each candidate's own flag, so one candidate with unrelated edits turns it false for the set.
    result.atomicCleanupNoUnrelatedSupportEdits = run.atomic && isRemovalAction (run.atomicAction) && n > 0;
}

// Takes both records by value, so the aggregate figures written here go into the published copy
// and the pool entry stays as it was. Copying the candidate's ValueTree shares the underlying tree
// rather than duplicating it.
void publish (GenerationRun& run, GenesisCandidate candidate, CandidateInfo info)
{
    auto& result = run.result;
    info.attemptedCandidateCount = run.attemptedCandidateCount;
    info.targetCandidateCount = run.targetCount;
    info.actualCandidateCount = result.actualCandidateCount;
    info.candidateRejectReasons = run.candidateRejectReasons;
    info.firstRejectReasons = run.firstRejectReasons;
    info.compileFailureReasonCounts = result.compileFailureReasonCounts;
    info.validationFailureReasonCounts = result.validationFailureReasonCounts;
    info.planFamilySkipByParam = result.planFamilySkipByParam;
    info.planFamilySkipByFamily = result.planFamilySkipByFamily;
    info.zeroChangeRejectCount = run.zeroChangeRejectCount;
    info.belowMinimumChangeRejectCount = run.belowMinimumChangeRejectCount;
    info.duplicateFinalSignatureRejectCount = run.duplicateFinalSignatureRejectCount;
    info.nearDuplicateRejectCount = run.nearDuplicateRejectCount;
    info.nearInitRejectCount = run.nearInitRejectCount;
    info.planFamilySkipCount = run.planFamilySkipCount;
    info.repairFillAttempted = run.repairFillAttempted;
    info.repairFillCandidateCount = run.repairFillCandidateCount;
    info.finalResultPassed = result.passed;
    info.failureReason = info.finalFailureReason = result.finalFailureReason;
    info.intentClass = run.intentClass;
    info.transformTaskType = run.taskType;
    info.userOutcomeKind = result.userOutcomeKind;
    info.developerFailureReason = result.developerFailureReason;
    info.userMessage = result.userMessage;
    info.minimumPublicCandidateCount = run.minimumPublicCount;
    info.partialCandidateSet = result.partialCandidateSet;
    info.partialCandidateSetReason = result.partialCandidateSetReason;
    info.atomicTransformIntent = run.atomic;
    info.semanticContractType = run.atomicAction;

    // The set's contract holds as soon as one cleanup candidate satisfies it, so an atomic
    // candidate keeps its own verdict instead of taking the set's.
    if (! run.atomic)
        info.semanticContractSatisfied = result.semanticContractSatisfied;

    for (const auto& id : info.primaryTransformParamIds)
        result.primaryTransformParamIds.addIfNotAlreadyThere (id);

    // Gives one line per candidate that has such values, its id, a colon and the values joined by
    // bars.
    if (! info.primaryTransformParamValues.isEmpty())
        result.primaryTransformParamValuesByCandidate.add (info.candidateId + ":" + info.primaryTransformParamValues.joinIntoString ("|"));

    if (run.atomic && isRemovalAction (run.atomicAction))
        result.atomicCleanupNoUnrelatedSupportEdits = result.atomicCleanupNoUnrelatedSupportEdits && info.atomicCleanupNoUnrelatedSupportEdits;

    // The picks of a failed run are published too, with the reason attached. Added before the
    // merge below so that it also reaches the result, where the identical text of several
    // candidates is kept once.
    if (! result.passed)
        info.validationWarnings.add ("R2-d aggregate diagnostics: " + result.finalFailureReason + "; rejectReasons="
                                     + run.candidateRejectReasons.joinIntoString (" | "));

    mergeOnce (result.hardValidationErrors, info.hardValidationErrors);
    mergeOnce (result.repairValidationIssues, info.repairValidationIssues);
    mergeOnce (result.validationWarnings, info.validationWarnings);
    mergeOnce (result.validationDiagnostics, info.validationDiagnostics);

    // Written last, after the final change to info, because the JSON is a snapshot. The same text
    // then goes into the generated record and the preset's copy of it, so all three agree.
    candidate.candidateInfoJson = writeCandidateInfoJson (info);
    candidate.generated.candidateReportJson = candidate.candidateInfoJson;
    candidate.preset.generated = candidate.generated;
    result.candidates.add (std::move (candidate));
}
} // namespace

// Sets resolved, which tells a refusal from a stopped run. It leaves finalFailureReason, the
// counters and any candidates alone, so callers set those themselves, before or after.
void setGenerationFailure (GenerationResult& result, const juce::String& developerReason, const juce::String& userMessage,
                           UserOutcomeKind outcome)
{
    result.passed = false;
    result.resolved = true;
    result.error = developerReason;
    result.developerFailureReason = developerReason;
    result.userMessage = userMessage;
    result.userOutcomeKind = outcome;
}

juce::StringArray reasonCountLines (const ReasonCounts& counts)
{
    juce::StringArray lines;

    for (const auto& [reason, count] : counts)
        lines.add (reason + "=" + juce::String (count));

    return lines;
}

int attemptFillFor (int targetCount)
{
    // Targets 1 and 2 are raised to 8 attempts, 3 gives 9 and 4 gives 12.
    return juce::jlimit (8, 12, 3 * targetCount);
}

GenerationResult generateGenesisCandidates (const GenerationInputs& inputs, const std::function<bool()>& shouldStop)
{
    GenerationRun run;
    auto& result = run.result;
    result.seedMode = inputs.request.seedMode;
    result.seedSource = inputs.seed.sourceName;
    result.loadedPatchIndependent = inputs.seed.loadedPatchIndependent;
    run.isTransform = inputs.request.isTransform();

    // Comes before the inputs are copied and the prompt analysed; the seed fields above are
    // already set, so a refusal still reports which seed it concerned.
    if (refuse (inputs, run.isTransform, result))
        return result;

    run.request = inputs.request;
    run.seed = inputs.seed;
    run.options = inputs.options;
    run.capabilities = inputs.capabilities;
    run.wavetables = inputs.wavetables;
    run.script = inputs.script;
    // A wanted count of 0 becomes 1 and one of 7 becomes 4.
    run.targetCount = juce::jlimit (1, 4, inputs.wantedCount);
    result.targetCandidateCount = run.targetCount;
    result.intent = analysePrompt (run.request.prompt, run.request.constraints, run.request.installationSalt);
    readRequest (run);

    if (run.taskType == TransformTaskType::UnknownNoMutation)
    {
        result.finalFailureReason = "unknown_no_mutation";
        setGenerationFailure (result, "Transform classifier found no actionable descriptor or target; generation was skipped.",
                              kUnchangedTransform, UserOutcomeKind::SafeNoMutation);
        return result;
    }

    // Stops instead of switching to Create on its own: the outcome SuggestCreate leaves that
    // choice to the user.
    if (run.taskType == TransformTaskType::NewSoundInTransform)
    {
        result.finalFailureReason = "new_sound_in_transform";
        setGenerationFailure (result,
                              juce::String ("New-sound request was blocked in Transform; no CreateFromInit fallback was run. manuallySelectedMode=")
                                  + (run.request.manuallySelectedMode ? "true" : "false"),
                              "That sounds like a new sound. Use Create, or describe how to change the current patch.",
                              UserOutcomeKind::SuggestCreate);
        return result;
    }

    // Built once, so all attempts work from the same view of the wavetable catalogue.
    run.choiceContext = makeWavetableChoiceContext (run.wavetables);
    run.pool.reserve (12);
    const auto fill = attemptFillFor (run.targetCount);
    // An empty shouldStop is tested first, as calling an empty std::function throws; without one
    // the run goes to its end.
    const auto stopped = [&shouldStop]
    { return shouldStop && shouldStop(); };

    // Create runs its whole allowance to give the picker a choice. A Transform first tries as many
    // attempts as it needs candidates: with a target of 4 that is 4 against 12.
    const auto firstRound = run.isTransform ? run.targetCount : fill;

    for (int index = 0; index < firstRound; ++index)
    {
        // Returns a fresh result, not the partly filled one, so resolved stays false and nothing
        // of the pool leaks out. An attempt already under way is finished first.
        if (stopped())
            return {};

        runCandidateAttempt (run, index, false);
    }

    // Tops up a Transform whose first round left gaps.
    if (run.isTransform && (int) run.pool.size() < run.targetCount)
    {
        run.repairFillAttempted = true;
        run.candidateRejectReasons.addIfNotAlreadyThere ("r2c_transform_repair_fill_attempted");

        // Indices continue where the first round ended, so none is used twice: a target of 4 tries
        // 4 to 11, and stops as soon as the pool holds 4.
        for (int index = run.targetCount; index < fill && (int) run.pool.size() < run.targetCount; ++index)
        {
            if (stopped())
                return {};

            runCandidateAttempt (run, index, true);
        }
    }

    const auto picked = pickFromPool (run);
    const auto n = (int) picked.size();

    bool contractHolds = true;

    // The contract applies to atomic cleanups, and one satisfying pick is enough. It starts false,
    // so an empty pick list fails it.
    if (run.atomic)
    {
        contractHolds = false;

        for (const auto index : picked)
            contractHolds = contractHolds || run.pool[index].info.semanticContractSatisfied;
    }

    result.semanticContractSatisfied = contractHolds;
    result.passed = n >= run.minimumPublicCount && contractHolds;

    // For example 2 candidates of a wanted 4, where the minimum public count is met. The test for
    // n > 0 keeps an empty set from being called partial.
    if (result.passed && run.isTransform && n > 0 && n < run.targetCount)
    {
        result.partialCandidateSet = true;
        result.partialCandidateSetReason = run.atomic                                                   ? "atomic_transform_valid_partial"
                                           : run.taskType == TransformTaskType::CreativeBroad && n == 1 ? "creative_broad_one_safe_variation"
                                                                                                        : "transform_valid_partial";

        // Changes the pool records, so it has to come before publish copies them.
        for (const auto index : picked)
        {
            auto& info = run.pool[index].info;
            info.diversity.mutationReason = result.partialCandidateSetReason;
            info.diversity.bestEffortAccepted = true;
            info.validationWarnings.add ("R2-e Transform partial public result: generated " + juce::String (n) + "/"
                                         + juce::String (run.targetCount) + " valid unique candidates; minimumPublicCandidateCount="
                                         + juce::String (run.minimumPublicCount) + ".");
        }
    }

    // These point into the pool's own storage, so nothing may be added to or removed from the pool
    // until the gate has finished.
    std::vector<CandidateInfo*> chosen;

    for (const auto index : picked)
        chosen.push_back (&run.pool[index].info);

    applyDiversityGate (chosen);

    decideOutcome (run, n, contractHolds);
    result.resolved = true;
    copyRunFields (run, n);

    // Follows pick order, so the first published candidate is the one that scored best against an
    // empty set.
    for (const auto index : picked)
        publish (run, run.pool[index].candidate, run.pool[index].info);

    return result;
}
} // namespace ombrix::intent
