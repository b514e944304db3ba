// The "generate" line: five payload members in order, the result's 69
// fields, candidates with their parsed report, and a failed run that still
// opens a generation for the feedback that follows it.
#include <gtest/gtest.h>

#include "intent/datalog/GenerateEvent.h"
#include "intent/datalog/IntentDataLogger.h"
#include "support/ScopedTestFolder.h"

using namespace ombrix::intent;

namespace
{
// Property order is insertion order, so the results can be compared with an ordered list and
// indexed by position. The value must hold an object, since its pointer is used unchecked.
juce::StringArray keysOf (const juce::var& object)
{
    juce::StringArray keys;

    for (const auto& member : object.getDynamicObject()->getProperties())
        keys.add (member.name.toString());

    return keys;
}

juce::var lastLine (const juce::File& file)
{
    // The text after the last line break is an empty token, so it has to be removed before the
    // last entry is the last event. A carriage return left at the end of a line is white space to
    // the JSON parser.
    auto lines = juce::StringArray::fromTokens (file.loadFileAsString(), "\n", {});
    lines.removeEmptyStrings();
    return juce::JSON::parse (lines[lines.size() - 1]);
}

GenesisCandidate candidate (const juce::String& id, const juce::String& report)
{
    GenesisCandidate c;
    c.id = id;
    c.candidateInfoJson = report;
    c.state = juce::ValueTree ("PARAMS_V2");
    // One PARAM child is enough to give the candidate's parameter snapshot a size of exactly 1.
    c.state.appendChild (juce::ValueTree ("PARAM").setProperty ("id", "ATTACK", nullptr).setProperty ("value", 0.25, nullptr), nullptr);
    return c;
}
} // namespace

TEST (GenerateEvent, FailedRunWithoutCandidatesStillOpensAGeneration)
{
    OMBRIX::Testing::ScopedTestFolder root;
    IntentDataLogger logger (root / "IntentDatasets");
    logger.enabled = true;

    GenerationRequest request;
    request.prompt = "raw words";
    GenerationResult result;
    result.intent.redactedPrompt = "raw words";
    // The value 7 is not a named polyphony, and the log must still get a readable word: it is
    // written as mono. The CPU limit is changed in the result's intent alone, so the request's own
    // block still says normal.
    result.intent.polyphony = (Polyphony) 7;
    result.intent.constraints.maxCpu = 0;
    result.intent.targets.wetness = 0.2f;
    logger.logGenerate (request, result);

    const auto line = lastLine (logger.getLogFile());
    EXPECT_EQ (line["event"].toString(), "generate");
    EXPECT_EQ (keysOf (line)[keysOf (line).size() - 1], "candidates");
    EXPECT_EQ (keysOf (line["prompt"]), juce::StringArray ({ "redacted", "hash" })) << "no raw prompt unless asked for";
    EXPECT_EQ (line["candidates"].size(), 0);
    // The size of a value that is not an array is also 0, so this check is what tells an empty
    // list from null.
    EXPECT_TRUE (line["candidates"].isArray());
    EXPECT_EQ (line["intent"]["polyphony"].toString(), "mono");
    EXPECT_EQ (line["intent"]["constraints"]["maxCpu"].toString(), "eco");
    EXPECT_EQ (line["request"]["constraints"]["maxCpu"].toString(), "normal");
    // Searches the raw text because parsing would hide the digits: the float 0.2 is widened to a
    // double and written without rounding back to 0.2.
    EXPECT_TRUE (logger.getLogFile().loadFileAsString().contains ("\"wetness\": 0.200000002980232"));

    const auto resultKeys = keysOf (line["result"]);
    // The count and the names at the first, fortieth and last place catch a field that is added,
    // dropped or moved across one of these points.
    EXPECT_EQ (resultKeys.size(), 69);
    EXPECT_EQ (resultKeys[0], "passed");
    EXPECT_EQ (resultKeys[39], "atomicCleanupNoUnrelatedSupportEdits");
    EXPECT_EQ (resultKeys[68], "identityDriftWarnings");
    EXPECT_EQ ((int) line["result"]["activePreviewCandidateIndex"], -1);

    // Feedback is dropped while no generation has been logged, so this line exists only because
    // the failed run counted as one. It must point to that run's sequence number.
    logger.logFeedback ("candidate_1", "after_accept", "positive", {}, {});
    EXPECT_EQ ((int) lastLine (logger.getLogFile())["referencedGenerationSeq"], (int) line["seq"]);
}

TEST (GenerateEvent, CandidatesCarryTheirReports)
{
    GenerationResult result;
    // One analysis for two candidates leaves the second without an attempt to take its variation
    // name from.
    result.attemptAnalyses.resize (1);
    result.attemptAnalyses.getReference (0).variationName = "Safe Core";
    result.candidates.add (candidate ("candidate_a", R"({"variationAxis": "SafeCore", "diversity": {"planDistance": 0.5}})"));
    result.candidates.add (candidate ("candidate_b", "not json"));

    const auto candidates = generationCandidatesToJson (result);
    ASSERT_EQ (candidates.size(), 2);

    const auto first = candidates[0];
    // The four members from variationAxis to diversity are lifted out of the report. This report
    // has two of them, and the other two keys still appear, holding null.
    EXPECT_EQ (keysOf (first), juce::StringArray ({ "candidateId", "candidateIndex", "presentationOrder", "variationName", "report",
                                                    "variationAxis", "candidatePlan", "intentFidelity", "diversity",
                                                    "fullParameterSnapshot" }));
    EXPECT_EQ (first["variationAxis"].toString(), "SafeCore");
    EXPECT_TRUE (first["candidatePlan"].isVoid()) << "a member the report lacks is null";
    EXPECT_EQ (first["fullParameterSnapshot"].size(), 1);

    const auto second = candidates[1];
    EXPECT_EQ (keysOf (second), juce::StringArray ({ "candidateId", "candidateIndex", "presentationOrder", "report", "fullParameterSnapshot" }))
        << "no variation name past the attempt list, nothing lifted from a report that does not parse";
    // The report key stays even when its text does not parse, with null as its value, while the
    // lifted members are left out altogether.
    EXPECT_TRUE (second["report"].isVoid());
    EXPECT_EQ ((int) second["presentationOrder"], 1);
}
