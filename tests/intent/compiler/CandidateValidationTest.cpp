// The validation frame: the verdict lists (labelled, each finding once),
// the compile's errors as findings (a Transform's zero-change error only a
// diagnostic, yet the candidate still fails), the capabilities, the range
// check and its tolerance, the candidate id, and the text-list tests.
#include <gtest/gtest.h>

#include "CompilerSeeds.h"
#include "IntentFixtures.h"
#include "intent/compiler/CandidateValidation.h"
#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/PatchCompiler.h"

#include <regex>

using namespace ombrix::intent;

namespace
{
/** A compiled patch whose state holds the given values and whose report lists each as changed. */
CompiledPatch patchWith (std::initializer_list<std::pair<const char*, double>> values)
{
    CompiledPatch patch;
    // Set by hand so that a finding in a test comes from the values or the report and not from a
    // failed compile.
    patch.compiled = true;
    patch.state = juce::ValueTree ("PARAMS_V2");

    for (const auto& [id, value] : values)
    {
        juce::ValueTree param ("PARAM");
        param.setProperty ("id", id, nullptr);
        // Stored as a full double. The six decimals in the report text would be too coarse a
        // source for the tolerance cases.
        param.setProperty ("value", value, nullptr);
        patch.state.appendChild (param, nullptr);
        // For 0.3 the entry reads "DELAY_MIX: (absent in seed) -> 0.300000". The text before the
        // colon is the id that the range check looks up in the state.
        patch.report.parameterChanges.add (juce::String (id) + ": (absent in seed) -> " + texts::fixed (value, 6));
    }

    return patch;
}

// Runs the real validation against the generated catalogue, so ids, ranges and capabilities in
// these tests must exist there. The default recipe is not a Transform, which makes count errors
// hard rejects unless a test passes its own recipe.
CandidateInfo validate (const CompiledPatch& patch, const CandidateRecipe& recipe = {}, bool render = false)
{
    return validateCandidate (patch, recipe, {}, buildGeneratedCapabilityCatalog(), render);
}
} // namespace

// A repeated finding is kept once per list. A hard reject goes into two lists, labelled in
// hardValidationErrors and as plain text in validationErrors; the milder verdicts never reach
// validationErrors.
TEST (CandidateValidation, VerdictsAreLabelledAndListedOnce)
{
    CandidateInfo info;
    info.addVerdict (ValidationVerdict::HardReject, "broken");
    info.addVerdict (ValidationVerdict::HardReject, "broken");
    info.addVerdict (ValidationVerdict::RepairAndRevalidate, "mend");
    info.addVerdict (ValidationVerdict::AcceptWithWarning, "odd");
    info.addVerdict (ValidationVerdict::DiagnosticOnly, "note");
    info.addVerdict (ValidationVerdict::DiagnosticOnly, "note");

    EXPECT_EQ (info.hardValidationErrors, juce::StringArray ("[HardReject] broken"));
    EXPECT_EQ (info.validationErrors, juce::StringArray ("broken"));
    EXPECT_EQ (info.repairValidationIssues, juce::StringArray ("[RepairAndRevalidate] mend"));
    EXPECT_EQ (info.validationWarnings, juce::StringArray ("[AcceptWithWarning] odd"));
    EXPECT_EQ (info.validationDiagnostics, juce::StringArray ("[DiagnosticOnly] note"));
}

// The check walks the report's change entries, takes the id from each and looks up the value in
// the state. The cases therefore break either the entry, the stored value or the agreement between
// the two.
TEST (CandidateValidation, TheRangeCheckHoldsEveryChangeToTheCatalogue)
{
    struct Case
    {
        const char* what;
        CompiledPatch patch;
        const char* finding; ///< the HardReject text, or nullptr for a pass
    };

    // The report claims a REVERB_MIX change that the state does not hold. The valid DELAY_MIX
    // beside it must not add a finding.
    auto listedNotStored = patchWith ({ { "DELAY_MIX", 0.3 } });
    listedNotStored.report.parameterChanges.add ("REVERB_MIX: (absent in seed) -> 0.200000");
    auto noColon = patchWith ({});
    // Without a colon no id can be read, so the expected message below ends in an empty id.
    noColon.report.parameterChanges.add ("REVERB_MIX 0.2");
    auto nan = patchWith ({});
    // The value sits on the root instead of in a PARAM child, a place the state reader also looks
    // at. The finding is thus about the value not being finite and not about a missing parameter.
    nan.state.setProperty ("DELAY_MIX", std::numeric_limits<double>::quiet_NaN(), nullptr);
    nan.report.parameterChanges.add ("DELAY_MIX: 0.000000 -> nan");

    // The tolerance lies between 5e-6 and 2e-5: for a maximum of 1, a mix of 1.000005 passes and
    // 1.00002 fails. The lower end is held in the same way, so -0.00002 fails too.
    const Case cases[] = {
        { "in range", patchWith ({ { "DELAY_MIX", 0.3 }, { "FILTER1_CUTOFF", 20000.0 } }), nullptr },
        { "5e-6 over", patchWith ({ { "DELAY_MIX", 1.0 + 5.0e-6 } }), nullptr },
        { "2e-5 over", patchWith ({ { "DELAY_MIX", 1.0 + 2.0e-5 } }), "Candidate parameter is missing, non-finite, or outside its approved range: DELAY_MIX" },
        { "2e-5 under", patchWith ({ { "DELAY_MIX", -2.0e-5 } }), "Candidate parameter is missing, non-finite, or outside its approved range: DELAY_MIX" },
        { "not approved", patchWith ({ { "OSC1_SECRET", 0.5 } }), "Candidate contains an unsupported parameter write: OSC1_SECRET" },
        { "listed, not stored", listedNotStored, "Candidate parameter is missing, non-finite, or outside its approved range: REVERB_MIX" },
        { "no id", noColon, "Candidate contains an unsupported parameter write: " },
        { "not finite", nan, "Candidate parameter is missing, non-finite, or outside its approved range: DELAY_MIX" },
    };

    for (const auto& c : cases)
    {
        // Names the case in each failure message, since all cases run through the same lines.
        SCOPED_TRACE (c.what);
        const auto info = validate (c.patch);
        EXPECT_EQ (info.passed, c.finding == nullptr);
        EXPECT_EQ (info.validationErrors, c.finding == nullptr ? juce::StringArray() : juce::StringArray (c.finding));
        // Each error must also appear in the labelled list, so both lists have the same length.
        EXPECT_EQ (info.hardValidationErrors.size(), info.validationErrors.size());
    }
}

// Separates two reasons for failing: a hard finding, and the compiled flag, which fails a
// candidate even when its list of hard errors is empty.
TEST (CandidateValidation, CompileErrorsCapabilitiesAndTheCompiledFlag)
{
    // A Transform's zero-change error is only a diagnostic, but the compile failed, so the candidate does too.
    auto zero = patchWith ({});
    // The state itself stays valid, so the flag and the report's error are the only things wrong
    // with this patch.
    zero.compiled = false;
    zero.report.addError (texts::kZeroChangeTransform);
    CandidateRecipe transform;
    transform.transformLane = true;
    const auto zeroInfo = validate (zero, transform);
    EXPECT_TRUE (zeroInfo.hardValidationErrors.isEmpty());
    EXPECT_TRUE (zeroInfo.validationDiagnostics.contains ("[DiagnosticOnly] " + juce::String (texts::kZeroChangeTransform)));
    EXPECT_FALSE (zeroInfo.passed);
    // The same patch with the default recipe: only the lane decides whether this error is a
    // diagnostic or a hard reject.
    EXPECT_TRUE (validate (zero).hardValidationErrors.contains ("[HardReject] " + juce::String (texts::kZeroChangeTransform)))
        << "outside the Transform lane it is a hard reject";

    auto fewer = patchWith ({ { "DELAY_MIX", 0.3 } });
    fewer.report.addError ("Candidate changed FEWER THAN 5 approved APVTS parameters for seed mode VariationOfCurrent.");
    EXPECT_TRUE (validate (fewer, transform).hardValidationErrors.isEmpty()) << "the marker is found in any letter case";

    // Capabilities: an unknown one fails, a known one in another letter case does not.
    CandidateRecipe asking;
    // The unknown name is asked for twice to show that it is listed and reported once.
    asking.requestedCapabilities = { "LFO_BASIC", "warp_drive", "warp_drive" };
    auto fine = patchWith ({ { "DELAY_MIX", 0.3 } });
    fine.report.requestedCapabilities = { "arp_basic" };
    const auto capabilities = validate (fine, asking);
    // The report's capabilities come first, then the recipe's. Each keeps the spelling it was
    // asked for in, although the lookup ignores letter case.
    EXPECT_EQ (capabilities.requestedCapabilities, juce::StringArray ({ "arp_basic", "LFO_BASIC", "warp_drive" }));
    EXPECT_EQ (capabilities.missingCapabilities, juce::StringArray ("warp_drive"));
    // The error text is general and names no capability; the name itself is found in
    // missingCapabilities.
    EXPECT_EQ (capabilities.validationErrors, juce::StringArray ("Unknown generated capability present."));
    EXPECT_FALSE (capabilities.passed);

    // No state: the compile failed, whatever else holds.
    CompiledPatch none;
    // The default patch has no state, so this listed change cannot be looked up. Validation goes
    // on after the compile error and reports both, in this order.
    none.report.parameterChanges.add ("DELAY_MIX: 0.000000 -> 0.300000");
    const auto noneInfo = validate (none);
    EXPECT_EQ (noneInfo.validationErrors, juce::StringArray ({ "Compile failed or candidate state is invalid.",
                                                               "Candidate parameter is missing, non-finite, or outside its approved range: DELAY_MIX" }));

    // Only soft findings pass when compiled; a failed compile never passes.
    auto soft = patchWith ({ { "DELAY_MIX", 0.3 } });
    EXPECT_TRUE (validate (soft).passed);
    // Nothing but the flag changes between the two calls, so it alone turns a pass into a failure.
    soft.compiled = false;
    EXPECT_FALSE (validate (soft).passed);
}

// Validation also assembles the candidate: it copies the report's lists and counts and joins the
// recipe's plan with the plans of the compiled patch.
TEST (CandidateValidation, FillsTheCandidateFromTheReportAndPlans)
{
    auto patch = patchWith ({ { "DELAY_MIX", 0.3 } });
    patch.report.degradationReasons = { "a", "b" };
    patch.report.degradationCount = 2;
    patch.report.substitutePlans = { "c" };
    // The strategies are set on the patch and not on the recipe, so finding them in the
    // candidate's plan below proves that the compiled plans replace the recipe's.
    patch.filterCore.strategyId = "compiled_filter";
    patch.performance.strategyId = "compiled_performance";
    CandidateRecipe recipe;
    recipe.plan.textureFamily = "glass";

    const auto info = validate (patch, recipe, true);
    // The match covers the whole text: the prefix, then exactly 32 lower-case hex digits and
    // nothing after them.
    EXPECT_TRUE (std::regex_match (info.candidateId.toStdString(), std::regex ("candidate_[0-9a-f]{32}"))) << info.candidateId;
    // Validating the same patch again must give another id, so an id cannot serve to recognise
    // equal patches.
    EXPECT_NE (validate (patch).candidateId, info.candidateId);
    EXPECT_EQ (info.compile.parameterChanges, patch.report.parameterChanges);
    EXPECT_EQ (info.degradationReasons, patch.report.degradationReasons);
    EXPECT_EQ (info.degradationCount, 2);
    EXPECT_EQ (info.substitutePlans, patch.report.substitutePlans);
    // The recipe's other plan fields survive when the filter and performance plans are replaced.
    EXPECT_EQ (info.candidatePlan.textureFamily, "glass");
    EXPECT_EQ (info.candidatePlan.filterCorePlan.strategyId, "compiled_filter");
    EXPECT_EQ (info.candidatePlan.performancePlan.strategyId, "compiled_performance");
    // Asking for a render changes only the wording of this note; with or without it, exactly one
    // diagnostic is expected.
    EXPECT_EQ (info.validationDiagnostics, juce::StringArray ("[DiagnosticOnly] Developer prototype: render validation is not implemented yet."));
    EXPECT_EQ (validate (patch).validationDiagnostics, juce::StringArray ("[DiagnosticOnly] Render validation not enabled for this developer prototype."));
}

// Contrasts matching a whole parameter id with matching a bare prefix, and fixes the result for
// empty texts and empty lists.
TEST (CandidateValidation, TextListTests)
{
    const juce::StringArray list { "DELAY_MIX: 0.1 -> 0.0", "DELAY_MIXER: 1 -> 2", "REVERB_MIX: 0 -> 1" };
    EXPECT_TRUE (isChangeEntryFor (list[0], "DELAY_MIX"));
    // The id has to end where the colon stands, so DELAY_MIXER is not taken for DELAY_MIX. The
    // plain prefix count below does include it and gives 2.
    EXPECT_FALSE (isChangeEntryFor (list[1], "DELAY_MIX"));
    EXPECT_EQ (countEntriesStartingWith (list, "DELAY_MIX"), 2);
    EXPECT_EQ (countEntriesStartingWith (list, ""), 3);
    EXPECT_TRUE (anyEntryStartsWith (list, "REVERB"));
    EXPECT_FALSE (anyEntryStartsWith (list, "reverb"));
    // An empty text matches each entry there is, but an empty list has no entry to match.
    EXPECT_FALSE (anyEntryStartsWith ({}, ""));
    EXPECT_TRUE (anyEntryContains (list, "-> 1"));
    EXPECT_TRUE (anyEntryContains (list, ""));
    EXPECT_FALSE (anyEntryContains ({}, ""));
}

// Ties the error texts to the code that reads them. The first part passes the shared constants
// directly, the second lets a real compile write its own report.
TEST (CandidateValidation, EveryCompileTextReachesItsChecker)
{
    // The texts the frame writes are the ones validation reads: a Transform's two count errors are diagnostics.
    for (const auto& [writes, error] : { std::pair { 0, texts::kZeroChangeTransform }, { 0, texts::kFewerThan } })
    {
        juce::ignoreUnused (writes);
        auto patch = patchWith ({});
        patch.report.addError (error);
        CandidateRecipe transform;
        transform.transformLane = true;
        EXPECT_TRUE (validate (patch, transform).hardValidationErrors.isEmpty()) << error;
    }

    // And a real compile's report: a Transform that changes nothing.
    PatchCompilerContext context;
    CompiledPatch patch;
    CandidateRecipe recipe;
    recipe.seedMode = "VariationOfCurrent";
    recipe.transformLane = true;
    // The seed holds the whole layout at its defaults and the recipe asks for no change, so the
    // compile ends in the zero-change error.
    compilePatch (context, patch, recipe, OMBRIX::Testing::makeLayoutSeed(), buildGeneratedCapabilityCatalog(), {}, {});
    // If the compile had changed something, the checks below would say nothing about this error,
    // so the test stops here.
    ASSERT_TRUE (patch.report.zeroChangeTransform);
    const auto info = validate (patch, recipe);
    EXPECT_TRUE (info.hardValidationErrors.isEmpty());
    EXPECT_FALSE (info.passed);
}
