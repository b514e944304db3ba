/*
 * Runs whole upload passes over session files in a temporary folder and checks what reaches a
 * loopback HTTP server and what is left in the state file. Each test writes log lines, runs a pass
 * to its end, then reads the server's recorded requests and loads the saved state again. Between
 * passes of one rig only the folder and the failure counter carry over, so a repeated pass shows
 * what was persisted. Request counts belong to a server, not to a rig: where several rigs share
 * one, the expected totals add up across them.
 */
#include "intent/upload/UploadPass.h"

#include "intent/upload/SubmitterState.h"
#include "intent/upload/UploadTransport.h"
#include "platform/FileTimes.h"
#include "platform/ProductVersion.h"
#include "support/ScopedTestFolder.h"
#include "support/DataLogFixture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace ombrix::intent;
using OMBRIX::Testing::dataLogLine;
using OMBRIX::Testing::LoopbackHttpServer;
using OMBRIX::Testing::sessionFileName;
using OMBRIX::Testing::uploadedEvents;
using OMBRIX::Testing::writeSessionFile;

namespace
{
/** One folder and the pass inputs over it; passes run on a thread of their own, as on the shared workers. */
struct PassRig
{
    OMBRIX::Testing::ScopedTestFolder folder;
    // Outlives the single pass, because the retry delay depends on how many passes failed in a
    // row. A test sets it back to 0 to begin again at the shortest delay.
    std::atomic<int> failures { 0 };

    // Blocks until the pass has ended, so a caller may look at the state file and the server's
    // requests straight after it. It never waits out the delay a pass asks for; that is only
    // returned.
    UploadPassOutcome run (const juce::String& endpoint, bool participating = true, bool purge = false)
    {
        UploadPassInputs inputs;
        inputs.folder = folder.get();
        inputs.endpoint = endpoint;
        inputs.participating = participating;
        inputs.purge = purge;
        inputs.consecutiveFailures = &failures;
        inputs.shouldExit = []
        { return false; };
        // The exchange lives just as long as the callback, so a pass must finish with it inside
        // the call.
        inputs.withExchange = [] (const std::function<void (OMBRIX::Platform::HttpExchange&)>& use)
        {
            OMBRIX::Platform::HttpExchange http;
            use (http);
            return true;
        };
        UploadPassOutcome outcome;
        std::thread worker ([&]
                            { outcome = runUploadPass (inputs); });
        // The worker writes to outcome and reads inputs by reference, both locals of this call;
        // the join has to come before the return.
        worker.join();
        return outcome;
    }

    // Loads from disk at every call, so expectations see what the pass saved, and changing the
    // returned copy alters nothing in the folder.
    SubmitterState state() const { return SubmitterState::load (folder.get()); }

    juce::File write (int index, const juce::StringArray& lines) const
    {
        return writeSessionFile (folder.get(), sessionFileName (index), lines);
    }
};

// Sequence numbers run on from firstSeq: 3 lines from 1 are 1, 2 and 3. A lineBytes above 0 sets
// the length of a line without its line end.
juce::StringArray events (int count, const juce::String& type = "preview", int lineBytes = 0, int firstSeq = 1)
{
    juce::StringArray lines;
    for (int i = 0; i < count; ++i)
        lines.add (dataLogLine (firstSeq + i, type, lineBytes));
    return lines;
}

// Takes the same path as a real service address, so the requests arrive at /intent/ingest.
juce::String endpointOf (const LoopbackHttpServer& server)
{
    return resolveIngestEndpoint (server.baseUrl());
}
} // namespace

// Each case ends before a request is made. The address on port 9 would show it otherwise: a failed
// connection leaves retry_scheduled and a wait of 10000 ms, not the values expected here.
TEST (UploadPass, OutcomesOfPassesWithoutRequests)
{
    {
        PassRig rig;
        EXPECT_EQ (rig.run ("http://127.0.0.1:9/intent/ingest").nextWaitMs, 0);
        EXPECT_EQ (rig.state().lastStatus, "idle_no_files");
        EXPECT_EQ (rig.state().filesSeen, 0);
    }
    {
        PassRig rig;
        const auto file = rig.write (1, events (3));
        // Moves the file's time to now. Without this step the file written by the rig counts as
        // old enough, which the other tests rely on when they upload at once.
        ASSERT_TRUE (OMBRIX::Platform::touchModificationTime (file));
        // JUCE would read the whole second back; written 749 ms ago is still too fresh.
        EXPECT_EQ (rig.run ("http://127.0.0.1:9/intent/ingest").nextWaitMs, 1000);
        EXPECT_EQ (rig.state().lastStatus, "file_too_fresh_retry_scheduled");
        EXPECT_EQ (rig.state().nextRetryMs, 1000);
    }
    {
        PassRig rig;
        rig.write (1, events (3));
        // A file is ready here, so the empty endpoint alone decides the status.
        rig.run ({});
        EXPECT_EQ (rig.state().lastStatus, "ingest_not_configured");
    }
}

TEST (UploadPass, BatchesAreBoundedByCountAndBytes)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               { return OMBRIX::Testing::storedEverything(); });
    {
        PassRig rig;
        // One more than the 500 events a batch holds, so the same pass has to send a second
        // request with the one left over.
        rig.write (1, events (501));
        rig.run (endpointOf (server));
        const auto requests = server.requests();
        ASSERT_EQ (requests.size(), 2u);
        EXPECT_EQ (uploadedEvents (requests[0]).size(), 500);
        EXPECT_EQ (uploadedEvents (requests[1]).size(), 1);
        const auto entry = rig.state().files[sessionFileName (1)];
        // Progress covers both batches, not just the first: 500 and then 1 give 501.
        EXPECT_EQ (entry.lastSeqUploaded, 501);
        EXPECT_TRUE (entry.completed);
        EXPECT_EQ (rig.state().lastStatus, "accepted");
        EXPECT_EQ (rig.state().lastResponseCode, "http_200");
    }
    {
        PassRig rig;
        // 399999 bytes and the line end: 20 of them fill 8000000 of the 8388608 bytes, a 21st would not fit.
        rig.write (2, events (25, "preview", 399999));
        // The server still holds the two requests of the case above, so this case counts from
        // there.
        const auto before = server.requests().size();
        rig.run (endpointOf (server));
        const auto requests = server.requests();
        ASSERT_EQ (requests.size(), before + 2);
        EXPECT_EQ (uploadedEvents (requests[before]).size(), 20);
        EXPECT_EQ (uploadedEvents (requests[before + 1]).size(), 5);
    }
}

TEST (UploadPass, AnOversizedEventIsSkippedAndRecorded)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               { return OMBRIX::Testing::storedEverything(); });

    // A line's byte count takes its line end in: 524288 is sent, 524289 is not.
    PassRig atTheLimit;
    atTheLimit.write (1, events (1, "preview", 524287));
    atTheLimit.run (endpointOf (server));
    ASSERT_EQ (server.requests().size(), 1u);
    EXPECT_EQ (uploadedEvents (server.requests()[0]).size(), 1);

    PassRig over;
    // With its line end this line is 524289 bytes, one over the limit. The feedback line behind it
    // is not uploaded either, so the pass has nothing to send and the server's count stays at 1.
    auto lines = events (1, "preview", 524288);
    lines.add (dataLogLine (2, "feedback"));
    over.write (1, lines);
    over.run (endpointOf (server));
    EXPECT_EQ (over.state().lastStatus, "backend_rejected");
    EXPECT_EQ (over.state().lastResponseCode, "event_too_large");
    EXPECT_EQ (server.requests().size(), 1u);
    EXPECT_TRUE (over.state().files[sessionFileName (1)].completed) << "the event no longer blocks the file";

    // Events after it still go, and a later pass reads nothing more.
    lines.add (dataLogLine (3, "preview"));
    // Writes the file again with a third line. The file was already marked completed, so this also
    // shows that a completed file is taken up again once it has grown.
    over.write (1, lines);
    over.run (endpointOf (server));
    ASSERT_EQ (server.requests().size(), 2u);
    EXPECT_EQ (juce::JSON::parse (uploadedEvents (server.requests()[1])[0])["seq"], juce::var (3));
    over.run (endpointOf (server));
    EXPECT_EQ (server.requests().size(), 2u);
}

// A pass that fails asks for a longer wait each time, up to a ceiling, and keeps two things apart
// in the state: lastStatus says a retry is due, lastFailureStatus says why.
TEST (UploadPass, FailedRequestsBackOffAndNameTheirCause)
{
    // Atomic because the server answers while the test's own thread is blocked in run, so another
    // thread reads what this one sets.
    std::atomic<int> status { 503 };
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                               { return LoopbackHttpServer::Response::json ("{}", status.load()); });
    PassRig rig;
    rig.write (1, events (2));

    // The fourth value repeats the third to show that the delay stays at 60000 from the third
    // failure on.
    const int expectedDelays[] = { 10000, 30000, 60000, 60000 };
    for (const auto delay : expectedDelays)
    {
        EXPECT_EQ (rig.run (endpointOf (server)).nextWaitMs, delay);
        EXPECT_EQ (rig.state().lastStatus, "retry_scheduled");
        EXPECT_EQ (rig.state().nextRetryMs, delay);
    }
    EXPECT_EQ (rig.state().lastResponseCode, "http_503");
    EXPECT_EQ (rig.state().lastFailureStatus, "transport_error");

    // A 400 is an answer about the request itself and is recorded as backend_rejected, where a 503
    // counts as a transport error.
    status = 400;
    rig.failures = 0;
    rig.run (endpointOf (server));
    EXPECT_EQ (rig.state().lastFailureStatus, "backend_rejected");

    // Without any reply there is no status code to record, so the response code reads "transport"
    // in place of an "http_" value.
    PassRig nobody;
    nobody.write (1, events (2));
    nobody.run ("http://127.0.0.1:9/intent/ingest");
    EXPECT_EQ (nobody.state().lastResponseCode, "transport");
    EXPECT_EQ (nobody.state().lastFailureStatus, "transport_error");
}

// This refusal is final for the pass: no wait is asked for and no failure cause is stored, unlike
// the 400 above, whose cause goes into lastFailureStatus.
TEST (UploadPass, IngestSwitchedOffStopsWithoutRetry)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               { return LoopbackHttpServer::Response::json (R"({"code": "ingest_disabled"})", 403); });
    PassRig rig;
    rig.write (1, events (2));
    EXPECT_EQ (rig.run (endpointOf (server)).nextWaitMs, 0);
    EXPECT_EQ (rig.state().lastStatus, "backend_rejected");
    EXPECT_EQ (rig.state().lastResponseCode, "http_403");
    EXPECT_FALSE (rig.state().lastFailureStatus.isNotEmpty());
}

// All three requests belong to one pass: 8 events, then 4, then 2. After the second halving it
// stops, though 2 could be split once more, and it records payload_too_large instead of http_413.
TEST (UploadPass, ABatchRefusedAsTooLargeIsHalvedTwiceThenGivenUp)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               { return LoopbackHttpServer::Response::json (R"({"error": "payload_too_large"})", 413); });
    PassRig rig;
    rig.write (1, events (8));
    rig.run (endpointOf (server));

    const auto requests = server.requests();
    ASSERT_EQ (requests.size(), 3u);
    EXPECT_EQ (uploadedEvents (requests[0]).size(), 8);
    EXPECT_EQ (uploadedEvents (requests[1]).size(), 4);
    EXPECT_EQ (uploadedEvents (requests[2]).size(), 2);
    EXPECT_EQ (rig.state().lastResponseCode, "payload_too_large");
}

// Feedback and restore events are not uploaded. Completion therefore cannot wait for
// lastSeqUploaded to reach the end of the file: it stays at 2 while lastSeenSeq is 4.
TEST (UploadPass, FeedbackAtTheEndOfAFileLetsItComplete)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               { return OMBRIX::Testing::storedEverything(); });
    PassRig rig;
    auto lines = events (2);
    lines.add (dataLogLine (3, "feedback"));
    lines.add (dataLogLine (4, "restore"));
    rig.write (1, lines);

    rig.run (endpointOf (server));
    const auto entry = rig.state().files[sessionFileName (1)];
    EXPECT_TRUE (entry.completed);
    EXPECT_EQ (entry.lastSeqUploaded, 2);
    EXPECT_EQ (entry.lastSeenSeq, 4);

    // If the two trailing events kept the file open, this pass would be the one to send something
    // again.
    rig.run (endpointOf (server));
    EXPECT_EQ (server.requests().size(), 1u);
}

TEST (UploadPass, APassSendsFourFilesAndBatchIdsRepeatForRetries)
{
    std::atomic<bool> refuse { false };
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                               { return refuse ? LoopbackHttpServer::Response::json ("{}", 500) : OMBRIX::Testing::storedEverything(); });
    PassRig rig;
    // Five files, one more than a pass takes; the last, index 4, is left for the second pass.
    for (int i = 0; i < 5; ++i)
        rig.write (i, events (2));

    rig.run (endpointOf (server));
    EXPECT_EQ (server.requests().size(), 4u);
    EXPECT_EQ (rig.state().files[sessionFileName (4)].lastSeqUploaded, 0);
    rig.run (endpointOf (server));
    EXPECT_EQ (server.requests().size(), 5u);

    // The same window twice carries the same batch id, so the service can tell a retry from a new batch.
    PassRig retried;
    retried.write (1, events (2));
    // Both passes of this rig get a 500, so no progress is stored and the second has the same two
    // events to send.
    refuse = true;
    retried.run (endpointOf (server));
    retried.failures = 0;
    retried.run (endpointOf (server));
    // Five requests came from the first rig and two from this one, so the two attempts are at
    // indexes 5 and 6.
    const auto requests = server.requests();
    ASSERT_EQ (requests.size(), 7u);
    // The first line of the unpacked body is the batch header; the events follow it.
    const auto headerOf = [] (const LoopbackHttpServer::Request& request)
    { return juce::JSON::parse (juce::StringArray::fromLines (OMBRIX::Testing::gunzipBody (request))[0]); };
    EXPECT_EQ (headerOf (requests[5])["batchId"], headerOf (requests[6])["batchId"]);
    EXPECT_EQ (headerOf (requests[5])["batchId"].toString().length(), 32);
}

TEST (UploadPass, TheWireCarriesTheHeadersAndTheProjectedBody)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               { return OMBRIX::Testing::storedEverything(); });
    PassRig rig;
    // The spaces and the line end around the id must be gone in the header sent below.
    rig.folder.get().getChildFile ("anon_id.txt").replaceWithText (" abc \n");
    rig.write (1, events (2));
    rig.run (endpointOf (server));

    ASSERT_EQ (server.requests().size(), 1u);
    const auto request = server.requests()[0];
    EXPECT_EQ (request.method, "POST");
    EXPECT_EQ (request.path(), "/intent/ingest");
    // Picks out the four headers the test is about and ignores others, but their order still
    // counts in the comparison.
    juce::StringArray ours;
    for (const auto& line : request.headerLines)
        if (line.startsWith ("Content-Type:") || line.startsWith ("Content-Encoding:") || line.startsWith ("Accept:")
            || line.startsWith ("User-Agent:"))
            ours.add (line);
    const juce::StringArray expected { "Content-Type: application/x-ndjson", "Content-Encoding: gzip", "Accept: application/json",
                                       "User-Agent: Ombrix/" + OMBRIX::Platform::getProductVersionString() + " (genesis-telemetry)" };
    EXPECT_EQ (ours, expected);

    const auto body = OMBRIX::Testing::gunzipBody (request);
    EXPECT_TRUE (body.endsWith ("\n"));
    // The final line end is cut first, as it would add an empty entry. What remains is the header
    // and two events, 3 lines.
    const auto lines = juce::StringArray::fromLines (body.trimEnd());
    ASSERT_EQ (lines.size(), 3);
    const auto header = juce::JSON::parse (lines[0]);
    EXPECT_EQ (header["anonId"].toString(), "abc");
    EXPECT_EQ (header["platform"].toString(), "Linux");
    // The log calls this field "event"; on the wire it is "eventType".
    EXPECT_EQ (juce::JSON::parse (lines[1])["eventType"].toString(), "preview");

    // The state file is one line ended by CR LF.
    const auto stateText = rig.folder.get().getChildFile (kSubmitterStateFileName).loadFileAsString();
    EXPECT_TRUE (stateText.endsWith ("\r\n"));
    EXPECT_EQ (stateText.indexOfChar ('\n'), stateText.length() - 1);
}

TEST (UploadPass, OptingOutArchivesIntoAFreshFolder)
{
    PassRig rig;
    // Taken before the pass, so that the plain name and the one ending in _2 are occupied and the
    // archive has to move on to _3.
    const auto stamp = juce::Time::getCurrentTime().formatted ("%Y%m%d_%H%M%S");
    rig.folder.get().getChildFile ("disabled_archive_" + stamp).createDirectory();
    rig.folder.get().getChildFile ("disabled_archive_" + stamp + "_2").createDirectory();
    rig.write (1, events (2));
    rig.write (2, events (2));

    // The endpoint is empty as well, yet the status is consent_disabled: participation is decided
    // before the endpoint is looked at.
    rig.run ({}, false, true);
    const auto state = rig.state();
    EXPECT_EQ (state.lastStatus, "consent_disabled");
    EXPECT_EQ (state.filesSeen, 0);
    EXPECT_TRUE (state.pendingQueuePurged);
    EXPECT_EQ (state.pendingQueueAction, "quarantined");
    EXPECT_FALSE (state.participationEnabled);
    // The second may have ticked over; the archive then takes that second's own name.
    const auto third = rig.folder.get().getChildFile ("disabled_archive_" + stamp + "_3");
    const auto archives = rig.folder.get().findChildFiles (juce::File::findDirectories, false, "disabled_archive_*");
    ASSERT_EQ (archives.size(), 3);
    const auto archive = third.isDirectory() ? third : archives.getLast();
    // Just the two session files are moved; the state loaded above is not in the archive.
    EXPECT_EQ (archive.getNumberOfChildFiles (juce::File::findFiles), 2);

    // The purge fields describe the latest pass, so one without a purge sets them back.
    rig.run ({}, false, false);
    EXPECT_FALSE (rig.state().pendingQueuePurged);
    EXPECT_EQ (rig.state().pendingQueueAction, "none");
    // Removes the two folders made by the test along with the pass's own.
    EXPECT_TRUE (deleteDataLogArchives (rig.folder.get()));
    EXPECT_EQ (rig.folder.get().findChildFiles (juce::File::findDirectories, false, "disabled_archive_*").size(), 0);
}
