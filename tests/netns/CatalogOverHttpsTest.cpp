// The catalog service on an HTTPS API base that is not loopback, in the
// network namespace its script sets up: a list page comes from the verified
// service, and a base whose peer is self-signed reads as unreachable with no
// request reaching that peer.
#include <gtest/gtest.h>

#include "netns/TlsLoopbackFront.h"
#include "services/online/CatalogService.h"
#include "support/LoopbackHttpServer.h"

#include <juce_events/juce_events.h>

#include <optional>

using ombrix::online::CatalogService;
using OMBRIX::Testing::LoopbackHttpServer;
using OMBRIX::Testing::TlsLoopbackFront;

namespace
{
LoopbackHttpServer::Response answer (const LoopbackHttpServer::Request& request)
{
    return request.path() == "/api/presets" ? LoopbackHttpServer::Response::json (R"({"data": [{"id": 1, "title": "Glass Choir"}]})")
                                            : LoopbackHttpServer::Response::json ("{}", 404);
}

std::optional<CatalogService::ListResult> fetchFirstPage (const juce::String& apiBase)
{
    CatalogService service (apiBase);
    std::optional<CatalogService::ListResult> result;
    service.fetchList ({}, [&result] (const CatalogService::ListResult& r)
                       { result = r; });
    for (auto waited = 0; ! result.has_value() && waited < 15000; waited += 20)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    return result;
}
} // namespace

TEST (CatalogOverHttps, AListComesOnlyFromAVerifiedService)
{
    const auto folder = OMBRIX::Testing::namespaceTlsFolder();
    if (folder == juce::File())
        GTEST_SKIP() << "runs only in the network namespace its script sets up";
    LoopbackHttpServer service (answer);
    LoopbackHttpServer selfSignedPeer (answer);
    const TlsLoopbackFront trusted (service, folder.getChildFile ("shop.pem"), folder.getChildFile ("shop.key"), 443);
    const TlsLoopbackFront selfSigned (selfSignedPeer, folder.getChildFile ("rogue.pem"), folder.getChildFile ("rogue.key"), 8443);
    ASSERT_TRUE (trusted.isListening() && selfSigned.isListening());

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
