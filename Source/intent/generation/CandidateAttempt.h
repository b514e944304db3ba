/*
    One candidate attempt: the compiler's three stages for one attempt
    index, then the engine's own bookkeeping and guards on the candidate's
    report. An attempt either counts as a rejection (its reasons counted in
    the run), or as an exact duplicate of a pooled candidate, or adds one
    entry to the pool with its score; generation then picks the shown set
    from the pool.

    A zero-change Transform candidate (the compile's zeroChangeTransform)
    is rejected here even though validation only notes its error: a
    candidate that changes nothing is never published.

    The run belongs to one generation on one thread at a time.
*/
#pragma once

#include "intent/compiler/CandidateInfo.h"
#include "intent/compiler/CompiledPatch.h"
#include "intent/compiler/GeneratedCapabilityCatalog.h"
#include "intent/generation/GenerationRecords.h"

#include "intent/compiler/PatchCompiler.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace ombrix::intent
{
struct CandidatePoolEntry
{
    GenesisCandidate candidate;
    CandidateInfo info;
    float poolScore = 0.0f;
};

/** Scripted writes standing in for an attempt's main writer, by attempt index; none runs the ordinary passes.
    The fixture runner and the tests fill it to stage exact pools. */
using AttemptScript = std::function<std::optional<ScriptedMainWriter> (int attemptIndex)>;

/** Text to count, iterated by key in character-code order. */
using ReasonCounts = std::map<juce::String, int>;

/** The state the attempts of one generation share; generation creates it and reads the results out. */
struct GenerationRun
{
    GenerationRequest request;
    GenesisSeed seed;
    IntentEngineOptions options;
    GeneratedCapabilityCatalog capabilities;
    std::shared_ptr<const WavetableDataView> wavetables; ///< the generation's catalogue view; null fails every wavetable check
    PatchCompilerContext choiceContext;
    AttemptScript script;
    GenerationResult result;

    bool isTransform = false;
    int targetCount = 1;
    juce::String intentClass;
    TransformTaskType taskType = TransformTaskType::None;
    int minimumPublicCount = 1;
    bool atomic = false;
    juce::String atomicAction;
    bool arpGuardActive = false;
    bool seedArpOff = false;

    std::vector<CandidatePoolEntry> pool;
    juce::StringArray seenSignatures;
    int attemptedCandidateCount = 0;
    int zeroChangeRejectCount = 0, belowMinimumChangeRejectCount = 0, nearInitRejectCount = 0;
    int nearDuplicateRejectCount = 0, duplicateFinalSignatureRejectCount = 0, planFamilySkipCount = 0;
    int repairFillCandidateCount = 0;
    ReasonCounts compileFailureReasonCounts, validationFailureReasonCounts, planFamilySkipByParam, planFamilySkipByFamily;
    juce::StringArray candidateRejectReasons, firstRejectReasons;
    juce::StringArray hardValidationErrors, repairValidationIssues, validationWarnings, validationDiagnostics;
    bool repairFillAttempted = false;
};

/** Adds 1 to the trimmed reason's count; "unknown" for a reason that is then empty. */
void incrementReasonCount (ReasonCounts& counts, const juce::String& reason);

/** The parameter of a "Plan-authoritative skip: ID is outside primary families [family]" entry; empty for any
    other entry. */
juce::String planSkipParameter (const juce::String& skippedAction);

/** The family in brackets of such an entry, "unknown" without one. */
juce::String planSkipFamily (const juce::String& skippedAction);

/** 0.15 of the change count up to 24, 0.55 of the fidelity, 0.15 of the plan's specificity, less the
    degradations (at most 0.3) and the warnings (at most 0.2). */
float candidatePoolScore (const CandidateInfo& info);

/** Runs attempt attemptIndex; changes only the run. */
void runCandidateAttempt (GenerationRun& run, int attemptIndex, bool repairFill);
} // namespace ombrix::intent
