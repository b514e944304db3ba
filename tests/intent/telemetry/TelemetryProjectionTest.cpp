/*
 * Feeds hand-written JSON log lines to projectTelemetryBatch and checks the batch that comes back:
 * a body with one JSON object per line, a header first and the projected events after it. The
 * fixture lines refer to each other by candidate id and sequence number, so the tests can see data
 * from a generate line reappear on later events. The two numbers passed with the lines are a
 * sequence window whose lower end is excluded and whose upper end is included. Smaller tests pin
 * the id, token and truth helpers, and a last one bounds the processor time for a long log.
 */
#include "intent/telemetry/TelemetryProjection.h"

#include "intent/telemetry/TelemetryGenerateEvent.h"
#include "platform/UntrustedDocuments.h"
#include "processor/intent/IntentStateTree.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace ombrix::intent;

namespace
{
// Both ids have 16 hex digits after the prefix, the shortest form isWellFormedCandidateId accepts.
// Shortening either would make it malformed.
const juce::String kCandidateA = "candidate_0123456789abcdef";
const juce::String kCandidateB = "candidate_fedcba9876543210";

// Returns the members without the surrounding braces, so that the caller can append event-specific
// members before closing the object. Every line gets the same time, so only seq tells lines apart.
// The two times agree: 09:05:07.042 at +01:00 is 08:05:07.042 UTC, the instant timestampMs gives.
juce::String envelope (int seq, const juce::String& event)
{
    return "\"schema\": \"ombrix.intent.datalog\", \"schemaVersion\": \"1.0.0\", \"event\": \"" + event
           + "\", \"tsUtc\": \"2025-01-31T09:05:07.042+01:00\", \"timestampMs\": 1738310707042, \"sessionId\": \"abc\", \"seq\": "
           + juce::String (seq) + ", \"build\": {\"intentEngine\": \"intent-engine-0.5.0\", \"compiler\": \"patch-compiler-0.5.0\"}";
}

/** A session as the data log holds it: a generation with two candidates and what the user did with them. */
juce::StringArray fixtureLines()
{
    // The 69 numbered keys are filler that the projection must drop. Of the three real keys one is
    // null, so two are expected to survive.
    juce::String result = "{";
    for (int i = 0; i < 69; ++i)
        result << (i == 0 ? "" : ", ") << "\"key" << i << "\": " << i;
    result << ", \"passed\": true, \"seedStateHash\": null, \"userMessage\": \"ok\"}";

    // The middle entry of parameterChanges has no "name: from -> to" shape and the first has no
    // numeric start value, which covers a rejected entry and one without a "from". The plan hash
    // differs per candidate, so a test can tell which one a later event was matched to.
    const auto candidate = [] (const juce::String& id, int index, const juce::String& planHash)
    {
        return "{\"candidateId\": \"" + id + "\", \"candidateIndex\": " + juce::String (index) + ", \"presentationOrder\": "
               + juce::String (index) + ", \"variationName\": \"Safe Core\", \"report\": {\"variationAxis\": \"HarmonicBody\", "
               + "\"compile\": {\"parameterChanges\": [\"FILTER1_CUTOFF: (absent in seed) -> 0.7\", \"bad\", \"MASTER_LEVEL: 0.5 -> 0.8\"]}, "
               + "\"candidatePlan\": {\"textureFamily\": \"pad\"}, \"diversity\": {\"candidatePlanHash\": \"" + planHash + "\"}}, "
               + "\"fullParameterSnapshot\": [{\"id\": \"FILTER1_CUTOFF\", \"value\": 0.7}]}";
    };

    // Sequence numbers run from 7 to 13, one per event kind. The restore event, the truncated JSON
    // and the empty line add nothing to the batch, yet must not make it fail. Changing a number
    // here also changes the windows and the generation id the tests expect.
    return {
        "{" + envelope (7, "generate") + ", \"prompt\": {\"redacted\": \"warm pad\", \"hash\": \"sha256:00\", \"raw\": \"my secret\"}, "
            + "\"request\": {\"seedMode\": \"init\", \"unlisted\": 1}, \"intent\": {\"soundType\": \"pad\"}, \"result\": " + result
            + ", \"candidates\": [" + candidate (kCandidateA, 0, "planA") + ", " + candidate (kCandidateB, 1, "planB") + "]}",
        "{" + envelope (8, "preview") + ", \"candidateId\": \"" + kCandidateB + "\", \"success\": true, \"report\": \"r\"}",
        "{" + envelope (9, "accept") + ", \"candidateId\": \"" + kCandidateB + "\", \"acceptedCandidateId\": \"" + kCandidateB
            + "\", \"success\": true, \"acceptedBaseStateHash\": \"sha256:aa\"}",
        "{" + envelope (10, "refinement_delta") + ", \"candidateId\": \"" + kCandidateB + "\", \"acceptedCandidateId\": \"" + kCandidateB
            + "\", \"prompt\": {\"redacted\": \"warm pad\", \"hash\": \"sha256:00\", \"raw\": \"my secret\"}, \"edits\": [{\"id\": \"X\", \"from\": 0.25, \"to\": 0.75}, {\"id\": \"Y\", \"from\": 1}]}",
        "{" + envelope (11, "feedback") + ", \"referencedGenerationSeq\": 7, \"acceptedCandidateId\": \"" + kCandidateB
            + "\", \"stage\": \"After_Save\", \"sentiment\": \"Positive\", \"tags\": [\" NAILED_IT \", \"bogus\"], \"freeTextPresent\": true, \"text\": \"bell \\u0007 and \xf0\x9f\x8e\xb9\"}",
        "{" + envelope (12, "save_dialog") + ", \"candidateId\": \"" + kCandidateB + "\", \"success\": true}",
        "{" + envelope (13, "restore") + ", \"candidateId\": \"" + kCandidateB + "\", \"success\": true}",
        "{\"event\": \"preview\", \"seq\": 14, broken",
        "",
    };
}

// Parses the body back into one value per line. It uses EXPECT because GoogleTest's ASSERT macros
// need a function returning void; a line that fails to parse is still pushed, so indices keep
// matching the lines.
std::vector<juce::var> bodyLines (const TelemetryProjectionResult& result)
{
    std::vector<juce::var> lines;
    // Without trimEnd the final newline would give an extra empty string, which would then be
    // parsed as JSON.
    for (const auto& text : juce::StringArray::fromLines (result.body.trimEnd()))
    {
        juce::var parsed;
        EXPECT_TRUE (OMBRIX::Platform::parseUntrustedJson (text, parsed).wasOk()) << text;
        lines.push_back (parsed);
    }
    return lines;
}

// Keys come back in the order the object holds them, so comparing the arrays checks order as well
// as presence. A value that isn't an object gives an empty array.
juce::StringArray keysOf (const juce::var& object)
{
    juce::StringArray keys;
    if (auto* members = object.getDynamicObject())
        for (const auto& member : members->getProperties())
            keys.add (member.name.toString());
    return keys;
}
} // namespace

TEST (TelemetryProjection, ProjectsASessionIntoOneBatch)
{
    const auto result = projectTelemetryBatch (fixtureLines(), "anon", 0, 100);
    ASSERT_TRUE (result.ok);
    // Six of the nine fixture lines count; restore, the broken line and the empty one do not.
    EXPECT_EQ (result.eventCount, 6);
    EXPECT_EQ (result.batchId.length(), 32);
    EXPECT_TRUE (result.body.endsWith ("\n"));
    EXPECT_FALSE (result.body.contains ("secret")) << "the raw prompt is never projected";

    const auto lines = bodyLines (result);
    // Six events plus the header. This is an ASSERT because the fixed indices below would be out
    // of range on a shorter list.
    ASSERT_EQ (lines.size(), 7u);
    EXPECT_EQ (keysOf (lines[0]), juce::StringArray ({ "type", "batchId", "pluginVersion", "pluginFormat", "platform", "osVersion", "schema",
                                                       "schemaVersion", "anonId", "createdAt" }));
    EXPECT_EQ (lines[0]["osVersion"].toString(), "Linux");

    juce::StringArray types;
    for (size_t i = 1; i < lines.size(); ++i)
        types.add (lines[i]["eventType"].toString());
    EXPECT_EQ (types, juce::StringArray ({ "generate", "preview", "accept", "refinement_delta", "feedback", "save_dialog" }));

    const juce::StringArray envelopeKeys { "eventType", "sessionId", "generationId", "seq", "schema", "schemaVersion", "tsUtc",
                                           "timestampMs", "pluginVersion", "intentEngineVersion", "compilerVersion",
                                           "generatorFingerprint" };
    // The id is built from the session id and the seq of the generate line, here "abc" and 7, and
    // takes 24 characters of the hash. Later events must carry this same id rather than one made
    // from their own seq.
    const auto generationId = "generation_" + hashText ("abc:7").substring (7, 31);
    for (size_t i = 1; i < lines.size(); ++i)
    {
        const auto keys = keysOf (lines[i]);
        // Compares just the first 12 keys, because the members after them depend on the event
        // type.
        EXPECT_EQ (juce::StringArray (keys.strings.getRawDataPointer(), 12), envelopeKeys) << i;
        EXPECT_EQ (lines[i]["generationId"].toString(), generationId);
    }

    const auto& generate = lines[1];
    EXPECT_EQ (keysOf (generate["request"]), juce::StringArray ({ "seedMode" }));
    EXPECT_EQ (keysOf (generate["result"]), juce::StringArray ({ "passed", "userMessage" })) << "only listed, non-null keys";
    // Pins the size of the list of allowed result keys, so adding or removing one means updating
    // this number.
    EXPECT_EQ (getNumGenerateResultKeys(), 52);
    const auto& candidate = generate["candidates"][1];
    EXPECT_EQ (candidate["candidatePlanHash"].toString(), "planB");
    EXPECT_EQ (keysOf (candidate).getReference (keysOf (candidate).size() - 1), "fullParameterSnapshot");
    // Three changes go in and "bad" is dropped. The cutoff entry stays but has no "from", since
    // its seed value is absent.
    EXPECT_EQ (candidate["parameters"].size(), 2);
    EXPECT_FALSE (candidate["parameters"][0].hasProperty ("from"));

    EXPECT_EQ ((int) lines[2]["candidateIndex"], 1) << "the preview finds the generation's candidate";
    // Edit Y has no "to" and is left out, while X gives 0.75 - 0.25 = 0.5.
    EXPECT_EQ ((int) lines[4]["editCount"], 1);
    EXPECT_EQ ((double) lines[4]["deltas"][0]["delta"], 0.5);
    EXPECT_FALSE (lines[4].hasProperty ("rawPrompt"));
    EXPECT_EQ (lines[5]["stage"].toString(), "after_save");
    // The feedback line holds no plan hash itself; it is found through acceptedCandidateId in the
    // generate line.
    EXPECT_EQ (lines[5]["candidatePlanHash"].toString(), "planB");
    // " NAILED_IT " is accepted despite its spaces and capitals, and "bogus" is dropped.
    EXPECT_EQ (lines[5]["tags"].size(), 1);
    // fromUTF8 is needed because juce::String's plain char constructor expects ASCII.
    EXPECT_TRUE (lines[5]["text"].toString().contains (juce::String::fromUTF8 ("\xf0\x9f\x8e\xb9")));
}

TEST (TelemetryProjection, WindowsAndEmptyBatches)
{
    const auto lines = fixtureLines();
    // Window 7 to 9 yields seq 8 and 9. The generate line at 7 is still read as context, which is
    // why the body can name its generation.
    const auto later = projectTelemetryBatch (lines, {}, 7, 9);
    ASSERT_TRUE (later.ok);
    EXPECT_EQ (later.eventCount, 2) << "the generate line before the window is not sent again";
    EXPECT_TRUE (later.body.contains ("generation_" + hashText ("abc:7").substring (7, 31)));
    // The header is the first line, and an empty anonymous id is replaced by one of 32 characters.
    EXPECT_EQ (juce::JSON::parse (juce::StringArray::fromLines (later.body)[0])["anonId"].toString().length(), 32);

    // Only the restore event at 13 lies in this window, as save_dialog at 12 sits on the excluded
    // end. The result fails with an empty body but still carries a batch id.
    const auto restoreOnly = projectTelemetryBatch (lines, "a", 12, 13);
    EXPECT_FALSE (restoreOnly.ok);
    EXPECT_EQ (restoreOnly.eventCount, 0);
    EXPECT_TRUE (restoreOnly.body.isEmpty());
    EXPECT_EQ (restoreOnly.errorMessage, "No projectable telemetry events found.");
    EXPECT_EQ (restoreOnly.batchId.length(), 32);

    // Equal ends leave nothing in the window. The batch id repeats for equal inputs and changes
    // with the upper end.
    EXPECT_FALSE (projectTelemetryBatch (lines, "a", 9, 9).ok);
    EXPECT_EQ (makeBatchId ("f", 0, 9), makeBatchId ("f", 0, 9));
    EXPECT_NE (makeBatchId ("f", 0, 9), makeBatchId ("f", 0, 8));
}

TEST (TelemetryProjection, CandidateIdsMustBeOfTheEnginesForm)
{
    // The cases sit on both sides of each limit: 16 to 64 hex digits pass, 15 and 65 fail, and the
    // prefix is case-sensitive.
    const struct
    {
        int hexDigits;
        const char* prefix;
        bool kept;
    } cases[] = { { 15, "candidate_", false }, { 16, "candidate_", true }, { 64, "candidate_", true }, { 65, "candidate_", false }, { 16, "Candidate_", false } };
    for (const auto& c : cases)
        EXPECT_EQ (isWellFormedCandidateId (c.prefix + juce::String::repeatedString ("a", c.hexDigits)), c.kept) << c.hexDigits;
    // The length is right at 16, but "g" is not a hex digit.
    EXPECT_FALSE (isWellFormedCandidateId ("candidate_0123456789abcdeg"));

    EXPECT_TRUE (hasSensitiveToken ("call 5551"));
    EXPECT_FALSE (hasSensitiveToken ("call 555"));
    EXPECT_TRUE (hasSensitiveToken ("Www.x"));
    EXPECT_TRUE (isTruthy ("TRUE"));
    EXPECT_FALSE (isTruthy ("yes"));
    EXPECT_FALSE (isTruthy (0));
}

TEST (TelemetryProjection, ALargeFileProjectsQuickly)
{
    juce::StringArray lines;
    // Every hundredth line from seq 1 is a generate, giving 200 of them and 19800 previews. Each
    // preview names a candidate, so a lookup that rescanned the log per event would show up in the
    // time.
    for (int seq = 1; seq <= 20000; ++seq)
        lines.add ("{" + envelope (seq, seq % 100 == 1 ? "generate" : "preview") + ", \"candidateId\": \"" + kCandidateA + "\", \"success\": true}");

    // The thread's own processor time, so that other work on a busy machine does not count.
    const auto cpuMs = []
    {
        timespec now {};
        ::clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        // Seconds and nanoseconds are joined into milliseconds: 2 s and 500000000 ns give 2500.0.
        // The clock belongs to the calling thread, so both readings must be taken on the thread
        // that runs the projection.
        return (double) now.tv_sec * 1000.0 + (double) now.tv_nsec / 1.0e6;
    };
    const auto started = cpuMs();
    const auto result = projectTelemetryBatch (lines, "a", 0, 20000);
    EXPECT_LT (cpuMs() - started, 1000.0);
    // The upper end 20000 is included, so every line counts, even though the generate lines here
    // list no candidates.
    EXPECT_EQ (result.eventCount, 20000);
}
