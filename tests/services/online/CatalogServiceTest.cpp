// The catalog service against a loopback server: only the newest question
// of a kind is answered, a library that cannot be reached or answers
// nonsense (a list without its list included) says so, details are cached
// by slug and id, a service
// destroyed with a request in flight answers nothing, and hostile replies
// (a million "[", 50 MB, a byte past the 4 MiB bound, a redirect away, a cut
// body) end in their message, while a reply of exactly the bound is read.
#include "services/online/CatalogService.h"

#include "support/GuiHarness.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <optional>

using namespace ombrix::online;
using OMBRIX::Testing::GuiHarness;
using OMBRIX::Testing::LoopbackHttpServer;

namespace
{
// The canned library. A list reply echoes the search text as the title of its one preset, so a
// test can tell from the title which question was answered. Any path other than the list and the
// bad id gets the Drift record, whatever id was asked for.
LoopbackHttpServer::Response answer (const LoopbackHttpServer::Request& request)
{
    // This must stand before the general list branch, which would otherwise give the shapeless
    // question a well-formed list.
    if (request.path() == "/presets" && request.parameter ("q") == "shapeless")
        return LoopbackHttpServer::Response::json (R"({"error": "maintenance", "meta": {"total": 0}})");
    if (request.path() == "/presets")
    {
        auto r = LoopbackHttpServer::Response::json (R"({"data": [{"id": 1, "title": ")" + request.parameter ("q") + R"("}]})");
        r.delayMs = request.parameter ("q") == "slow" ? 300 : 0;
        return r;
    }
    if (request.path() == "/presets/bad")
        return LoopbackHttpServer::Response::json ("not json");
    return LoopbackHttpServer::Response::json (R"({"id": 7, "slug": "drift", "title": "Drift"})");
}
} // namespace

TEST (CatalogService, OnlyTheNewestListQuestionIsAnswered)
{
    GuiHarness harness;
    LoopbackHttpServer server (answer);
    // The stray slash and blank are taken off the base URL, so that appending a path does not
    // double the slash.
    CatalogService service (server.baseUrl() + "/ ");
    EXPECT_EQ (service.apiBaseUrl(), server.baseUrl());
    juce::StringArray answered;
    // Both questions are asked before the message loop is pumped, so the second replaces the first
    // while that is still open. The slow one would be answered last, after 300 ms.
    for (const auto* q : { "slow", "fast" })
    {
        ListQuery query;
        query.q = q;
        service.fetchList (query, [&answered] (const CatalogService::ListResult& r)
                           { answered.add (r.ok ? r.page.items.front().title : r.error); });
    }
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return ! answered.isEmpty(); }));
    // Waiting 500 ms outlasts the 300 ms delay: an answer to the slow question would show up here
    // as a second entry.
    GuiHarness::pump (500);
    EXPECT_EQ (answered, juce::StringArray ("fast"));
}

TEST (CatalogService, FailuresSayWhetherTheLibraryWasReachedAndDetailsAreCached)
{
    GuiHarness harness;
    LoopbackHttpServer server (answer);
    CatalogService service (server.baseUrl());
    std::optional<CatalogService::DetailResult> result;
    // Asks for one record and waits for its answer. The reset matters: without it the previous
    // answer would end the wait at once and be judged in place of the new one.
    const auto fetch = [&] (const juce::String& id)
    {
        result.reset();
        service.fetchDetail (id, [&result] (const CatalogService::DetailResult& r)
                             { result = r; });
        EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return result.has_value(); }));
    };

    fetch ("bad");
    EXPECT_FALSE (result->ok);
    // The server did answer, only not with JSON, so this failure must not be reported as an
    // unreachable library.
    EXPECT_FALSE (result->unreachable);
    EXPECT_EQ (result->error, CatalogService::kUnexpectedMessage);
    // A blank id is still answered through the callback, but no request goes out: the count of one
    // below is the request for the bad id.
    fetch ("  ");
    EXPECT_EQ (result->error, CatalogService::kUnexpectedMessage);
    EXPECT_EQ (server.countRequests ("/presets/"), 1) << "an empty id is never sent";

    // The cache must be empty first, or the lookups below would not prove that the fetch filled
    // it. One fetch files the record under both drift and 7.
    EXPECT_FALSE (service.findCachedDetail ("drift").has_value());
    fetch ("drift");
    ASSERT_TRUE (result->ok);
    EXPECT_EQ (service.findCachedDetail ("drift")->title, "Drift");
    EXPECT_EQ (service.findCachedDetail ("7")->slug, "drift");

    // A list reply without its list is not an empty result: it must not read as "no preset matched".
    std::optional<CatalogService::ListResult> shapeless;
    ListQuery query;
    query.q = "shapeless";
    service.fetchList (query, [&shapeless] (const CatalogService::ListResult& r)
                       { shapeless = r; });
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return shapeless.has_value(); }));
    EXPECT_FALSE (shapeless->ok);
    EXPECT_FALSE (shapeless->unreachable);
    EXPECT_EQ (shapeless->error, CatalogService::kUnexpectedMessage);

    // Nothing is expected to listen on port 1, so the connection itself fails, the one case here
    // that reports the library as unreachable.
    CatalogService nowhere ("http://127.0.0.1:1");
    std::optional<CatalogService::ListResult> list;
    nowhere.fetchList ({}, [&list] (const CatalogService::ListResult& r)
                       { list = r; });
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return list.has_value(); }));
    EXPECT_TRUE (list->unreachable);
    EXPECT_EQ (list->error, CatalogService::kUnreachableMessage);
}

TEST (CatalogService, AServiceDestroyedWithARequestInFlightAnswersNothing)
{
    GuiHarness harness;
    LoopbackHttpServer server (answer);
    bool answered = false;
    {
        // The inner scope ends the service while the server, declared outside it, still holds back
        // the reply.
        CatalogService service (server.baseUrl());
        ListQuery query;
        query.q = "slow";
        service.fetchList (query, [&answered] (const CatalogService::ListResult&)
                           { answered = true; });
        // Without this wait the service could be gone before its request had left, and the test
        // would not cover a request in flight.
        ASSERT_TRUE (server.waitForRequests ("/presets", 1));
    }
    GuiHarness::pump (500);
    EXPECT_FALSE (answered);
}

TEST (CatalogService, HostileRepliesEndInTheirMessageWithinBoundedTime)
{
    GuiHarness harness;
    LoopbackHttpServer elsewhere ([] (const LoopbackHttpServer::Request&)
                                  { return LoopbackHttpServer::Response::json (R"({"id": 1, "title": "Elsewhere"})"); });
    // A million bytes lie under the 4,194,304 byte bound, so it is the nesting, not the size, that
    // has to end this reply.
    const auto deep = juce::String::repeatedString ("[", 1000000);
    juce::MemoryBlock huge (50 * 1024 * 1024, true);
    // The handler refers to deep, huge and elsewhere, which are declared before the server and so
    // outlive it.
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request& request)
                               {
                                   const auto id = request.path().fromLastOccurrenceOf ("/", false, false);
                                   if (id == "deep")
                                       return LoopbackHttpServer::Response::json (deep);
                                   if (id == "huge")
                                   {
                                       auto r = LoopbackHttpServer::Response::json ({});
                                       r.body = huge;
                                       return r;
                                   }
                                   if (id == "at-bound" || id == "past-bound")
                                   {
                                       // A reply of exactly the 4 MiB bound, and one a byte longer.
                                       const juce::String detail (R"({"id": 5, "slug": "bound", "title": "Bound"})");
                                       // Trailing blanks are valid JSON, so both replies hold a
                                       // readable record and differ in size alone: 4,194,304 bytes
                                       // or 4,194,305. The text is ASCII, so its length is its
                                       // byte count.
                                       const auto size = 4 * 1024 * 1024 + (id == "past-bound" ? 1 : 0);
                                       return LoopbackHttpServer::Response::json (detail + juce::String::repeatedString (" ", size - detail.length()));
                                   }
                                   if (id == "slow")
                                   {
                                       auto r = LoopbackHttpServer::Response::json (R"({"id": 3, "slug": "slow", "title": "Slow"})");
                                       // Slow, but well inside the ten seconds of silence a
                                       // request allows, so it succeeds.
                                       r.delayMs = 1500;
                                       return r;
                                   }
                                   // The redirect target would answer with a valid record, so
                                   // following it would show as success and as a request at
                                   // elsewhere.
                                   if (id == "other-host")
                                       return LoopbackHttpServer::Response::redirect (302, elsewhere.baseUrl() + "/presets/1");
                                   if (id == "plain")
                                       return LoopbackHttpServer::Response::redirect (302, "http://shop.ombrix.test/presets/1");
                                   auto r = LoopbackHttpServer::Response::json (R"({"id": 4, "slug": "cut", "title": "Cut", "description": "A long text"})");
                                   r.cutAfterBytes = 20;
                                   return r; });
    CatalogService service (server.baseUrl());

    struct Case
    {
        const char* id;
        bool ok;
        juce::String error;
    };
    for (const auto& c : { Case { "deep", false, CatalogService::kUnexpectedMessage }, Case { "huge", false, CatalogService::kUnexpectedMessage },
                           Case { "at-bound", true, {} }, Case { "past-bound", false, CatalogService::kUnexpectedMessage },
                           Case { "slow", true, {} }, Case { "other-host", false, "Online Library returned HTTP 302." },
                           Case { "plain", false, "Online Library returned HTTP 302." }, Case { "cut", false, CatalogService::kUnexpectedMessage } })
    {
        std::optional<CatalogService::DetailResult> result;
        const auto started = juce::Time::getMillisecondCounterHiRes();
        service.fetchDetail (c.id, [&result] (const CatalogService::DetailResult& r)
                             { result = r; });
        // The loop stops at the first case left unanswered for eight seconds, as the checks below
        // read the result.
        ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return result.has_value(); },
                                            8000))
            << c.id;
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 8000.0) << c.id;
        EXPECT_EQ (result->ok, c.ok) << c.id;
        EXPECT_EQ (result->error, c.error) << c.id;
        EXPECT_EQ (server.countRequests (juce::String ("/presets/") + c.id), 1) << c.id << ": one request, no redirect followed";
    }
    EXPECT_TRUE (elsewhere.requests().empty());
}

TEST (CatalogService, EveryRequestHasThirtySecondsAndTenOfSilenceInMilliseconds)
{
    // The exchange runs the clock; the service's part is to hand it the right limits, in its unit.
    for (const auto* path : { "/presets?q=drift", "/presets/drift" })
    {
        SCOPED_TRACE (path);
        // Only builds the request and sends nothing, so the limits are read without waiting for
        // them.
        const auto request = catalogRequest (juce::URL (juce::String ("https://library.example") + path));
        EXPECT_EQ (request.deadlineMs, 30'000);
        EXPECT_EQ (request.stallTimeoutMs, 10'000);
        EXPECT_LT (request.stallTimeoutMs, request.deadlineMs) << "silence ends a request before its deadline";
    }
}
