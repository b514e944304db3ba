// Feedback signals reach the engine once each, with the note naming the
// signal and a rating only from 1 to 5; each answer becomes its outcome,
// and without an engine address nothing is sent.
#include "services/korrin/KorrinFeedbackSending.h"
#include "services/korrin/KorrinSession.h"

#include "support/GuiHarness.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using namespace ombrix::korrin;
using OMBRIX::Testing::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

namespace
{
// Runs one send on a thread of its own and waits for it to end. The worker writes the outcome
// before join() returns, so reading it afterwards needs no lock.
KorrinFeedbackOutcome sendOnWorker (KorrinEngineHttpClient& http, const juce::String& id, const juce::String& signal,
                                    const juce::String& decision, int rating)
{
    KorrinFeedbackOutcome outcome;
    std::thread worker ([&]
                        { outcome = sendKorrinFeedback (http, id, signal, decision, rating); });
    worker.join();
    return outcome;
}
} // namespace

// Lets a local server choose its answer by artifact id, then checks the outcome made from each
// answer and the exact bodies that arrived.
TEST (KorrinFeedbackSending, EachAnswerBecomesItsOutcome)
{
    // The id is cut out of the request path: "/v1/artifacts/a409/feedback" gives "a409". Ids
    // without a line of their own, such as a200, k1 and k2, get a plain 200.
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request& request)
                               {
                                   const auto id = request.path().fromFirstOccurrenceOf ("/v1/artifacts/", false, false)
                                                       .upToFirstOccurrenceOf ("/", false, false);
                                   if (id == "a204") return Response::json ({}, 204);
                                   if (id == "a409") return Response::json (R"({"error":{"code":"ARTIFACT_RETAINED","message":"kept"}})", 409);
                                   if (id == "b409") return Response::json (R"({"error":{"code":"CONFLICT"}})", 409);
                                   // This body is not JSON, so no error code can be read and the
                                   // message must come from the status alone.
                                   if (id == "a500") return Response::json ("oops", 500);
                                   return Response::json ("{}", 200); });
    KorrinEngineHttpClient http;
    ASSERT_TRUE (http.setEndpoint (server.baseUrl(), {}));

    struct Case
    {
        const char* id;
        bool sent, retained;
        const char* message;
    };
    // Two rows answer 409, but only the one with ARTIFACT_RETAINED sets retained. The other is an
    // ordinary refusal, so callers can't judge by the status.
    for (const auto& c : { Case { "a204", true, false, "" }, Case { "a200", true, false, "" },
                           Case { "a409", false, true, "Kept sounds can't be rejected." },
                           Case { "b409", false, false, "The sound engine did not accept this (HTTP 409)." },
                           Case { "a500", false, false, "The sound engine did not accept this (HTTP 500)." } })
    {
        const auto outcome = sendOnWorker (http, c.id, "reject_button", "reject", 0);
        EXPECT_EQ (outcome.sent, c.sent) << c.id;
        EXPECT_EQ (outcome.retained, c.retained) << c.id;
        EXPECT_EQ (outcome.message, c.message) << c.id;
        EXPECT_EQ (outcome.artifactId, c.id);
    }
    EXPECT_EQ (server.countRequests ("/v1/artifacts/a500/feedback"), 1) << "a refused signal is not retried";

    // Rating 4 is within 1 to 5 and is sent; 6 is not, so its body has no rating member, yet the
    // signal itself still goes out.
    sendOnWorker (http, "k1", "keep_button", "keep", 4);
    sendOnWorker (http, "k2", "keep_button", "keep", 6);
    const auto requests = server.requests();
    // The check must stop the test here, because with fewer than two requests size() - 2 would
    // wrap round to a huge index.
    ASSERT_GE (requests.size(), 2u);
    // The bodies are compared as text, so member order and spacing count too. The note is
    // "ombrix:" followed by the signal's name.
    EXPECT_EQ (requests[requests.size() - 2].body.toString(), "{\"decision\": \"keep\", \"note\": \"ombrix:keep_button\", \"rating\": 4}");
    EXPECT_EQ (requests.back().body.toString(), "{\"decision\": \"keep\", \"note\": \"ombrix:keep_button\"}");
    EXPECT_EQ (requests.back().method, "POST");

    // An id that would change the path is never sent.
    const auto before = server.requests().size();
    EXPECT_FALSE (sendOnWorker (http, "../jobs/x", "keep_button", "keep", 0).sent);
    // The unchanged request count shows that the id was refused before anything went out. Put into
    // the path, "../jobs/x" would lead away from the artifacts.
    EXPECT_EQ (server.requests().size(), before);
}

// Posts the same signal through sessions that differ only in their engine address, and counts what
// reaches the server.
TEST (KorrinFeedbackSending, TheSessionSendsWithItsAddressAndNothingWithout)
{
    // Declared first so that it is destroyed last: the sessions below live and deliver their
    // callbacks while it exists.
    OMBRIX::Testing::GuiHarness harness;
    OMBRIX::Testing::ScopedTestFolder folder;
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               { return Response::json ({}, 204); });

    // Builds a new session for each address, posts one signal and returns the outcome handed to
    // the callback.
    const auto sendThrough = [&] (const juce::String& address)
    {
        KorrinSession session ({}, folder / "KORRIN", folder / "ledger.json", address);
        // Being optional, it tells "no callback yet" apart from an outcome that reports a failure.
        std::optional<KorrinFeedbackOutcome> outcome;
        session.postFeedback ("art-1", "keep_button", "keep", 0, [&] (const KorrinFeedbackOutcome& o)
                              { outcome = o; });
        // The callback is awaited by pumping for at most ten seconds. If it never comes, the
        // expectation fails and value_or() below supplies a default outcome, so an empty optional
        // is not read.
        EXPECT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                             { return outcome.has_value(); },
                                                             10000));
        return outcome.value_or (KorrinFeedbackOutcome {});
    };

    EXPECT_TRUE (sendThrough (server.baseUrl()).sent);
    EXPECT_EQ (server.countRequests ("/v1/artifacts/art-1/feedback"), 1);

    // Without an address the callback must still come, with sent false and a sentence to show;
    // otherwise a caller would wait for an answer for ever.
    const auto unset = sendThrough ({});
    EXPECT_FALSE (unset.sent);
    EXPECT_EQ (unset.message, "Sound engine not running; not sent.");
    // An address that is not on this machine ends in the same sentence as having none.
    const auto elsewhere = sendThrough ("http://192.0.2.1:7341");
    EXPECT_EQ (elsewhere.message, "Sound engine not running; not sent.");
    // Three sends were made but only the first had the server's address, so one request in total
    // is right.
    EXPECT_EQ (server.requests().size(), 1u);
}
