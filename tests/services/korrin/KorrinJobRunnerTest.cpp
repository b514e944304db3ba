// Jobs against a fake engine on 127.0.0.1: submission (only 202 accepts, the
// refusal sentences, one relaunch in launcher mode with the same request id),
// polling on its interval with the job advancing one step per poll, variants
// fetched and downloaded once each under names of their own, and every way a
// job is given up.
#include "services/korrin/KorrinJobRunner.h"

#include "support/FakeKorrinEngine.h"
#include "support/KorrinJobRig.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

using namespace ombrix::korrin;
using OMBRIX::Testing::aKorrinJobRequest;
using OMBRIX::Testing::FakeKorrinEngine;
using OMBRIX::Testing::ScopedEnvironment;
using JobRig = OMBRIX::Testing::KorrinJobRig;
using Request = FakeKorrinEngine::Request;
using Response = FakeKorrinEngine::Response;

// Runs one whole job against the fake engine and checks the order of the events, the downloaded
// files and the number of requests that were needed.
TEST (KorrinJobRunner, AJobAdvancesPollByPollAndItsVariantsArriveBeforeItsEnd)
{
    FakeKorrinEngine engine;
    // Equal names force the two downloads to compete for one file name.
    engine.setArtifactNames ({ "Same Name", "Same Name" });
    JobRig rig (engine.baseUrl());
    rig.run (aKorrinJobRequest());

    // The four status lines belong to the four polls counted below. Both ready lines come before
    // "succeeded", so a listener already has every file when it is told that the job is over.
    EXPECT_EQ (rig.logText(), "accepted 7\nstatus 7 queued\nstatus 7 running\nready 0 art-job-1-0\n"
                              "status 7 running\nready 1 art-job-1-1\nstatus 7 succeeded");
    ASSERT_EQ (rig.events.files.size(), 2);
    EXPECT_NE (rig.events.files[0], rig.events.files[1]) << "same-named variants keep files of their own";
    // The file name is the artifact's name, an underscore and the tail of its id: "art-job-1-0"
    // adds "-job-1-0". That tail is what keeps equal names apart.
    EXPECT_EQ (juce::File (rig.events.files[0]).getFileName(), "Same Name_-job-1-0.wav");
    EXPECT_TRUE (juce::File (rig.events.files[1]).existsAsFile());
    // No ".part" file may remain once the job has ended.
    EXPECT_EQ (rig.folder.get().findChildFiles (juce::File::findFiles, false, "*.part").size(), 0);

    // The submission is the first request the engine receives, so its body is at index 0.
    const auto body = juce::JSON::parse (engine.http().requests()[0].body.toString());
    EXPECT_EQ (body["schema"].toString(), "tessavo.generation_request.v1");
    EXPECT_EQ (body["requestId"].toString(), "3f1e2d4c-0000-4000-8000-000000000001");

    // The polls' start times: never closer than the interval.
    EXPECT_EQ (engine.http().countRequests ("/v1/jobs/job-1"), 4);
    // The count goes by the start of the path: two variants with two requests each make 4. A
    // variant fetched again on a later poll would raise it.
    EXPECT_EQ (engine.http().countRequests ("/v1/artifacts/"), 4) << "information and audio, once each";
}

// Answers the submission with one prepared reply per row and expects a single failure event
// carrying the code and the sentence.
TEST (KorrinJobRunner, OnlyA202AcceptsAndRefusalsSpeakTheirSentence)
{
    struct Row
    {
        int status;
        juce::String body;
        juce::String modelId;
        juce::String expected;
    };
    // The first row has a usable job id, yet its 200 is a failure. When the body's code is absent
    // or empty, the code is made from the status, as in HTTP_200 and HTTP_201. The two
    // MODEL_UNAVAILABLE rows differ only in the model id, which selects the Music sentence. The
    // last row is a proper 202, but its job id would change the path of later requests, so the
    // reply counts as unreadable.
    const Row rows[] = {
        { 200, R"({"jobId": "job-9"})", {}, "failed 7 HTTP_200: " },
        { 201, R"({"error": {"code": "", "message": "made"}})", {}, "failed 7 HTTP_201: made" },
        { 503, R"({"error": {"code": "QUEUE_FULL", "message": "busy"}})", {}, "failed 7 QUEUE_FULL: The sound engine is busy. Try again in a moment." },
        { 409, R"({"error": {"code": "MODEL_UNAVAILABLE"}})", "small-music", "failed 7 MODEL_UNAVAILABLE: Music isn't available in the sound engine yet." },
        { 409, R"({"error": {"code": "MODEL_UNAVAILABLE"}})", {}, "failed 7 MODEL_UNAVAILABLE: This sound engine can't make that right now." },
        { 401, "not json", {}, "failed 7 HTTP_401: Could not connect to the sound engine. Press Retry." },
        { 202, R"({"jobId": "../../etc"})", {}, "failed 7 HTTP_202: The sound engine sent a reply that could not be read." },
    };
    for (const auto& row : rows)
    {
        FakeKorrinEngine engine;
        // Only the submission is overridden; an empty optional leaves the request to the fake
        // engine's usual answer.
        engine.setFault ([&] (const Request& request) -> std::optional<Response>
                         {
                             if (request.path() == "/v1/jobs")
                                 return Response::json (row.body, row.status);
                             return std::nullopt; });
        JobRig rig (engine.baseUrl());
        rig.run (aKorrinJobRequest (row.modelId));
        EXPECT_EQ (rig.logText(), row.expected) << row.status << " " << row.body;
        // A refused submission must leave the runner idle, with no job left to poll.
        EXPECT_FALSE (rig.jobs.isActive());
    }

    // A direct engine that does not answer: Off, and one try only.
    JobRig silent ("http://127.0.0.1:9");
    silent.run (aKorrinJobRequest());
    // This sentence is not the one a running job gets for ENGINE_OFFLINE: an engine that never
    // answered is "not running", while one that falls silent during a job "stopped unexpectedly".
    EXPECT_EQ (silent.logText(), "failed 7 ENGINE_OFFLINE: Sound engine not running. Start it, then press Retry.");
    // Exactly one state event is expected, and it says off, not problem.
    ASSERT_EQ (silent.events.states.size(), 1u);
    EXPECT_EQ (silent.events.states[0].state, KorrinEngineState::off);
}

// Each row scripts the answers to the polls and names the last event and whether the engine ends
// up shown as a problem. A second part holds the time limit with a clock moved by hand.
TEST (KorrinJobRunner, JobsTheEngineLosesOrStopsAnsweringAreGivenUp)
{
    struct Row
    {
        // Receives the poll's number, counted from 0. An empty optional hands that poll to the
        // fake engine, which then advances the job as usual.
        std::function<std::optional<Response> (int poll)> answer;
        juce::String last;
        // Whether the last engine state reported is problem. A lost job or an unreadable reply
        // fails the job without blaming the engine.
        bool problem;
    };
    // 404 and 401 both mean that the engine no longer knows this job. Other bad answers are
    // tolerated until there are five in a row. In the mixed rows "poll < 4" covers polls 0 to 3,
    // so the answer changes on the fifth, the one that decides. In the last row the four 502
    // answers stop one short of the limit, and the next good answer clears the count.
    const Row rows[] = {
        { [] (int)
          { return Response::json ("{}", 404); },
          "failed 7 ENGINE_RESTARTED: The sound engine restarted, so this generation was lost. Press Generate again.", false },
        { [] (int)
          { return Response::json ("{}", 401); },
          "failed 7 ENGINE_RESTARTED: The sound engine restarted, so this generation was lost. Press Generate again.", false },
        { [] (int)
          { return Response::json ("{}", 500); },
          "failed 7 ENGINE_OFFLINE: The sound engine stopped unexpectedly. Press Retry.", true },
        // An engine that answers with something unreadable did not stop: its engine state stands.
        { [] (int)
          { return Response::json ("<html>busy</html>"); },
          "failed 7 REPLY_UNREADABLE: The sound engine sent a reply that could not be read.", false },
        { [] (int)
          { return Response::json (juce::String::repeatedString ("[", 1000000)); },
          "failed 7 REPLY_UNREADABLE: The sound engine sent a reply that could not be read.", false },
        // The last of the five decides: silence after answers is an engine that stopped, and the reverse.
        { [] (int poll)
          { return poll < 4 ? Response::json ("<html>busy</html>") : Response::json ("{}", 503); },
          "failed 7 ENGINE_OFFLINE: The sound engine stopped unexpectedly. Press Retry.", true },
        { [] (int poll)
          { return poll < 4 ? Response::json ("{}", 503) : Response::json ("OK"); },
          "failed 7 REPLY_UNREADABLE: The sound engine sent a reply that could not be read.", false },
        // Four bad polls, then answers: the count starts again and the job ends normally.
        { [] (int poll)
          { return poll < 4 ? std::optional<Response> (Response::json ("{}", 502)) : std::nullopt; },
          "status 7 succeeded", false },
    };
    for (const auto& row : rows)
    {
        FakeKorrinEngine engine;
        std::atomic<int> polls { 0 };
        engine.setFault ([&] (const Request& request) -> std::optional<Response>
                         {
                             // The method and the exact path are both compared, so the submission
                             // and a cancel request don't shift the poll numbers that the row
                             // sees.
                             if (request.method == "GET" && request.path() == "/v1/jobs/job-1")
                                 return row.answer (polls++);
                             return std::nullopt; });
        JobRig rig (engine.baseUrl());
        rig.run (aKorrinJobRequest());
        // Rows repeat the same sentences, so the failure text gives the row's index, worked out
        // from its position in the array, and the whole log.
        EXPECT_EQ (rig.log()[rig.log().size() - 1], row.last) << "row " << (&row - rows) << ":\n"
                                                              << rig.logText();
        EXPECT_FALSE (rig.jobs.isActive());
        // The emptiness check comes first because back() on an empty list is undefined; no state
        // event at all counts as no problem.
        EXPECT_EQ (! rig.events.states.empty() && rig.events.states.back().state == KorrinEngineState::problem, row.problem) << row.last;
    }

    // A job that never ends is stopped after ten minutes, with a cancel to the engine.
    FakeKorrinEngine endless;
    // State and stage never change, so nothing but the time limit can end this job.
    endless.setFault ([] (const Request& request) -> std::optional<Response>
                      {
                          if (request.method == "GET" && request.path() == "/v1/jobs/job-1")
                              return Response::json (R"({"state": "running", "stage": "same"})");
                          return std::nullopt; });
    JobRig rig (endless.baseUrl());
    // The runner's time is set by hand from here on, so ten minutes pass without waiting.
    rig.now = 0.0;
    std::thread worker ([&]
                        {
                            const auto never = [] { return false; };
                            // The runner is called directly and not through rig.run(), because the
                            // clock has to move between the submission and the polls.
                            rig.jobs.submitJob (7, aKorrinJobRequest(), rig.folder.get().getFullPathName(), never, rig.generation);
                            rig.now = rig.now + 60000.0;
                            rig.jobs.pollIfDue (never);
                            // The job was submitted at 0 and the clock already stands at 60000, so
                            // this puts it a full minute past the limit.
                            rig.now = rig.now + KorrinJobRunner::kMaxJobMs;
                            rig.jobs.pollIfDue (never); });
    worker.join();
    EXPECT_TRUE (rig.log()[rig.log().size() - 1].startsWith ("failed 7 JOB_TIMEOUT"));
    // Giving up must also tell the engine to stop, and just once.
    EXPECT_EQ (endless.http().countRequests ("/v1/jobs/job-1/cancel"), 1);
}

// Moves the clock to both sides of each limit: 199 and 200 ms for the interval, and exactly ten
// minutes and a little more for the job's life.
TEST (KorrinJobRunner, PollsComeEveryTwoHundredMillisecondsAndAJobIsGivenUpPastTenMinutes)
{
    FakeKorrinEngine endless;
    endless.setFault ([] (const Request& request) -> std::optional<Response>
                      {
                          if (request.method == "GET" && request.path() == "/v1/jobs/job-1")
                              return Response::json (R"({"state": "running", "stage": "same"})");
                          return std::nullopt; });
    JobRig rig (endless.baseUrl());
    // Counting goes by the start of the path, so the job's path also counts its cancel request,
    // which is taken off again.
    const auto polls = [&]
    { return endless.http().countRequests ("/v1/jobs/job-1") - endless.http().countRequests ("/v1/jobs/job-1/cancel"); };
    // The clock's readings, the polls counted after each step, and the log at ten minutes.
    std::vector<std::pair<double, int>> seen;
    // Written by the worker and read only after join(), like the list above it.
    juce::String logAtTenMinutes;
    std::thread worker ([&]
                        {
                            const auto never = [] { return false; };
                            // All later readings are set relative to the clock at submission, so
                            // the test doesn't depend on where that clock starts.
                            const auto submitted = rig.now.load();
                            rig.jobs.submitJob (7, aKorrinJobRequest(), rig.folder.get().getFullPathName(), never, rig.generation);
                            // The first poll is due at once, so 0 already counts 1. At 199 nothing
                            // is sent and at 200 the second poll goes out. The next is due 200 ms
                            // after that one, so 399 still counts 2 and 400 counts 3.
                            for (const auto after : { 0.0, 199.0, 200.0, 399.0, 400.0 })
                            {
                                rig.now = submitted + after;
                                rig.jobs.pollIfDue (never);
                                seen.emplace_back (after, polls());
                            }
                            // Exactly 600000 ms is still within the limit: a fourth poll is sent
                            // and the job goes on. The log is copied before the next step, which
                            // would otherwise add the timeout to it.
                            rig.now = submitted + 10.0 * 60.0 * 1000.0;
                            rig.jobs.pollIfDue (never);
                            seen.emplace_back (rig.now - submitted, polls());
                            logAtTenMinutes = rig.logText();
                            // At 600200 ms the job is past its limit, and this call is the one
                            // that must end it.
                            rig.now = rig.now + 200.0;
                            rig.jobs.pollIfDue (never); });
    worker.join();
    // The count rises by just one between 400 ms and ten minutes, because polls missed in between
    // are not made up for.
    const std::vector<std::pair<double, int>> expected { { 0.0, 1 }, { 199.0, 1 }, { 200.0, 2 }, { 399.0, 2 }, { 400.0, 3 }, { 600000.0, 4 } };
    EXPECT_EQ (seen, expected);
    EXPECT_FALSE (logAtTenMinutes.contains ("JOB_TIMEOUT")) << "ten minutes are the job's to take";
    EXPECT_TRUE (rig.log()[rig.log().size() - 1].startsWith ("failed 7 JOB_TIMEOUT")) << rig.logText();
    EXPECT_EQ (endless.http().countRequests ("/v1/jobs/job-1/cancel"), 1);
}

// One finished job lists good and bad artifacts side by side; each bad one gets its own failure
// event and the job still ends as succeeded.
TEST (KorrinJobRunner, UnreadableVariantsFailAloneAndAreNotTriedAgain)
{
    FakeKorrinEngine engine;
    engine.setFault ([] (const Request& request) -> std::optional<Response>
                     {
                         // Five ids are listed although variantsDone says 3, and all five are
                         // handled. The number in each event is the position in this list, so
                         // "art-job-1-1" stays 2 after the bad id before it.
                         if (request.method == "GET" && request.path() == "/v1/jobs/job-1")
                             return Response::json (R"({"state": "succeeded", "variantsDone": 3,
                                                        "artifacts": ["art-job-1-0", "../../secret", "art-job-1-1", "art-x", "art-html"]})");
                         // The two faults strike at different stages: "art-html" fails on its
                         // information, while "art-x" gets past that and fails on its audio, which
                         // gives it another sentence.
                         if (request.path() == "/v1/artifacts/art-html")
                             return Response::json ("<html>info</html>");
                         if (request.path() == "/v1/artifacts/art-x/audio")
                             return Response::json ("not a wav");
                         return std::nullopt; });
    JobRig rig (engine.baseUrl());
    rig.run (aKorrinJobRequest());
    EXPECT_EQ (rig.logText(), "accepted 7\nready 0 art-job-1-0\nartifact failed 1: Could not read sample info.\n"
                              "ready 2 art-job-1-1\nartifact failed 3: The downloaded audio is not a WAV file.\n"
                              "artifact failed 4: Could not read sample info.\n"
                              "status 7 succeeded");
    // The id "../../secret" fails without a request, because it is refused before it can become
    // part of a path. Its event has the same sentence as unreadable information.
    EXPECT_EQ (engine.http().countRequests ("/v1/artifacts/.."), 0);
}

// Has the engine refuse the submission once and then twice, to hold that a launcher-found engine
// gets a second try but no third.
TEST (KorrinJobRunner, ALauncherFoundEngineGetsOneRelaunchWithTheSameRequest)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    FakeKorrinEngine engine;
    // The command must be in place before a rig is built and stay until the last one is done. The
    // folder with the script is declared earlier, so it outlives this setting.
    ScopedEnvironment command ("OMBRIX_KORRIN_LAUNCHER_COMMAND", engine.writeLauncherScript (folder.get()));

    // Counts submissions only, since the handler raises it after the path has matched.
    std::atomic<int> posts { 0 };
    std::atomic<int> refusals { 1 };
    engine.setFault ([&] (const Request& request) -> std::optional<Response>
                     {
                         // The old value is compared: with one refusal the first post (0 < 1) gets
                         // 401 and the second (1 < 1) goes through. With two refusals, posts 0 and
                         // 1 are both turned away.
                         if (request.path() == "/v1/jobs" && posts++ < refusals)
                             return Response::json ("{}", 401);
                         return std::nullopt; });
    // The empty address is what makes the rig find its engine through the launcher; with an
    // address given, a 401 is final at once.
    JobRig rig ({});
    rig.run (aKorrinJobRequest());
    // The first refusal leaves no trace in the log: a relaunch that works is not reported as a
    // failure.
    EXPECT_EQ (rig.log()[0], "accepted 7");
    EXPECT_EQ (posts.load(), 2);
    EXPECT_EQ (engine.distinctJobRequests(), 1) << "the retry reuses the request id";
    EXPECT_EQ (rig.log()[rig.log().size() - 1], "status 7 succeeded");

    // Lost twice: given up, the engine shown as a problem.
    posts = 0;
    // Enough to refuse the retry as well. The handler reads both counters afresh for each request,
    // so changing them here is enough to script the second run.
    refusals = 2;
    JobRig twice ({});
    twice.run (aKorrinJobRequest());
    // Two posts and no more: the second refusal ends the job instead of starting another relaunch.
    EXPECT_EQ (posts.load(), 2);
    EXPECT_EQ (twice.logText(), "failed 7 HTTP_401: Could not connect to the sound engine. Press Retry.");
}
