// The request helper over HTTPS, in a private network namespace that has
// only loopback: the service's test names resolve to 127.0.0.1, and a test
// authority is added over the system's certificate store (the script that
// runs these tests sets both up). A server whose certificate that authority
// signed for the name is trusted; a self-signed one, or one signed for
// another name, is refused before any request reaches it.
#include <gtest/gtest.h>

#include "netns/HttpsServicePeers.h"
#include "platform/HttpExchange.h"
#include "support/HostileHttpServers.h"
#include "support/LoopbackHttpServer.h"

using OMBRIX::Platform::HttpFailure;
using OMBRIX::Platform::HttpReply;
using OMBRIX::Platform::HttpRequest;
using OMBRIX::Testing::LoopbackHttpServer;
using OMBRIX::Testing::ThreadedExchange;
using Response = LoopbackHttpServer::Response;

namespace
{
HttpReply performOnAThread (const juce::String& url)
{
    HttpRequest request;
    request.url = juce::URL (url);
    request.stallTimeoutMs = 2000;
    request.deadlineMs = 5000;
    ThreadedExchange running (request);
    const auto reply = running.waitForReply (10000);
    EXPECT_TRUE (reply.has_value()) << "the exchange never ended";
    return reply.value_or (HttpReply {});
}

class HttpsPeerVerification : public OMBRIX::Testing::HttpsServicePeers
{
protected:
    HttpsPeerVerification()
    {
        route = [] (const LoopbackHttpServer::Request&)
        { return Response::json (R"({"state": "ready"})"); };
    }
};
} // namespace

TEST_F (HttpsPeerVerification, OnlyAPeerTheStoreTrustsForTheNameGetsTheRequest)
{
    struct Case
    {
        const char* url;
        bool trustedPeer;
        const char* why;
    };
    const Case cases[] = {
        { "https://shop.ombrix.test/api/v1/presets", true, "signed by the authority for the name" },
        { "https://cdn.ombrix.test/previews/a.mp3", true, "the certificate's other name" },
        { "https://shop.ombrix.test:8443/api/v1/presets", false, "self-signed" },
        { "https://other.ombrix.test/api/v1/presets", false, "signed for other names" },
    };
    auto expectedTrusted = 0;
    for (const auto& c : cases)
    {
        const auto reply = performOnAThread (c.url);
        if (c.trustedPeer)
        {
            ++expectedTrusted;
            EXPECT_TRUE (reply.succeeded()) << c.why << ": " << OMBRIX::Platform::describeHttpFailure (reply.failure);
            EXPECT_EQ (reply.status, 200) << c.why;
        }
        else
        {
            EXPECT_EQ (reply.failure, HttpFailure::unreachable) << c.why;
            EXPECT_EQ (reply.status, 0) << c.why;
        }
    }
    EXPECT_EQ (service.countRequests ("/"), expectedTrusted);
    EXPECT_EQ (selfSignedPeer.countRequests ("/"), 0) << "nothing reaches a peer that failed verification";
}
