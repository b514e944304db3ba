// Consent end to end: a fresh install runs a whole Zovodev session on the
// panel the editor's factory makes (the processor's own uploader and the
// real data folder) and nothing is written or queued for upload; and with
// a service on 127.0.0.1, nothing reaches it until the user opts in on the
// panel, a pass reaches it once they do, and nothing more after opting out.
#include <gtest/gtest.h>

#include "intent/GenesisDataSubmitter.h"
#include "intent/datalog/IntentDataFolder.h"
#include "intent/generation/GenerationFixtures.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/DataLogFixture.h"
#include "support/GuiHarness.h"
#include "support/LoopbackHttpServer.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"

using namespace OMBRIX::Processor;

using namespace ombrix::intent;
using namespace OMBRIX::Testing;

// Runs whole rounds of generating, previewing, accepting and giving feedback on a panel with a
// staged script, then looks at what reached the data folder, the uploader or a loopback server.
// The first test never gives consent and expects no trace; the second goes through sharing off, on
// and off again and compares the requests of each phase. The settings are written before the
// processor and panel are built, and removed at the end. Work finishes in the background, so the
// message loop is pumped before results are read.
TEST (ZovodevConsent, AFreshInstallGeneratesPreviewsAndAcceptsWithoutWritingOrUploadingAnything)
{
    auto& settings = getUiSettingsFile();
    // A fresh install has no stored answer at all, which is not the same as a stored false, so the
    // key is removed. The welcome is marked as seen because generation is locked behind it.
    settings.removeValue ("genesisParticipationEnabled");
    settings.setValue ("genesisWelcomeSeen", true);

    TarnwickAudioProcessor processor;
    auto sources = OMBRIX::UI::genesisPanelSourcesOf (processor);
    // Without an uploader the checks for no upload would pass without proving anything.
    ASSERT_NE (sources.uploader, nullptr);
    // Four staged passes, indices 0 to 3, give the four candidates expected below.
    sources.script = stage ({ { 0, Staged::pass }, { 1, Staged::pass }, { 2, Staged::pass }, { 3, Staged::pass } }, false);
    OmbrixDevIntentPanel panel (std::move (sources));
    const auto uploader = acquireDatasetUploader();
    const auto folder = getIntentDataFolder();

    panel.getPromptEditor().setText ("dark evolving pad", true);
    panel.runGeneration();
    // runGeneration() returns before the candidates are ready. The wait pumps messages for up to
    // 20 seconds and fails the test if the run has not ended by then.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&panel]
                                        { return ! panel.isGenerating(); },
                                        20000));
    ASSERT_EQ (panel.getGenerationResult().candidates.size(), 4);
    panel.previewCandidate (1);
    panel.acceptPreview();
    panel.submitFeedback ("positive", {}, {});
    // An empty callback stands in for the editor's save dialog; the test then reports the save
    // itself through handlePresetSaved().
    panel.onSavePreset = [] {};
    panel.openPresetSaveDialog();
    panel.handlePresetSaved();
    // The checks below look for things that must be absent, so a late write or upload gets time to
    // show itself first.
    GuiHarness::pump (300);

    // Shows that the session ran through to the saved preset, so the empty folder is not the
    // result of a session that stopped early.
    EXPECT_EQ (panel.currentBaseState(), GenesisBaseState::savedPresetCurrent);
    EXPECT_TRUE (findDataLogFiles (folder).isEmpty()) << "no session file without consent";
    EXPECT_FALSE (folder.getChildFile ("prompt_salt.txt").exists());
    EXPECT_FALSE (uploader->isRunning()) << "no pass was asked for";
    EXPECT_EQ (uploader->getNumPassesRun(), 0);
    EXPECT_FALSE (uploader->isParticipationEnabled());

    settings.removeValue ("genesisWelcomeSeen");
}

// The order of the phases matters, because the server keeps every request: each check relies on
// what had arrived before it.
TEST (ZovodevConsent, OnlyTheOptInOnThePanelLetsSessionsReachTheService)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               { return storedEverything(); });
    auto& settings = getUiSettingsFile();
    settings.removeValue ("genesisParticipationEnabled");
    settings.setValue ("genesisWelcomeSeen", false);
    settings.setValue (kServiceAddressSetting, server.baseUrl());
    const auto folder = getIntentDataFolder();
    // Sessions left by an earlier run would spoil both the empty-folder check and the count of one
    // generate event.
    folder.deleteRecursively();

    auto processor = std::make_unique<TarnwickAudioProcessor>();
    auto sources = OMBRIX::UI::genesisPanelSourcesOf (*processor);
    sources.script = stage ({ { 0, Staged::pass }, { 1, Staged::pass }, { 2, Staged::pass }, { 3, Staged::pass } }, false);
    auto panel = std::make_unique<OmbrixDevIntentPanel> (std::move (sources));
    // One round without feedback, which each phase sends itself. The ASSERT returns from this
    // lambda only, so the test goes on to its later checks after a timeout.
    const auto session = [&panel]
    {
        panel->getPromptEditor().setText ("dark evolving pad", true);
        panel->runGeneration();
        ASSERT_TRUE (GuiHarness::pumpUntil ([&panel]
                                            { return ! panel->isGenerating(); },
                                            20000));
        panel->previewCandidate (1);
        panel->acceptPreview();
        GuiHarness::pump (50);
    };

    // The welcome offers both; Start Creating unlocks without sharing.
    ASSERT_TRUE (panel->getOptInButton().isVisible());
    panel->getStartCreatingButton().triggerClick();
    GuiHarness::pump();
    ASSERT_FALSE (panel->isGated());
    session();
    panel->submitFeedback ("positive", {}, "nice");
    GuiHarness::pump (800);
    EXPECT_TRUE (server.requests().empty()) << "nothing reaches the service while sharing is off";
    EXPECT_TRUE (findDataLogFiles (folder).isEmpty());

    // Opting in on the panel: the next session is logged and a pass sends it.
    panel->getOptInButton().triggerClick();
    GuiHarness::pump();
    EXPECT_TRUE (panel->participationEnabled);
    EXPECT_FALSE (panel->getOptInButton().isVisible());
    session();
    panel->submitFeedback ("positive", {}, "nice");
    ASSERT_TRUE (server.waitForRequests ("/intent/ingest", 1, 10000)) << "a pass runs once the user opts in";
    // Counts over all requests so far. Had the session from before the opt-in been kept, its
    // generate event would arrive too and make the count 2.
    int generates = 0;
    for (const auto& request : server.requests())
        for (const auto& line : uploadedEvents (request))
            generates += line.contains ("\"eventType\": \"generate\"") ? 1 : 0;
    EXPECT_EQ (generates, 1) << "only the session after the opt-in was kept and sent";
    for (const auto& request : server.requests())
        for (const auto& line : uploadedEvents (request))
            EXPECT_FALSE (line.contains ("\"rawPrompt\"")) << "the raw prompt stays on this computer";

    // Opting out (the editor's switch): nothing further is sent.
    processor->setGenesisParticipationEnabled (false);
    // The switch was changed on the processor, so the panel is told to read the setting again
    // before its button is checked.
    panel->refreshParticipationSetting();
    EXPECT_TRUE (panel->getOptInButton().isVisible()) << "the opt-in is offered again";
    // Gives a pass already under way time to finish before the baseline is taken; otherwise its
    // late request would look like one sent after opting out.
    GuiHarness::pump (500);
    const auto before = server.requests().size();
    session();
    panel->submitFeedback ("mixed", {}, {});
    GuiHarness::pump (1200);
    EXPECT_EQ (server.requests().size(), before) << "nothing is sent after opting out";
    // The archive folder may appear some time after the switch, so it is polled for up to 5
    // seconds.
    EXPECT_TRUE (GuiHarness::pumpUntil ([&folder]
                                        { return ! folder.findChildFiles (juce::File::findDirectories, false, "disabled_archive_*").isEmpty(); },
                                        5000))
        << "opting out archives the sessions kept so far";

    // The panel goes before the processor whose sources it was built from, and both go before the
    // settings and the folder are cleared.
    panel.reset();
    processor.reset();
    settings.removeValue ("genesisWelcomeSeen");
    settings.removeValue ("genesisParticipationEnabled");
    settings.removeValue (kServiceAddressSetting);
    // Writes the removals to disk, so a later run does not start with this test's answers or
    // service address.
    settings.saveIfNeeded();
    folder.deleteRecursively();
}
