// The engine transport against real loopback servers: it reaches only the
// loopback address, sends its headers in order, follows no redirect, caps
// what it reads (at each bound and a byte past), ends every call within its time-out, and places a download
// only when it is a whole WAV file.
#include "services/korrin/KorrinEngineHttpClient.h"

#include "support/FakeKorrinEngine.h"
#include "support/GuiHarness.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTestFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>

using namespace ombrix::korrin;
using OMBRIX::Platform::HttpFailure;
using OMBRIX::Testing::LoopbackHttpServer;
using OMBRIX::Testing::ScopedTestFolder;
using Response = LoopbackHttpServer::Response;

namespace
{
/** Runs the call on a thread of its own, as the session's worker does. */
template <typename Call>
auto onWorker (Call call)
{
    // The result is built before the thread starts and read only after the join, so it needs no
    // lock, but its type must be default constructible.
    decltype (call()) result {};
    std::thread worker ([&]
                        { result = call(); });
    worker.join();
    return result;
}

// The default of 441 samples keeps the file small; tests compare against its size in bytes, not
// its content.
juce::MemoryBlock wavBytes (int samples = 441)
{
    return OMBRIX::Testing::FakeKorrinEngine::wavBytes (samples);
}

Response bytes (const juce::MemoryBlock& body, int status = 200)
{
    Response response;
    response.status = status;
    response.contentType = "audio/wav";
    response.body = body;
    return response;
}

// The slash added here is one the client has to strip, since request paths bring their own leading
// slash.
void pointAt (KorrinEngineHttpClient& client, const LoopbackHttpServer& server, const juce::String& token = {})
{
    EXPECT_TRUE (client.setEndpoint (server.baseUrl() + "/", token));
}

// The measured time covers the whole call, including the start and join of a worker thread when
// the call uses one.
double elapsedMs (std::function<void()> call)
{
    const auto started = juce::Time::getMillisecondCounterHiRes();
    call();
    return juce::Time::getMillisecondCounterHiRes() - started;
}
} // namespace

TEST (KorrinEngineHttpClient, AcceptsOnlyTheLoopbackAddressOverPlainHttp)
{
    KorrinEngineHttpClient client;
    // Trailing slashes go from the address and blanks from both ends of the token, so neither ends
    // up in a request line or header.
    EXPECT_TRUE (client.setEndpoint ("http://127.0.0.1:7341///", "  tok  "));
    EXPECT_EQ (client.getBaseUrl(), "http://127.0.0.1:7341");
    EXPECT_EQ (client.buildHeaders (false), "Accept: application/json\r\nAuthorization: Bearer tok");

    // The host name is matched without regard to case and replaced by the numeric address, so the
    // stored address no longer depends on how a name resolves.
    EXPECT_TRUE (client.setEndpoint ("http://LocalHost:7341", {}));
    EXPECT_EQ (client.getBaseUrl(), "http://127.0.0.1:7341");
    EXPECT_TRUE (client.setEndpoint ("http://[::1]:7341", {}));

    // Each address breaks one rule: the scheme, the host (twice), a file address, a user name, a
    // path, a port above 65535, and a missing scheme.
    for (const char* refused : { "https://127.0.0.1:7341", "http://10.0.0.2:7341", "http://engine.example:7341",
                                 "file:///tmp/engine", "http://user@127.0.0.1:7341", "http://127.0.0.1:7341/v1",
                                 "http://127.0.0.1:70000", "127.0.0.1:7341" })
    {
        juce::String why;
        EXPECT_FALSE (client.setEndpoint (refused, {}, &why)) << refused;
        // A refused address also clears the one accepted before it, so a client never goes on
        // talking to the earlier endpoint after a failed change.
        EXPECT_EQ (client.getBaseUrl(), "") << refused;
        EXPECT_TRUE (why.startsWith ("The sound engine's address")) << refused;
    }
    // The last address was refused, so there is no endpoint left and the request ends with status
    // 0.
    const auto reply = onWorker ([&]
                                 { return client.request ("/v1/health", std::nullopt, {}, 500); });
    EXPECT_EQ (reply.status, 0);
}

TEST (KorrinEngineHttpClient, HeadersInTheirOrder)
{
    KorrinEngineHttpClient client;
    client.setEndpoint ("http://127.0.0.1:7341", "bearer");
    // A lease id without its session token adds no header at all: the two are sent as a pair or
    // not.
    client.setLeaseCredentials ("lease-1", {});
    EXPECT_EQ (client.buildHeaders (false), "Accept: application/json\r\nAuthorization: Bearer bearer");
    client.setLeaseCredentials ("lease-1", "session");
    // The true argument puts the content type first; the lease pair follows the bearer token.
    EXPECT_EQ (client.buildHeaders (true), "Content-Type: application/json\r\nAccept: application/json\r\n"
                                           "Authorization: Bearer bearer\r\nX-TV-Lease-Id: lease-1\r\nX-TV-Session-Token: session");
    client.setLeaseCredentials ({}, {});
    EXPECT_FALSE (client.hasLease());
}

TEST (KorrinEngineHttpClient, RequestsCarryTheirVerbBodyAndHeaders)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request& request)
                               {
                                   if (request.path() == "/v1/fail")
                                       return Response::json (R"({"error":{"code":"X","message":"broken"}})", 500);
                                   // Different codes for a POST and the other verbs let the 202
                                   // below show which verb arrived.
                                   return Response::json ("{\"ok\": true}", request.method == "POST" ? 202 : 200); });
    KorrinEngineHttpClient client;
    pointAt (client, server, "tok");
    client.setLeaseCredentials ("lease-1", "session-1");

    auto posted = onWorker ([&]
                            { return client.postJson ("/v1/jobs", juce::JSON::parse ("{\"a\": 1}"), 2000); });
    EXPECT_EQ (posted.status, 202);
    EXPECT_EQ (posted.body, "{\"ok\": true}");
    // An HTTP error is still an answer: status 500 and its body both reach the caller, unlike a
    // transport failure, which gives status 0 and an empty body.
    const auto failed = onWorker ([&]
                                  { return client.request ("/v1/fail", std::nullopt, {}, 2000); });
    EXPECT_EQ (failed.status, 500);
    EXPECT_TRUE (failed.body.contains ("broken"));
    // The verb is given in words here because a request without a body would otherwise go out as a
    // GET.
    EXPECT_EQ (onWorker ([&]
                         { return client.request ("/v1/clients/leases/lease-1", std::nullopt, "DELETE", 1000); })
                   .status,
               200);

    const auto requests = server.requests();
    // A wrong count must stop the test, as the lines below index into the list.
    ASSERT_EQ (requests.size(), 3u);
    EXPECT_EQ (requests[0].method, "POST");
    EXPECT_EQ (requests[0].body.toString(), "{\"a\": 1}");
    EXPECT_EQ (requests[0].headers["content-type"], "application/json");
    EXPECT_EQ (requests[0].headers["authorization"], "Bearer tok");
    // Order can only be seen in the raw header lines, so positions in the joined text are
    // compared. A lease or session header that is absent would give -1 and fail its comparison.
    const auto lines = requests[0].headerLines.joinIntoString ("\n");
    EXPECT_LT (lines.indexOf ("Authorization:"), lines.indexOf ("X-TV-Lease-Id: lease-1"));
    EXPECT_LT (lines.indexOf ("X-TV-Lease-Id:"), lines.indexOf ("X-TV-Session-Token: session-1"));
    EXPECT_EQ (requests[1].method, "GET");
    // A request without a body names no content type.
    EXPECT_EQ (requests[1].headers["content-type"], "");
    EXPECT_EQ (requests[2].method, "DELETE");
}

TEST (KorrinEngineHttpClient, LyingOrSilentPeersGiveNoAnswerWithinTheTimeOut)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request& request)
                               {
                                   Response response = Response::json ("{}");
                                   if (request.path() == "/redirect")
                                       return Response::redirect (307, "http://127.0.0.1:1/steal");
                                   // Two MiB is twice what a reply may hold, so the client has to
                                   // give up on it.
                                   if (request.path() == "/huge")
                                       response.body.setSize (2 * 1024 * 1024, true);
                                   if (request.path() == "/hang")
                                       response.hang = true;
                                   if (request.path() == "/cut")
                                   {
                                       // The reply is 1000 bytes long but the connection ends
                                       // after 10, which must count as truncated and not as a
                                       // short success.
                                       response.body.setSize (1000, true);
                                       response.cutAfterBytes = 10;
                                   }
                                   return response; });
    KorrinEngineHttpClient client;
    pointAt (client, server, "secret");

    struct Case
    {
        const char* path;
        HttpFailure failure;
    };
    for (const auto& c : { Case { "/redirect", HttpFailure::redirect }, Case { "/huge", HttpFailure::tooLarge },
                           Case { "/cut", HttpFailure::truncated }, Case { "/hang", HttpFailure::timedOut } })
    {
        // The reply lives outside the timed lambda so that it can still be checked after the clock
        // has stopped.
        KorrinHttpReply reply;
        // JUCE's curl rounds the time-out up to whole seconds; the exchange may end up to about a second late.
        const auto ms = elapsedMs ([&]
                                   { reply = onWorker ([&]
                                                       { return client.request (c.path, std::nullopt, {}, 1000); }); });
        // A failed exchange hands over no part of what did arrive: status and body stay empty and
        // only the failure kind tells the cases apart.
        EXPECT_EQ (reply.status, 0) << c.path;
        EXPECT_EQ (reply.body, "") << c.path;
        EXPECT_EQ (reply.failure, c.failure) << c.path;
        // The limit is the 1000 ms asked for, the second of rounding, and half a second to spare.
        EXPECT_LT (ms, 2500.0) << c.path;
    }
    EXPECT_EQ (server.countRequests ("/steal"), 0);

    KorrinEngineHttpClient nowhere;
    nowhere.setEndpoint ("http://127.0.0.1:1", {});
    EXPECT_EQ (onWorker ([&]
                         { return nowhere.request ("/v1/health", std::nullopt, {}, 1500); })
                   .status,
               0);
}

TEST (KorrinEngineHttpClient, NoRequestRunsOnTheMessageThread)
{
    // With the harness in place the test's own thread is the message thread, which is why the
    // request below is called directly and not through a worker.
    OMBRIX::Testing::GuiHarness harness;
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               { return Response::json ("{}"); });
    KorrinEngineHttpClient client;
    pointAt (client, server);
    const auto reply = client.request ("/v1/health", std::nullopt, {}, 1000);
    EXPECT_EQ (reply.status, 0);
    // The refusal has a failure kind of its own, so a caller can tell a wrong thread from an
    // engine that did not answer.
    EXPECT_EQ (reply.failure, HttpFailure::refusedRequest);
    EXPECT_EQ (server.countRequests ("/"), 0);
}

TEST (KorrinEngineHttpClient, CancelEndsTheExchangeInFlightAndEveryLaterOne)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               {
                                   Response response;
                                   response.hang = true;
                                   return response; });
    KorrinEngineHttpClient client;
    pointAt (client, server);
    KorrinHttpReply reply;
    // The time-out of 30 s is far beyond the limit checked below, so only the cancel can end this
    // call in time.
    std::thread worker ([&]
                        { reply = client.request ("/v1/jobs/j1", std::nullopt, {}, 30000); });
    // The cancel must wait until the server has seen the request; sent sooner, it would stop the
    // request before it began and never test an exchange in flight.
    ASSERT_TRUE (server.waitForRequests ("/v1/jobs/j1", 1));
    // The join belongs inside the measured call: it shows when the worker really returned, and it
    // makes the reply readable from this thread.
    const auto ms = elapsedMs ([&]
                               { client.cancel(); worker.join(); });
    EXPECT_LT (ms, 1500.0);
    EXPECT_EQ (reply.failure, HttpFailure::cancelled);
    // A cancel is lasting: a new request on the same client ends as cancelled without reaching the
    // server.
    EXPECT_EQ (onWorker ([&]
                         { return client.request ("/v1/health", std::nullopt, {}, 1000); })
                   .failure,
               HttpFailure::cancelled);
    EXPECT_EQ (server.countRequests ("/v1/health"), 0);
}

TEST (KorrinEngineHttpClient, DownloadsAreWholeWavFilesOrNothing)
{
    // The server's handler holds a reference to these bytes, so they are declared before the
    // server and outlive it.
    const auto wav = wavBytes();
    LoopbackHttpServer server ([&wav] (const LoopbackHttpServer::Request& request)
                               {
                                   const auto path = request.path();
                                   if (path == "/ok") return bytes (wav);
                                   if (path == "/204") return bytes ({}, 204);
                                   if (path == "/empty") return bytes ({});
                                   // Fifteen bytes are the text without its closing zero.
                                   if (path == "/text") return bytes (juce::MemoryBlock ("not a wave file", 15));
                                   auto response = bytes (wav);
                                   if (path == "/cut") response.cutAfterBytes = 100;
                                   if (path == "/huge")
                                   {
                                       // The server's own length is switched off so that the false
                                       // one stands alone. It claims 2147483648 bytes, one more
                                       // than a signed 32-bit number holds, while the body is a
                                       // small file.
                                       response.declareLength = false;
                                       response.headers.set ("Content-Length", "2147483648");
                                   }
                                   return response; });
    KorrinEngineHttpClient client;
    pointAt (client, server);
    ScopedTestFolder folder;
    const auto target = folder / "KORRIN/sound_abcdefgh.wav";
    // The partial file would sit beside the target under the target's full name plus ".part"; each
    // failure below checks that none is left.
    const auto part = target.getSiblingFile (target.getFileName() + ".part");

    juce::String error;
    // This has to succeed before the rest makes sense, because the failures below are judged by
    // whether this file survives them.
    ASSERT_TRUE (onWorker ([&]
                           { return client.downloadAudio ("/ok", target, error); }))
        << error;
    EXPECT_EQ (target.getSize(), (juce::int64) wav.getSize());
    EXPECT_EQ (error, "");

    struct Case
    {
        const char* path;
        const char* message;
    };
    // The rows cover an answer with a status other than success, no bytes, too few bytes, bytes
    // that are no WAV file, and a declared length over the bound.
    for (const auto& c : { Case { "/204", "Audio download failed (HTTP 204)." },
                           Case { "/empty", "Audio download was empty or interrupted." },
                           Case { "/cut", "Audio download was empty or interrupted." },
                           Case { "/text", "The downloaded audio is not a WAV file." },
                           Case { "/huge", "The downloaded audio is larger than 64 MB." } })
    {
        // The text is cleared so that the message of the row before cannot pass for this one.
        error = {};
        EXPECT_FALSE (onWorker ([&]
                                { return client.downloadAudio (c.path, target, error); }))
            << c.path;
        EXPECT_EQ (error, c.message) << c.path;
        EXPECT_FALSE (part.exists()) << c.path;
        EXPECT_EQ (target.getSize(), (juce::int64) wav.getSize()) << c.path << ": the earlier file stays";
    }

    KorrinEngineHttpClient nowhere;
    nowhere.setEndpoint ("http://127.0.0.1:1", {});
    EXPECT_FALSE (onWorker ([&]
                            { return nowhere.downloadAudio ("/ok", target, error); }));
    EXPECT_EQ (error, "Engine not reachable.");
}

TEST (KorrinEngineHttpClient, RepliesAndSoundsAreTakenToTheirBoundAndRefusedOneBytePast)
{
    // A reply holds 1 MiB at most and a sound 64 MiB: each is taken at its bound and refused a byte past,
    // with its length declared and (a reply) without.
    constexpr juce::int64 kReplyBound = 1024 * 1024, kAudioBound = 64 * 1024 * 1024;
    auto audioAtTheBound = wavBytes(); // a WAV reader stops at the end of its data, so the padding is harmless
    // Growing the block fills the new part with zeros, which gives exactly 67108864 bytes with a
    // valid WAV file at the front.
    audioAtTheBound.setSize ((size_t) kAudioBound, true);
    LoopbackHttpServer server ([&audioAtTheBound] (const LoopbackHttpServer::Request& request)
                               {
                                   const auto path = request.path();
                                   if (path.startsWith ("/audio"))
                                   {
                                       auto response = bytes (audioAtTheBound);
                                       if (path == "/audio-over")
                                       {
                                           // Only the declared length is over the bound, at
                                           // 67108865; the body stays small, so the refusal must
                                           // come from the header and not from counting bytes.
                                           response.body = wavBytes();
                                           response.declareLength = false;
                                           response.headers.set ("Content-Length", juce::String (kAudioBound + 1));
                                       }
                                       return response;
                                   }
                                   const auto size = path.contains ("over") ? kReplyBound + 1 : kReplyBound;
                                   // The spaces and the two braces together make exactly the
                                   // wanted size and remain valid JSON: 1048574 + 2 = 1048576 at
                                   // the bound.
                                   auto response = Response::json (juce::String::repeatedString (" ", (int) size - 2) + "{}");
                                   // Without a declared length the client cannot refuse in advance
                                   // and has to count what it reads.
                                   response.declareLength = ! path.contains ("undeclared");
                                   return response; });
    KorrinEngineHttpClient client;
    pointAt (client, server);

    for (const auto& [path, failure] : { std::pair { "/reply", HttpFailure::none }, { "/reply-over", HttpFailure::tooLarge }, { "/reply-undeclared", HttpFailure::none }, { "/reply-undeclared-over", HttpFailure::tooLarge } })
    {
        // The path is copied into a capture of its own because capturing a structured binding
        // directly is not portable before C++20.
        const auto reply = onWorker ([&, p = path]
                                     { return client.request (p, std::nullopt, {}, 5000); });
        EXPECT_EQ (reply.failure, failure) << path;
        EXPECT_EQ (reply.status, failure == HttpFailure::none ? 200 : 0) << path;
        // Past the bound the body is empty, not cut off at the first MiB.
        EXPECT_EQ ((juce::int64) reply.body.getNumBytesAsUTF8(), failure == HttpFailure::none ? kReplyBound : 0) << path;
    }

    ScopedTestFolder folder;
    const auto target = folder / "KORRIN/sound_abcdefgh.wav";
    juce::String error;
    EXPECT_TRUE (onWorker ([&]
                           { return client.downloadAudio ("/audio", target, error); }))
        << error;
    EXPECT_EQ (target.getSize(), kAudioBound);
    // The accepted file has to go first, or the last check could not show that the refused
    // download placed nothing.
    ASSERT_TRUE (target.deleteFile());
    EXPECT_FALSE (onWorker ([&]
                            { return client.downloadAudio ("/audio-over", target, error); }));
    EXPECT_EQ (error, "The downloaded audio is larger than 64 MB.");
    EXPECT_FALSE (target.exists());
}

TEST (KorrinEngineHttpClient, IdsAndTheAddressOverride)
{
    for (const char* safe : { "a", "job-1_2.3", "ABCdef0123" })
        EXPECT_TRUE (isSafeKorrinId (safe)) << safe;
    // An id becomes part of a request path, where a slash, a question mark, a percent sign or dots
    // would change the address. The empty id is refused too, and the longest allowed is 128
    // characters, so 129 fails.
    for (const juce::String& unsafe : { juce::String(), juce::String (".."), juce::String ("../etc"), juce::String ("a/b"),
                                        juce::String ("a b"), juce::String ("a?x=1"), juce::String ("a%2f"),
                                        juce::String::repeatedString ("x", 129) })
        EXPECT_FALSE (isSafeKorrinId (unsafe)) << unsafe;
    EXPECT_TRUE (isSafeKorrinId (juce::String::repeatedString ("x", 128)));

    {
        // The blocks keep the two settings apart: the first ends before the second is made.
        OMBRIX::Testing::ScopedEnvironment set ("OMBRIX_KORRIN_ENGINE_URL", "  http://127.0.0.1:9000  ");
        EXPECT_EQ (readKorrinEngineUrlOverride(), "http://127.0.0.1:9000");
    }
    {
        // A value of blanks alone counts as no override.
        OMBRIX::Testing::ScopedEnvironment blank ("OMBRIX_KORRIN_ENGINE_URL", "   ");
        EXPECT_EQ (readKorrinEngineUrlOverride(), "");
    }
}
