/*
 * Checks the parts an upload pass is built from, one at a time and without a server: judging a
 * reply, forming the endpoint, reading and writing the state file and the anonymous id, and
 * scanning a session log. Replies are built in memory, and files are written by hand into
 * temporary folders, so malformed input can be given exactly.
 */
#include "intent/upload/DataLogScan.h"
#include "intent/upload/SubmitterState.h"
#include "intent/upload/UploadTransport.h"
#include "support/DataLogFixture.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

using namespace ombrix::intent;

namespace
{
// Builds the reply of an exchange that went through, whatever its status; the failure field has to
// say none, or the status would not count. The body is the bare UTF-8 bytes without a terminator.
OMBRIX::Platform::HttpReply reply (int status, const juce::String& body)
{
    OMBRIX::Platform::HttpReply r;
    r.failure = OMBRIX::Platform::HttpFailure::none;
    r.status = status;
    r.body.append (body.toRawUTF8(), body.getNumBytesAsUTF8());
    r.bodyBytes = (juce::int64) r.body.getSize();
    return r;
}
} // namespace

TEST (UploadTransport, ClassifiesReplies)
{
    // A 200 is accepted only with success true and every event accounted for: by allEventsStored,
    // or by accepted plus duplicate events, as in 7 + 3 = 10. A rejected event spoils that same
    // sum. Too large is known by the status 413 or by the text of a 400. The lower-case
    // ingest_disabled counts as a JSON code or error, the upper-case form only in a plain text
    // body.
    const struct
    {
        int status;
        const char* body;
        // The size of the batch sent, which the counts in the reply are measured against.
        int events;
        UploadOutcome outcome;
    } cases[] = {
        { 200, R"({"success": true, "allEventsStored": true})", 3, UploadOutcome::Accepted },
        { 200, R"({"success": true, "allEventsStored": false, "acceptedEvents": 7, "duplicateEvents": 3})", 10, UploadOutcome::Accepted },
        { 200, R"({"success": true, "acceptedEvents": 7, "duplicateEvents": 3, "rejected": 1})", 10, UploadOutcome::Failed },
        { 200, R"({"success": true, "accepted": 0})", 10, UploadOutcome::Failed },
        { 200, R"({"allEventsStored": true})", 1, UploadOutcome::Failed },
        { 200, "<html>success</html>", 1, UploadOutcome::Failed },
        { 413, "", 1, UploadOutcome::TooLarge },
        { 400, "Request Entity Too Large", 1, UploadOutcome::TooLarge },
        { 403, R"({"code": "ingest_disabled"})", 1, UploadOutcome::IngestDisabled },
        { 403, R"({"error": "ingest_disabled"})", 1, UploadOutcome::IngestDisabled },
        { 403, R"({"code": "INGEST_DISABLED"})", 1, UploadOutcome::Failed },
        { 403, "INGEST_DISABLED for now", 1, UploadOutcome::IngestDisabled },
        { 403, "forbidden", 1, UploadOutcome::Failed },
    };
    for (const auto& c : cases)
    {
        const auto result = classifyUploadReply (reply (c.status, c.body), c.events);
        EXPECT_EQ (result.outcome, c.outcome) << c.status << " " << c.body;
        // The text follows the status alone, whatever the outcome.
        EXPECT_EQ (result.statusText, "http_" + juce::String (c.status));
    }

    // A reply left at its defaults stands for an exchange that brought no answer.
    OMBRIX::Platform::HttpReply nothing;
    EXPECT_EQ (classifyUploadReply (nothing, 1).statusText, "transport");
}

TEST (UploadTransport, TheEndpointLiesBelowTheServiceAddressOnly)
{
    // Set in every build: a developer build must use this address, any other must ignore it.
    const OMBRIX::Testing::ScopedEnvironment overridden ("OMBRIX_INTENT_INGEST_ENDPOINT", "https://elsewhere.example/ingest");
    const juce::String base = OMBRIX_DEVELOPER_BUILD ? "https://elsewhere.example/ingest" : "https://svc.example/api/intent/ingest";
    // The blanks and both trailing slashes go before the path is added, so no double slash is
    // left.
    EXPECT_EQ (resolveIngestEndpoint ("  https://svc.example/api// "), base);
    // In a developer build the override would answer these calls too and hide the rules.
    if (! OMBRIX_DEVELOPER_BUILD)
    {
        // The name localhost becomes the numeric loopback address, and the port is kept.
        EXPECT_EQ (resolveIngestEndpoint ("http://localhost:8080/"), "http://127.0.0.1:8080/intent/ingest");
        EXPECT_EQ (resolveIngestEndpoint ("   "), "") << "no built-in host";
    }
}

TEST (SubmitterState, ReadsLenientlyAndWritesOneLine)
{
    const OMBRIX::Testing::ScopedTestFolder folder;
    const auto file = folder / kSubmitterStateFileName;

    // Valid JSON, but not an object, so every field falls back to its default.
    file.replaceWithText ("[]");
    auto state = SubmitterState::load (folder.get());
    EXPECT_FALSE (state.participationEnabled) << "a state that says nothing is no consent";
    EXPECT_EQ (state.lastStatus, "idle_no_files");

    // The offset is a string and completed is a number, and both are still read. Entry "b" is not
    // an object and is dropped, which leaves one file.
    file.replaceWithText (R"({"participationEnabled": true, "files": {"a.jsonl": {"lastUploadedOffset": "123", "completed": 1}, "b": 4}})");
    state = SubmitterState::load (folder.get());
    EXPECT_TRUE (state.participationEnabled);
    ASSERT_EQ (state.files.size(), 1u);
    EXPECT_EQ (state.files["a.jsonl"].lastUploadedOffset, 123);
    EXPECT_TRUE (state.files["a.jsonl"].completed);

    // The last argument, the failure cause, is empty, so its key is left out of the file
    // altogether.
    state.recordAttempt ("accepted", "https://e/intent/ingest", 1, 0, "http_200", {});
    ASSERT_TRUE (state.save (folder.get()));
    auto text = file.loadFileAsString();
    EXPECT_TRUE (text.contains ("\"lastResponseCode\": \"http_200\""));
    EXPECT_FALSE (text.contains ("lastFailureStatus"));
    EXPECT_TRUE (text.endsWith ("}\r\n"));
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1) << "no staged file is left";

    // An empty response code must also remove the http_200 stored by the attempt before.
    state.recordAttempt ("consent_disabled", {}, 0, 0, {}, {});
    state.save (folder.get());
    text = file.loadFileAsString();
    EXPECT_FALSE (text.contains ("lastResponseCode"));
    EXPECT_FALSE (text.contains ("lastFailureStatus"));

    (folder / "anon_id.txt").replaceWithText (" abc \n");
    EXPECT_EQ (loadOrCreateAnonId (folder.get()), "abc");
    (folder / "anon_id.txt").replaceWithText ("");
    // An empty id file counts as none: a new id is made and stored, so that later calls find it.
    const auto made = loadOrCreateAnonId (folder.get());
    EXPECT_EQ (made.length(), 32);
    EXPECT_TRUE (made.containsOnly ("0123456789abcdef"));
    EXPECT_EQ ((folder / "anon_id.txt").loadFileAsString(), made + "\r\n");
}

TEST (DataLogScan, ParsesLinesAndLeavesAnUnfinishedLastOne)
{
    const OMBRIX::Testing::ScopedTestFolder folder;
    const auto file = folder / "intent_session_x.jsonl";
    const juce::String lines[] = { OMBRIX::Testing::dataLogLine (1, "preview"), "  " + OMBRIX::Testing::dataLogLine (2, "feedback") + " ",
                                   "not json", OMBRIX::Testing::dataLogLine (4, "preview"), OMBRIX::Testing::dataLogLine (5, "accept") };
    file.replaceWithText (juce::StringArray (lines, 5).joinIntoString ("\r\n") + "\r\n" + "{\"seq\": 6, \"event\": \"prev");

    // With 3 as the bound, events 1 and 2 are already covered and 4 and 5 are still to go.
    const auto events = parseDataLogEvents (readLines (file), 3);
    ASSERT_EQ (events.size(), 4u) << "the bad line and the unfinished one are no events";
    // The count is the trimmed text plus one byte for the line end, even though this file ends its
    // lines with CR LF.
    EXPECT_EQ (events[1].byteCount, (juce::int64) lines[1].trim().getNumBytesAsUTF8() + 1);
    juce::int64 sum = 0;
    for (const auto& event : events)
        sum += event.byteCount;
    // The offset adds up the counts of parsed events only. The bad line, the blanks and the CR
    // bytes are not in it, so here it is not a position in the raw file.
    EXPECT_EQ (events.back().endOffset, sum);
    EXPECT_FALSE (events[0].uploadable) << "at or below the bound";
    EXPECT_FALSE (events[1].uploadable);
    EXPECT_TRUE (events[2].uploadable);
    EXPECT_TRUE (events[3].uploadable);

    // A time in the future is not fresh.
    file.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::hours (1));
    EXPECT_FALSE (isFileTooFresh (file));

    const OMBRIX::Testing::ScopedTestFolder empty;
    // With no files to move, it reports false and leaves no empty archive folder behind.
    EXPECT_FALSE (archiveDataLogFiles (empty.get()));
    EXPECT_EQ (empty.get().getNumberOfChildFiles (juce::File::findDirectories), 0);
}
