/*
 * Names the validation verdicts and files each finding in the list that belongs to its verdict.
 * Every list drops repeats, so validating the same problem twice leaves one entry.
 */
#include "intent/compiler/CandidateInfo.h"

namespace ombrix::intent
{
juce::String validationVerdictLabel (ValidationVerdict verdict)
{
    switch (verdict)
    {
        case ValidationVerdict::HardReject:
            return "HardReject";
        case ValidationVerdict::RepairAndRevalidate:
            return "RepairAndRevalidate";
        case ValidationVerdict::AcceptWithWarning:
            return "AcceptWithWarning";
        case ValidationVerdict::DiagnosticOnly:
            break;
    }

    // Placed after the switch so that a number outside the enumeration also gets a label.
    return "DiagnosticOnly";
}

void CandidateInfo::addVerdict (ValidationVerdict verdict, const juce::String& text)
{
    const auto labelled = "[" + validationVerdictLabel (verdict) + "] " + text;

    switch (verdict)
    {
        case ValidationVerdict::HardReject:
            hardValidationErrors.addIfNotAlreadyThere (labelled);
            // Repeats are judged by exact text, so the same text under two verdicts is kept in
            // both lists. Only a hard rejection also stores the unlabelled form.
            validationErrors.addIfNotAlreadyThere (text);
            break;
        case ValidationVerdict::RepairAndRevalidate:
            repairValidationIssues.addIfNotAlreadyThere (labelled);
            break;
        case ValidationVerdict::AcceptWithWarning:
            validationWarnings.addIfNotAlreadyThere (labelled);
            break;
        case ValidationVerdict::DiagnosticOnly:
            validationDiagnostics.addIfNotAlreadyThere (labelled);
            break;
    }
}
} // namespace ombrix::intent
