/*
 * Judges a compiled candidate and gathers the findings in a CandidateInfo. validateCandidate
 * copies the compile report and the settled plan parts into it, passes it through each check in
 * turn, and decides the pass flag last from what they added. The list helpers at the end match
 * change lines and other entries by exact, case-sensitive text.
 */
#include "intent/compiler/CandidateValidation.h"

#include "intent/compiler/CompilerStateTree.h"
#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/SemanticContracts.h"
#include "intent/prompt/PromptText.h"
#include "processor/intent/ApprovedParameterCatalog.h"

#include <cmath>

namespace ombrix::intent
{
namespace
{
// An absolute margin, not scaled to the parameter's range: with a maximum of 1.0, a value of
// 1.000005 is accepted and 1.00002 is rejected.
constexpr float kRangeTolerance = 1.0e-5f;

/** "candidate_" and the 32 lower-case hex digits of a new random UUID. */
juce::String newCandidateId()
{
    return "candidate_" + juce::Uuid().toString().toLowerCase();
}

// The error is lowered before the search but the markers are not, so the markers must themselves
// be lower case to match.
bool isTransformDiagnostic (const juce::String& error)
{
    const auto lowered = lowerCasePromptText (error);
    return lowered.contains (texts::kZeroChangeMarker) || lowered.contains (texts::kFewerThanMarker);
}

// "cutoff: 0.2" gives "cutoff". A line without a colon, or one that starts with it, gives an empty
// id, which checkApprovedRanges rejects.
juce::String changeEntryId (const juce::String& entry)
{
    const auto colon = entry.indexOfChar (':');
    return colon > 0 ? entry.substring (0, colon).trim() : juce::String();
}
} // namespace

CandidateInfo validateCandidate (const CompiledPatch& patch, const CandidateRecipe& recipe, const juce::ValueTree& seedState,
                                 const GeneratedCapabilityCatalog& capabilities, bool renderValidation)
{
    CandidateInfo info;
    info.candidateId = newCandidateId();

    const auto& report = patch.report;
    info.compile = report;
    info.requestedCapabilities = report.requestedCapabilities;
    info.appliedCapabilities = report.appliedCapabilities;
    info.degradationReasons = report.degradationReasons;
    info.substitutePlans = report.substitutePlans;
    info.degradationCount = report.degradationCount;

    info.candidatePlan = recipe.plan;
    // Must come before the contracts: the filter and macro checks read these parts from
    // info.candidatePlan, not from the recipe.
    info.candidatePlan.filterCorePlan = patch.filterCore;
    info.candidatePlan.performancePlan = patch.performance;

    if (! patch.state.isValid())
        info.addVerdict (ValidationVerdict::HardReject, texts::kCompileFailed);

    // Both conditions are needed for leniency: a zero-change error is only a diagnostic in the
    // Transform lane and a hard reject outside it.
    for (const auto& error : report.errors)
        info.addVerdict (recipe.transformLane && isTransformDiagnostic (error) ? ValidationVerdict::DiagnosticOnly : ValidationVerdict::HardReject,
                         error);

    for (const auto& capability : recipe.requestedCapabilities)
    {
        info.requestedCapabilities.addIfNotAlreadyThere (capability);

        if (! capabilities.hasCapability (capability))
            info.missingCapabilities.addIfNotAlreadyThere (capability);
    }

    // One verdict covers any number of unknown capabilities; missingCapabilities holds the
    // individual ids.
    if (! info.missingCapabilities.isEmpty())
        info.addVerdict (ValidationVerdict::HardReject, texts::kUnknownCapabilityPresent);

    checkApprovedRanges (patch, info);
    checkRouteOwnershipContract (report, info);
    checkDryContracts (recipe, report, info);
    checkArpContract (recipe, patch, info);
    checkFxSecondaryControlContract (recipe, report, info);
    checkAnalogClassicsContract (patch, info);
    checkFilterCoreContract (info.candidatePlan.filterCorePlan, info);
    checkPerformanceMacroContract (patch, seedState, recipe.seedMode, info.candidatePlan.filterCorePlan, info.candidatePlan.performancePlan,
                                   info);

    info.addVerdict (ValidationVerdict::DiagnosticOnly, renderValidation ? texts::kRenderValidationPrototype : texts::kRenderValidationDisabled);
    // Has to follow every check, because a hard error added later would not be reflected in the
    // flag.
    info.passed = patch.compiled && info.hardValidationErrors.isEmpty();
    return info;
}

void checkApprovedRanges (const CompiledPatch& patch, CandidateInfo& info)
{
    const auto catalogue = buildApprovedParameterCatalog();
    const IndexedStateTree state (patch.state);

    for (const auto& entry : patch.report.parameterChanges)
    {
        const auto id = changeEntryId (entry);
        const auto spec = catalogue.find (id);

        // The continue also protects the code below, which dereferences spec and needs it to hold
        // a value.
        if (id.isEmpty() || ! spec.has_value())
        {
            info.addVerdict (ValidationVerdict::HardReject, texts::kUnsupportedWrite + id);
            continue;
        }

        const auto value = state.read (id);

        // The presence test comes first so that an empty optional is never dereferenced. The
        // finite test is needed because comparisons with NaN are false, so NaN would otherwise
        // pass both limits.
        if (! value.has_value() || ! std::isfinite (*value) || *value < spec->minimum - kRangeTolerance || *value > spec->maximum + kRangeTolerance)
            info.addVerdict (ValidationVerdict::HardReject, texts::kOutsideApprovedRange + id);
    }
}

bool isChangeEntryFor (const juce::String& entry, const juce::String& parameterId)
{
    // The colon stops an id from matching a longer one: "osc1" does not match "osc10: 0.5".
    return entry.startsWith (parameterId + ":");
}

bool anyEntryStartsWith (const juce::StringArray& list, const juce::String& prefix)
{
    return countEntriesStartingWith (list, prefix) > 0;
}

int countEntriesStartingWith (const juce::StringArray& list, const juce::String& prefix)
{
    int count = 0;

    for (const auto& entry : list)
        if (entry.startsWith (prefix))
            ++count;

    return count;
}

bool anyEntryContains (const juce::StringArray& list, const juce::String& text)
{
    for (const auto& entry : list)
        if (entry.contains (text))
            return true;

    return false;
}
} // namespace ombrix::intent
