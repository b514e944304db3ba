// The channel fetch against a real server on 127.0.0.1 (the test host
// https://releases.test is routed there through the request helper): the
// 1 MiB cap, redirects held against the releases base before anything is
// sent, and hostile servers that end within the budget with no thread
// killed.
#include <gtest/gtest.h>

#include "services/updater/ChannelFetch.h"
#include "support/ScopedTestFolder.h"
#include "support/UpdaterFixtures.h"

#include <future>

using namespace tolvaran::updater;
using namespace OMBRIX::Testing;
using Response = LoopbackHttpServer::Response;

namespace
{
// Long enough for a fetch from loopback, and short enough that the cases which use it up do not
// slow the suite.
constexpr int kShortBudgetMs = 1500;

struct FetchResult
{
    // No test expects -1, so a result that was never filled in cannot pass for success, which is
    // 0.
    int error = -1;
    juce::MemoryBlock body;
    double elapsedMs = 0.0;
};

class ChannelFetch : public ::testing::Test
{
protected:
    // Builds a new environment for each call, so one test can fetch from several servers. The
    // worker captures locals by reference, which holds because get() blocks until it has finished,
    // and get() also passes on an exception thrown there.
    FetchResult fetch (LoopbackHttpServer& server, const juce::String& url, std::atomic<bool>* cancel = nullptr)
    {
        auto environment = testUpdaterEnvironment (server, folder.get(), folder / "state", clock);
        environment.limits.channelBudgetMs = kShortBudgetMs;
        environment.limits.channelConnectMs = 1000;
        const auto config = testUpdaterConfig();
        // The request helper refuses the message thread: fetch on a worker, as the coordinator does.
        return std::async (std::launch::async, [&]
                           {
                               FetchResult result;
                               // The fetch takes its cancel flag by reference, so callers that
                               // pass none get one that stays false for the whole call.
                               std::atomic<bool> noCancel { false };
                               const auto started = juce::Time::getMillisecondCounterHiRes();
                               result.error = fetchChannelDocument (config, environment, cancel != nullptr ? *cancel : noCancel, url, result.body);
                               result.elapsedMs = juce::Time::getMillisecondCounterHiRes() - started;
                               return result; })
            .get();
    }

    const juce::String channelUrl = testUpdaterConfig().channelDocumentUrl;
    ScopedTestFolder folder;
    // A fixed time in seconds, so the outcome does not depend on when the test runs. It is shared
    // with the environment through the pointer.
    std::shared_ptr<std::atomic<std::int64_t>> clock = std::make_shared<std::atomic<std::int64_t>> (1'700'000'000);
};

// The body is zeros and not JSON. It still passes with error 0 at the right size, so the fetch
// judges the transfer and leaves the content to others.
Response bodyOf (size_t bytes)
{
    Response r;
    r.body.setSize (bytes, true);
    return r;
}
} // namespace

TEST_F (ChannelFetch, OneMebibytePassesAndOneByteMoreIsInvalidData)
{
    // 1,048,576 bytes, the last size that passes. The next server sends 1,048,577 and the fetch
    // ends with error 3.
    LoopbackHttpServer exact ([] (const auto&)
                              { return bodyOf (1024 * 1024); });
    const auto ok = fetch (exact, channelUrl);
    EXPECT_EQ (ok.error, 0);
    EXPECT_EQ (ok.body.getSize(), 1024u * 1024u);

    LoopbackHttpServer over ([] (const auto&)
                             { return bodyOf (1024 * 1024 + 1); });
    EXPECT_EQ (fetch (over, channelUrl).error, 3);

    // Without a declared length the excess cannot be known from the head, so the cap has to be
    // applied to the bytes as they arrive.
    LoopbackHttpServer undeclared ([] (const auto&)
                                   {
                                       auto r = bodyOf (1024 * 1024 + 1);
                                       r.declareLength = false;
                                       return r; });
    EXPECT_EQ (fetch (undeclared, channelUrl).error, 3);
}

TEST_F (ChannelFetch, RedirectsAreHeldAgainstTheBaseBeforeTheyAreFollowed)
{
    // `requests` is what shows that a redirect was judged before it was followed: it stays at 1,
    // the request for the document itself, in every row. Error 7 marks a refused redirect, and 1
    // an HTTP error status.
    struct Case
    {
        const char* what;
        Response reply;
        int error;
        int requests;
    };
    const Case cases[] = {
        { "another host", Response::redirect (302, "https://other.test/releases/v1/products/ombrix/c.json"), 7, 1 },
        { "outside the base path", Response::redirect (302, "https://releases.test/private/c.json"), 7, 1 },
        { "an encoded slash", Response::redirect (307, "https://releases.test/releases/v1/a%2Fb.json"), 7, 1 },
        { "a 304 without Location", []
          { Response r; r.status = 304; r.contentType = "text/plain"; return r; }(),
          7, 1 },
        { "a 404", Response::json ("{}", 404), 1, 1 },
        { "a 500", Response::json ("{}", 500), 1, 1 },
    };
    for (const auto& c : cases)
    {
        // A new server for each row, so its request count starts from zero.
        LoopbackHttpServer server ([&c] (const auto&)
                                   { return c.reply; });
        EXPECT_EQ (fetch (server, channelUrl).error, c.error) << c.what;
        EXPECT_EQ ((int) server.requests().size(), c.requests) << c.what;
    }

    // Three hops inside the base are followed; a fourth redirect is refused.
    for (const auto hops : { 3, 4 })
    {
        LoopbackHttpServer chain ([hops] (const LoopbackHttpServer::Request& request)
                                  {
                                      // getTrailingIntValue gives 0 for a path that does not end
                                      // in digits, which makes the request for the channel
                                      // document hop 0. Each redirect then asks for the next
                                      // number until `hops` is reached.
                                      const auto hop = request.path().getTrailingIntValue();
                                      if (hop < hops)
                                          return Response::redirect (302, releaseUrl ("hop/" + juce::String (hop + 1)));
                                      return Response::json ("{}"); });
        EXPECT_EQ (fetch (chain, channelUrl).error, hops == 3 ? 0 : 7) << hops << " hops";
        // Four requests in both rounds, for different reasons. With 3 hops, hop 3 is the fourth
        // request and serves the document. With 4, hop 3 answers with a fourth redirect, which is
        // not followed.
        EXPECT_EQ ((int) chain.requests().size(), 4);
    }
}

TEST_F (ChannelFetch, OnlyTheConfiguredUrlIsEverFetched)
{
    LoopbackHttpServer server ([] (const auto&)
                               { return Response::json ("{}"); });
    // This URL lies under the releases base and the server would answer it, so the refusal comes
    // from comparing it with the configured one.
    EXPECT_EQ (fetch (server, releaseUrl ("products/ombrix/channels/other.json")).error, 7);
    EXPECT_EQ (server.requests().size(), 0u);
}

TEST_F (ChannelFetch, HostileServersEndWithinTheBudget)
{
    // The three stop at different stages: no reply at all, a head that trickles in, and a complete
    // head followed by a body that trickles. At 1 B/s the 4096 bytes would take over an hour, so
    // only a limit on time can end them.
    struct Case
    {
        const char* what;
        Response reply;
    };
    const Case cases[] = {
        { "a silent server", []
          { Response r; r.hang = true; return r; }() },
        { "a reply at 1 B/s", []
          { auto r = bodyOf (4096); r.dripBytesPerSecond = 1; return r; }() },
        { "a body that stalls", []
          { auto r = bodyOf (4096); r.dripBytesPerSecond = 1; r.headAtOnce = true; return r; }() },
    };
    for (const auto& c : cases)
    {
        LoopbackHttpServer server ([&c] (const auto&)
                                   { return c.reply; });
        const auto result = fetch (server, channelUrl);
        EXPECT_EQ (result.error, 2) << c.what;
        // The budget, and the second the request helper may take to notice its deadline.
        EXPECT_LT (result.elapsedMs, kShortBudgetMs + 1500.0) << c.what;
    }
}

TEST_F (ChannelFetch, ACancelEndsTheFetch)
{
    LoopbackHttpServer server ([] (const auto&)
                               { Response r; r.hang = true; return r; });
    // Set before the fetch starts, so it must be seen before anything is sent. The server would
    // hang, and the separate code 14 tells a cancel from the 2 of a timeout.
    std::atomic<bool> cancel { true };
    EXPECT_EQ (fetch (server, channelUrl, &cancel).error, 14);
    EXPECT_EQ (server.requests().size(), 0u);
}
