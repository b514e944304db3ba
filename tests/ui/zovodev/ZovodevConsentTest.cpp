// Consent end to end: a fresh install runs a whole Zovodev session on the
// panel the editor's factory makes (the processor's own uploader and the
// real data folder) and nothing is written or queued for upload.
#include <gtest/gtest.h>

#include "intent/GenesisDataSubmitter.h"
#include "intent/datalog/IntentDataFolder.h"
#include "intent/generation/GenerationFixtures.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/GuiHarness.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"

using namespace ombrix::intent;
using namespace OMBRIX::Testing;

TEST (ZovodevConsent, AFreshInstallGeneratesPreviewsAndAcceptsWithoutWritingOrUploadingAnything)
{
    auto& settings = getUiSettingsFile();
    settings.removeValue ("genesisParticipationEnabled");
    settings.setValue ("genesisWelcomeSeen", true);

    TarnwickAudioProcessor processor;
    auto sources = OMBRIX::UI::genesisPanelSourcesOf (processor);
    ASSERT_NE (sources.uploader, nullptr);
    sources.script = stage ({ { 0, Staged::pass }, { 1, Staged::pass }, { 2, Staged::pass }, { 3, Staged::pass } }, false);
    OmbrixDevIntentPanel panel (std::move (sources));
    const auto uploader = acquireDatasetUploader();
    const auto folder = getIntentDataFolder();

    panel.getPromptEditor().setText ("dark evolving pad", true);
    panel.runGeneration();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&panel]
                                        { return ! panel.isGenerating(); },
                                        20000));
    ASSERT_EQ (panel.getGenerationResult().candidates.size(), 4);
    panel.previewCandidate (1);
    panel.acceptPreview();
    panel.submitFeedback ("positive", {}, {});
    panel.onSavePreset = [] {};
    panel.openPresetSaveDialog();
    panel.handlePresetSaved();
    GuiHarness::pump (300);

    EXPECT_EQ (panel.currentBaseState(), GenesisBaseState::savedPresetCurrent);
    EXPECT_TRUE (findDataLogFiles (folder).isEmpty()) << "no session file without consent";
    EXPECT_FALSE (folder.getChildFile ("prompt_salt.txt").exists());
    EXPECT_FALSE (uploader->isRunning()) << "no pass was asked for";
    EXPECT_EQ (uploader->getNumPassesRun(), 0);
    EXPECT_FALSE (uploader->isParticipationEnabled());

    settings.removeValue ("genesisWelcomeSeen");
}
