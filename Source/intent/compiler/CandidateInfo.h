/*
    CandidateInfo: what validation says of one compiled candidate, whether it
    passed and why not, with the findings under their four verdicts. Only a
    HardReject finding fails a candidate; the other three are recorded for
    the user and the data log.

    validateCandidate creates and fills the fields below; candidate
    generation adds its own afterwards. A plain value; any thread.
*/
#pragma once

#include "intent/compiler/CandidatePlan.h"
#include "intent/compiler/CompiledPatch.h"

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

struct CandidateInfo
{
    bool passed = false;
    juce::String candidateId; ///< "candidate_" and 32 lower-case hex digits
    CandidatePlan candidatePlan;
    CompileReport compile;
    juce::StringArray requestedCapabilities, missingCapabilities, appliedCapabilities, degradationReasons, substitutePlans;
    int degradationCount = 0;

    juce::StringArray validationWarnings;     ///< "[AcceptWithWarning] ..."
    juce::StringArray validationErrors;       ///< the HardReject findings' bare texts
    juce::StringArray hardValidationErrors;   ///< "[HardReject] ..."
    juce::StringArray repairValidationIssues; ///< "[RepairAndRevalidate] ..."
    juce::StringArray validationDiagnostics;  ///< "[DiagnosticOnly] ..."

    /** Records a finding once under its verdict as "[Label] text"; a HardReject also once, bare, in
        validationErrors. */
    void addVerdict (ValidationVerdict verdict, const juce::String& text);
};
} // namespace ombrix::intent
