// The updater's time limits on a clock the test steps, in their unit: each
// request of a transfer is sent with what is left of the transfer's budget
// as its deadline and at most its stall limit as the longest silence, and
// the transfer ends once the budget is spent. The channel has 10 s with 5 s
// to connect; the package two hours with 30 s of silence.
#include <gtest/gtest.h>

#include "services/updater/ChannelFetch.h"
#include "support/UpdaterFixtures.h"

#include <memory>
#include <ostream>
#include <tuple>
#include <vector>

using namespace tolvaran::updater;
using OMBRIX::Platform::HttpFailure;
using OMBRIX::Platform::HttpReply;
using OMBRIX::Platform::HttpRequest;

namespace
{
/** Each request takes a time the test sets on the stepped clock and answers with a redirect inside the
    releases base, until the last, which answers with a document. */
class SteppedTransport final : public IUpdaterTransport
{
public:
    SteppedTransport (double& clockMs, std::vector<double> takes) : now (clockMs), durations (std::move (takes)) {}

    HttpReply request (const HttpRequest& request, const std::atomic<bool>&) override
    {
        asked.push_back ({ request.deadlineMs, request.stallTimeoutMs });
        now += durations[juce::jmin (asked.size(), durations.size()) - 1];
        HttpReply reply;
        if (asked.size() < durations.size())
        {
            reply.status = 302;
            reply.failure = HttpFailure::redirect;
            reply.headers.set ("Location", OMBRIX::Testing::releaseUrl ("products/ombrix/channels/hop" + juce::String (asked.size()) + ".json"));
            return reply;
        }
        reply.failure = HttpFailure::none;
        reply.status = 200;
        reply.body = juce::MemoryBlock ("{}", 2);
        return reply;
    }
    void cancelAll() override {}

    struct Asked
    {
        int deadlineMs, stallMs;
        bool operator== (const Asked& other) const { return deadlineMs == other.deadlineMs && stallMs == other.stallMs; }
    };
    std::vector<Asked> asked;

private:
    double& now;
    const std::vector<double> durations;
};

UpdaterEnvironment steppedEnvironment (double& clockMs, std::shared_ptr<IUpdaterTransport> transport)
{
    auto environment = makeDefaultUpdaterEnvironment();
    environment.transport = std::move (transport);
    environment.monotonicMillis = [&clockMs]
    { return clockMs; };
    return environment;
}

void PrintTo (const SteppedTransport::Asked& asked, std::ostream* os)
{
    *os << "{ deadline " << asked.deadlineMs << " ms, stall " << asked.stallMs << " ms }";
}
} // namespace

TEST (UpdaterEnvironment, TheChannelFetchHasTenSecondsAndFiveToConnectOnTheSteppedClock)
{
    using Asked = SteppedTransport::Asked;
    const struct
    {
        const char* what;
        std::vector<double> takes; ///< how long each request takes, in ms
        int error;
        std::vector<Asked> asked;
    } cases[] = {
        { "one request inside the budget", { 9999.0 }, errorNone, { { 10000, 5000 } } },
        { "one request to the budget's end", { 10000.0 }, errorTimedOut, { { 10000, 5000 } } },
        { "hops that leave less and less", { 3000.0, 3000.0, 3000.0, 999.0 }, errorNone, { { 10000, 5000 }, { 7000, 5000 }, { 4000, 4000 }, { 1000, 1000 } } },
        { "a hop that leaves less than a millisecond", { 9999.5, 0.0 }, errorTimedOut, { { 10000, 5000 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        double clockMs = 5.0e6;
        auto transport = std::make_shared<SteppedTransport> (clockMs, c.takes);
        const auto environment = steppedEnvironment (clockMs, transport);
        const auto config = OMBRIX::Testing::testUpdaterConfig();
        std::atomic<bool> cancel { false };
        juce::MemoryBlock body;
        EXPECT_EQ (fetchChannelDocument (config, environment, cancel, config.channelDocumentUrl, body), c.error);
        EXPECT_EQ (transport->asked, c.asked);
    }
}

TEST (UpdaterEnvironment, APackageRequestHasTwoHoursAndThirtySecondsOfSilenceOnTheSteppedClock)
{
    constexpr double kTwoHoursMs = 2.0 * 60.0 * 60.0 * 1000.0;
    for (const auto& [startedAgoMs, error, deadlineMs] : { std::tuple { 0.0, (int) errorNone, 7'200'000 },
                                                           std::tuple { kTwoHoursMs - 60'000.0, (int) errorNone, 60'000 },
                                                           std::tuple { kTwoHoursMs - 1.0, (int) errorNone, 1 },
                                                           std::tuple { kTwoHoursMs, (int) errorTimedOut, 0 } })
    {
        SCOPED_TRACE (juce::String (startedAgoMs) + " ms after the download began");
        double clockMs = 5.0e7;
        auto transport = std::make_shared<SteppedTransport> (clockMs, std::vector<double> { 0.0 });
        const auto environment = steppedEnvironment (clockMs, transport);
        std::atomic<bool> cancel { false };
        HttpRequest request;
        request.url = juce::URL (OMBRIX::Testing::releaseUrl ("products/ombrix/ombrix.tar.gz"));
        HttpReply reply;
        const auto started = clockMs - startedAgoMs;
        EXPECT_EQ (requestWithinBudget (environment, cancel, request, started, environment.limits.downloadBudgetMs,
                                        environment.limits.downloadStallMs, reply),
                   error);
        if (error == errorNone)
        {
            ASSERT_EQ (transport->asked.size(), 1u);
            EXPECT_EQ (transport->asked[0].deadlineMs, deadlineMs);
            EXPECT_EQ (transport->asked[0].stallMs, juce::jmin (deadlineMs, 30'000));
        }
        else
        {
            EXPECT_TRUE (transport->asked.empty()) << "a spent budget sends nothing";
        }
    }
}
