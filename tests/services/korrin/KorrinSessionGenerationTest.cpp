// A generation through a fake engine reaches oscillators A and B through the
// host hooks, with one snapshot per oscillator to undo it; the gate, the
// cancel and a sound loaded meanwhile keep results out of the oscillators.
// A job that ends early reads Stopped only when a variant had arrived, else
// Failed. Keep, reject and preset saves reach the engine and the ledger once.
#include <gtest/gtest.h>

#include "services/korrin/KorrinSession.h"
#include "support/FakeKorrinEngine.h"
#include "support/FakeKorrinOscillators.h"
#include "support/GuiHarness.h"
#include "support/ScopedTestFolder.h"

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace
{
using OMBRIX::Testing::FakeKorrinEngine;
using OMBRIX::Testing::FakeOscillators;
using OMBRIX::Testing::GuiHarness;
using ombrix::korrin::KorrinCandidateState;
using ombrix::korrin::KorrinJobPhase;
using ombrix::korrin::KorrinSlotState;

// Members are built in this order and destroyed in reverse: the session takes its hooks, folder
// and engine address from the members above it, so it must come after them, and it goes first
// while they still exist.
struct Rig
{
    OMBRIX::Testing::ScopedTestFolder folder;
    FakeKorrinEngine engine;
    FakeOscillators oscillators;
    std::unique_ptr<ombrix::korrin::KorrinSession> session = std::make_unique<ombrix::korrin::KorrinSession> (
        oscillators.hooks(), folder / "KORRIN", folder / "ledger.json", engine.baseUrl());
    const ombrix::korrin::KorrinViewState& view = session->getViewState();

    // Returns true only for done and failed. A cancelled or stopped job would use up the 15 s and
    // give false, so tests that expect one wait some other way. An accepted generate sets starting
    // before it returns, so the done of an earlier job can't end the wait for the next.
    bool waitForEnd()
    {
        return GuiHarness::pumpUntil ([this]
                                      { return view.jobPhase == KorrinJobPhase::done || view.jobPhase == KorrinJobPhase::failed; },
                                      15000);
    }
    // Each match overwrites the one before, so the newest start is returned; with none the result
    // is a void var, whose properties read as the caller's defaults.
    juce::var lastJobRequest()
    {
        juce::var body;
        for (const auto& r : engine.http().requests())
            if (r.method == "POST" && r.path() == "/v1/jobs")
                body = juce::JSON::parse (r.body.toString());
        return body;
    }
    // Counts requests that were sent, whatever the engine answered, and over all artifacts. The
    // signal is matched in the raw body with its ombrix: prefix.
    int feedbackRequests (const juce::String& signal)
    {
        int count = 0;
        for (const auto& r : engine.http().requests())
            count += r.path().endsWith ("/feedback") && r.body.toString().contains ("ombrix:" + signal) ? 1 : 0;
        return count;
    }
};
} // namespace

TEST (KorrinGeneration, TwoVariantsReachOscillatorsAAndBAndUndoBringsBackTheSoundsBefore)
{
    GuiHarness harness;
    Rig rig;
    rig.session->setPrompt ("dusty vinyl kick");
    rig.session->generate (2);
    // Nothing has been pumped yet: the phase and both slots change inside generate itself, so a
    // caller sees the start at once.
    EXPECT_EQ (rig.view.jobPhase, KorrinJobPhase::starting);
    EXPECT_EQ (rig.view.candidateSlot (1).state, (int) KorrinSlotState::awaiting);
    EXPECT_EQ (rig.view.candidateSlot (2).state, (int) KorrinSlotState::awaiting);
    ASSERT_TRUE (rig.waitForEnd());
    ASSERT_EQ (rig.view.jobPhase, KorrinJobPhase::done);

    const auto dated = rig.folder / ("KORRIN/" + juce::Time::getCurrentTime().formatted ("%Y-%m-%d"));
    EXPECT_EQ (dated.findChildFiles (juce::File::findFiles, false, "*.wav").size(), 2);
    EXPECT_EQ (rig.oscillators.loadedInto, (std::vector<int> { 1, 2 }));
    for (const auto& file : rig.oscillators.loadedFiles)
        EXPECT_TRUE (file.isAChildOf (dated));
    ASSERT_EQ (rig.view.candidates.size(), 2u);
    EXPECT_TRUE (rig.view.candidates[0].inOscA);
    EXPECT_TRUE (rig.view.candidates[1].inOscB);
    EXPECT_EQ (rig.view.candidateSlot (0).state, (int) KorrinSlotState::loaded) << "0 clamps to A";
    EXPECT_EQ (rig.view.candidateSlot (3).state, (int) KorrinSlotState::loaded) << "3 clamps to B";
    EXPECT_TRUE (rig.view.canRestoreOscillators);
    EXPECT_EQ (rig.oscillators.captures, 2);

    // A second load into A keeps the snapshot of the sound before the first.
    rig.session->loadCandidateIntoOscillator (1, 1);
    // Candidates count from 0 and oscillators from 1: the call above put the second variant,
    // already in B, into A as well.
    EXPECT_EQ (rig.oscillators.captures, 2);
    EXPECT_TRUE (rig.view.candidates[1].inOscA && rig.view.candidates[1].inOscB);
    // Entries that are not loadable, and indexes out of range, change nothing.
    rig.session->loadCandidateIntoOscillator (7, 1);
    rig.session->loadCandidateIntoOscillator (-1, 2);
    EXPECT_EQ (rig.oscillators.loadedInto.size(), 3u);

    rig.session->restoreOscillators();
    // A was loaded twice but is restored once, from its one snapshot. The snapshots are then used
    // up, which is why canRestoreOscillators turns false.
    EXPECT_EQ (rig.oscillators.restoredRootNotes, (std::vector<std::pair<int, int>> { { 1, 41 }, { 2, 42 } }));
    EXPECT_EQ (rig.view.candidateSlot (1).state, (int) KorrinSlotState::restored);
    EXPECT_EQ (rig.view.candidateSlot (2).state, (int) KorrinSlotState::restored);
    EXPECT_FALSE (rig.view.canRestoreOscillators);
}

TEST (KorrinGeneration, VariantCountsTheGateAndTheSeed)
{
    GuiHarness harness;
    Rig rig;
    rig.engine.setArtifactNames ({ "One", "Two", "Three", "Four" });

    // A blank prompt is refused silently.
    rig.session->setPrompt ("   ");
    rig.session->generate (2);
    EXPECT_EQ (rig.view.jobPhase, KorrinJobPhase::idle);
    EXPECT_TRUE (rig.view.candidates.empty());

    rig.session->setPrompt ("glass marimba");
    rig.session->updateSettings ([] (ombrix::korrin::GenerationSettings& s)
                                 {
                                     s.seed = 42;
                                     s.seedLocked = true; });
    // Nine is cut to four, and the four entries exist before the engine has answered, so the next
    // start can be seen to leave them alone.
    rig.session->generate (9);
    ASSERT_EQ (rig.view.candidates.size(), 4u);
    EXPECT_EQ (rig.view.variantsTotal, 4);
    // While it runs, another start is refused and the list stays.
    rig.session->generate (1);
    // An accepted generate (1) would have cut the list to one entry at once.
    EXPECT_EQ (rig.view.candidates.size(), 4u);
    ASSERT_TRUE (rig.waitForEnd());
    // The defaults 0 and -1 differ from the expected values, so a property left out of the request
    // fails the check.
    EXPECT_EQ ((int) rig.lastJobRequest().getProperty ("variants", 0), 4);
    EXPECT_EQ ((int) rig.lastJobRequest().getProperty ("seed", -1), 42);
    for (const auto& candidate : rig.view.candidates)
        EXPECT_EQ (candidate.state, (int) KorrinCandidateState::ready);
    EXPECT_EQ (rig.oscillators.loadedInto, (std::vector<int> { 1, 2 })) << "variants 3 and 4 go to no oscillator";

    // One new sample for B replaces the entry B plays, never seeded.
    rig.engine.setArtifactNames ({ "Fresh" });
    // B plays the entry at index 1, so that one alone goes back to pending. The seed is still 42
    // and locked in the settings, yet the request has to leave it out or send a negative number.
    rig.session->regenerateOscillator (2);
    EXPECT_EQ (rig.view.candidates[1].state, (int) KorrinCandidateState::pending);
    EXPECT_EQ (rig.view.candidates[0].state, (int) KorrinCandidateState::ready);
    ASSERT_TRUE (rig.waitForEnd());
    EXPECT_TRUE (rig.lastJobRequest().getProperty ("seed", {}).isVoid()
                 || (int) rig.lastJobRequest().getProperty ("seed", {}) < 0);
    EXPECT_EQ (rig.view.candidates[1].artifact.suggestedName, "Fresh");
    EXPECT_EQ (rig.oscillators.loadedInto.back(), 2);

    rig.session->generate (0);
    EXPECT_EQ (rig.view.candidates.size(), 1u);
}

TEST (KorrinGeneration, ACancelAndASoundLoadedMeanwhileKeepResultsOutOfTheOscillators)
{
    GuiHarness harness;
    Rig rig;
    rig.session->setPrompt ("tape hiss");
    rig.session->cancelGeneration(); // idle: nothing
    EXPECT_EQ (rig.view.jobPhase, KorrinJobPhase::idle);

    rig.session->generate (2);
    // Cancelling right after the start, before any message is pumped, still settles the phase and
    // the entries at once.
    rig.session->cancelGeneration();
    EXPECT_EQ (rig.view.jobPhase, KorrinJobPhase::cancelled);
    for (const auto& candidate : rig.view.candidates)
        EXPECT_EQ (candidate.message, "Cancelled.");
    EXPECT_EQ (rig.view.candidateSlot (1).state, (int) KorrinSlotState::failed);
    // waitForEnd doesn't count cancelled as an end, so a fixed 1.5 s gives late answers the time
    // to arrive.
    GuiHarness::pump (1500);
    EXPECT_TRUE (rig.oscillators.loadedInto.empty()) << "late results of a cancelled generation are ignored";
    EXPECT_EQ (rig.view.jobPhase, KorrinJobPhase::cancelled);

    // A preset loaded while generating wins over a changed oscillator: nothing is loaded, both are held.
    rig.session->generate (2);
    // Both signs are set after generate, so they differ from what held at the start. Oscillator 1
    // has changed as well, yet its slot names the preset, and oscillator 2 is held although its
    // own hash was left alone.
    rig.oscillators.restores = 1;
    rig.oscillators.hash[1] = "preset-sample";
    ASSERT_TRUE (rig.waitForEnd());
    EXPECT_TRUE (rig.oscillators.loadedInto.empty());
    for (int osc = 1; osc <= 2; ++osc)
    {
        EXPECT_EQ (rig.view.candidateSlot (osc).state, (int) KorrinSlotState::held);
        EXPECT_EQ (rig.view.candidateSlot (osc).message, "Preset changed while generating.");
    }
    EXPECT_EQ (rig.view.candidates[0].state, (int) KorrinCandidateState::ready);

    // Only the oscillator the user changed is held when no preset came in.
    rig.session->generate (2);
    // The restore count and the hash of oscillator 1 keep their values from the run above, and
    // still A is loaded: each generation compares with the state at its own start.
    rig.oscillators.hash[2] = "dragged-in";
    ASSERT_TRUE (rig.waitForEnd());
    EXPECT_EQ (rig.view.candidateSlot (1).state, (int) KorrinSlotState::loaded);
    EXPECT_EQ (rig.view.candidateSlot (2).message, "OSC changed while generating.");
    EXPECT_EQ (rig.oscillators.loadedInto, (std::vector<int> { 1 }));
    rig.session->loadSlotIntoOscillator (2);
    EXPECT_EQ (rig.view.candidateSlot (2).state, (int) KorrinSlotState::loaded);
}

TEST (KorrinDecisions, KeepRejectAndPresetSavesReachTheEngineAndTheLedgerOnce)
{
    GuiHarness harness;
    Rig rig;
    rig.session->setPrompt ("warm pad");
    rig.session->generate (2);
    ASSERT_TRUE (rig.waitForEnd());
    const auto idA = rig.view.candidates[0].artifact.artifactId, idB = rig.view.candidates[1].artifact.artifactId;
    // Opened on the session's own file before any signal is sent, so hasSignal has to find entries
    // that are recorded later.
    ombrix::korrin::KorrinFeedbackLedger ledger (rig.folder / "ledger.json");
    // Sending is asynchronous: this pumps for up to 5 s until no candidate has feedback pending
    // and inOscB is false in both slots. A signal the engine refuses must clear the pending flag
    // as well, or the last use below times out.
    const auto settled = [&rig]
    {
        return GuiHarness::pumpUntil ([&rig]
                                      {
                                          for (const auto& c : rig.view.candidates)
                                              if (c.feedbackPending)
                                                  return false;
                                          return ! rig.view.candidateSlot (1).inOscB && ! rig.view.candidateSlot (2).inOscB; },
                                      5000);
    };

    // Keep twice at once sends one signal; the slot of the oscillator playing it shows it kept.
    rig.session->sendCandidateFeedback (0, "keep_button", "keep");
    // No message is pumped between the two calls, so the second meets the feedbackPending of the
    // first and sends nothing.
    rig.session->sendCandidateFeedback (0, "keep_button", "keep");
    EXPECT_TRUE (rig.view.candidates[0].feedbackPending);
    ASSERT_TRUE (settled());
    EXPECT_EQ (rig.feedbackRequests ("keep_button"), 1);
    EXPECT_TRUE (ledger.hasSignal (idA, "keep_button"));
    EXPECT_TRUE (rig.view.candidates[0].keepMarked && rig.view.candidates[0].kept);
    EXPECT_TRUE (rig.view.candidateSlot (1).inOscA);

    // A kept sound cannot be rejected; a keep the ledger holds is only marked.
    rig.session->sendCandidateFeedback (0, "reject_button", "reject");
    // The session refuses this without asking the engine: the message is there before any pumping,
    // and the total of two requests checked below has no room for another.
    EXPECT_EQ (rig.view.candidates[0].message, "Kept sounds can't be rejected.");
    rig.session->keepOscillatorSample (1);
    EXPECT_FALSE (rig.view.candidateSlot (1).inOscB);
    rig.session->sendCandidateFeedback (1, "reject_button", "reject");
    ASSERT_TRUE (settled());
    EXPECT_TRUE (rig.view.candidates[1].rejectMarked);
    EXPECT_FALSE (rig.view.candidates[1].kept);
    // One keep for the first variant and one reject for the second; the refused reject and the
    // repeated keep added nothing.
    EXPECT_EQ (rig.feedbackRequests ("keep_button") + rig.feedbackRequests ("reject_button"), 2);

    // One preset_save per artifact, however many oscillators play it, and none once recorded.
    rig.session->loadCandidateIntoOscillator (1, 1);
    // The second variant now plays in both A and B, so a save that counted oscillators instead of
    // artifacts would send two signals.
    rig.session->notePresetSaved();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return ledger.hasSignal (idB, "preset_save"); },
                                        5000));
    // The ledger entry proves the first signal only; this pause gives a second one time to show up
    // before counting.
    GuiHarness::pump (200);
    EXPECT_EQ (rig.feedbackRequests ("preset_save"), 1);
    rig.session->notePresetSaved();
    GuiHarness::pump (300);
    EXPECT_EQ (rig.feedbackRequests ("preset_save"), 1);
    // This variant was marked rejected earlier; its preset save makes it kept all the same.
    EXPECT_TRUE (rig.view.candidates[1].kept);

    // The engine keeps what it was told to keep: its refusal of a reject marks the sound kept.
    rig.engine.setFault ([] (const FakeKorrinEngine::Request& r) -> std::optional<FakeKorrinEngine::Response>
                         {
                             // Only feedback is met with the 409. The std::nullopt below leaves
                             // other requests to the fake's usual answer, so the job and its
                             // download still go through.
                             if (r.path().endsWith ("/feedback"))
                                 return FakeKorrinEngine::Response::json (R"({"error": {"code": "ARTIFACT_RETAINED", "message": "kept"}})", 409);
                             return std::nullopt; });
    rig.session->generate (1);
    ASSERT_TRUE (rig.waitForEnd());
    rig.session->sendCandidateFeedback (0, "reject_button", "reject");
    ASSERT_TRUE (settled());
    EXPECT_TRUE (rig.view.candidates[0].kept);
    EXPECT_FALSE (rig.view.candidates[0].rejectMarked);
    EXPECT_EQ (rig.view.candidates[0].message, "Kept sounds can't be rejected.");
    EXPECT_FALSE (ledger.hasSignal (rig.view.candidates[0].artifact.artifactId, "reject_button"));
}

TEST (KorrinGeneration, AJobThatEndsEarlyIsStoppedOnlyOnceAVariantArrived)
{
    const juce::String oneDone = R"({"state": "running", "stage": "render", "variantsDone": 1, "variantsTotal": 2, "artifacts": ["art-job-1-0"]})";
    const juce::String lost = "404";
    const juce::String restarted = "The sound engine restarted, so this generation was lost. Press Generate again.";
    struct Row
    {
        const char* name;
        std::vector<juce::String> polls; ///< the job's answers in turn, the last one repeated; "404" answers 404
        KorrinJobPhase phase;
        juce::String code, message;
        juce::String unfinished; ///< what the variant that never came says
    };
    // VARIANTS_MISSING and ENGINE_RESTARTED appear in none of the answers: the session makes them
    // itself, from a success that counts 1 of 2 and from a 404 for the job. A cancel leaves both
    // code and message empty.
    const Row rows[] = {
        { "failed after a variant", { oneDone, R"({"state": "failed", "variantsDone": 1, "error": {"code": "GPU_OUT_OF_MEMORY", "message": "CUDA out of memory"}})" }, KorrinJobPhase::stopped, "GPU_OUT_OF_MEMORY", "CUDA out of memory", "Not generated." },
        { "failed before any", { R"({"state": "failed", "variantsDone": 0, "error": {"code": "BACKEND_UNAVAILABLE", "message": "crashed"}})" }, KorrinJobPhase::failed, "BACKEND_UNAVAILABLE", "crashed", "Not generated." },
        { "cancelled after a variant", { oneDone, R"({"state": "cancelled", "variantsDone": 1})" }, KorrinJobPhase::cancelled, "", "", "Cancelled." },
        { "succeeded short of a variant", { oneDone, R"({"state": "succeeded", "variantsDone": 1})" }, KorrinJobPhase::done, "VARIANTS_MISSING", "1 of 2 samples arrived. The sound engine sent no more.", "Not generated." },
        { "forgotten after a variant", { oneDone, lost }, KorrinJobPhase::stopped, "ENGINE_RESTARTED", restarted, "Not generated." },
        { "forgotten before any", { lost }, KorrinJobPhase::failed, "ENGINE_RESTARTED", restarted, "Not generated." },
    };
    GuiHarness harness;
    const auto ended = [] (const ombrix::korrin::KorrinViewState& view)
    {
        // Compares by the order of the enum, so it takes every phase from done onwards, the
        // stopped and cancelled ends included, which Rig::waitForEnd would wait out.
        return GuiHarness::pumpUntil ([&view]
                                      { return view.jobPhase >= KorrinJobPhase::done; },
                                      15000);
    };
    for (const auto& row : rows)
    {
        Rig rig;
        std::atomic<int> polls { 0 };
        rig.engine.setFault ([&] (const FakeKorrinEngine::Request& r) -> std::optional<FakeKorrinEngine::Response>
                             {
                                 if (r.method != "GET" || r.path() != "/v1/jobs/job-1")
                                     return std::nullopt;
                                 // With two answers the index runs 0, 1, 1, 1: polls++ gives the
                                 // count before this call and jmin holds it at the last element,
                                 // so further polls never run past the list.
                                 const auto& answer = row.polls[(size_t) juce::jmin (polls++, (int) row.polls.size() - 1)];
                                 return answer == "404" ? FakeKorrinEngine::Response::json ("{}", 404)
                                                        : FakeKorrinEngine::Response::json (answer); });
        rig.session->setPrompt ("tape hiss");
        rig.session->generate (2);
        ASSERT_TRUE (ended (rig.view)) << row.name;

        // Rows that open with oneDone had their first variant announced before the job ended; it
        // must stay loadable and be in oscillator A, while the second fails in each row.
        const bool delivered = row.polls.front() == oneDone;
        EXPECT_EQ ((int) rig.view.jobPhase, (int) row.phase) << row.name;
        EXPECT_EQ (rig.view.errorCode, row.code) << row.name;
        EXPECT_EQ (rig.view.errorMessage, row.message) << row.name;
        // oneDone set the stage to render; the end has to clear it.
        EXPECT_TRUE (rig.view.jobStage.isEmpty()) << row.name;
        ASSERT_EQ (rig.view.candidates.size(), 2u) << row.name;
        EXPECT_EQ (rig.view.candidates[0].isLoadable(), delivered) << row.name;
        EXPECT_EQ (rig.view.candidates[1].state, (int) KorrinCandidateState::failed) << row.name;
        EXPECT_EQ (rig.view.candidates[1].message, row.unfinished) << row.name;
        EXPECT_EQ (rig.view.candidateSlot (1).state, (int) (delivered ? KorrinSlotState::loaded : KorrinSlotState::failed)) << row.name;
        EXPECT_EQ (rig.view.candidateSlot (2).state, (int) KorrinSlotState::failed) << row.name;
    }

    // A refusal after a job that delivered everything: the count of the earlier job is not this one's.
    Rig rig;
    rig.session->setPrompt ("tape hiss");
    rig.session->generate (2);
    ASSERT_TRUE (ended (rig.view));
    ASSERT_EQ (rig.view.variantsDone, 2);
    rig.engine.setFault ([] (const FakeKorrinEngine::Request& r) -> std::optional<FakeKorrinEngine::Response>
                         {
                             if (r.path() == "/v1/jobs")
                                 return FakeKorrinEngine::Response::json (R"({"error": {"code": "QUEUE_FULL", "message": "busy"}})", 503);
                             return std::nullopt; });
    rig.session->generate (2);
    ASSERT_TRUE (ended (rig.view));
    // variantsDone stood at 2 before this job was refused; read as this job's count, it would give
    // stopped. The engine's own word, busy, is replaced by the session's sentence.
    EXPECT_EQ ((int) rig.view.jobPhase, (int) KorrinJobPhase::failed);
    EXPECT_EQ (rig.view.errorCode, "QUEUE_FULL");
    EXPECT_EQ (rig.view.errorMessage, "The sound engine is busy. Try again in a moment.");
}

TEST (KorrinGeneration, ADownloadAtADripStopsAtItsDeadlineAndTheSessionGoesOn)
{
    GuiHarness harness;
    Rig rig;
    // The first variant's audio arrives at about 150 bytes a second: it would take half an hour to finish.
    std::atomic<double> dripStartedMs { 0.0 };
    // The fault notes the time when the audio is asked for, and the test reads it afterwards; it
    // is atomic because the two may run on different threads.
    rig.engine.setFault ([&dripStartedMs] (const FakeKorrinEngine::Request& r) -> std::optional<FakeKorrinEngine::Response>
                         {
                             if (r.path() != "/v1/artifacts/art-job-1-0/audio")
                                 return std::nullopt;
                             dripStartedMs = juce::Time::getMillisecondCounterHiRes();
                             FakeKorrinEngine::Response slow;
                             slow.contentType = "audio/wav";
                             slow.body = FakeKorrinEngine::wavBytes (44100);
                             // At 150 bytes a second only about 2250 bytes have come by 15 s. Data
                             // keeps flowing, so a limit on silence alone would not end this
                             // download.
                             slow.dripBytesPerSecond = 150;
                             slow.headAtOnce = true;
                             return slow; });
    rig.session->setPrompt ("slow strings");
    rig.session->generate (2);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&rig]
                                        { return ! rig.view.candidates.empty()
                                                 && rig.view.candidates[0].state == (int) KorrinCandidateState::failed; },
                                        19000));
    const auto stoppedAfterMs = juce::Time::getMillisecondCounterHiRes() - dripStartedMs.load();
    // Measured from the engine's side: the client's deadline started a little earlier, before it connected.
    EXPECT_GE (stoppedAfterMs, 14500.0) << "a download that keeps coming runs until its 15 s deadline";
    EXPECT_LE (stoppedAfterMs, 16000.0);
    EXPECT_EQ (rig.view.candidates[0].message, "Audio download was empty or interrupted.");

    ASSERT_TRUE (rig.waitForEnd());
    // A failed download costs its own variant only: the job still ends as done, and the second
    // variant is ready.
    EXPECT_EQ (rig.view.jobPhase, KorrinJobPhase::done);
    EXPECT_EQ (rig.view.candidates[1].state, (int) KorrinCandidateState::ready);
    EXPECT_EQ ((rig.folder / "KORRIN").findChildFiles (juce::File::findFiles, true, "*.part").size(), 0);
    EXPECT_EQ ((rig.folder / "KORRIN").findChildFiles (juce::File::findFiles, true, "*.wav").size(), 1);

    rig.session->generate (1);
    ASSERT_TRUE (rig.waitForEnd());
    EXPECT_EQ (rig.view.jobPhase, KorrinJobPhase::done);
    bool arrived = false;
    // The id art-job-2-0 belongs to the second job, so an entry left over from the first can't
    // satisfy this.
    for (const auto& candidate : rig.view.candidates)
        arrived = arrived || (candidate.artifact.artifactId == "art-job-2-0" && candidate.isLoadable());
    EXPECT_TRUE (arrived) << "the next generation is served";
}
