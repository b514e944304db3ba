/*
 * Turns one attempt index into a new pool entry, a counted rejection or a counted duplicate.
 * runCandidateAttempt drives it: analysis, compile and validation fill a CandidateInfo, the guards
 * after them may still clear its passed flag, and the final value signature then separates a
 * duplicate from a new entry. Everything is gathered in the shared GenerationRun, so the order of
 * attempts matters: the first passing candidate with a given signature is the one that stays. Much
 * of the bookkeeping is read back from phrases in the compile report, so the wording of those
 * entries is part of the contract.
 */
#include "intent/generation/CandidateAttempt.h"

#include "intent/compiler/CandidateValidation.h"
#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/IntentAnalysisStage.h"
#include "intent/generation/CandidateDiversity.h"
#include "intent/generation/CandidateWavetableCheck.h"
#include "intent/generation/IntentFidelity.h"
#include "intent/generation/TransformClassification.h"
#include "intent/prompt/PromptText.h"
#include "processor/intent/IntentStateTree.h"
#include "platform/NumericHelpers.h"

namespace ombrix::intent
{
namespace
{
using OMBRIX::Math::clampUnitSaturating;

// The parameter is whatever stands between these two texts, blanks included. If a report entry
// words them differently, planSkipParameter returns empty and the skip goes uncounted.
constexpr const char* kPlanSkipPrefix = "Plan-authoritative skip: ";
constexpr const char* kPlanSkipMiddle = " is outside primary families";
constexpr const char* kArpDriftWarning = "R2-i identity drift guard rejected Transform candidate: ARP_ON would be newly enabled by a "
                                         "non-ARP FX/parameter edit.";
constexpr const char* kDriftWarning = "R3 intent-fidelity proxy drift warning; proxy mode is warning, so the candidate is not rejected.";
constexpr const char* kConvergedWarning = "[AcceptWithWarning] Equivalent Transform attempts converged on one exact result; "
                                          "presentation kept one representative.";

// Counts entries, not occurrences: an entry that holds the text twice still adds 1. The match is
// case-sensitive, unlike the one in anyContainsIgnoringCase.
int countEntriesContaining (const juce::StringArray& list, const juce::String& text)
{
    int count = 0;

    for (const auto& entry : list)
        if (entry.contains (text))
            ++count;

    return count;
}

bool anyContainsIgnoringCase (const juce::StringArray& list, const juce::String& text)
{
    const auto wanted = lowerCasePromptText (text);

    for (const auto& entry : list)
        if (lowerCasePromptText (entry).contains (wanted))
            return true;

    return false;
}

// Keeps the order of first appearance, so entries already in the target stay ahead of the merged
// ones.
void mergeOnce (juce::StringArray& into, const juce::StringArray& from)
{
    for (const auto& entry : from)
        into.addIfNotAlreadyThere (entry);
}

juce::String seedReferenceFor (const GenesisSeed& seed, SeedMode mode)
{
    switch (mode)
    {
        case SeedMode::VariationOfCurrent:
            return "current_state";
        case SeedMode::RetrievalSeed:
            return seed.sourceName;
        case SeedMode::CreateFromInit:
            break;
    }

    return {};
}

// Rebuilds the slot figures of the modulation plan from the report's action texts. A report that
// mentions no slots leaves the plan as it was.
void bookModulationSlots (GenerationRun& run, CandidateInfo& info)
{
    const auto& report = info.compile;
    const auto applied = countEntriesContaining (report.appliedActions, "P0 MOD1-8");
    const auto skipped = countEntriesContaining (report.skippedActions, "NoEmptyP0Slot")
                         + countEntriesContaining (report.skippedActions, "P0 MOD1-8");

    if (applied == 0 && skipped == 0)
        return;

    auto& plan = info.candidatePlan.modPlan;
    plan.routesApplied = applied;
    plan.routesSkipped = skipped;

    // A request count the plan already carries is kept. Otherwise it is derived: 2 applied and 1
    // skipped give 3 requested.
    if (plan.routesRequested == 0)
        plan.routesRequested = applied + skipped;

    // Only the placeholder "none" is replaced, so a route family chosen by the plan survives.
    if (plan.routeFamily == "none")
        plan.routeFamily = "opportunistic_motion_p0";

    plan.allocationMode = run.isTransform ? "transform_mod1_8_empty_first" : "create_mod1_8_variation_empty_first";

    if (skipped > 0)
        plan.skippedReasons.addIfNotAlreadyThere ("variation_current_no_empty_p0_mod_slot");
}

void fillPromptAndSeedFields (const GenerationRun& run, const CandidateRecipe& analysis, const CompiledPatch& patch, CandidateInfo& info)
{
    const auto& intent = run.result.intent;
    info.promptSummary = intent.redactedPrompt;
    info.detectedSoundType = soundTypeName (intent.soundType);
    info.detectedDescriptors = intent.descriptors;

    // The sound's own descriptors come first and the other four lists follow in this order, each
    // text once.
    for (const auto* list : { &intent.performanceDescriptors, &intent.fxDescriptors, &intent.fallbackNotes, &intent.canonicalIntents })
        mergeOnce (info.detectedDescriptors, *list);

    info.variationName = analysis.variationName;
    info.fallbackReason = analysis.routingNote;
    info.generatedMetadataStatus = patch.generation.sourcePromptHash.isNotEmpty() ? "generated metadata attached to candidate info"
                                                                                  : "generated metadata incomplete";
    info.renderValidationStatus = run.options.renderValidationWarning ? "not implemented; warning emitted" : "not implemented";
    info.seedMode = seedModeName (run.request.seedMode);
    info.seedSourceName = run.seed.sourceName;
    info.loadedPatchIndependent = run.seed.loadedPatchIndependent;
}

// The total and both maps move together, one step for each plan skip, so the counts by parameter
// and by family add up to the same number. Other skipped actions are passed over.
void countPlanSkips (GenerationRun& run, const CompileReport& report)
{
    for (const auto& entry : report.skippedActions)
    {
        const auto parameter = planSkipParameter (entry);

        if (parameter.isEmpty())
            continue;

        ++run.planFamilySkipCount;
        incrementReasonCount (run.planFamilySkipByParam, parameter);
        incrementReasonCount (run.planFamilySkipByFamily, planSkipFamily (entry));
    }
}

// Books a failed candidate in two ways: one leading reason for the reject lists, and every error
// text in the count maps. The info itself is not pooled.
void reject (GenerationRun& run, const CandidateInfo& info)
{
    const auto& report = info.compile;
    juce::String first = "unknown_transform_reject";

    // Compile errors outrank validation errors, and warnings speak only when both error lists are
    // empty. The preset text covers a candidate that failed through its flag alone, with no
    // message.
    if (! report.errors.isEmpty())
        first = report.errors[0];
    else if (! info.validationErrors.isEmpty())
        first = info.validationErrors[0];
    else if (! report.warnings.isEmpty())
        first = report.warnings[0];

    run.candidateRejectReasons.addIfNotAlreadyThere (first);
    run.firstRejectReasons.addIfNotAlreadyThere (first);

    for (const auto& error : report.errors)
        incrementReasonCount (run.compileFailureReasonCounts, error);

    for (const auto& error : info.validationErrors)
        incrementReasonCount (run.validationFailureReasonCounts, error);

    // Looks in both error lists but yields a single yes or no, so a message present in both raises
    // a counter once per candidate.
    const auto either = [&] (const char* text)
    { return anyContainsIgnoringCase (report.errors, text) || anyContainsIgnoringCase (info.validationErrors, text); };

    if (either ("zero"))
        ++run.zeroChangeRejectCount;

    if (either ("fewer than"))
        ++run.belowMinimumChangeRejectCount;

    // A "fewer than" message raises this counter as well as the one above, so the three counters
    // overlap and do not add up to the number of rejections.
    if (either ("near-init") || either ("fewer than"))
        ++run.nearInitRejectCount;
}

// Drops the later of two candidates with equal final values and keeps only the counts. In a
// Transform run the pooled twin also carries the convergence warning and the higher duplicate
// counts.
void countDuplicate (GenerationRun& run, const CandidateInfo& info)
{
    const auto& signature = info.diversity.finalValueSignatureHash;
    run.candidateRejectReasons.addIfNotAlreadyThere ("duplicate_final_value_signature");
    run.firstRejectReasons.addIfNotAlreadyThere ("duplicate_final_value_signature");
    ++run.nearDuplicateRejectCount;
    ++run.duplicateFinalSignatureRejectCount;

    if (! run.isTransform)
        return;

    run.validationWarnings.addIfNotAlreadyThere (kConvergedWarning);

    // A signature is recorded only together with its pool entry, so one match is enough and the
    // loop may stop. The entry's poolScore was set when it was pooled and is not recomputed, so
    // the warning added here does not lower it.
    for (auto& entry : run.pool)
    {
        if (entry.info.diversity.finalValueSignatureHash != signature)
            continue;

        entry.info.validationWarnings.addIfNotAlreadyThere (kConvergedWarning);
        ++entry.info.diversity.signatureDuplicateCount;
        ++entry.info.diversity.duplicateSignatureCount;
        break;
    }
}

GenesisCandidate makeCandidate (const GenerationRun& run, const CandidateRecipe& analysis, CompiledPatch& patch, const CandidateInfo& info)
{
    GenesisCandidate candidate;
    candidate.id = info.candidateId;
    candidate.state = patch.state;
    candidate.generated = patch.generation;
    candidate.preset.name = analysis.displayName.isNotEmpty() ? analysis.displayName : juce::String ("Generated Ombrix Preset");
    candidate.preset.author = "Ombrix Intent Engine";
    candidate.preset.description = run.isTransform ? "Generated from local deterministic Transform refinement."
                                                   : "Generated from local deterministic intent.";
    candidate.preset.packId = "Generated";
    candidate.preset.descriptors.type = analysis.typeTags;
    candidate.preset.descriptors.genre = analysis.genreTags;
    candidate.preset.descriptors.character = analysis.characterTags;
    candidate.preset.descriptors.engine = analysis.engineTags;
    candidate.preset.descriptors.freeform = analysis.freeformTags;
    return candidate;
}
} // namespace

// A new key starts at 0 through operator[], so its first increment gives 1. Trimming lets texts
// that differ only in outer blanks share one count.
void incrementReasonCount (ReasonCounts& counts, const juce::String& reason)
{
    const auto trimmed = reason.trim();
    ++counts[trimmed.isEmpty() ? juce::String ("unknown") : trimmed];
}

// For "Plan-authoritative skip: ARP_ON is outside primary families [x]" the prefix is 25
// characters long, the middle text is found at 31, and characters 25 to 30 give "ARP_ON".
juce::String planSkipParameter (const juce::String& skippedAction)
{
    if (! skippedAction.startsWith (kPlanSkipPrefix))
        return {};

    const auto start = juce::String (kPlanSkipPrefix).length();
    const auto middle = skippedAction.indexOf (start, kPlanSkipMiddle);
    return middle >= 0 ? skippedAction.substring (start, middle).trim() : juce::String();
}

// Runs from the first opening to the last closing bracket, so inner brackets stay part of the
// family: "[a[1]]" gives "a[1]". A missing closing bracket gives -1, which the order test below
// also catches.
juce::String planSkipFamily (const juce::String& skippedAction)
{
    const auto open = skippedAction.indexOfChar ('[');
    const auto close = skippedAction.lastIndexOfChar (']');

    if (open < 0 || close < open)
        return "unknown";

    const auto family = skippedAction.substring (open + 1, close).trim();
    return family.isNotEmpty() ? family : juce::String ("unknown");
}

// The three gains reach 0.85 at most and the deductions 0.5, so a score can be negative. Example:
// 12 changes, drift 0.2, specificity 0.6, one degradation and two warnings give 0.075 + 0.44 +
// 0.09 - 0.05 - 0.05 = 0.505. The deductions stop growing at 6 degradations and 8 warnings.
float candidatePoolScore (const CandidateInfo& info)
{
    return 0.15f * clampUnitSaturating ((float) info.changedParameterCount / 24.0f)
           + 0.55f * clampUnitSaturating (1.0f - info.intentFidelity.promptDriftScore)
           + 0.15f * clampUnitSaturating (info.candidatePlan.promptSpecificity01)
           - std::min (0.3f, 0.05f * (float) info.degradationCount)
           - std::min (0.2f, 0.025f * (float) info.validationWarnings.size());
}

void runCandidateAttempt (GenerationRun& run, int attemptIndex, bool repairFill)
{
    ++run.attemptedCandidateCount;
    const auto poolSizeBefore = run.pool.size();
    const auto& intent = run.result.intent;

    auto analysis = analyseCandidateIntent (intent, attemptIndex);
    analysis.seedMode = seedModeName (run.request.seedMode);
    analysis.seedSourceName = run.seed.sourceName;
    analysis.loadedPatchIndependent = run.seed.loadedPatchIndependent;
    analysis.seedReference = seedReferenceFor (run.seed, run.request.seedMode);
    analysis.transformLane = run.isTransform;
    // Recorded before the compile, so rejected and duplicate attempts leave their analysis in the
    // result too.
    run.result.attemptAnalyses.add (analysis);

    CompiledPatch patch;
    // Calling an empty std::function throws, hence the test. A script that returns nothing for
    // this index leads to the same ordinary compile as having no script.
    const auto scripted = run.script ? run.script (attemptIndex) : std::nullopt;

    if (scripted.has_value())
        compilePatch (run.choiceContext, patch, analysis, run.seed.state, run.capabilities, intent, *scripted);
    else
        compilePatch (run.choiceContext, patch, analysis, run.seed.state, run.capabilities, intent);

    if (patch.state.isValid())
    {
        const auto check = checkCandidateWavetableSlots (patch.state, run.wavetables.get());

        if (! check.ok)
        {
            // Set before validateCandidate is called, so the patch it receives already carries the
            // wavetable failure.
            patch.compiled = false;
            patch.report.passed = false;
            patch.report.errors.addIfNotAlreadyThere (check.message);
        }
    }

    auto info = validateCandidate (patch, analysis, run.seed.state, run.capabilities, run.options.renderValidationWarning);

    // Validation keeps a Transform's zero-change error diagnostic; a candidate that changes nothing is still no candidate.
    if (patch.report.zeroChangeTransform)
        info.passed = false;

    info.variationAxis = analysis.variationAxis;
    bookModulationSlots (run, info);
    fillPromptAndSeedFields (run, analysis, patch, info);

    // Comes before the change count and the diversity hashes, because both read the
    // parameterChanges of the same compile report.
    info.diversity.repeatedWriteCount = dedupeParameterWrites (info.compile);
    info.changedParameterCount = info.compile.parameterChanges.size();
    info.intentFidelity = computeIntentFidelity (intent, patch.state);
    computeDiversityHashes (info);

    info.targetCandidateCount = run.targetCount;
    info.repairFillAttempted = repairFill;
    info.suppressorPrePassApplied = anyContainsIgnoringCase (info.compile.appliedActions, texts::kSuppressorPrePassApplied);
    info.intentClass = run.intentClass;
    info.transformTaskType = run.taskType;
    info.minimumPublicCandidateCount = run.minimumPublicCount;
    info.atomicTransformIntent = run.atomic;
    info.semanticContractType = run.atomicAction;
    // A run without an atomic action counts as satisfied. The check is handed info, so it stays
    // below the steps that fill the report and the counts.
    info.semanticContractSatisfied = run.atomic ? atomicContractSatisfied (run.atomicAction, info) : true;

    if (run.isTransform)
        summariseTransformTargets (intent, run.atomicAction, run.atomic, info);

    // Only a seed with the arpeggiator off is guarded; one that already had it on may keep it. A
    // state without ARP_ON reads as 0 and passes, and a value of exactly 0.5 counts as on.
    if (run.arpGuardActive && run.seedArpOff && readParameterFromState (patch.state, "ARP_ON").value_or (0.0f) >= 0.5f)
    {
        info.validationWarnings.addIfNotAlreadyThere (kArpDriftWarning);
        info.validationDiagnostics.addIfNotAlreadyThere ("identity_drift_prevented:ARP_ON:newly_enabled");
        info.validationErrors.addIfNotAlreadyThere ("identity drift guard rejected ARP_ON enable");
        info.passed = false;
        run.result.identityDriftPrevented = true;
        run.result.identityDriftWarnings.addIfNotAlreadyThere (kArpDriftWarning);
    }

    // The text goes into two lists for two readers: the hard errors are merged into the run below,
    // while the validation errors feed the reason counts in reject.
    if (run.atomic && ! info.semanticContractSatisfied)
    {
        info.hardValidationErrors.addIfNotAlreadyThere ("[HardReject] Atomic Transform semantic contract not satisfied after repair: "
                                                        + run.atomicAction);
        info.validationErrors.addIfNotAlreadyThere ("Atomic Transform semantic contract not satisfied: " + run.atomicAction);
        info.passed = false;
    }

    // Merged before the passed test, so the findings of rejected and duplicate attempts reach the
    // run as well.
    mergeOnce (run.hardValidationErrors, info.hardValidationErrors);
    mergeOnce (run.repairValidationIssues, info.repairValidationIssues);
    mergeOnce (run.validationWarnings, info.validationWarnings);
    mergeOnce (run.validationDiagnostics, info.validationDiagnostics);

    countPlanSkips (run, info.compile);

    // Added after the merge above, so it stays with this candidate and does not enter the run's
    // warnings here. It still costs 0.025 in candidatePoolScore while the warning deduction is
    // under its cap.
    if (info.intentFidelity.promptDriftScore > 0.36f)
        info.validationWarnings.add (kDriftWarning);

    // Rejection comes before the signature test, so a failed candidate's signature is not recorded
    // and cannot turn a later passing one into a duplicate.
    if (! info.passed)
    {
        reject (run, info);
        return;
    }

    const auto& signature = info.diversity.finalValueSignatureHash;

    if (run.seenSignatures.contains (signature))
    {
        countDuplicate (run, info);
        return;
    }

    run.seenSignatures.add (signature);

    // The candidate and its score must be taken from info before the move. The signature reference
    // points into info too, so it must not be read after it.
    CandidatePoolEntry entry;
    entry.candidate = makeCandidate (run, analysis, patch, info);
    entry.poolScore = candidatePoolScore (info);
    entry.info = std::move (info);
    run.pool.push_back (std::move (entry));

    // Rejections and duplicates have returned by now, so this adds 1 for the entry just pooled.
    if (repairFill)
        run.repairFillCandidateCount += (int) (run.pool.size() - poolSizeBefore);
}
} // namespace ombrix::intent
