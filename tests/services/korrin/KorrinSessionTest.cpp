// The Korrin session is idle until used, and takes its feedback ledger from
// OMBRIX_KORRIN_FEEDBACK_LEDGER only when that names an absolute path; its
// worker runs queued commands in order and its posts die with it.
#include <gtest/gtest.h>

#include "services/korrin/KorrinSession.h"
#include "support/GuiHarness.h"
#include "support/TestEnvironment.h"
#include "support/ThreadCensus.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
juce::File ledgerWith (const char* environmentValue)
{
    if (environmentValue == nullptr)
        unsetenv ("OMBRIX_KORRIN_FEEDBACK_LEDGER");
    else
        setenv ("OMBRIX_KORRIN_FEEDBACK_LEDGER", environmentValue, 1);

    const auto root = OMBRIX::Testing::temporaryUserRoot();
    ombrix::korrin::KorrinSession session ({}, root.getChildFile ("KORRIN"), root.getChildFile ("default_ledger.json"), {});
    unsetenv ("OMBRIX_KORRIN_FEEDBACK_LEDGER");
    return session.getFeedbackLedgerFile();
}
} // namespace

TEST (KorrinSession, FeedbackLedgerFollowsAnAbsoluteEnvironmentPathOnly)
{
    const auto defaultLedger = OMBRIX::Testing::temporaryUserRoot().getChildFile ("default_ledger.json");

    EXPECT_EQ (ledgerWith (nullptr), defaultLedger);
    EXPECT_EQ (ledgerWith (""), defaultLedger);
    EXPECT_EQ (ledgerWith ("relative/ledger.json"), defaultLedger);
    EXPECT_EQ (ledgerWith ("/tmp/ombrix-ledger.json"), juce::File ("/tmp/ombrix-ledger.json"));
}

namespace
{
std::unique_ptr<ombrix::korrin::KorrinSession> idleSession()
{
    const auto root = OMBRIX::Testing::temporaryUserRoot();
    return std::make_unique<ombrix::korrin::KorrinSession> (KorrinHostCallbacks {}, root.getChildFile ("KORRIN"),
                                                            root.getChildFile ("ledger.json"), juce::String());
}

int korrinThreads()
{
    int count = 0;
    for (const auto& name : OMBRIX::Testing::runningThreadNames())
        count += name.startsWith ("OMBRIX KORRIN") ? 1 : 0;
    return count;
}
} // namespace

TEST (KorrinSession, ASessionNeverUsedStartsNoThread)
{
    OMBRIX::Testing::GuiHarness harness;
    const auto before = korrinThreads();
    {
        auto session = idleSession();
        session->restoreFromStateTree (session->createStateTree());
        EXPECT_FALSE (session->hasStartedWorker());
        EXPECT_EQ (korrinThreads(), before);
    }
    EXPECT_EQ (korrinThreads(), before);
}

TEST (KorrinSession, CommandsRunInOrderOnTheWorkerAndPostBackToTheMessageThread)
{
    OMBRIX::Testing::GuiHarness harness;
    auto session = idleSession();
    std::mutex lock;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    const auto note = [&] (int step)
    {
        const std::lock_guard<std::mutex> held (lock);
        order.push_back (step);
        threads.push_back (std::this_thread::get_id());
    };

    std::atomic<bool> firstRunning { false }, releaseFirst { false };
    session->enqueueCommand ([&]
                             {
                                 firstRunning = true;
                                 while (! releaseFirst)
                                     std::this_thread::sleep_for (std::chrono::milliseconds (1));
                                 note (1); });
    session->enqueueCommand ([&]
                             { note (2); });
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return firstRunning.load(); },
                                                         5000));
    // Queued while the first command runs: it still runs in this pass, last.
    session->enqueueCommand ([&]
                             {
                                 note (3);
                                 session->callOnMessageThread ([&] (ombrix::korrin::KorrinSession&) { note (4); }); });
    releaseFirst = true;
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         {
                                                             const std::lock_guard<std::mutex> held (lock);
                                                             return order.size() == 4; },
                                                         5000));
    EXPECT_EQ (order, (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_NE (threads[0], std::this_thread::get_id());
    EXPECT_EQ (threads[1], threads[0]);
    EXPECT_EQ (threads[3], std::this_thread::get_id());
    EXPECT_TRUE (session->hasStartedWorker());
}

TEST (KorrinSession, CallsPostedAfterDestructionAreDropped)
{
    OMBRIX::Testing::GuiHarness harness;
    auto session = idleSession();
    std::atomic<bool> posted { false };
    bool ran = false;
    session->enqueueCommand ([&]
                             {
                                 session->callOnMessageThread ([&] (ombrix::korrin::KorrinSession&) { ran = true; });
                                 posted = true; });
    while (! posted)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    const auto started = juce::Time::getMillisecondCounterHiRes();
    session.reset();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, (double) ombrix::korrin::KorrinSession::kStopTimeoutMs);
    OMBRIX::Testing::GuiHarness::pump (100);
    EXPECT_FALSE (ran);
}
