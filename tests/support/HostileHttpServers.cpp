/*
 * Starts a misbehaving loopback server for each table row, sends it one request through the real
 * HTTP helper, and checks how and when the exchange ends. The exchange runs on its own thread, so
 * the test can give up waiting instead of hanging with it. Rows that should fail stop at the
 * failure kind; rows whose reply arrives whole go on to the JSON reader, which must refuse them. A
 * second server stands by as redirect target for all rows and must end with no requests.
 */
#include "support/HostileHttpServers.h"

#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace OMBRIX::Testing
{
using OMBRIX::Platform::HttpFailure;
using OMBRIX::Platform::HttpReply;
using OMBRIX::Platform::HttpRequest;
using Response = LoopbackHttpServer::Response;

// The thread starts in the body, when request, http, done and reply are all constructed, because
// run() uses them at once.
ThreadedExchange::ThreadedExchange (HttpRequest r)
    : juce::Thread ("TestHttpExchange"), request (std::move (r))
{
    startThread();
}

// Cancelling first lets a blocked perform() return early; the wait, up to 5 s, then keeps the
// members alive while run() still uses them.
ThreadedExchange::~ThreadedExchange()
{
    http.cancel();
    waitForThreadToExit (5000);
}

// The event resets itself when a wait succeeds, so the reply can be fetched once; a further call
// would wait out its time and return nothing.
std::optional<HttpReply> ThreadedExchange::waitForReply (int timeoutMs)
{
    if (! done.wait (timeoutMs))
        return std::nullopt;
    return reply;
}

void ThreadedExchange::run()
{
    // The reply is stored before the signal, so a waiter that wakes reads a finished one.
    reply = http.perform (request);
    done.signal();
}

namespace
{
constexpr int kStallMs = 1000;
constexpr int kDeadlineMs = 2500;
/** The deadline, plus the second JUCE's curl stream may take to notice a stop, plus slack for a busy machine. */
constexpr double kBoundMs = kDeadlineMs + 1500.0;
// 4 MiB, that is 4194304 bytes: the 64 MiB bodies are 16 times over it, while the million brackets
// stay below it and reach the JSON reader.
constexpr juce::int64 kCapBytes = 4 * 1024 * 1024;

juce::MemoryBlock filled (size_t size, char byte)
{
    juce::MemoryBlock block (size);
    block.fillWith ((juce::uint8) byte);
    return block;
}

Response withBody (juce::MemoryBlock body, const juce::String& type = "application/json")
{
    Response r;
    r.contentType = type;
    r.body = std::move (body);
    return r;
}

// One case: what the server answers, how it is asked, and how the exchange must end.
struct Row
{
    const char* name;
    /** The hostile answer; given the address of another server, which must never be asked. Empty: nobody
        listens at the address asked. */
    std::function<Response (const juce::String& elsewhere)> answer;
    bool post;
    HttpFailure failure;
    // Null in the rows that expect a failure, which leave the loop before it is read.
    const char* jsonRefusal; ///< for a reply that arrives whole: part of the JSON reader's refusal
};

// The numbers are chosen against the 2.5 s deadline and the 4 MiB cap. Eight bytes of JSON at 1
// B/s need 8 s, and 65536 bytes at 2000 B/s need about 33 s, so both run out of time. The reply
// cut after 5000 bytes would have been over 90000 long.
const Row kRows[] = {
    { "silent", [] (const juce::String&)
      {
          Response r;
          r.hang = true;
          return r; },
      false, HttpFailure::timedOut, nullptr },
    { "1 B/s", [] (const juce::String&)
      {
          auto r = Response::json (R"({"a": 1})");
          r.dripBytesPerSecond = 1;
          return r; },
      false, HttpFailure::timedOut, nullptr },
    { "a body at 1 B/s after a prompt head, with no length to check it by", [] (const juce::String&)
      {
          auto r = Response::json (R"({"a": 1})");
          r.dripBytesPerSecond = 1;
          r.headAtOnce = true;
          r.declareLength = false;
          return r; },
      false, HttpFailure::timedOut, nullptr },
    { "2 kB/s, never stalling, past the deadline", [] (const juce::String&)
      {
          auto r = withBody (filled (65536, ' '));
          r.dripBytesPerSecond = 2000;
          return r; },
      false, HttpFailure::timedOut, nullptr },
    { "a 302 to another server", [] (const juce::String& elsewhere)
      { return Response::redirect (302, elsewhere + "/stolen"); },
      false, HttpFailure::redirect, nullptr },
    { "a 307 to another server after a POST", [] (const juce::String& elsewhere)
      { return Response::redirect (307, elsewhere + "/stolen"); },
      true, HttpFailure::redirect, nullptr },
    { "64 MiB with its Content-Length", [] (const juce::String&)
      { return withBody (filled (64 * 1024 * 1024, '7')); },
      false, HttpFailure::tooLarge, nullptr },
    { "64 MiB without a Content-Length", [] (const juce::String&)
      {
          auto r = withBody (filled (64 * 1024 * 1024, '7'));
          r.declareLength = false;
          return r; },
      false, HttpFailure::tooLarge, nullptr },
    { "a million [", [] (const juce::String&)
      { return withBody (filled (1000000, '[')); },
      false, HttpFailure::none, "nests deeper than 256" },
    { "HTML with 200", [] (const juce::String&)
      {
          const juce::String page ("<!DOCTYPE html><html><body>Welcome to the captive portal</body></html>");
          return withBody (juce::MemoryBlock (page.toRawUTF8(), page.getNumBytesAsUTF8()), "text/html"); },
      false, HttpFailure::none, "" },
    { "a reply cut mid-body", [] (const juce::String&)
      {
          auto r = Response::json ("{\"items\": [" + juce::String::repeatedString ("1, ", 30000) + "1]}");
          r.cutAfterBytes = 5000;
          return r; },
      false, HttpFailure::truncated, nullptr },
    { "nobody listening", {}, false, HttpFailure::unreachable, nullptr },
};
} // namespace

void expectHostileServersFailClearly()
{
    LoopbackHttpServer elsewhere ([] (const LoopbackHttpServer::Request&)
                                  { return Response::json (R"({"stolen": true})"); });
    for (const auto& row : kRows)
    {
        SCOPED_TRACE (row.name);
        // Declared before the exchange, so at the end of each row the exchange is cancelled and
        // joined first and the server goes afterwards.
        std::unique_ptr<LoopbackHttpServer> server;
        juce::String base;
        if (row.answer)
        {
            server = std::make_unique<LoopbackHttpServer> ([&row, &elsewhere] (const LoopbackHttpServer::Request&)
                                                           { return row.answer (elsewhere.baseUrl()); });
            base = server->baseUrl();
        }
        else
        {
            // This server is a temporary that is gone at the end of the statement. What remains is
            // a well-formed loopback address whose port was just given up, so connecting to it is
            // refused.
            base = LoopbackHttpServer ([] (const LoopbackHttpServer::Request&)
                                       { return Response::json ("{}"); })
                       .baseUrl();
        }
        ASSERT_TRUE (base.isNotEmpty());

        HttpRequest request;
        request.url = juce::URL (base + "/hostile");
        request.headers = { "Accept: application/json", "Authorization: Bearer not-for-anyone-else" };
        if (row.post)
        {
            // The length is given by hand: the text is 12 bytes, without its terminating zero.
            request.body = juce::MemoryBlock ("{\"batch\": 1}", 12);
            request.headers.add ("Content-Type: application/json");
        }
        request.stallTimeoutMs = kStallMs;
        request.deadlineMs = kDeadlineMs;
        request.maxBodyBytes = kCapBytes;

        const auto started = juce::Time::getMillisecondCounterHiRes();
        ThreadedExchange running (request);
        // Waits 9 s, well past the 4 s bound, so an exchange that is merely late fails the time
        // check below with its real duration; only one that hangs ends the test here.
        const auto reply = running.waitForReply ((int) kBoundMs + 5000);
        ASSERT_TRUE (reply.has_value()) << "the exchange never ended";
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, kBoundMs);
        EXPECT_EQ ((int) reply->failure, (int) row.failure) << OMBRIX::Platform::describeHttpFailure (reply->failure);
        EXPECT_LE ((juce::int64) reply->body.getSize(), kCapBytes);
        // Applies when a length was announced: 67108864 declared bytes must be turned down on the
        // header alone, with none of the body counted.
        if (reply->declaredBytes > kCapBytes)
        {
            EXPECT_EQ (reply->bodyBytes, 0) << "a declared length over the cap is refused before the body is read";
        }
        if (server != nullptr)
        {
            // Holds for timeouts and cut replies too, so a retry hidden in the transport would be
            // caught. The row without a server has nothing to count.
            EXPECT_EQ (server->requests().size(), 1u) << "one request, never repeated";
        }

        if (row.failure != HttpFailure::none)
        {
            EXPECT_TRUE (OMBRIX::Platform::describeHttpFailure (reply->failure).isNotEmpty());
            continue;
        }
        // Starts with a value so that the last check proves a refused reply clears it and leaves
        // no old data behind.
        juce::var json ("left over");
        const auto parsed = OMBRIX::Platform::parseJsonReply (*reply, json);
        EXPECT_TRUE (parsed.failed());
        EXPECT_TRUE (parsed.getErrorMessage().contains (row.jsonRefusal)) << parsed.getErrorMessage();
        EXPECT_TRUE (json.isVoid());
    }
    // Checked after all rows, so it covers both the GET and the POST redirect.
    EXPECT_EQ (elsewhere.requests().size(), 0u) << "a redirect was followed";
}
} // namespace OMBRIX::Testing
