// The Korrin session is idle until used, and takes its feedback ledger from
// OMBRIX_KORRIN_FEEDBACK_LEDGER only when that names an absolute path; its
// worker runs queued commands in order and its posts die with it. An engine
// process killed in the middle of a job ends the job without a hang, and
// Retry starts a new one.
#include <gtest/gtest.h>

#include "services/korrin/KorrinSession.h"
#include "support/FakeKorrinEngine.h"
#include "support/FakeKorrinOscillators.h"
#include "support/GuiHarness.h"
#include "support/KorrinSessionShutdown.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTestFolder.h"
#include "support/TestEnvironment.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <sys/stat.h>

using namespace OMBRIX::Processor;

namespace
{
// Builds a session while the variable holds the given value and returns the ledger it chose. A
// null pointer stands for "not set", which is a different case from an empty string.
juce::File ledgerWith (const char* environmentValue)
{
    if (environmentValue == nullptr)
        unsetenv ("OMBRIX_KORRIN_FEEDBACK_LEDGER");
    else
        setenv ("OMBRIX_KORRIN_FEEDBACK_LEDGER", environmentValue, 1);

    const auto root = OMBRIX::Testing::temporaryUserRoot();
    // The order matters: the variable is removed before the ledger is asked for, so the absolute
    // path can come back only if the session read it while being constructed. It also leaves the
    // next case a clean start.
    ombrix::korrin::KorrinSession session ({}, root.getChildFile ("KORRIN"), root.getChildFile ("default_ledger.json"), {});
    unsetenv ("OMBRIX_KORRIN_FEEDBACK_LEDGER");
    return session.getFeedbackLedgerFile();
}
} // namespace

TEST (KorrinSession, FeedbackLedgerFollowsAnAbsoluteEnvironmentPathOnly)
{
    // The comparisons rely on temporaryUserRoot() naming the same folder here as it does inside
    // ledgerWith.
    const auto defaultLedger = OMBRIX::Testing::temporaryUserRoot().getChildFile ("default_ledger.json");

    EXPECT_EQ (ledgerWith (nullptr), defaultLedger);
    EXPECT_EQ (ledgerWith (""), defaultLedger);
    // A relative path is not resolved against the working directory; it falls back to the default
    // just as an unset or empty variable does.
    EXPECT_EQ (ledgerWith ("relative/ledger.json"), defaultLedger);
    EXPECT_EQ (ledgerWith ("/tmp/ombrix-ledger.json"), juce::File ("/tmp/ombrix-ledger.json"));
}

namespace
{
// Returned through a pointer so that a test can destroy the session at a moment of its choosing,
// with a scope or with reset().
std::unique_ptr<ombrix::korrin::KorrinSession> idleSession()
{
    const auto root = OMBRIX::Testing::temporaryUserRoot();
    return std::make_unique<ombrix::korrin::KorrinSession> (KorrinHostCallbacks {}, root.getChildFile ("KORRIN"),
                                                            root.getChildFile ("ledger.json"), juce::String());
}
} // namespace

TEST (KorrinSession, ASessionNeverUsedStartsNoThread)
{
    OMBRIX::Testing::GuiHarness harness;
    // Counted before the session exists, so the test compares against whatever is already running
    // and does not assume zero.
    const auto before = OMBRIX::Testing::runningKorrinThreads();
    {
        auto session = idleSession();
        // Saving and restoring state is what a host does with a plug-in that nobody has opened, so
        // this round trip must not count as use and start the worker.
        session->restoreFromStateTree (session->createStateTree());
        EXPECT_FALSE (session->hasStartedWorker());
        EXPECT_EQ (OMBRIX::Testing::runningKorrinThreads(), before);
    }
    EXPECT_EQ (OMBRIX::Testing::runningKorrinThreads(), before);
}

TEST (KorrinSession, CommandsRunInOrderOnTheWorkerAndPostBackToTheMessageThread)
{
    OMBRIX::Testing::GuiHarness harness;
    auto session = idleSession();
    // Steps 1 to 3 are noted on the worker and step 4 on the message thread, so both vectors need
    // the lock. They grow together under it, which makes threads[i] the thread that ran order[i].
    std::mutex lock;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    const auto note = [&] (int step)
    {
        const std::lock_guard<std::mutex> held (lock);
        order.push_back (step);
        threads.push_back (std::this_thread::get_id());
    };

    // A gate for the first command: it reports that it has begun, then holds the worker until
    // released. This makes certain that the third command is queued while the first is still
    // running, whatever the timing of the machine.
    std::atomic<bool> firstRunning { false }, releaseFirst { false };
    session->enqueueCommand ([&]
                             {
                                 firstRunning = true;
                                 while (! releaseFirst)
                                     std::this_thread::sleep_for (std::chrono::milliseconds (1));
                                 note (1); });
    session->enqueueCommand ([&]
                             { note (2); });
    // Without this wait the third command could be queued before the worker had picked up the
    // first, and the case of a late arrival would go untested.
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return firstRunning.load(); },
                                                         5000));
    // Queued while the first command runs: it still runs in this pass, last.
    session->enqueueCommand ([&]
                             {
                                 note (3);
                                 // Step 4 is posted from inside step 3, and it can run only while
                                 // this test pumps the message loop, so the wait below has to pump
                                 // and not just sleep.
                                 session->callOnMessageThread ([&] (ombrix::korrin::KorrinSession&) { note (4); }); });
    releaseFirst = true;
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         {
                                                             // The worker may still be appending while this
                                                             // condition is evaluated. Once four entries are
                                                             // there nobody writes any more, so the expectations
                                                             // below read without the lock.
                                                             const std::lock_guard<std::mutex> held (lock);
                                                             return order.size() == 4; },
                                                         5000));
    EXPECT_EQ (order, (std::vector<int> { 1, 2, 3, 4 }));
    // Index 0 is step 1, which must be off the message thread; index 1 is step 2 on the same
    // worker; index 3 is step 4, back on the thread that runs this test.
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
    // A plain bool is enough here, since a posted call would run on this very thread. The flag
    // above is atomic because the worker sets it.
    bool ran = false;
    session->enqueueCommand ([&]
                             {
                                 session->callOnMessageThread ([&] (ombrix::korrin::KorrinSession&) { ran = true; });
                                 posted = true; });
    // Sleeps and deliberately does not pump: pumping would deliver the post while the session is
    // still alive, and there would be nothing left to drop.
    while (! posted)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    const auto started = juce::Time::getMillisecondCounterHiRes();
    session.reset();
    // Staying under the limit shows that the worker ended by itself and that the destructor did
    // not have to sit out its whole stop time-out.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, (double) ombrix::korrin::KorrinSession::kStopTimeoutMs);
    // Gives a post that outlived its session the chance to run. Without this pump the last
    // expectation would hold for any implementation.
    OMBRIX::Testing::GuiHarness::pump (100);
    EXPECT_FALSE (ran);
}

namespace
{
using OMBRIX::Testing::FakeKorrinEngine;
using EngineRequest = FakeKorrinEngine::Request;
using EngineResponse = FakeKorrinEngine::Response;

} // namespace

TEST (KorrinSession, AViewInSightShowsTheEngineStateAndNothingHangsWithoutOne)
{
    OMBRIX::Testing::GuiHarness harness;
    OMBRIX::Testing::ScopedTestFolder folder;
    FakeKorrinEngine engine;
    // A bare component that is never put on screen: the session is simply told that it is visible.
    // It is declared before the sessions, so it outlives them.
    juce::Component view;

    auto session = OMBRIX::Testing::makeTestKorrinSession (folder, engine.baseUrl());
    // Constructing a session asks the engine nothing. The status becomes known only after a view
    // is reported visible.
    EXPECT_FALSE (session->getViewState().engineStatusKnown);
    session->setViewVisible (&view, true);
    // Waits for the models and not just for the status, because the expectations below read both.
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return session->getViewState().models.known; },
                                                         10000));
    EXPECT_EQ (session->getViewState().engineStatus.state, ombrix::korrin::KorrinEngineState::ready);
    EXPECT_EQ (session->getViewState().engineStatus.engineVersion, "1.2");
    EXPECT_TRUE (session->getViewState().models.musicReady);
    // The session's worker made every request: HttpExchange refuses the message thread outright.
    EXPECT_EQ (engine.http().countRequests ("/v1/health"), 1);

    // Without an address or a launcher the engine is looked for at 127.0.0.1:7341; nobody there reads Off.
    auto silent = OMBRIX::Testing::makeTestKorrinSession (folder, {});
    silent->setViewVisible (&view, true);
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return silent->getViewState().engineStatusKnown; },
                                                         5000));
    EXPECT_EQ (silent->getViewState().engineStatus.state, ombrix::korrin::KorrinEngineState::off);
    EXPECT_LT (OMBRIX::Testing::destroyTimedMs (silent), 1000.0);

    // The periodic checks that find the engine as it was tell the views nothing: they would redraw.
    struct Counter : juce::ChangeListener
    {
        // Change messages are delivered later through the message loop, so a count is meaningful
        // only after the loop has been pumped.
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } changes;
    session->addChangeListener (&changes);
    // The baseline is taken after the listener is attached, so at least two checks are sure to
    // reach the engine while changes are being counted.
    const auto checksBefore = engine.http().countRequests ("/v1/health");
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return engine.http().countRequests ("/v1/health") >= checksBefore + 2; },
                                                         10000));
    // The engine has seen the second check, but its result may still be on the way back. This pump
    // lets a broadcast arrive before the count is read.
    OMBRIX::Testing::GuiHarness::pump (100);
    EXPECT_EQ (changes.count, 0);
    // The listener is declared after the session and is destroyed first, so it has to be removed
    // by hand or the session would keep a dangling pointer.
    session->removeChangeListener (&changes);

    // A second showing of the same view adds nothing; hiding it ends the periodic checks.
    session->setViewVisible (&view, true);
    // One hide undoes two shows, so visibility is kept per view and not as a count of calls.
    session->setViewVisible (&view, false);
    // A check already under way may still reach the engine, so the loop runs for a moment before
    // the final count is taken as the baseline for the long quiet stretch.
    OMBRIX::Testing::GuiHarness::pump (300);
    const auto checks = engine.http().countRequests ("/v1/health");
    OMBRIX::Testing::GuiHarness::pump (2500);
    EXPECT_EQ (engine.http().countRequests ("/v1/health"), checks);
}

TEST (KorrinSession, ShutdownInEachStateEndsInTimeWithOneCancelAndOneRelease)
{
    OMBRIX::Testing::expectKorrinSessionStopsInEveryState();
}

TEST (KorrinSession, FeedbackNeverStartsALauncherFoundEngine)
{
    OMBRIX::Testing::GuiHarness harness;
    OMBRIX::Testing::ScopedTestFolder folder;
    // The launcher script touches this file when it runs, so its absence at the end proves that
    // feedback launched nothing.
    const auto marker = folder / "launched";
    OMBRIX::Testing::ScopedEnvironment command ("OMBRIX_KORRIN_LAUNCHER_COMMAND",
                                                FakeKorrinEngine().writeLauncherScript (folder.get(),
                                                                                        "touch '" + marker.getFullPathName() + "'"));
    auto session = OMBRIX::Testing::makeTestKorrinSession (folder, {});
    // Empty until the callback has run, which keeps "no answer yet" apart from the answer "not
    // sent" that is expected here.
    std::optional<ombrix::korrin::KorrinFeedbackOutcome> outcome;
    session->postFeedback ("art-1", "keep_button", "keep", 0, [&] (const ombrix::korrin::KorrinFeedbackOutcome& o)
                           { outcome = o; });
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return outcome.has_value(); },
                                                         5000));
    EXPECT_FALSE (outcome->sent);
    EXPECT_EQ (outcome->message, "Sound engine not running; not sent.");
    EXPECT_FALSE (marker.exists());
}

TEST (KorrinSession, ANewSessionAndItsSettingsEdits)
{
    OMBRIX::Testing::GuiHarness harness;
    OMBRIX::Testing::ScopedTestFolder folder;
    auto session = OMBRIX::Testing::makeTestKorrinSession (folder, {});
    int changes = 0;
    struct Counter : juce::ChangeListener
    {
        explicit Counter (int& countTo) : count (countTo) {}
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        // Counts into a variable of the test, which can then be set back to zero between the parts
        // below.
        int& count;
    } counter (changes);
    session->addChangeListener (&counter);

    // A reference, not a copy: the expectations further down see each update of the view state
    // without asking for it again. It is valid only as long as the session lives.
    const auto& view = session->getViewState();
    EXPECT_EQ (view.resultsFolder, (folder / "KORRIN").getFullPathName());
    const auto fresh = session->getSettings();
    EXPECT_EQ (fresh.lengthSec, 4.0);
    EXPECT_EQ (fresh.bars, 2);
    EXPECT_EQ (fresh.variants, 2);
    EXPECT_EQ (fresh.make, 2);
    EXPECT_EQ (fresh.seed, -1);
    // The prefix "ombrix-" is seven characters long, so substring (7) on the next line leaves the
    // twelve that the wildcards stand for, and these must be lower-case hexadecimal digits.
    EXPECT_TRUE (session->getClientId().matchesWildcard ("ombrix-????????????", false));
    EXPECT_TRUE (session->getClientId().substring (7).containsOnly ("0123456789abcdef"));
    // The second session uses the same folder and still gets another id, so the id cannot be
    // derived from where the session stores its files.
    EXPECT_NE (session->getClientId(), OMBRIX::Testing::makeTestKorrinSession (folder, {})->getClientId());
    OMBRIX::Testing::GuiHarness::pump (50);
    EXPECT_EQ (changes, 0) << "a new session broadcasts nothing";

    // On the message thread the view state is fresh on return; from another thread it follows later.
    session->updateSettings ([] (ombrix::korrin::GenerationSettings& s)
                             { s.bars = 40; });
    // Edits are brought into range before they are kept: 40 bars become 32. No pump is needed,
    // because the edit was made on the message thread.
    EXPECT_EQ (view.settingsShown.bars, 32);
    std::thread host ([&]
                      { session->updateSettings ([] (ombrix::korrin::GenerationSettings& s)
                                                 { s.bpmOverride = std::numeric_limits<double>::infinity(); }); });
    // Joining blocks the message thread without pumping it. The stored setting has therefore
    // changed already, with infinity replaced by 120, while the view still shows its old value of
    // 0 until the loop runs.
    host.join();
    EXPECT_EQ (session->getSettings().bpmOverride, 120.0);
    EXPECT_EQ (view.settingsShown.bpmOverride, 0.0);
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return view.settingsShown.bpmOverride == 120.0; },
                                                         2000));

    // The edits above have already broadcast, so the count starts afresh. Setting the same prompt
    // a second time must not add a change.
    changes = 0;
    session->setPrompt ("glassy bell");
    session->setPrompt ("glassy bell");
    OMBRIX::Testing::GuiHarness::pump (50);
    EXPECT_EQ (changes, 1);

    // The saved child carries the normal form, and a missing "make" comes back as Auto.
    session->setStrength (3.7);
    auto saved = session->createStateTree();
    EXPECT_EQ ((int) saved.getProperty ("bars"), 32);
    // The strength of 3.7 set above is saved as 2, so a saved state never carries the raw number
    // that was passed in.
    EXPECT_EQ ((double) saved.getProperty ("strength"), 2.0);
    saved.removeProperty ("make", nullptr);
    // Damaged values are repaired on restore: a length that is not a number becomes the default 4
    // s, and the seed text "  -42x" is read as -42, ignoring the spaces before it and the letter
    // after it.
    saved.setProperty ("lengthSec", std::numeric_limits<double>::quiet_NaN(), nullptr);
    saved.setProperty ("seed", "  -42x", nullptr);
    session->restoreFromStateTree (saved);
    EXPECT_EQ (session->getSettings().make, 0);
    EXPECT_EQ (session->getSettings().lengthSec, 4.0);
    EXPECT_EQ (session->getSettings().seed, -42);
    // A restored state without "make" is written back as "legacy" and not as a number, so it can
    // still be told from a state where a count was chosen.
    EXPECT_EQ (session->createStateTree().getProperty ("make").toString(), "legacy");
    session->removeChangeListener (&counter);
}

TEST (KorrinSession, AJobsPhaseFollowsTheEngineAndAStillJobReadsAsStalled)
{
    using ombrix::korrin::KorrinJobPhase;
    OMBRIX::Testing::GuiHarness harness;
    OMBRIX::Testing::ScopedTestFolder folder;
    FakeKorrinEngine engine;
    juce::Component view;
    auto session = OMBRIX::Testing::makeTestKorrinSession (folder, engine.baseUrl());
    const auto& state = session->getViewState();

    std::vector<KorrinJobPhase> phases;
    session->setPrompt ("dusty vinyl kick");
    session->generate (2);
    // Checked before any pumping: generate() itself moves the phase on, so a view reacts at once
    // and need not wait for the worker.
    EXPECT_EQ (state.jobPhase, KorrinJobPhase::starting);
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         {
                                                             // Notes a phase only when it differs from the last
                                                             // one seen. A short phase can pass between two
                                                             // looks, so the test asks for the first phase and
                                                             // for "generating" somewhere, not for an exact
                                                             // sequence.
                                                             if (phases.empty() || phases.back() != state.jobPhase)
                                                                 phases.push_back (state.jobPhase);
                                                             return state.jobPhase == KorrinJobPhase::done; },
                                                         10000));
    EXPECT_EQ (phases.front(), KorrinJobPhase::starting);
    EXPECT_NE (std::find (phases.begin(), phases.end(), KorrinJobPhase::generating), phases.end());
    ASSERT_EQ (state.candidates.size(), 2u);
    EXPECT_EQ (state.candidates[0].artifact.suggestedName, "Bright Pluck");
    EXPECT_EQ (state.candidates[1].artifact.suggestedName, "Dark Pad");
    EXPECT_EQ (state.variantsDone, 2);

    // A job that stays where it is on a ready engine: stalled only after 8 s without progress.
    engine.setFault ([] (const EngineRequest& r) -> std::optional<EngineResponse>
                     {
                         // Only the status polls are frozen. Submitting and cancelling use POST
                         // and fall through to the engine's normal answers, so the job is accepted
                         // and the cancel at the end is still recorded.
                         if (r.method == "GET" && r.path().startsWith ("/v1/jobs/"))
                             return EngineResponse::json (R"({"state": "running", "stage": "denoise"})");
                         return std::nullopt; });
    // The session takes its time from this variable, so eight seconds pass without waiting for
    // them. It is atomic because the session's worker may read it while the test sets it.
    std::atomic<double> now { 0.0 };
    auto stepped = OMBRIX::Testing::makeTestKorrinSession (folder, engine.baseUrl(), [&]
                                                           { return now.load(); });
    const auto& still = stepped->getViewState();
    stepped->setViewVisible (&view, true);
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return still.engineStatus.state == ombrix::korrin::KorrinEngineState::ready; },
                                                         10000));
    stepped->setPrompt ("dusty vinyl kick");
    stepped->generate (2);
    now = 300.0; // the first poll is due 200 ms after the submission
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return still.jobPhase == KorrinJobPhase::generating; },
                                                         10000));
    // The last progress was seen at 300 ms. At 8200 the job has been still for 7900 ms, just under
    // the limit; at 8400 it is 8100 ms, just over it.
    now = 8200.0;
    // The clock stands still, but the worker needs real time to poll again; only then does the
    // expectation say that it looked and did not call the job stalled.
    OMBRIX::Testing::GuiHarness::pump (400);
    EXPECT_FALSE (still.stalled);
    now = 8400.0;
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return still.stalled; },
                                                         2000));
    // The elapsed time runs from the submission at 0 and not from the last progress, hence 8.4 s
    // and not 8.1 s.
    EXPECT_NEAR (still.elapsedSec, 8.4, 0.001);

    stepped->cancelGeneration();
    // The phase changes at once on this thread, while the request to the engine follows from the
    // worker, which is why the last line waits for it. It is job-2 because the first session
    // already submitted a job to the same engine.
    EXPECT_EQ (still.jobPhase, KorrinJobPhase::cancelled);
    EXPECT_FALSE (still.stalled);
    EXPECT_TRUE (engine.http().waitForRequests ("/v1/jobs/job-2/cancel", 1, 5000));
}

namespace
{
// Engines as processes of their own, each started by the launcher below and killed when the test ends.
class EngineProcesses
{
public:
    // Keeps a reference to the folder, and the destructor still reads the pid file in it, so the
    // folder must be declared before this object.
    explicit EngineProcesses (const OMBRIX::Testing::ScopedTestFolder& folderToUse) : folder (folderToUse) {}

    ~EngineProcesses()
    {
        // The file is read again here, so engines that were launched later, by a retry, are killed
        // as well. Signalling one that is already gone merely fails, and the result is ignored.
        for (const auto pid : pids())
            ::kill (pid, SIGKILL);
    }

    static juce::File program()
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile ("ombrix_fake_korrin_engine");
    }

    /** A launcher that starts a new engine each time it runs and waits for its discovery file; the first
        engine keeps every job running after its first variant. */
    juce::String writeLauncher() const
    {
        // Single quotes keep a path that contains spaces one word for the shell.
        const auto quoted = [] (const juce::File& file)
        { return "'" + file.getFullPathName() + "'"; };
        // The second file is a flag between runs: the first run finds it missing, picks "stall"
        // and creates it, and later runs find it and pick "serve".
        const auto discovery = folder / "discovery.json", stalled = folder / "stalled";
        juce::String lines;
        // The old discovery file goes first, or the wait would be satisfied by the one a killed
        // engine left behind. The engine's streams are redirected so that it does not hold the
        // launcher's output open. Its pid is appended, one line per run, and $$ gives each run its
        // own instance name. The wait lasts at most 200 times 0.05 s, about 10 s.
        lines << "#!/bin/sh\n"
              << "if [ -e " << quoted (stalled) << " ]; then mode=serve; else mode=stall; touch " << quoted (stalled) << "; fi\n"
              << "rm -f " << quoted (discovery) << "\n"
              << quoted (program()) << " " << quoted (discovery) << " secret-bearer engine-$$ $mode </dev/null >/dev/null 2>&1 &\n"
              << "echo $! >> " << quoted (pidFile()) << "\n"
              << "i=0; while [ ! -e " << quoted (discovery) << " ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
              << "echo '{\"protocolVersion\": 1, \"discovery\": \"" << discovery.getFullPathName() << "\"}'\n";
        const auto script = folder / "launch.sh";
        // The line ending is given explicitly because JUCE writes "\r\n" by default, and a
        // carriage return after "#!/bin/sh" would keep the script from starting.
        script.replaceWithText (lines, false, false, "\n");
        ::chmod (script.getFullPathName().toRawUTF8(), 0700);
        return script.getFullPathName();
    }

    // Lists the engines in the order they were started, so index 0 is the first and index 1 the
    // one a retry brought. Before any launch the file is missing and the list is empty.
    std::vector<pid_t> pids() const
    {
        std::vector<pid_t> found;
        juce::StringArray lines;
        lines.addLines (pidFile().loadFileAsString());
        // Blank or unreadable lines give 0 and are skipped. This matters for the callers: kill()
        // with pid 0 would signal the whole process group, this test included.
        for (const auto& line : lines)
            if (line.trim().getIntValue() > 0)
                found.push_back ((pid_t) line.trim().getIntValue());
        return found;
    }

private:
    juce::File pidFile() const { return folder / "engines.pid"; }

    const OMBRIX::Testing::ScopedTestFolder& folder;
};
} // namespace

TEST (KorrinSession, AnEngineKilledMidJobEndsTheJobAndRetryStartsAFreshOne)
{
    using ombrix::korrin::KorrinCandidateState;
    using ombrix::korrin::KorrinEngineState;
    using ombrix::korrin::KorrinJobPhase;
    using ombrix::korrin::KorrinSlotState;
    OMBRIX::Testing::GuiHarness harness;
    OMBRIX::Testing::ScopedTestFolder folder;
    // Fails here with a clear cause when the helper program has not been built, before the
    // launcher spends its wait on an engine that cannot start.
    ASSERT_TRUE (EngineProcesses::program().existsAsFile());
    EngineProcesses engines (folder);
    OMBRIX::Testing::ScopedEnvironment command ("OMBRIX_KORRIN_LAUNCHER_COMMAND", engines.writeLauncher());
    // Records which oscillator each delivered variant is loaded into. Declared before the session,
    // which holds its hooks, so it is destroyed after it.
    OMBRIX::Testing::FakeOscillators oscillators;
    const auto threadsBefore = OMBRIX::Testing::runningKorrinThreads();

    auto session = std::make_unique<ombrix::korrin::KorrinSession> (oscillators.hooks(), folder / "KORRIN",
                                                                    folder / "ledger.json", juce::String());
    const auto& view = session->getViewState();
    session->setPrompt ("glass marimba");
    session->generate (2);
    // Both candidates exist as soon as generate() returns, before any engine runs, so the wait
    // below may index them.
    ASSERT_EQ (view.candidates.size(), 2u);
    // The launcher starts the first engine; its job hands over one variant and then keeps running.
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return view.candidates[0].state == (int) KorrinCandidateState::ready; },
                                                         20000));
    ASSERT_EQ (engines.pids().size(), 1u);
    EXPECT_EQ ((int) view.jobPhase, (int) KorrinJobPhase::generating);
    // Copied now, because the view state changes once the engine is killed. It may still be empty
    // at this point, which the comparison after the retry allows for.
    const auto firstInstance = view.engineStatus.instanceId;

    // SIGKILL cannot be caught, so the engine neither says goodbye nor removes its discovery file,
    // and the session has to find out from its polls.
    ASSERT_EQ (::kill (engines.pids()[0], SIGKILL), 0);
    const auto killedAt = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return ! (view.jobPhase == KorrinJobPhase::generating || view.jobPhase == KorrinJobPhase::queued); },
                                                         10000));
    // Five unanswered polls, 200 ms apart, give the job up: no call waits for a time-out.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - killedAt, 3000.0);
    EXPECT_EQ ((int) view.jobPhase, (int) KorrinJobPhase::stopped) << "one variant had arrived";
    EXPECT_EQ (view.errorCode, "ENGINE_OFFLINE");
    EXPECT_EQ (view.errorMessage, "The sound engine stopped unexpectedly. Press Retry.");
    EXPECT_EQ (view.engineStatus.state, KorrinEngineState::problem);
    EXPECT_EQ (view.engineStatus.message, view.errorMessage);
    EXPECT_FALSE (view.stalled);
    // The variant delivered stays where it went; the one that never came says so.
    EXPECT_TRUE (view.candidates[0].isLoadable());
    EXPECT_EQ (view.candidates[1].state, (int) KorrinCandidateState::failed);
    EXPECT_EQ (view.candidates[1].message, "Not generated.");
    // Slots count from 1 and candidates from 0: candidates[0] belongs to slot 1 and candidates[1]
    // to slot 2.
    EXPECT_EQ (view.candidateSlot (1).state, (int) KorrinSlotState::loaded);
    EXPECT_EQ (view.candidateSlot (2).state, (int) KorrinSlotState::failed);
    EXPECT_EQ (oscillators.loadedInto, (std::vector<int> { 1 }));

    // Retry runs the launcher again: a new engine answers, and the next generation goes through.
    session->retryEngine();
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return view.engineStatus.state == KorrinEngineState::ready; },
                                                         20000));
    // One more process and not several: a single retry runs the launcher once.
    EXPECT_EQ (engines.pids().size(), 2u);
    EXPECT_TRUE (view.engineStatus.instanceId.startsWith ("engine-"));
    // If the first name was not known in time there is nothing to compare, and the check passes.
    EXPECT_TRUE (firstInstance.isEmpty() || view.engineStatus.instanceId != firstInstance);
    session->generate (2);
    // Waits for any way a job can end, so a failure shows in the next expectation at once and does
    // not use up the 20 s.
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return view.jobPhase == KorrinJobPhase::done || view.jobPhase == KorrinJobPhase::failed
                                                                  || view.jobPhase == KorrinJobPhase::stopped; },
                                                         20000));
    EXPECT_EQ ((int) view.jobPhase, (int) KorrinJobPhase::done);
    EXPECT_TRUE (view.candidates[0].isLoadable() && view.candidates[1].isLoadable());
    // The leading 1 is the variant from the killed engine's job; the 1 and 2 after it are both
    // variants of the second job.
    EXPECT_EQ (oscillators.loadedInto, (std::vector<int> { 1, 1, 2 }));

    // That engine killed too: the lease's release on the way out finds nobody, and the stop still ends in time.
    ASSERT_EQ (::kill (engines.pids()[1], SIGKILL), 0);
    EXPECT_LT (OMBRIX::Testing::destroyTimedMs (session), (double) ombrix::korrin::KorrinSession::kStopTimeoutMs);
    EXPECT_EQ (OMBRIX::Testing::runningKorrinThreads(), threadsBefore);
}
