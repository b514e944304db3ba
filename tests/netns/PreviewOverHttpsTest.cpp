// The preview player's load job over HTTPS on a service host that is not
// loopback, in the network namespace its script sets up: a preview on the
// approved host plays, one on its "www." name after a redirect by hand
// plays, and a redirect to the same host on a port whose peer is self-signed
// ends failed with no request reaching that peer.
#include <gtest/gtest.h>

#include "netns/HttpsServicePeers.h"
#include "processor/PresetPreviewEngine.h"
#include "support/LoopbackHttpServer.h"

using ombrix::online::PresetPreviewEngine;
using OMBRIX::Testing::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

namespace
{
Response answer (const LoopbackHttpServer::Request& request)
{
    if (request.path() == "/tone.mp3")
    {
        Response r;
        r.contentType = "audio/mpeg";
        juce::File (OMBRIX_PREVIEW_FIXTURE_DIR).getChildFile ("stereo-44k-1s.mp3").loadFileAsData (r.body);
        return r;
    }
    if (request.path() == "/hop")
        return Response::redirect (302, "https://shop.ombrix.test/tone.mp3");
    if (request.path() == "/to-self-signed")
        return Response::redirect (307, "https://shop.ombrix.test:8443/tone.mp3");
    return Response::json ("{}", 404);
}

class PreviewOverHttps : public OMBRIX::Testing::HttpsServicePeers
{
protected:
    PreviewOverHttps() { route = answer; }

    void SetUp() override
    {
        HttpsServicePeers::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        engine.setApprovedHost ("shop.ombrix.test");
        engine.prepare (48000.0);
    }

    PresetPreviewEngine::Snapshot playAndWait (const juce::String& url)
    {
        engine.play (url);
        const auto until = juce::Time::getMillisecondCounterHiRes() + 10000.0;
        while (engine.getStatus() == 1 && juce::Time::getMillisecondCounterHiRes() < until)
            juce::Thread::sleep (5);
        return engine.getSnapshot();
    }

    PresetPreviewEngine engine;
};
} // namespace

TEST_F (PreviewOverHttps, OnlyAVerifiedPeerOnTheServiceHostServesThePreview)
{
    struct Case
    {
        const char* url;
        int state, requests;
    };
    for (const auto& c : { Case { "https://shop.ombrix.test/tone.mp3", 2, 1 }, Case { "https://www.shop.ombrix.test/hop", 2, 2 },
                           Case { "https://shop.ombrix.test/to-self-signed", 4, 1 } })
    {
        const auto before = service.countRequests ("/");
        const auto snapshot = playAndWait (c.url);
        EXPECT_EQ (snapshot.state, c.state) << c.url << ": " << snapshot.message;
        EXPECT_EQ (service.countRequests ("/") - before, c.requests) << c.url;
        EXPECT_EQ (snapshot.message.isNotEmpty(), c.state == 4) << c.url;
        engine.stopAndForget();
    }
    EXPECT_EQ (selfSignedPeer.countRequests ("/"), 0) << "nothing reaches a peer that failed verification";
}
