// The request helper against real HTTP servers on 127.0.0.1: what it sends
// (headers in their order, a POST body, another method), what it refuses to
// send (and where: never from the message thread), hostile servers, the body's cap at its limit and one
// byte past on every path, downloads that are placed only whole and checked,
// and a cancel from another thread that returns at once and ends the
// exchange without killing anything.
#include <gtest/gtest.h>

#include "platform/HttpExchange.h"
#include "support/HostileHttpServers.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedTestFolder.h"

#include <atomic>
#include <fcntl.h>
#include <iostream>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using OMBRIX::Platform::HttpFailure;
using OMBRIX::Platform::HttpReply;
using OMBRIX::Platform::HttpRequest;
using OMBRIX::Testing::LoopbackHttpServer;
using OMBRIX::Testing::ThreadedExchange;
using Response = LoopbackHttpServer::Response;

namespace
{
// Twice the 5000 ms deadline that requestFor sets, so an exchange that keeps its deadline ends
// well before this wait gives up.
constexpr int kReplyWaitMs = 10000;

// Runs the request off the message thread, where perform() would refuse it, and waits for the end.
// Without a reply it records a failure and returns a default one, so the caller's own checks still
// run; ASSERT_TRUE cannot be used here because it returns no value.
HttpReply performOnAThread (const HttpRequest& request)
{
    ThreadedExchange running (request);
    const auto reply = running.waitForReply (kReplyWaitMs);
    EXPECT_TRUE (reply.has_value()) << "the exchange never ended";
    return reply.value_or (HttpReply {});
}

// Short limits keep a stuck exchange from holding up the run. A test that needs a longer exchange,
// such as the cancel test, raises them on the returned request.
HttpRequest requestFor (const juce::String& url)
{
    HttpRequest request;
    request.url = juce::URL (url);
    request.stallTimeoutMs = 2000;
    request.deadlineMs = 5000;
    return request;
}

// The UTF-8 byte count leaves out the terminating null, so the block holds the text's bytes and
// nothing after them.
juce::MemoryBlock bytesOf (const juce::String& text)
{
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// Ignores case, and returns -1 when the line is absent, which callers comparing positions have to
// rule out.
int indexOfLine (const juce::StringArray& lines, const juce::String& line)
{
    return lines.indexOf (line, true);
}
} // namespace

TEST (HttpExchange, HostileServersEachFailClearlyInBoundedTime)
{
    OMBRIX::Testing::expectHostileServersFailClearly();
}

TEST (HttpExchange, AGetSendsItsHeadersInOrderAndAnyStatusBringsItsBody)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request& r)
                               { return r.path() == "/missing" ? Response::json (R"({"error": "no_such_job"})", 404)
                                                               : Response::json (R"({"jobs": [1, 2], "state": "ready"})"); });
    auto request = requestFor (server.baseUrl() + "/v1/jobs?limit=2");
    // Deliberately not in alphabetical order: a sender that sorted its headers would put
    // X-TV-Session-Token last and fail the order checks below.
    request.headers = { "X-TV-Session-Token: t0k3n", "Accept: application/json", "User-Agent: Ombrix/test (probe)", "X-Lease-Id: lease-7" };
    const auto reply = performOnAThread (request);

    ASSERT_TRUE (reply.succeeded()) << OMBRIX::Platform::describeHttpFailure (reply.failure);
    EXPECT_EQ (reply.status, 200);
    EXPECT_EQ (reply.bodyBytes, reply.declaredBytes);
    juce::var json;
    ASSERT_TRUE (OMBRIX::Platform::parseJsonReply (reply, json).wasOk());
    EXPECT_EQ (json["state"].toString(), "ready");

    // Exactly one request means no probe and no retry went out. It has to be an ASSERT, as the
    // next line indexes the first entry.
    ASSERT_EQ (server.requests().size(), 1u);
    const auto sent = server.requests()[0];
    EXPECT_EQ (sent.method, "GET");
    EXPECT_EQ (sent.target, "/v1/jobs?limit=2");
    const auto& lines = sent.headerLines;
    // The first position must be checked on its own: a missing line gives -1, which would pass the
    // "less than" below. The later lines need no such check, because -1 can never be greater than
    // the position before it.
    ASSERT_GE (indexOfLine (lines, "X-TV-Session-Token: t0k3n"), 0) << lines.joinIntoString (" | ");
    EXPECT_LT (indexOfLine (lines, "X-TV-Session-Token: t0k3n"), indexOfLine (lines, "Accept: application/json"));
    EXPECT_LT (indexOfLine (lines, "Accept: application/json"), indexOfLine (lines, "User-Agent: Ombrix/test (probe)"));
    EXPECT_LT (indexOfLine (lines, "User-Agent: Ombrix/test (probe)"), indexOfLine (lines, "X-Lease-Id: lease-7"));
    EXPECT_EQ (lines.joinIntoString ("\n").indexOfIgnoreCase ("User-Agent: curl"), -1) << "our own User-Agent replaces curl's";

    // An error status is a whole reply too: its body is the service's explanation.
    const auto missing = performOnAThread (requestFor (server.baseUrl() + "/missing"));
    ASSERT_TRUE (missing.succeeded());
    EXPECT_EQ (missing.status, 404);
    EXPECT_FALSE (missing.isSuccessStatus());
    ASSERT_TRUE (OMBRIX::Platform::parseJsonReply (missing, json).wasOk());
    EXPECT_EQ (json["error"].toString(), "no_such_job");
}

TEST (HttpExchange, APostSendsItsBodyOnceAndAnotherMethodIsSentAsNamed)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               { return Response::json (R"({"accepted": true})", 202); });
    // The bytes run from 0 to 255 over and over, starting with a null. A body handled as text
    // would be cut at its first byte and fail the comparison with what the server received.
    juce::MemoryBlock body (300000);
    for (size_t i = 0; i < body.getSize(); ++i)
        body[i] = (char) i;

    // No method is set, here or in the GET test; it is the body that makes this request a POST, as
    // the check on the first received request shows.
    auto post = requestFor (server.baseUrl() + "/intent/ingest");
    post.body = body;
    post.headers = { "Content-Type: application/x-ndjson", "Content-Encoding: gzip" };
    const auto posted = performOnAThread (post);
    ASSERT_TRUE (posted.succeeded()) << OMBRIX::Platform::describeHttpFailure (posted.failure);
    EXPECT_EQ (posted.status, 202);

    auto remove = requestFor (server.baseUrl() + "/v1/leases/lease-7");
    remove.method = "DELETE";
    EXPECT_TRUE (performOnAThread (remove).succeeded());

    // Over the server's cap, with and without curl's wait for "100 Continue" (past 1 MiB): an answer, never a
    // broken connection, and nothing of the body kept.
    server.setMaxRequestBodyBytes (100000);
    // Both sizes exceed the 100000 byte cap, and they lie on either side of 1 MiB (1048576):
    // 300000 and 2097152. The cap is set only now because the first POST, with the same 300000
    // bytes, had to be accepted.
    for (const size_t size : { body.getSize(), (size_t) 2 * 1024 * 1024 })
    {
        auto big = requestFor (server.baseUrl() + "/intent/ingest");
        big.body.setSize (size, true);
        const auto refused = performOnAThread (big);
        // A 413 is an answer like any other, so the exchange counts as succeeded and only the
        // status tells of the refusal.
        EXPECT_TRUE (refused.succeeded()) << OMBRIX::Platform::describeHttpFailure (refused.failure);
        EXPECT_EQ (refused.status, 413) << size;
    }

    const auto sent = server.requests();
    // The accepted POST, the DELETE and the two refused POSTs, in that order, so index 2 is the
    // first refused one. It was recorded, but without its body.
    ASSERT_EQ (sent.size(), 4u);
    EXPECT_TRUE (sent[2].body.isEmpty());
    EXPECT_EQ (sent[0].method, "POST");
    EXPECT_EQ (sent[0].body, body);
    EXPECT_EQ (sent[0].headers["content-type"], "application/x-ndjson");
    EXPECT_EQ (sent[1].method, "DELETE");
    EXPECT_EQ (sent[1].path(), "/v1/leases/lease-7");
}

TEST (HttpExchange, ARequestThatBreaksTheRulesIsNeverSent)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               { return Response::json ("{}"); });
    // Keeps just the digits after the last colon, so the localhost URL below points at a port that
    // really listens. The refusal is then due to the host name and not to a failed connection.
    const auto port = server.baseUrl().fromLastOccurrenceOf (":", false, false);

    const auto byName = performOnAThread (requestFor ("http://localhost:" + port + "/v1"));
    EXPECT_EQ (byName.failure, HttpFailure::refusedRequest);
    EXPECT_TRUE (byName.detail.contains ("127.0.0.1")) << byName.detail;

    auto injected = requestFor (server.baseUrl() + "/v1");
    // Written out as it stands, the CR LF would end the header line early and make "X-Admin: yes"
    // a header of its own.
    injected.headers = { "X-Lease-Id: abc\r\nX-Admin: yes" };
    EXPECT_EQ (performOnAThread (injected).failure, HttpFailure::refusedRequest);

    auto unnamed = requestFor (server.baseUrl() + "/v1");
    // A value with no header name before its colon.
    unnamed.headers = { ": value" };
    EXPECT_EQ (performOnAThread (unnamed).failure, HttpFailure::refusedRequest);

    // The tests' main thread is the message thread, which a blocking exchange would freeze.
    OMBRIX::Platform::HttpExchange onTheMessageThread;
    const auto blocking = onTheMessageThread.perform (requestFor (server.baseUrl() + "/v1"));
    EXPECT_EQ (blocking.failure, HttpFailure::refusedRequest);
    EXPECT_TRUE (blocking.detail.contains ("message thread")) << blocking.detail;

    // Counted after all four attempts: each was turned down before anything reached the server,
    // not after a reply came back.
    EXPECT_EQ (server.requests().size(), 0u);
}

TEST (HttpExchange, ADownloadIsPlacedOnlyWhenWholeAndChecked)
{
    // 14 characters repeated 5000 times make 70000 bytes: far over the 1000 byte cap in one of the
    // cases below, and far under the 1 << 20 (1048576) of the others.
    const auto payload = bytesOf (juce::String::repeatedString ("RIFF-and-more ", 5000));
    LoopbackHttpServer server ([&payload] (const LoopbackHttpServer::Request& r)
                               {
                                   Response response;
                                   response.contentType = "audio/wav";
                                   response.body = payload;
                                   // Only 1000 of the 70000 bytes are sent before the connection
                                   // is cut, which must be reported as truncated and never placed.
                                   if (r.path() == "/cut")
                                       response.cutAfterBytes = 1000;
                                   if (r.path() == "/missing")
                                       return Response::json (R"({"error": "gone"})", 404);
                                   return response; });
    OMBRIX::Testing::ScopedTestFolder folder;
    const auto target = folder / "take.wav";
    const auto part = folder / "take.wav.part";

    // One case for each way a download can end. "/missing" expects no failure, since a 404 is a
    // whole reply, yet its body must not replace the target. The three "/whole" cases get the same
    // bytes and differ only in the check's verdict and the cap.
    const struct
    {
        const char* path;
        bool passCheck;
        juce::int64 cap;
        HttpFailure failure;
    } cases[] = {
        { "/cut", true, 1 << 20, HttpFailure::truncated },
        { "/missing", true, 1 << 20, HttpFailure::none },
        { "/whole", false, 1 << 20, HttpFailure::fileFailed },
        { "/whole", true, 1000, HttpFailure::tooLarge },
        { "/whole", true, 1 << 20, HttpFailure::none },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.path) + " check " + (c.passCheck ? "passes" : "fails") + ", cap " + juce::String (c.cap));
        // Written afresh for each case, so that finding this text afterwards proves the download
        // left the existing file untouched.
        ASSERT_TRUE (target.replaceWithText ("the take from before"));
        auto request = requestFor (server.baseUrl() + c.path);
        request.downloadTo = target;
        request.maxBodyBytes = c.cap;
        // Stays -1 unless the check runs; a placed file must have been seen by it at its full
        // size.
        juce::int64 checkedSize = -1;
        request.checkDownload = [&] (const juce::File& file)
        {
            // The check is given the part and not the target, so a file it rejects has never stood
            // under the final name.
            EXPECT_EQ (file, part);
            checkedSize = file.getSize();
            return c.passCheck ? juce::Result::ok() : juce::Result::fail ("Not a WAV file.");
        };
        const auto reply = performOnAThread (request);

        EXPECT_EQ (reply.failure, c.failure) << OMBRIX::Platform::describeHttpFailure (reply.failure);
        EXPECT_FALSE (part.exists());
        // Failure none is not enough, because the 404 case has it too. Only the last of the five
        // cases fulfils both conditions.
        const auto placed = c.failure == HttpFailure::none && reply.status == 200;
        EXPECT_EQ (target.loadFileAsString(), placed ? payload.toString() : juce::String ("the take from before"));
        if (placed)
        {
            EXPECT_EQ (checkedSize, (juce::int64) payload.getSize());
            EXPECT_TRUE (reply.body.isEmpty()) << "the body went to the file";
            EXPECT_EQ (target.getSize(), (juce::int64) payload.getSize());
        }
        if (c.failure == HttpFailure::fileFailed)
        {
            // The check's own message reaches the caller word for word.
            EXPECT_EQ (reply.detail, "Not a WAV file.");
        }
        if (reply.status == 404)
        {
            EXPECT_TRUE (reply.body.toString().contains ("gone")) << "an error reply stays in memory";
        }
    }
}

TEST (HttpExchange, ABodyOfExactlyItsCapIsReadAndOneByteMoreIsRefusedOnEveryPath)
{
    // In memory and into a file, with its length declared (refused before a byte is read) and without
    // (refused by counting); and an error reply to a download, which stays in memory under a 1 MiB cap
    // of its own whatever the download's cap.
    constexpr juce::int64 kCap = 70000, kErrorCap = 1024 * 1024;
    // The download cases use a cap of 70000, tried with 70000 and 70001 bytes. The two error cases
    // set the download's cap to 8 MiB, so that only the separate 1 MiB cap can refuse 1048577
    // bytes.
    const struct
    {
        const char* what;
        bool toFile, declared;
        int status;
        juce::int64 cap, size;
        HttpFailure failure;
    } cases[] = {
        { "in memory, declared, at the cap", false, true, 200, kCap, kCap, HttpFailure::none },
        { "in memory, declared, a byte over", false, true, 200, kCap, kCap + 1, HttpFailure::tooLarge },
        { "in memory, undeclared, at the cap", false, false, 200, kCap, kCap, HttpFailure::none },
        { "in memory, undeclared, a byte over", false, false, 200, kCap, kCap + 1, HttpFailure::tooLarge },
        { "into a file, declared, at the cap", true, true, 200, kCap, kCap, HttpFailure::none },
        { "into a file, declared, a byte over", true, true, 200, kCap, kCap + 1, HttpFailure::tooLarge },
        { "into a file, undeclared, at the cap", true, false, 200, kCap, kCap, HttpFailure::none },
        { "into a file, undeclared, a byte over", true, false, 200, kCap, kCap + 1, HttpFailure::tooLarge },
        { "an error to a download, at its cap", true, false, 500, 8 * kErrorCap, kErrorCap, HttpFailure::none },
        { "an error to a download, a byte over", true, false, 500, 8 * kErrorCap, kErrorCap + 1, HttpFailure::tooLarge },
    };
    OMBRIX::Testing::ScopedTestFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LoopbackHttpServer server ([&c] (const LoopbackHttpServer::Request&)
                                   {
                                       Response response;
                                       response.status = c.status;
                                       response.contentType = "application/octet-stream";
                                       response.body.setSize ((size_t) c.size, true);
                                       response.body.fillWith ('7');
                                       response.declareLength = c.declared;
                                       return response; });
        const auto target = folder / "body.bin";
        // All cases share one folder and one name, so the previous file has to go before its
        // existence can say anything about this case.
        target.deleteFile();
        auto request = requestFor (server.baseUrl() + "/body");
        request.maxBodyBytes = c.cap;
        if (c.toFile)
            request.downloadTo = target;
        const auto reply = performOnAThread (request);

        EXPECT_EQ (reply.failure, c.failure) << OMBRIX::Platform::describeHttpFailure (reply.failure);
        // Holds for refused bodies as well: the count never passes the cap in force. For status
        // 200 that is 70000; for status 500 it is the smaller of 8 MiB and 1 MiB, so 1048576.
        EXPECT_LE (reply.bodyBytes, juce::jmin (c.cap, c.status == 200 ? c.cap : kErrorCap));
        const auto placed = c.toFile && c.status == 200 && c.failure == HttpFailure::none;
        EXPECT_EQ (target.existsAsFile(), placed);
        if (placed)
        {
            EXPECT_EQ (target.getSize(), c.size);
        }
        else if (c.failure == HttpFailure::none)
        {
            // A whole body that was not placed has to be in memory in full. This covers the
            // in-memory cases and also the error reply to a download.
            EXPECT_EQ ((juce::int64) reply.body.getSize(), c.size);
        }
        if (c.failure != HttpFailure::none && c.declared)
        {
            EXPECT_EQ (reply.bodyBytes, 0) << "a declared length over the cap is refused before the body is read";
        }
    }
}

TEST (HttpExchange, APartFileHeldByAnotherDownloadIsLeftAloneAndAStaleOneIsTakenOver)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               { return Response::json (R"({"sample": "new"})"); });
    OMBRIX::Testing::ScopedTestFolder folder;
    const auto target = folder / "pack.tar.gz";
    const auto part = folder / "pack.tar.gz.part";

    // A download still running (here held by a lock of another open file description) keeps its part.
    ASSERT_TRUE (part.replaceWithText ("half of another download"));
    {
        // flock ties a lock to the open file description and not to the process, so this
        // descriptor conflicts with the exchange's own even though both belong to the test
        // process.
        const int fd = ::open (part.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE (fd, 0);
        // LOCK_NB makes the test fail at once if the lock is taken, where a plain flock would
        // block.
        ASSERT_EQ (::flock (fd, LOCK_EX | LOCK_NB), 0);
        auto request = requestFor (server.baseUrl() + "/pack");
        request.downloadTo = target;
        const auto busy = performOnAThread (request);
        EXPECT_EQ (busy.failure, HttpFailure::fileFailed);
        EXPECT_TRUE (busy.detail.contains ("in progress")) << busy.detail;
        // The old text must survive: emptying the part before its lock is obtained would already
        // have ruined the other download.
        EXPECT_EQ (part.loadFileAsString(), "half of another download");
        EXPECT_FALSE (target.exists());
        ::close (fd);
    }

    // The same part once nobody holds it was left by a crash: it is emptied, filled and placed.
    auto request = requestFor (server.baseUrl() + "/pack");
    request.downloadTo = target;
    ASSERT_TRUE (performOnAThread (request).succeeded());
    EXPECT_EQ (target.loadFileAsString(), R"({"sample": "new"})");
    EXPECT_FALSE (part.exists());
    // The new body is 17 bytes and the stale part held 24. Had it been overwritten without being
    // emptied first, 7 old bytes would trail the new ones.
    EXPECT_EQ (target.getSize(), 17);
}

TEST (HttpExchange, ACancelFromAnotherThreadReturnsAtOnceAndEndsTheExchange)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request& r)
                               {
                                   Response response;
                                   // "/silent" never gets an answer. The other path drips 2 MiB at
                                   // 32768 bytes a second, which takes 64 s, so the body cannot be
                                   // complete by the time of the cancel.
                                   response.hang = r.path() == "/silent";
                                   response.body = juce::MemoryBlock (2 * 1024 * 1024, true);
                                   response.dripBytesPerSecond = 32768;
                                   return response; });
    OMBRIX::Testing::ScopedTestFolder folder;

    // While it waits for an answer, and while a download is on its way.
    for (const auto* path : { "/silent", "/dripping" })
    {
        SCOPED_TRACE (path);
        auto request = requestFor (server.baseUrl() + path);
        // These limits, and the 4 MiB cap over a 2 MiB body, are wide enough that neither a
        // time-out nor the size can end the exchange during the test. Only the cancel can.
        request.stallTimeoutMs = 30000;
        request.deadlineMs = 60000;
        request.maxBodyBytes = 4 * 1024 * 1024;
        request.downloadTo = folder / "download.bin";
        // Atomic because the progress callback writes it while this thread polls it. It is
        // declared before the running exchange and is therefore destroyed after it.
        std::atomic<juce::int64> received { 0 };
        request.onProgress = [&received] (juce::int64 done, juce::int64)
        { received = done; };
        ThreadedExchange running (request);
        // The request must have reached the server first; otherwise the cancel could hit an
        // exchange that had not begun, which is the case tried with "/again" below.
        ASSERT_TRUE (server.waitForRequests (path, 1));
        if (juce::String (path) == "/dripping")
        {
            // Waits up to 5 s for the first bytes, so that this round cancels in the middle of a
            // body and not while waiting for the answer.
            for (int i = 0; i < 500 && received == 0; ++i)
                juce::Thread::sleep (10);
            EXPECT_GT (received.load(), 0) << "the body was on its way";
        }
        juce::Thread::sleep (100);

        // Both durations are measured from here: cancel() itself has to return within 100 ms,
        // while the exchange gets up to 2 s more to wind down.
        const auto started = juce::Time::getMillisecondCounterHiRes();
        running.exchange().cancel();
        const auto cancelMs = juce::Time::getMillisecondCounterHiRes() - started;
        EXPECT_LT (cancelMs, 100.0) << "cancel() only closes the stream";
        const auto reply = running.waitForReply (2000);
        const auto endedMs = juce::Time::getMillisecondCounterHiRes() - started;
        ASSERT_TRUE (reply.has_value()) << "the exchange outlived its stop";
        EXPECT_EQ (reply->failure, HttpFailure::cancelled);
        // Covers "download.bin" and its part alike, whether or not any bytes had been written by
        // then.
        EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles), 0) << "no part, no file";
        std::cout << "[ measured ] " << path << ": cancel() returned in " << cancelMs << " ms, the exchange ended "
                  << endedMs << " ms after it" << std::endl;

        // Cancelled for good: the next request of this exchange is not even sent.
        auto again = HttpFailure::none;
        // Uses a plain thread because on the message thread perform() would answer refusedRequest
        // and hide the result of the cancel. The join comes before the variable is read, so it
        // needs no atomic.
        std::thread ([&]
                     { again = running.exchange().perform (requestFor (server.baseUrl() + "/again")).failure; })
            .join();
        EXPECT_EQ (again, HttpFailure::cancelled);
    }
    // Checked after both rounds, so neither cancelled exchange let its second request through.
    EXPECT_EQ (server.countRequests ("/again"), 0);
}
