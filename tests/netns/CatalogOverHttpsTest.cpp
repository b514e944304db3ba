// The catalog service on an HTTPS API base that is not loopback, in the
// network namespace its script sets up: a list page comes from the verified
// service, and a base whose peer is self-signed reads as unreachable with no
// request reaching that peer.
#include <gtest/gtest.h>

#include "netns/HttpsServicePeers.h"
#include "services/online/CatalogService.h"
#include "support/LoopbackHttpServer.h"

#include <optional>

using ombrix::online::CatalogService;
using OMBRIX::Testing::LoopbackHttpServer;

namespace
{
LoopbackHttpServer::Response answer (const LoopbackHttpServer::Request& request)
{
    return request.path() == "/api/presets" ? LoopbackHttpServer::Response::json (R"({"data": [{"id": 1, "title": "Glass Choir"}]})")
                                            : LoopbackHttpServer::Response::json ("{}", 404);
}

class CatalogOverHttps : public OMBRIX::Testing::HttpsServicePeers
{
protected:
    CatalogOverHttps() { route = answer; }

    static std::optional<CatalogService::ListResult> fetchFirstPage (const juce::String& apiBase)
    {
        CatalogService catalog (apiBase);
        std::optional<CatalogService::ListResult> result;
        catalog.fetchList ({}, [&result] (const CatalogService::ListResult& r)
                           { result = r; });
        pumpUntil ([&result]
                   { return result.has_value(); });
        return result;
    }
};
} // namespace

TEST_F (CatalogOverHttps, AListComesOnlyFromAVerifiedService)
{
    const auto page = fetchFirstPage ("https://shop.ombrix.test/api");
    ASSERT_TRUE (page.has_value());
    ASSERT_TRUE (page->ok) << page->error;
    ASSERT_EQ (page->page.items.size(), 1u);
    EXPECT_EQ (page->page.items.front().title, "Glass Choir");

    const auto refused = fetchFirstPage ("https://shop.ombrix.test:8443/api");
    ASSERT_TRUE (refused.has_value());
    EXPECT_FALSE (refused->ok);
    EXPECT_TRUE (refused->unreachable);
    EXPECT_EQ (refused->error, CatalogService::kUnreachableMessage);
    EXPECT_EQ (selfSignedPeer.countRequests ("/"), 0) << "nothing reaches a peer that failed verification";
}
