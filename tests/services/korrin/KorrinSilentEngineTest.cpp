// Every call to the engine against a peer that takes the connection and
// never answers: each ends within its own time-out (JUCE's curl rounds a
// time-out up to whole seconds, so the bound is that plus half a second),
// leaves what its caller does with no answer, and the worker carries on.
// The rows run side by side, each with an engine and a worker of its own,
// so the table lasts as long as its longest row, the 15 s audio download.
#include "services/korrin/KorrinFeedbackSending.h"
#include "services/korrin/KorrinJobRunner.h"

#include "support/FakeKorrinEngine.h"
#include "support/KorrinJobRig.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace ombrix::korrin;
using OMBRIX::Testing::FakeKorrinEngine;
using OMBRIX::Testing::KorrinJobRig;
using OMBRIX::Testing::ScopedEnvironment;
using Request = FakeKorrinEngine::Request;
using Response = FakeKorrinEngine::Response;

namespace
{
/** One row's engine, worker side and result. */
struct Lane
{
    explicit Lane (bool launcher)
        : rig (launcher ? juce::String() : engine.baseUrl())
    {
    }

    // Must stay above the rig: members are built in this order, and the rig's initialiser already
    // asks the engine for its address. The engine also outlives the rig on the way out.
    FakeKorrinEngine engine;
    KorrinJobRig rig;
    KorrinFeedbackOutcome feedback;
    std::atomic<bool> swallowedOne { false }, finished { false };
    // The call's start and end, and when its silent request reached the engine (the steps before it in the
    // same call, a poll or the artifact's information, take their own moments).
    double startedMs = 0.0, endedMs = 0.0;
    // Atomic because it is set where the engine handles the request and not on the row's worker.
    // The two plain times above are written by the worker and read only after it has been joined.
    std::atomic<double> swallowedAtMs { 0.0 };
    std::thread worker;

    // Compares the whole path, so a count for "/v1/jobs" leaves out "/v1/jobs/job-1" and its like.
    int count (const char* method, const juce::String& path)
    {
        int n = 0;
        for (const auto& r : engine.http().requests())
            n += r.method == method && r.path() == path ? 1 : 0;
        return n;
    }
    juce::String lastLine() { return rig.log()[rig.log().size() - 1]; }
    KorrinEngineState lastState()
    {
        const std::lock_guard<std::mutex> held (rig.events.lock);
        // Reads as off also when no state has been reported yet.
        return rig.events.states.empty() ? KorrinEngineState::off : rig.events.states.back().state;
    }
    void submit()
    {
        rig.jobs.submitJob (
            7, OMBRIX::Testing::aKorrinJobRequest(), rig.folder.get().getFullPathName(), []
            { return false; },
            rig.generation);
    }
    void poll()
    {
        // Moves the rig's clock on by one interval, so the poll is due at once and no real time is
        // spent waiting.
        rig.now = rig.now + KorrinJobRunner::kPollIntervalMs;
        rig.jobs.pollIfDue ([]
                            { return false; });
    }
    void pollToTheEnd()
    {
        // Limited to 20 passes, so a job that never ends makes an expectation fail and does not
        // loop for ever.
        for (int pass = 0; pass < 20 && rig.jobs.isActive(); ++pass)
            poll();
    }
    void checkHealthNow()
    {
        // The rig's clock is not moved here; the flag is what asks for a check right away.
        rig.link.checkHealthNow = true;
        rig.link.checkHealth (false, []
                              { return false; });
    }
};

using Step = std::function<void (Lane&)>;

// The silent request is the first one that matches, wherever it comes from. The steps in "before"
// must therefore not send it themselves, or it would fall outside the measured call.
struct Row
{
    const char* name;
    int timeoutMs;      ///< the call's own time-out
    const char* method; ///< the first request with this method and path gets no answer
    const char* path;
    Step before, call, after; ///< the steps that lead to the call, the call, what it left
    bool launcher = false;    ///< the engine is found through the launcher
};

void configure (Lane& lane) { lane.rig.link.configureEndpoint(); }

/** A job accepted and polled once: still queued, so the next poll brings its first variant. */
void queuedJob (Lane& lane)
{
    lane.submit();
    lane.poll();
}

void poll (Lane& lane) { lane.poll(); }
} // namespace

TEST (KorrinSilentEngine, EveryCallEndsWithinItsOwnTimeOutAndTheWorkerGoesOn)
{
    const Row rows[] = {
        { "create lease", 2000, "POST", "/v1/clients/leases", configure,
          [] (Lane& l)
          { l.rig.link.acquireOrRenewLease(); },
          [] (Lane& l)
          {
              EXPECT_EQ (l.rig.link.getLeaseId(), "");
              // The clock has not moved, so this second attempt sends nothing. After 5000 ms more
              // the next one goes out, and it is answered because only one request is swallowed.
              l.rig.link.acquireOrRenewLease();
              EXPECT_EQ (l.count ("POST", "/v1/clients/leases"), 1) << "asked again only after 5 s";
              l.rig.now = l.rig.now + 5000.0;
              l.rig.link.acquireOrRenewLease();
              EXPECT_EQ (l.rig.link.getLeaseId(), "lease-1");
          } },
        { "heartbeat", 2000, "POST", "/v1/clients/leases/lease-1/heartbeat",
          [] (Lane& l)
          {
              configure (l);
              l.rig.link.acquireOrRenewLease();
              // Moves the clock to where the lease is due for renewal; without this the call would
              // find it fresh and send no heartbeat.
              l.rig.now = l.rig.now + 15000.0;
          },
          [] (Lane& l)
          { l.rig.link.acquireOrRenewLease(); },
          [] (Lane& l)
          {
              EXPECT_EQ (l.rig.link.getLeaseId(), "lease-1") << "an unanswered heartbeat keeps the lease";
              // At the same moment nothing is sent again. The next heartbeat follows 15 s later,
              // and the count of one on the last line shows that no second lease was created in
              // between.
              l.rig.link.acquireOrRenewLease();
              EXPECT_EQ (l.count ("POST", "/v1/clients/leases/lease-1/heartbeat"), 1);
              l.rig.now = l.rig.now + 15000.0;
              l.rig.link.acquireOrRenewLease();
              EXPECT_EQ (l.count ("POST", "/v1/clients/leases/lease-1/heartbeat"), 2);
              EXPECT_EQ (l.count ("POST", "/v1/clients/leases"), 1);
          } },
        { "release lease", 1000, "DELETE", "/v1/clients/leases/lease-1",
          [] (Lane& l)
          {
              EXPECT_TRUE (l.rig.link.resolveEndpoint (true, []
                                                       { return false; }));
              l.rig.link.acquireOrRenewLease();
              EXPECT_EQ (l.rig.link.getLeaseId(), "lease-1");
          },
          [] (Lane& l)
          { l.rig.link.releaseLease(); },
          [] (Lane& l)
          {
              // The lease is forgotten on this side even though the engine never confirmed the
              // release.
              EXPECT_EQ (l.rig.link.getLeaseId(), "");
              EXPECT_FALSE (l.rig.http.hasLease());
          },
          true },
        { "health", 1500, "GET", "/v1/health", configure,
          [] (Lane& l)
          { l.checkHealthNow(); },
          [] (Lane& l)
          {
              EXPECT_EQ (l.lastState(), KorrinEngineState::off);
              // Only the first check is swallowed, so this one is answered and the state recovers
              // without any further step.
              l.checkHealthNow();
              EXPECT_EQ (l.lastState(), KorrinEngineState::ready);
          } },
        { "models", 2000, "GET", "/v1/models", configure,
          [] (Lane& l)
          { l.checkHealthNow(); },
          [] (Lane& l)
          {
              // The same check asks for the health first, and that was answered, so silence about
              // the models does not take the engine out of Ready.
              EXPECT_EQ (l.lastState(), KorrinEngineState::ready);
              EXPECT_TRUE (l.rig.events.models.empty()) << "no answer changes nothing";
              l.checkHealthNow();
              EXPECT_EQ (l.rig.events.models.size(), 1u) << "asked again after the next Ready";
          } },
        { "submit job", 5000, "POST", "/v1/jobs", configure,
          [] (Lane& l)
          { l.submit(); },
          [] (Lane& l)
          {
              EXPECT_EQ (l.rig.logText(), "failed 7 ENGINE_OFFLINE: Sound engine not running. Start it, then press Retry.");
              EXPECT_EQ (l.lastState(), KorrinEngineState::off);
              EXPECT_EQ (l.count ("POST", "/v1/jobs"), 1) << "an engine at a fixed address gets one try";
          } },
        { "job status", 3000, "GET", "/v1/jobs/job-1",
          [] (Lane& l)
          { l.submit(); },
          [] (Lane& l)
          { l.poll(); },
          [] (Lane& l)
          {
              EXPECT_TRUE (l.rig.jobs.isActive()) << "one silent poll does not give the job up";
              EXPECT_EQ (l.rig.logText(), "accepted 7");
              l.pollToTheEnd();
              EXPECT_EQ (l.lastLine(), "status 7 succeeded");
          } },
        { "cancel job", 2000, "POST", "/v1/jobs/job-1/cancel",
          [] (Lane& l)
          { l.submit(); },
          [] (Lane& l)
          { l.rig.jobs.cancelActiveJob(); },
          [] (Lane& l)
          {
              EXPECT_FALSE (l.rig.jobs.isActive());
              // The job is dropped although the engine never confirmed, and the log gains no
              // failure line, because the cancel was asked for.
              EXPECT_EQ (l.rig.logText(), "accepted 7");
          } },
        { "cancel job while stopping", 1000, "POST", "/v1/jobs/job-1/cancel",
          [] (Lane& l)
          { l.submit(); },
          [] (Lane& l)
          { l.rig.jobs.cancelActiveJob (KorrinJobRunner::kShutdownCancelTimeoutMs); },
          [] (Lane& l)
          { EXPECT_FALSE (l.rig.jobs.isActive()); } },
        { "artifact", 3000, "GET", "/v1/artifacts/art-job-1-0",
          queuedJob, poll,
          [] (Lane& l)
          {
              EXPECT_EQ (l.lastLine(), "artifact failed 0: Could not read sample info.");
              l.pollToTheEnd();
              // Losing one variant does not end the job: variant 0 is reported as failed, the
              // polls go on, variant 1 still arrives and the job succeeds.
              EXPECT_EQ (l.rig.log().joinIntoString ("\n").fromFirstOccurrenceOf ("artifact failed", true, false),
                         "artifact failed 0: Could not read sample info.\nstatus 7 running\nready 1 art-job-1-1\nstatus 7 succeeded");
          } },
        { "artifact audio", 15000, "GET", "/v1/artifacts/art-job-1-0/audio",
          queuedJob, poll,
          [] (Lane& l)
          {
              EXPECT_EQ (l.lastLine(), "artifact failed 0: Engine not reachable.");
              // Neither a partial download nor a finished file may remain after the download is
              // given up.
              EXPECT_EQ (l.rig.folder.get().findChildFiles (juce::File::findFiles, true, "*.part").size(), 0);
              EXPECT_EQ (l.rig.folder.get().findChildFiles (juce::File::findFiles, true, "*.wav").size(), 0);
          } },
        { "feedback", 3000, "POST", "/v1/artifacts/art-job-1-0/feedback", configure,
          [] (Lane& l)
          { l.feedback = sendKorrinFeedback (l.rig.http, "art-job-1-0", "keep_button", "keep", 5); },
          [] (Lane& l)
          {
              EXPECT_FALSE (l.feedback.sent);
              EXPECT_EQ (l.feedback.message, "Sound engine not running; not sent.");
              EXPECT_EQ (l.count ("POST", "/v1/artifacts/art-job-1-0/feedback"), 1) << "never retried";
          } },
    };

    // Held by pointer because a lane, with its atomics and its thread, cannot be moved, and
    // because the fault handlers and workers keep references that must survive the growth of the
    // vector.
    std::vector<std::unique_ptr<Lane>> lanes;
    // Lives outside the loop so that the command stays set while the workers run. The variable
    // belongs to the whole process, so the table can hold only one launcher row; a second would
    // replace the first one's command.
    std::unique_ptr<ScopedEnvironment> launcherCommand;
    for (const auto& row : rows)
    {
        auto& lane = *lanes.emplace_back (std::make_unique<Lane> (row.launcher));
        lane.engine.setFault ([&row, &lane] (const Request& request) -> std::optional<Response>
                              {
                                  // The exchange comes last, so it happens only for a matching
                                  // request. The first match takes the flag and hangs; later ones
                                  // find it set and get the normal answer.
                                  if (request.method == row.method && request.path() == row.path
                                      && ! lane.swallowedOne.exchange (true))
                                  {
                                      lane.swallowedAtMs = juce::Time::getMillisecondCounterHiRes();
                                      Response silent;
                                      silent.hang = true;
                                      return silent;
                                  }
                                  return std::nullopt; });
        if (row.launcher)
            launcherCommand = std::make_unique<ScopedEnvironment> ("OMBRIX_KORRIN_LAUNCHER_COMMAND",
                                                                   lane.engine.writeLauncherScript (lane.rig.folder.get()));
    }
    ScopedEnvironment token ("OMBRIX_KORRIN_ENGINE_TOKEN", "secret-bearer"); // the lease calls need an engine token

    for (size_t i = 0; i < lanes.size(); ++i)
        lanes[i]->worker = std::thread ([&row = rows[i], &lane = *lanes[i]]
                                        {
                                            // Traces belong to the thread that sets them, so each
                                            // worker names its own row for the failures it
                                            // reports.
                                            SCOPED_TRACE (row.name);
                                            row.before (lane);
                                            lane.startedMs = juce::Time::getMillisecondCounterHiRes();
                                            row.call (lane);
                                            lane.endedMs = juce::Time::getMillisecondCounterHiRes();
                                            row.after (lane);
                                            // Set last, after the follow-up steps too, so a
                                            // finished lane has no call left to wait for.
                                            lane.finished = true; });

    // Nothing may wait for ever: a lane still busy well past the longest time-out is cut loose and fails.
    const auto giveUpAt = juce::Time::getMillisecondCounterHiRes() + 19000.0;
    for (size_t i = 0; i < lanes.size(); ++i)
    {
        auto& lane = *lanes[i];
        while (! lane.finished && juce::Time::getMillisecondCounterHiRes() < giveUpAt)
            juce::Thread::sleep (20);
        EXPECT_TRUE (lane.finished.load()) << rows[i].name << " still waits";
        // Breaks off the call in progress so that the join below can return. The join cannot be
        // skipped, since destroying a thread that is still joinable ends the whole process.
        if (! lane.finished)
            lane.rig.http.cancel();
        lane.worker.join();
    }

    for (size_t i = 0; i < lanes.size(); ++i)
    {
        const auto& row = rows[i];
        const auto& lane = *lanes[i];
        EXPECT_TRUE (lane.swallowedOne.load()) << row.name << ": the silent request was never sent";
        // For the health row 1500 ms rounds up to 2000, so the call may end at most 2500 ms after
        // the engine got the request, and no sooner than 1450 ms after the call began.
        const auto rounded = std::ceil (row.timeoutMs / 1000.0) * 1000.0;
        EXPECT_GE (lane.endedMs - lane.startedMs, row.timeoutMs - 50.0) << row.name << " gave up before its time-out";
        EXPECT_LE (lane.endedMs - lane.swallowedAtMs.load(), rounded + 500.0) << row.name << " outlasted its time-out";
    }
}
