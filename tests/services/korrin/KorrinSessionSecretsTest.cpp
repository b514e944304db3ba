// The engine's tokens never leave the requests that carry them: a whole run
// of a processor's Korrin session (the launcher and its discovery file, the
// lease, health and models, a job with its variants, keep and preset-save
// feedback, shutdown) writes neither token to standard output or error, to
// the JUCE log, to the saved state, the ledger or any other file.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/HostStateBlob.h"
#include "services/korrin/KorrinSession.h"
#include "support/FakeKorrinEngine.h"
#include "support/GuiHarness.h"
#include "support/ProcessOutputCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTestFolder.h"
#include "support/TestEnvironment.h"

#include <algorithm>
#include <optional>

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Testing::FakeKorrinEngine;
using OMBRIX::Testing::GuiHarness;

bool holds (const juce::MemoryBlock& bytes, const juce::String& text)
{
    const auto* begin = static_cast<const char*> (bytes.getData());
    const auto* end = begin + bytes.getSize();
    const auto* needle = text.toRawUTF8();
    return std::search (begin, end, needle, needle + text.getNumBytesAsUTF8()) != end;
}

/** The files below the root (the skipped folder left out) that hold any of the texts; counts the files read. */
juce::StringArray filesHolding (const juce::File& root, const juce::File& skipped, const juce::StringArray& texts,
                                int& filesRead)
{
    juce::StringArray found;
    for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFiles,
                                                            juce::File::FollowSymlinks::no))
    {
        const auto file = entry.getFile();
        juce::MemoryBlock bytes;
        if (file.isAChildOf (skipped) || ! file.loadFileAsData (bytes))
            continue;
        ++filesRead;
        for (const auto& text : texts)
            if (holds (bytes, text))
                found.add (file.getFullPathName());
    }
    return found;
}

int requestsWithHeader (FakeKorrinEngine& engine, const juce::String& name, const juce::String& value)
{
    int count = 0;
    for (const auto& request : engine.http().requests())
        count += request.headers[name] == value ? 1 : 0;
    return count;
}
} // namespace

TEST (KorrinSessionSecrets, AWholeRunWritesNoTokenAnywhere)
{
    GuiHarness harness;
    OMBRIX::Testing::ScopedTestFolder engineSide; // the launcher and its discovery file: the engine's, not ours
    const auto bearer = "bearer-" + juce::Uuid().toString(), sessionToken = "lease-token-" + juce::Uuid().toString();
    const juce::StringArray secrets { bearer, sessionToken };

    FakeKorrinEngine engine;
    engine.setFault ([&] (const FakeKorrinEngine::Request& r) -> std::optional<FakeKorrinEngine::Response>
                     {
                         if (r.method == "POST" && r.path() == "/v1/clients/leases")
                             return FakeKorrinEngine::Response::json (
                                 "{\"leaseId\": \"lease-1\", \"sessionToken\": \"" + sessionToken
                                     + "\", \"heartbeatSec\": 5, \"instanceId\": \"engine-1\"}",
                                 201);
                         return std::nullopt; });
    const auto discovery = engineSide / "discovery.json";
    const auto port = engine.baseUrl().fromLastOccurrenceOf (":", false, false);
    OMBRIX::Testing::ScopedEnvironment command (
        "OMBRIX_KORRIN_LAUNCHER_COMMAND",
        engine.writeLauncherScript (engineSide.get(),
                                    "umask 077\necho '{\"port\": " + port + ", \"token\": \"" + bearer
                                        + "\", \"instanceId\": \"engine-1\"}' > '" + discovery.getFullPathName()
                                        + "'\necho '{\"protocolVersion\": 1, \"discovery\": \"" + discovery.getFullPathName() + "\"}'"));

    juce::MemoryBlock savedState;
    juce::File ledgerFile;
    // Whatever finds its place through the home or the temporary folder writes below the scanned root too.
    OMBRIX::Testing::ScopedTestFolder elsewhere;
    ASSERT_TRUE ((elsewhere / "home").createDirectory() && (elsewhere / "tmp").createDirectory());
    OMBRIX::Testing::ProcessOutputCapture output (engineSide / "output.txt");
    {
        OMBRIX::Testing::ScopedEnvironment home ("HOME", (elsewhere / "home").getFullPathName());
        OMBRIX::Testing::ScopedEnvironment temporary ("TMPDIR", (elsewhere / "tmp").getFullPathName());
        // A ledger of this run's own: the process's default one may already hold these artifacts' keeps.
        OMBRIX::Testing::ScopedEnvironment ledger ("OMBRIX_KORRIN_FEEDBACK_LEDGER", (elsewhere / "Korrin/feedback_ledger.json").getFullPathName());

        auto processor = std::make_unique<TarnwickAudioProcessor>();
        auto* session = processor->getKorrinSession();
        ASSERT_NE (session, nullptr);
        ledgerFile = session->getFeedbackLedgerFile();
        const auto& view = session->getViewState();

        juce::Component panel;
        session->setViewVisible (&panel, true);
        ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return view.models.known && view.engineStatus.state == ombrix::korrin::KorrinEngineState::ready; },
                                            15000));
        session->setPrompt ("glassy bell");
        session->generate (2);
        ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return view.jobPhase >= ombrix::korrin::KorrinJobPhase::done; },
                                            15000));
        ASSERT_EQ ((int) view.jobPhase, (int) ombrix::korrin::KorrinJobPhase::done);
        ASSERT_TRUE (view.candidates[0].file.isAChildOf (OMBRIX::Testing::temporaryUserRoot()));

        session->sendCandidateFeedback (0, "keep_button", "keep");
        ASSERT_TRUE (engine.http().waitForRequests ("/v1/artifacts/" + view.candidates[0].artifact.artifactId + "/feedback", 1));
        // The heartbeat, 5 s after the lease, carries the lease token too.
        ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return engine.http().countRequests ("/v1/clients/leases/lease-1/heartbeat") > 0; },
                                            10000));
        ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                            {
                                                session->pollOscillatorMatches();
                                                return view.candidates[1].inOscB; },
                                            10000));
        session->notePresetSaved();
        ASSERT_TRUE (engine.http().waitForRequests ("/v1/artifacts/" + view.candidates[1].artifact.artifactId + "/feedback", 1));
        GuiHarness::pump (300);

        processor->getStateInformation (savedState);
        session->setViewVisible (&panel, false);
    }
    const auto written = output.finish();

    // The tokens did travel: every request after discovery had the bearer, every one after the lease the lease's.
    EXPECT_GT (requestsWithHeader (engine, "authorization", "Bearer " + bearer), 8);
    EXPECT_GT (requestsWithHeader (engine, "x-tv-session-token", sessionToken), 5);
    int releases = 0;
    for (const auto& request : engine.http().requests())
        releases += request.method == "DELETE" && request.path() == "/v1/clients/leases/lease-1" ? 1 : 0;
    EXPECT_EQ (releases, 1);

    for (const auto& secret : secrets)
    {
        EXPECT_FALSE (written.contains (secret)) << "standard output, standard error or the log";
        EXPECT_FALSE (holds (savedState, secret)) << "the saved state";
    }
    const auto xml = ombrix::readHostStateXml (savedState.getData(), savedState.getSize());
    ASSERT_NE (xml, nullptr);
    ASSERT_NE (xml->getChildByName ("KorrinSession"), nullptr);
    for (const auto& secret : secrets)
        EXPECT_FALSE (xml->toString().contains (secret)) << "the saved state";

    // Every file the run left: the ledger, the results, the sample cache, the settings, any log.
    ASSERT_TRUE (ledgerFile.existsAsFile());
    EXPECT_TRUE (ledgerFile.loadFileAsString().contains ("keep_button"));
    int filesRead = 0;
    EXPECT_EQ (filesHolding (OMBRIX::Testing::temporaryUserRoot(), engineSide.get(), secrets, filesRead).joinIntoString ("\n"), "");
    EXPECT_TRUE (ledgerFile.isAChildOf (OMBRIX::Testing::temporaryUserRoot()));
    EXPECT_GE (filesRead, 3) << "the ledger and the two samples at least";
}
