// The editor's handlers, run on the real editor: the Note DNA state reaching
// the header, the Note DNA page's parameter navigation, undo and redo with
// the header's buttons following the history, the editor's own Save Preset
// dialog (trimmed, refreshing the header), a dialog left open when the
// editor closes, the preview host taken from the online library's
// address, and the header's Community item, shown only with an address.
#include "ui/zovodev/OmbrixDevIntentPanel.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "processor/state/PresetFolders.h"
#include "processor/state/PresetManager.h"
#include "services/korrin/KorrinSession.h"
#include "services/online/OnlineServiceAccess.h"
#include "services/updater/ProductUpdaterCoordinator.h"
#include "support/FakeKorrinEngine.h"
#include "support/GuiHarness.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTestFolder.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "ui/sampleeditor/SampleEditorPanel.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

using namespace OMBRIX::UI;
using OMBRIX::Testing::GuiHarness;

namespace
{
// Runs a real processor and a real editor, without spies, and fires the callbacks that the header,
// the browser and the panels would fire. The effect is then read at the other end: the processor's
// history, player, presets and updater, or the header's buttons. Some wiring is decided while the
// editor is constructed, so tests that change an address or a setting close the editor first, make
// the change and build a new one. The processor has to exist before the editor and outlive it.
// Dialog results and saves arrive through the message loop and are pumped for.
class EditorWiring : public ::testing::Test
{
protected:
    // Settings and presets are put in order before anything is constructed, so both the processor
    // and the editor start from a known state. The emptied preset folder is also what lets a test
    // expect a count of exactly 0 files.
    void SetUp() override
    {
        getUiSettingsFile().clear();
        getUiSettingsFile().setValue ("onboarding.enabled.v1", false); // no welcome veil over the header
        ombrix::getUserPresetsFolder().deleteRecursively();
        processor = std::make_unique<TarnwickAudioProcessor>();
        editor = std::make_unique<TarnwickAudioProcessorEditor> (*processor);
    }

    // The editor goes first because it refers to the processor. Alerts still open are dismissed
    // while the processor is alive, and files are removed once nothing is left that could write
    // them.
    void TearDown() override
    {
        editor.reset();
        GuiHarness::dismissAlerts();
        processor.reset();
        getUiSettingsFile().clear();
        ombrix::getUserPresetsFolder().deleteRecursively();
    }

    // Counts the files directly in the folder; subfolders are not searched.
    int userPresetFiles() const { return ombrix::getUserPresetsFolder().getNumberOfChildFiles (juce::File::findFiles, "*.obxpreset"); }

    // Looked up on each call, so it stays right after a test has replaced the editor. It must not
    // be used while the editor is closed.
    HeaderPanel& header() { return *editor->getHeader(); }

    GuiHarness gui;
    // Members are destroyed from the last to the first, so the editor also goes before the
    // processor when TearDown() has not done it.
    std::unique_ptr<TarnwickAudioProcessor> processor;
    std::unique_ptr<TarnwickAudioProcessorEditor> editor;
};

TEST_F (EditorWiring, NoteDnaStateReachesTheHeader)
{
    // Armed at the service and disarmed through the header's callback below, so both directions
    // between the two are covered.
    editor->getNoteDnaService()->toggleWriteArm();
    EXPECT_TRUE (header().isNoteDnaWriteArmed());
    EXPECT_TRUE (header().getNoteDnaButton().getTooltip().startsWith ("Note DNA WRITE - waiting for note"));
    // Calling an empty std::function throws, so the handler is asserted before it is used.
    ASSERT_TRUE (header().onToggleNoteDnaWrite);
    header().onToggleNoteDnaWrite();
    EXPECT_FALSE (header().isNoteDnaWriteArmed());
}

TEST_F (EditorWiring, NoteDnaPageRevealsParametersByPageKind)
{
    gui.show (*editor);
    struct Case
    {
        const char* id;
        bool canReveal, revealed;
    };
    // The first three ids lead to a page. The other three are refused in the same way, whether or
    // not such a parameter exists, and must not move the editor.
    for (const auto& c : { Case { "OSC2_SAMPLE_START", true, true }, Case { "OSC1_FINE", true, true }, Case { "FILTER1_CUTOFF", true, true },
                           Case { "MACRO1", false, false }, Case { "GLIDE_TIME", false, false }, Case { "NO_SUCH_PARAMETER", false, false } })
    {
        // Each case starts from page 4 again, so a refused id can be seen to leave it there and an
        // earlier success cannot hide a move.
        editor->showPage (4);
        EXPECT_EQ (editor->canRevealParameter (c.id), c.canReveal) << c.id;
        EXPECT_EQ (editor->revealParameterPage (c.id), c.revealed) << c.id;
        if (! c.revealed)
        {
            EXPECT_EQ (editor->getCurrentPage(), 4) << c.id << " leaves the page alone";
        }
    }
    // Repeated because the loop ended on a refused id. The 2 in the id has to select oscillator 2,
    // and the sample editor opens over page 0.
    editor->revealParameterPage ("OSC2_SAMPLE_START");
    ASSERT_NE (editor->getSampleEditor(), nullptr);
    EXPECT_EQ (editor->getSampleEditor()->getShownOscillator(), 2);
    EXPECT_EQ (editor->getCurrentPage(), 0);
}

TEST_F (EditorWiring, UndoAndRedoButtonsFollowTheHistory)
{
    EXPECT_FALSE (header().getUndoButton().isEnabled());
    EXPECT_FALSE (header().getRedoButton().isEnabled());
    EXPECT_TRUE (header().onUndo && header().onRedo);

    auto* level = processor->parameters.getParameter ("MASTER_LEVEL");
    ASSERT_NE (level, nullptr);
    level->setValueNotifyingHost (0.9f);
    // The checkpoint, not the parameter change alone, is the step that the history is asked to
    // record here.
    processor->getSoundState().getUndoHistory().pushCheckpoint();
    // Called directly, so the buttons are refreshed at once and no message loop is needed.
    editor->changeListenerCallback (processor.get());
    // Compared with the stacks themselves and not with fixed answers, because the rule is that a
    // button is enabled exactly when its stack has an entry.
    EXPECT_EQ (header().getUndoButton().isEnabled(), ! processor->getSoundState().getUndoHistory().getUndoStack().empty());
    EXPECT_EQ (header().getRedoButton().isEnabled(), ! processor->getSoundState().getUndoHistory().getRedoStack().empty());
}

TEST_F (EditorWiring, BrowserPreviewHandlersDriveTheProcessorsPlayer)
{
    auto* browser = editor->getPresetBrowser();
    ASSERT_NE (browser, nullptr);
    ASSERT_TRUE (browser->onTogglePreview && browser->onStopPreview && browser->getPreviewSnapshot);

    // A server that never answers keeps the load loading while the test installs the audio itself.
    OMBRIX::Testing::LoopbackHttpServer silent ([] (const auto&)
                                                {
                                                    OMBRIX::Testing::LoopbackHttpServer::Response r;
                                                    r.hang = true;
                                                    return r; });
    auto& player = processor->getPreviewEngine();
    // The player refuses hosts that are not approved, so the loopback server's host has to be
    // approved before the first toggle.
    player.setApprovedHost ("127.0.0.1");
    player.prepare (48000.0);
    const auto url = silent.baseUrl() + "/pad.mp3";

    browser->onTogglePreview (url);
    // The state is followed step by step: 1 while the load hangs, 2 once the audio is installed, 3
    // after the second toggle, 2 again after the third and 0 after the stop.
    EXPECT_EQ (browser->getPreviewSnapshot().state, 1);
    // 48000 samples at 48000 Hz make one second. A new AudioBuffer is not zeroed, hence the
    // clear() below.
    auto clip = std::make_unique<juce::AudioBuffer<float>> (2, 48000);
    clip->clear();
    // The audio is installed under the id of the request now loading, which the browser's snapshot
    // supplies; the call takes ownership of the clip.
    ASSERT_TRUE (player.installDecodedPreview (browser->getPreviewSnapshot().requestId, std::move (clip)));
    EXPECT_EQ (browser->getPreviewSnapshot().state, 2);

    browser->onTogglePreview (url);
    EXPECT_EQ (browser->getPreviewSnapshot().state, 3);
    juce::AudioBuffer<float> block (2, 512);
    // Stands in for one audio callback between the toggles. It uses up to 512 of the 48000
    // samples, so the clip is far from its end.
    player.mixInto (block, 512);
    browser->onTogglePreview (url);
    EXPECT_EQ (browser->getPreviewSnapshot().state, 2);

    // Stopping also forgets the address, so the browser has no entry left to mark as the current
    // one.
    browser->onStopPreview();
    const auto stopped = browser->getPreviewSnapshot();
    EXPECT_EQ (stopped.state, 0);
    EXPECT_TRUE (stopped.url.isEmpty());
}

TEST_F (EditorWiring, PreviewsComeFromTheLibrarysHostAndCommunityOpensOnlyWithAnAddress)
{
    OMBRIX::Testing::LoopbackHttpServer silent ([] (const auto&)
                                                {
                                                    OMBRIX::Testing::LoopbackHttpServer::Response r;
                                                    r.hang = true;
                                                    return r; });
    // The same server will later serve as the library. This one address can thus be refused first
    // and accepted afterwards, with nothing but the setting changed.
    const auto onTheLibrary = silent.baseUrl() + "/previews/pad.mp3";
    auto& player = processor->getPreviewEngine();
    player.play (onTheLibrary);
    EXPECT_EQ (player.getStatus(), 4) << "no address: only the build's preview host, none here";
    EXPECT_FALSE (header().onOpenCommunityPresets) << "no address: no Community item";

    // The editor gives the player its host while it is constructed, so the new address takes
    // effect with the next editor and not with the one open now.
    editor.reset();
    // Previews lie outside this base path, which shows that the host decides and not the path.
    ombrix::online::setOnlineLibraryApiBase (silent.baseUrl() + "/wp-json/tolvaran/ombrix/v1");
    editor = std::make_unique<TarnwickAudioProcessorEditor> (*processor);
    player.play (onTheLibrary);
    // The server does not answer, so the load stays in state 1 and the check does not depend on
    // timing.
    EXPECT_EQ (player.getStatus(), 1);
    player.play ("https://previews.ombrix.test/pad.mp3");
    EXPECT_EQ (player.getStatus(), 4) << "another host";
    player.stopAndForget();

    gui.show (*editor);
    ASSERT_TRUE (header().onOpenCommunityPresets);
    header().onOpenCommunityPresets();
    auto* browser = editor->getPresetBrowser();
    EXPECT_TRUE (browser->isOpen());
    EXPECT_EQ (browser->getQuery().source, ombrix::PresetSourceType::OnlineCatalog);
    EXPECT_TRUE (browser->getCommunityList().isVisible());
}

TEST_F (EditorWiring, EditorSaveDialogTrimsAndTheHeaderShowsTheSavedName)
{
    gui.show (*editor);
    ASSERT_NE (editor->getGenesisPanel(), nullptr);
    ASSERT_TRUE (editor->getGenesisPanel()->onSavePreset);
    // The panel has no dialog of its own in this path: its callback makes the editor open one,
    // filled in with the current preset's name.
    editor->getGenesisPanel()->onSavePreset();
    auto* dialog = editor->getSavePresetDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getTextEditorContents ("presetName"), "Init");
    // The outer spaces have to go and the inner one has to stay.
    dialog->getTextEditor ("presetName")->setText ("  Zovodev Lead ");
    // Return confirms the dialog. The result is handled through the message loop, which is why the
    // pump follows.
    gui.keyPress (*dialog, juce::KeyPress (juce::KeyPress::returnKey));
    GuiHarness::pump (50);
    EXPECT_EQ (processor->getPresetManager().getCurrentPreset().name, "Zovodev Lead");
    EXPECT_EQ (header().getPresetNameButton().getButtonText(), "Zovodev Lead");
}

TEST_F (EditorWiring, APresetSavedFromTheEditorKeepsTheGeneratedSampleItPlaysOnce)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    OMBRIX::Testing::FakeKorrinEngine engine;
    // The engine's address and the ledger's path are set before the new processor is made. The one
    // from SetUp() was constructed without them and is replaced below.
    OMBRIX::Testing::ScopedEnvironment url ("OMBRIX_KORRIN_ENGINE_URL", engine.baseUrl());
    OMBRIX::Testing::ScopedEnvironment ledger ("OMBRIX_KORRIN_FEEDBACK_LEDGER", (folder / "ledger.json").getFullPathName());
    // The editor refers to the old processor, so it has to go before that is replaced.
    editor.reset();
    processor = std::make_unique<TarnwickAudioProcessor>();
    auto* session = processor->getKorrinSession();
    ASSERT_NE (session, nullptr);

    // A generated sample as a saved sound brings it back, loaded into both oscillators.
    const juce::File root (session->getViewState().resultsFolder);
    const auto sample = root.getChildFile ("2026-12-31/kick_art-keep-1.wav");
    ASSERT_TRUE (sample.getParentDirectory().createDirectory());
    ASSERT_TRUE (sample.replaceWithData (OMBRIX::Testing::FakeKorrinEngine::wavBytes().getData(),
                                         OMBRIX::Testing::FakeKorrinEngine::wavBytes().getSize()));
    // Takes the session's own state, swaps in one candidate and restores it, as opening a saved
    // project would. The file is given relative to the results folder and therefore has to exist
    // before this point.
    auto tree = session->createStateTree();
    tree.setProperty ("candidates", R"([{"sidecar": {"artifactId": "art-keep-1"}, "file": "2026-12-31/kick_art-keep-1.wav", "loop": false}])", nullptr);
    session->restoreFromStateTree (tree);
    ASSERT_EQ (session->getViewState().candidates.size(), 1u);
    // The same candidate goes into oscillators 1 and 2, which sets up the case of one artifact
    // being played twice.
    session->loadCandidateIntoOscillator (0, 1);
    session->loadCandidateIntoOscillator (0, 2);
    // No editor is open here, so the test polls for the matches itself until both oscillators are
    // known to play the sample.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        {
                                            session->pollOscillatorMatches();
                                            const auto& c = session->getViewState().candidates[0];
                                            return c.inOscA && c.inOscB; },
                                        10000));

    editor = std::make_unique<TarnwickAudioProcessorEditor> (*processor);
    gui.show (*editor);
    const auto feedback = "/v1/artifacts/art-keep-1/feedback";
    for (const auto* name : { "Vinyl Kick", "Vinyl Kick 2" })
    {
        editor->showSavePresetDialog();
        auto* dialog = editor->getSavePresetDialog();
        ASSERT_NE (dialog, nullptr);
        dialog->getTextEditor ("presetName")->setText (name);
        gui.keyPress (*dialog, juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return processor->getPresetManager().getCurrentPreset().name == name; },
                                            5000));
        // Requests add up over both rounds, so in the second round this is met at once by the
        // first save's request. The fixed wait after it gives an unwanted second request time to
        // arrive before the final count.
        ASSERT_TRUE (engine.http().waitForRequests (feedback, 1, 5000));
        GuiHarness::pump (300);
    }
    // One preset_save for the artifact both oscillators play, and none once the ledger holds it.
    EXPECT_EQ (engine.http().countRequests (feedback), 1);
    // Requests to other paths are let through; those to the feedback path must carry the save
    // event.
    for (const auto& request : engine.http().requests())
        EXPECT_TRUE (request.path() != feedback || request.body.toString().contains ("ombrix:preset_save"));
    // The results folder came from the session and not from the scoped folder above, so what was
    // put there is removed by hand.
    root.getChildFile ("2026-12-31").deleteRecursively();
}

TEST_F (EditorWiring, ClosingTheEditorClosesItsDialogsAndForgetsTheManagersCallbacks)
{
    gui.show (*editor);
    // Opens the header's alert, and the call below adds the editor's own dialog. Closing the
    // editor has to deal with both.
    gui.click (header().getSaveButton(), { 5.0f, 5.0f });
    ASSERT_NE (GuiHarness::openAlert(), nullptr);
    editor->showSavePresetDialog();

    editor.reset();
    GuiHarness::pump (50);
    EXPECT_EQ (GuiHarness::openAlert(), nullptr);
    // The preset manager belongs to the processor and outlives the editor, so a handler left
    // behind could be called for an editor that no longer exists.
    EXPECT_FALSE (processor->getPresetManager().onSaveFinished);
    EXPECT_FALSE (processor->getPresetManager().onPresetSaved);

    // A Return after the editor is gone reaches nothing.
    juce::Component focusSink;
    focusSink.setSize (10, 10);
    // With the editor gone, the key press needs some other component to land on. A dialog that had
    // survived could still take it and save a file.
    gui.show (focusSink);
    gui.keyPress (focusSink, juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (userPresetFiles(), 0);
}
} // namespace

TEST_F (EditorWiring, TheUpdateCheckShowsOnlyOnceAReleaseFeedIsSet)
{
    // No built-in release host: without the setting the item stays hidden and nothing checks.
    ASSERT_NE (editor->getHeader(), nullptr);
    // The header offers the item just when this callback is set. The cast is needed because
    // std::function converts to bool explicitly.
    EXPECT_FALSE ((bool) editor->getHeader()->onCheckForUpdates);
    // Belongs to the processor, so the same coordinator is still there after the editor is rebuilt
    // and can show what the new editor configured.
    const auto coordinator = processor->getUpdaterCoordinator();
    ASSERT_NE (coordinator, nullptr);
    EXPECT_EQ (coordinator->getStatus().kind, tolvaran::updater::kindIdle);

    // The setting is written between the two editors, since the callback and the coordinator's
    // configuration are set up when an editor is constructed.
    editor.reset();
    getUiSettingsFile().setValue (tolvaran::updater::kReleasesBaseUrlSetting, "https://releases.example/releases/v1");
    editor = std::make_unique<TarnwickAudioProcessorEditor> (*processor);
    EXPECT_TRUE ((bool) editor->getHeader()->onCheckForUpdates);
    // The stored base is kept as it stands, including its path, and the product's and channel's
    // parts are appended to it.
    EXPECT_EQ (coordinator->getConfig().channelDocumentUrl,
               "https://releases.example/releases/v1/products/ombrix/channels/ombrix_stable_linux.json");
    EXPECT_EQ (coordinator->getStatus().kind, tolvaran::updater::kindIdle); // the daily check waits for the user too
}
