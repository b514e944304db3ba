/*
 * Destroys Korrin sessions in the middle of different kinds of work and checks that each stops in
 * time, tidies up at the engine and leaves no thread behind. A fake engine is started through a
 * launcher script named in an environment variable, and its request log is the evidence. Every
 * case first waits until the session has demonstrably reached the wanted state; destroying it
 * earlier would test a different one.
 */
#include "support/KorrinSessionShutdown.h"

#include "support/FakeKorrinEngine.h"
#include "support/GuiHarness.h"
#include "support/ScopedEnvironment.h"
#include "support/ThreadCensus.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

using namespace OMBRIX::Processor;

namespace OMBRIX::Testing
{
namespace
{
using EngineRequest = FakeKorrinEngine::Request;
using EngineResponse = FakeKorrinEngine::Response;
} // namespace

std::unique_ptr<ombrix::korrin::KorrinSession> makeTestKorrinSession (const ScopedTestFolder& folder,
                                                                      const juce::String& url,
                                                                      ombrix::korrin::KorrinClock clock)
{
    return std::make_unique<ombrix::korrin::KorrinSession> (KorrinHostCallbacks {}, folder / "KORRIN",
                                                            folder / "ledger.json", url, std::move (clock));
}

// Takes the owner by reference and empties it, so the time covers the session's destructor and the
// pointer is null afterwards.
double destroyTimedMs (std::unique_ptr<ombrix::korrin::KorrinSession>& session)
{
    const auto started = juce::Time::getMillisecondCounterHiRes();
    session.reset();
    return juce::Time::getMillisecondCounterHiRes() - started;
}

int runningKorrinThreads()
{
    return countThreadsNamed ("OMBRIX KORRIN");
}

/** The Korrin thread count once the threads just stopped are gone; a thread still running then fails. */
int korrinThreadsSettled (int expected)
{
    return waitForThreadsNamedAtMost ("OMBRIX KORRIN", expected, 1000);
}

void expectKorrinSessionStopsInEveryState()
{
    GuiHarness harness;
    ScopedTestFolder folder;
    juce::Component view;
    // A baseline rather than zero, so threads of that name already running in the process do not
    // count against this test.
    const auto threadsBefore = runningKorrinThreads();

    struct Row
    {
        const char* name;
        bool job;
        bool hangHealth;
    };
    // The first case is the plain one; the others each add a single complication to it.
    for (const auto row : { Row { "lease only", false, false }, Row { "job running", true, false },
                            Row { "health hanging", false, true } })
    {
        // A new engine per case starts with an empty request log, which the counts of health
        // checks, deletes and cancels below rely on.
        FakeKorrinEngine engine;
        ScopedEnvironment command ("OMBRIX_KORRIN_LAUNCHER_COMMAND", engine.writeLauncherScript (folder.get()));
        // Atomic because the test sets it while the engine's request handler reads it.
        std::atomic<bool> hang { false };
        engine.setFault ([&] (const EngineRequest& r) -> std::optional<EngineResponse>
                         {
                             // A job asked about is always still running, so it cannot finish
                             // before the stop. A cancel goes to an address under the same prefix
                             // but is no GET, so it falls through to the engine's own answer.
                             if (r.path().startsWith ("/v1/jobs/") && r.method == "GET")
                                 return EngineResponse::json (R"({"state": "running"})");
                             if (r.path() == "/v1/health" && hang)
                             {
                                 EngineResponse silence;
                                 silence.hang = true;
                                 return silence;
                             }
                             return std::nullopt; });
        auto session = makeTestKorrinSession (folder, {});
        session->setViewVisible (&view, true);
        // The second health check, 2 s on, carries the lease the first pass took.
        ASSERT_TRUE (engine.http().waitForRequests ("/v1/health", 2, 10000)) << row.name;
        EXPECT_EQ (engine.http().requests().back().headers["x-tv-lease-id"], "lease-1");
        if (row.job)
        {
            session->setPrompt ("dusty vinyl kick");
            session->generate (1);
            // Waits for the first status request, which shows the job was accepted and is being
            // followed when the session is destroyed.
            ASSERT_TRUE (engine.http().waitForRequests ("/v1/jobs/job-1", 1, 10000));
        }
        if (row.hangHealth)
        {
            // Set only after two answered checks, so the lease is already held. The wait for a
            // third request then makes the destructor meet a check that gets no reply.
            hang = true;
            ASSERT_TRUE (engine.http().waitForRequests ("/v1/health", 3, 10000));
        }

        EXPECT_LT (destroyTimedMs (session), (double) ombrix::korrin::KorrinSession::kStopTimeoutMs) << row.name;

        // Counted after the session is gone, so requests sent while stopping are included. Each
        // case must give up its lease with exactly one DELETE, and only the case with a job may
        // send a cancel.
        int deletes = 0, cancels = 0;
        juce::String everything;
        for (const auto& r : engine.http().requests())
        {
            deletes += r.method == "DELETE" ? 1 : 0;
            cancels += r.path().endsWith ("/cancel") ? 1 : 0;
            // Collects addresses and bodies but leaves headers out, as those are where tokens
            // belong.
            everything << r.target << " " << r.body.toString() << "\n";
        }
        EXPECT_EQ (deletes, 1) << row.name;
        EXPECT_EQ (cancels, row.job ? 1 : 0) << row.name;
        EXPECT_FALSE (everything.contains ("secret")) << "tokens travel in headers only";
    }
    EXPECT_EQ (korrinThreadsSettled (threadsBefore), threadsBefore);

    // A launcher that never ends: the stop ends it too.
    FakeKorrinEngine engine;
    // With exec the sleep replaces the script's shell, so the launched process is the sleep
    // itself. Its 600 s far outlast the 5 s wait below.
    ScopedEnvironment command ("OMBRIX_KORRIN_LAUNCHER_COMMAND",
                               engine.writeLauncherScript (folder.get(), "exec sleep 600"));
    auto session = makeTestKorrinSession (folder, {});
    session->setViewVisible (&view, true);
    // Keeps the message loop turning while it waits for the view state to learn the engine's
    // status, which must be starting because the launcher has not finished.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return session->getViewState().engineStatusKnown; },
                                        5000));
    EXPECT_EQ (session->getViewState().engineStatus.state, ombrix::korrin::KorrinEngineState::starting);
    EXPECT_LT (destroyTimedMs (session), (double) ombrix::korrin::KorrinSession::kStopTimeoutMs);
    EXPECT_EQ (korrinThreadsSettled (threadsBefore), threadsBefore);
}
} // namespace OMBRIX::Testing
