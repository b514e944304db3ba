// The worker's engine link against a fake engine on 127.0.0.1, on a clock the
// test steps: the lease and its heartbeat, health on its schedule, models once
// per engine, and the launcher mode's discovery, loss and replacement.
#include "services/korrin/KorrinEngineLink.h"

#include "support/FakeKorrinEngine.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace ombrix::korrin;
using OMBRIX::Testing::FakeKorrinEngine;
using OMBRIX::Testing::ScopedEnvironment;
using Response = OMBRIX::Testing::LoopbackHttpServer::Response;

namespace
{
// Keeps the engine and models events in the order they arrive and ignores the job events, which
// the link tests do not look at. The lock is there because events come in on the worker's thread
// while the test reads on its own.
struct RecordedEvents : KorrinWorkerEvents
{
    std::mutex lock;
    std::vector<KorrinEngineStatus> states;
    std::vector<KorrinModelsInfo> models;

    void engineStatusChanged (const KorrinEngineStatus& status) override
    {
        const std::lock_guard<std::mutex> held (lock);
        states.push_back (status);
    }
    void modelsKnown (const KorrinModelsInfo& info) override
    {
        const std::lock_guard<std::mutex> held (lock);
        models.push_back (info);
    }
    void jobAccepted (std::uint64_t) override {}
    void jobStatus (std::uint64_t, const KorrinJobStatus&) override {}
    void jobFailed (std::uint64_t, const juce::String&, const juce::String&) override {}
    void artifactReady (std::uint64_t, int, const KorrinArtifact&, const juce::String&) override {}
    void artifactFailed (std::uint64_t, int, const juce::String&) override {}

    // Before any status has arrived this answers off, so an empty record and a reported off look
    // alike. It takes the lock itself and must not be called with the lock held.
    KorrinEngineState last()
    {
        const std::lock_guard<std::mutex> held (lock);
        return states.empty() ? KorrinEngineState::off : states.back().state;
    }
};

/** A link on a stepped clock, every call made on a thread of its own as the session's worker does. */
struct LinkRig
{
    // An empty address selects the launcher mode, any other a direct engine. An empty token stands
    // for a direct engine that has none.
    explicit LinkRig (const juce::String& url, const juce::String& token = {})
        : tokenEnvironment ("OMBRIX_KORRIN_ENGINE_TOKEN", token),
          link (http, events, url, KorrinEngineLink::makeClientId(), [this]
                { return now.load(); })
    {
    }

    template <typename Call>
    void onWorker (Call call)
    {
        // Joining before returning means that the test may read the link's state directly between
        // calls, although the link runs on another thread.
        std::thread worker (call);
        worker.join();
    }

    /** One pass of the worker's health and lease steps. */
    void pass()
    {
        onWorker ([this]
                  {
                      // Health goes first because it chooses or discovers the endpoint, which the
                      // lease step of the same pass then uses.
                      link.checkHealth (false, [] { return false; });
                      link.acquireOrRenewLease(); });
    }

    // Members are built in this order and destroyed in reverse: the token is in the environment
    // before the link exists, and the client, the events and the clock all outlive the link that
    // uses them.
    ScopedEnvironment tokenEnvironment;
    // Milliseconds that move only when a test adds to them, so waits of minutes cost no real time.
    std::atomic<double> now { 1000.0 };
    KorrinEngineHttpClient http;
    RecordedEvents events;
    KorrinEngineLink link;
};

} // namespace

TEST (KorrinEngineLink, LeaseHeartbeatsFollowTheEngineWithinTheirLimits)
{
    FakeKorrinEngine engine;
    struct Row
    {
        std::optional<int> heartbeat;
        int expectedSec;
    };
    // The engine's wish is held between 5 and 300 seconds, so 1 becomes 5 and 1000 becomes 300. An
    // engine that names none gets 15.
    for (const auto row : { Row { 1, 5 }, Row { 1000, 300 }, Row { std::nullopt, 15 } })
    {
        // The interval is set before the first pass, because the lease is granted there.
        engine.setHeartbeatSec (row.heartbeat);
        LinkRig rig (engine.baseUrl(), "bearer");
        rig.link.checkHealthNow = true; // the first need chooses the endpoint
        rig.pass();
        EXPECT_EQ (rig.link.getLeaseId().startsWith ("lease-"), true);
        EXPECT_EQ (rig.link.getHeartbeatSec(), row.expectedSec);

        const auto heartbeats = [&]
        { return engine.http().countRequests ("/v1/clients/leases/" + rig.link.getLeaseId() + "/heartbeat"); };
        // Every renewal, not only the first, comes that many seconds after the one before.
        for (int renewal = 1; renewal <= 3; ++renewal)
        {
            // Each round stops 20 ms before the renewal is due and then 20 ms after. At 5 s the
            // passes fall at 4980, 5020, 10000 and 10040 ms after the lease; the second renewal is
            // due at 10020, so a schedule counted from the lease and not from the last renewal
            // would fire at 10000 and fail.
            rig.now = rig.now + row.expectedSec * 1000.0 - 20.0;
            rig.pass();
            EXPECT_EQ (heartbeats(), renewal - 1) << "renewal " << renewal << " came early";
            rig.now = rig.now + 40.0;
            rig.pass();
            EXPECT_EQ (heartbeats(), renewal) << "renewal " << renewal;
        }
    }

    // Every later request carries the lease; the token never appears anywhere but in its header.
    const auto requests = engine.http().requests();
    // One fake engine serves all three rows and numbers its leases on, so the last rig holds the
    // third.
    EXPECT_EQ (requests.back().headers["x-tv-lease-id"], "lease-3");
    EXPECT_EQ (requests.back().headers["x-tv-session-token"], "secret-session-3");
    const auto lease = std::find_if (requests.begin(), requests.end(), [] (const auto& request)
                                     { return request.path() == "/v1/clients/leases"; });
    ASSERT_NE (lease, requests.end());
    // Each question mark stands for exactly one character, so the length of the client id is fixed
    // while its random part is free.
    EXPECT_TRUE (lease->body.toString().matchesWildcard ("{\"clientId\": \"ombrix-????????????\", \"client\": \"ombrix\"}", false))
        << lease->body.toString();
}

TEST (KorrinEngineLink, LostAndRefusedLeases)
{
    FakeKorrinEngine engine;
    // The test changes these between passes while the server reads them for its answers, hence
    // atomics.
    std::atomic<int> heartbeatStatus { 410 }, leaseStatus { 201 };
    engine.setFault ([&] (const FakeKorrinEngine::Request& request) -> std::optional<Response>
                     {
                         if (request.path().endsWith ("/heartbeat"))
                             return Response::json ("{}", heartbeatStatus);
                         if (request.path() == "/v1/clients/leases" && leaseStatus != 201)
                             return Response::json ("{}", leaseStatus);
                         // An empty answer leaves the request to the fake engine's normal
                         // behaviour.
                         return std::nullopt; });

    LinkRig rig (engine.baseUrl(), "bearer");
    rig.link.checkHealthNow = true;
    rig.pass();
    // No heartbeat interval was set, so the default of 15 s makes a renewal due now.
    rig.now = rig.now + 15000.0;
    rig.pass(); // heartbeat 410: the lease is gone
    EXPECT_TRUE (rig.link.getLeaseId().isEmpty());
    rig.pass(); // asked again at once
    EXPECT_EQ (rig.link.getLeaseId(), "lease-2");

    leaseStatus = 404; // an engine without leases: never asked again
    heartbeatStatus = 401;
    rig.now = rig.now + 15000.0;
    rig.pass();
    // Three more minutes pass; a link that still asked for leases would raise the count below on
    // these passes.
    for (int i = 0; i < 3; ++i)
    {
        rig.now = rig.now + 60000.0;
        rig.pass();
    }
    EXPECT_EQ (engine.http().countRequests ("/v1/clients/leases"), 5);

    // Without a token the direct engine gets no lease request at all.
    FakeKorrinEngine plain;
    // This rig sets the token to empty, so health is still asked but carries no authorization.
    LinkRig untokened (plain.baseUrl());
    untokened.link.checkHealthNow = true;
    untokened.pass();
    EXPECT_EQ (plain.http().countRequests ("/v1/clients/leases"), 0);
    ASSERT_EQ (plain.http().countRequests ("/v1/health"), 1);
    EXPECT_EQ (plain.http().requests().front().headers["authorization"], "");
}

TEST (KorrinEngineLink, AForeignInstanceIsNotAdoptedAndBacksOff)
{
    FakeKorrinEngine engine;
    LinkRig rig (engine.baseUrl(), "bearer");
    rig.link.checkHealthNow = true;
    rig.pass();
    ASSERT_EQ (rig.link.getLeaseId(), "lease-1");
    rig.onWorker ([&]
                  { rig.link.releaseLease(); }); // a direct engine is never sent a DELETE
    EXPECT_EQ (engine.http().countRequests ("/v1/clients/leases/lease-1"), 0);

    engine.setHeartbeatSec (5);
    engine.setInstanceId ("engine-2");
    engine.setFault ([] (const FakeKorrinEngine::Request& request) -> std::optional<Response>
                     {
                         if (request.path().endsWith ("/heartbeat"))
                             return Response::json ("{}", 410);
                         return std::nullopt; });
    // The first lease still runs on its own 15 s; the 5 s set above can only apply to a later one.
    rig.now = rig.now + 15000.0;
    rig.pass(); // heartbeat 410
    rig.pass(); // a lease from engine-2: not adopted
    EXPECT_TRUE (rig.link.getLeaseId().isEmpty());
    // The count is taken after the foreign lease was turned down, so the checks below see only
    // what is sent from here on.
    const auto asked = engine.http().countRequests ("/v1/clients/leases");
    rig.pass();
    rig.pass();
    EXPECT_EQ (engine.http().countRequests ("/v1/clients/leases"), asked) << "backs off 5 s";
    rig.now = rig.now + 4990.0;
    rig.pass();
    EXPECT_EQ (engine.http().countRequests ("/v1/clients/leases"), asked) << "backs off 5 s, not less";
    // The wait ends at exactly 5000 ms, 4990 + 10, and not a moment later.
    rig.now = rig.now + 10.0;
    rig.pass();
    EXPECT_EQ (engine.http().countRequests ("/v1/clients/leases"), asked + 1);
}

TEST (KorrinEngineLink, ALeaseTheEngineFailsToGrantIsAskedForAgainFiveSecondsLater)
{
    FakeKorrinEngine engine;
    // A 503 is treated as passing trouble and asked again, unlike a 404, which ends the asking for
    // good.
    std::atomic<int> leaseStatus { 503 };
    engine.setFault ([&] (const FakeKorrinEngine::Request& request) -> std::optional<Response>
                     {
                         if (request.path() == "/v1/clients/leases" && leaseStatus != 201)
                             return Response::json ("{}", leaseStatus);
                         return std::nullopt; });
    LinkRig rig (engine.baseUrl(), "bearer");
    rig.link.checkHealthNow = true;
    const auto asked = [&]
    { return engine.http().countRequests ("/v1/clients/leases"); };
    rig.pass();
    ASSERT_EQ (asked(), 1);
    // The wait starts anew at each refusal: with the first request at 1000 ms, the passes at 5990
    // and 10990 send nothing and those at 6000 and 11000 ask again.
    for (int retry = 1; retry <= 2; ++retry)
    {
        rig.now = rig.now + 4990.0;
        rig.pass();
        EXPECT_EQ (asked(), retry) << "retry " << retry << " came early";
        rig.now = rig.now + 10.0;
        rig.pass();
        EXPECT_EQ (asked(), retry + 1) << "retry " << retry;
    }
    leaseStatus = 201;
    rig.now = rig.now + 5000.0;
    rig.pass();
    EXPECT_TRUE (rig.link.getLeaseId().startsWith ("lease-"));
}

TEST (KorrinEngineLink, HealthRunsOnItsScheduleAndModelsOncePerEngine)
{
    FakeKorrinEngine engine;
    // A 500 still counts as an answer: the models are known, music is reported as not offered, and
    // the question is not repeated.
    std::atomic<int> modelsStatus { 500 };
    engine.setFault ([&] (const FakeKorrinEngine::Request& request) -> std::optional<Response>
                     {
                         if (request.path() == "/v1/models" && modelsStatus != 200)
                             return Response::json ("{}", modelsStatus);
                         return std::nullopt; });
    LinkRig rig (engine.baseUrl());
    const auto health = [&]
    { return engine.http().countRequests ("/v1/health"); };

    for (int i = 0; i < 5; ++i, rig.now = rig.now + 60000.0)
        rig.pass();
    EXPECT_EQ (health(), 0) << "hidden and idle: no periodic checks";

    rig.link.checkHealthNow = true; // requested while hidden: the next one 15 s later
    rig.pass();
    EXPECT_EQ (health(), 1);
    EXPECT_EQ (rig.events.last(), KorrinEngineState::ready);
    ASSERT_EQ (rig.events.models.size(), 1u);
    EXPECT_TRUE (rig.events.models[0].known);
    EXPECT_EQ (rig.events.models[0].musicMessage, "This sound engine has no Music yet. Update KORRIN.");

    rig.link.anyViewVisible = true;
    // The wait was fixed at 15 s while the view was hidden, and showing the view does not shorten
    // it. Counted from the first check, 14000 ms sends nothing, 15000 the second check, 16999
    // nothing and 17000 the third.
    rig.now = rig.now + 14000.0;
    rig.pass();
    EXPECT_EQ (health(), 1);
    rig.now = rig.now + 1000.0;
    rig.pass();
    rig.now = rig.now + 1999.0;
    rig.pass();
    EXPECT_EQ (health(), 2);
    rig.now = rig.now + 1.0;
    rig.pass();
    EXPECT_EQ (health(), 3) << "every 2 s while visible";
    EXPECT_EQ (engine.http().countRequests ("/v1/models"), 1) << "an answered models question is not asked again";

    // A direct engine that stops answering reads Off.
    LinkRig silent ("http://127.0.0.1:9");
    silent.link.checkHealthNow = true;
    silent.pass();
    EXPECT_EQ (silent.events.last(), KorrinEngineState::off);
}

TEST (KorrinEngineLink, LauncherModeFindsLosesAndRediscoversTheEngine)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    FakeKorrinEngine engine;
    const auto counter = folder.get().getChildFile ("runs.txt");
    // The extra line makes each launch append to the counter file, which lets the test count real
    // runs of the script.
    const auto script = engine.writeLauncherScript (folder.get(), {}, "echo run >> '" + counter.getFullPathName() + "'");
    // The quotes keep the script's path in one piece if the folder name contains a space.
    ScopedEnvironment command ("OMBRIX_KORRIN_LAUNCHER_COMMAND", "\"" + script + "\"");
    const auto runs = [&]
    { return juce::StringArray::fromLines (counter.loadFileAsString().trim()).size() - (counter.existsAsFile() ? 0 : 1); };

    LinkRig rig ({});
    rig.link.anyViewVisible = true;
    rig.link.checkHealthNow = true;
    rig.pass(); // no launch allowed: Resting, nothing sent
    EXPECT_EQ (rig.events.last(), KorrinEngineState::resting);
    EXPECT_EQ (engine.http().requests().size(), 0u);

    // The pass above used up the health request, so it is made again together with the leave to
    // launch.
    rig.link.checkHealthNow = true;
    rig.link.launchRequested = true;
    rig.pass(); // Starting, the launch, then health and a lease with the discovered token
    EXPECT_EQ (runs(), 1) << rig.link.getLaunchErrorCode() << " " << rig.link.getLaunchErrorMessage();
    ASSERT_TRUE (rig.link.isEngineKnown());
    EXPECT_EQ (rig.events.last(), KorrinEngineState::ready);
    EXPECT_EQ (rig.link.getLeaseId(), "lease-1");
    // Nothing was sent before the launch, so the front request is the first health check. The
    // rig's own token is empty, so this one can only come from the launcher.
    EXPECT_EQ (engine.http().requests().front().headers["authorization"], "Bearer secret-bearer");

    // Another engine answers health: forgotten, Resting with every text empty.
    engine.setInstanceId ("engine-2");
    // Two seconds is the visible interval, so the next pass asks health and meets an instance
    // other than the one discovered.
    rig.now = rig.now + 2000.0;
    rig.pass();
    EXPECT_FALSE (rig.link.isEngineKnown());
    {
        const std::lock_guard<std::mutex> held (rig.events.lock);
        EXPECT_EQ (rig.events.states.back().state, KorrinEngineState::resting);
        EXPECT_TRUE (rig.events.states.back().engineVersion.isEmpty());
    }
    const auto before = engine.http().requests().size();
    rig.now = rig.now + 2000.0;
    rig.pass();
    EXPECT_EQ (engine.http().requests().size(), before) << "nothing is sent to a forgotten engine";

    // A release at the end reaches a discovered engine only.
    engine.setInstanceId ("engine-1");
    // The engine was forgotten, so a retry has to run the launcher again before there is anything
    // to check or lease.
    rig.link.retryLaunchRequested = true;
    rig.link.checkHealthNow = true;
    rig.pass();
    EXPECT_EQ (runs(), 2);
    ASSERT_EQ (rig.link.getLeaseId(), "lease-2");
    rig.onWorker ([&]
                  { rig.link.releaseLease(); });
    EXPECT_EQ (engine.http().countRequests ("/v1/clients/leases/lease-2"), 1);
}

TEST (KorrinEngineLink, AHealthOrModelsAnswerThatCannotBeReadSaysSoAndBlamesNoStart)
{
    const juce::String unreadable = "The sound engine sent a reply that could not be read.";
    struct Row
    {
        const char* path;
        juce::String body;
        KorrinEngineState state;
        juce::String message, musicMessage;
    };
    const Row rows[] = {
        { "/v1/health", juce::String::repeatedString ("[", 1000000), KorrinEngineState::problem, unreadable, {} },
        { "/v1/health", "<html>ok</html>", KorrinEngineState::problem, unreadable, {} },
        // Read, but a state this client does not know: the engine's own trouble, as before.
        { "/v1/health", R"({"status": "melting"})", KorrinEngineState::problem, "The sound engine could not start. Press Retry.", {} },
        { "/v1/models", "<html>models</html>", KorrinEngineState::ready, {}, unreadable },
    };
    for (const auto& row : rows)
    {
        FakeKorrinEngine engine;
        engine.setFault ([&row] (const FakeKorrinEngine::Request& request) -> std::optional<Response>
                         {
                             if (request.path() == row.path)
                                 return Response::json (row.body);
                             return std::nullopt; });
        LinkRig rig (engine.baseUrl());
        rig.link.checkHealthNow = true;
        rig.pass();
        // Held to the end of the round, so the record is read directly: calling last() here would
        // lock the same mutex twice.
        const std::lock_guard<std::mutex> held (rig.events.lock);
        ASSERT_FALSE (rig.events.states.empty()) << row.path;
        // Twenty characters of the body are enough to tell the rows apart and keep the million
        // brackets out of a failure's text.
        EXPECT_EQ (rig.events.states.back().state, row.state) << row.path << " " << row.body.substring (0, 20);
        EXPECT_EQ (rig.events.states.back().message, row.message) << row.path << " " << row.body.substring (0, 20);
        if (row.musicMessage.isNotEmpty())
        {
            ASSERT_EQ (rig.events.models.size(), 1u);
            EXPECT_EQ (rig.events.models[0].musicMessage, row.musicMessage);
            EXPECT_FALSE (rig.events.models[0].musicReady);
        }
    }
}
