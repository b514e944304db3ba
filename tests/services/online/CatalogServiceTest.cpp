// The catalog service against a loopback server: only the newest question
// of a kind is answered, a library that cannot be reached or answers
// nonsense says so, details are cached by slug and id, and a service
// destroyed with a request in flight answers nothing.
#include "services/online/CatalogService.h"

#include "support/GuiHarness.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

using namespace ombrix::online;
using OMBRIX::Testing::GuiHarness;
using OMBRIX::Testing::LoopbackHttpServer;

namespace
{
LoopbackHttpServer::Response answer (const LoopbackHttpServer::Request& request)
{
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
    CatalogService service (server.baseUrl() + "/ ");
    EXPECT_EQ (service.apiBaseUrl(), server.baseUrl());
    juce::StringArray answered;
    for (const auto* q : { "slow", "fast" })
    {
        ListQuery query;
        query.q = q;
        service.fetchList (query, [&answered] (const CatalogService::ListResult& r)
                           { answered.add (r.ok ? r.page.items.front().title : r.error); });
    }
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return ! answered.isEmpty(); }));
    GuiHarness::pump (500);
    EXPECT_EQ (answered, juce::StringArray ("fast"));
}

TEST (CatalogService, FailuresSayWhetherTheLibraryWasReachedAndDetailsAreCached)
{
    GuiHarness harness;
    LoopbackHttpServer server (answer);
    CatalogService service (server.baseUrl());
    std::optional<CatalogService::DetailResult> result;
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
    EXPECT_FALSE (result->unreachable);
    EXPECT_EQ (result->error, CatalogService::kUnexpectedMessage);
    fetch ("  ");
    EXPECT_EQ (result->error, CatalogService::kUnexpectedMessage);
    EXPECT_EQ (server.countRequests ("/presets/"), 1) << "an empty id is never sent";

    EXPECT_FALSE (service.findCachedDetail ("drift").has_value());
    fetch ("drift");
    ASSERT_TRUE (result->ok);
    EXPECT_EQ (service.findCachedDetail ("drift")->title, "Drift");
    EXPECT_EQ (service.findCachedDetail ("7")->slug, "drift");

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
        CatalogService service (server.baseUrl());
        ListQuery query;
        query.q = "slow";
        service.fetchList (query, [&answered] (const CatalogService::ListResult&)
                           { answered = true; });
        ASSERT_TRUE (server.waitForRequests ("/presets", 1));
    }
    GuiHarness::pump (500);
    EXPECT_FALSE (answered);
}
