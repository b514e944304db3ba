/*
    HttpsServicePeers: the ground of the client tests that run in the
    network namespace. The service answers on port 443 with the test
    authority's certificate for shop.ombrix.test, www.shop.ombrix.test and
    cdn.ombrix.test (so other.ombrix.test reaches it under a name it was
    not signed for); a peer with the same names, self-signed, answers on
    port 8443: what a machine in the path could present. Both relay to
    loopback servers that share the test's route and count what reaches
    them. Outside the namespace every test skips.
*/
#pragma once

#include "netns/TlsLoopbackFront.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace OMBRIX::Testing
{
class HttpsServicePeers : public ::testing::Test
{
protected:
    /** Skips outside the namespace, else starts both fronts; a subclass calls it first and returns when
        IsSkipped() or HasFatalFailure(). */
    void SetUp() override;

    /** Runs the message loop until the condition holds or the time-out passes; whether it held. */
    static bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 15000);

    /** Both servers answer through it; set it before the first request. */
    LoopbackHttpServer::Handler route = [] (const LoopbackHttpServer::Request&)
    { return LoopbackHttpServer::Response::json ("{}", 404); };
    LoopbackHttpServer service { [this] (const LoopbackHttpServer::Request& r)
                                 { return route (r); } };
    LoopbackHttpServer selfSignedPeer { [this] (const LoopbackHttpServer::Request& r)
                                        { return route (r); } };

private:
    std::unique_ptr<TlsLoopbackFront> serviceFront, selfSignedFront;
};
} // namespace OMBRIX::Testing
